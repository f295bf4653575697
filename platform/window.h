// The window host's parts that need no display: the key translation, where
// the picture goes in the window, the mouse pointer, and the pace rule.
// window.cpp puts them together with SDL and the program's thread.
#pragma once

#include "machine.h"

#include <SDL_keycode.h>
#include <SDL_scancode.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace pc::window {

// What a key press means to the PC: a key word for the BIOS buffer,
// Ctrl-Break, the host's full-screen toggle (Alt+Enter), or nothing.
struct KeyPress {
    enum Kind { none, key, ctrl_break, full_screen } kind = none;
    uint16_t word = 0;
};
// The key at this position of a US keyboard, with SDL's modifier and lock
// state (KMOD_SHIFT, KMOD_CTRL, KMOD_ALT, KMOD_CAPS, KMOD_NUM).
KeyPress translate_key(SDL_Scancode scancode, uint16_t modifiers);

// Where the picture goes in a window of `width` x `height` pixels: the
// largest whole multiple of 320 x 240 (4:3) that fits, centred; black bars
// around it.  A window smaller than 320 x 240 gets the largest 4:3 area.
struct View { int x = 0, y = 0, w = 320, h = 240; };
View view_for(int width, int height);
// The scale of the starting window: the largest that fits a usable screen
// area of this size with room for the window's frame (at least 1).
int starting_scale(int screen_width, int screen_height);

// The mouse driver's position for a point of the window (in the view's
// pixels): x 0..639 and y 0..199, in steps of 8 in the text modes.
void driver_position(const View& view, int x, int y, uint8_t mode, int& driver_x, int& driver_y);

// Draws the driver's arrow over a picture (320 x 200 or 640 x 400) at a
// driver position; the arrow's tip is the hot spot.
void draw_pointer(Picture& picture, int driver_x, int driver_y);

// Scales the picture into a view.w x view.h image of 0xAARRGGBB pixels,
// each pixel the nearest picture pixel: (x * width / view.w, y * height / view.h).
void scale_picture(const Picture& picture, const View& view, std::vector<uint32_t>& out);
// A rectangle: columns x0..x1-1, rows y0..y1-1 (empty when x0 >= x1).
struct Rect { int x0 = 0, y0 = 0, x1 = 0, y1 = 0; };
// The pixels of the view that show the picture's pixels in `r`.
Rect view_rect(const Picture& picture, const View& view, const Rect& r);
// Scales only the picture's pixels in `r` into the view image `out` (sized
// view.w x view.h) and returns the view's pixels it wrote; each row of the
// picture is scaled once and copied to the view rows that repeat it.
Rect scale_rect(const Picture& picture, const View& view, const Rect& r, std::vector<uint32_t>& out);
// The smallest rectangle that holds every pixel in which two pictures of one
// size differ; empty when they are the same.
Rect changed_rect(const Picture& a, const Picture& b);

// The pace of a program on the window host.  A program that waits (retrace,
// delay, a key) keeps its own pace.  One that never waits is held at its key
// tests (the host holds its looks at the mouse alike): when it worked more
// than kFrameWorkMicros since its previous key test, or changed more than
// kFrameBytes of the picture (a frame drawn quickly), it has drawn a frame
// and waits for the next display refresh;
// otherwise its key tests pass at most one per kQuickTestMicros, so that a
// program testing the keys after every pixel builds its picture up over a
// few seconds.  A program whose picture has stayed as it is for
// kStillMicros (it polls, waiting for input) has its key tests held to one
// per display refresh, so that it leaves the processor idle.  Work is the
// program's own time between key tests, in real time, without what the
// host spent (sleeping, waking late, making pictures).  Waits shorter than kBatchMicros are saved up and taken
// together, since the system cannot sleep that precisely.
class Pacer {
public:
    static constexpr uint64_t kFrameWorkMicros = 200;
    static constexpr size_t kFrameBytes = 8;
    static constexpr uint64_t kQuickTestMicros = 50;
    static constexpr uint64_t kBatchMicros = 1000;
    static constexpr uint64_t kStillMicros = 2000000;
    // A key test at `now` (microseconds of the run); `waited`: the program
    // waited since its previous key test; `drew`: it changed more than
    // kFrameBytes of the picture since then; `still`: the picture has not
    // changed for kStillMicros.  Returns when the test may pass.
    uint64_t key_test(uint64_t now, bool waited, bool drew = false, bool still = false);
    // The program runs on from `now`, at the end of its key test: what the
    // host did in it (sleeping, waking late) is no work of the program's.
    void resume(uint64_t now) { last_ = now; }
    // Time the host took from the program elsewhere (making a picture).
    void host_time(uint64_t micros) { last_ += micros; }

private:
    uint64_t last_ = 0;       // when the program's work since its previous key test began
    uint64_t schedule_ = 0;   // when the quick tests in a row are due
};

// Copies into `seen` the bytes of `now` (both `size` long) that differ from
// it and returns how many did: what changed of the picture since `seen`.
size_t take_changes(uint8_t* seen, const uint8_t* now, size_t size);

}  // namespace pc::window
