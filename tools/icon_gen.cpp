// Writes the program's icon (resource 128) as a PNG file for the desktop entry:
//   icon_gen j6_kurvex.png

#include "resources/icons.h"

#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: icon_gen OUTPUT.png\n");
        return 2;
    }
    return LoadIconImage(IconIds::Application).save(QString::fromLocal8Bit(argv[1]), "PNG") ? 0 : 1;
}
