#include <cstdio>
#include <cstdlib>
#include <string>

#include "packaging/IconPainter.h"

// tetrad-make-icon SIZE FILE.png: writes the program's icon at SIZE pixels. Runs at build time.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SIZE FILE.png\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[1]);
    if (size < 16 || size > 1024 || !PaintIcon(size).save(QString::fromLocal8Bit(argv[2]), "PNG")) {
        std::fprintf(stderr, "%s: cannot write a %s pixel icon to %s\n", argv[0], argv[1], argv[2]);
        return 1;
    }
    return 0;
}
