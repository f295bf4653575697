/*
 * Checks the VGA and Targa routines by running short bodies as programs on the headless host, then
 * comparing what each run leaves behind: screen bytes, DAC entries, port values and files. The
 * bodies are lambdas without captures, so values pass between body and test through statics, and
 * the expectations are checked once the run has returned. Bilinear sampling and point arithmetic
 * touch no hardware and are called directly. The Targa tests add a folder per test, so that file
 * names relative to the program's folder stay apart.
 */
#include "vgalib.h"

#include "headless.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using vgalib::FrameBuffer;

// Runs a routine as the body of a program on the headless host, where the
// screen, the ports and virtual time are live.
void (*program_body)() = nullptr;
void run_body() { program_body(); }
const pc::Program harness{"vgalib_test", run_body, false};

// Sets program_body first, because harness is constant and its entry point calls through that
// pointer. The pointer is shared, so runs must follow one another.
pc::headless::Result run_in_program(void (*body)()) {
    program_body = body;
    return pc::headless::run(harness, "");
}

// Offsets are y * 320 + x modulo 65536: (0, 205) gives 65600, which wraps to 64, and (-1, 0) gives
// 65535.
TEST(VgaLib, PutPixelOffsetsWrapInTheSegment) {
    struct Case { int16_t x, y; uint16_t offset; };
    static const Case cases[] = {
        {10, 20, 6410},
        {320, 0, 320},       // first pixel of row 1
        {0, 201, 64320},     // past the visible rows, inside the segment
        {0, 205, 64},        // wraps to pixel (64, 0)
        {-1, 0, 65535},
        {32767, 1, 33087},
    };
    // Static so that the lambda, which can capture nothing, sees the current case.
    static size_t index;
    static uint8_t read_back;
    for (index = 0; index < std::size(cases); ++index) {
        auto r = run_in_program([] {
            const Case& c = cases[index];
            vgalib::put_pixel(c.x, c.y, 77);
            read_back = vgalib::get_pixel(c.x, c.y);
        });
        const Case& c = cases[index];
        EXPECT_EQ(r.video[c.offset], 77) << c.x << "," << c.y;
        EXPECT_EQ(read_back, 77);
        // Exactly one match shows that the write touched no other byte; a read-back alone would
        // miss a second copy.
        EXPECT_EQ(std::count(r.video.begin(), r.video.end(), 77), 1);
    }
}

TEST(VgaLib, WaitRetraceReturnsAtOnceDuringARetrace) {
    static uint64_t first, second;
    run_in_program([] {
        // A program starts at the beginning of a display period, in its retrace.
        const uint64_t start = pc::host().now();
        // The retrace bit is already set here, so the polling loop ends without passing into
        // another frame.
        vgalib::wait_retrace();
        first = pc::frame_at(pc::host().now()) - pc::frame_at(start);
        pc::delay_ms(5);                     // mid-period, away from the pulse
        const uint64_t before = pc::host().now();
        // Now the bit is clear and the loop has to poll until the next pulse, which belongs to the
        // following frame; hence a difference of 1.
        vgalib::wait_retrace();
        second = pc::frame_at(pc::host().now()) - pc::frame_at(before);
    });
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 1u);
}

TEST(VgaLib, DacWriteAndReadThroughThePorts) {
    static uint8_t r, g, b;
    auto result = run_in_program([] {
        vgalib::set_mode_13h();
        // Three different components, each within six bits, so a swapped transfer order would show
        // and nothing is cut off.
        vgalib::set_dac(200, 1, 62, 33);
        vgalib::get_dac(200, r, g, b);
    });
    EXPECT_EQ(result.dac[200], (std::array<uint8_t, 3>{1, 62, 33}));
    EXPECT_EQ(r, 1);
    EXPECT_EQ(g, 62);
    EXPECT_EQ(b, 33);
}

TEST(VgaLib, ModeSwitchesAndScanLinesPerRow) {
    static uint8_t register9[3], mode_after;
    run_in_program([] {
        const uint8_t rows[3] = {0, 1, 3};
        for (int i = 0; i < 3; ++i) {
            // Sets the mode anew each time, then adds n to the register's top three bits, so the
            // counts don't accumulate: 0x40 + 3 gives 0x43 whatever came before.
            vgalib::set_mode_13h_rows(rows[i]);
            pc::outp(0x3D4, 9);
            register9[i] = pc::inp(0x3D5);
        }
        vgalib::set_text_mode();
        // Must be read while the program is still running, as the ports and the screen are live
        // only then.
        mode_after = pc::bios_video_mode();
    });
    // The top three bits are kept; the low bits give n + 1 scan lines a row.
    EXPECT_EQ(register9[0], 0x40);
    EXPECT_EQ(register9[1], 0x41);
    EXPECT_EQ(register9[2], 0x43);
    EXPECT_EQ(mode_after, 3);
}

TEST(VgaLib, BufferBlitClearAndCopyMoveTheWholeFrame) {
    static std::unique_ptr<FrameBuffer> a, b;
    a = std::make_unique<FrameBuffer>();
    b = std::make_unique<FrameBuffer>();
    // A multiplier of 7 runs through all 256 byte values before repeating, and 320 is no multiple
    // of 256, so a copy shifted by a byte or a row would not match.
    for (int i = 0; i < vgalib::kFrameBytes; ++i) (*a)[size_t(i)] = uint8_t(i * 7 + 1);
    auto r = run_in_program([] {
        vgalib::set_mode_13h();
        pc::video()[64000] = 9;              // beyond the frame: untouched
        // The order matters: a is cleared last, after its bytes have reached b and the screen, and
        // b stays intact for the comparison below.
        vgalib::copy_buffer(*b, *a);
        vgalib::blit_to_screen(*b);
        vgalib::clear_buffer(*a);
    });
    EXPECT_TRUE(std::equal(b->begin(), b->end(), r.video.begin()));
    EXPECT_EQ(r.video[64000], 9);
    EXPECT_EQ(std::count(a->begin(), a->end(), 0), vgalib::kFrameBytes);
}

TEST(VgaLib, BilinearSample) {
    auto buffer = std::make_unique<FrameBuffer>();
    (*buffer)[20 * 320 + 10] = 100;          // p00 at (10, 20)
    (*buffer)[20 * 320 + 11] = 200;          // p01
    (*buffer)[21 * 320 + 10] = 40;           // p10
    (*buffer)[21 * 320 + 11] = 60;           // p11
    (*buffer)[199 * 320 + 319] = 80;
    struct Case { float x, y; int16_t expected; };
    const Case cases[] = {
        {10.0f, 20.0f, 100},
        {10.25f, 20.0f, 125},                // 0.75 p00 + 0.25 p01
        {10.5f, 20.5f, 100},                 // the mean of all four
        {10.0f, 20.75f, 55},
        {11.0f, 21.0f, 60},
        {319.5f, 199.5f, 20},                // corner: the missing neighbours count as 0
        {-5000.0f, 1e30f, 0},
        {NAN, NAN, 0},
    };
    // At (10, 20.75) the weights are 0.25 and 0.75 down the column: 25 + 30 = 55. At the corner
    // only p00 lies inside the buffer, so 80 * 0.25 = 20. NaN coordinates make the sum NaN, which
    // truncates to 0.
    for (const Case& c : cases)
        EXPECT_EQ(vgalib::sample_bilinear(*buffer, c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(VgaLib, PointAddAndRotation) {
    vgalib::Point3 p{1.0f, 2.0f, 3.0f};
    vgalib::vec3_add(p, 0.5f, -2.0f, 4.0f);
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 0.0f);
    EXPECT_FLOAT_EQ(p.z, 7.0f);

    struct Case { float a, b, c, sx, sy, sz, x, y, z; };
    const float half = float(M_PI / 2);
    const Case cases[] = {
        {0, 0, 0, 1, 2, 3, -1, -2, 3},       // no turn: x and y mirrored
        {half, 0, 0, 0, 1, 0, 0, 0, 1},      // y axis onto z about x
        {0, half, 0, 1, 0, 0, 0, 0, -1},     // x axis onto -z about y
        {0, 0, half, 1, 0, 0, 0, -1, 0},     // x axis onto y about z, mirrored
    };
    for (const Case& c : cases) {
        // The 9s stand in the result fields and must be overwritten; the source coordinates follow
        // them.
        vgalib::RotatedPoint r{9, 9, 9, c.sx, c.sy, c.sz};
        vgalib::rotate_point(r, c.a, c.b, c.c);
        // A tolerance is needed because half is a rounded pi / 2, whose cosine is tiny but not
        // zero.
        EXPECT_NEAR(r.x, c.x, 1e-6);
        EXPECT_NEAR(r.y, c.y, 1e-6);
        EXPECT_NEAR(r.z, c.z, 1e-6);
        EXPECT_EQ(r.src_x, c.sx);            // the source is left as it was
    }
}

// Each Targa test works in a folder of its own, the folder its program
// runs in.
class Targa : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id plus test name keeps test processes running side by side out of each other's
        // folders.
        folder_ = fs::temp_directory_path() /
                  ("vgalib_targa_" + std::to_string(::getpid()) + "_" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    pc::headless::Result run_here(void (*body)()) {
        program_body = body;
        pc::headless::Options options;
        options.start_folder = folder_.string();
        return pc::headless::run(harness, options);
    }
    // A file that can't be opened gives an empty vector, so size checks also catch a missing file.
    std::vector<uint8_t> read_file(const std::string& name) const {
        std::ifstream f(folder_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    }
    void write_file(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream f(folder_ / name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    // A colour-mapped picture: header, a 768-byte map, then `pixels`.
    static std::vector<uint8_t> picture(int width, int height, const std::vector<uint8_t>& pixels) {
        std::vector<uint8_t> bytes(18 + 768 + pixels.size(), 0xAA);
        // Sizes are stored low byte first. A width of -5 becomes 0xFB, 0xFF, which the loader
        // reads back as -5.
        const uint8_t header[18] = {0, 1, 1, 0, 0, 0, 1, 24, 0, 0, 0, 0, uint8_t(width), uint8_t(width >> 8),
                                    uint8_t(height), uint8_t(height >> 8), 8, 32};
        std::copy(std::begin(header), std::end(header), bytes.begin());
        std::copy(pixels.begin(), pixels.end(), bytes.begin() + 18 + 768);
        return bytes;
    }
    static std::vector<uint8_t> truncated(std::vector<uint8_t> bytes, size_t size) {
        bytes.resize(size);
        return bytes;
    }
    fs::path folder_;
};

// The buffer the load tests fill, starting at 200 everywhere.
std::unique_ptr<FrameBuffer> loaded;
void load_picture() {
    loaded = std::make_unique<FrameBuffer>();
    // The loader stores 63 - index / 4, at most 63, so a 200 marks a pixel it never wrote.
    loaded->fill(200);
    vgalib::tga_load("pic.tga", *loaded);
}

TEST_F(Targa, WriterBytes) {
    auto r = run_here([] {
        vgalib::tga_open(12, 320, 200);
        vgalib::tga_put_pixel(1.0f, 0.5f, 0.0f);
        // 382.5 truncates to 382 and keeps 126; -127.5 truncates to -127 and keeps 129; 510 keeps
        // 254.
        vgalib::tga_put_pixel(1.5f, -0.5f, 2.0f);    // not clamped: low eight bits
        vgalib::tga_put_pixel(1.00784314f, 0, 0);    // 256.99999..., not 257
        vgalib::tga_close();
    });
    EXPECT_EQ(r.status, 0) << r.err;
    const std::vector<uint8_t> expected = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 64, 1, 200, 0, 24, 32,
                                           255, 127, 0, 126, 129, 254, 0, 0, 0};
    EXPECT_EQ(read_file("data0012.tga"), expected);
    // A single entry means that replacing the file safely left no temporary file behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 1);
}

TEST_F(Targa, NamesFollowTheNumber) {
    run_here([] {
        for (int16_t number : {7, 9999, -999, 12345, -32768}) {
            vgalib::tga_open(number, 1, 1);
            vgalib::tga_put_pixel(0, 0, 0);
            vgalib::tga_close();
        }
    });
    // The number is padded to four characters, sign included, and longer ones are not cut. Each
    // file holds 18 header bytes and one 3-byte pixel, 21 in all.
    for (const char* name : {"data0007.tga", "data9999.tga", "data-999.tga", "data12345.tga", "data-32768.tga"})
        EXPECT_EQ(read_file(name).size(), 21u) << name;
}

TEST_F(Targa, AnOldPictureIsReplacedOnlyByAClosedOne) {
    write_file("data0001.tga", {1, 2, 3});
    write_file("data0002.tga", {1, 2, 3});
    run_here([] {
        vgalib::tga_open(1, 1, 1);
        vgalib::tga_put_pixel(0, 0, 0);
        vgalib::tga_close();
        vgalib::tga_open(2, 1, 1);           // left open when the program ends
        vgalib::tga_put_pixel(0, 0, 0);
    });
    EXPECT_EQ(read_file("data0001.tga").size(), 21u);
    EXPECT_EQ(read_file("data0002.tga").size(), 3u);
    // The next run starts with no picture open.
    run_here([] {
        // With no picture open, both the pixel and the close do nothing. Had the picture from the
        // first run survived, this would complete data0002.tga.
        vgalib::tga_put_pixel(0, 0, 0);
        vgalib::tga_close();
        vgalib::tga_open(3, 1, 1);
        vgalib::tga_put_pixel(0, 0, 0);
        vgalib::tga_close();
    });
    EXPECT_EQ(read_file("data0002.tga").size(), 3u);
    EXPECT_EQ(read_file("data0003.tga").size(), 21u);
}

TEST_F(Targa, LoadCentresAndFlipsAPicture) {
    std::vector<uint8_t> pixels(100 * 50, 251);  // transparent
    for (int x = 0; x < 100; ++x) pixels[size_t(x)] = 0;           // first row read
    for (int x = 0; x < 100; ++x) pixels[size_t(49 * 100 + x)] = 4;  // last row read
    pixels[100] = 249;
    pixels[101] = 250;
    write_file("pic.tga", picture(100, 50, pixels));
    run_here(load_picture);
    // Centring puts the left edge at (320 - 100) / 2 = 110 and the top at 75. The first row read
    // lands at the bottom, y = 124, and the last at y = 75.
    auto at = [&](int x, int y) { return (*loaded)[size_t(y * 320 + x)]; };
    EXPECT_EQ(at(110, 124), 63);
    EXPECT_EQ(at(209, 124), 63);
    EXPECT_EQ(at(109, 124), 200);
    EXPECT_EQ(at(210, 124), 200);
    EXPECT_EQ(at(110, 75), 62);
    EXPECT_EQ(at(110, 74), 200);
    EXPECT_EQ(at(110, 123), 1);                  // index 249
    EXPECT_EQ(at(111, 123), 200);                // index 250 leaves the pixel
    EXPECT_EQ(at(150, 100), 200);
}

TEST_F(Targa, LoadIsBoundedOnOddPictures) {
    auto full = std::vector<uint8_t>(320 * 200, 0);
    full[0] = 8;                                 // first row read is the bottom row
    struct Case { const char* what; std::vector<uint8_t> bytes; int x, y, expected; };
    const Case cases[] = {
        {"full screen", picture(320, 200, full), 0, 199, 61},
        {"larger than the screen", picture(400, 300, std::vector<uint8_t>(400 * 300, 0)), 319, 199, 63},
        {"ends early", picture(320, 200, std::vector<uint8_t>(320, 0)), 0, 198, 200},
        {"ends in the colour map", truncated(picture(320, 200, {}), 100), 0, 199, 200},
        {"shorter than its header", std::vector<uint8_t>(10, 0), 0, 0, 200},
        {"negative size", picture(-5, -5, {}), 0, 0, 200},
    };
    // Each load starts from a fresh buffer of 200s. The 400 by 300 picture has left = -40 and top
    // = -50, so its outer rows and columns are read but dropped. The one that ends early fills
    // only row 199, leaving row 198 at 200.
    for (const Case& c : cases) {
        write_file("pic.tga", c.bytes);
        run_here(load_picture);
        EXPECT_EQ((*loaded)[size_t(c.y * 320 + c.x)], c.expected) << c.what;
    }
    fs::remove(folder_ / "pic.tga");
    run_here(load_picture);
    EXPECT_EQ(std::count(loaded->begin(), loaded->end(), 200), vgalib::kFrameBytes);
    EXPECT_FALSE(fs::exists(folder_ / "pic.tga")) << "a missing picture is not created";
}

}  // namespace
