#pragma once

#include <string>
#include <string_view>

// The texts that name the program and its version, alike in the window, the
// page and the printed report.

// The main window's caption: "J6 Kurvex  - V " and the version (two blanks
// before the dash).
std::string ProgramCaption(std::string_view versionText);

// What the about box shows: its caption "J6 Kurvex" and its text, "V " and
// the version.
struct AboutBoxTexts {
    std::string title;
    std::string text;
};

AboutBoxTexts AboutBox(std::string_view versionText);
