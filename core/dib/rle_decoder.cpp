#include "dib/rle_decoder.h"

#include <algorithm>

namespace {

constexpr std::uint8_t kEndOfLine = 0;
constexpr std::uint8_t kEndOfBitmap = 1;
constexpr std::uint8_t kDelta = 2;

std::uint32_t Nibble(std::uint8_t byte, std::uint32_t pixel)
{
    return pixel % 2 == 0 ? byte >> 4 : byte & 0x0Fu;
}

// The image seen from the data's side: x and y of the next pixel, y counted
// from the bottom row. x never passes the row's end and y only grows, so no
// pixel is written twice.
class RleCanvas
{
  public:
    RleCanvas(const std::vector<std::uint32_t> &palette, DibPixels &image)
        : palette(palette), image(image)
    {
    }

    bool Inside() const { return y < image.height; }
    void EndLine()
    {
        x = 0;
        ++y;
    }
    void Move(std::uint32_t right, std::uint32_t up)
    {
        x = std::min(x + right, image.width);
        y += up;
    }
    // Puts the next count pixels, as far as the row holds them; indexOf(i)
    // is the colour index of the i-th.
    template <typename IndexOf> void Put(std::uint32_t count, IndexOf indexOf)
    {
        const std::uint32_t fitting = std::min(count, image.width - x);
        if (fitting == 0 || !Inside())
            return;
        std::uint32_t *out =
            image.argb.data() + std::size_t{image.height - 1 - y} * image.width + x;
        for (std::uint32_t i = 0; i < fitting; ++i)
            out[i] = PaletteColour(palette, indexOf(i));
        x += fitting;
    }

  private:
    const std::vector<std::uint32_t> &palette;
    DibPixels &image;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
};

} // namespace

void DecodeRle(const std::uint8_t *data, std::size_t size, unsigned bits,
               const std::vector<std::uint32_t> &palette, DibPixels &image)
{
    const bool eightBit = bits == 8;
    RleCanvas canvas(palette, image);
    std::size_t at = 0; // never past size
    while (canvas.Inside() && size - at >= 2) {
        const std::uint8_t count = data[at];
        const std::uint8_t code = data[at + 1];
        at += 2;
        if (count > 0) { // a run of one index, or of two alternating ones
            canvas.Put(count, [&](std::uint32_t i) { return eightBit ? code : Nibble(code, i); });
        } else if (code == kEndOfBitmap) {
            return;
        } else if (code == kEndOfLine) {
            canvas.EndLine();
        } else if (code == kDelta) {
            if (size - at < 2)
                return;
            canvas.Move(data[at], data[at + 1]);
            at += 2;
        } else { // code indices as they are, padded to a whole 16-bit word
            const std::size_t bytes = eightBit ? code : (code + 1u) / 2;
            const std::size_t present = std::min(bytes, size - at);
            const std::size_t pixels =
                std::min<std::size_t>(code, eightBit ? present : 2 * present);
            const std::uint8_t *literal = data + at;
            canvas.Put(static_cast<std::uint32_t>(pixels), [&](std::uint32_t i) {
                return eightBit ? literal[i] : Nibble(literal[i / 2], i);
            });
            at += std::min(bytes + bytes % 2, size - at);
        }
    }
}
