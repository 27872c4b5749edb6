#pragma once

#include <optional>
#include <string>

// On Windows the program's window is the page j6_kurvex.html beside the
// program file, opened in the user's default browser.
struct PageStart {
    bool opened = false;
    std::string message; // one line: where the page was opened, or why it was not
};

// programPath: the program file, the page's neighbour. parameterFile: a file
// the user asked to open; the page cannot be handed one, so the message
// tells how to open it there.
PageStart OpenPage(const std::string &programPath, const std::optional<std::string> &parameterFile);

// The page's path beside the program file.
std::string PagePath(const std::string &programPath);
