// The headless host: input from a script, virtual time, and the record of
// what the PC showed.  It never sleeps and never opens a window.
#include "headless.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <stdexcept>

namespace pc::headless {

namespace {

// What one look at the input costs in virtual time, so that polling loops
// let time pass: a picture that tests the keys after each of its 64000
// pixels takes about three seconds.
constexpr uint64_t kPollMicros = 50;
// A program still polling for input this long after the script ran out is
// taken to wait for input.
constexpr uint64_t kIdleMicros = 1000000;

// Since this does not return, a function such as button_of can end on it without a value. The
// std::invalid_argument it throws is what run_from_environment catches, turning it into a message
// and exit status 2.
[[noreturn]] void bad(int line, const std::string& what) {
    throw std::invalid_argument("script line " + std::to_string(line) + ": " + what);
}

int button_of(const std::string& word, int line) {
    if (word == "left") return 0;
    if (word == "right") return 1;
    bad(line, "expected left or right, got '" + word + "'");
}

// Text typed in a script is UTF-8; each character becomes its code page 437
// byte, so that box characters and accents can be typed too.
std::vector<uint8_t> cp437_bytes(const std::string& text, int line) {
    // Throws through bad() for broken UTF-8 and for a character that has no usable byte, so a
    // caller gets one byte for each character or nothing.
    std::u32string chars;
    if (!decode_utf8(text, chars)) bad(line, "broken UTF-8");
    std::vector<uint8_t> out;
    for (const char32_t u : chars) {
        const int found = unicode_to_cp437(u);
        // Codes 1 to 31 have symbols in the table: U+263A is found at 1. Sent as a key, that byte
        // would be a control character, so such symbols are refused. Real control characters, a
        // tab for instance, are not in the table at all and fail as -1.
        if (found < 0 || (found < 32 && u >= 32)) bad(line, "character not in code page 437");
        out.push_back(uint8_t(found));
    }
    return out;
}

// Takes the modifiers off the front one by one, then tries the rest as a hex key word, as one
// non-ASCII character and last as a key name. "ctrl+shift+f1" leaves "f1" with two flags set.
uint16_t parse_key(const std::string& spec, int line) {
    bool shift = false, ctrl = false, alt = false;
    std::string rest = spec;
    for (;;) {
        const size_t plus = rest.find('+');
        // A plus sign in first place is the key itself, not a separator. "ctrl++" first loses
        // "ctrl+", and the "+" that is left ends the loop here.
        if (plus == std::string::npos || plus == 0 || rest.size() == 1) break;
        std::string mod = rest.substr(0, plus);
        for (char& c : mod) c = char(std::tolower(uint8_t(c)));
        // Modifiers match in either case because the prefix was put in lower case. An unknown
        // prefix stays in the name, so that named_key judges the whole of it.
        if (mod == "shift") shift = true;
        else if (mod == "ctrl") ctrl = true;
        else if (mod == "alt") alt = true;
        else break;
        rest = rest.substr(plus + 1);
    }
    if (rest.size() > 2 && rest.compare(0, 2, "0x") == 0) {
        // At most six characters, counting the 0x, keep the value within 16 bits. The digit test
        // comes first because std::stoul would stop quietly at a wrong character: "0x1G" would
        // pass as 1.
        if (rest.size() > 6 || rest.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
            bad(line, "a key word is 0x and one to four hex digits, got '" + spec + "'");
        return uint16_t(std::stoul(rest.substr(2), nullptr, 16));
    }
    uint16_t word = 0;
    // A first byte of 80h or more starts a UTF-8 sequence. If the whole rest comes to a single
    // code page 437 byte it is one character; if it comes to more, it goes on to named_key like
    // any other name.
    if (rest.size() > 1 && uint8_t(rest[0]) >= 0x80) {        // one non-ASCII character
        const auto bytes = cp437_bytes(rest, line);
        if (bytes.size() == 1) return key_for_char(bytes[0]);
    }
    if (!named_key(rest, shift, ctrl, alt, word)) bad(line, "unknown key '" + spec + "'");
    return word;
}

}  // namespace

// Works line by line. Each step line adds one Step, while blank lines, lines starting with # and
// `time` lines add none. The first fault throws with its line number, so no half-read script is
// returned.
Script parse_script(const std::string& text) {
    Script s;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        ++line;
        // A script with CR LF line ends would otherwise keep the CR in its last argument, where
        // `type` would reject it as a character outside the code page.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        size_t start = raw.find_first_not_of(" \t");
        if (start == std::string::npos || raw[start] == '#') continue;
        const size_t space = raw.find(' ', start);
        const std::string word = raw.substr(start, space == std::string::npos ? std::string::npos : space - start);
        // Exactly one space separates the word from its argument; the rest is kept as it stands.
        // "type  a", with two spaces, therefore types a space and then an a. Only a space ends the
        // word: a tab after it would become part of the word.
        const std::string arg = space == std::string::npos ? "" : raw.substr(space + 1);
        std::istringstream args(arg);
        Step step{Op::keys, {}, 0, 0, ""};
        if (word == "key") {
            std::string k = arg;
            while (!k.empty() && k.back() == ' ' && k.size() > 1) k.pop_back();
            // The loop above drops trailing spaces but keeps the last character, so an argument
            // made of spaces alone still names the space key. Only a missing argument ends up
            // here.
            if (k.empty()) bad(line, "key needs a name");
            step.keys.push_back(parse_key(k, line));
        } else if (word == "type" || word == "line") {
            for (uint8_t c : cp437_bytes(arg, line)) step.keys.push_back(key_for_char(c));
            // `line` is `type` with Enter, character 13, added at the end.
            if (word == "line") step.keys.push_back(key_for_char(13));
        } else if (word == "mouse") {
            step.op = Op::mouse_move;
            if (!(args >> step.a >> step.b)) bad(line, "mouse needs x and y");
        } else if (word == "press" || word == "release" || word == "click") {
            std::string b;
            args >> b;
            step.a = button_of(b, line);
            step.op = word == "release" ? Op::release : word == "click" ? Op::click : Op::press;
        } else if (word == "break") {
            step.op = Op::ctrl_break;
        } else if (word == "wait") {
            std::string what;
            // A number means a counted wait. If none can be read, the stream is in a failed state,
            // and it must be cleared before the same argument can be read again as the word
            // "input".
            if (args >> step.a) {
                args >> what;
                if (step.a < 0) bad(line, "negative wait");
                if (what == "frames" || what == "frame") step.op = Op::wait_frames;
                else if (what == "keytests" || what == "keytest") step.op = Op::wait_keytests;
                else if (what == "ms") step.op = Op::wait_ms;
                else bad(line, "wait N frames|keytests|ms");
            } else {
                args.clear();
                args >> what;
                if (what != "input") bad(line, "wait input, or wait N frames|keytests|ms");
                step.op = Op::wait_input;
            }
        } else if (word == "time") {
            int h = 0, m = 0, sec = 0, hs = 0;
            // The hundredths may be left out, so three fields are enough and hs stays 0. They are
            // read as a whole number: ".5" means 5 hundredths, not half a second.
            if (std::sscanf(arg.c_str(), "%d:%d:%d.%d", &h, &m, &sec, &hs) < 3 || h < 0 || h > 23 ||
                m < 0 || m > 59 || sec < 0 || sec > 59 || hs < 0 || hs > 99)
                bad(line, "time HH:MM:SS[.hh]");
            // The start time is handed to run_program once, before any step runs, so a later
            // change could not take effect. Several `time` lines in front of the first step are
            // accepted, and the last one counts.
            if (!s.steps.empty()) bad(line, "time goes before every other step");
            // The result is in microseconds since midnight, one hundredth being 10000 of them.
            // 12:00:01.50 gives (43201 * 100 + 50) * 10000 = 43201500000.
            s.start_of_day = ((uint64_t(h) * 3600 + uint64_t(m) * 60 + uint64_t(sec)) * 100 + uint64_t(hs)) * 10000;
            s.start_time_given = true;
            continue;
        } else if (word == "capture") {
            step.op = Op::capture;
            // The name may be missing. It then stays empty, and run_script numbers the capture
            // instead.
            args >> step.name;
            // A capture's name becomes file names inside the capture folder only.
            if (step.name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos ||
                step.name.rfind('.', 0) == 0)
                bad(line, "a capture name is a plain file name");
        } else {
            bad(line, "unknown step '" + word + "'");
        }
        s.steps.push_back(step);
    }
    return s;
}

// Only one scripted click is held at a time. Releasing the earlier one first gives the program a
// matching up for each down, even when two clicks follow each other with no look at the mouse
// between them.
void ScriptClick::press(int button) {
    if (button_ >= 0) mouse_button(button_, false);
    mouse_button(button, true);
    button_ = button;
    looks_ = 0;
}

void ScriptClick::mouse_look() {
    // The button goes up at the look after the one that saw it down.
    if (button_ >= 0 && looks_++ == 1) {
        mouse_button(button_, false);
        button_ = -1;
    }
}

// Called when a `wait input` step starts. It takes the present picture as the base for comparison
// and starts the still period at `now`, so that drawing done before the step does not count as a
// reaction to the input.
void InputWait::begin(uint64_t now) {
    take_picture();
    last_change_ = now;
    last_key_test_ = 0;
    first_test_ = true;
}

// Compares the mode, video memory, DAC and text cells with the stored copy, and renews the copy
// only if one of them differs. The cursor is not compared, so moving it alone does not count as
// drawing.
bool InputWait::take_picture() {
    const Machine& m = machine();
    if (m.mode == mode_ && m.video == video_ && m.dac == dac_ &&
        std::memcmp(m.text.data(), text_.data(), sizeof text_) == 0)
        return false;
    video_ = m.video;
    dac_ = m.dac;
    text_ = m.text;
    mode_ = m.mode;
    return true;
}

bool InputWait::look(Poll kind, bool waiting, uint64_t now) {
    // Leaves before take_picture, so that a change already visible at an output poll is still
    // found as new by the next look at the input.
    if (kind == Poll::output) return false;
    const bool changed = take_picture();
    if (changed) last_change_ = now;
    if (kind != Poll::mouse) last_key_test_ = now;
    // Keys left unread do not hold up a program that looks at nothing but
    // the mouse: it waits for the mouse (the rule at the end).
    if (waiting && kind != Poll::mouse) {
        // While keys are still waiting, the still period starts over at each key look, and the
        // next empty test counts as the first one again. Only time after the last key was taken
        // can end the step.
        last_change_ = now;
        first_test_ = true;
        return false;
    }
    if (kind == Poll::key_read) return true;
    const uint64_t period = uint64_t(kRefreshMicros);
    // A change found at this very look also set last_change_ to now, so the picture must stay the
    // same for a full refresh period after its last change.
    const bool still = !changed && now - last_change_ >= period;
    if (kind == Poll::key_test) {
        // The first test that finds nothing may end the loop that takes or
        // flushes the keys, which then goes on to draw what they did.
        if (std::exchange(first_test_, false)) return still;
        return changed || still;
    }
    // Looks at the mouse come between the parts of a loop that also tests
    // the keys (the pointer read before a press): only a program that looks
    // at nothing but the mouse, its picture staying as it is, waits there.
    return still && now - last_key_test_ >= period;
}

// Copies everything out of the machine, so the snapshot keeps its contents when the program draws
// on.
Snapshot snapshot(const std::string& name) {
    const Machine& m = machine();
    Snapshot s;
    s.name = name;
    s.video = m.video;
    s.dac = m.dac;
    s.text = m.text;
    s.cursor_row = m.cursor_row;
    s.cursor_col = m.cursor_col;
    s.mode = m.mode;
    s.screen = screen_text(true);
    return s;
}

namespace {

// Virtual time moves only in wait_until, in poll and in waits that jump to their target. The
// script advances only inside poll, so a program that never polls gets no input. The script,
// options and result are held by reference and must outlive the host.
class ScriptHost final : public Host {
public:
    ScriptHost(const Script& script, const Options& options, Result& result)
        : script_(script), options_(options), result_(result) {}

    uint64_t now() override { return time_; }

    void wait_until(uint64_t micros) override {
        // A target already in the past leaves the clock alone, so time never runs backwards.
        if (micros > time_) time_ = micros;
        check_cap();
    }

    void poll(Poll kind, bool blocking) override {
        if (kind == Poll::key_test || kind == Poll::key_read) ++result_.key_tests;
        // The look is paid for before the script runs, so a timed wait can end at the very poll
        // that reaches its target. Output polls are free.
        if (kind != Poll::output) time_ += kPollMicros;
        // Comes before run_script, so the poll that carries out a `click` step is not counted as
        // one of the looks that lead to the release.
        if (kind == Poll::mouse) click_.mouse_look();
        check_cap();
        run_script(kind, blocking);
    }

    void report_shown(bool) override {
        if (!options_.errors_to_terminal) return;
        std::fputs(take_unwritten_errors().c_str(), stderr);
        std::fflush(stderr);
    }

    // Keys the script typed that have not found room yet enter the buffer.
    void deliver() {
        while (!pending_.empty() && key_push(pending_.front())) pending_.pop_front();
    }

private:
    void check_cap() {
        // The run may still use the frame whose number equals the cap; it ends in the one after.
        if (frame_at(time_) > options_.frame_cap)
            end_run(kFrameCapReached,
                    "headless: the frame cap of " + std::to_string(options_.frame_cap) + " frames was reached");
    }

    size_t keys_left() const {
        const Machine& m = machine();
        // Counts the keys not yet in the buffer, those in it, and one more for the second byte of
        // an extended key that DOS still has to hand over.
        return pending_.size() + size_t(m.key_count) + (m.dos_pending >= 0 ? 1 : 0);
    }

    bool input_empty() const { return keys_left() == 0; }

    // True when the step that waits is done; may let virtual time run.
    bool wait_done(const Step& w, Poll kind, bool blocking) {
        switch (w.op) {
        case Op::wait_frames: case Op::wait_ms:
            if (time_ >= wait_target_) return true;
            // A blocked program makes no further polls that would move the clock, so time jumps
            // straight to the target. The cap is checked again because the jump may pass it.
            if (blocking) { time_ = wait_target_; check_cap(); return true; }
            return false;
        case Op::wait_keytests: return result_.key_tests >= wait_target_;
        case Op::wait_input: return input_wait_.look(kind, !input_empty(), time_);
        default: return true;
        }
    }

    // Carries out as many steps as it can in one poll and stops at a wait that is not done. Keys
    // are delivered at the top of each round, so those of a `type` step are on their way before
    // the step after it is looked at.
    void run_script(Poll kind, bool blocking) {
        for (;;) {
            deliver();
            // A program waiting for a key goes on as soon as one is there;
            // later waits of the script then take their time from it.
            if (blocking && machine().key_count > 0) return;
            if (waiting_) {
                if (!wait_done(*waiting_, kind, blocking)) return;
                waiting_ = nullptr;
            }
            if (next_ == script_.steps.size()) {
                // A Ctrl-Break not yet acted on ends the program on its own.
                if (kind == Poll::output || machine().break_pending) return;
                if (!input_empty()) {
                    // Keys still wait: the program may yet take them.  One that
                    // only looks at the mouse and takes none of them waits for
                    // the mouse, which nothing moves any more.
                    const size_t left = keys_left();
                    // The first mouse look with a given number of keys left only notes that
                    // number. Later mouse looks that find the same number fall through to the idle
                    // count. A key look or a changed number starts it over.
                    if (kind != Poll::mouse || left != keys_left_seen_) {
                        keys_left_seen_ = left;
                        idle_since_ = 0;
                        return;
                    }
                }
                // Zero means not idle, and time_ itself can be 0, so the stored value is one
                // higher. The test below adds the same one, which cancels it out.
                if (!idle_since_) idle_since_ = time_ + 1;
                // A blocking read ends the run at once, as no key can come any more. A polling
                // program must go over the limit: at 50 microseconds a look, 20000 further looks
                // make exactly 1000000 and the next one ends it.
                if (blocking || time_ + 1 - idle_since_ > kIdleMicros)
                    end_run(kScriptRanOut, "headless: the input script ran out while the program waits for input");
                return;
            }
            // The index moves on before the step runs, so no step is carried out twice. A wait
            // step is left in waiting_, and the next round of the loop tests it within the same
            // poll.
            const Step& s = script_.steps[next_++];
            switch (s.op) {
            case Op::keys: pending_.insert(pending_.end(), s.keys.begin(), s.keys.end()); break;
            case Op::mouse_move: mouse_move(s.a, s.b); break;
            case Op::press: mouse_button(s.a, true); break;
            case Op::release: mouse_button(s.a, false); break;
            case Op::ctrl_break: raise_break(); break;
            case Op::capture: {
                // Unnamed captures are numbered by their place among all captures: after two named
                // ones, the first without a name is "capture3".
                Snapshot snap = snapshot(s.name.empty() ? "capture" + std::to_string(result_.captures.size() + 1) : s.name);
                if (!options_.capture_dir.empty()) write_capture(snap, options_.capture_dir);
                result_.captures.push_back(std::move(snap));
                break;
            }
            case Op::wait_frames:
                waiting_ = &s;
                // Counts from the start of the current frame, so "wait 1 frames" ends at the next
                // frame boundary, which may be less than a full period away. "wait 0 frames" is
                // done at once.
                wait_target_ = frame_start(frame_at(time_) + uint64_t(s.a));
                break;
            case Op::wait_ms: waiting_ = &s; wait_target_ = time_ + uint64_t(s.a) * 1000; break;
            // The counter runs over the whole run, so the target is set relative to its present
            // value. Key reads count as well as key tests.
            case Op::wait_keytests: waiting_ = &s; wait_target_ = result_.key_tests + uint64_t(s.a); break;
            case Op::wait_input: waiting_ = &s; input_wait_.begin(time_); break;
            case Op::click: click_.press(s.a); break;
            }
        }
    }

    const Script& script_;
    const Options& options_;
    Result& result_;
    uint64_t time_ = 0;
    size_t next_ = 0;
    // Points into script_.steps, which must not change during the run; null when no wait is in
    // progress.
    const Step* waiting_ = nullptr;
    // Microseconds for frame and ms waits, but a number of key tests for a keytests wait.
    uint64_t wait_target_ = 0;
    ScriptClick click_;
    InputWait input_wait_;
    uint64_t idle_since_ = 0;
    size_t keys_left_seen_ = 0;
    // Keys that key_push had no room for, in typing order. They are offered again on each round of
    // run_script and once more after the program ends.
    std::deque<uint16_t> pending_;
};

// Binary mode keeps the bytes as they are on every platform. If the file cannot be opened, the
// write does nothing and no error is reported.
void write_file(const std::filesystem::path& path, const void* data, size_t size) {
    std::ofstream f(path, std::ios::binary);
    f.write(static_cast<const char*>(data), std::streamsize(size));
}

}  // namespace

void write_png(const std::string& path, const Picture& picture) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    // libpng reports an error by jumping back to this setjmp, which then returns non-zero. The
    // block is skipped and control reaches the clean-up below, so the structures and the file are
    // released on either path.
    if (png && info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, f);
        png_set_IHDR(png, info, png_uint_32(picture.width), png_uint_32(picture.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        for (int y = 0; y < picture.height; ++y)
            png_write_row(png, reinterpret_cast<png_const_bytep>(picture.rgb.data() + size_t(y * picture.width * 3)));
        png_write_end(png, nullptr);
    }
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// Gives exactly kTextColumns bytes, trailing blanks included, in code page 437 and not in UTF-8 as
// in `screen`.
std::string Snapshot::row_text(int row) const {
    std::string s;
    for (int c = 0; c < kTextColumns; ++c) s += char(cell(row, c).ch);
    return s;
}

void write_capture(const Snapshot& snap, const std::string& folder) {
    namespace fs = std::filesystem;
    std::error_code ignored;                 // a folder that cannot be made leaves the files unwritten
    fs::create_directories(folder, ignored);
    const fs::path base = fs::path(folder) / snap.name;
    const ScreenView view{snap.mode, snap.video, snap.dac, snap.text, snap.cursor_row, snap.cursor_col};
    // The extension is appended to the name, not put in place of one, so a capture called "a.b"
    // becomes "a.b.png".
    write_png(base.string() + ".png", render_screen(view, false));
    write_file(base.string() + ".video", snap.video.data(), snap.video.size());
    std::string dac;
    for (const auto& e : snap.dac) dac.append(reinterpret_cast<const char*>(e.data()), 3);
    write_file(base.string() + ".dac", dac.data(), dac.size());
    write_file(base.string() + ".txt", snap.screen.data(), snap.screen.size());
}

Result run(const Program& program, const Options& options) {
    const Script script = parse_script(options.script);
    Result result;
    ScriptHost host(script, options, result);
    set_start_folder(options.start_folder);
    result.status = run_program(program, host, script.start_of_day);
    // Must come before the snapshot and the reading of the buffer, so that typed keys which now
    // find room are included in keys_left.
    host.deliver();
    // Assigns only the Snapshot part of the result. The captures and the key test count, which the
    // host stored there during the run, stay as they are.
    static_cast<Snapshot&>(result) = snapshot("final");
    const Machine& m = machine();
    for (int i = 0; i < m.key_count; ++i)
        result.keys_left.push_back(m.keys[size_t((m.key_head + i) % kKeyBufferSize)]);
    result.out = recorded_output(1);
    result.err = recorded_output(2);
    result.frames = frame_at(host.now());
    return result;
}

Result run(const Program& program, const std::string& script) {
    Options options;
    options.script = script;
    return run(program, options);
}

// A variable that is not set leaves its option as the caller had it. On failure, options read
// before the faulty one have already been stored.
bool options_from_environment(Options& options, std::string& error) {
    if (const char* input = std::getenv("PC_INPUT")) {
        std::ifstream f(input, std::ios::binary);
        if (!f) {
            error = std::string("cannot read the script ") + input;
            return false;
        }
        std::ostringstream text;
        text << f.rdbuf();
        options.script = text.str();
    }
    if (const char* dir = std::getenv("PC_CAPTURE")) {
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        // Decides by the outcome and not by the error code, so a folder that was already there is
        // accepted as well.
        if (!std::filesystem::is_directory(dir)) {
            error = std::string("cannot make the capture folder ") + dir;
            return false;
        }
        options.capture_dir = dir;
    }
    if (const char* cap = std::getenv("PC_FRAME_CAP")) {
        const std::string digits(cap);
        // Eighteen digits always fit in 64 bits, so std::stoull below cannot overflow. Allowing
        // digits only also refuses a sign or leading blanks, which std::stoull would accept.
        if (digits.empty() || digits.size() > 18 || digits.find_first_not_of("0123456789") != std::string::npos) {
            error = "PC_FRAME_CAP is not a number of frames: " + digits;
            return false;
        }
        options.frame_cap = std::stoull(digits);
    }
    return true;
}

void write_run_record(const Snapshot& final_state, const std::string& out, const std::string& err,
                      const std::string& folder) {
    write_capture(final_state, folder);
    write_file(std::filesystem::path(folder) / "stdout.txt", out.data(), out.size());
    write_file(std::filesystem::path(folder) / "stderr.txt", err.data(), err.size());
}

// A bad environment and a malformed script both return 2, apart from the statuses 124 and 125 of
// runs that the host ended. The run record is written only if a capture folder was given, under
// the name "final" that run gave the snapshot.
int run_from_environment(const Program& program) {
    Options options;
    options.errors_to_terminal = true;
    std::string error;
    if (!options_from_environment(options, error)) {
        std::fprintf(stderr, "headless: %s\n", error.c_str());
        return 2;
    }
    Result result;
    try {
        result = run(program, options);
    } catch (const std::invalid_argument& e) {
        std::fprintf(stderr, "headless: %s\n", e.what());
        return 2;
    }
    if (!options.capture_dir.empty()) write_run_record(result, result.out, result.err, options.capture_dir);
    std::fputs(screen_text(false).c_str(), stdout);
    std::fflush(stdout);
    std::fputs(take_unwritten_errors().c_str(), stderr);
    return result.status;
}

}  // namespace pc::headless
