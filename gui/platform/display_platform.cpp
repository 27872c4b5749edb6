/*
 * Works out which Qt platform plugins a start should try and whether it would draw on a visible
 * display. Current gathers variables and arguments into a DisplayEnvironment, and the decisions
 * are derived from that snapshot, starting from AskedPlugins. Current has to run before
 * RemovePlatformArguments, or a plugin named on the command line is lost.
 */
#include "platform/display_platform.h"

#include "text/message_text.h"

#include <cstdlib>
#include <cstring>

namespace {

constexpr std::string_view kFallback = "offscreen";

std::string EnvironmentValue(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

// Without a ';' find returns npos, and substr then gives the whole list.
std::string_view FirstPlugin(std::string_view list) { return list.substr(0, list.find(';')); }

bool Lists(std::string_view list, std::string_view plugin)
{
    while (!list.empty()) {
        const std::string_view entry = FirstPlugin(list);
        if (entry.substr(0, entry.find(':')) == plugin)
            return true;
        // Removes the entry with its separator. The last entry has none, so the minimum keeps
        // "xcb" from removing 4 of 3 characters.
        list.remove_prefix(std::min(list.size(), entry.size() + 1));
    }
    return false;
}

// Qt takes its options with one dash or two.
bool IsPlatformOption(const char *argument)
{
    return std::strcmp(argument, "-platform") == 0 || std::strcmp(argument, "--platform") == 0;
}

bool NamesADisplay(const DisplayEnvironment &environment)
{
    return !environment.display.empty() || !environment.waylandDisplay.empty();
}

// The plugins Qt tries when QT_QPA_PLATFORM is not set: Wayland first in a
// Wayland session, then X11.
std::string DefaultPlugins(const DisplayEnvironment &environment)
{
    const bool wayland = !environment.waylandDisplay.empty() || environment.waylandSession;
    return wayland ? "wayland;xcb" : "xcb";
}

// The plugins the environment asks for, before any fallback.
std::string AskedPlugins(const DisplayEnvironment &environment)
{
    if (!environment.platform.empty())
        return environment.platform;
    return NamesADisplay(environment) ? DefaultPlugins(environment) : std::string(kFallback);
}

} // namespace

DisplayEnvironment DisplayEnvironment::Current(int argc, const char *const *argv)
{
    DisplayEnvironment environment;
    environment.platform = EnvironmentValue("QT_QPA_PLATFORM");
    environment.display = EnvironmentValue("DISPLAY");
    environment.waylandDisplay = EnvironmentValue("WAYLAND_DISPLAY");
    environment.waylandSession = EnvironmentValue("XDG_SESSION_TYPE") == "wayland";
    // As in Qt, the last one given counts; one without a name is no option.
    for (int i = 1; i + 1 < argc; ++i) {
        // Stepping over the name as well keeps it from being read as an option itself.
        if (IsPlatformOption(argv[i]))
            environment.platform = argv[++i];
    }
    return environment;
}

void RemovePlatformArguments(int &argc, char **argv)
{
    // The program name in argv[0] stays, so argc must be at least 1. The arguments are compacted
    // in place: kept never passes i, so only entries already looked at are overwritten.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        // An option in last place has no name after it and is kept, which matches how Current
        // ignores it.
        if (i + 1 < argc && IsPlatformOption(argv[i]))
            ++i;
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    argv[argc] = nullptr;
}

std::string PlatformPluginsToTry(const DisplayEnvironment &environment)
{
    std::string plugins = AskedPlugins(environment);
    // "xcb" becomes "xcb;offscreen", while "minimal" and "wayland;offscreen" stay as they are.
    if (IsHeadlessPlatform(FirstPlugin(plugins)) || Lists(plugins, kFallback))
        return plugins;
    return plugins + ';' + std::string(kFallback);
}

bool IsHeadlessPlatform(std::string_view plugin)
{
    const std::string_view name = plugin.substr(0, plugin.find(':'));
    return name == "offscreen" || name == "minimal";
}

bool DrawsNowhere(const DisplayEnvironment &environment)
{
    return IsHeadlessPlatform(FirstPlugin(PlatformPluginsToTry(environment)));
}

std::optional<std::string> UnreachableDisplay(const DisplayEnvironment &environment)
{
    // Nothing here tries to open the display, so the text is true only when the caller knows that
    // the start fell back.
    if (!NamesADisplay(environment) || IsHeadlessPlatform(FirstPlugin(AskedPlugins(environment))))
        return std::nullopt;
    std::string text = "cannot open ";
    if (!environment.waylandDisplay.empty()) {
        text += "Wayland display " + QuotedName(environment.waylandDisplay);
        if (!environment.display.empty())
            text += " or ";
    }
    if (!environment.display.empty())
        text += "display " + QuotedName(environment.display);
    return text;
}
