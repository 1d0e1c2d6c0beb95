#pragma once
// Image files made byte by byte, for tests of what the readers do with hostile ones.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <vector>

namespace render_test {

inline std::uint32_t Crc32(const uint8_t* p, std::size_t n, std::uint32_t crc = 0) {
    crc = ~crc;
    for (std::size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void PutBigEndian(std::vector<uint8_t>& out, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(v >> shift));
}

inline void PutChunk(std::vector<uint8_t>& png, const char* type, const std::vector<uint8_t>& data) {
    PutBigEndian(png, static_cast<std::uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    png.insert(png.end(), body.begin(), body.end());
    PutBigEndian(png, Crc32(body.data(), body.size()));
}

// A black one-bit PNG of any size, made without holding its pixels: every row is zero bytes, so
// the compressed stream is one literal zero and then copies of 258 bytes at distance 1, 13 bits
// each (16384 x 16384 takes about 210 KB).
inline std::vector<uint8_t> BlackPng(std::uint32_t width, std::uint32_t height) {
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

inline void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace render_test
