/*
 * Replaces a file by writing a temporary beside it, flushing that and renaming it over the target,
 * so a reader opening the target finds either the old content or the new. Write runs these steps
 * in order, and a failure before the rename removes the temporary and leaves the target as it was.
 * ReadAll loads a regular file up to a size limit. DamagedName and MoveAside pick a free name for
 * a file and move it there without replacing another. Failures come back as return values, with
 * text in an optional string.
 */
#include "engine/storage/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace engine {
namespace {

// Atomic because a write on one thread may load it while another sets it; null means no hook.
std::atomic<AtomicFile::BeforeRenameHook> beforeRenameHook{nullptr};

std::string Describe(const char* what, const std::filesystem::path& path, int err) {
    return std::string(what) + " " + path.string() + ": " + std::strerror(err);
}

void SetError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// write() may take fewer bytes than asked: if 60 of 100 are taken, p moves on 60 and the loop
// tries the other 40. A signal that interrupts before anything is written (EINTR) just repeats the
// call.
bool WriteAllBytes(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

// A rename is only durable once the folder entry itself is on disk.
void SyncFolder(const std::filesystem::path& folder) {
    // Failing here is not reported: the rename has already happened, so the new content is in
    // place either way.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// Leftovers of earlier runs' writes that were cut short (a crash between write and rename).
// Only the first write to a target in this process clears them: by then no writer of ours has a
// temporary file there, while later ones may belong to another thread's write still in flight.
void RemoveStaleTempsOnce(const std::filesystem::path& folder, const std::string& prefix) {
    static std::mutex mutex;
    static std::set<std::string> cleared;
    // Held through the whole sweep, so a second thread writing the same target waits here and
    // can't create its temporary while old ones are being deleted.
    std::lock_guard lock(mutex);
    if (!cleared.insert((folder / prefix).string()).second) return;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(folder, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const auto& p = it->path();
        if (p.filename().string().rfind(prefix, 0) == 0) {
            std::error_code ignored;
            std::filesystem::remove(p, ignored);
        }
    }
}

}  // namespace

// For "save.dat" this gives ".save.dat.tmp-". Write and the stale sweep both build on it, so a
// change here leaves temporaries with the older prefix uncollected.
std::string AtomicFile::TempPrefix(const std::filesystem::path& target) {
    return "." + target.filename().string() + ".tmp-";
}

std::string AtomicFile::TimeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

// Tries the stamped name first, then adds "-2", "-3" and so on while the name is taken. The search
// ends at 1000, and that candidate is returned even if it exists.
std::filesystem::path AtomicFile::DamagedName(const std::filesystem::path& file) {
    const std::string base = file.filename().string() + ".damaged-" + TimeStamp();
    for (int n = 1;; ++n) {
        std::filesystem::path candidate = file.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)) || n >= 1000) return candidate;
    }
}

bool AtomicFile::MoveAside(const std::filesystem::path& from, const std::filesystem::path& to, std::string* why) {
    std::error_code ec;
    // rename() would silently replace an existing file, hence the check. symlink_status doesn't
    // follow links, so a dangling symlink also counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(to, ec))) {
        SetError(why, "that name is taken");
        return false;
    }
    if (std::rename(from.c_str(), to.c_str()) != 0) {
        SetError(why, std::strerror(errno));
        return false;
    }
    return true;
}

void AtomicFile::SetBeforeRenameHookForTesting(BeforeRenameHook hook) { beforeRenameHook = hook; }

bool AtomicFile::Write(const std::filesystem::path& target, std::string_view bytes,
                       std::string* error, Readers readers) {
    if (target.filename().empty()) {
        SetError(error, "Cannot write a file without a name: " + target.string());
        return false;
    }
    std::filesystem::path folder = target.parent_path();
    // A bare file name has an empty parent path, which can be neither listed nor opened; "."
    // stands for the same folder.
    if (folder.empty()) folder = ".";
    const std::string prefix = TempPrefix(target);
    RemoveStaleTempsOnce(folder, prefix);

    // mkostemp gives each writer a name of its own, so writers of one file never share a temporary.
    std::string pattern = (folder / (prefix + "XXXXXX")).string();
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd < 0) {
        SetError(error, Describe("Could not create a temporary file for", target, errno));
        return false;
    }
    const std::filesystem::path temp(name.data());

    // err is passed by value, so the errno of the failed step survives the close and unlink made
    // before the message is built.
    auto fail = [&](const char* what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        SetError(error, Describe(what, target, err));
        return false;
    };

    // mkostemp makes the file 0600; a save is the player's own data, so that suits it.
    if (readers == Readers::Everyone && ::fchmod(fd, 0644) != 0) return fail("Could not open to readers", errno);
    if (!WriteAllBytes(fd, bytes)) return fail("Could not write", errno);
    // Must come before the rename; otherwise a crash could leave the target's name pointing at
    // data that never reached the disk.
    if (::fsync(fd) != 0) return fail("Could not flush", errno);
    int closed = ::close(fd);
    // Cleared before the check so that fail doesn't close the descriptor a second time.
    fd = -1;
    if (closed != 0) return fail("Could not close the temporary file of", errno);

    // A hook that returns false makes the write fail as if the rename had, reported as EIO.
    if (auto hook = beforeRenameHook.load(); hook && !hook(temp, target))
        return fail("Could not rename the temporary file over", EIO);
    if (::rename(temp.c_str(), target.c_str()) != 0)
        return fail("Could not rename the temporary file over", errno);
    SyncFolder(folder);
    return true;
}

// An empty file yields an empty string, not nullopt, so callers can tell it from a failure.
std::optional<std::string> AtomicFile::ReadAll(const std::filesystem::path& file,
                                               std::string* error, std::size_t maxBytes, ReadFailure* failure) {
    auto give = [failure](ReadFailure why) {
        if (failure) *failure = why;
        return std::nullopt;
    };
    give(ReadFailure::None);
    // O_NONBLOCK: a FIFO in place of the file must not hang the open; regular files ignore it.
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        SetError(error, Describe("Could not open", file, errno));
        return give(ReadFailure::Unreadable);
    }
    struct stat info{};
    if (::fstat(fd, &info) != 0) {
        int err = errno;
        ::close(fd);
        SetError(error, Describe("Could not inspect", file, err));
        return give(ReadFailure::Unreadable);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        SetError(error, "Not a regular file: " + file.string());
        return give(ReadFailure::NotRegular);
    }
    std::string bytes;
    // The reported size is only a hint for reserving, capped at maxBytes; the loop reads until end
    // of file, even if the file has grown since.
    if (info.st_size > 0) bytes.reserve(std::min<std::size_t>(static_cast<std::size_t>(info.st_size), maxBytes));
    char buffer[65536];
    while (true) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            int err = errno;
            ::close(fd);
            SetError(error, Describe("Could not read", file, err));
            return give(ReadFailure::Unreadable);
        }
        if (n == 0) break;
        // Checked before appending, so the result never exceeds the limit. With maxBytes 65536, a
        // file of exactly that size passes and one more byte gives TooLarge.
        if (bytes.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            SetError(error, "The file " + file.string() + " is larger than " +
                                std::to_string(maxBytes) + " bytes");
            return give(ReadFailure::TooLarge);
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return bytes;
}

}  // namespace engine
