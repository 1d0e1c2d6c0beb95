#pragma once
#include <climits>
#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <vector>

#include "game/data/JsonTool.h"

namespace Okv::Common {

// One field list per saved record, walked by both its JSON writer and its reader, so each key is
// spelled once and the two cannot drift apart. A list is a function of the record and a visitor
// that calls `field(key, member)` or `field(key, member, rule)` for each member in file order:
// - bool, int, std::string as they are; an int may take an IntRange that a read value must fall in;
// - std::vector<std::string> with FixedSlots (item ids in a fixed number of slots) or UniqueIds
//   (a list of ids, each once);
// - any other member is a record of its own, written by its ToJson and read by its ReadJson.
struct IntRange {
    long long min = INT_MIN;
    long long max = INT_MAX;
};
struct FixedSlots {
    std::size_t size;
};
struct UniqueIds {};

template <class T>
inline constexpr bool kIsSavedValue = std::is_same_v<T, bool> || std::is_same_v<T, int> ||
                                      std::is_same_v<T, std::string> || std::is_same_v<T, std::vector<std::string>>;

// Writes each visited member into a JSON object, in visiting order.
class JsonFieldWriter {
public:
    explicit JsonFieldWriter(nlohmann::ordered_json& object) : object_(object) {}

    template <class T, class... Rule>
    void operator()(const char* key, const T& member, const Rule&...) {
        if constexpr (kIsSavedValue<T>) object_[key] = member;
        else object_[key] = ToJson(member);
    }

private:
    nlohmann::ordered_json& object_;
};

// Reads each visited member from a JSON object onto its default, through a JsonFieldReader.
class JsonFieldLoader {
public:
    using Json = nlohmann::ordered_json;
    JsonFieldLoader(const Json& object, JsonFieldReader& reader) : object_(object), reader_(reader) {}

    void operator()(const char* key, bool& member) { reader_.Bool(object_, key, member); }
    void operator()(const char* key, int& member, IntRange range = {}) {
        reader_.Int(object_, key, member, range.min, range.max);
    }
    void operator()(const char* key, std::string& member) { reader_.String(object_, key, member); }
    void operator()(const char* key, std::vector<std::string>& member, FixedSlots slots) {
        reader_.FixedStrings(object_, key, member, slots.size);
    }
    void operator()(const char* key, std::vector<std::string>& member, UniqueIds) {
        reader_.UniqueStrings(object_, key, member);
    }
    template <class Record>
        requires(!kIsSavedValue<Record>)
    void operator()(const char* key, Record& member) {
        if (const Json* tree = reader_.Object(object_, key)) {
            auto scope = reader_.Enter(key);
            ReadJson(*tree, member, reader_);
        }
    }

private:
    const Json& object_;
    JsonFieldReader& reader_;
};

// A record as a JSON object, through its field list.
template <class Record, class Fields>
nlohmann::ordered_json WriteFields(const Record& record, const Fields& fields) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    fields(record, JsonFieldWriter(object));
    return object;
}

// A JSON object onto a record that holds its defaults, through its field list.
template <class Record, class Fields>
void ReadFields(const nlohmann::ordered_json& object, Record& record, JsonFieldReader& reader, const Fields& fields) {
    fields(record, JsonFieldLoader(object, reader));
}

}  // namespace Okv::Common
