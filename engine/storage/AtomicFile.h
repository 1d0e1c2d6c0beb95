#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Whole-file writes that never leave a torn file: the bytes go to a temporary file in the same
// folder, are flushed to disk, and the temporary file is renamed over the target. Whatever goes
// wrong, the old file stays as it was and the temporary file is removed. Several threads may
// write one file at once: each has its own temporary file, and the last rename wins.
class AtomicFile {
public:
    // Reads beyond this are refused, so a huge or endless file cannot exhaust memory.
    static constexpr std::size_t kDefaultMaxRead = std::size_t{64} << 20;

    // Who may read a written file: its owner only (a save is the player's own data), or everyone
    // (a screenshot).
    enum class Readers { Owner, Everyone };

    // True when the new content is in place. On failure, `error` (when given) says what failed.
    static bool Write(const std::filesystem::path& target, std::string_view bytes,
                      std::string* error = nullptr, Readers readers = Readers::Owner);

    // Why ReadAll gave nothing: the file could not be opened, inspected or read (missing, no
    // permission, no file handle left, an I/O error: its content may be sound), it is no regular
    // file, or it is larger than allowed.
    enum class ReadFailure { None, Unreadable, NotRegular, TooLarge };

    // The whole file, or nothing (with `error`, and `failure` when given) when it is missing,
    // unreadable or too big.
    static std::optional<std::string> ReadAll(const std::filesystem::path& file,
                                              std::string* error = nullptr,
                                              std::size_t maxBytes = kDefaultMaxRead,
                                              ReadFailure* failure = nullptr);

    // Test seam: called after the temporary file is complete and flushed, just before the
    // rename. Returning false makes the write fail as a failed rename would. A hook that ends
    // the process there shows what a crash at that moment leaves behind.
    using BeforeRenameHook = bool (*)(const std::filesystem::path& temp,
                                      const std::filesystem::path& target);
    static void SetBeforeRenameHookForTesting(BeforeRenameHook hook);

    // The prefix of the temporary files made for `target` (".<name>.tmp-"), so that leftovers
    // of a crash can be recognised; the first write to `target` in a process removes them.
    static std::string TempPrefix(const std::filesystem::path& target);

    // Files that cannot be read are kept for inspection rather than written over.
    // The local time as "YYYYmmdd-HHMMSS".
    static std::string TimeStamp();
    // "<name>.damaged-<time stamp>" next to `file`, with "-2", "-3", ... when that name is taken.
    static std::filesystem::path DamagedName(const std::filesystem::path& file);
    // Renames `from` to `to`, refusing when `to` already exists so an earlier kept copy is never
    // lost. On failure, `why` (when given) says what failed.
    static bool MoveAside(const std::filesystem::path& from, const std::filesystem::path& to,
                          std::string* why = nullptr);
};

}  // namespace engine
