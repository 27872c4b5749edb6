#pragma once

#include <string>

// The automation class the program serves: its program id, and the ids of the
// class and of its dispatch interface.
struct AutomationClass {
    static constexpr const char *ProgramId = "J6_Kurvex.Application";
    static constexpr const char *ClassId = "{7E1C3A52-5B0D-4F86-9A4E-2D6B1C8F3A10}";
    static constexpr const char *DispatchId = "{B3F04C1E-8A27-4D95-B61F-0C5E9D2A7E44}";
};

// Refreshes the registration of the automation class: a small file in folder
// naming the program id, the class and dispatch ids and the program that
// serves them (programPath, its bytes as they are). Returns false when it
// cannot be written; the program does not report that.
bool RefreshAutomationRegistration(const std::string &programPath, const std::string &folder);

// The folder the program registers in: "j6_kurvex" in the user's data
// folder, which is dataHome (XDG_DATA_HOME) where that is set, else
// home (HOME; the root folder without one) + "/.local/share". Either may be
// null.
std::string AutomationRegistrationFolder(const char *dataHome, const char *home);

// The same in this process's environment.
std::string AutomationRegistrationFolder();
