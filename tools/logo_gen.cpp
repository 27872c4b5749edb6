// Draws the program's logo, a 24-bit Windows bitmap: "J6" in block letters
// beside the speed curve of a jerk-limited move, on dark blue.
//   logo_gen ZL.BMP

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

// Canvas coordinates count pixels from the top left corner, x to the right and y downward, so the
// valid range is 0 to 179 by 0 to 71.
constexpr int kWidth = 180;
constexpr int kHeight = 72;

struct Rgb {
    std::uint8_t r, g, b;
};

// Holds the picture row by row from the top, pixel (x, y) at index y * kWidth + x. It starts out
// all dark blue, and later drawing overwrites earlier drawing.
class Canvas
{
  public:
    Canvas() : pixels(kWidth * kHeight, Rgb{0, 0, 112}) {}

    void Fill(int left, int top, int width, int height, Rgb color)
    {
        for (int y = top; y < top + height; ++y)
            for (int x = left; x < left + width; ++x)
                Set(x, y, color);
    }

    // Pixels outside the picture are dropped. Without the test on x, x = 180 would land on the
    // first pixel of the next row.
    void Set(int x, int y, Rgb color)
    {
        if (x >= 0 && y >= 0 && x < kWidth && y < kHeight)
            pixels[static_cast<std::size_t>(y * kWidth + x)] = color;
    }

    // 24-bit rows, bottom-up, each padded to four bytes.
    std::vector<std::uint8_t> Bmp() const
    {
        // Rounds the row up to a multiple of four bytes: 180 * 3 = 540 is one already, so no
        // padding is written at this width, while 181 pixels (543 bytes) would give 544.
        const int stride = (kWidth * 3 + 3) / 4 * 4;
        const std::uint32_t dataSize = static_cast<std::uint32_t>(stride * kHeight);
        const std::uint32_t offset = 14 + 40;
        std::vector<std::uint8_t> out;
        // Appends the low bytes of value, least significant first, whatever the byte order of the
        // machine: the file size 54 + 38880 = 38934 (0x9816) becomes 16 98 00 00.
        const auto word = [&out](std::uint32_t value, int bytes) {
            for (int i = 0; i < bytes; ++i)
                out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        };
        out.push_back('B');
        out.push_back('M');
        word(offset + dataSize, 4);
        word(0, 4);
        word(offset, 4);
        word(40, 4);
        word(kWidth, 4);
        word(kHeight, 4);
        word(1, 2);
        word(24, 2);
        word(0, 4);
        word(dataSize, 4);
        word(3780, 4); // 96 dpi
        word(3780, 4);
        word(0, 4);
        word(0, 4);
        // The positive height in the header announces bottom-up rows, so the last canvas row goes
        // out first.
        for (int y = kHeight - 1; y >= 0; --y) {
            for (int x = 0; x < kWidth; ++x) {
                const Rgb &p = pixels[static_cast<std::size_t>(y * kWidth + x)];
                out.push_back(p.b);
                out.push_back(p.g);
                out.push_back(p.r);
            }
            for (int pad = kWidth * 3; pad < stride; ++pad)
                out.push_back(0);
        }
        return out;
    }

  private:
    std::vector<Rgb> pixels;
};

// Each letter is a union of overlapping bars; the 6 has its three crossbars at y = 14, 30 and 46.
void DrawLetters(Canvas &canvas)
{
    const Rgb yellow{255, 220, 0};
    // J
    canvas.Fill(14, 14, 26, 8, yellow);
    canvas.Fill(28, 14, 9, 40, yellow);
    canvas.Fill(10, 46, 27, 8, yellow);
    canvas.Fill(10, 38, 8, 14, yellow);
    // 6
    canvas.Fill(46, 14, 28, 8, yellow);
    canvas.Fill(46, 14, 9, 40, yellow);
    canvas.Fill(46, 30, 28, 8, yellow);
    canvas.Fill(65, 30, 9, 24, yellow);
    canvas.Fill(46, 46, 28, 8, yellow);
}

// The speed of a move with smooth ramps: up, hold, down.
void DrawProfile(Canvas &canvas)
{
    const Rgb white{255, 255, 255};
    const Rgb red{255, 48, 48};
    canvas.Fill(86, 58, 86, 1, white); // time axis
    canvas.Fill(86, 10, 1, 49, white); // value axis
    const double left = 88;
    const double right = 170;
    // Both ends are included, so t runs from exactly 0 to exactly 1. The cosine ramps meet the
    // level stretch at t = 0.3 and 0.7 without a kink.
    for (int x = static_cast<int>(left); x <= static_cast<int>(right); ++x) {
        const double t = (x - left) / (right - left);
        double level = 1;
        if (t < 0.3)
            level = 0.5 - 0.5 * std::cos(M_PI * t / 0.3);
        else if (t > 0.7)
            level = 0.5 + 0.5 * std::cos(M_PI * (t - 0.7) / 0.3);
        // Level 0 gives y = 56 and level 1 gives y = 16. The stroke covers y - 1 to y + 1, so at
        // its lowest it ends on row 57, just above the time axis.
        const int y = 56 - static_cast<int>(std::lround(level * 40));
        canvas.Fill(x, y - 1, 1, 3, red);
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: logo_gen OUTPUT.BMP\n");
        return 2;
    }
    Canvas canvas;
    DrawLetters(canvas);
    DrawProfile(canvas);
    const std::vector<std::uint8_t> bmp = canvas.Bmp();
    std::FILE *file = std::fopen(argv[1], "wb");
    if (file == nullptr)
        return 1;
    const bool written = std::fwrite(bmp.data(), 1, bmp.size(), file) == bmp.size();
    // The file is closed first, even after a short write; closing flushes buffered bytes, so its
    // failure counts too.
    return std::fclose(file) == 0 && written ? 0 : 1;
}
