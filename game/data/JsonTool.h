#pragma once
#include <climits>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Okv::Common {

// Reads the fields of a JSON tree onto an object that already holds its defaults. A key that is
// missing keeps the default silently; a value of the wrong type or out of range keeps the default
// and leaves a warning that names the key ("userData.CharacterId"); unknown keys are ignored.
//
// The strings it takes are held to a budget of the text they make once written back (quotes,
// escapes, the line and indent of a list item): past it, further strings are dropped with one
// warning a key, so that whatever a file held, what the game writes back stays a file it reads.
class JsonFieldReader {
public:
    using Json = nlohmann::ordered_json;

    // Three quarters of the largest save that is read (64 MiB): the rest is room for the fixed
    // records and for what a run adds.
    static constexpr std::size_t kDefaultTextBudget = std::size_t{48} << 20;
    explicit JsonFieldReader(std::size_t textBudget = kDefaultTextBudget) : budget_(textBudget) {}
    // The most bytes `text` can take in the written file as one list item.
    static std::size_t WrittenCost(std::string_view text);

    void Bool(const Json& object, const char* key, bool& field);
    void Int(const Json& object, const char* key, int& field, long long min = INT_MIN, long long max = INT_MAX);
    void String(const Json& object, const char* key, std::string& field);
    // The member when it is an object (or array); null when missing, or wrong with a warning.
    const Json* Object(const Json& object, const char* key);
    const Json* Array(const Json& object, const char* key);
    // An array of item ids with a fixed number of slots: a wrong item becomes "", missing slots
    // are added and extra ones dropped, each with a warning.
    void FixedStrings(const Json& object, const char* key, std::vector<std::string>& field, std::size_t size);
    // A list of ids: wrong items are dropped and repeated ids kept once, with a warning.
    void UniqueStrings(const Json& object, const char* key, std::vector<std::string>& field);

    // Enters a member or an array item for the names in warnings; leave it by destroying the scope.
    class Scope {
    public:
        Scope(JsonFieldReader& reader, std::string part);
        ~Scope();
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        JsonFieldReader& reader_;
        std::size_t length_;
    };
    Scope Enter(const char* key) { return Scope(*this, key); }
    Scope EnterIndex(std::size_t index) { return Scope(*this, "[" + std::to_string(index) + "]"); }

    // The full name of a key under the current scope.
    std::string PathOf(std::string_view key) const;
    // A warning about the key (or, with an empty key, the current scope itself).
    void Warn(std::string_view key, std::string_view problem);

    const std::vector<std::string>& Warnings() const { return warnings_; }

private:
    static const char* TypeName(const Json& value);
    // Takes the string's cost from the budget; false, taking nothing, when it does not fit.
    bool Afford(std::string_view text);
    std::size_t budget_;
    std::string path_;
    std::vector<std::string> warnings_;
};

// JSON for the save roots and their records. Keys keep the fields' order (ordered_json);
// types provide `nlohmann::ordered_json ToJson(const T&)` and
// `void ReadJson(const nlohmann::ordered_json&, T&, JsonFieldReader&)` next to themselves.
class JsonTool {
public:
    static constexpr int kIndentSize = 4;

    // Compact JSON of the object, re-indented by FormatJson.
    template <class T>
    static std::string SerializeObject(const T& object) {
        return FormatJson(Compact(ToJson(object)));
    }

    // Reads the text onto `object`, which keeps its values where the text has none. False (with
    // `error`) when the text is not a JSON object; `object` is then untouched.
    template <class T>
    static bool DeserializeOnto(std::string_view text, T& object, std::string* error = nullptr,
                                std::vector<std::string>* warnings = nullptr) {
        auto tree = ParseObject(text, error);
        if (!tree) return false;
        JsonFieldReader reader;
        ReadJson(*tree, object, reader);
        if (warnings) *warnings = reader.Warnings();
        return true;
    }

    // A new T read from the text, starting from its defaults when it has SetupDefault (a save
    // root); throws std::invalid_argument when the text is not a JSON object (a caller that
    // expects damaged text uses DeserializeOnto).
    template <class T>
    static T DeserializeObject(std::string_view text) {
        T object{};
        if constexpr (requires { object.SetupDefault(); }) object.SetupDefault();
        std::string error;
        if (!DeserializeOnto(text, object, &error)) throw std::invalid_argument(error);
        return object;
    }

    // Re-indents compact JSON: four spaces a level, a line break after every opening bracket and
    // comma and before every closing bracket, a space after every colon; strings are copied as
    // they stand. It validates nothing.
    static std::string FormatJson(std::string_view text);

    // The compact text of a tree (invalid UTF-8 in strings becomes U+FFFD instead of throwing).
    static std::string Compact(const nlohmann::ordered_json& tree);
    // The tree of a text that must be a JSON object; nothing (with `error`) otherwise.
    static std::optional<nlohmann::ordered_json> ParseObject(std::string_view text, std::string* error);

    // Tools for authoring data files: write the text to the data folder + path + ".json".
    // The path must stay inside the data folder; failures are logged.
    static bool CreateJsonFile(std::string_view path, std::string_view json);
    static bool SaveJson(std::string_view path, std::string_view json);
};

}  // namespace Okv::Common
