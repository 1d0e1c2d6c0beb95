#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/data/BinaryData.h"
#include "game/data/JsonTool.h"

namespace Okv::BinaryData {

// Writes and reads save files: one MS-NRBF stream whose envelope object, StringData, carries the
// save root as indented JSON in its one member "St".
//
// Writes go through a temporary file and a rename, so a crash never leaves a torn save. A file
// that cannot be read is moved aside under a name that says it is damaged, and the defaults are
// written in its place; when it cannot be moved, it is left alone and never written over. A file
// that cannot be opened or read at all (no permission, no file handle left) may well be sound:
// it is left where it is and never written over in this run.
class BinaryDataManager {
public:
    class StringData {
    public:
        static constexpr const char* kClassName = "Okv.BinaryData.BinaryDataManager+StringData";
        static constexpr const char* kMemberName = "St";

        explicit StringData(std::string st) : St(std::move(st)) {}
        std::string St;
    };

    // The display name written into the stream's library record; readers take the envelope by
    // class name and member, so any library name is accepted on reading.
    static constexpr const char* kLibraryName = "Tamsel.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null";

    enum class LoadOutcome {
        Loaded,           // the file was read
        Created,          // there was no file: defaults made and written
        ReplacedDamaged,  // the file was unreadable: moved aside, defaults made and written
        KeptDamaged,      // the file was unreadable and could not be moved: defaults in memory only
        KeptUnopened,     // the file could not be opened or read: left as it is, defaults in memory only
        InvalidName,      // the file name would leave the data folder: defaults in memory only
    };

    struct LoadReport {
        LoadOutcome outcome = LoadOutcome::Loaded;
        std::filesystem::path file;
        std::filesystem::path movedTo;      // for ReplacedDamaged
        std::string problem;                // why the file could not be read
        std::vector<std::string> warnings;  // values that took their defaults while reading
        bool written = false;               // defaults were written (Created, ReplacedDamaged)
        // The file at `file` must not be written this run (KeptDamaged, KeptUnopened, InvalidName).
        bool MustNotWrite() const {
            return outcome == LoadOutcome::KeptDamaged || outcome == LoadOutcome::KeptUnopened ||
                   outcome == LoadOutcome::InvalidName;
        }
    };

    // Persistent data folder + "/" + file name, as the name stands.
    static std::string PathFile(std::string_view fileName);

    template <class T>
    static T LoadData(std::string_view fileName, LoadReport* report = nullptr);
    // False (and an error logged) when the file could not be written; the old file then stays.
    template <class T>
    static bool SaveData(const T& data, std::string_view fileName);
    template <class T>
    static T SetupDefaultData(std::string_view fileName, LoadReport* report = nullptr);

    // The stream bytes of an envelope, and back; DecodeStringData gives nothing (with `error`)
    // for anything but one well-formed stream whose root is the envelope with a string "St". What
    // a standard reader takes is taken, and `warnings` say what was read leniently (bytes after the
    // stream's end, text that is not valid UTF-8).
    static std::string EncodeStringData(const StringData& data);
    static std::optional<StringData> DecodeStringData(std::string_view bytes, std::string* error,
                                                      std::vector<std::string>* warnings = nullptr);

    // Test seam: replaces the move of a damaged file aside (return false to make it fail).
    using MoveAsideHook = bool (*)(const std::filesystem::path& from, const std::filesystem::path& to);
    static void SetMoveAsideHookForTesting(MoveAsideHook hook);

private:
    using ParseRoot = std::function<bool(std::string_view st, std::string& error, std::vector<std::string>& warnings)>;
    // Finds and reads the file; sets report.outcome to Loaded, Created (meaning: missing, the
    // caller makes the defaults), ReplacedDamaged (moved aside), KeptDamaged, KeptUnopened or
    // InvalidName.
    static void ReadFile(std::string_view fileName, const ParseRoot& parse, LoadReport& report);
    static bool WriteFile(std::string_view fileName, std::string_view json);
};

template <class T>
T BinaryDataManager::LoadData(std::string_view fileName, LoadReport* report) {
    static_assert(std::is_base_of_v<BinaryData, T> && std::is_default_constructible_v<T>,
                  "a save root is a BinaryData with a parameterless constructor");
    LoadReport local;
    LoadReport& r = report ? *report : local;
    r = LoadReport{};
    T data;
    data.SetupDefault();
    ReadFile(fileName, [&](std::string_view st, std::string& error, std::vector<std::string>& warnings) {
        return Okv::Common::JsonTool::DeserializeOnto(st, data, &error, &warnings);
    }, r);
    switch (r.outcome) {
        case LoadOutcome::Loaded: return data;
        case LoadOutcome::Created:
        case LoadOutcome::ReplacedDamaged: {
            T fresh;
            fresh.SetupDefault();
            r.written = SaveData(fresh, fileName);
            return fresh;
        }
        default: {
            T fresh;
            fresh.SetupDefault();
            return fresh;
        }
    }
}

template <class T>
bool BinaryDataManager::SaveData(const T& data, std::string_view fileName) {
    return WriteFile(fileName, Okv::Common::JsonTool::SerializeObject(data));
}

template <class T>
T BinaryDataManager::SetupDefaultData(std::string_view fileName, LoadReport* report) {
    T data;
    data.SetupDefault();
    bool written = SaveData(data, fileName);
    if (report) report->written = written;
    return data;
}

}  // namespace Okv::BinaryData
