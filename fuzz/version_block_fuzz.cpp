// The version-block reader on arbitrary bytes: every query must stay inside
// the block (the sanitizers watch its copy), and a block it opens must have
// the fixed information it promises.

#include "version/file_version_info.h"
#include "version/version_block.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::vector<std::uint8_t> bytes(data, data + size);
    const VersionBlock block(bytes);
    for (const char *path :
         {"\\", "\\VarFileInfo\\Translation", "\\StringFileInfo",
          "\\StringFileInfo\\040904e4\\CompanyName", "\\StringFileInfo\\000004e4\\Productname"}) {
        block.QueryValue(path);
        block.QueryString(path);
    }
    FileVersionInfo info;
    if (info.OpenBlock(bytes)) {
        if (info.Fixed() == nullptr || info.Fixed()->signature != FixedFileInfo::Signature)
            std::abort();
        for (std::uint32_t i = 0; i <= info.translationCount; ++i)
            info.SelectTranslation(i);
        info.GetCompanyName();
        info.GetProductName();
    }
    return 0;
}
