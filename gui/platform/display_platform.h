#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the environment says about the display, as Qt reads it to choose its
// platform plugin.
struct DisplayEnvironment {
    std::string platform;          // QT_QPA_PLATFORM: plugins asked for, ';'-separated
    std::string display;           // DISPLAY (X11)
    std::string waylandDisplay;    // WAYLAND_DISPLAY
    bool waylandSession = false;   // XDG_SESSION_TYPE is "wayland"
    bool platformArgument = false; // -platform on the command line, which Qt obeys first

    static DisplayEnvironment Current(int argc, const char *const *argv);
};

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
// try (PlatformPluginsToTry) is a headless one, and no -platform on the
// command line says otherwise.
bool DrawsNowhere(const DisplayEnvironment &environment);

// For a start that ended up drawing off screen: "cannot open display :77",
// "cannot open Wayland display NAME" (or both) when it fell back from the
// display the environment names; nothing when no display was named or a
// headless platform was asked for.
std::optional<std::string> UnreachableDisplay(const DisplayEnvironment &environment);
