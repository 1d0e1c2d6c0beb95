/*
 * Checks how textures address, sample, encode and decode pixels, and how oversized images are
 * turned away. Encoded bytes enter through FromImage or LoadImage and files through FromFile, and
 * a refusal must come with a log line and leave an existing texture untouched. Captured log lines
 * are shared state, so the loops that count them clear them before each case.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/ImageFiles.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::BlackPng;
using render_test::ColorNear;

namespace {

// A black 24-bit BMP: a format whose header the size check does not read.
std::vector<uint8_t> BlackBmp(std::uint32_t width, std::uint32_t height) {
    // BMP rows are padded to a multiple of 4 bytes: 8193 pixels take 24579 bytes, rounded up to
    // 24580. The sums are 32-bit, so the whole file has to stay below 4 GiB.
    const std::uint32_t row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + row * height;
    std::vector<uint8_t> bmp(size, 0);
    // Writes the lowest byte first, as BMP needs, whatever the byte order of the machine: 54
    // becomes 54, 0, 0, 0.
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, size);
    // Pixels start after the 14-byte file header and the 40-byte info header. Header fields not
    // set here stay 0, which for the compression field means plain uncompressed rows.
    put32(10, 54);
    put32(14, 40);
    put32(18, width);
    put32(22, height);
    bmp[26] = 1;
    bmp[28] = 24;
    put32(34, row * height);
    return bmp;
}

}  // namespace

TEST(Texture, PixelsCountFromTheBottomLeft) {
    auto t = Texture::Create(3, 2);
    t->SetPixel(0, 0, Color::red());
    t->SetPixel(2, 1, Color::blue());
    // Storage runs from the top row down, so y maps to row height - 1 - y. Red at (0, 0) lands in
    // row 1, byte 12; blue at (2, 1) lands in row 0, with its blue channel at byte 10.
    const uint8_t* raw = t->RawTopDown();
    EXPECT_EQ(raw[(1 * 3 + 0) * 4 + 0], 255);  // bottom row is stored last
    EXPECT_EQ(raw[(0 * 3 + 2) * 4 + 2], 255);
    auto px = t->GetPixels();
    ASSERT_EQ(px.size(), 6u);
    EXPECT_EQ(px[0], Color::red());
    // GetPixels counts from the bottom instead: index 5 is 1 * 3 + 2, the pixel (2, 1).
    EXPECT_EQ(px[5], Color::blue());
    EXPECT_EQ(t->GetPixel(-5, 9), t->GetPixel(0, 1));  // clamped to the edge
}

TEST(Texture, BilinearReadsFarOutsideGiveTheNearestEdge) {
    auto t = Texture::Create(2, 2);
    t->SetPixel(0, 0, Color::red());
    t->SetPixel(0, 1, Color::red());
    t->SetPixel(1, 0, Color::blue());
    t->SetPixel(1, 1, Color::blue());
    // 1e30 is far outside the range of int, so a coordinate must be clamped before it is
    // converted, and NaN, which fails ordinary comparisons, must still end at the left edge. Both
    // rows are alike, so v never changes the expected colour.
    const struct {
        float u, v;
        Color expected;
    } cases[] = {
        {-1e30f, 0.5f, Color::red()},
        {1e30f, 0.5f, Color::blue()},
        {1e30f, -1e30f, Color::blue()},
        {3.f, 1e30f, Color::blue()},
        {std::nanf(""), 0.5f, Color::red()},
    };
    for (const auto& c : cases) EXPECT_EQ(t->GetPixelBilinear(c.u, c.v), c.expected) << c.u << ", " << c.v;
}

TEST(Texture, PngRoundTripAndBadBytes) {
    TestWorld world;
    auto t = Texture::Create(4, 4, Color(0, 1, 0, 0.5f));
    t->SetPixel(1, 2, Color::red());
    auto png = t->EncodeToPNG();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(png[1], 'P');
    auto back = Texture::FromImage(png);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 4);
    EXPECT_TRUE(ColorNear(back->GetPixel(1, 2), Color::red()));
    EXPECT_TRUE(ColorNear(back->GetPixel(3, 3), Color(0, 1, 0, 0.5f)));

    auto jpg = t->EncodeToJPG(90);
    auto fromJpg = Texture::FromImage(jpg);
    ASSERT_TRUE(fromJpg);
    // Just the size is compared: JPEG is lossy and holds no alpha, so the half-transparent pixels
    // cannot come back as they were.
    EXPECT_EQ(fromJpg->height(), 4);

    std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(t->LoadImage(junk));
    EXPECT_EQ(t->width(), 4);  // unchanged
    EXPECT_TRUE(world.LoggedError("not a PNG or JPEG image"));
}

TEST(Texture, SetPixelsBlockAndReinitialize) {
    auto t = Texture::Create(4, 4, Color::white());
    // The block covers x and y from 1 to 2, so (3, 3) stays white.
    t->SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::black()));
    EXPECT_EQ(t->GetPixel(1, 1), Color::black());
    EXPECT_EQ(t->GetPixel(2, 2), Color::black());
    EXPECT_EQ(t->GetPixel(3, 3), Color::white());
    // The new size drops the old content: 2 * 3 = 6 pixels, with the corner (1, 2) clear, not
    // white or black.
    EXPECT_TRUE(t->Reinitialize(2, 3));
    EXPECT_EQ(t->GetPixels32().size(), 6u);
    EXPECT_EQ(t->GetPixel(1, 2), Color::clear());
}

TEST(Texture, ImagesOverTheSizeCapAreRefusedBeforeDecoding) {
    TestWorld world;
    auto jpeg = [](int w, int h) { return Texture::Create(w, h, Color::white())->EncodeToJPG(); };
    // The limit is 8192 for each side by itself, not for the area: 8193 x 2 is refused although it
    // holds few pixels, and 8192 is still accepted. Each format has a case on both sides of the
    // limit.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        bool accepted;
        int width, height;
    } cases[] = {
        {"small PNG", BlackPng(64, 48), true, 64, 48},
        {"PNG at the cap", BlackPng(8192, 2), true, 8192, 2},
        {"PNG one pixel too wide", BlackPng(8193, 2), false, 8193, 2},
        {"PNG one pixel too tall", BlackPng(2, 8193), false, 2, 8193},
        {"PNG of 16384 x 16384", BlackPng(16384, 16384), false, 16384, 16384},
        {"JPEG at the cap", jpeg(8192, 1), true, 8192, 1},
        {"JPEG one pixel too wide", jpeg(8193, 1), false, 8193, 1},
        {"BMP at the cap", BlackBmp(8192, 1), true, 8192, 1},
        {"BMP one pixel too wide", BlackBmp(8193, 1), false, 8193, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Log::ClearCaptured();
        auto texture = Texture::FromImage(c.bytes, c.name);
        EXPECT_EQ(texture != nullptr, c.accepted);
        if (texture) {
            EXPECT_EQ(texture->width(), c.width);
            EXPECT_EQ(texture->height(), c.height);
            // The corner farthest from (0, 0) shows that the image was decoded to its full extent.
            // The J of the case name picks white, the colour of the JPEGs.
            EXPECT_TRUE(ColorNear(texture->GetPixel(c.width - 1, c.height - 1),
                                  c.name[0] == 'J' ? Color::white() : Color::black()));
            EXPECT_EQ(Log::Captured().size(), 0u);
        } else {
            auto lines = Log::Captured();
            // One line must tell all a reader needs: the image's size, the limit and its name. A
            // second line would mean the same refusal was reported twice.
            ASSERT_EQ(lines.size(), 1u);
            EXPECT_EQ(lines[0].level, LogLevel::Error);
            EXPECT_NE(lines[0].text.find(std::to_string(c.width) + "x" + std::to_string(c.height)), std::string::npos)
                << lines[0].text;
            EXPECT_NE(lines[0].text.find("8192 pixels a side"), std::string::npos) << lines[0].text;
            EXPECT_NE(lines[0].text.find(c.name), std::string::npos) << lines[0].text;
        }
    }

    // A refused image leaves a texture's content as it was.
    auto t = Texture::Create(3, 3, Color::red());
    EXPECT_FALSE(t->LoadImage(BlackPng(16384, 16384)));
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->GetPixel(1, 1), Color::red());
}

TEST(Texture, AFileIsJudgedByItsHeaderBeforeItsBodyIsRead) {
    TestWorld world;
    const auto dir = world.dataDir();
    // Sparse files: their size costs no disk, and a reader that read them would take seconds.
    auto sparse = [&](const char* name, const std::vector<uint8_t>& head, std::uintmax_t size) {
        render_test::WriteBytes(dir / name, head);
        std::filesystem::resize_file(dir / name, size);
        return (dir / name).string();
    };
    // Widened before the shift, since 3 << 30 does not fit a 32-bit int.
    constexpr std::uintmax_t k3GiB = std::uintmax_t{3} << 30;
    // Three separate grounds for refusal: more bytes than the header's 4 x 4 pixels can account
    // for, too many bytes where no header is read, and sides over the limit in a file of modest
    // size.
    const struct {
        std::string file;
        const char* says;
    } refused[] = {
        {sparse("padded.png", BlackPng(4, 4), k3GiB), "are more than an image of 4x4 pixels holds"},
        {sparse("padded.bmp", BlackBmp(4, 4), k3GiB), "more than an image may take"},
        {sparse("wide.png", BlackPng(16384, 16384), 300'000), "16384x16384 pixels is over the limit"},
    };
    for (const auto& r : refused) {
        SCOPED_TRACE(r.file);
        Log::ClearCaptured();
        EXPECT_EQ(Texture::FromFile(r.file), nullptr);
        auto lines = Log::Captured();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(r.says), std::string::npos) << lines[0].text;
    }

    // A JPEG whose frame comes after long segments: the header is found by stepping over them.
    auto jpeg = Texture::Create(40, 30, Color::white())->EncodeToJPG();
    // Keeps the 2-byte start marker first, then inserts three segments of the greatest length. The
    // length 0xFFFF counts its own two bytes, so 65533 zeros follow it. With the 2-byte marker
    // each segment takes 65537 bytes, which puts the rest of the JPEG 196611 bytes further on,
    // beyond the reach of a small read at the start of the file.
    std::vector<uint8_t> padded(jpeg.begin(), jpeg.begin() + 2);
    for (int i = 0; i < 3; ++i) {
        padded.insert(padded.end(), {0xFF, 0xE1, 0xFF, 0xFF});
        padded.insert(padded.end(), 0xFFFF - 2, 0);
    }
    padded.insert(padded.end(), jpeg.begin() + 2, jpeg.end());
    render_test::WriteBytes(dir / "padded.jpg", padded);
    int w = 0, h = 0;
    ASSERT_TRUE(Texture::ReadImageSize((dir / "padded.jpg").string(), w, h));
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    auto t = Texture::FromFile((dir / "padded.jpg").string());
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 40);
    EXPECT_TRUE(ColorNear(t->GetPixel(20, 15), Color::white()));
    EXPECT_FALSE(Texture::ReadImageSize((dir / "padded.bmp").string(), w, h)) << "a format whose header is not read";
}
