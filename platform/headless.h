// The headless host: runs a program in-process from a script of input and
// records what the PC shows.  Used by the tests, the benchmarks and the
// command line (PC_HOST=headless).
#pragma once

#include "machine.h"

#include <string>
#include <vector>

namespace pc::headless {

// Exit statuses of a run that the host ended itself.
constexpr int kScriptRanOut = 125;
constexpr int kFrameCapReached = 124;

struct Options {
    std::string script;                  // the script's text (see README)
    std::string capture_dir;             // where `capture` steps write; "" for none
    uint64_t frame_cap = 200000;         // display periods of virtual time
    std::string start_folder;            // the folder the program starts in; "" = cwd
    bool errors_to_terminal = false;     // an error report goes to stderr when shown
};

// What the PC held at the end of the run, or at a `capture` step.
struct Snapshot {
    std::string name;
    std::array<uint8_t, kVideoSize> video{};
    std::array<std::array<uint8_t, 3>, 256> dac{};
    std::array<TextCell, kTextColumns * kTextRows> text{};
    int cursor_row = 0, cursor_col = 0;
    uint8_t mode = 3;
    std::string screen;                  // the text screen as UTF-8 lines
    uint8_t pixel(int x, int y) const { return video[size_t(y * 320 + x)]; }
    TextCell cell(int row, int col) const { return text[size_t(row * kTextColumns + col)]; }
    std::string row_text(int row) const; // one text row as code page 437 bytes
};

struct Result : Snapshot {
    int status = 0;
    std::string out, err;                // standard output and error
    std::vector<uint16_t> keys_left;     // the BIOS buffer at the end
    std::vector<Snapshot> captures;      // one per `capture` step
    uint64_t frames = 0;                 // display periods of virtual time
    uint64_t key_tests = 0;
};

// The script, parsed.  The window host runs the same steps in real time.
enum class Op { keys, mouse_move, press, release, click, ctrl_break, wait_frames,
                wait_keytests, wait_ms, wait_input, capture };
struct Step {
    Op op;
    std::vector<uint16_t> keys;
    int a = 0, b = 0;
    std::string name;
};
struct Script {
    std::vector<Step> steps;
    uint64_t start_of_day = 12ull * 3600 * 1000000;
    bool start_time_given = false;       // a `time` step (the window host runs on the clock otherwise)
};
// A scripted click: the button goes down at the step and up at the
// program's second look at the mouse after it.
class ScriptClick {
public:
    void press(int button);              // a click still down is released first
    void mouse_look();                   // at each look the program takes at the mouse
private:
    int button_ = -1, looks_ = 0;
};
// The rule of `wait input`: the step lets the program act on the input it was
// given and ends when the program comes back to waiting for more:
//  - a key read that finds nothing waiting (the program blocks);
//  - a key test that finds nothing waiting after the program drew (the
//    picture changed since its previous look at the input), except the
//    first such test after input, which may end the loop that takes or
//    flushes the keys before the program draws what they did;
//  - a key test that finds nothing while the picture has stayed as it is
//    through a display period of virtual time;
//  - a look at the mouse, when the program has looked at nothing but the
//    mouse through a display period and its picture stayed as it is.
class InputWait {
public:
    void begin(uint64_t now);
    // A look at the input at `now`; `waiting`: a key is in the buffer or on
    // its way, or the second byte of an extended key is still to be read.
    // True when the step is done.
    bool look(Poll kind, bool waiting, uint64_t now);

private:
    bool take_picture();                 // true when it changed since the last look
    std::array<uint8_t, kVideoSize> video_{};
    std::array<std::array<uint8_t, 3>, 256> dac_{};
    std::array<TextCell, kTextColumns * kTextRows> text_{};
    uint8_t mode_ = 0;
    uint64_t last_change_ = 0, last_key_test_ = 0;
    bool first_test_ = true;
};
// Throws std::invalid_argument for a malformed script.
Script parse_script(const std::string& text);

// What the PC holds now.
Snapshot snapshot(const std::string& name);

// Runs the program with the options' script.  A malformed script throws
// std::invalid_argument before the program starts.
Result run(const Program& program, const Options& options);
Result run(const Program& program, const std::string& script);

// Writes a snapshot into a folder: <name>.png (the display through the
// DAC), <name>.video (64 KiB), <name>.dac (768 bytes), <name>.txt.
void write_capture(const Snapshot& snapshot, const std::string& folder);

void write_png(const std::string& path, const Picture& picture);
// The record of a whole run: the final capture, stdout.txt and stderr.txt.
void write_run_record(const Snapshot& final_state, const std::string& out, const std::string& err,
                      const std::string& folder);

// Options from PC_INPUT, PC_CAPTURE, PC_FRAME_CAP; false (and why) when the
// script cannot be read.
bool options_from_environment(Options& options, std::string& error);
// The command-line form: options from the environment.
int run_from_environment(const Program& program);

}  // namespace pc::headless
