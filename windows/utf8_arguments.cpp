/*
 * Converts the arguments of wmain to UTF-8 and finds the program's own path with a buffer that
 * grows until the path fits.
 */
#include "utf8_arguments.h"

#include "text/windows/utf16.h"

#include <windows.h>

Utf8Arguments::Utf8Arguments(int argc, const wchar_t *const *argv)
{
    for (int i = 0; i < argc; ++i)
        texts.push_back(Utf8FromWide(argv[i]));
    // A loop of its own: while texts still grows, its strings may move and leave earlier pointers
    // dangling.
    for (const std::string &text : texts)
        pointers.push_back(text.c_str());
    pointers.push_back(nullptr);
}

std::vector<std::string> Utf8Arguments::AfterProgramName() const
{
    return texts.empty() ? std::vector<std::string>()
                         : std::vector<std::string>(texts.begin() + 1, texts.end());
}

std::string ProgramFilePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length =
            ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A length equal to the buffer's size means a truncated path, so 260 characters become 520
        // and the call is repeated.
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}
