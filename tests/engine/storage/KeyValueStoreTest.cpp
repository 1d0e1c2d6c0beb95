#include "engine/storage/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <csignal>
#include <fstream>
#include <functional>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"

using engine::KeyValueStore;
using engine::Log;
using engine::LogLevel;
using engine::StoredVector2;
using storage_test::TempFolder;

namespace {

class KeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::StartCapture();
        Log::ClearCaptured();
        Log::SetSink([](LogLevel, std::string_view) {});
    }
    void TearDown() override {
        Log::SetSink({});
        Log::StopCapture();
    }

    // Writes a raw row, as another program or a damaged file could leave it.
    void PutRaw(const char* key, const char* kind, const char* valueSql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        std::string sql = std::string("INSERT OR REPLACE INTO entries VALUES ('") + key + "', '" + kind + "', " + valueSql + ")";
        char* message = nullptr;
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
        sqlite3_close(db);
    }

    std::filesystem::path file() const { return temp / "prefs.sqlite"; }

    // A closed store holding a few values, every commit already folded into the file itself.
    void MakeStoreWithValues() {
        KeyValueStore store(file());
        ASSERT_TRUE(store.SetInt("coins", 250));
        ASSERT_TRUE(store.SetString("name", "Mira"));
        ASSERT_TRUE(store.SetIntList("dresses", {3, 1, 4}));
    }

    // Overwrites a page of the file as a bad sector or a stray write would; page 1 is the
    // schema, page 2 the table that holds the values.
    void DamagePage(int page) {
        std::string bytes = storage_test::ReadBytes(file());
        ASSERT_GE(bytes.size(), 100u);
        std::size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
        if (pageSize == 1) pageSize = 65536;
        ASSERT_GE(bytes.size(), pageSize * static_cast<std::size_t>(page)) << "the file has no page " << page;
        std::fstream out(file(), std::ios::binary | std::ios::in | std::ios::out);
        out.seekp(static_cast<std::streamoff>(pageSize * static_cast<std::size_t>(page - 1)));
        const std::string garbage(pageSize, '\xff');
        out.write(garbage.data(), static_cast<std::streamsize>(garbage.size()));
    }

    // Another connection commits, so an open store must read its pages from the file again.
    void CommitFromAnotherConnection() {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file().c_str(), &db), SQLITE_OK);
        char* message = nullptr;
        EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE other (x); INSERT INTO other VALUES (1)", nullptr, nullptr, &message),
                  SQLITE_OK)
            << (message ? message : "");
        sqlite3_free(message);
        sqlite3_close(db);
    }

    std::vector<std::string> DamagedCopies() const {
        std::vector<std::string> names;
        for (auto& name : temp.Entries())
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                names.push_back(name);
        return names;
    }

    static int ErrorLines() {
        int n = 0;
        for (auto& line : Log::Captured()) n += line.level == LogLevel::Error;
        return n;
    }

    TempFolder temp;
};

// Runs `body` in a child process and returns what it wrote, or "!skip: why". Permissions do not
// bind root, so a child of root first becomes an ordinary user; then what the test made
// read-only is read-only for the child too.
std::string RunAsOrdinaryUser(const std::function<std::string()>& body) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "!skip: no pipe";
    pid_t child = fork();
    if (child < 0) return "!skip: no fork";
    if (child == 0) {
        close(pipeEnds[0]);
        std::string out;
        if (geteuid() == 0 && (setgroups(0, nullptr) != 0 || setgid(65534) != 0 || setuid(65534) != 0))
            out = "!skip: cannot leave root";
        else
            out = body();
        const char* p = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            ssize_t n = write(pipeEnds[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string out;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "child ended abnormally; it wrote: " + out;
    return out;
}

using namespace std::string_literals;
const std::string kAwkwardText = "it's \"quoted\"'); DROP TABLE entries; --\0after nul \xc3\xa9"s;

}  // namespace

TEST_F(KeyValueStoreTest, EveryKindSurvivesClosingAndReopening) {
    const std::vector<std::string> strings = {"", "a", kAwkwardText};
    {
        KeyValueStore store(file());
        ASSERT_TRUE(store.IsOpen());
        EXPECT_TRUE(store.SetBool("flag", true));
        EXPECT_TRUE(store.SetInt("min", INT_MIN));
        EXPECT_TRUE(store.SetInt("max", INT_MAX));
        EXPECT_TRUE(store.SetFloat("float", -0.1f));
        EXPECT_TRUE(store.SetFloat("nan", std::nanf("")));
        EXPECT_TRUE(store.SetFloat("inf", INFINITY));
        EXPECT_TRUE(store.SetString("text", kAwkwardText));
        EXPECT_TRUE(store.SetString("empty", ""));
        EXPECT_TRUE(store.SetVector2("banner", 1080.5f, -0.0f));
        EXPECT_TRUE(store.SetIntList("ints", {3, -1, INT_MAX}));
        EXPECT_TRUE(store.SetFloatList("floats", {0.5f, std::nanf("")}));
        EXPECT_TRUE(store.SetStringList("strings", strings));
        EXPECT_TRUE(store.SetStringList("no strings", {}));
        EXPECT_TRUE(store.SetBoolList("bools", {true, false, true}));
        EXPECT_TRUE(store.SetInt(kAwkwardText, 42)) << "keys are data too";
    }
    KeyValueStore store(file());
    EXPECT_TRUE(store.GetBool("flag", false));
    EXPECT_EQ(store.GetInt("min", 0), INT_MIN);
    EXPECT_EQ(store.GetInt("max", 0), INT_MAX);
    EXPECT_EQ(store.GetFloat("float", 0), -0.1f);
    EXPECT_TRUE(std::isnan(store.GetFloat("nan", 0)));
    EXPECT_EQ(store.GetFloat("inf", 0), INFINITY);
    EXPECT_EQ(store.GetString("text", "default"), kAwkwardText);
    EXPECT_EQ(store.GetString("empty", "default"), "");
    auto v = store.GetVector2("banner", 0, 0);
    EXPECT_EQ(v, (StoredVector2{1080.5f, 0.0f}));
    EXPECT_TRUE(std::signbit(v.y));
    EXPECT_EQ(store.GetIntList("ints"), (std::vector<int>{3, -1, INT_MAX}));
    auto floats = store.GetFloatList("floats");
    ASSERT_EQ(floats.size(), 2u);
    EXPECT_EQ(floats[0], 0.5f);
    EXPECT_TRUE(std::isnan(floats[1]));
    EXPECT_EQ(store.GetStringList("strings", {"default"}), strings);
    EXPECT_EQ(store.GetStringList("no strings", {"default"}), std::vector<std::string>{});
    EXPECT_EQ(store.GetBoolList("bools"), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(store.GetInt(kAwkwardText, 0), 42);
    EXPECT_EQ(Log::Captured().size(), 0u) << "reading what was written warns about nothing";
}

TEST_F(KeyValueStoreTest, MissingKeysGiveTheDefaultSilently) {
    KeyValueStore store(file());
    EXPECT_EQ(store.GetInt("never", 7), 7);
    EXPECT_EQ(store.GetString("never", "x"), "x");
    EXPECT_EQ(store.GetVector2("never", 1, 2), (StoredVector2{1, 2}));
    EXPECT_EQ(store.GetIntList("never", {1}), std::vector<int>{1});
    EXPECT_FALSE(store.Has("never"));
    EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(KeyValueStoreTest, AValueOfAnotherKindWarnsWithItsKeyAndGivesTheDefault) {
    KeyValueStore store(file());
    store.SetString("session", "12");
    store.SetInt("music", 1);
    store.SetFloat("volume", 0.5f);
    store.SetIntList("ids", {1});
    store.SetVector2("size", 1, 2);

    const struct {
        const char* key;
        std::function<bool(KeyValueStore&)> readsDefault;
        const char* asked;
    } cases[] = {
        {"session", [](KeyValueStore& s) { return s.GetInt("session", -5) == -5; }, "int"},
        {"music", [](KeyValueStore& s) { return s.GetBool("music", false) == false; }, "bool"},
        {"volume", [](KeyValueStore& s) { return s.GetInt("volume", 3) == 3; }, "int"},
        {"ids", [](KeyValueStore& s) { return s.GetFloatList("ids", {9.f}) == std::vector<float>{9.f}; }, "float list"},
        {"size", [](KeyValueStore& s) { return s.GetString("size", "d") == "d"; }, "string"},
    };
    for (const auto& c : cases) {
        Log::ClearCaptured();
        EXPECT_TRUE(c.readsDefault(store)) << c.key;
        auto lines = Log::Captured();
        ASSERT_EQ(lines.size(), 1u) << c.key;
        EXPECT_EQ(lines[0].level, LogLevel::Warning);
        EXPECT_NE(lines[0].text.find(std::string("\"") + c.key + "\""), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find(std::string("as ") + c.asked), std::string::npos) << lines[0].text;
    }
    EXPECT_EQ(store.GetString("session", ""), "12") << "the stored value is left alone";
}

TEST_F(KeyValueStoreTest, ValuesThatCannotBeDecodedWarnAndGiveTheDefault) {
    { KeyValueStore create(file()); }
    PutRaw("two", "bool", "2");
    PutRaw("wide", "int", "4294967296");
    PutRaw("short vector", "vector2", "x'0000803f'");
    PutRaw("odd ints", "int list", "x'010000'");
    PutRaw("cut strings", "string list", "x'05000000616263'");
    PutRaw("bad flags", "bool list", "x'0102'");
    PutRaw("text float", "float", "'0.5'");
    PutRaw("alien", "uuid", "'x'");

    KeyValueStore store(file());
    EXPECT_EQ(store.GetBool("two", false), false);
    EXPECT_EQ(store.GetInt("wide", 1), 1);
    EXPECT_EQ(store.GetVector2("short vector", 4, 5), (StoredVector2{4, 5}));
    EXPECT_EQ(store.GetIntList("odd ints", {8}), std::vector<int>{8});
    EXPECT_EQ(store.GetStringList("cut strings", {"d"}), std::vector<std::string>{"d"});
    EXPECT_EQ(store.GetBoolList("bad flags", {true}), std::vector<bool>{true});
    EXPECT_EQ(store.GetFloat("text float", 2.f), 2.f);
    EXPECT_EQ(store.GetString("alien", "d"), "d");
    for (const char* key : {"two", "wide", "short vector", "odd ints", "cut strings", "bad flags", "text float", "alien"})
        EXPECT_EQ(Log::Count(std::string("\"") + key + "\""), 1) << key;
}

TEST_F(KeyValueStoreTest, HasDeleteAndDeleteAll) {
    KeyValueStore store(file());
    store.SetInt("a", 1);
    store.SetString("b", "2");
    EXPECT_TRUE(store.Has("a"));
    EXPECT_TRUE(store.DeleteKey("a"));
    EXPECT_FALSE(store.Has("a"));
    EXPECT_TRUE(store.DeleteKey("a")) << "deleting a missing key is not an error";
    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.Has("b"));
    store.SetBool("b", true);  // a key can change kind by being set again
    EXPECT_TRUE(store.GetBool("b", false));
}

TEST_F(KeyValueStoreTest, EachSetSurvivesKillMinusNine) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        KeyValueStore store(file());
        store.SetInt("coins", 250);
        store.SetString("name", "after kill");
        raise(SIGKILL);  // no destructor, no close, no checkpoint
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    KeyValueStore store(file());
    EXPECT_EQ(store.GetInt("coins", 0), 250);
    EXPECT_EQ(store.GetString("name", ""), "after kill");
}

TEST_F(KeyValueStoreTest, ADamagedDatabaseIsMovedAsideAndANewOneStarts) {
    storage_test::WriteBytes(file(), std::string(4096, 'Z'));
    KeyValueStore store(file());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_TRUE(Log::Contains(file().string(), LogLevel::Error));
    EXPECT_TRUE(Log::Contains(".damaged-", LogLevel::Error));
    bool aside = false;
    for (auto& name : temp.Entries())
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0) {
            aside = true;
            EXPECT_EQ(storage_test::ReadBytes(temp / name), std::string(4096, 'Z'));
        }
    EXPECT_TRUE(aside);
    EXPECT_TRUE(store.SetInt("after", 1));
    EXPECT_EQ(store.GetInt("after", 0), 1);
}

TEST_F(KeyValueStoreTest, ASecondDamageKeepsBothDamagedCopies) {
    // Two damages within one second must not overwrite the first copy kept aside.
    for (char fill : {'Y', 'Z'}) {
        std::filesystem::remove(file());
        storage_test::WriteBytes(file(), std::string(4096, fill));
        KeyValueStore store(file());
        ASSERT_TRUE(store.IsOpen());
    }
    std::vector<std::string> kept;
    for (auto& name : temp.Entries())
        if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
            name.find("-shm") == std::string::npos)
            kept.push_back(storage_test::ReadBytes(temp / name));
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{std::string(4096, 'Y'), std::string(4096, 'Z')}));
}

TEST_F(KeyValueStoreTest, DefaultOpensInTheDataFolderAndCanBePointedElsewhere) {
    engine::DataFolder::SetPath(temp / "one");
    KeyValueStore::Default().Set<int>("n", 1);
    EXPECT_EQ(KeyValueStore::Default().File(), temp / "one" / "prefs.sqlite");

    KeyValueStore::ResetDefault();
    engine::DataFolder::SetPath(temp / "two");
    EXPECT_EQ(KeyValueStore::Default().Get<int>("n", 0), 0);
    EXPECT_TRUE(KeyValueStore::Default().Set<std::vector<std::string>>("list", {"x"}));
    EXPECT_EQ(KeyValueStore::Default().Get<std::vector<std::string>>("list", {}), std::vector<std::string>{"x"});
    EXPECT_EQ(KeyValueStore::Default().Get<StoredVector2>("v", {3, 4}), (StoredVector2{3, 4}));
    KeyValueStore::ResetDefault();
}

TEST_F(KeyValueStoreTest, AStoreThatCannotOpenReportsEveryWrite) {
    std::filesystem::create_directories(temp / "blocked");
    KeyValueStore store(temp / "blocked");  // a folder where the database should be
    EXPECT_FALSE(store.IsOpen());
    EXPECT_FALSE(store.SetInt("k", 1));
    EXPECT_EQ(store.GetInt("k", 5), 5);
    EXPECT_TRUE(Log::Contains("\"k\" was not saved", LogLevel::Error));
}

TEST_F(KeyValueStoreTest, ADamagedDataPageIsFoundAtOpenAndAFreshStoreStarts) {
    MakeStoreWithValues();
    DamagePage(2);
    const std::string damaged = storage_test::ReadBytes(file());
    Log::ClearCaptured();

    KeyValueStore store(file());
    ASSERT_TRUE(store.IsOpen());
    EXPECT_EQ(ErrorLines(), 1);
    EXPECT_TRUE(Log::Contains(".damaged-", LogLevel::Error));
    auto copies = DamagedCopies();
    ASSERT_EQ(copies.size(), 1u);
    EXPECT_EQ(storage_test::ReadBytes(temp / copies[0]), damaged) << "the damaged file is kept as it was";

    Log::ClearCaptured();
    EXPECT_EQ(store.GetInt("coins", -1), -1);
    EXPECT_EQ(store.GetString("name", "?"), "?");
    EXPECT_TRUE(store.SetInt("coins", 7));
    EXPECT_EQ(store.GetInt("coins", -1), 7);
    EXPECT_EQ(Log::Captured().size(), 0u) << "the fresh store reads and writes without complaint";
}

TEST_F(KeyValueStoreTest, DamageFoundByAStatementMovesTheFileAsideOnceAndAFreshStoreGoesOn) {
    // The file is damaged while the store is open, so only a statement can find it.
    const struct {
        const char* operation;
        std::function<void(KeyValueStore&)> use;
    } cases[] = {
        {"GetInt", [](KeyValueStore& s) { EXPECT_EQ(s.GetInt("coins", -1), -1); }},
        {"GetIntList", [](KeyValueStore& s) { EXPECT_EQ(s.GetIntList("dresses", {9}), std::vector<int>{9}); }},
        {"Has", [](KeyValueStore& s) { EXPECT_FALSE(s.Has("name")); }},
        {"SetInt", [](KeyValueStore& s) {
             EXPECT_TRUE(s.SetInt("coins", 300)) << "the value goes into the fresh store";
             EXPECT_EQ(s.GetInt("coins", -1), 300);
         }},
        {"DeleteKey", [](KeyValueStore& s) { EXPECT_TRUE(s.DeleteKey("coins")); }},
        {"DeleteAll", [](KeyValueStore& s) { EXPECT_TRUE(s.DeleteAll()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operation);
        for (auto& name : temp.Entries()) std::filesystem::remove(temp / name);
        MakeStoreWithValues();
        KeyValueStore store(file());
        ASSERT_TRUE(store.IsOpen());
        DamagePage(2);
        CommitFromAnotherConnection();
        Log::ClearCaptured();

        c.use(store);
        EXPECT_EQ(ErrorLines(), 1);
        EXPECT_TRUE(Log::Contains("could not be read", LogLevel::Error));
        EXPECT_EQ(DamagedCopies().size(), 1u);

        Log::ClearCaptured();
        EXPECT_TRUE(store.SetString("name", "Lune"));
        EXPECT_EQ(store.GetString("name", "?"), "Lune");
        EXPECT_EQ(store.GetString("never", "?"), "?");
        EXPECT_EQ(Log::Captured().size(), 0u) << "damage is reported once, not on every later call";
    }
}

TEST_F(KeyValueStoreTest, AStoreThatCannotBeWrittenStillReadsAndRefusesWritesInOneLine) {
    const struct {
        const char* name;
        bool readOnlyFolder;
        bool readOnlyFile;
        bool logLeftByAKill;  // the last value is still in the write-ahead log
        bool full;            // no file may grow
    } cases[] = {
        {"read-only folder", true, false, false, false},
        {"read-only file", false, true, false, false},
        {"read-only folder and file", true, true, false, false},
        {"read-only folder and file after a kill", true, true, true, false},
        {"full disk", false, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::filesystem::path folder = temp / c.name;
        const std::filesystem::path db = folder / "prefs.sqlite";
        std::filesystem::create_directories(folder);
        {
            KeyValueStore store(db);
            ASSERT_TRUE(store.SetInt("coins", 250));
        }
        if (c.logLeftByAKill) {
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                KeyValueStore store(db);
                store.SetString("name", "after kill");
                raise(SIGKILL);
                _exit(1);
            }
            waitpid(child, nullptr, 0);
            ASSERT_TRUE(std::filesystem::exists(db.string() + "-wal"));
        }
        // Readable to anyone (mkdtemp made the test folder private), writable by nobody.
        chmod(temp.Path().c_str(), 0755);
        for (auto& e : std::filesystem::directory_iterator(folder))
            chmod(e.path().c_str(), c.readOnlyFile ? 0444 : 0666);
        chmod(folder.c_str(), c.readOnlyFolder ? 0555 : 0777);
        const std::string before = storage_test::ReadBytes(db);

        std::string report = RunAsOrdinaryUser([&] {
            if (c.full) {
                // A write past the current end fails as on a full disk (EFBIG rather than ENOSPC).
                signal(SIGXFSZ, SIG_IGN);
                const rlimit limit{static_cast<rlim_t>(std::filesystem::file_size(db)),
                                   static_cast<rlim_t>(std::filesystem::file_size(db))};
                if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return std::string("!skip: no file size limit");
            }
            Log::ClearCaptured();
            KeyValueStore store(db);
            std::string out = fmt::format("open={} readOnly={}", store.IsOpen(), store.IsReadOnly());
            out += fmt::format(" coins={}", store.GetInt("coins", -1));
            out += fmt::format(" name={}\n", store.GetString("name", "?"));
            out += fmt::format("set={}", store.SetInt("coins", 1));
            out += fmt::format(" delete={}\n", store.DeleteKey("coins"));
            out += fmt::format("coins={}\n", store.GetInt("coins", -1));
            for (auto& line : Log::Captured()) out += std::string(engine::ToString(line.level)) + ": " + line.text + "\n";
            return out;
        });
        chmod(folder.c_str(), 0755);
        for (auto& e : std::filesystem::directory_iterator(folder)) chmod(e.path().c_str(), 0644);
        if (report.rfind("!skip", 0) == 0) GTEST_SKIP() << report;

        const std::string name = c.logLeftByAKill ? "after kill" : "?";
        EXPECT_NE(report.find("open=true readOnly=true coins=250 name=" + name + "\n"), std::string::npos) << report;
        EXPECT_NE(report.find("set=false delete=false\ncoins=250\n"), std::string::npos) << report;
        // One warning at open, then one line for each refused write, each naming its key.
        int lines = 0;
        for (std::size_t at = 0; (at = report.find('\n', at)) != std::string::npos; ++at) ++lines;
        EXPECT_EQ(lines, 3 + 3) << report;
        EXPECT_NE(report.find("can only be read"), std::string::npos) << report;
        EXPECT_NE(report.find("\"coins\" was not saved"), std::string::npos) << report;
        EXPECT_NE(report.find("\"coins\" was not deleted"), std::string::npos) << report;
        EXPECT_TRUE(storage_test::ReadBytes(db) == before) << "the file is left as it was";
    }
}
