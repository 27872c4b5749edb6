#include "run/automation_registration.h"

#include "files/file_writer.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

bool RefreshAutomationRegistration(const std::string &programPath, const std::string &folder)
{
    std::error_code error;
    if (folder.empty())
        return false;
    fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error))
        return false;
    // Links above the program's own folder are the user's set-up (a home
    // reached through a link) and are resolved; a link at the folder itself
    // or at the file is refused by the write.
    const fs::path absolute = fs::absolute(folder, error);
    const fs::path above = fs::canonical(absolute.parent_path(), error);
    if (error)
        return false;
    const fs::path file =
        above / absolute.filename() / (std::string(AutomationClass::ProgramId) + ".reg");
    const std::string text = std::string("ProgId=") + AutomationClass::ProgramId +
                             "\nClassId=" + AutomationClass::ClassId +
                             "\nDispatchId=" + AutomationClass::DispatchId +
                             "\nServer=" + programPath + "\n";
    // A link planted in the user's data folder must not redirect the write
    // to another file the user owns. Every start refreshes the file: it is
    // written only when it changes.
    FileWriteOptions options;
    options.followLinks = false;
    options.onlyWhenChanged = true;
    return WriteWholeFile(file.string(), text, options).ok;
}

std::string AutomationRegistrationFolder(const char *dataHome, const char *home)
{
    if (dataHome != nullptr && dataHome[0] != '\0')
        return std::string(dataHome) + "/j6_kurvex";
    const std::string homeFolder = home != nullptr && home[0] != '\0' ? home : "/";
    return homeFolder + "/.local/share/j6_kurvex";
}

std::string AutomationRegistrationFolder()
{
    return AutomationRegistrationFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}
