/*
 * Exercises saving, loading, downloading and image conversion against the data folder of a
 * TestWorld and an HTTP server run by the test itself. Transfers and asynchronous file work need
 * frames to finish, so a test starts the work, passes its end condition to RunUntilDone and checks
 * the results afterwards. Download callbacks write into an Outcome that the test holds. Failures
 * are checked twice where both exist: in the returned or delivered result and in the captured log.
 */
#include "game/foundation/FileLib.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <vector>

#include "engine/core/TestWorld.h"
#include "engine/render/Texture.h"
#include "services/http/HttpClient.h"
#include "tests/services/http/LoopbackHttpServer.h"

namespace {

using Okv::Common::FileLib;
namespace fs = std::filesystem;

std::vector<uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// Encodes a one-colour image in memory and copies it into a string, the form in which the server
// takes a body.
std::string PngOf(int w, int h, engine::Color c) {
    auto png = engine::Texture::Create(w, h, c)->EncodeToPNG();
    return {png.begin(), png.end()};
}

// Steps frames until `done`. Between frames it waits for what runs beside the engine, the
// loopback server and the file worker threads, so that the frames are not all spent before those
// got their turn; the engine's own poll moves the transfers.
bool RunUntilDone(engine::TestWorld& world, const std::function<bool()>& done) {
    return world.RunUntil(
        [&] {
            if (done()) return true;
            // The file workers are waited for only when the HTTP wait returns false, so a moving
            // transfer gets its next frame without that second wait.
            if (!services::HttpClient::WaitForActivity(5)) FileLib::WaitForFileWork(5000);
            return false;
        },
        20000);
}

// An empty component for downloads to run on; destroying its object is how a test cuts a download
// short.
struct Host : engine::Behaviour {};

// What a download's callbacks saw.
template <class V>
struct Outcome {
    // A count rather than a flag, so that a second callback for one download would show.
    int calls = 0;
    bool ok = false;
    V value{};
    std::vector<float> progress;
};

class FileLibTest : public ::testing::Test {
protected:
    engine::TestWorld world;
    // Members are built in declaration order: the world has to exist before it creates the object,
    // and the object before it takes the component.
    engine::GameObject& hostObject = world.CreateObject("Downloader");
    Host& host = hostObject.AddComponent<Host>();

    // The callback holds a reference to o, so the Outcome must still be alive whenever the
    // download can call back. Its address is passed along as the callback's first argument.
    FileLib::TextCallback TextInto(Outcome<std::string>& o) {
        return FileLib::TextCallback(&o, [&o](bool ok, const std::string& text) {
            ++o.calls;
            o.ok = ok;
            o.value = text;
        });
    }
    FileLib::ProgressCallback ProgressInto(std::vector<float>& p) {
        return FileLib::ProgressCallback(&p, [&p](float v) { p.push_back(v); });
    }
};

TEST_F(FileLibTest, ShortPathsStayInsideTheDataFolder) {
    auto ok = FileLib::ConvertShortPathToFullPath("videos/clip.mp4");
    ASSERT_TRUE(ok);
    // Comparing as fs::path works element by element, so a different separator style in the
    // returned string does not matter.
    EXPECT_EQ(fs::path(*ok), world.dataDir() / "videos" / "clip.mp4");

    // The refused forms are an empty path, an absolute one, climbing out directly, climbing out
    // through a folder, a backslash, a dot segment and an empty segment. In the fourth,
    // "videos/.." is back at the data folder and the next ".." leaves it.
    for (const char* bad : {"", "/etc/passwd", "../outside.txt", "videos/../../outside.txt", "a\\b.txt", "./a.txt",
                            "a//b.txt"}) {
        // Cleared for each path, otherwise the refusal logged for the previous one would satisfy
        // the check below.
        engine::Log::ClearCaptured();
        EXPECT_FALSE(FileLib::ConvertShortPathToFullPath(bad)) << bad;
        EXPECT_TRUE(world.LoggedError("FileLib: refused the path")) << bad;
        EXPECT_FALSE(FileLib::SaveFileOnDisk(bad, Bytes("x"))) << bad;
        EXPECT_FALSE(FileLib::LoadFileOnDisk(bad)) << bad;
    }
    // Both climbing paths would have ended up here, one level above the data folder.
    EXPECT_FALSE(fs::exists(world.dataDir().parent_path() / "outside.txt"));
}

TEST_F(FileLibTest, SavesReplacesAndLoadsFiles) {
    ASSERT_TRUE(FileLib::SaveFileOnDisk("saves/slot.bin", Bytes("first")));
    // Saving over an existing file must replace it: appending would load as "firstsecond".
    ASSERT_TRUE(FileLib::SaveFileOnDisk("saves/slot.bin", Bytes("second")));
    EXPECT_EQ(FileLib::LoadFileOnDisk("saves/slot.bin"), Bytes("second"));

    auto saved = FileLib::SaveFileOnDiskAsync("async.bin", Bytes("async bytes"));
    ASSERT_TRUE(RunUntilDone(world, [&] { return saved.IsCompleted(); }));
    EXPECT_TRUE(saved.Result());
    auto loaded = FileLib::LoadFileOnDiskAsync("async.bin");
    ASSERT_TRUE(RunUntilDone(world, [&] { return loaded.IsCompleted(); }));
    EXPECT_EQ(loaded.Result(), Bytes("async bytes"));
}

TEST_F(FileLibTest, AMissingFileLoadsAsNoneWithoutAnError) {
    EXPECT_FALSE(FileLib::LoadFileOnDisk("nothing-here.bin"));
    auto loaded = FileLib::LoadFileOnDiskAsync("nothing-here.bin");
    ASSERT_TRUE(RunUntilDone(world, [&] { return loaded.IsCompleted(); }));
    EXPECT_FALSE(loaded.Result());
    // A missing file is an ordinary answer, not a fault, so entries of other levels may appear but
    // none at error level.
    for (const auto& e : engine::Log::Captured()) EXPECT_NE(e.level, engine::LogLevel::Error) << e.text;
}

TEST_F(FileLibTest, AFailedWriteIsReportedAndKeepsNoTornFile) {
    fs::create_directories(world.dataDir() / "taken");  // a folder where the file should go
    EXPECT_FALSE(FileLib::SaveFileOnDisk("taken", Bytes("x")));
    EXPECT_TRUE(world.LoggedError("FileLib: cannot save"));
    // The failed save must leave what already stood at the path as it was.
    EXPECT_TRUE(fs::is_directory(world.dataDir() / "taken"));
}

TEST_F(FileLibTest, DownloadsTextWithProgressEveryFrame) {
    testsupport::LoopbackHttpServer server({{"/story.txt", {200, "Once upon a time \xE2\x80\x94 the end."}}});
    Outcome<std::string> out;
    auto handle = FileLib::DownloadText(&host, server.Url("/story.txt"), TextInto(out), ProgressInto(out.progress));
    ASSERT_TRUE(handle);
    // No frame has been stepped yet, so this one value was reported from inside the DownloadText
    // call.
    ASSERT_EQ(out.progress.size(), 1u) << "the first step reports at once";
    ASSERT_TRUE(RunUntilDone(world, [&] { return out.calls > 0; }));
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.value, "Once upon a time \xE2\x80\x94 the end.");
    // Only the range is checked here, not that the values rise.
    for (float p : out.progress) {
        EXPECT_GE(p, 0.f);
        EXPECT_LE(p, 1.f);
    }
}

TEST_F(FileLibTest, TextDownloadFailuresCallBackWithNothing) {
    // Only "/broken" is registered; "/missing" gets its 404 because the server has no entry for
    // it. The body "oops" must not reach the callback, which is given an empty text.
    testsupport::LoopbackHttpServer server({{"/broken", {500, "oops"}}});
    const struct {
        std::string path;
        std::string logged;
    } cases[] = {
        {"/missing", "Error: HTTP/1.1 404 Not Found"},
        {"/broken", "Error: HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        engine::Log::ClearCaptured();
        Outcome<std::string> out;
        FileLib::DownloadText(&host, server.Url(c.path), TextInto(out));
        ASSERT_TRUE(RunUntilDone(world, [&] { return out.calls > 0; })) << c.path;
        EXPECT_EQ(out.calls, 1) << c.path;
        EXPECT_FALSE(out.ok) << c.path;
        EXPECT_EQ(out.value, "") << c.path;
        EXPECT_TRUE(world.LoggedError(c.logged)) << c.path;
    }
}

// A body that is not UTF-8 is still the text of a successful download, read as a decoder reads
// it: each ill-formed sequence becomes U+FFFD.
TEST_F(FileLibTest, ATextThatIsNotUtf8IsDeliveredWithReplacementsAndAWarning) {
    // The length is spelled out because the body contains a zero byte, which would end a plain C
    // string: 3 letters, E9, a space, FF, FE, 00 and the exclamation mark make 9.
    testsupport::LoopbackHttpServer server({{"/latin1", {200, std::string("caf\xE9 \xFF\xFE\x00!", 9)}}});
    Outcome<std::string> out;
    FileLib::DownloadText(&host, server.Url("/latin1"), TextInto(out));
    ASSERT_TRUE(RunUntilDone(world, [&] { return out.calls > 0; }));
    EXPECT_EQ(out.calls, 1);
    EXPECT_TRUE(out.ok);
    // Three bytes are ill-formed, and each becomes the three bytes of U+FFFD, so 9 grows by 3
    // times 2 to 15. The zero byte is valid UTF-8 and stays.
    EXPECT_EQ(out.value, std::string("caf\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD\x00!", 15));
    EXPECT_TRUE(world.LoggedWarning("is not valid UTF-8"));
    EXPECT_FALSE(world.LoggedError("Error:"));
}

TEST_F(FileLibTest, ADownloadEndsSilentlyWithItsHost) {
    testsupport::LoopbackHttpServer server({{"/slow", {200, std::string(1000, 'x'), true, 100}}});
    Outcome<std::string> out;
    FileLib::DownloadText(&host, server.Url("/slow"), TextInto(out), ProgressInto(out.progress));
    // Waits until some of the body has arrived, so that the host is destroyed in the middle of a
    // transfer and not before it.
    ASSERT_TRUE(RunUntilDone(world, [&] { return !out.progress.empty() && out.progress.back() > 0.f; }));
    // 0.1 stands for 100 of the body's 1000 bytes.
    EXPECT_FLOAT_EQ(out.progress.back(), 0.1f);
    EXPECT_EQ(services::HttpClient::ActiveCount(), 1u);

    engine::Object::Destroy(&hostObject);
    world.RunFrames(3);
    EXPECT_EQ(services::HttpClient::ActiveCount(), 0u) << "the transfer is aborted with its routine";
    // Not even a failure is reported, so nothing is called on behalf of an object that is gone.
    EXPECT_EQ(out.calls, 0);
}

TEST_F(FileLibTest, DownloadsAnImageAsASpriteOverTheWholeTexture) {
    testsupport::LoopbackHttpServer server({{"/pic.png", {200, PngOf(3, 2, engine::Color::red())}},
                                            {"/fake.png", {200, "this is not an image"}}});
    Outcome<engine::SpritePtr> good, fake, missing;
    // Makes the same kind of callback for each of the three downloads, every one bound to its own
    // Outcome.
    auto into = [](Outcome<engine::SpritePtr>& o) {
        return FileLib::SpriteCallback(&o, [&o](bool ok, const engine::SpritePtr& s) {
            ++o.calls;
            o.ok = ok;
            o.value = s;
        });
    };
    FileLib::DownloadTexture(&host, server.Url("/pic.png"), into(good));
    FileLib::DownloadTexture(&host, server.Url("/fake.png"), into(fake));
    FileLib::DownloadTexture(&host, server.Url("/gone.png"), into(missing));
    // The three downloads share one host and overlap. The wait asks for all of them and assumes no
    // order of completion.
    ASSERT_TRUE(RunUntilDone(world, [&] { return good.calls && fake.calls && missing.calls; }));

    ASSERT_TRUE(good.ok);
    ASSERT_TRUE(good.value);
    // Width and height differ, so swapping them would show. The pivot is (0, 0) and not the
    // centre.
    EXPECT_EQ(good.value->rect(), engine::Rect(0, 0, 3, 2));
    EXPECT_EQ(good.value->pivotNormalized(), engine::Vector2(0, 0));
    EXPECT_EQ(good.value->texture()->GetPixel(1, 1), engine::Color::red());

    // Bytes that are not an image fail the download instead of handing over an empty sprite.
    EXPECT_FALSE(fake.ok);
    EXPECT_FALSE(fake.value);
    EXPECT_TRUE(world.LoggedError("is not an image"));
    EXPECT_FALSE(missing.ok);
    EXPECT_TRUE(world.LoggedError("Error: HTTP/1.1 404 Not Found"));
}

TEST_F(FileLibTest, SavesADownloadedVideoAndReportsItsFullPath) {
    const std::string clip(5000, '\x42');
    testsupport::LoopbackHttpServer server({{"/clip.mp4", {200, clip}}});
    Outcome<std::string> out;
    auto into = FileLib::PathCallback(&out, [&out](bool ok, const std::string& path) {
        ++out.calls;
        out.ok = ok;
        out.value = path;
    });
    // The test makes no "videos" folder itself; saving has to cope with a path whose folder may
    // not exist yet.
    FileLib::DownloadAndSaveVideo(&host, server.Url("/clip.mp4"), "videos/clip.mp4", into);
    ASSERT_TRUE(RunUntilDone(world, [&] { return out.calls > 0; }));
    ASSERT_TRUE(out.ok);
    EXPECT_EQ(fs::path(out.value), world.dataDir() / "videos" / "clip.mp4");
    EXPECT_EQ(FileLib::LoadFileOnDisk("videos/clip.mp4"), std::vector<uint8_t>(clip.begin(), clip.end()));
}

TEST_F(FileLibTest, AVideoThatCannotBeSavedIsAFailure) {
    testsupport::LoopbackHttpServer server({{"/clip.mp4", {200, "bytes"}}});
    // A folder occupies the target name, so the download itself succeeds and only the save can
    // fail.
    fs::create_directories(world.dataDir() / "taken.mp4");
    Outcome<std::string> out;
    auto into = FileLib::PathCallback(&out, [&out](bool ok, const std::string& path) {
        ++out.calls;
        out.ok = ok;
        out.value = path;
    });
    FileLib::DownloadAndSaveVideo(&host, server.Url("/clip.mp4"), "taken.mp4", into);
    ASSERT_TRUE(RunUntilDone(world, [&] { return out.calls > 0; }));
    EXPECT_FALSE(out.ok);
    EXPECT_EQ(out.value, "");
    EXPECT_TRUE(world.LoggedError("Error: "));

    // A path outside the data folder fails at once, before anything is requested.
    Outcome<std::string> refused;
    auto into2 = FileLib::PathCallback(&refused, [&refused](bool ok, const std::string&) {
        ++refused.calls;
        refused.ok = ok;
    });
    FileLib::DownloadAndSaveVideo(&host, server.Url("/clip.mp4"), "../clip.mp4", into2);
    // Checked without stepping a frame: the refusal calls back from inside DownloadAndSaveVideo.
    EXPECT_EQ(refused.calls, 1);
    EXPECT_FALSE(refused.ok);
    // The one request belongs to the first download; the refused path added none.
    EXPECT_EQ(server.requestsServed(), 1);
}

TEST_F(FileLibTest, ConvertsBetweenSpritesAndBytes) {
    auto source = engine::Texture::Create(4, 2, engine::Color::blue());
    auto sprite = engine::Sprite::Create(source, engine::Rect(0, 0, 4, 2));
    auto bytes = FileLib::ConvertSpriteToBytes(sprite);
    ASSERT_FALSE(bytes.empty());

    auto back = FileLib::ConvertBytesToSprite(bytes);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->rect(), engine::Rect(0, 0, 4, 2));
    EXPECT_EQ(back->pivotNormalized(), engine::Vector2(0, 0));
    EXPECT_EQ(back->texture()->filterMode, engine::FilterMode::Trilinear);
    // (3, 1) is the last pixel of a 4 by 2 image, so the picture must have survived the round trip
    // at its full size.
    EXPECT_EQ(back->texture()->GetPixel(3, 1), engine::Color::blue());

    // Bad input gives an empty result in both directions: no sprite for bytes that do not decode,
    // no bytes for a null sprite.
    EXPECT_FALSE(FileLib::ConvertBytesToSprite(Bytes("not an image")));
    EXPECT_TRUE(FileLib::ConvertSpriteToBytes(nullptr).empty());
}

}  // namespace
