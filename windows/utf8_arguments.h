#pragma once

#include <string>
#include <vector>

// The arguments wmain receives in UTF-16, as the UTF-8 the programs use
// inside, with argv-style pointers into them for parsers that take those.
class Utf8Arguments
{
  public:
    Utf8Arguments(int argc, const wchar_t *const *argv);
    Utf8Arguments(const Utf8Arguments &) = delete;
    Utf8Arguments &operator=(const Utf8Arguments &) = delete;

    int Count() const { return static_cast<int>(texts.size()); }
    // argv[0] to argv[Count() - 1].
    const char *const *Pointers() const { return pointers.data(); }
    // argv[1] onwards.
    std::vector<std::string> AfterProgramName() const;

  private:
    std::vector<std::string> texts;
    std::vector<const char *> pointers;
};

// The running program file's path, in UTF-8.
std::string ProgramFilePath();
