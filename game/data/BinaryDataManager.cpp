/*
 * Reads and writes save files whose JSON text is wrapped in a one-member envelope object. ReadFile
 * resolves the name, reads the bytes, unwraps the envelope and gives the text to the caller's
 * parser, recording in the report how far it got. Content that was read but makes no sense is
 * moved aside, while a file that could not be read stays put. WriteFile goes the other way and
 * replaces the file only when the whole new content is ready. Making default records is left to
 * the templates that call these two.
 */
#include "game/data/BinaryDataManager.h"

#include <system_error>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Nrbf.h"

namespace Okv::BinaryData {
namespace {

// Shared by the whole process; it stays set until SetMoveAsideHookForTesting is called with null.
BinaryDataManager::MoveAsideHook moveAsideHook = nullptr;

bool MoveAside(const std::filesystem::path& from, const std::filesystem::path& to, std::string& why) {
    if (moveAsideHook) {
        if (moveAsideHook(from, to)) return true;
        why = "the move was refused";
        return false;
    }
    return engine::AtomicFile::MoveAside(from, to, &why);
}

}  // namespace

void BinaryDataManager::SetMoveAsideHookForTesting(MoveAsideHook hook) { moveAsideHook = hook; }

// Joins the text without checking the name, unlike the Resolve call that ReadFile and WriteFile
// depend on to stay inside the data folder.
std::string BinaryDataManager::PathFile(std::string_view fileName) {
    return engine::DataFolder::Path().string() + "/" + std::string(fileName);
}

std::string BinaryDataManager::EncodeStringData(const StringData& data) {
    return engine::Nrbf::WriteStringClass(kLibraryName, StringData::kClassName, {{StringData::kMemberName, data.St}});
}

std::optional<BinaryDataManager::StringData> BinaryDataManager::DecodeStringData(std::string_view bytes,
                                                                                 std::string* error,
                                                                                 std::vector<std::string>* warnings) {
    auto result = engine::Nrbf::Read(bytes);
    // Both out pointers may be null. Warnings are handed over only on success, so a failed decode
    // leaves the caller's list untouched.
    auto fail = [&](std::string why) -> std::optional<StringData> {
        if (error) *error = std::move(why);
        return std::nullopt;
    };
    if (!result.root) return fail(result.error);
    const auto& root = *result.root;
    if (root.className != StringData::kClassName)
        return fail("the stream holds an object of class \"" + root.className + "\", not the save envelope");
    const std::string* st = root.FindString(StringData::kMemberName);
    // Find tells a member of another type from one that is absent, which FindString alone reports
    // alike.
    if (!st)
        return fail(root.Find(StringData::kMemberName) ? "the envelope's member St is not a string"
                                                       : "the envelope has no member St");
    if (warnings) warnings->insert(warnings->end(), result.warnings.begin(), result.warnings.end());
    return StringData(*st);
}

void BinaryDataManager::ReadFile(std::string_view fileName, const ParseRoot& parse, LoadReport& report) {
    auto path = engine::DataFolder::Resolve(fileName);
    if (!path) {
        report.outcome = LoadOutcome::InvalidName;
        report.file = std::string(fileName);
        engine::Log::ErrorF("The save file name \"{}\" is not a plain name inside the data folder; the game runs on "
                            "its defaults and saves nothing.", fileName);
        return;
    }
    report.file = *path;
    std::error_code ec;
    // Only a definite "not found" counts as a missing file, because the caller answers Created by
    // writing defaults to this path. Any other status, such as a refused permission, goes on to
    // ReadAll, which reports the reason.
    if (std::filesystem::status(*path, ec).type() == std::filesystem::file_type::not_found) {
        report.outcome = LoadOutcome::Created;
        return;
    }

    std::string problem;
    auto failure = engine::AtomicFile::ReadFailure::None;
    auto bytes = engine::AtomicFile::ReadAll(*path, &problem, engine::AtomicFile::kDefaultMaxRead, &failure);
    if (failure == engine::AtomicFile::ReadFailure::Unreadable) {
        // Nothing is known of the content: it is no reason to set the file aside.
        report.outcome = LoadOutcome::KeptUnopened;
        report.problem = problem;
        engine::Log::ErrorF("The save file {} could not be opened or read ({}); it is left as it is, and the game "
                            "runs on its defaults without saving over it.", path->string(), problem);
        return;
    }
    // No bytes at this point means a read failure other than Unreadable; it is handled as damage,
    // with the reason already in problem.
    if (bytes) {
        std::vector<std::string> warnings;
        if (auto envelope = DecodeStringData(*bytes, &problem, &warnings)) {
            std::vector<std::string> valueWarnings;
            // The parser fills the caller's object directly and may fail halfway, which is why
            // LoadData returns a fresh default object for every outcome but Loaded.
            if (parse(envelope->St, problem, valueWarnings)) {
                warnings.insert(warnings.end(), valueWarnings.begin(), valueWarnings.end());
                report.outcome = LoadOutcome::Loaded;
                for (const auto& w : warnings) engine::Log::WarningF("The save file {}: {}", path->string(), w);
                report.warnings = std::move(warnings);
                return;
            }
        }
    }

    report.problem = problem;
    // "data.tolvo.damaged-20250301-142233", with "-2", "-3", ... when that name is taken.
    std::filesystem::path aside = engine::AtomicFile::DamagedName(*path);
    std::string why;
    // The outcome says "replaced" although the path is merely vacant now; LoadData writes the
    // defaults there afterwards and notes the result in report.written.
    if (MoveAside(*path, aside, why)) {
        report.outcome = LoadOutcome::ReplacedDamaged;
        report.movedTo = aside;
        engine::Log::ErrorF("The save file {} could not be read ({}); it was moved to {} and the game starts from "
                            "the defaults.", path->string(), problem, aside.string());
        return;
    }
    // The damaged file still holds its name, so this outcome makes MustNotWrite true.
    report.outcome = LoadOutcome::KeptDamaged;
    engine::Log::ErrorF("The save file {} could not be read ({}) and could not be moved to {} ({}); it is left as it "
                        "is, and the game runs on its defaults without saving over it.",
                        path->string(), problem, aside.string(), why);
}

// No load report is consulted here: a caller whose load ended with MustNotWrite true has to hold
// back its own saves.
bool BinaryDataManager::WriteFile(std::string_view fileName, std::string_view json) {
    auto path = engine::DataFolder::Resolve(fileName);
    if (!path) {
        engine::Log::ErrorF("The save file name \"{}\" is not a plain name inside the data folder; nothing was saved.",
                            fileName);
        return false;
    }
    std::string bytes = EncodeStringData(StringData(std::string(json)));
    // A save that the next start would refuse to read must not take the place of one it reads.
    if (bytes.size() > engine::AtomicFile::kDefaultMaxRead) {
        engine::Log::ErrorF("The save file {} was not written: it would be {} bytes, more than the {} a save may be; "
                            "the file keeps its last content.", path->string(), bytes.size(),
                            engine::AtomicFile::kDefaultMaxRead);
        return false;
    }
    std::string error;
    if (!engine::AtomicFile::Write(*path, bytes, &error)) {
        engine::Log::ErrorF("Could not write the save file: {}", error);
        return false;
    }
    return true;
}

}  // namespace Okv::BinaryData
