// tourgen <media directory>: writes the tour and the navigator's media into it.

#include "tools/tourgen/tour.h"

#include <cstdio>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: tourgen <media directory>\n");
        return 2;
    }
    try {
        tour::WriteMedia(argv[1]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tourgen: %s\n", error.what());
        return 1;
    }
    return 0;
}
