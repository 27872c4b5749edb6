// The bitmap loader on arbitrary bytes: loading, the palette and decoding
// must never read outside the file's bytes, and a decoded image has exactly
// the pixels its size says.

#include "dib/dib.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    CDib dib;
    const std::string_view file(reinterpret_cast<const char *>(data), size);
    const std::uint32_t taken = dib.LoadFromBytes(file);
    if (taken != 0 && taken != size)
        std::abort();
    dib.BuildPalette();
    const std::optional<CDib::Pixels> pixels = dib.Decode();
    if (pixels && pixels->argb.size() != std::size_t{pixels->width} * pixels->height)
        std::abort();
    return 0;
}
