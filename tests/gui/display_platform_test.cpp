#include "platform/display_platform.h"

#include <gtest/gtest.h>

namespace {

struct PlatformCase {
    const char *name;
    DisplayEnvironment environment;
    const char *plugins;     // the list Qt is to try
    const char *unreachable; // the text when it ends up off screen; nullptr: none
};

DisplayEnvironment Environment(const char *platform, const char *display, const char *wayland,
                               bool waylandSession = false, bool platformArgument = false)
{
    return {platform, display, wayland, waylandSession, platformArgument};
}

TEST(DisplayPlatform, TriesTheNamedDisplayThenDrawsOffScreen)
{
    const PlatformCase cases[] = {
        {"nothing named", Environment("", "", ""), "offscreen", nullptr},
        {"X11", Environment("", ":77", ""), "xcb;offscreen", "cannot open display :77"},
        {"Wayland", Environment("", "", "wayland-9"), "wayland;xcb;offscreen",
         "cannot open Wayland display wayland-9"},
        {"both", Environment("", ":0", "wayland-0"), "wayland;xcb;offscreen",
         "cannot open Wayland display wayland-0 or display :0"},
        {"Wayland session with X11", Environment("", ":1", "", true), "wayland;xcb;offscreen",
         "cannot open display :1"},
        {"Wayland session, nothing named", Environment("", "", "", true), "offscreen", nullptr},
        {"asked for X11", Environment("xcb", ":5", ""), "xcb;offscreen", "cannot open display :5"},
        {"asked for X11 without DISPLAY", Environment("xcb", "", ""), "xcb;offscreen", nullptr},
        {"asked with arguments", Environment("xcb:nograb", ":5", ""), "xcb:nograb;offscreen",
         "cannot open display :5"},
        {"asked with own fallback", Environment("wayland;offscreen", "", "w"), "wayland;offscreen",
         "cannot open Wayland display w"},
        {"asked off screen", Environment("offscreen", ":0", ""), "offscreen", nullptr},
        {"asked minimal", Environment("minimal", ":0", ""), "minimal", nullptr},
        {"-platform given", Environment("", ":0", "", false, true), "xcb;offscreen", nullptr},
        {"display name with a line break", Environment("", ":7\nx", ""), "xcb;offscreen",
         "cannot open display ':7'$'\\n''x'"},
    };
    for (const PlatformCase &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(PlatformPluginsToTry(c.environment), c.plugins);
        EXPECT_EQ(UnreachableDisplay(c.environment).value_or("(none)"),
                  c.unreachable ? c.unreachable : "(none)");
    }
}

TEST(DisplayPlatform, KnowsTheHeadlessPlugins)
{
    for (const char *plugin : {"offscreen", "minimal", "offscreen:fontconfig"})
        EXPECT_TRUE(IsHeadlessPlatform(plugin)) << plugin;
    for (const char *plugin : {"xcb", "wayland", "vnc", "", "offscreen2"})
        EXPECT_FALSE(IsHeadlessPlatform(plugin)) << plugin;
}

} // namespace
