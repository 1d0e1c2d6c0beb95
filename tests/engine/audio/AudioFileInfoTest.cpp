#include <gtest/gtest.h>

#include <cstring>

#include "engine/audio/AudioFileInfo.h"

using namespace engine;

namespace {

using Bytes = std::vector<uint8_t>;

void Le(Bytes& b, uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// One Ogg page holding one packet (under 255 bytes).
void OggPage(Bytes& out, uint64_t granule, uint32_t serial, const Bytes& packet) {
    for (char c : std::string("OggS")) out.push_back(static_cast<uint8_t>(c));
    out.push_back(0);
    out.push_back(0);
    Le(out, granule, 8);
    Le(out, serial, 4);
    Le(out, 0, 4);  // sequence
    Le(out, 0, 4);  // checksum (not checked)
    out.push_back(1);
    out.push_back(static_cast<uint8_t>(packet.size()));
    out.insert(out.end(), packet.begin(), packet.end());
}

Bytes VorbisId(int channels, uint32_t rate) {
    Bytes p{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<uint8_t>(channels)};
    Le(p, rate, 4);
    p.resize(30, 0);
    return p;
}

Bytes OpusHead(int channels, int preSkip) {
    Bytes p{'O', 'p', 'u', 's', 'H', 'e', 'a', 'd', 1, static_cast<uint8_t>(channels)};
    Le(p, static_cast<uint64_t>(preSkip), 2);
    Le(p, 44100, 4);  // the input rate; positions are at 48 kHz anyway
    p.resize(19, 0);
    return p;
}

// MPEG frames with empty payloads: header bytes b1 b2 b3 then zeros up to the frame length.
void Mp3Frames(Bytes& out, int count, uint8_t b1, uint8_t b2, uint8_t b3, int length) {
    for (int i = 0; i < count; ++i) {
        size_t at = out.size();
        out.resize(at + static_cast<size_t>(length), 0);
        out[at] = 0xFF;
        out[at + 1] = b1;
        out[at + 2] = b2;
        out[at + 3] = b3;
    }
}

}  // namespace

TEST(AudioFileInfo, OggLengthComesFromTheLastPagePosition) {
    Bytes ogg;
    OggPage(ogg, 0, 7, VorbisId(2, 44100));
    OggPage(ogg, 44100, 7, Bytes(40, 1));
    OggPage(ogg, 123456789, 9, Bytes(20, 1));  // another stream's page is not ours
    OggPage(ogg, 88200, 7, Bytes(40, 1));
    AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(ReadOggInfo(ogg, info, error)) << error;
    EXPECT_EQ(info.frequency, 44100);
    EXPECT_EQ(info.channels, 2);
    EXPECT_DOUBLE_EQ(info.seconds(), 2.0);

    // A cut-off last page is left out; the page before it counts.
    Bytes cut = ogg;
    OggPage(cut, 132300, 7, Bytes(100, 1));
    cut.resize(cut.size() - 50);
    ASSERT_TRUE(ReadAudioInfo(cut, info, error)) << error;
    EXPECT_DOUBLE_EQ(info.seconds(), 2.0);
}

TEST(AudioFileInfo, OpusCountsAt48kHzAfterThePreSkip) {
    Bytes ogg;
    OggPage(ogg, 0, 1, OpusHead(1, 312));
    OggPage(ogg, 48000 + 312, 1, Bytes(10, 0));
    AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(ReadOggInfo(ogg, info, error)) << error;
    EXPECT_DOUBLE_EQ(info.seconds(), 1.0);
}

TEST(AudioFileInfo, Mp3LengthCountsFramesAfterTagsAndSkipsTheVbrHeader) {
    const struct {
        const char* what;
        uint8_t b1, b2, b3;
        int length;
        int samplesPerFrame, frequency;
    } kinds[] = {
        {"MPEG-1 layer III 128 kb/s 44.1 kHz", 0xFB, 0x90, 0x00, 417, 1152, 44100},
        {"MPEG-2 layer III 64 kb/s 22.05 kHz mono", 0xF3, 0x80, 0xC0, 208, 576, 22050},
        {"MPEG-1 layer II 192 kb/s 48 kHz", 0xFD, 0xA4, 0x00, 576, 1152, 48000},
    };
    for (const auto& k : kinds) {
        Bytes mp3{'I', 'D', '3', 4, 0, 0, 0, 0, 0, 20};
        mp3.resize(mp3.size() + 20, 0xFF);  // tag contents that look like sync bytes must be skipped
        Mp3Frames(mp3, 50, k.b1, k.b2, k.b3, k.length);
        mp3.insert(mp3.end(), {'T', 'A', 'G'});
        mp3.resize(mp3.size() + 125, 0);
        AudioFileInfo info;
        std::string error;
        ASSERT_TRUE(ReadAudioInfo(mp3, info, error)) << k.what << ": " << error;
        EXPECT_EQ(info.frequency, k.frequency) << k.what;
        EXPECT_EQ(info.samples, 50LL * k.samplesPerFrame) << k.what;
    }

    // A first frame carrying an "Info" tag holds no sound; a cut-off last frame is left out.
    Bytes vbr;
    Mp3Frames(vbr, 11, 0xFB, 0x90, 0x00, 417);
    std::memcpy(&vbr[4 + 32], "Info", 4);
    vbr.resize(vbr.size() - 100);
    AudioFileInfo info;
    std::string error;
    ASSERT_TRUE(ReadMp3Info(vbr, info, error)) << error;
    EXPECT_EQ(info.samples, 9LL * 1152);
}

TEST(AudioFileInfo, GarbageAndTruncatedHeadersAreRefusedWithoutOverreading) {
    const Bytes cases[] = {
        {},
        {'R', 'I', 'F', 'F', 1, 2},
        {'O', 'g', 'g', 'S'},
        {'I', 'D', '3', 4, 0, 0, 0x7F, 0x7F, 0x7F, 0x7F},  // tag claims more than the file
        {0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
        Bytes(1000, 0x00),
    };
    for (const auto& bytes : cases) {
        AudioFileInfo info;
        std::string error;
        // Each copy sits in a buffer of its own size, so the sanitizer sees any read past the end.
        auto exact = std::make_unique<uint8_t[]>(bytes.size());
        if (!bytes.empty()) std::memcpy(exact.get(), bytes.data(), bytes.size());
        EXPECT_FALSE(ReadAudioInfo({exact.get(), bytes.size()}, info, error)) << bytes.size() << " bytes";
        EXPECT_FALSE(error.empty());
    }
    // Ogg with an identification packet of an unknown codec.
    Bytes ogg;
    OggPage(ogg, 0, 1, Bytes{'F', 'L', 'A', 'C', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    AudioFileInfo info;
    std::string error;
    EXPECT_FALSE(ReadOggInfo(ogg, info, error));
}
