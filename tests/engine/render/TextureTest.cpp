#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace engine;
using render_test::ColorNear;

namespace {

std::uint32_t Crc32(const uint8_t* p, std::size_t n, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

void PutBigEndian(std::vector<uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc32(body.data(), body.size()));
}

// A black one-bit PNG of any size, made without holding its pixels: every row is zero bytes, so
// the compressed stream is one literal zero and then copies of 258 bytes at distance 1, 13 bits
// each (16384 x 16384 takes about 210 KB).
std::vector<uint8_t> BlackPng(std::uint32_t width, std::uint32_t height) {
    const std::uint64_t raw = std::uint64_t{height} * (1 + (width + 7) / 8);  // a filter byte a row
    std::vector<uint8_t> z = {0x78, 0x01};
    std::uint64_t bits = 0;
    int count = 0;
    auto put = [&](std::uint32_t value, int n) {  // deflate packs bits from the low end
        bits |= std::uint64_t{value} << count;
        count += n;
        while (count >= 8) {
            z.push_back(static_cast<uint8_t>(bits));
            bits >>= 8;
            count -= 8;
        }
    };
    auto code = [&](std::uint32_t value, int n) {  // Huffman codes go most significant bit first
        for (int i = n - 1; i >= 0; --i) put((value >> i) & 1u, 1);
    };
    put(1, 1);                  // the last block
    put(1, 2);                  // fixed codes
    code(0x30, 8);              // literal 0
    std::uint64_t left = raw - 1;
    for (; left >= 258; left -= 258) {
        code(0xC5, 8);          // length 258
        code(0, 5);             // distance 1
    }
    for (; left > 0; --left) code(0x30, 8);
    code(0, 7);                 // end of block
    if (count > 0) put(0, 8 - count);
    PutBigEndian(z, static_cast<std::uint32_t>((raw % 65521) << 16 | 1));  // Adler-32 of zeros

    std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<uint8_t> header;
    PutBigEndian(header, width);
    PutBigEndian(header, height);
    header.insert(header.end(), {1, 0, 0, 0, 0});  // one-bit grey, no interlace
    PutChunk(png, "IHDR", header);
    PutChunk(png, "IDAT", z);
    PutChunk(png, "IEND", {});
    return png;
}

// A black 24-bit BMP: a format whose header the size check does not read.
std::vector<uint8_t> BlackBmp(std::uint32_t width, std::uint32_t height) {
    const std::uint32_t row = (width * 3 + 3) / 4 * 4;
    const std::uint32_t size = 54 + row * height;
    std::vector<uint8_t> bmp(size, 0);
    auto put32 = [&](std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) bmp[at + static_cast<std::size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
    };
    bmp[0] = 'B';
    bmp[1] = 'M';
    put32(2, size);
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
    const uint8_t* raw = t->RawTopDown();
    EXPECT_EQ(raw[(1 * 3 + 0) * 4 + 0], 255);  // bottom row is stored last
    EXPECT_EQ(raw[(0 * 3 + 2) * 4 + 2], 255);
    auto px = t->GetPixels();
    ASSERT_EQ(px.size(), 6u);
    EXPECT_EQ(px[0], Color::red());
    EXPECT_EQ(px[5], Color::blue());
    EXPECT_EQ(t->GetPixel(-5, 9), t->GetPixel(0, 1));  // clamped to the edge
}

TEST(Texture, BilinearReadsFarOutsideGiveTheNearestEdge) {
    auto t = Texture::Create(2, 2);
    t->SetPixel(0, 0, Color::red());
    t->SetPixel(0, 1, Color::red());
    t->SetPixel(1, 0, Color::blue());
    t->SetPixel(1, 1, Color::blue());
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
    EXPECT_EQ(fromJpg->height(), 4);

    std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
    EXPECT_FALSE(t->LoadImage(junk));
    EXPECT_EQ(t->width(), 4);  // unchanged
    EXPECT_TRUE(world.LoggedError("not a PNG or JPEG image"));
}

TEST(Texture, SetPixelsBlockAndReinitialize) {
    auto t = Texture::Create(4, 4, Color::white());
    t->SetPixels(1, 1, 2, 2, std::vector<Color>(4, Color::black()));
    EXPECT_EQ(t->GetPixel(1, 1), Color::black());
    EXPECT_EQ(t->GetPixel(2, 2), Color::black());
    EXPECT_EQ(t->GetPixel(3, 3), Color::white());
    EXPECT_TRUE(t->Reinitialize(2, 3));
    EXPECT_EQ(t->GetPixels32().size(), 6u);
    EXPECT_EQ(t->GetPixel(1, 2), Color::clear());
}

TEST(Texture, ImagesOverTheSizeCapAreRefusedBeforeDecoding) {
    TestWorld world;
    auto jpeg = [](int w, int h) { return Texture::Create(w, h, Color::white())->EncodeToJPG(); };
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
            EXPECT_TRUE(ColorNear(texture->GetPixel(c.width - 1, c.height - 1),
                                  c.name[0] == 'J' ? Color::white() : Color::black()));
            EXPECT_EQ(Log::Captured().size(), 0u);
        } else {
            auto lines = Log::Captured();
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
