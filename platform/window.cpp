// The window host.  The program runs on a thread of its own and owns the
// PC's state; this, the main thread, runs SDL.  The two meet only here:
//  - the main thread asks for a picture at each display refresh, and the
//    program's thread makes one at its next wait or poll (so a program
//    waiting for the retrace is shown whole, never half drawn);
//  - window input goes into a queue that the program's thread takes at its
//    polls, where the single-threaded keyboard and mouse units deliver it;
//  - closing the window ends the program at its next wait or poll.
// Time is real: retrace waits run at 70 Hz, delays sleep, and the Pacer
// holds programs that never wait.  PC_INPUT and PC_CAPTURE work as on the
// headless host, the script's steps running in real time.
#include "headless.h"
#include "window.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <deque>
#include <filesystem>
#include <mutex>
#include <optional>
#include <pthread.h>
#include <stdexcept>
#include <thread>
#include <utility>

namespace pc {

namespace {

using Clock = std::chrono::steady_clock;
using window::KeyPress;

// How long the program may take to end after the window closed, before the
// process ends without it.
constexpr auto kCloseGrace = std::chrono::milliseconds(2000);
// The text cursor blinks: on and off for this many display refreshes each.
constexpr uint64_t kBlinkFrames = 16;
// How late a wake may be and still show the program the time it waited for.
constexpr uint64_t kPromiseMicros = 5000;
// How often the program's thread, waiting for a key, looks at the script.
constexpr auto kIdleLook = std::chrono::milliseconds(5);
// Key tests between two looks at a picture that stays as it is.
constexpr int kStillLook = 16;

// Input from the window, taken by the program's thread at its next poll.
struct Input {
    enum Kind { key, move, button_change, ctrl_break } kind;
    uint16_t word = 0;
    int x = 0, y = 0, button = 0;
    bool down = false;
};

// What the display shows, copied by the program's thread for the main
// thread to render.
struct Frame {
    headless::Snapshot screen;
    bool pointer_shown = false;
};

// A `capture` step: the window renders the screen and saves what it shows.
struct CaptureRequest { std::string path; headless::Snapshot screen; };

Picture render(const headless::Snapshot& s, bool cursor_on) {
    return render_screen(ScreenView{s.mode, s.video, s.dac, s.text, s.cursor_row, s.cursor_col},
                         cursor_on && s.mode != 0x13);
}

// What the two threads share.  The program's thread waits on `wake`.
struct Shared {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Input> input;
    std::atomic<bool> closing{false}, frame_wanted{false};
    // The program waits for a key with its last picture shown: the window
    // asks for no pictures till it runs again.
    std::atomic<bool> program_idle{false};
    Frame frame;
    bool frame_new = false;
    std::string screen;                  // the text of the last picture, for an end without the program
    std::deque<CaptureRequest> captures;
    std::string stopped_title;           // an error report waits for a key: the window's title
    bool done = false;
};

Uint32 g_wake_event = 0;                 // tells the main thread to look at Shared

void wake_main() {
    SDL_Event e{};
    e.type = g_wake_event;
    SDL_PushEvent(&e);
}

// ---- The program's side ---------------------------------------------------

class WindowHost final : public Host {
public:
    WindowHost(Shared& shared, const headless::Script& script, std::string capture_dir)
        : shared_(shared), script_(script), capture_dir_(std::move(capture_dir)), start_(Clock::now()) {}

    uint64_t now() override {
        uint64_t t = real_now();
        // After a late wake the program's next look at the clock sees the
        // time it asked for, so that a retrace wait never misses the pulse
        // it waited for.
        if (promised_ && t < promised_ + kPromiseMicros) t = promised_;
        promised_ = 0;
        last_ = std::max(last_, t);
        return last_;
    }

    void wait_until(uint64_t micros) override {
        if (micros <= last_) {
            serve();
            return;
        }
        waited_ = true;
        sleep_until(micros);
        promised_ = micros;
    }

    void poll(Poll kind, bool blocking) override {
        promised_ = 0;
        const bool look = kind == Poll::key_test || kind == Poll::key_read;
        if (look) ++key_tests_;
        // Looks at the mouse are held as key tests are, so that a loop
        // waiting for a click idles instead of spinning.
        const bool paced = (look || kind == Poll::mouse) && !blocking;
        if (paced) {
            // The pace works in real time: a late wake is no work of the program's.
            const uint64_t t = real_now();
            const bool drew = drew_frame(still_);
            if (picture_moved_ || waited_) last_move_ = t;
            still_ = t - last_move_ >= window::Pacer::kStillMicros;
            const uint64_t pass = pacer_.key_test(t, waited_, drew, still_);
            waited_ = false;
            if (pass > t) sleep_until(pass);
        }
        if (kind == Poll::mouse) click_.mouse_look();
        if (kind == Poll::output) program_waits_ = false;
        serve();
        take_input();
        run_script(kind);
        if (!blocking) {
            if (paced) pacer_.resume(real_now());
            return;
        }
        waited_ = true;
        // The picture cannot change while the program waits: it is shown
        // now, and the window asks for none till input comes.
        if (machine().key_count == 0 && !machine().break_pending) publish();
        shared_.program_idle = true;
        while (machine().key_count == 0 && !machine().break_pending) {
            {
                // The script's steps run on the clock only while it has any.
                const bool script_runs = waiting_ || next_ < script_.steps.size();
                const auto ready = [&] { return !shared_.input.empty() || shared_.frame_wanted || shared_.closing; };
                std::unique_lock lock(shared_.mutex);
                if (script_runs) shared_.wake.wait_for(lock, kIdleLook, ready);
                else shared_.wake.wait(lock, ready);
            }
            serve();
            take_input();
            run_script(Poll::key_read);
        }
        shared_.program_idle = false;
        wake_main();                         // the window asks for pictures again
    }

    // The report goes to the terminal now, since the screen may show it in
    // a colour the palette made black; the title tells that a key ends it.
    void report_shown(bool waits_for_key) override {
        std::fputs(take_unwritten_errors().c_str(), stderr);
        std::fflush(stderr);
        if (!waits_for_key) return;
        {
            std::lock_guard lock(shared_.mutex);
            shared_.stopped_title =
                std::string(machine().program->name) + " - stopped with an error report: press a key";
        }
        wake_main();
    }

private:
    // The program changed more of the picture since its previous key test
    // than a pixel or two: it drew a frame, however quickly.  While the
    // picture stays as it is, it is looked at only every kStillLook-th test,
    // which spares an idle program's quick tests the comparison; `every`
    // looks at each test (held ones, which are few).
    bool drew_frame(bool every) {
        if (!every && !picture_moved_ && ++still_tests_ < kStillLook) return false;
        still_tests_ = 0;
        const Machine& m = machine();
        const size_t changed =
            window::take_changes(seen_video_.data(), m.video.data(), sizeof m.video) +
            window::take_changes(&seen_dac_[0][0], &m.dac[0][0], sizeof m.dac) +
            window::take_changes(reinterpret_cast<uint8_t*>(seen_text_.data()),
                                 reinterpret_cast<const uint8_t*>(m.text.data()), sizeof m.text);
        picture_moved_ = changed > 0;
        return changed > window::Pacer::kFrameBytes;
    }

    uint64_t real_now() const {
        return uint64_t(std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start_).count());
    }

    // Sleeps till `micros`, making pictures when asked and ending the
    // program if the window closed.
    void sleep_until(uint64_t micros) {
        const auto deadline = start_ + std::chrono::microseconds(micros);
        for (;;) {
            serve();
            if (Clock::now() >= deadline) break;
            std::unique_lock lock(shared_.mutex);
            shared_.wake.wait_until(lock, deadline, [&] { return shared_.frame_wanted || shared_.closing; });
        }
    }

    void serve() {
        if (shared_.closing) end_by_close();
        if (shared_.frame_wanted) publish();
    }

    // Closing the window is Ctrl-Break for the programs whose console layer
    // honours it ("^C"); any program ends with status 255.
    [[noreturn]] void end_by_close() {
        raise_break();
        check_break_at_key();
        key_clear();
        exit_program(255);
    }

    // Hands the screen to the window when it differs from the one it has.
    void publish() {
        const uint64_t begun = real_now();
        const Machine& m = machine();
        const bool pointer = m.mouse_counter >= 0;
        const headless::Snapshot& p = published_;
        if (published_once_ && pointer == published_pointer_ && m.mode == p.mode &&
            m.cursor_row == p.cursor_row && m.cursor_col == p.cursor_col && m.video == p.video && m.dac == p.dac &&
            std::memcmp(m.text.data(), p.text.data(), sizeof m.text) == 0) {
            shared_.frame_wanted = false;
            pacer_.host_time(real_now() - begun);
            return;
        }
        Frame f{headless::snapshot(""), pointer};
        published_ = f.screen;
        published_once_ = true;
        published_pointer_ = pointer;
        std::string screen = screen_text(false);
        {
            std::lock_guard lock(shared_.mutex);
            shared_.screen = std::move(screen);
            shared_.frame = std::move(f);
            shared_.frame_new = true;
            shared_.frame_wanted = false;
        }
        wake_main();
        pacer_.host_time(real_now() - begun);
    }

    void take_input() {
        std::deque<Input> input;
        {
            std::lock_guard lock(shared_.mutex);
            input.swap(shared_.input);
        }
        for (const Input& in : input) {
            switch (in.kind) {
            case Input::key: key_push(in.word); break;   // a full buffer drops it, as the BIOS does
            case Input::move: mouse_move(in.x, in.y); break;
            case Input::button_change: mouse_button(in.button, in.down); break;
            case Input::ctrl_break: raise_break(); break;
            }
        }
    }

    // ---- The script, in real time ----

    bool input_empty() const {
        const Machine& m = machine();
        return pending_.empty() && m.key_count == 0 && m.dos_pending < 0;
    }

    bool wait_done(const headless::Step& w, Poll kind) {
        using headless::Op;
        switch (w.op) {
        case Op::wait_frames: case Op::wait_ms: return real_now() >= wait_target_;
        case Op::wait_keytests: return key_tests_ >= wait_target_;
        case Op::wait_input: return input_armed_ && input_wait_.look(kind, !input_empty(), real_now());
        default: return true;
        }
    }

    // `kind`: how the program looks at its input.  `wait input` follows the
    // headless host's rule; begun while the program already waits, it waits
    // for the program to come back to waiting after input reached it, since
    // keys also come from the keyboard.
    void run_script(Poll kind) {
        using headless::Op;
        for (;;) {
            while (!pending_.empty() && key_push(pending_.front())) pending_.pop_front();
            if (kind != Poll::output) {
                if (!input_empty()) input_armed_ = true;
                program_waits_ = input_empty();
            }
            if (waiting_) {
                if (!wait_done(*waiting_, kind)) return;
                waiting_ = nullptr;
            }
            if (next_ == script_.steps.size()) return;
            const headless::Step& s = script_.steps[next_++];
            switch (s.op) {
            case Op::keys: pending_.insert(pending_.end(), s.keys.begin(), s.keys.end()); break;
            case Op::mouse_move: mouse_move(s.a, s.b); input_armed_ = true; break;
            case Op::press: mouse_button(s.a, true); input_armed_ = true; break;
            case Op::release: mouse_button(s.a, false); input_armed_ = true; break;
            case Op::click: click_.press(s.a); input_armed_ = true; break;
            case Op::ctrl_break: raise_break(); break;
            case Op::capture: capture(s.name.empty() ? "capture" + std::to_string(++captures_) : s.name); break;
            case Op::wait_frames:
                waiting_ = &s;
                wait_target_ = frame_start(frame_at(real_now()) + uint64_t(s.a));
                break;
            case Op::wait_ms: waiting_ = &s; wait_target_ = real_now() + uint64_t(s.a) * 1000; break;
            case Op::wait_keytests: waiting_ = &s; wait_target_ = key_tests_ + uint64_t(s.a); break;
            case Op::wait_input:
                waiting_ = &s;
                input_armed_ = !program_waits_;
                input_wait_.begin(real_now());
                break;
            }
        }
    }

    // The capture files of the headless host, and <name>.window.png: the
    // window showing the picture (without the cursor and the pointer).
    void capture(const std::string& name) {
        if (capture_dir_.empty()) return;
        headless::write_capture(headless::snapshot(name), capture_dir_);
        {
            std::lock_guard lock(shared_.mutex);
            shared_.captures.push_back({capture_dir_ + "/" + name + ".window.png", headless::snapshot(name)});
        }
        wake_main();
    }

    Shared& shared_;
    const headless::Script& script_;
    const std::string capture_dir_;
    const Clock::time_point start_;
    uint64_t last_ = 0, promised_ = 0;   // the time the program saw last; a late wake's target
    bool waited_ = false;                // since the previous key test
    window::Pacer pacer_;
    // The picture as it was at the previous key test.
    decltype(Machine::video) seen_video_{};
    decltype(Machine::dac) seen_dac_{};
    decltype(Machine::text) seen_text_{};
    bool picture_moved_ = true;          // the last look found changes
    int still_tests_ = 0;                // key tests since the last look
    uint64_t last_move_ = 0;             // when a look last found changes
    bool still_ = false;                 // the picture stayed as it is for Pacer::kStillMicros
    // What the window was last given.
    headless::Snapshot published_;
    bool published_once_ = false, published_pointer_ = false;
    uint64_t key_tests_ = 0;
    // The script's state.
    size_t next_ = 0;
    const headless::Step* waiting_ = nullptr;
    uint64_t wait_target_ = 0;
    std::deque<uint16_t> pending_;
    bool program_waits_ = false, input_armed_ = false;
    headless::InputWait input_wait_;
    headless::ScriptClick click_;
    int captures_ = 0;
};

// ---- The window's side ------------------------------------------------------

// The window shows the picture either through an SDL renderer (a GPU's) or,
// where only software rendering exists, straight in the window's surface,
// which costs one copy of what changed and no renderer at all.  Either way
// only the part of the picture that changed is scaled and presented again.
class Display {
public:
    // `renderer`: nullptr to draw in the window's surface.
    Display(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {}
    ~Display() { if (texture_) SDL_DestroyTexture(texture_); }

    const Frame& frame() const { return frame_; }

    void show(Frame&& frame) {
        const headless::Snapshot &a = frame.screen, &b = frame_.screen;
        const bool same = shown_ && frame.pointer_shown == frame_.pointer_shown && a.mode == b.mode &&
                          a.cursor_row == b.cursor_row && a.cursor_col == b.cursor_col && a.video == b.video &&
                          a.dac == b.dac && std::memcmp(a.text.data(), b.text.data(), sizeof a.text) == 0;
        if (same) return;
        if (frame.pointer_shown != frame_.pointer_shown) SDL_ShowCursor(frame.pointer_shown ? SDL_DISABLE : SDL_ENABLE);
        frame_ = std::move(frame);
        shown_ = true;
        update();
    }

    // The text cursor's blink: only its cell is drawn again.
    void blink(bool cursor_on) {
        if (cursor_on == cursor_on_) return;
        cursor_on_ = cursor_on;
        const headless::Snapshot& s = frame_.screen;
        if (s.mode == 0x13 || picture_.width != kTextColumns * 8) return;
        const ScreenView view{s.mode, s.video, s.dac, s.text, s.cursor_row, s.cursor_col};
        render_text_cell(view, cursor_on, s.cursor_row, s.cursor_col, picture_);
        if (frame_.pointer_shown) window::draw_pointer(picture_, pointer_x_, pointer_y_);
        present(window::Rect{s.cursor_col * 8, s.cursor_row * 16, s.cursor_col * 8 + 8, s.cursor_row * 16 + 16});
    }

    // The picture drawn again from the frame; only what changed is presented.
    void update() {
        Picture p = render(frame_.screen, cursor_on_);
        if (frame_.pointer_shown) window::draw_pointer(p, pointer_x_, pointer_y_);
        const bool same_size = p.width == picture_.width && p.height == picture_.height;
        const window::Rect changed = same_size ? window::changed_rect(p, picture_) : window::Rect{0, 0, p.width, p.height};
        picture_ = std::move(p);
        if (!same_size) whole_ = true;
        present(changed);
    }

    // The whole window again (exposed, resized).
    void redraw() {
        whole_ = true;
        present(window::Rect{});
    }

    // Renders a screen as the window shows it (without the cursor and the
    // pointer) and saves the whole window.
    void capture(const CaptureRequest& request) {
        const Picture shown = std::move(picture_);
        picture_ = render(request.screen, false);
        redraw();
        Picture shot = read_window();
        if (shot.width > 0) {
            // Written whole under a scratch name, so that it appears complete.
            const std::string scratch = request.path + ".part";
            headless::write_png(scratch, shot);
            std::error_code ignored;
            std::filesystem::rename(scratch, request.path, ignored);
        } else {
            std::fprintf(stderr, "window: cannot read the window back: %s\n", SDL_GetError());
        }
        picture_ = shown;
        redraw();
    }

    // The driver's position for a point of the window (window coordinates).
    bool pointer_to(int x, int y, int& driver_x, int& driver_y) {
        int ww = 1, wh = 1, ow = 1, oh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        output_size(ow, oh);
        window::driver_position(window::view_for(ow, oh), int(int64_t(x) * ow / std::max(ww, 1)),
                                int(int64_t(y) * oh / std::max(wh, 1)), frame_.screen.mode, driver_x, driver_y);
        const bool moved = driver_x != pointer_x_ || driver_y != pointer_y_;
        pointer_x_ = driver_x;
        pointer_y_ = driver_y;
        return moved;
    }

    void set_title(const std::string& title) { SDL_SetWindowTitle(window_, title.c_str()); }

    void toggle_full_screen() {
        const bool full = SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
    }

private:
    void output_size(int& w, int& h) const {
        w = 320;
        h = 240;
        if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
        else SDL_GetWindowSizeInPixels(window_, &w, &h);
    }

    // Scales the picture's pixels in `changed` into the view and presents
    // them (everything, black bars included, after a change of the window).
    void present(window::Rect changed) {
        if (picture_.width == 0) {
            picture_ = Picture{kTextColumns * 8, kTextRows * 16, std::string(size_t(kTextColumns * 8 * kTextRows * 16 * 3), '\0')};
            whole_ = true;
        }
        int w = 0, h = 0;
        output_size(w, h);
        const window::View v = window::view_for(w, h);
        if (v.x != view_.x || v.y != view_.y || v.w != view_.w || v.h != view_.h || w != out_w_ || h != out_h_) whole_ = true;
        view_ = v;
        out_w_ = w;
        out_h_ = h;
        if (whole_) changed = window::Rect{0, 0, picture_.width, picture_.height};
        const window::Rect r = window::scale_rect(picture_, v, changed, image_);
        if (r.x0 >= r.x1 || r.y0 >= r.y1) return;
        if (renderer_) present_rendered(r);
        else present_in_surface(r);
        whole_ = false;
    }

    void present_rendered(const window::Rect& r) {
        if (!texture_ || texture_w_ != view_.w || texture_h_ != view_.h) {
            if (texture_) SDL_DestroyTexture(texture_);
            texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, view_.w, view_.h);
            texture_w_ = view_.w;
            texture_h_ = view_.h;
            SDL_UpdateTexture(texture_, nullptr, image_.data(), view_.w * int(sizeof(uint32_t)));
        } else {
            const SDL_Rect part{r.x0, r.y0, r.x1 - r.x0, r.y1 - r.y0};
            SDL_UpdateTexture(texture_, &part, &image_[size_t(r.y0) * size_t(view_.w) + size_t(r.x0)],
                              view_.w * int(sizeof(uint32_t)));
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        const SDL_Rect dst{view_.x, view_.y, view_.w, view_.h};
        if (texture_) SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
        SDL_RenderPresent(renderer_);
    }

    void present_in_surface(const window::Rect& r) {
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface) return;
        if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
        if (whole_) SDL_FillRect(surface, nullptr, SDL_MapRGB(surface->format, 0, 0, 0));
        const int x = std::clamp(view_.x + r.x0, 0, surface->w), y = std::clamp(view_.y + r.y0, 0, surface->h);
        const int w = std::min(r.x1 - r.x0, surface->w - x), h = std::min(r.y1 - r.y0, surface->h - y);
        if (w > 0 && h > 0)
            SDL_ConvertPixels(w, h, SDL_PIXELFORMAT_ARGB8888, &image_[size_t(r.y0) * size_t(view_.w) + size_t(r.x0)],
                              view_.w * int(sizeof(uint32_t)), surface->format->format,
                              static_cast<uint8_t*>(surface->pixels) + size_t(y) * size_t(surface->pitch) +
                                  size_t(x) * surface->format->BytesPerPixel,
                              surface->pitch);
        if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
        if (whole_) {
            SDL_UpdateWindowSurface(window_);
        } else if (w > 0 && h > 0) {
            const SDL_Rect part{x, y, w, h};
            SDL_UpdateWindowSurfaceRects(window_, &part, 1);
        }
    }

    // What the window shows, as 8-bit RGB.
    Picture read_window() {
        int w = 0, h = 0;
        output_size(w, h);
        Picture shot{w, h, std::string(size_t(w) * size_t(h) * 3, '\0')};
        if (renderer_) {
            if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGB24, shot.rgb.data(), w * 3) != 0) shot.width = 0;
            return shot;
        }
        SDL_Surface* surface = SDL_GetWindowSurface(window_);
        if (!surface || surface->w != w || surface->h != h ||
            SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_RGB24,
                              shot.rgb.data(), w * 3) != 0)
            shot.width = 0;
        return shot;
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int texture_w_ = 0, texture_h_ = 0;
    std::vector<uint32_t> image_;        // the view, scaled
    window::View view_;
    int out_w_ = 0, out_h_ = 0;
    bool whole_ = true;                  // the next present draws all of the window
    Picture picture_;                    // the picture as shown, cursor and pointer included
    Frame frame_;
    bool shown_ = false;                 // frame_ came from the program
    bool cursor_on_ = true;
    int pointer_x_ = 0, pointer_y_ = 0;
};

void send(Shared& shared, const Input& input) {
    {
        std::lock_guard lock(shared.mutex);
        shared.input.push_back(input);
    }
    shared.wake.notify_all();
}

void handle_key(const SDL_KeyboardEvent& key, Shared& shared, Display& display) {
    const KeyPress press = window::translate_key(key.keysym.scancode, key.keysym.mod);
    switch (press.kind) {
    case KeyPress::key: send(shared, Input{Input::key, press.word}); break;   // repeats feed the buffer too
    case KeyPress::ctrl_break: send(shared, Input{Input::ctrl_break}); break;
    case KeyPress::full_screen: if (!key.repeat) display.toggle_full_screen(); break;
    case KeyPress::none: break;
    }
}

void handle_mouse(const SDL_Event& e, Shared& shared, Display& display) {
    int x = 0, y = 0;
    if (e.type == SDL_MOUSEMOTION) {
        if (display.pointer_to(e.motion.x, e.motion.y, x, y)) {
            send(shared, Input{Input::move, 0, x, y});
            if (display.frame().pointer_shown) display.update();
        }
        return;
    }
    const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : -1;
    if (button < 0) return;
    display.pointer_to(e.button.x, e.button.y, x, y);
    send(shared, Input{Input::move, 0, x, y});
    send(shared, Input{Input::button_change, 0, 0, 0, button, e.type == SDL_MOUSEBUTTONDOWN});
}

// Takes what the program's thread left for the display; true when it ended.
bool take_shared(Shared& shared, Display& display) {
    Frame frame;
    bool fresh = false;
    std::deque<CaptureRequest> captures;
    bool done = false;
    std::string title;
    {
        std::lock_guard lock(shared.mutex);
        if (shared.frame_new) {
            frame = std::move(shared.frame);
            shared.frame_new = false;
            fresh = true;
        }
        captures.swap(shared.captures);
        done = shared.done;
        title.swap(shared.stopped_title);
    }
    if (!title.empty()) display.set_title(title);
    if (fresh) display.show(std::move(frame));
    for (const CaptureRequest& c : captures) display.capture(c);
    return done;
}

// The local time of day in microseconds since midnight.
uint64_t local_time_of_day() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1000000;
    return (uint64_t(local.tm_hour) * 3600 + uint64_t(local.tm_min) * 60 + uint64_t(local.tm_sec)) * 1000000 +
           uint64_t(micros);
}

// Whether a renderer draws on the processor: SDL's own software renderer,
// or OpenGL through Mesa's software rasterisers (as under Xvfb).
bool renders_in_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE)) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get_string ? get_string(0x1F01) : nullptr;   // GL_RENDERER
    if (!name) return false;
    const std::string text(reinterpret_cast<const char*>(name));
    for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (text.find(software) != std::string::npos) return true;
    return false;
}

// A GPU's renderer when there is one; else nullptr and the window's own
// surface, which SDL then keeps off the renderers.  SDL's software renderer
// is the last resort.
SDL_Renderer* choose_renderer(SDL_Window* window, bool& ok) {
    ok = true;
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (renderer && !renders_in_software(renderer)) return renderer;
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_GetWindowSurface(window)) return nullptr;
    renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    ok = renderer != nullptr;
    return renderer;
}

void write_exit_text(const std::string& screen, const std::string& errors) {
    std::fputs(screen.c_str(), stdout);
    std::fputs(errors.c_str(), stderr);
    std::fflush(stdout);
    std::fflush(stderr);
}

}  // namespace

int run_window(const Program& program) {
    headless::Options options;
    std::string error;
    headless::Script script;
    try {
        if (!headless::options_from_environment(options, error)) throw std::invalid_argument(error);
        script = headless::parse_script(options.script);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "window: %s\n", e.what());
        return 2;
    }
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "window: cannot open a window: %s\n", SDL_GetError());
        return 2;
    }
    g_wake_event = SDL_RegisterEvents(1);
    SDL_Rect usable{0, 0, 1024, 768};
    SDL_GetDisplayUsableBounds(0, &usable);
    const int scale = window::starting_scale(usable.w, usable.h);
    SDL_Window* sdl_window = SDL_CreateWindow(program.name, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320 * scale,
                                              240 * scale, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    bool drawable = false;
    SDL_Renderer* renderer = sdl_window ? choose_renderer(sdl_window, drawable) : nullptr;
    if (!drawable) {
        std::fprintf(stderr, "window: cannot open a window: %s\n", SDL_GetError());
        if (sdl_window) SDL_DestroyWindow(sdl_window);
        SDL_Quit();
        return 2;
    }
    SDL_StopTextInput();
    int status = 0;
    {
        Shared shared;
        Display display(sdl_window, renderer);
        display.redraw();
        WindowHost host(shared, script, options.capture_dir);
        set_start_folder("");
        std::thread program_thread([&] {
            status = run_program(program, host,
                                 script.start_time_given ? script.start_of_day : local_time_of_day());
            {
                std::lock_guard lock(shared.mutex);
                shared.done = true;
            }
            wake_main();
        });
        pthread_setname_np(program_thread.native_handle(), "pc-program");

        const auto start = Clock::now();
        uint64_t refresh = 0;
        std::optional<Clock::time_point> closed_at;
        for (bool done = false; !done;) {
            // While the program waits for a key the window wakes only for
            // input and the cursor's next blink; else at each refresh.
            const bool idle = shared.program_idle;
            const uint64_t next_refresh = idle ? (refresh / kBlinkFrames + 1) * kBlinkFrames : refresh + 1;
            const auto next = start + std::chrono::microseconds(frame_start(next_refresh));
            const auto wait = std::chrono::ceil<std::chrono::milliseconds>(next - Clock::now()).count();
            SDL_Event e;
            if (SDL_WaitEventTimeout(&e, int(std::clamp<int64_t>(wait, 0, idle ? 250 : 20))) != 0) {
                do {
                    if (e.type == g_wake_event) {
                        done = take_shared(shared, display);
                    } else if (e.type == SDL_QUIT ||
                               (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_CLOSE)) {
                        if (!closed_at) closed_at = Clock::now();
                        shared.closing = true;
                        shared.wake.notify_all();
                    } else if (e.type == SDL_KEYDOWN) {
                        handle_key(e.key, shared, display);
                    } else if (e.type == SDL_MOUSEMOTION || e.type == SDL_MOUSEBUTTONDOWN ||
                               e.type == SDL_MOUSEBUTTONUP) {
                        handle_mouse(e, shared, display);
                    } else if (e.type == SDL_WINDOWEVENT && (e.window.event == SDL_WINDOWEVENT_EXPOSED ||
                                                             e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)) {
                        display.redraw();
                    }
                } while (!done && SDL_PollEvent(&e));
            }
            if (Clock::now() >= next) {
                // A display refresh: the cursor's blink, and a picture asked
                // of the program's thread unless it waits for a key.
                refresh = frame_at(uint64_t(
                    std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - start).count()));
                display.blink(refresh / kBlinkFrames % 2 == 0);
                if (!shared.program_idle) {
                    shared.frame_wanted = true;
                    shared.wake.notify_all();
                }
            }
            if (closed_at && !done && Clock::now() - *closed_at > kCloseGrace) {
                // The program never looked at its input again: end without it.
                std::string screen;
                {
                    std::lock_guard lock(shared.mutex);
                    screen = shared.screen;
                }
                write_exit_text(screen, std::string(program.name) + ": ended when its window closed\n");
                std::_Exit(255);
            }
        }
        program_thread.join();
        take_shared(shared, display);
        if (!options.capture_dir.empty()) {
            const headless::Snapshot final_state = headless::snapshot("final");
            headless::write_run_record(final_state, recorded_output(1), recorded_output(2), options.capture_dir);
            display.capture({options.capture_dir + "/final.window.png", final_state});
        }
    }
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(sdl_window);
    SDL_Quit();
    write_exit_text(screen_text(false), take_unwritten_errors());
    return status;
}

}  // namespace pc
