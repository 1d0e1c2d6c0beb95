#include "engine/storage/KeyValueStore.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace engine {

struct KeyValueStore::Stored {
    int storage = SQLITE_NULL;
    long long integer = 0;
    double real = 0.0;
    std::string bytes;
};

namespace {

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS entries ("
    " key TEXT PRIMARY KEY NOT NULL,"
    " kind TEXT NOT NULL,"
    " value"
    ") WITHOUT ROWID";

std::mutex defaultMutex;
std::unique_ptr<KeyValueStore> defaultStore;

// Lists and vectors are kept as little-endian blobs: exact for every float (NaN included) and
// for strings of any bytes.
void PutU32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

std::uint32_t GetU32(const char* p) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<unsigned char>(p[i])) << (8 * i);
    return v;
}

std::uint32_t FloatBits(float f) {
    std::uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

float BitsFloat(std::uint32_t u) {
    float f;
    std::memcpy(&f, &u, sizeof f);
    return f;
}

// An empty view may carry a null pointer, which SQLite would store as NULL instead of "".
void BindText(sqlite3_stmt* s, int index, std::string_view text) {
    sqlite3_bind_text(s, index, text.data() ? text.data() : "", static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

bool IsDamage(int rc) {
    rc &= 0xFF;
    return rc == SQLITE_CORRUPT || rc == SQLITE_NOTADB;
}

// Failures that mean the file or its folder cannot be written (read-only, full, no permission).
bool CannotWrite(int rc) {
    rc &= 0xFF;
    return rc == SQLITE_READONLY || rc == SQLITE_CANTOPEN || rc == SQLITE_FULL || rc == SQLITE_IOERR ||
           rc == SQLITE_PERM;
}

// The file as a URI, for the open flags only a URI can carry.
std::string FileUri(const std::filesystem::path& file) {
    const std::string path = file.string();
    std::string uri = path.starts_with('/') ? "file://" : "file:";
    for (char c : path) {
        auto u = static_cast<unsigned char>(c);
        if (std::isalnum(u) || c == '/' || c == '-' || c == '.' || c == '_' || c == '~') uri.push_back(c);
        else uri += fmt::format("%{:02X}", u);
    }
    return uri;
}

}  // namespace

const char* KeyValueStore::KindName(Kind kind) {
    switch (kind) {
        case Kind::Bool: return "bool";
        case Kind::Int: return "int";
        case Kind::Float: return "float";
        case Kind::String: return "string";
        case Kind::Vector2: return "vector2";
        case Kind::IntList: return "int list";
        case Kind::FloatList: return "float list";
        case Kind::StringList: return "string list";
        case Kind::BoolList: return "bool list";
    }
    return "?";
}

KeyValueStore::KeyValueStore(const std::filesystem::path& file) : file_(file) {
    std::lock_guard lock(mutex_);
    Open();
}

KeyValueStore::~KeyValueStore() {
    std::lock_guard lock(mutex_);
    Close();
}

KeyValueStore& KeyValueStore::Default() {
    std::lock_guard lock(defaultMutex);
    if (!defaultStore) defaultStore = std::make_unique<KeyValueStore>(DataFolder::Path() / kFileName);
    return *defaultStore;
}

void KeyValueStore::ResetDefault() {
    std::lock_guard lock(defaultMutex);
    defaultStore.reset();
}

bool KeyValueStore::IsOpen() const { return db_ != nullptr; }

void KeyValueStore::StatementCloser::operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }

void KeyValueStore::Close() {
    for (Statement* s : {&put_, &get_, &has_, &delete_, &deleteAll_}) s->reset();
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
    readOnly_ = false;
    readOnlyWhy_.clear();
}

int KeyValueStore::Prepare(std::string& message) {
    sqlite3_busy_timeout(db_, 2000);
    auto failed = [&](int rc) {
        message = sqlite3_errmsg(db_);
        return rc;
    };
    if (!readOnly_) {
        // In WAL mode each commit is appended to the log before Set returns, so it survives the
        // process being killed; NORMAL skips the per-commit fsync (2-3 ms each) and still keeps
        // the database whole on power loss. Without WAL, only FULL gives that.
        Statement mode;
        sqlite3_stmt* raw = nullptr;
        if (int rc = sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &raw, nullptr); rc != SQLITE_OK)
            return failed(rc);
        mode.reset(raw);
        int rc = sqlite3_step(mode.get());
        if (rc != SQLITE_ROW) return failed(rc);
        const unsigned char* text = sqlite3_column_text(mode.get(), 0);
        bool wal = text && std::strcmp(reinterpret_cast<const char*>(text), "wal") == 0;
        const char* sync = wal ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL";
        if (int rc = sqlite3_exec(db_, sync, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    }
    // Reads every page once, which a store of preferences makes cheap: a damaged page found now
    // would otherwise fail every read and write that reaches it, on every run.
    {
        Statement check;
        sqlite3_stmt* raw = nullptr;
        if (int rc = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &raw, nullptr); rc != SQLITE_OK)
            return failed(rc);
        check.reset(raw);
        int rc = sqlite3_step(check.get());
        if (rc != SQLITE_ROW) return failed(rc);
        const unsigned char* text = sqlite3_column_text(check.get(), 0);
        std::string verdict = text ? reinterpret_cast<const char*>(text) : "";
        if (verdict != "ok") {
            message = verdict.empty() ? std::string("the integrity check failed") : verdict;
            return SQLITE_CORRUPT;
        }
    }
    if (!readOnly_)
        if (int rc = sqlite3_exec(db_, kSchema, nullptr, nullptr, nullptr); rc != SQLITE_OK) return failed(rc);
    const struct { Statement* statement; const char* sql; } statements[] = {
        {&put_, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)"},
        {&get_, "SELECT kind, value FROM entries WHERE key = ?1"},
        {&has_, "SELECT 1 FROM entries WHERE key = ?1"},
        {&delete_, "DELETE FROM entries WHERE key = ?1"},
        {&deleteAll_, "DELETE FROM entries"},
    };
    for (auto& s : statements) {
        sqlite3_stmt* raw = nullptr;
        int rc = sqlite3_prepare_v3(db_, s.sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        s.statement->reset(raw);
        if (rc != SQLITE_OK) return failed(rc);
    }
    return SQLITE_OK;
}

int KeyValueStore::Connect(std::string& message) {
    const struct { int flags; bool unchanging; } ways[] = {
        {SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, false},
        {SQLITE_OPEN_READONLY, false},
        // A folder that cannot be written cannot hold the log's index either; a file opened as
        // unchanging needs none. Tried last: it does not see commits still in the log.
        {SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, true},
    };
    int first = SQLITE_OK;
    std::string writeProblem;
    for (const auto& way : ways) {
        const std::string name = way.unchanging ? FileUri(file_) + "?immutable=1" : file_.string();
        int rc = sqlite3_open_v2(name.c_str(), &db_, way.flags | SQLITE_OPEN_NOMUTEX, nullptr);
        std::string why;
        if (rc == SQLITE_OK) {
            // SQLite quietly opens a file it may not write for reading only.
            readOnly_ = (way.flags & SQLITE_OPEN_READONLY) != 0 || sqlite3_db_readonly(db_, "main") == 1;
            rc = Prepare(why);
        } else {
            why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
        }
        if (rc == SQLITE_OK) {
            if (readOnly_)
                readOnlyWhy_ = writeProblem.empty() ? "the file cannot be written"
                                                    : "opening it for writing failed: " + writeProblem;
            return SQLITE_OK;
        }
        Close();
        if (IsDamage(rc)) {
            message = why;
            return rc;
        }
        if (first == SQLITE_OK) {
            first = rc;
            message = why;
            writeProblem = why;
        }
        // Only a file or folder that cannot be written is worth reading another way; a busy or
        // locked file is another program's, and reading it as unchanging could misread it.
        if (!CannotWrite(first)) break;
    }
    return first;
}

bool KeyValueStore::MoveDamagedAside(const std::string& message) {
    // A damaged database would refuse every later write; keep it for inspection and start a
    // fresh one so preferences are saved again.
    std::filesystem::path aside = AtomicFile::DamagedName(file_);
    std::string why;
    if (!AtomicFile::MoveAside(file_, aside, &why)) {
        Log::ErrorF("The key-value store {} could not be read ({}) and could not be moved to {}: {}",
                    file_.string(), message, aside.string(), why);
        return false;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        std::filesystem::path from = file_, to = aside;
        from += suffix;
        to += suffix;
        std::error_code ignored;
        if (std::filesystem::exists(from, ignored)) std::filesystem::rename(from, to, ignored);
    }
    Log::ErrorF("The key-value store {} could not be read ({}); it was moved to {} and a new one was started.",
                file_.string(), message, aside.string());
    return true;
}

bool KeyValueStore::Open() {
    std::error_code ec;
    if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
    std::string message;
    int rc = Connect(message);
    if (IsDamage(rc)) {
        if (!MoveDamagedAside(message)) return false;
        rc = Connect(message);
    }
    if (rc != SQLITE_OK) {
        Log::ErrorF("Could not open the key-value store {}: {}", file_.string(), message);
        return false;
    }
    if (readOnly_)
        Log::WarningF("The key-value store {} can only be read ({}); its values are read but new ones are not saved.",
                      file_.string(), readOnlyWhy_);
    return true;
}

bool KeyValueStore::RecoverFromDamage(int rc, const std::string& message) {
    if (!IsDamage(rc)) return false;
    Close();
    if (MoveDamagedAside(message)) {
        std::string why;
        if (Connect(why) != SQLITE_OK) Log::ErrorF("Could not open the key-value store {}: {}", file_.string(), why);
    }
    return true;
}

bool KeyValueStore::RefuseWrite(std::string_view key, const char* what) {
    Log::ErrorF("The key-value store {} can only be read ({}); the value under key \"{}\" was not {}.",
                file_.string(), readOnlyWhy_, key, what);
    return false;
}

bool KeyValueStore::Put(std::string_view key, Kind kind, const void* bytes, int size, long long integer,
                        double real, int storage) {
    std::lock_guard lock(mutex_);
    // A second pass only after damage was found: the value then goes into the fresh store.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!db_) {
            Log::ErrorF("The key-value store {} is not open; the value under key \"{}\" was not saved.",
                        file_.string(), key);
            return false;
        }
        if (readOnly_) return RefuseWrite(key, "saved");
        sqlite3_stmt* s = put_.get();
        BindText(s, 1, key);
        sqlite3_bind_text(s, 2, KindName(kind), -1, SQLITE_STATIC);
        switch (storage) {
            case SQLITE_INTEGER: sqlite3_bind_int64(s, 3, integer); break;
            case SQLITE_FLOAT: sqlite3_bind_double(s, 3, real); break;  // NaN is kept as NULL
            case SQLITE_TEXT: BindText(s, 3, std::string_view(static_cast<const char*>(bytes), static_cast<std::size_t>(size))); break;
            default:
                if (size == 0) sqlite3_bind_zeroblob(s, 3, 0);
                else sqlite3_bind_blob(s, 3, bytes, size, SQLITE_TRANSIENT);
                break;
        }
        int rc = sqlite3_step(s);
        std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        if (rc == SQLITE_DONE) return true;
        if (attempt == 0 && RecoverFromDamage(rc, message)) continue;
        Log::ErrorF("Could not save the value under key \"{}\" in the key-value store: {}", key, message);
        return false;
    }
    return false;
}

void KeyValueStore::WarnUnreadable(std::string_view key, Kind asked, const char* why) {
    Log::WarningF("The key-value store value under key \"{}\" cannot be read as {} ({}); the default is used.",
                  key, KindName(asked), why);
}

bool KeyValueStore::Fetch(std::string_view key, Kind kind, Stored& out) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    sqlite3_stmt* s = get_.get();
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    bool found = false;
    if (rc == SQLITE_ROW) {
        const unsigned char* storedKind = sqlite3_column_text(s, 0);
        std::string stored = storedKind ? reinterpret_cast<const char*>(storedKind) : "";
        if (stored != KindName(kind)) {
            std::string why = "it is stored as " + (stored.empty() ? std::string("nothing") : stored);
            WarnUnreadable(key, kind, why.c_str());
        } else {
            out.storage = sqlite3_column_type(s, 1);
            switch (out.storage) {
                case SQLITE_INTEGER: out.integer = sqlite3_column_int64(s, 1); break;
                case SQLITE_FLOAT: out.real = sqlite3_column_double(s, 1); break;
                case SQLITE_TEXT:
                case SQLITE_BLOB: {
                    const void* p = out.storage == SQLITE_TEXT ? static_cast<const void*>(sqlite3_column_text(s, 1))
                                                              : sqlite3_column_blob(s, 1);
                    int n = sqlite3_column_bytes(s, 1);
                    if (p && n > 0) out.bytes.assign(static_cast<const char*>(p), static_cast<std::size_t>(n));
                    break;
                }
                default: break;
            }
            found = true;
        }
    }
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    std::string message = failed ? sqlite3_errmsg(db_) : std::string();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (failed && !RecoverFromDamage(rc, message))
        Log::ErrorF("Could not read the value under key \"{}\" from the key-value store: {}", key, message);
    return found;
}

bool KeyValueStore::SetBool(std::string_view key, bool value) {
    return Put(key, Kind::Bool, nullptr, 0, value ? 1 : 0, 0.0, SQLITE_INTEGER);
}

bool KeyValueStore::SetInt(std::string_view key, int value) {
    return Put(key, Kind::Int, nullptr, 0, value, 0.0, SQLITE_INTEGER);
}

bool KeyValueStore::SetFloat(std::string_view key, float value) {
    return Put(key, Kind::Float, nullptr, 0, 0, static_cast<double>(value), SQLITE_FLOAT);
}

bool KeyValueStore::SetString(std::string_view key, std::string_view value) {
    if (value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Log::ErrorF("The value under key \"{}\" is too long for the key-value store.", key);
        return false;
    }
    return Put(key, Kind::String, value.data(), static_cast<int>(value.size()), 0, 0.0, SQLITE_TEXT);
}

bool KeyValueStore::SetVector2(std::string_view key, float x, float y) {
    std::string blob;
    PutU32(blob, FloatBits(x));
    PutU32(blob, FloatBits(y));
    return Put(key, Kind::Vector2, blob.data(), static_cast<int>(blob.size()), 0, 0.0, SQLITE_BLOB);
}

bool KeyValueStore::SetIntList(std::string_view key, const std::vector<int>& values) {
    std::string blob;
    for (int v : values) PutU32(blob, static_cast<std::uint32_t>(v));
    return Put(key, Kind::IntList, blob.data(), static_cast<int>(blob.size()), 0, 0.0, SQLITE_BLOB);
}

bool KeyValueStore::SetFloatList(std::string_view key, const std::vector<float>& values) {
    std::string blob;
    for (float v : values) PutU32(blob, FloatBits(v));
    return Put(key, Kind::FloatList, blob.data(), static_cast<int>(blob.size()), 0, 0.0, SQLITE_BLOB);
}

bool KeyValueStore::SetStringList(std::string_view key, const std::vector<std::string>& values) {
    std::string blob;
    for (const auto& v : values) {
        if (v.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
            blob.size() + v.size() + 4 > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
            Log::ErrorF("The list under key \"{}\" is too long for the key-value store.", key);
            return false;
        }
        PutU32(blob, static_cast<std::uint32_t>(v.size()));
        blob += v;
    }
    return Put(key, Kind::StringList, blob.data(), static_cast<int>(blob.size()), 0, 0.0, SQLITE_BLOB);
}

bool KeyValueStore::SetBoolList(std::string_view key, const std::vector<bool>& values) {
    std::string blob;
    for (bool v : values) blob.push_back(v ? '\1' : '\0');
    return Put(key, Kind::BoolList, blob.data(), static_cast<int>(blob.size()), 0, 0.0, SQLITE_BLOB);
}

bool KeyValueStore::GetBool(std::string_view key, bool defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::Bool, v)) return defaultValue;
    if (v.storage != SQLITE_INTEGER || (v.integer != 0 && v.integer != 1)) {
        WarnUnreadable(key, Kind::Bool, "the stored value is not 0 or 1");
        return defaultValue;
    }
    return v.integer == 1;
}

int KeyValueStore::GetInt(std::string_view key, int defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::Int, v)) return defaultValue;
    if (v.storage != SQLITE_INTEGER || v.integer < std::numeric_limits<int>::min() ||
        v.integer > std::numeric_limits<int>::max()) {
        WarnUnreadable(key, Kind::Int, "the stored value is not a 32-bit integer");
        return defaultValue;
    }
    return static_cast<int>(v.integer);
}

float KeyValueStore::GetFloat(std::string_view key, float defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::Float, v)) return defaultValue;
    if (v.storage == SQLITE_NULL) return std::numeric_limits<float>::quiet_NaN();
    if (v.storage != SQLITE_FLOAT) {
        WarnUnreadable(key, Kind::Float, "the stored value is not a real number");
        return defaultValue;
    }
    return static_cast<float>(v.real);
}

std::string KeyValueStore::GetString(std::string_view key, std::string_view defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::String, v)) return std::string(defaultValue);
    if (v.storage != SQLITE_TEXT) {
        WarnUnreadable(key, Kind::String, "the stored value is not text");
        return std::string(defaultValue);
    }
    return std::move(v.bytes);
}

StoredVector2 KeyValueStore::GetVector2(std::string_view key, float defaultX, float defaultY) {
    Stored v;
    if (!Fetch(key, Kind::Vector2, v)) return {defaultX, defaultY};
    if (v.storage != SQLITE_BLOB || v.bytes.size() != 8) {
        WarnUnreadable(key, Kind::Vector2, "the stored value is not two floats");
        return {defaultX, defaultY};
    }
    return {BitsFloat(GetU32(v.bytes.data())), BitsFloat(GetU32(v.bytes.data() + 4))};
}

std::vector<int> KeyValueStore::GetIntList(std::string_view key, const std::vector<int>& defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::IntList, v)) return defaultValue;
    if (v.storage != SQLITE_BLOB || v.bytes.size() % 4 != 0) {
        WarnUnreadable(key, Kind::IntList, "the stored value is not a list of 32-bit integers");
        return defaultValue;
    }
    std::vector<int> out;
    out.reserve(v.bytes.size() / 4);
    for (std::size_t i = 0; i < v.bytes.size(); i += 4) out.push_back(static_cast<int>(GetU32(v.bytes.data() + i)));
    return out;
}

std::vector<float> KeyValueStore::GetFloatList(std::string_view key, const std::vector<float>& defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::FloatList, v)) return defaultValue;
    if (v.storage != SQLITE_BLOB || v.bytes.size() % 4 != 0) {
        WarnUnreadable(key, Kind::FloatList, "the stored value is not a list of floats");
        return defaultValue;
    }
    std::vector<float> out;
    out.reserve(v.bytes.size() / 4);
    for (std::size_t i = 0; i < v.bytes.size(); i += 4) out.push_back(BitsFloat(GetU32(v.bytes.data() + i)));
    return out;
}

std::vector<std::string> KeyValueStore::GetStringList(std::string_view key,
                                                      const std::vector<std::string>& defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::StringList, v)) return defaultValue;
    if (v.storage != SQLITE_BLOB) {
        WarnUnreadable(key, Kind::StringList, "the stored value is not a list of strings");
        return defaultValue;
    }
    std::vector<std::string> out;
    std::size_t at = 0;
    while (at < v.bytes.size()) {
        if (v.bytes.size() - at < 4) break;
        std::size_t n = GetU32(v.bytes.data() + at);
        at += 4;
        if (n > v.bytes.size() - at) {
            at = v.bytes.size() + 1;
            break;
        }
        out.emplace_back(v.bytes, at, n);
        at += n;
    }
    if (at != v.bytes.size()) {
        WarnUnreadable(key, Kind::StringList, "the stored list is cut short");
        return defaultValue;
    }
    return out;
}

std::vector<bool> KeyValueStore::GetBoolList(std::string_view key, const std::vector<bool>& defaultValue) {
    Stored v;
    if (!Fetch(key, Kind::BoolList, v)) return defaultValue;
    if (v.storage != SQLITE_BLOB) {
        WarnUnreadable(key, Kind::BoolList, "the stored value is not a list of flags");
        return defaultValue;
    }
    std::vector<bool> out;
    out.reserve(v.bytes.size());
    for (char c : v.bytes) {
        if (c != '\0' && c != '\1') {
            WarnUnreadable(key, Kind::BoolList, "a stored flag is not 0 or 1");
            return defaultValue;
        }
        out.push_back(c == '\1');
    }
    return out;
}

bool KeyValueStore::Has(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    sqlite3_stmt* s = has_.get();
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    const bool failed = rc != SQLITE_ROW && rc != SQLITE_DONE;
    std::string message = failed ? sqlite3_errmsg(db_) : std::string();
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (failed && !RecoverFromDamage(rc, message))
        Log::ErrorF("Could not look up key \"{}\" in the key-value store: {}", key, message);
    return rc == SQLITE_ROW;
}

bool KeyValueStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    if (readOnly_) return RefuseWrite(key, "deleted");
    sqlite3_stmt* s = delete_.get();
    BindText(s, 1, key);
    int rc = sqlite3_step(s);
    std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(s);
    sqlite3_clear_bindings(s);
    if (rc == SQLITE_DONE) return true;
    // A fresh store holds no key at all, so the key is gone as asked.
    if (RecoverFromDamage(rc, message)) return db_ != nullptr;
    Log::ErrorF("Could not delete key \"{}\" from the key-value store: {}", key, message);
    return false;
}

bool KeyValueStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    if (!db_) return false;
    if (readOnly_) {
        Log::ErrorF("The key-value store {} can only be read ({}); it was not cleared.", file_.string(), readOnlyWhy_);
        return false;
    }
    int rc = sqlite3_step(deleteAll_.get());
    std::string message = rc == SQLITE_DONE ? std::string() : sqlite3_errmsg(db_);
    sqlite3_reset(deleteAll_.get());
    if (rc == SQLITE_DONE) return true;
    if (RecoverFromDamage(rc, message)) return db_ != nullptr;
    Log::ErrorF("Could not clear the key-value store: {}", message);
    return false;
}

}  // namespace engine
