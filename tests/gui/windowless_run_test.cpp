/*
 * Checks, over a table of starts, when the program may run without a window system. Each row's
 * words are put behind a program name and parsed by ParseCommandLine; the parsed line, the raw
 * arguments and a display environment then go to RunsWithoutWindowSystem, whose answer is compared
 * with the row's. Rows with a display or without a plain parameter file expect a refusal.
 */
#include "app/windowless_run.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Which starts run without the window system: a parameter file, nothing
// that needs a window, no option Qt would take, and no display.
TEST(RunsWithoutWindowSystem, OnlyAParameterFileWhereNothingCanBeShown)
{
    // Describes no display, no platform and no Wayland session; the other environments set members
    // on top of that. offscreenAsked starts as a copy of x11, so its row shows that the platform
    // asked for outweighs a display that is there.
    const DisplayEnvironment none;
    DisplayEnvironment x11;
    x11.display = ":0";
    DisplayEnvironment offscreenAsked = x11;
    offscreenAsked.platform = "offscreen";
    DisplayEnvironment minimalAsked;
    minimalAsked.platform = "minimal";
    DisplayEnvironment xcbAsked;
    xcbAsked.platform = "xcb";
    DisplayEnvironment waylandSession;
    waylandSession.waylandSession = true;
    const struct {
        const char *name;
        std::vector<const char *> arguments;
        DisplayEnvironment display;
        bool windowless;
    } cases[] = {
        {"a file and its export", {"p.ini", "o.csv"}, none, true},
        {"a file alone", {"p.ini"}, none, true},
        {"offscreen asked beside a display", {"p.ini", "o.csv"}, offscreenAsked, true},
        {"minimal asked", {"p.ini", "o.csv"}, minimalAsked, true},
        {"a Wayland session without its display", {"p.ini", "o.csv"}, waylandSession, true},
        {"a display", {"p.ini", "o.csv"}, x11, false},
        {"X11 asked", {"p.ini", "o.csv"}, xcbAsked, false},
        {"-platform on the line", {"-platform", "offscreen", "p.ini", "o.csv"}, none, false},
        {"a chart", {"--chart", "c.png", "p.ini", "o.csv"}, none, false},
        {"--open", {"--open", "p.ini"}, none, false},
        {"-Embedding", {"-Embedding"}, none, false},
        {"/Automation", {"/Automation"}, none, false},
        {"a Qt option", {"-style", "fusion", "p.ini", "o.csv"}, none, false},
        {"a file named like an option", {"--", "-p.ini", "o.csv"}, none, false},
        {"no file", {}, none, false},
        {"an unknown option", {"--bogus", "p.ini"}, none, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // The program's name has to come first, as in main: for {"p.ini", "o.csv"} argc is 3, not
        // 2.
        std::vector<const char *> argv = {"j6_kurvex"};
        argv.insert(argv.end(), c.arguments.begin(), c.arguments.end());
        const int argc = static_cast<int>(argv.size());
        EXPECT_EQ(RunsWithoutWindowSystem(ParseCommandLine(argc, argv.data()), c.display, argc,
                                          argv.data()),
                  c.windowless);
    }
}

} // namespace
