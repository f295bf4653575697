// The PC's state, its video BIOS, DAC and ports, the clock, the random
// generator and the runner that starts and ends a program.
#include "machine.h"

#include <cmath>
#include <filesystem>
#include <vector>

namespace pc {

namespace {

// Holds the single Machine that the platform's services work on, and runs a program on it.
// run_program resets the machine, the output records and the registered units, then calls the
// program's entry; a ProgramEnd thrown by exit_program or end_run unwinds from any depth back to
// it with the exit status. Video, port and random calls act on the machine directly, while the
// clock, delays and the retrace status take their time from the current host. run_program sets
// that host, so host() must not be used before the first run.
struct ProgramEnd { int status; };

Machine the_machine;
Host* the_host = nullptr;
std::string the_start_folder, requested_start_folder;
std::string recorded[3];
size_t errors_written = 0;              // bytes of recorded[2] already on the terminal

// The list is a local static so that it exists at first use: units register from their own static
// initialisers, whose order across source files is not fixed.
std::vector<void (*)()>& reset_hooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

std::vector<void (*)()>& end_hooks() {
    static std::vector<void (*)()> hooks;
    return hooks;
}

// The VGA BIOS default 256-colour palette: 16 colours, 16 greys, then nine
// groups of 24 hues (three intensities, three saturations), then black.
void load_default_palette(Machine& m) {
    static const uint8_t colours[16][3] = {
        {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
        {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
        {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
        {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}};
    static const uint8_t greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
    // Each group ramps from its low to its high value in five steps.
    static const uint8_t ramps[9][5] = {
        {0, 16, 31, 47, 63},  {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},   {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},    {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16}};
    for (int i = 0; i < 16; ++i)
        for (int c = 0; c < 3; ++c) m.dac[size_t(i)][size_t(c)] = colours[i][c];
    for (int i = 0; i < 16; ++i) m.dac[size_t(16 + i)] = {greys[i], greys[i], greys[i]};
    for (int g = 0; g < 9; ++g) {
        const uint8_t* v = ramps[g];
        const uint8_t lo = v[0], hi = v[4];
        // Blue to magenta to red to yellow to green to cyan and back to blue.
        const uint8_t hues[24][3] = {
            {lo, lo, hi},   {v[1], lo, hi}, {v[2], lo, hi}, {v[3], lo, hi},
            {hi, lo, hi},   {hi, lo, v[3]}, {hi, lo, v[2]}, {hi, lo, v[1]},
            {hi, lo, lo},   {hi, v[1], lo}, {hi, v[2], lo}, {hi, v[3], lo},
            {hi, hi, lo},   {v[3], hi, lo}, {v[2], hi, lo}, {v[1], hi, lo},
            {lo, hi, lo},   {lo, hi, v[1]}, {lo, hi, v[2]}, {lo, hi, v[3]},
            {lo, hi, hi},   {lo, v[3], hi}, {lo, v[2], hi}, {lo, v[1], hi}};
        // Nine groups of 24 fill registers 32 to 247. Group 1, hue 4 lands in 32 + 24 + 4 = 60 as
        // {hi, lo, hi}, that is 63, 31, 63.
        for (int h = 0; h < 24; ++h)
            for (int c = 0; c < 3; ++c) m.dac[size_t(32 + g * 24 + h)][size_t(c)] = hues[h][c];
    }
    for (int i = 248; i < 256; ++i) m.dac[size_t(i)] = {0, 0, 0};
}

// The 16 text colours as the attribute controller shows them in text modes.
const std::array<std::array<uint8_t, 3>, 16> kTextColours = {{
    {0, 0, 0},    {0, 0, 42},   {0, 42, 0},   {0, 42, 42},
    {42, 0, 0},   {42, 0, 42},  {42, 21, 0},  {42, 42, 42},
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63}}};

// Before the first run there is no host, and the elapsed time is then 0.
uint64_t elapsed() { return the_host ? the_host->now() : 0; }

}  // namespace

Machine& machine() { return the_machine; }
Host& host() { return *the_host; }
const std::string& start_folder() { return the_start_folder; }
std::string& recorded_output(int handle) { return recorded[handle == 2 ? 2 : 1]; }
const std::array<std::array<uint8_t, 3>, 16>& text_colours() { return kTextColours; }

bool add_end_hook(void (*hook)()) {
    end_hooks().push_back(hook);
    return true;
}

std::string take_unwritten_errors() {
    // The minimum covers a record that has become shorter since the last call; substr throws when
    // its start lies past the end.
    const size_t from = std::min(errors_written, recorded[2].size());
    errors_written = recorded[2].size();
    return recorded[2].substr(from);
}

bool add_reset_hook(void (*hook)()) {
    reset_hooks().push_back(hook);
    return true;
}

// ---- Running a program ------------------------------------------------------

void exit_program(int status) { throw ProgramEnd{status}; }

void end_run(int status, const std::string& reason) {
    recorded_output(2) += reason + "\n";
    throw ProgramEnd{status};
}

int run_program(const Program& program, Host& host, uint64_t start_of_day) {
    the_machine = Machine{};
    // Only the address is kept, so the Program must outlive its use through the machine.
    the_machine.program = &program;
    the_machine.start_of_day = start_of_day % kMicrosPerDay;
    the_machine.random_state = 0x853c49e6748fea9bull;   // the fixed seed of an unseeded program
    for (int i = 0; i < kTextColumns * kTextRows; ++i) the_machine.text[size_t(i)] = TextCell{};
    recorded[1].clear();
    recorded[2].clear();
    // A count left from the previous run would make take_unwritten_errors skip the first bytes of
    // this run's errors.
    errors_written = 0;
    the_start_folder = requested_start_folder.empty() ? std::filesystem::current_path().string()
                                                      : requested_start_folder;
    the_host = &host;
    // The hooks run after the machine is fresh and the host is set, so they may use both.
    for (auto hook : reset_hooks()) hook();
    int status = 0;
    try {
        // A fresh Machine is in mode 3, so this acts only when a reset hook has selected mode 13h.
        if (program.crt_console && the_machine.mode == 0x13) bios_set_mode(3);
        // Read after the possible mode switch, because bios_set_mode rewrites every cell and homes
        // the cursor.
        the_machine.crt_attr = the_machine.text[size_t(the_machine.cursor_row * kTextColumns +
                                                       the_machine.cursor_col)].attr;
        program.entry();
    } catch (const ProgramEnd& end) {
        status = end.status;
    }
    // Placed after the catch, so the hooks run both when the entry returns and when ProgramEnd
    // cuts it short.
    for (auto hook : end_hooks()) hook();
    return status;
}

void set_start_folder(const std::string& folder) { requested_start_folder = folder; }

// ---- Video ------------------------------------------------------------------

uint8_t* video() { return the_machine.video.data(); }

void bios_set_mode(uint8_t mode) {
    Machine& m = the_machine;
    m.mode = mode;
    m.video.fill(0);
    for (auto& cell : m.text) cell = TextCell{};
    m.cursor_row = m.cursor_col = 0;
    m.text_rows_used = 0;
    m.crtc[9] = mode == 0x13 ? 0x41 : 0x4f;
    // Other modes leave the DAC as the program last set it.
    if (mode == 0x13) load_default_palette(m);
}

uint8_t bios_video_mode() { return the_machine.mode; }

void bios_set_dac(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
    the_machine.dac[index] = {uint8_t(red & 63), uint8_t(green & 63), uint8_t(blue & 63)};
}

bool bios_set_dac_block(const int16_t table[256][3]) {
    // The whole table is checked before the first write, so a bad entry near the end cannot leave
    // the palette half changed.
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            if (table[i][c] != -1 && (table[i][c] < 0 || table[i][c] > 63)) return false;
    for (int i = 0; i < 256; ++i)
        for (int c = 0; c < 3; ++c)
            if (table[i][c] != -1) the_machine.dac[size_t(i)][size_t(c)] = uint8_t(table[i][c]);
    return true;
}

void bios_get_dac(uint8_t index, uint8_t& red, uint8_t& green, uint8_t& blue) {
    red = the_machine.dac[index][0];
    green = the_machine.dac[index][1];
    blue = the_machine.dac[index][2];
}

// ---- Ports ------------------------------------------------------------------

void outp(uint16_t port, uint8_t value) {
    Machine& m = the_machine;
    switch (port) {
    case 0x3C7: m.dac_read_index = value; m.dac_component = 0; m.dac_reading = true; break;
    case 0x3C8: m.dac_write_index = value; m.dac_component = 0; m.dac_reading = false; break;
    case 0x3C9:
        m.dac[m.dac_write_index][m.dac_component] = value & 63;
        // After blue the index moves on by itself, so one index write and 768 data writes load all
        // registers. The 8-bit index wraps from 255 to 0.
        if (++m.dac_component == 3) { m.dac_component = 0; ++m.dac_write_index; }
        break;
    // The mask keeps the index inside the 32 entries of crtc, which port 3D5h uses unchecked.
    case 0x3D4: m.crtc_index = value & 31; break;
    case 0x3D5: m.crtc[m.crtc_index] = value; break;
    default: break;
    }
}

uint8_t inp(uint16_t port) {
    Machine& m = the_machine;
    switch (port) {
    case 0x3C9: {
        uint8_t v = m.dac[m.dac_read_index][m.dac_component];
        if (++m.dac_component == 3) { m.dac_component = 0; ++m.dac_read_index; }
        return v;
    }
    case 0x3D5: return m.crtc[m.crtc_index];
    case 0x3DA: {
        // The status at this moment; then the program's poll lets time run
        // to the next edge of the retrace pulse, so polling loops progress.
        const uint64_t t = elapsed();
        const uint64_t frame = frame_at(t);
        const uint64_t start = frame_start(frame);
        const bool retrace = t < start + uint64_t(kRetraceMicros);
        // Frame 1 starts at 14286 microseconds. A poll at 14500 waits until 14986 and returns 09h;
        // the next one waits until frame 2 at 28572 and returns 0.
        the_host->wait_until(retrace ? start + uint64_t(kRetraceMicros) : frame_start(frame + 1));
        return retrace ? 0x08 | 0x01 : 0x00;
    }
    default: return 0xFF;
    }
}

// ---- Clock ------------------------------------------------------------------

uint32_t bios_ticks() {
    // Both parts are cut to whole ticks before adding: a start at noon gives 786521. The modulus
    // is the number of ticks in a BIOS day, so the count wraps at midnight.
    const uint64_t start = uint64_t(double(the_machine.start_of_day) / kTickMicros);
    const uint64_t passed = uint64_t(double(elapsed()) / kTickMicros);
    return uint32_t((start + passed) % 1573040u);
}

DosTime dos_get_time() {
    // The clock moves in whole ticks from the time of day the run began at.
    const uint64_t passed_ticks = uint64_t(double(elapsed()) / kTickMicros);
    // Rounding down to ticks first makes the time move in steps: after one second 18 ticks have
    // passed, which gives 98 hundredths, not 100.
    const uint64_t passed_hs = uint64_t(double(passed_ticks) * kTickMicros / 10000.0);
    const uint64_t hs = (the_machine.start_of_day / 10000 + passed_hs) % 8640000u;
    return DosTime{uint8_t(hs / 360000), uint8_t(hs / 6000 % 60), uint8_t(hs / 100 % 60),
                   uint8_t(hs % 100)};
}

// Widened before multiplying, since 32 bits would overflow from 4294968 ms on.
void delay_ms(uint32_t ms) { the_host->wait_until(elapsed() + uint64_t(ms) * 1000); }

// ---- Random numbers: a permuted congruential generator ---------------------

void random_seed(uint32_t seed) {
    // One generator step spreads the seed over the state. Used raw, any seed below 2^27 would give
    // 0 as its first number, because random_next shifts those bits out.
    the_machine.random_state = uint64_t(seed) * 6364136223846793005ull + 1442695040888963407ull;
}

void random_seed_from_clock() {
    // Two calls within the same clock tick give the same seed and so the same sequence.
    const DosTime t = dos_get_time();
    random_seed(uint32_t(t.hour) << 24 | uint32_t(t.minute) << 16 | uint32_t(t.second) << 8 |
                t.hundredths);
}

static uint32_t random_next() {
    uint64_t old = the_machine.random_state;
    the_machine.random_state = old * 6364136223846793005ull + 1442695040888963407ull;
    const uint32_t xorshifted = uint32_t(((old >> 18u) ^ old) >> 27u);
    const uint32_t rot = uint32_t(old >> 59u);
    // Rotates right by the top five bits of the old state. The mask turns a left shift of 32,
    // undefined when rot is 0, into a shift of 0.
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

uint32_t random_below(uint32_t n) {
    if (n == 0) return 0;
    // Rejection keeps every value equally likely.
    const uint32_t limit = uint32_t(-n) % n;
    for (;;) {
        const uint32_t r = random_next();
        if (r >= limit) return r % n;
    }
}

// The largest draw is 2^32 - 1, and a double holds the quotient exactly, so the result stays below
// 1.
double random_unit() { return double(random_next()) / 4294967296.0; }

}  // namespace pc
