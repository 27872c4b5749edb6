// Writes the program's version-information block as the bytes of a C++ array
// initialiser: version_block_gen 1.2.0.2 > version_block.inc

#include "version/program_version_strings.h"
#include "version/version_block.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint32_t kFlagsMask = 0x3F;
constexpr std::uint32_t kNtWindows32 = 0x40004;
constexpr std::uint32_t kApplication = 1;

// Succeeds when all four numbers were converted: "1.2.0" yields three and is refused.
bool ParseVersion(const std::string &text, std::uint32_t (&parts)[4])
{
    return std::sscanf(text.c_str(), "%u.%u.%u.%u", &parts[0], &parts[1], &parts[2], &parts[3]) ==
           4;
}

} // namespace

int main(int argc, char **argv)
{
    std::uint32_t parts[4] = {};
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || !ParseVersion(argv[1], parts)) {
        std::fprintf(stderr, "usage: version_block_gen MAJOR.MINOR.PATCH.BUILD\n");
        return 2;
    }
    // The text as typed goes into both version strings, and the numbers parsed from it into the
    // fixed part, so the two agree.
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
        {"CompanyName", J6_VERSION_COMPANY_NAME},
        {"FileDescription", J6_VERSION_FILE_DESCRIPTION},
        {"FileVersion", version},
        {"InternalName", J6_VERSION_INTERNAL_NAME},
        {"LegalCopyright", J6_VERSION_LEGAL_COPYRIGHT},
        {"OriginalFilename", "j6_kurvex"},
        {"ProductName", J6_VERSION_PRODUCT_NAME},
        {"ProductVersion", version},
    };
    const std::vector<std::uint8_t> block = BuildVersionBlock(content);
    // Prints decimal numbers, sixteen to a line. The comma after the last one is allowed in an
    // array initialiser.
    for (std::size_t i = 0; i < block.size(); ++i)
        std::printf("%u,%c", block[i], i % 16 == 15 ? '\n' : ' ');
    // Ends the last line when it holds fewer than sixteen numbers; after a full one it only adds
    // an empty line.
    std::printf("\n");
    return 0;
}
