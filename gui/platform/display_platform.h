#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the environment says about the display, as Qt reads it to choose its
// platform plugin.
struct DisplayEnvironment {
    // Plugins asked for, ';'-separated: Qt's -platform argument, which Qt
    // obeys first, else QT_QPA_PLATFORM.
    std::string platform;
    std::string display;         // DISPLAY (X11)
    std::string waylandDisplay;  // WAYLAND_DISPLAY
    bool waylandSession = false; // XDG_SESSION_TYPE is "wayland"

    static DisplayEnvironment Current(int argc, const char *const *argv);
};

// Takes Qt's "-platform NAME" (or "--platform NAME") out of the arguments.
// Qt would try that plugin alone and end the program when it cannot start;
// without it, Qt tries the list PlatformPluginsToTry makes, which begins
// with the plugin asked for (DisplayEnvironment::Current reads it first).
void RemovePlatformArguments(int &argc, char **argv);

// Every start ends with a working platform: the plugins Qt is to try, in
// order, are those asked for in QT_QPA_PLATFORM, or else the ones Qt itself
// would pick for the display variables, followed by "offscreen". So a display
// that is named but cannot be reached leaves the program drawing off screen
// instead of ending it in the platform, and the program decides whether its
// run can go on without a display. Nothing named: "offscreen" alone.
std::string PlatformPluginsToTry(const DisplayEnvironment &environment);

// Whether the plugin (a name from the list, arguments after ':' allowed) draws
// nowhere a user could see.
bool IsHeadlessPlatform(std::string_view plugin);

// Whether a start in this environment draws nowhere: the first plugin Qt is to
// try (PlatformPluginsToTry) is a headless one.
bool DrawsNowhere(const DisplayEnvironment &environment);

// For a start that ended up drawing off screen: "cannot open display :77",
// "cannot open Wayland display NAME" (or both) when it fell back from the
// display the environment names; nothing when no display was named or a
// headless platform was asked for.
std::optional<std::string> UnreachableDisplay(const DisplayEnvironment &environment);
