// Writes the program's version-information block as the bytes of a C++ array
// initialiser: version_block_gen 1.2.0.2 > version_block.inc

#include "version/version_block.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kNtWindows32 = 0x40004;
constexpr std::uint32_t kApplication = 1;

bool ParseVersion(const std::string &text, std::uint32_t (&parts)[4])
{
    return std::sscanf(text.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) ==
           4;
}

} // namespace

int main(int argc, char **argv)
{
    std::uint32_t parts[4] = {};
    if (argc != 2 || !ParseVersion(argv[1], parts)) {
        std::fprintf(stderr, "usage: version_block_gen MAJOR.MINOR.PATCH.BUILD\n");
        return 2;
    }
    const std::string version = argv[1];
    VersionBlockContent content;
    content.fixed.fileVersionMS = parts[0] << 16 | parts[1];
    content.fixed.fileVersionLS = parts[2] << 16 | parts[3];
    content.fixed.productVersionMS = content.fixed.fileVersionMS;
    content.fixed.productVersionLS = content.fixed.fileVersionLS;
    content.fixed.fileFlagsMask = kFlagsMask;
    content.fixed.fileOS = kNtWindows32;
    content.fixed.fileType = kApplication;
    content.strings = {
        {"CompanyName", "J6 Kurvex developers"},
        {"FileDescription", "J6 Kurvex - jerk-limited positioning profiles for the Jovex6 drive"},
        {"FileVersion", version},
        {"InternalName", "J6_Kurvex"},
        {"LegalCopyright", "Copyright \xA9 2026 J6 Kurvex developers"},
        {"OriginalFilename", "j6_kurvex"},
        {"ProductName", "J6 Kurvex"},
        {"ProductVersion", version},
    };
    const std::vector<std::uint8_t> block = BuildVersionBlock(content);
    for (std::size_t i = 0; i < block.size(); ++i)
        std::printf("%u,%c", block[i], i % 16 == 15 ? '\n' : ' ');
    std::printf("\n");
    return 0;
}
