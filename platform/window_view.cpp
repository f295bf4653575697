// Where the PC's picture goes in the window, the mouse driver's position
// for a point of the window, and the pointer drawn over the picture.
#include "window.h"

#include <algorithm>
#include <cstring>

namespace pc::window {

namespace {

// The driver's arrow, hot spot at the tip: '#' black, 'o' white.
const char* const kArrow[] = {
    "#          ",
    "##         ",
    "#o#        ",
    "#oo#       ",
    "#ooo#      ",
    "#oooo#     ",
    "#ooooo#    ",
    "#oooooo#   ",
    "#ooooooo#  ",
    "#oooooooo# ",
    "#ooooo#####",
    "#oo#oo#    ",
    "#o# #oo#   ",
    "##  #oo#   ",
    "#    #oo#  ",
    "     #oo#  ",
    "      ##   ",
};

}  // namespace

View view_for(int width, int height) {
    View v;
    // Integer division gives a whole scale: 1000 x 700 yields min(3, 2) = 2, a 640 x 480 view at
    // (180, 110).
    const int scale = std::min(width / 320, height / 240);
    if (scale >= 1) {
        v.w = 320 * scale;
        v.h = 240 * scale;
    } else {
        // Here the tighter side decides: 300 x 200 gives w = 266 and h = 199. The lower bound of 1
        // matters because driver_position and scale_rect divide by w and h.
        v.w = std::max(1, std::min(width, height * 4 / 3));
        v.h = std::max(1, v.w * 3 / 4);
    }
    v.x = (width - v.w) / 2;
    v.y = (height - v.h) / 2;
    return v;
}

int starting_scale(int screen_width, int screen_height) {
    constexpr int kFrameRoom = 64;   // title bar and borders
    // 1920 x 1080 gives min(6, 1016 / 240) = 4.
    return std::max(1, std::min(screen_width / 320, (screen_height - kFrameRoom) / 240));
}

void driver_position(const View& view, int x, int y, uint8_t mode, int& driver_x, int& driver_y) {
    // A point in the black bars lands outside the range and is clamped to the nearest edge of the
    // picture.
    driver_x = std::clamp(int(int64_t(x - view.x) * 640 / view.w), 0, 639);
    driver_y = std::clamp(int(int64_t(y - view.y) * 200 / view.h), 0, 199);
    // Clearing the low three bits rounds down to a multiple of 8: 639 becomes 632, 199 becomes
    // 192.
    if (mode != 0x13) {
        driver_x &= ~7;
        driver_y &= ~7;
    }
}

void draw_pointer(Picture& picture, int driver_x, int driver_y) {
    // One arrow pixel is one pixel of mode 13h: two of the text picture.
    const int size = picture.width / 320;
    const int left = driver_x * picture.width / 640, top = driver_y * picture.height / 200;
    for (int row = 0; row < int(std::size(kArrow)); ++row)
        for (int col = 0; kArrow[row][col]; ++col) {
            const char c = kArrow[row][col];
            if (c == ' ') continue;
            const char value = c == '#' ? char(0) : char(255);
            for (int dy = 0; dy < size; ++dy)
                for (int dx = 0; dx < size; ++dx) {
                    const int x = left + col * size + dx, y = top + row * size + dy;
                    // Cuts the arrow off at the right and bottom edges. Left and top go untested,
                    // so the driver position must not be negative, which driver_position's clamp
                    // ensures.
                    if (x >= picture.width || y >= picture.height) continue;
                    std::memset(&picture.rgb[size_t((y * picture.width + x) * 3)], value, 3);
                }
        }
}

namespace {

int ceil_div(int64_t a, int64_t b) { return int((a + b - 1) / b); }

}  // namespace

// View column x shows picture column floor(x * width / view.w), so the first one showing x0 or
// later is the quotient rounded up. With 320 columns in a 960 wide view, column 10 covers 30..32;
// in a 266 wide view column 5 gives 5..5, empty, as no view pixel shows it.
Rect view_rect(const Picture& picture, const View& view, const Rect& r) {
    return Rect{ceil_div(int64_t(r.x0) * view.w, picture.width), ceil_div(int64_t(r.y0) * view.h, picture.height),
                ceil_div(int64_t(r.x1) * view.w, picture.width), ceil_div(int64_t(r.y1) * view.h, picture.height)};
}

Rect scale_rect(const Picture& picture, const View& view, const Rect& r, std::vector<uint32_t>& out) {
    // With an unchanged size this keeps the pixels outside `r`, so `out` must already hold the
    // earlier image; after a change of view size the whole picture has to be scaled again.
    out.resize(size_t(view.w) * size_t(view.h));
    const Rect v = view_rect(picture, view, r);
    if (v.x0 >= v.x1 || v.y0 >= v.y1) return v;
    std::vector<int> source_x(size_t(v.x1 - v.x0));
    for (int x = v.x0; x < v.x1; ++x) source_x[size_t(x - v.x0)] = int(int64_t(x) * picture.width / view.w);
    const size_t width = size_t(v.x1 - v.x0);
    // No row matches -1, so the first line is always scaled and the copy below never reads above
    // the rectangle.
    int previous_row = -1;
    for (int y = v.y0; y < v.y1; ++y) {
        uint32_t* line = &out[size_t(y) * size_t(view.w) + size_t(v.x0)];
        const int row = int(int64_t(y) * picture.height / view.h);
        if (row == previous_row) {   // the same picture row again: a copy of the line above
            std::memcpy(line, line - view.w, width * sizeof(uint32_t));
            continue;
        }
        previous_row = row;
        const auto* src = reinterpret_cast<const uint8_t*>(picture.rgb.data()) + size_t(row * picture.width * 3);
        for (size_t i = 0; i < width; ++i) {
            const uint8_t* p = src + source_x[i] * 3;
            line[i] = 0xFF000000u | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        }
    }
    return v;
}

void scale_picture(const Picture& picture, const View& view, std::vector<uint32_t>& out) {
    scale_rect(picture, view, Rect{0, 0, picture.width, picture.height}, out);
}

Rect changed_rect(const Picture& a, const Picture& b) {
    // Starts inside out, so that the first differing row sets all four edges through min and max.
    Rect r{a.width, a.height, 0, 0};
    const size_t stride = size_t(a.width) * 3;
    for (int y = 0; y < a.height; ++y) {
        const char* pa = a.rgb.data() + size_t(y) * stride;
        const char* pb = b.rgb.data() + size_t(y) * stride;
        if (std::memcmp(pa, pb, stride) == 0) continue;
        // Neither scan needs a bounds test, since memcmp has just found a differing byte in this
        // row.
        size_t first = 0, last = stride;
        while (pa[first] == pb[first]) ++first;
        while (pa[last - 1] == pb[last - 1]) --last;
        // Bytes become pixels, rounded outwards: a lone difference at byte 7 has first = 7 and
        // last = 8, giving columns 2..3, which is pixel 2.
        r.x0 = std::min(r.x0, int(first / 3));
        r.x1 = std::max(r.x1, int((last + 2) / 3));
        r.y0 = std::min(r.y0, y);
        r.y1 = y + 1;
    }
    if (r.x0 >= r.x1) r = Rect{};
    return r;
}

}  // namespace pc::window
