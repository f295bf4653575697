// scroller_sample_font OUTPUT: makes the scrollers' sample font (see
// sample_font.h) in a temporary folder and writes it to OUTPUT.
#include "sample_font.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: scroller_sample_font OUTPUT.FNT\n");
        return 2;
    }
    char pattern[] = "/tmp/scroller_sample_XXXXXX";
    const char* folder = mkdtemp(pattern);
    if (!folder) {
        std::perror("mkdtemp");
        return 1;
    }
    std::string error;
    const std::vector<uint8_t> font = sample_font::make_sample_font(folder, error);
    std::filesystem::remove_all(folder);
    if (font.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::ofstream out(argv[1], std::ios::binary);
    out.write(reinterpret_cast<const char*>(font.data()), std::streamsize(font.size()));
    return out ? 0 : 1;
}
