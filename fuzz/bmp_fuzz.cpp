// The bitmap loader on arbitrary bytes: loading from bytes and from a file
// agree, loading, the palette and decoding never read outside the file's
// bytes, and a decoded image has exactly the pixels its size says, within
// the decoded-size bound.

#include "dib/dib.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CDib dib;
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    const std::uint32_t taken = dib.LoadFromBytes(file);
    if (taken != 0 && taken != size)
        std::abort();
    if (size > 0) {
        const std::unique_ptr<std::FILE, int (*)(std::FILE *)> stream(
            fmemopen(const_cast<std::uint8_t *>(data), size, "rb"), &std::fclose);
        CDib fromFile;
        if (stream && fromFile.LoadFromFile(stream.get()) != taken)
            std::abort();
    }
    dib.BuildPalette();
    const std::optional<CDib::Pixels> pixels = dib.Decode();
    if (pixels && (pixels->argb.size() != std::size_t{pixels->width} * pixels->height ||
                   pixels->argb.size() * 4 > CDib::kMaxDecodedBytes))
        std::abort();
    return 0;
}
