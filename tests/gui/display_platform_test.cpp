/*
 * Checks how environment settings and the command line become the list of Qt platform plugins to
 * try and the text for a display that cannot be reached. The first test feeds in ready-made
 * DisplayEnvironment values, so the real environment plays no part. The second builds an argument
 * array as main would get it, reads the platform through DisplayEnvironment::Current and then
 * strips the option from that same array. The last sorts plugin names into headless ones and
 * others.
 */
#include "platform/display_platform.h"

#include "support/environment_variable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct PlatformCase {
    const char *name;
    DisplayEnvironment environment;
    const char *plugins;     // the list Qt is to try
    const char *unreachable; // the text when it ends up off screen; nullptr: none
};

DisplayEnvironment Environment(const char *platform, const char *display, const char *wayland,
                               bool waylandSession = false)
{
    // Three of the four values are plain strings, so two of them swapped would still compile: the
    // order here has to follow DisplayEnvironment.
    return {platform, display, wayland, waylandSession};
}

TEST(DisplayPlatform, TriesTheNamedDisplayThenDrawsOffScreen)
{
    // A list that already holds a headless plugin stays as it is ("minimal", "wayland;offscreen");
    // otherwise offscreen is added at the end. A Wayland session puts wayland in front only when
    // some display is named. The line break in the last case comes out in shell quoting, which
    // keeps the message on one line.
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

// Qt's -platform option is read as the plugin asked for and taken out of the
// arguments, so that Qt tries the list with its fallback instead of that
// plugin alone.
TEST(DisplayPlatform, TheCommandLinesPlatformHeadsTheList)
{
    const struct {
        const char *name;
        std::vector<const char *> arguments;
        const char *platform;
        std::vector<const char *> left;
    } cases[] = {
        {"none", {"p.ini", "o.csv"}, "wayland", {"p.ini", "o.csv"}},
        {"one dash", {"-platform", "xcb", "p.ini"}, "xcb", {"p.ini"}},
        {"two dashes, the last counts",
         {"p.ini", "--platform", "offscreen", "-platform", "xcb:nograb", "o.csv"},
         "xcb:nograb",
         {"p.ini", "o.csv"}},
        {"without a name", {"p.ini", "-platform"}, "wayland", {"p.ini", "-platform"}},
        {"other options stay", {"-platformtheme", "x", "-style", "fusion"}, "wayland",
         {"-platformtheme", "x", "-style", "fusion"}},
    };
    // None of the command lines below asks for wayland, so that value in a result shows that the
    // variable was used.
    const EnvironmentVariable asked("QT_QPA_PLATFORM", "wayland");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<char *> argv = {const_cast<char *>("j6_kurvex")};
        for (const char *argument : c.arguments)
            argv.push_back(const_cast<char *>(argument));
        // Like main's argv, the array ends in a null pointer that argc does not count.
        argv.push_back(nullptr);
        int argc = static_cast<int>(argv.size()) - 1;
        // Has to come before the removal, which takes the option out of the array.
        EXPECT_EQ(DisplayEnvironment::Current(argc, argv.data()).platform, c.platform);

        // Lowers argc itself: for "-platform xcb p.ini" it goes from 4 to 2. The vector keeps its
        // length, so argv[argc] stays a valid index below.
        RemovePlatformArguments(argc, argv.data());
        const std::vector<std::string> left(argv.begin() + 1, argv.begin() + argc);
        EXPECT_EQ(left, std::vector<std::string>(c.left.begin(), c.left.end()));
        EXPECT_EQ(argv[static_cast<size_t>(argc)], nullptr);
    }
}

TEST(DisplayPlatform, KnowsTheHeadlessPlugins)
{
    for (const char *plugin : {"offscreen", "minimal", "offscreen:fontconfig"})
        EXPECT_TRUE(IsHeadlessPlatform(plugin)) << plugin;
    // "offscreen2" shows that a matching beginning is not enough: only a colon may follow the
    // name.
    for (const char *plugin : {"xcb", "wayland", "vnc", "", "offscreen2"})
        EXPECT_FALSE(IsHeadlessPlatform(plugin)) << plugin;
}

} // namespace
