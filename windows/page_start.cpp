/*
 * Opens the page that lies beside the program file in the default browser, through the shell.
 * OpenPage gets the path from PagePath, makes sure the file is there, starts it and turns each
 * outcome into one message for the caller to print.
 */
#include "page_start.h"

#include "files/path_parts.h"
#include "files/windows/system_error_text.h"
#include "text/message_text.h"
#include "text/windows/utf16.h"

#include <windows.h>

#include <objbase.h>
#include <shellapi.h>

std::string PagePath(const std::string &programPath)
{
    const PathParts parts = SplitAtLastSlash(programPath);
    return parts.folder + (parts.folder.back() == '\\' ? "" : "\\") + "j6_kurvex.html";
}

PageStart OpenPage(const std::string &programPath, const std::optional<std::string> &parameterFile)
{
    const std::string page = PagePath(programPath);
    const std::wstring widePage = WideFromUtf8(page);
    // Asked first, so that a missing page is reported with the system's own reason before the
    // shell is involved.
    if (::GetFileAttributesW(widePage.c_str()) == INVALID_FILE_ATTRIBUTES)
        return {false, "cannot open the window, the page " + QuotedName(page) + ": " +
                           SystemErrorText(::GetLastError())};
    // Some browsers' handlers expect the shell's objects on the calling thread.
    ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED | COINIT_DISABLE_OLE1DDE);
    const auto result = reinterpret_cast<INT_PTR>(
        ::ShellExecuteW(nullptr, L"open", widePage.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW returns a value above 32 on success; anything up to 32 is an error.
    if (result <= 32) {
        const std::string reason = result == SE_ERR_NOASSOC
                                       ? std::string("no program is set to open .html files")
                                       : SystemErrorText(::GetLastError());
        return {false, "cannot open the window, the page " + QuotedName(page) +
                           ", in the default browser: " + reason};
    }
    std::string message =
        "the window is the page " + QuotedName(page) + ", opened in the default browser";
    if (parameterFile)
        message += "; open " + QuotedName(*parameterFile) +
                   " there with \"Open parameter file\" (a page cannot be handed a file)";
    return {true, std::move(message)};
}
