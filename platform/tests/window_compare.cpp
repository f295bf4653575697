// window_compare HEADLESS.png WINDOW.png [POINTER_X POINTER_Y]: checks that
// a capture of the window shows the headless picture scaled into the
// window's 4:3 view (each window pixel the nearest picture pixel, black
// bars around it); with a mouse driver position, the pointer's box there is
// passed over (a screenshot shows the pointer, the headless picture not).
// Exit status 0 when they agree, 1 (and the first difference) when not.
#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

struct Image { int width = 0, height = 0; std::vector<unsigned char> rgb; };

bool read_png(const char* path, Image& image) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, path)) return false;
    png.format = PNG_FORMAT_RGB;
    image.width = int(png.width);
    image.height = int(png.height);
    image.rgb.resize(PNG_IMAGE_SIZE(png));
    return png_image_finish_read(&png, nullptr, image.rgb.data(), 0, nullptr) != 0;
}

}  // namespace

int main(int argc, char** argv) {
    Image picture, shot;
    if ((argc != 3 && argc != 5) || !read_png(argv[1], picture) || !read_png(argv[2], shot)) {
        std::fprintf(stderr, "usage: window_compare HEADLESS.png WINDOW.png [POINTER_X POINTER_Y]\n");
        return 2;
    }
    // The pointer's box in picture pixels: 11 x 17 pixels of mode 13h.
    int skip_x0 = 0, skip_y0 = 0, skip_x1 = 0, skip_y1 = 0;
    if (argc == 5) {
        const int size = picture.width / 320;
        skip_x0 = std::atoi(argv[3]) * picture.width / 640;
        skip_y0 = std::atoi(argv[4]) * picture.height / 200;
        skip_x1 = skip_x0 + 11 * size;
        skip_y1 = skip_y0 + 17 * size;
    }
    // The view: the largest whole multiple of 320 x 240 in the window, centred.
    const int scale = std::min(shot.width / 320, shot.height / 240);
    if (scale < 1) {
        std::fprintf(stderr, "window capture %dx%d is smaller than 320x240\n", shot.width, shot.height);
        return 1;
    }
    const int vw = 320 * scale, vh = 240 * scale;
    const int vx = (shot.width - vw) / 2, vy = (shot.height - vh) / 2;
    for (int y = 0; y < shot.height; ++y)
        for (int x = 0; x < shot.width; ++x) {
            const unsigned char* got = &shot.rgb[size_t((y * shot.width + x) * 3)];
            const unsigned char black[3] = {0, 0, 0};
            const unsigned char* want = black;
            if (x >= vx && x < vx + vw && y >= vy && y < vy + vh) {
                const int px = (x - vx) * picture.width / vw, py = (y - vy) * picture.height / vh;
                if (px >= skip_x0 && px < skip_x1 && py >= skip_y0 && py < skip_y1) continue;
                want = &picture.rgb[size_t((py * picture.width + px) * 3)];
            }
            if (got[0] != want[0] || got[1] != want[1] || got[2] != want[2]) {
                std::fprintf(stderr, "window pixel (%d,%d) is %d,%d,%d, the picture says %d,%d,%d (view %dx%d at %d,%d)\n",
                             x, y, got[0], got[1], got[2], want[0], want[1], want[2], vw, vh, vx, vy);
                return 1;
            }
        }
    std::printf("%dx%d window capture matches the %dx%d picture\n", shot.width, shot.height, picture.width,
                picture.height);
    return 0;
}
