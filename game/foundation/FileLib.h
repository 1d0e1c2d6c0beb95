#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Delegate.h"
#include "engine/render/Sprite.h"
#include "engine/tasks/Routine.h"
#include "engine/tasks/Task.h"

namespace services {
class HttpRequest;
}

namespace Okv::Common {

// Downloads over HTTP and whole-file reads and writes inside the persistent data folder.
// Downloads run as routines on a host component: they poll the transfer once a frame, report
// progress every frame, and end without any callback when the host goes away.
// "None" in a callback is an empty string or a null sprite, with `ok` false.
class FileLib {
public:
    using TextCallback = engine::Delegate<void(bool ok, const std::string& text)>;
    using SpriteCallback = engine::Delegate<void(bool ok, const engine::SpritePtr& sprite)>;
    using PathCallback = engine::Delegate<void(bool ok, const std::string& fullPath)>;
    using ProgressCallback = engine::Delegate<void(float progress)>;

    // The body as text. A response that is not valid UTF-8 text is a failure.
    static engine::RoutineHandle DownloadText(engine::Behaviour* host, std::string URL, TextCallback onComplete,
                                              ProgressCallback onProgress = {});
    static engine::Routine DownloadTextIE(std::string URL, TextCallback onComplete, ProgressCallback onProgress = {});

    // The body as a sprite over the whole image, pivot at the lower left. Bytes that are not an
    // image are a failure.
    static engine::RoutineHandle DownloadTexture(engine::Behaviour* host, std::string imageURL,
                                                 SpriteCallback onComplete, ProgressCallback onProgress = {});
    static engine::Routine DownloadTextureIE(std::string imageURL, SpriteCallback onComplete,
                                             ProgressCallback onProgress = {});

    // The body saved to `shortPath` in the data folder, written off the main thread; the callback
    // gets the full path once the file is in place. A path that leaves the folder fails before
    // anything is downloaded; a failed write is a failure.
    static engine::RoutineHandle DownloadAndSaveVideo(engine::Behaviour* host, std::string videoURL,
                                                      std::string shortPath, PathCallback onComplete,
                                                      ProgressCallback onProgress = {});
    static engine::Routine DownloadAndSaveVideoIE(std::string videoURL, std::string shortPath,
                                                  PathCallback onComplete, ProgressCallback onProgress = {});

    // The sprite's texture as PNG; empty (with an error) for no sprite.
    static std::vector<uint8_t> ConvertSpriteToBytes(const engine::SpritePtr& sp);
    // A new trilinear texture of the image's size and a sprite over it, pivot at the lower left;
    // null (with an error) when the bytes are not an image.
    static engine::SpritePtr ConvertBytesToSprite(std::span<const uint8_t> bytes);

    // The data folder, "/", and `shortPath`. A short path that is absolute, climbs out with "..",
    // or is otherwise unsafe is refused: an error is logged and the result is empty.
    static std::optional<std::string> ConvertShortPathToFullPath(std::string_view shortPath);

    // Writes all bytes, replacing the file (temporary file and rename; missing folders inside the
    // data folder are made). False, with an error logged, when it could not.
    static bool SaveFileOnDisk(std::string_view shortPath, std::span<const uint8_t> bytes);
    static engine::Task<bool> SaveFileOnDiskAsync(std::string shortPath, std::vector<uint8_t> bytes);

    // All bytes of the file, or none: silently for a missing file, with an error logged for a
    // refused path or a file that cannot be read.
    static std::optional<std::vector<uint8_t>> LoadFileOnDisk(std::string_view shortPath);
    static engine::Task<std::optional<std::vector<uint8_t>>> LoadFileOnDiskAsync(std::string shortPath);

    // Waits until the file work running off the main thread has ended, at most `timeoutMs`
    // milliseconds; true when none is left. The game never blocks on it: a test does, between two
    // frames, so that the frames it runs are not spent before a worker thread got its turn.
    static bool WaitForFileWork(int timeoutMs);

private:
    static engine::Routine Transfer(services::HttpRequest& request, ProgressCallback onProgress);
};

}  // namespace Okv::Common
