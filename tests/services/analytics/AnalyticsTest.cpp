/*
 * Logs events and ad revenues through Analytics and Attribution, then compares two copies of them:
 * the list held in memory and the JSON lines appended to a file in the data folder. A TestWorld
 * has to be alive before anything is logged, because it supplies the data folder and starts with
 * empty record lists. Refused input is checked from three sides: nothing in memory, nothing in the
 * file, and a warning in the log. The later cases cover a folder that cannot be written and files
 * that outlive the world that wrote them.
 */
#include "services/analytics/Analytics.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <fstream>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "services/attribution/Attribution.h"
#include "services/common/ServicesConfig.h"
#include "tests/services/ServicesTestSupport.h"

namespace {

using namespace services;
using servicestest::Stepper;

// Expects one complete JSON value per line. A malformed or blank line makes parse throw, which
// fails the calling test, while a missing file gives an empty vector because the first getline
// fails.
std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
    std::vector<nlohmann::json> out;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
}

TEST(Analytics, RecordAndLineKeepTheParametersOrderAndKinds) {
    engine::TestWorld world;
    // The C++ type of each value decides its kind, so 3 and 1.0 must not be written alike. The
    // shift to 2^40 (1099511627776) does not fit in 32 bits and would show a narrowing anywhere on
    // the way.
    Analytics::LogEvent("ad_paid", {{"ad_format", "INTER"},
                                    {"chapter", 3},
                                    {"value", 0.0021},
                                    {"whole", 1.0},
                                    {"big", int64_t{1} << 40},
                                    {"currency", std::string("USD")}});
    Analytics::LogEvent("screen_show");
    // A single name and value pair may be passed without the outer list; it is recorded as one
    // parameter, as lines[2] shows below.
    Analytics::LogEvent("chapter_start", {"chapter", 7});

    auto events = Analytics::Events();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[1].name, "screen_show");
    EXPECT_TRUE(events[1].parameters.empty());
    const auto& p = events[0].parameters;
    ASSERT_EQ(p.size(), 6u);
    // Serves both copies: the kind checked in memory is also the key its value is stored under in
    // the file, so chapter becomes {"name": "chapter", "int": 3}.
    const std::pair<const char*, const char*> expected[] = {{"ad_format", "string"}, {"chapter", "int"},
                                                            {"value", "double"},     {"whole", "double"},
                                                            {"big", "int"},          {"currency", "string"}};
    for (size_t i = 0; i < p.size(); ++i) {
        EXPECT_EQ(p[i].name(), expected[i].first);
        EXPECT_STREQ(p[i].kind(), expected[i].second) << p[i].name();
    }
    EXPECT_EQ(std::get<int64_t>(p[4].value()), int64_t{1} << 40);

    auto lines = ReadLines(world.dataDir() / "analytics.jsonl");
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "ad_paid");
    auto& params = lines[0]["parameters"];
    ASSERT_EQ(params.size(), 6u);
    for (size_t i = 0; i < params.size(); ++i) {
        EXPECT_EQ(params[i]["name"], expected[i].first);
        EXPECT_TRUE(params[i].contains(expected[i].second)) << params[i].dump();
    }
    EXPECT_EQ(params[1]["int"], 3);
    // The equality above would also hold for 3.0, since the JSON library compares numbers across
    // types; only the type check tells an integer from a float.
    EXPECT_TRUE(params[1]["int"].is_number_integer());
    EXPECT_DOUBLE_EQ(params[2]["double"].get<double>(), 0.0021);
    EXPECT_TRUE(params[3]["double"].is_number_float()) << "a double stays a double, 1.0 included";
    EXPECT_EQ(params[4]["int"].get<int64_t>(), int64_t{1} << 40);
    EXPECT_EQ(lines[1]["parameters"].size(), 0u);
    EXPECT_EQ(lines[2]["parameters"][0]["int"], 7);
}

TEST(Analytics, UserIdAndPropertiesAreRecorded) {
    engine::TestWorld world;
    EXPECT_FALSE(Analytics::UserId());
    Analytics::SetUserId("player-1");
    Analytics::SetUserProperty("language", "en");
    // Setting a property again replaces its value, so the map below has one entry, not two.
    Analytics::SetUserProperty("language", "vi");
    EXPECT_EQ(Analytics::UserId(), "player-1");
    EXPECT_EQ(Analytics::UserProperties(), (std::map<std::string, std::string>{{"language", "vi"}}));
}

TEST(Analytics, NamesTheServiceRefusesAreDroppedWithAWarning) {
    engine::TestWorld world;
    // Each call breaks a different rule: a leading digit, a space, a hyphen in a parameter's name,
    // and a length of 41. In the third the event name itself is fine, yet the whole event is
    // dropped, not just the bad parameter.
    Analytics::LogEvent("1st");
    Analytics::LogEvent("with space");
    Analytics::LogEvent("ok", {"bad-name", 1});
    Analytics::LogEvent(std::string(41, 'a'));
    EXPECT_TRUE(Analytics::Events().empty());
    EXPECT_TRUE(world.LoggedWarning("is not valid"));
    // The file comes into being with the first accepted record, so refused ones do not even leave
    // an empty file.
    EXPECT_FALSE(std::filesystem::exists(world.dataDir() / "analytics.jsonl"));
}

TEST(Analytics, DependencyCheckCompletesOnTheMainThreadWithTheConfiguredStatus) {
    // The last row covers text that matches no status: it falls back to UnavailableOther.
    const struct {
        const char* configured;
        DependencyStatus expected;
    } cases[] = {
        {"Available", DependencyStatus::Available},
        {"UnavailableOther", DependencyStatus::UnavailableOther},
        {"UnavailableUpdaterequired", DependencyStatus::UnavailableUpdaterequired},
        {"Nonsense", DependencyStatus::UnavailableOther},
    };
    // A new world per row keeps the rows apart; the check count at the end is 1 each time, not a
    // running total.
    for (auto& c : cases) {
        engine::TestWorld world;
        Stepper step{world};
        ServicesConfig::Patch({{"analytics", {{"checkStatus", c.configured}, {"checkDelay", 0.3}}}});
        auto task = AnalyticsApp::CheckAndFixDependenciesAsync();
        EXPECT_FALSE(task.IsCompleted()) << "it answers later";
        // 0.25 is still short of the 0.3 delay, so the task must be pending here. The wait after
        // it is bounded, so a task that never completes fails the assertion instead of hanging.
        step.Seconds(0.25);
        EXPECT_FALSE(task.IsCompleted());
        ASSERT_TRUE(step.Until([&] { return task.IsCompleted(); }, 5));
        EXPECT_EQ(task.Result(), c.expected) << c.configured;
        EXPECT_STREQ(ToString(task.Result()), ToString(c.expected));
        EXPECT_EQ(Analytics::DependencyChecks(), 1);
    }
}

TEST(Attribution, ReportsAreKeptInMemoryAndInTheirFile) {
    engine::TestWorld world;
    Attribution::LogAdRevenue({"applovin_max_sdk", 0.0021, "usd", "AppLovin", "0123456789abcdef", "end_dressup"});
    Attribution::LogAdRevenue({"admob_sdk", 0.00125, "EUR", "AdMob", "", "admob_adaptive"});
    // JSON has no way to write NaN as a number, so this report must be stopped before it reaches
    // the file as well as the list.
    Attribution::LogAdRevenue({"admob_sdk", std::nan(""), "EUR", "AdMob", "", "x"});
    auto reports = Attribution::Reports();
    ASSERT_EQ(reports.size(), 2u) << "a revenue that is not a number is refused";
    EXPECT_TRUE(world.LoggedWarning("is not a revenue"));
    EXPECT_EQ(reports[0].source, "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(reports[0].revenue, 0.0021);
    EXPECT_EQ(reports[1].currency, "EUR");

    auto lines = ReadLines(world.dataDir() / "attribution.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["source"], "applovin_max_sdk");
    EXPECT_DOUBLE_EQ(lines[0]["revenue"].get<double>(), 0.0021);
    // The currency is stored as it was passed, without a change to upper case.
    EXPECT_EQ(lines[0]["currency"], "usd");
    EXPECT_EQ(lines[0]["network"], "AppLovin");
    EXPECT_EQ(lines[0]["ad_unit"], "0123456789abcdef");
    EXPECT_EQ(lines[0]["placement"], "end_dressup");
    // An empty ad unit is written as an empty string; a missing key would read as null and fail
    // here.
    EXPECT_EQ(lines[1]["ad_unit"], "");
}

TEST(Attribution, ARevenueOutOfRangeIsDroppedWithAWarningEach) {
    engine::TestWorld world;
    // Being finite is not enough: 9.3e12 is refused while 9e12 below is accepted, so the upper
    // limit lies between the two. Zero is a valid revenue, anything below it is not.
    const double refused[] = {-0.001, 1e308, 9.3e12, std::numeric_limits<double>::infinity(), std::nan("")};
    for (double r : refused) Attribution::LogAdRevenue({"admob_sdk", r, "USD", "AdMob", "", "p"});
    Attribution::LogAdRevenue({"admob_sdk", 0, "USD", "AdMob", "", "free"});
    Attribution::LogAdRevenue({"applovin_max_sdk", 9e12, "usd", "AppLovin", "u", "rich"});
    auto reports = Attribution::Reports();
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_EQ(reports[0].placement, "free");
    EXPECT_EQ(reports[1].placement, "rich");
    // Five refused values give five warnings; these are not folded into one as the file errors of
    // an unusable folder are.
    EXPECT_EQ(engine::Log::Count("is not a revenue"), 5);
    EXPECT_EQ(ReadLines(world.dataDir() / "attribution.jsonl").size(), 2u);
}

// Records written into a folder that cannot hold files: one line per cause, not one per record.
TEST(Analytics, AnUnusableDataFolderIsReportedOncePerCause) {
    engine::TestWorld world;
    // A regular file stands where the folder should be, so opening anything beneath it fails with
    // the system's "Not a directory" error, which the warning quotes.
    auto notAFolder = world.dataDir() / "not-a-folder";
    std::ofstream(notAFolder) << "a file";
    engine::DataFolder::SetPath(notAFolder);
    for (int i = 0; i < 100; ++i) {
        Analytics::LogEvent("launch");
        Attribution::LogAdRevenue({"admob_sdk", 0.001, "USD", "AdMob", "", "p"});
    }
    EXPECT_EQ(engine::Log::Count("to add a record"), 2) << "one for each file";
    EXPECT_EQ(engine::Log::Count("analytics.jsonl to add a record (Not a directory)"), 1);
    EXPECT_EQ(Analytics::Events().size(), 100u) << "the records in memory are kept";
    // Writing resumes once the path is good again, but the 100 events kept in memory are not
    // written afterwards: the file gets only the new one.
    engine::DataFolder::SetPath(world.dataDir());
    Analytics::LogEvent("launch");
    EXPECT_EQ(ReadLines(world.dataDir() / "analytics.jsonl").size(), 1u);
}

TEST(Analytics, RecordsGoWithTheEngineButTheFilesStay) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / ("tamsel-analytics-" + std::to_string(::getpid()));
    // A process id can be reused, and lines left by an earlier process would upset the counts of 2
    // below.
    std::filesystem::remove_all(dir);
    for (int run = 0; run < 2; ++run) {
        engine::EngineConfig config;
        // Both rounds share this folder, while the world is destroyed at the end of each; what the
        // second round still finds can only have come from disk.
        config.dataDir = dir.string();
        engine::TestWorld world(config);
        EXPECT_TRUE(Analytics::Events().empty()) << "run " << run;
        EXPECT_TRUE(Attribution::Reports().empty()) << "run " << run;
        Analytics::LogEvent("launch");
        Attribution::LogAdRevenue({"admob_sdk", 0.001, "USD", "AdMob", "", "p"});
    }
    EXPECT_EQ(ReadLines(dir / "analytics.jsonl").size(), 2u) << "the file gathers every run";
    EXPECT_EQ(ReadLines(dir / "attribution.jsonl").size(), 2u);
    std::filesystem::remove_all(dir);
}

}  // namespace
