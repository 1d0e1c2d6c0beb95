#include "game/data/JsonTool.h"

#include <algorithm>
#include <string_view>
#include <unordered_set>

#include "engine/core/JsonDepth.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"

namespace Okv::Common {

JsonFieldReader::Scope::Scope(JsonFieldReader& reader, std::string part) : reader_(reader), length_(reader.path_.size()) {
    if (!reader_.path_.empty() && part.front() != '[') reader_.path_ += '.';
    reader_.path_ += part;
}

JsonFieldReader::Scope::~Scope() { reader_.path_.resize(length_); }

std::string JsonFieldReader::PathOf(std::string_view key) const {
    if (key.empty()) return path_;
    if (path_.empty()) return std::string(key);
    return path_ + "." + std::string(key);
}

void JsonFieldReader::Warn(std::string_view key, std::string_view problem) {
    warnings_.push_back(PathOf(key) + " " + std::string(problem));
}

const char* JsonFieldReader::TypeName(const Json& value) {
    if (value.is_number_integer()) return "an integer";
    if (value.is_number_float()) return "a fraction";
    switch (value.type()) {
        case Json::value_t::null: return "null";
        case Json::value_t::boolean: return "a flag";
        case Json::value_t::string: return "a string";
        case Json::value_t::array: return "an array";
        case Json::value_t::object: return "an object";
        default: return "another kind of value";
    }
}

std::size_t JsonFieldReader::WrittenCost(std::string_view text) {
    // A line break, the deepest indent of a save (five levels) and a comma.
    constexpr std::size_t kItemLine = 1 + 5 * JsonTool::kIndentSize + 1;
    std::size_t cost = kItemLine + 2;
    for (unsigned char c : text) {
        if (c == '"' || c == '\\' || c == '\b' || c == '\f' || c == '\n' || c == '\r' || c == '\t') cost += 2;
        else if (c < 0x20) cost += 6;       // \u00XX
        else if (c >= 0x80) cost += 3;      // at most U+FFFD for a byte that is not valid UTF-8
        else cost += 1;
    }
    return cost;
}

bool JsonFieldReader::Afford(std::string_view text) {
    std::size_t cost = WrittenCost(text);
    if (cost > budget_) return false;
    budget_ -= cost;
    return true;
}

void JsonFieldReader::Bool(const Json& object, const char* key, bool& field) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_boolean()) {
        Warn(key, std::string("holds ") + TypeName(*it) + " instead of a flag; the default " +
                      (field ? "true" : "false") + " is used.");
        return;
    }
    field = it->get<bool>();
}

void JsonFieldReader::Int(const Json& object, const char* key, int& field, long long min, long long max) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_number_integer()) {
        Warn(key, std::string("holds ") + TypeName(*it) + " instead of an integer; the default " +
                      std::to_string(field) + " is used.");
        return;
    }
    bool inRange;
    long long value = 0;
    if (it->is_number_unsigned()) {
        auto u = it->get<unsigned long long>();
        inRange = u <= static_cast<unsigned long long>(max) && max >= 0 && static_cast<long long>(u) >= min;
        value = inRange ? static_cast<long long>(u) : 0;
    } else {
        value = it->get<long long>();
        inRange = value >= min && value <= max;
    }
    if (!inRange) {
        Warn(key, "holds " + it->dump() + ", outside " + std::to_string(min) + " to " + std::to_string(max) +
                      "; the default " + std::to_string(field) + " is used.");
        return;
    }
    field = static_cast<int>(value);
}

void JsonFieldReader::String(const Json& object, const char* key, std::string& field) {
    auto it = object.find(key);
    if (it == object.end()) return;
    if (!it->is_string()) {
        Warn(key, std::string("holds ") + TypeName(*it) + " instead of a string; the default \"" + field + "\" is used.");
        return;
    }
    const auto& text = it->get_ref<const std::string&>();
    if (!Afford(text)) {
        Warn(key, "holds more text than a save may keep; the default \"" + field + "\" is used.");
        return;
    }
    field = text;
}

const JsonFieldReader::Json* JsonFieldReader::Object(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_object()) {
        Warn(key, std::string("holds ") + TypeName(*it) + " instead of an object; its defaults are used.");
        return nullptr;
    }
    return &*it;
}

const JsonFieldReader::Json* JsonFieldReader::Array(const Json& object, const char* key) {
    auto it = object.find(key);
    if (it == object.end()) return nullptr;
    if (!it->is_array()) {
        Warn(key, std::string("holds ") + TypeName(*it) + " instead of an array; its defaults are used.");
        return nullptr;
    }
    return &*it;
}

void JsonFieldReader::FixedStrings(const Json& object, const char* key, std::vector<std::string>& field,
                                   std::size_t size) {
    const Json* items = Array(object, key);
    if (!items) return;
    auto scope = Enter(key);
    std::vector<std::string> read(size);
    std::size_t overBudget = 0;
    for (std::size_t i = 0; i < items->size() && i < size; ++i) {
        const Json& item = (*items)[i];
        if (!item.is_string()) {
            Warn("[" + std::to_string(i) + "]", std::string("holds ") + TypeName(item) + " instead of a string; the slot is left empty.");
            continue;
        }
        const auto& text = item.get_ref<const std::string&>();
        if (Afford(text)) read[i] = text;
        else ++overBudget;
    }
    if (overBudget > 0)
        Warn("", "holds more text than a save may keep; " + std::to_string(overBudget) + " slots are left empty.");
    if (items->size() != size)
        Warn("", "has " + std::to_string(items->size()) + " slots instead of " + std::to_string(size) +
                     (items->size() < size ? "; the missing slots are left empty." : "; the extra slots are dropped."));
    field = std::move(read);
}

void JsonFieldReader::UniqueStrings(const Json& object, const char* key, std::vector<std::string>& field) {
    const Json* items = Array(object, key);
    if (!items) return;
    auto scope = Enter(key);
    std::vector<std::string> read;
    // Ids seen so far, for a check that stays linear in a list of any length.
    std::unordered_set<std::string_view> seen;
    seen.reserve(items->size());
    bool repeated = false;
    std::size_t overBudget = 0;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const Json& item = (*items)[i];
        if (!item.is_string()) {
            Warn("[" + std::to_string(i) + "]", std::string("holds ") + TypeName(item) + " instead of a string; it is dropped.");
            continue;
        }
        // The view looks into the tree, which outlives this loop.
        const std::string& id = item.get_ref<const std::string&>();
        if (!seen.insert(id).second) repeated = true;
        else if (Afford(id)) read.push_back(id);
        else ++overBudget;
    }
    if (repeated) Warn("", "holds an id more than once; it is kept once.");
    if (overBudget > 0)
        Warn("", "holds more text than a save may keep; " + std::to_string(overBudget) + " ids are dropped.");
    field = std::move(read);
}

std::string JsonTool::FormatJson(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 2);
    bool inString = false;
    int level = 0;
    std::size_t backslashes = 0;  // consecutive backslashes just before the current character
    auto lineBreak = [&] {
        out.push_back('\n');
        out.append(static_cast<std::size_t>(level) * kIndentSize, ' ');
    };
    for (char c : text) {
        if (c == '"') {
            out.push_back(c);
            if (backslashes % 2 == 0) inString = !inString;
        } else if (inString) {
            out.push_back(c);
        } else {
            switch (c) {
                case '{':
                case '[':
                    out.push_back(c);
                    ++level;
                    lineBreak();
                    break;
                case '}':
                case ']':
                    // Unbalanced input must not drive the indent below the margin.
                    if (level > 0) --level;
                    lineBreak();
                    out.push_back(c);
                    break;
                case ',':
                    out.push_back(c);
                    lineBreak();
                    break;
                case ':':
                    out.push_back(c);
                    out.push_back(' ');
                    break;
                default: out.push_back(c); break;
            }
        }
        backslashes = c == '\\' ? backslashes + 1 : 0;
    }
    return out;
}

std::string JsonTool::Compact(const nlohmann::ordered_json& tree) {
    return tree.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::ordered_json> JsonTool::ParseObject(std::string_view text, std::string* error) {
    if (!engine::JsonDepthWithin(text)) {
        if (error) *error = "the JSON text is nested more than " + std::to_string(engine::kMaxJsonDepth) + " levels deep";
        return std::nullopt;
    }
    nlohmann::ordered_json tree;
    try {
        tree = nlohmann::ordered_json::parse(text.begin(), text.end());
    } catch (const nlohmann::ordered_json::exception& e) {
        if (error) *error = std::string("the text is not valid JSON: ") + e.what();
        return std::nullopt;
    }
    if (!tree.is_object()) {
        if (error) *error = "the JSON text is not an object";
        return std::nullopt;
    }
    return tree;
}

bool JsonTool::SaveJson(std::string_view path, std::string_view json) {
    std::string relative = std::string(path) + ".json";
    auto file = engine::DataFolder::Resolve(relative);
    if (!file) {
        engine::Log::ErrorF("Cannot write {}: the path must be a relative path inside the data folder.", relative);
        return false;
    }
    std::error_code ec;
    std::filesystem::create_directories(file->parent_path(), ec);
    std::string error;
    if (!engine::AtomicFile::Write(*file, json, &error)) {
        engine::Log::Error(error);
        return false;
    }
    return true;
}

bool JsonTool::CreateJsonFile(std::string_view path, std::string_view json) {
    // A new file and a replaced one are written the same way here.
    return SaveJson(path, json);
}

}  // namespace Okv::Common
