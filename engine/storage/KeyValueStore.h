#pragma once
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// A 2D vector as the store keeps it (two floats), so the store needs no maths header.
struct StoredVector2 {
    float x = 0.0f;
    float y = 0.0f;
    friend bool operator==(const StoredVector2&, const StoredVector2&) = default;
};

// Typed preferences in one SQLite database. Every Set is its own committed transaction in the
// write-ahead log, so a value that Set reported is there after the process is killed (kill -9);
// a power cut may take back the last commits but never leaves the database damaged. Keys come
// from content and are only ever bound as statement parameters.
//
// Each value remembers its kind. Reading a key as another kind than it was stored with, or a
// value that cannot be decoded, logs a warning naming the key and yields the caller's default.
// A missing key yields the default silently.
class KeyValueStore {
public:
    static constexpr const char* kFileName = "prefs.sqlite";

    // Opens (or creates) the database at `file`. A file that is not a readable database (found at
    // open by a quick integrity check, or later by any statement) is moved aside with a name that
    // says it is damaged, and a fresh database starts in its place. When the file or its folder
    // cannot be written (read-only, full), the store opens read-only: values still read, and
    // every write fails with one line saying why.
    explicit KeyValueStore(const std::filesystem::path& file);
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // The store in the data folder ("prefs.sqlite"), opened on first use.
    static KeyValueStore& Default();
    // Closes the default store; the next Default() opens it again in the current data folder.
    static void ResetDefault();

    bool IsOpen() const;
    // True when the store could only be opened for reading.
    bool IsReadOnly() const { return db_ != nullptr && readOnly_; }
    const std::filesystem::path& File() const { return file_; }

    // Each returns false (and logs an error) when the value could not be stored.
    bool SetBool(std::string_view key, bool value);
    bool SetInt(std::string_view key, int value);
    bool SetFloat(std::string_view key, float value);
    bool SetString(std::string_view key, std::string_view value);
    bool SetVector2(std::string_view key, float x, float y);
    bool SetIntList(std::string_view key, const std::vector<int>& values);
    bool SetFloatList(std::string_view key, const std::vector<float>& values);
    bool SetStringList(std::string_view key, const std::vector<std::string>& values);
    bool SetBoolList(std::string_view key, const std::vector<bool>& values);

    bool GetBool(std::string_view key, bool defaultValue);
    int GetInt(std::string_view key, int defaultValue);
    float GetFloat(std::string_view key, float defaultValue);
    std::string GetString(std::string_view key, std::string_view defaultValue);
    StoredVector2 GetVector2(std::string_view key, float defaultX, float defaultY);
    std::vector<int> GetIntList(std::string_view key, const std::vector<int>& defaultValue = {});
    std::vector<float> GetFloatList(std::string_view key, const std::vector<float>& defaultValue = {});
    std::vector<std::string> GetStringList(std::string_view key,
                                           const std::vector<std::string>& defaultValue = {});
    std::vector<bool> GetBoolList(std::string_view key, const std::vector<bool>& defaultValue = {});

    bool Has(std::string_view key);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    // One spelling for templates over value kinds (bool, int, float, std::string, StoredVector2
    // and vectors of int, float, std::string, bool). Other types do not compile.
    template <class T>
    bool Set(std::string_view key, const T& value);
    template <class T>
    T Get(std::string_view key, const T& defaultValue);

    // The kinds as they are named in the database and in warnings.
    enum class Kind { Bool, Int, Float, String, Vector2, IntList, FloatList, StringList, BoolList };
    static const char* KindName(Kind kind);

private:
    struct Stored;
    struct StatementCloser {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

    bool Open();
    // Opens read-write, else read-only, else as an unchanging file; SQLite's code of the first
    // failure when none works (`message` says what failed).
    int Connect(std::string& message);
    int Prepare(std::string& message);
    void Close();
    // Keeps a damaged file for inspection under another name and starts a fresh one.
    bool MoveDamagedAside(const std::string& message);
    // After a statement failed: true when it failed because the file is damaged, in which case the
    // file was moved aside and a fresh store started (or the store is closed when that failed).
    bool RecoverFromDamage(int rc, const std::string& message);
    // A write refused up front on a read-only store; logs one line naming the key.
    bool RefuseWrite(std::string_view key, const char* what);
    bool Put(std::string_view key, Kind kind, const void* bytes, int size, long long integer,
             double real, int storage);
    // Looks up the key; fills `out` and returns true only when it holds a value of `kind`.
    bool Fetch(std::string_view key, Kind kind, Stored& out);
    void WarnUnreadable(std::string_view key, Kind asked, const char* why);

    std::filesystem::path file_;
    std::recursive_mutex mutex_;
    sqlite3* db_ = nullptr;
    bool readOnly_ = false;
    std::string readOnlyWhy_;
    Statement put_, get_, has_, delete_, deleteAll_;
};

template <class T>
bool KeyValueStore::Set(std::string_view key, const T& value) {
    if constexpr (std::is_same_v<T, bool>) return SetBool(key, value);
    else if constexpr (std::is_same_v<T, int>) return SetInt(key, value);
    else if constexpr (std::is_same_v<T, float>) return SetFloat(key, value);
    else if constexpr (std::is_same_v<T, std::string>) return SetString(key, value);
    else if constexpr (std::is_same_v<T, StoredVector2>) return SetVector2(key, value.x, value.y);
    else if constexpr (std::is_same_v<T, std::vector<int>>) return SetIntList(key, value);
    else if constexpr (std::is_same_v<T, std::vector<float>>) return SetFloatList(key, value);
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return SetStringList(key, value);
    else if constexpr (std::is_same_v<T, std::vector<bool>>) return SetBoolList(key, value);
    else static_assert(!sizeof(T), "KeyValueStore cannot store this type");
}

template <class T>
T KeyValueStore::Get(std::string_view key, const T& defaultValue) {
    if constexpr (std::is_same_v<T, bool>) return GetBool(key, defaultValue);
    else if constexpr (std::is_same_v<T, int>) return GetInt(key, defaultValue);
    else if constexpr (std::is_same_v<T, float>) return GetFloat(key, defaultValue);
    else if constexpr (std::is_same_v<T, std::string>) return GetString(key, defaultValue);
    else if constexpr (std::is_same_v<T, StoredVector2>) return GetVector2(key, defaultValue.x, defaultValue.y);
    else if constexpr (std::is_same_v<T, std::vector<int>>) return GetIntList(key, defaultValue);
    else if constexpr (std::is_same_v<T, std::vector<float>>) return GetFloatList(key, defaultValue);
    else if constexpr (std::is_same_v<T, std::vector<std::string>>) return GetStringList(key, defaultValue);
    else if constexpr (std::is_same_v<T, std::vector<bool>>) return GetBoolList(key, defaultValue);
    else static_assert(!sizeof(T), "KeyValueStore cannot read this type");
}

}  // namespace engine
