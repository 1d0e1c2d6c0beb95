#include "engine/storage/Nrbf.h"

#include <charconv>
#include <cstring>
#include <limits>
#include <memory>
#include <stdexcept>
#include <unordered_map>

#include <fmt/format.h>

#include "engine/core/Text.h"

namespace engine {
namespace {

// Record types, binary types and primitive types as the standard numbers them.
enum RecordType : std::uint8_t {
    kSerializedStreamHeader = 0,
    kClassWithId = 1,
    kSystemClassWithMembers = 2,
    kClassWithMembers = 3,
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kBinaryObjectString = 6,
    kBinaryArray = 7,
    kMemberPrimitiveTyped = 8,
    kMemberReference = 9,
    kObjectNull = 10,
    kMessageEnd = 11,
    kBinaryLibrary = 12,
    kObjectNullMultiple256 = 13,
    kObjectNullMultiple = 14,
    kArraySinglePrimitive = 15,
    kArraySingleObject = 16,
    kArraySingleString = 17,
    kMethodCall = 21,
    kMethodReturn = 22,
};

enum BinaryType : std::uint8_t {
    kPrimitive = 0,
    kString = 1,
    kObjectType = 2,
    kSystemClass = 3,
    kClass = 4,
    kObjectArray = 5,
    kStringArray = 6,
    kPrimitiveArray = 7,
};

enum PrimitiveType : std::uint8_t {
    kBoolean = 1,
    kByte = 2,
    kChar = 3,
    kDecimal = 5,
    kDouble = 6,
    kInt16 = 7,
    kInt32 = 8,
    kInt64 = 9,
    kSByte = 10,
    kSingle = 11,
    kTimeSpan = 12,
    kDateTime = 13,
    kUInt16 = 14,
    kUInt32 = 15,
    kUInt64 = 16,
};

using engine::Utf8Unit;

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

void PutI32(std::string& out, std::int32_t v) {
    auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
}

struct MemberType {
    std::uint8_t binaryType = kString;
    std::uint8_t primitive = 0;  // for Primitive and PrimitiveArray
};

struct ClassMeta {
    std::string name;
    std::string libraryName;
    std::vector<std::string> memberNames;
    bool typed = false;
    std::vector<MemberType> types;
};

// What one value record turned out to be.
struct Value {
    Nrbf::ValueKind kind = Nrbf::ValueKind::Null;
    std::string text;
    bool isReference = false;
    std::int32_t reference = 0;
    std::uint32_t nullCount = 0;  // > 0 for ObjectNull and the null-multiple records
};

enum class Where { TopLevel, Member, ArrayElement };

class Parser {
public:
    Parser(std::string_view in, const Nrbf::Limits& limits) : in_(in), limits_(limits) {}

    Nrbf::ReadResult Run() {
        Nrbf::ReadResult result;
        if (!Stream()) {
            result.error = error_;
            return result;
        }
        if (!ResolveRoot()) {
            result.error = error_;
            return result;
        }
        result.root = std::move(root_);
        result.warnings = std::move(warnings_);
        return result;
    }

private:
    template <class... T>
    bool Fail(fmt::format_string<T...> message, T&&... args) {
        if (error_.empty()) error_ = fmt::format("{} (at byte {})", fmt::format(message, std::forward<T>(args)...), pos_);
        return false;
    }
    void Warn(std::string text) { warnings_.push_back(std::move(text)); }

    bool Need(std::size_t n, const char* what) {
        if (in_.size() - pos_ < n)
            return Fail("The stream is cut short while reading {}", what);
        return true;
    }

    bool U8(std::uint8_t& v, const char* what) {
        if (!Need(1, what)) return false;
        v = static_cast<std::uint8_t>(in_[pos_++]);
        return true;
    }

    std::uint64_t TakeLE(std::size_t n) {
        std::uint64_t v = 0;
        for (std::size_t i = 0; i < n; ++i) v |= std::uint64_t{static_cast<std::uint8_t>(in_[pos_ + i])} << (8 * i);
        pos_ += n;
        return v;
    }

    bool I32(std::int32_t& v, const char* what) {
        if (!Need(4, what)) return false;
        v = static_cast<std::int32_t>(static_cast<std::uint32_t>(TakeLE(4)));
        return true;
    }

    bool Count(std::int32_t& v, const char* what) {
        if (!I32(v, what)) return false;
        if (v < 0) return Fail("A negative {} ({})", what, v);
        return true;
    }

    bool LengthPrefixedString(std::string* out, const char* what) {
        std::uint32_t length = 0;
        for (int i = 0;; ++i) {
            std::uint8_t b;
            if (!U8(b, what)) return false;
            if (i == 4) {
                if (b & 0xF8) return Fail("A malformed length prefix in {}", what);
                length |= std::uint32_t{b} << 28;
                break;
            }
            length |= std::uint32_t{b & 0x7Fu} << (7 * i);
            if (!(b & 0x80)) break;
        }
        if (!Need(length, what)) return false;
        if (out) Decode(in_.substr(pos_, length), *out, what);
        pos_ += length;
        return true;
    }

    // Text as the standard decoder reads it: each ill-formed sequence becomes U+FFFD, with a
    // warning, rather than refusing a stream that the standard reader takes.
    void Decode(std::string_view bytes, std::string& out, const char* what) {
        bool replaced = false;
        out = engine::ToValidUtf8(bytes, &replaced);
        if (replaced) Warn(fmt::format("{} at byte {} is not valid UTF-8; its ill-formed bytes were read as U+FFFD", what, pos_));
    }

    static bool ValidPrimitive(std::uint8_t p) { return p >= kBoolean && p <= kUInt64 && p != 4; }

    template <class T>
    static std::string Number(T v) {
        char text[64];
        auto r = std::to_chars(text, text + sizeof text, v);
        return std::string(text, r.ptr);
    }

    bool Primitive(std::uint8_t type, std::string* text) {
        auto fixed = [&](std::size_t n) -> bool { return Need(n, "a primitive value"); };
        switch (type) {
            case kBoolean: {
                if (!fixed(1)) return false;
                bool b = TakeLE(1) != 0;
                if (text) *text = b ? "true" : "false";
                return true;
            }
            case kByte:
            case kSByte: {
                if (!fixed(1)) return false;
                auto u = static_cast<std::uint8_t>(TakeLE(1));
                if (text) *text = type == kByte ? Number(unsigned{u}) : Number(int{static_cast<std::int8_t>(u)});
                return true;
            }
            case kChar: {
                // One UTF-8 encoded character; an ill-formed one reads as U+FFFD.
                if (!Need(1, "a character")) return false;
                bool valid;
                std::size_t n = Utf8Unit(in_, pos_, valid);
                if (!valid) Warn(fmt::format("a character at byte {} is not valid UTF-8; it was read as U+FFFD", pos_));
                if (text) *text = valid ? std::string(in_.substr(pos_, n)) : std::string(kReplacement);
                pos_ += n;
                return true;
            }
            case kDecimal: return LengthPrefixedString(text, "a decimal value");
            case kInt16:
            case kUInt16: {
                if (!fixed(2)) return false;
                auto u = static_cast<std::uint16_t>(TakeLE(2));
                if (text) *text = type == kUInt16 ? Number(unsigned{u}) : Number(int{static_cast<std::int16_t>(u)});
                return true;
            }
            case kInt32:
            case kUInt32: {
                if (!fixed(4)) return false;
                auto u = static_cast<std::uint32_t>(TakeLE(4));
                if (text) *text = type == kUInt32 ? Number(u) : Number(static_cast<std::int32_t>(u));
                return true;
            }
            case kInt64:
            case kUInt64:
            case kTimeSpan:
            case kDateTime: {
                if (!fixed(8)) return false;
                std::uint64_t u = TakeLE(8);
                if (text) *text = type == kUInt64 ? Number(u) : Number(static_cast<std::int64_t>(u));
                return true;
            }
            case kSingle: {
                if (!fixed(4)) return false;
                auto u = static_cast<std::uint32_t>(TakeLE(4));
                float f;
                std::memcpy(&f, &u, sizeof f);
                if (text) *text = Number(f);
                return true;
            }
            case kDouble: {
                if (!fixed(8)) return false;
                std::uint64_t u = TakeLE(8);
                double d;
                std::memcpy(&d, &u, sizeof d);
                if (text) *text = Number(d);
                return true;
            }
            default: return Fail("An unknown primitive type {}", int{type});
        }
    }

    bool NewObject(std::int32_t id, Nrbf::ValueKind kind) {
        if (id == 0) return Fail("An object with id 0");
        if (kinds_.size() >= limits_.maxObjects) return Fail("Too many objects in the stream");
        if (!kinds_.emplace(id, kind).second) return Fail("Object id {} is used twice", id);
        return true;
    }

    bool Library() {
        std::int32_t id;
        std::string name;
        if (!I32(id, "a library id") || !LengthPrefixedString(&name, "a library name")) return false;
        if (!libraries_.emplace(id, std::move(name)).second)
            return Fail("Library id {} is declared twice", id);
        return true;
    }

    bool ClassInfo(ClassMeta& meta, std::int32_t& id) {
        std::int32_t count;
        if (!I32(id, "an object id") || !LengthPrefixedString(&meta.name, "a class name") ||
            !Count(count, "member count"))
            return false;
        // Each member name takes at least one byte, so a count beyond the bytes left is a lie.
        if (static_cast<std::size_t>(count) > limits_.maxMembers || static_cast<std::size_t>(count) > in_.size() - pos_)
            return Fail("Class {} declares {} members", meta.name, count);
        meta.memberNames.resize(static_cast<std::size_t>(count));
        for (auto& name : meta.memberNames)
            if (!LengthPrefixedString(&name, "a member name")) return false;
        return true;
    }

    bool AdditionalInfo(MemberType& type) {
        switch (type.binaryType) {
            case kPrimitive:
            case kPrimitiveArray:
                if (!U8(type.primitive, "a primitive type")) return false;
                if (!ValidPrimitive(type.primitive))
                    return Fail("An invalid primitive type {}", int{type.primitive});
                return true;
            case kSystemClass: return LengthPrefixedString(nullptr, "a class name");
            case kClass: {
                std::int32_t library;
                return LengthPrefixedString(nullptr, "a class name") && I32(library, "a library id");
            }
            case kString:
            case kObjectType:
            case kObjectArray:
            case kStringArray: return true;
            default: return Fail("An unknown binary type {}", int{type.binaryType});
        }
    }

    bool MemberTypes(ClassMeta& meta) {
        meta.typed = true;
        meta.types.resize(meta.memberNames.size());
        if (!Need(meta.types.size(), "member types")) return false;
        for (auto& t : meta.types) t.binaryType = static_cast<std::uint8_t>(in_[pos_++]);
        for (auto& t : meta.types)
            if (!AdditionalInfo(t)) return false;
        return true;
    }

    bool LibraryOf(ClassMeta& meta) {
        std::int32_t id;
        if (!I32(id, "a library id")) return false;
        auto it = libraries_.find(id);
        if (it == libraries_.end())
            return Fail("Class {} refers to library {}, which was not declared", meta.name, id);
        meta.libraryName = it->second;
        return true;
    }

    bool ClassRecord(std::uint8_t type, int depth, Value& out) {
        std::int32_t id;
        std::shared_ptr<const ClassMeta> meta;
        if (type == kClassWithId) {
            std::int32_t metadataId;
            if (!I32(id, "an object id") || !I32(metadataId, "a metadata id")) return false;
            auto it = metas_.find(metadataId);
            if (it == metas_.end())
                return Fail("An object refers to class metadata {}, which is not in the stream", metadataId);
            meta = it->second;
        } else {
            auto made = std::make_shared<ClassMeta>();
            if (!ClassInfo(*made, id)) return false;
            if (type == kSystemClassWithMembersAndTypes || type == kClassWithMembersAndTypes)
                if (!MemberTypes(*made)) return false;
            if (type == kClassWithMembers || type == kClassWithMembersAndTypes)
                if (!LibraryOf(*made)) return false;
            meta = made;
        }
        if (!NewObject(id, Nrbf::ValueKind::Object)) return false;
        if (type != kClassWithId) metas_[id] = meta;

        const bool isRoot = id == rootId_ && !rootFound_;
        std::vector<Nrbf::Member> kept;
        if (!Members(*meta, depth, isRoot ? &kept : nullptr)) return false;
        if (isRoot) {
            rootFound_ = true;
            root_.className = meta->name;
            root_.libraryName = meta->libraryName;
            root_.members = std::move(kept);
        }
        out.kind = Nrbf::ValueKind::Object;
        return true;
    }

    bool Members(const ClassMeta& meta, int depth, std::vector<Nrbf::Member>* kept) {
        const std::size_t n = meta.memberNames.size();
        for (std::size_t i = 0; i < n;) {
            const std::string& name = meta.memberNames[i];
            if (meta.typed && meta.types[i].binaryType == kPrimitive) {
                std::string text;
                if (!Primitive(meta.types[i].primitive, kept ? &text : nullptr)) return false;
                if (kept) kept->push_back({name, Nrbf::ValueKind::Primitive, std::move(text)});
                ++i;
                continue;
            }
            Value v;
            if (!Record(depth + 1, Where::Member, v)) return false;
            if (v.nullCount > 0) {
                if (v.nullCount > n - i) return Fail("A run of nulls longer than the members of {}", meta.name);
                if (!kept) {
                    i += v.nullCount;  // a few bytes may stand for many members: skip, do not walk
                    continue;
                }
                for (std::uint32_t k = 0; k < v.nullCount; ++k, ++i)
                    kept->push_back({meta.memberNames[i], Nrbf::ValueKind::Null, {}});
                continue;
            }
            if (meta.typed && meta.types[i].binaryType == kString && !v.isReference && v.kind != Nrbf::ValueKind::String)
                return Fail("Member {} of {} is declared a string but holds another record", name, meta.name);
            if (kept) {
                if (v.isReference) pendingRootReferences_.push_back({kept->size(), v.reference});
                kept->push_back({name, v.kind, std::move(v.text)});
            }
            ++i;
        }
        return true;
    }

    bool Elements(std::int64_t count, const MemberType& element, int depth) {
        if (element.binaryType == kPrimitive) {
            // Every primitive takes at least one byte.
            if (static_cast<std::uint64_t>(count) > in_.size() - pos_) return Need(in_.size() - pos_ + 1, "array items");
            for (std::int64_t i = 0; i < count; ++i)
                if (!Primitive(element.primitive, nullptr)) return false;
            return true;
        }
        for (std::int64_t i = 0; i < count;) {
            Value v;
            if (!Record(depth + 1, Where::ArrayElement, v)) return false;
            if (v.nullCount > 0) {
                if (v.nullCount > count - i) return Fail("A run of nulls longer than its array");
                i += v.nullCount;
            } else {
                ++i;
            }
        }
        return true;
    }

    bool ArrayRecord(std::uint8_t type, int depth, Value& out) {
        std::int32_t id;
        std::int64_t count = 0;
        MemberType element;
        if (type == kBinaryArray) {
            std::uint8_t shape;
            std::int32_t rank;
            if (!I32(id, "an object id") || !U8(shape, "an array shape") || !Count(rank, "array rank")) return false;
            if (shape > 5) return Fail("An unknown array shape {}", int{shape});
            if (rank < 1 || rank > 32) return Fail("An array of rank {}", rank);
            count = 1;
            for (std::int32_t r = 0; r < rank; ++r) {
                std::int32_t length;
                if (!Count(length, "array length")) return false;
                count *= length;
                if (count > std::numeric_limits<std::int32_t>::max()) return Fail("An array with too many items");
            }
            if (shape >= 3)  // the offset shapes carry lower bounds
                for (std::int32_t r = 0; r < rank; ++r) {
                    std::int32_t bound;
                    if (!I32(bound, "an array lower bound")) return false;
                }
            if (!U8(element.binaryType, "an item type") || !AdditionalInfo(element)) return false;
        } else {
            std::int32_t length;
            if (!I32(id, "an object id") || !Count(length, "array length")) return false;
            count = length;
            if (type == kArraySinglePrimitive) {
                element.binaryType = kPrimitive;
                if (!U8(element.primitive, "a primitive type")) return false;
                if (!ValidPrimitive(element.primitive))
                    return Fail("An invalid primitive type {}", int{element.primitive});
            } else {
                element.binaryType = type == kArraySingleString ? kString : kObjectType;
            }
        }
        if (!NewObject(id, Nrbf::ValueKind::Array)) return false;
        if (!Elements(count, element, depth)) return false;
        out.kind = Nrbf::ValueKind::Array;
        return true;
    }

    bool Record(int depth, Where where, Value& out) {
        if (depth > limits_.maxDepth) return Fail("Objects are nested too deeply");
        std::uint8_t type;
        while (true) {
            if (!U8(type, "a record type")) return false;
            if (type != kBinaryLibrary) break;
            if (!Library()) return false;
        }
        const bool inside = where != Where::TopLevel;
        switch (type) {
            case kClassWithId:
            case kSystemClassWithMembers:
            case kClassWithMembers:
            case kSystemClassWithMembersAndTypes:
            case kClassWithMembersAndTypes: return ClassRecord(type, depth, out);
            case kBinaryObjectString: {
                std::int32_t id;
                std::string text;
                if (!I32(id, "an object id") || !LengthPrefixedString(&text, "a string")) return false;
                if (!NewObject(id, Nrbf::ValueKind::String)) return false;
                out.kind = Nrbf::ValueKind::String;
                out.text = text;
                strings_.emplace(id, std::move(text));
                return true;
            }
            case kBinaryArray:
            case kArraySinglePrimitive:
            case kArraySingleObject:
            case kArraySingleString: return ArrayRecord(type, depth, out);
            case kMemberPrimitiveTyped: {
                if (!inside) break;
                std::uint8_t primitive;
                if (!U8(primitive, "a primitive type")) return false;
                if (!ValidPrimitive(primitive)) return Fail("An invalid primitive type {}", int{primitive});
                out.kind = Nrbf::ValueKind::Primitive;
                return Primitive(primitive, &out.text);
            }
            case kMemberReference: {
                if (!inside) break;
                if (!I32(out.reference, "a reference")) return false;
                out.isReference = true;
                references_.push_back(out.reference);
                return true;
            }
            case kObjectNull:
                if (!inside) break;
                out.nullCount = 1;
                return true;
            case kObjectNullMultiple256: {
                if (!inside) break;
                std::uint8_t n;
                if (!U8(n, "a null count")) return false;
                if (n == 0) return Fail("A run of zero nulls");
                out.nullCount = n;
                return true;
            }
            case kObjectNullMultiple: {
                if (!inside) break;
                std::int32_t n;
                if (!Count(n, "null count")) return false;
                if (n == 0) return Fail("A run of zero nulls");
                out.nullCount = static_cast<std::uint32_t>(n);
                return true;
            }
            case kMethodCall:
            case kMethodReturn: return Fail("The stream is a remoting message, not a serialized object");
            case kSerializedStreamHeader: return Fail("A second stream header");
            case kMessageEnd: return Fail("The stream ends inside an object");
            default: return Fail("An unknown record type {}", int{type});
        }
        return Fail("Record type {} cannot stand on its own", int{type});
    }

    bool Stream() {
        if (in_.empty()) return Fail("The stream is empty");
        if (static_cast<std::uint8_t>(in_[0]) != kSerializedStreamHeader)
            return Fail("Not a binary serialization stream: it does not begin with a stream header");
        ++pos_;
        std::int32_t headerId, major, minor;
        if (!I32(rootId_, "the stream header") || !I32(headerId, "the stream header") ||
            !I32(major, "the stream header") || !I32(minor, "the stream header"))
            return false;
        if (major != 1 || minor != 0)
            return Fail("Unsupported format version {}.{}", major, minor);
        while (true) {
            if (!Need(1, "the next record")) return false;
            auto next = static_cast<std::uint8_t>(in_[pos_]);
            if (next == kMessageEnd) {
                ++pos_;
                break;
            }
            if (next == kBinaryLibrary) {
                ++pos_;
                if (!Library()) return false;
                continue;
            }
            Value ignored;
            if (!Record(0, Where::TopLevel, ignored)) return false;
        }
        // The standard reader stops at the message end and never looks at what follows.
        if (pos_ != in_.size())
            Warn(fmt::format("{} bytes after the end of the stream at byte {} were ignored", in_.size() - pos_, pos_));
        return true;
    }

    bool ResolveRoot() {
        for (std::int32_t id : references_)
            if (!kinds_.count(id)) return Fail("A reference to object {}, which is not in the stream", id);
        if (!rootFound_) {
            if (kinds_.count(rootId_)) return Fail("The root object {} is not a class instance", rootId_);
            return Fail("The root object {} is not in the stream", rootId_);
        }
        for (auto [index, id] : pendingRootReferences_) {
            auto& member = root_.members[index];
            member.kind = kinds_.at(id);
            if (member.kind == Nrbf::ValueKind::String) member.text = strings_.at(id);
        }
        return true;
    }

    std::string_view in_;
    Nrbf::Limits limits_;
    std::size_t pos_ = 0;
    std::string error_;
    std::vector<std::string> warnings_;
    std::int32_t rootId_ = 0;
    bool rootFound_ = false;
    Nrbf::Object root_;
    std::unordered_map<std::int32_t, std::string> libraries_;
    std::unordered_map<std::int32_t, std::shared_ptr<const ClassMeta>> metas_;
    std::unordered_map<std::int32_t, Nrbf::ValueKind> kinds_;
    std::unordered_map<std::int32_t, std::string> strings_;
    std::vector<std::int32_t> references_;
    std::vector<std::pair<std::size_t, std::int32_t>> pendingRootReferences_;
};

}  // namespace

void Nrbf::WriteLengthPrefixedString(std::string& out, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max()))
        throw std::length_error("A string too long for a length-prefixed string");
    auto n = static_cast<std::uint32_t>(text.size());
    do {
        auto group = static_cast<std::uint8_t>(n & 0x7F);
        n >>= 7;
        out.push_back(static_cast<char>(n ? (group | 0x80) : group));
    } while (n);
    out.append(text);
}

std::string Nrbf::WriteStringClass(std::string_view libraryName, std::string_view className,
                                   const std::vector<StringMember>& members) {
    std::string out;
    std::size_t size = 64 + libraryName.size() + className.size();
    for (const auto& m : members) size += m.name.size() + m.value.size() + 16;
    out.reserve(size);

    out.push_back(static_cast<char>(kSerializedStreamHeader));
    PutI32(out, 1);   // root id
    PutI32(out, -1);  // header id
    PutI32(out, 1);   // major version
    PutI32(out, 0);   // minor version

    out.push_back(static_cast<char>(kBinaryLibrary));
    PutI32(out, 2);
    WriteLengthPrefixedString(out, libraryName);

    out.push_back(static_cast<char>(kClassWithMembersAndTypes));
    PutI32(out, 1);
    WriteLengthPrefixedString(out, className);
    PutI32(out, static_cast<std::int32_t>(members.size()));
    for (const auto& m : members) WriteLengthPrefixedString(out, m.name);
    for (std::size_t i = 0; i < members.size(); ++i) out.push_back(static_cast<char>(kString));
    PutI32(out, 2);  // library id

    std::int32_t id = 3;
    for (const auto& m : members) {
        out.push_back(static_cast<char>(kBinaryObjectString));
        PutI32(out, id++);
        WriteLengthPrefixedString(out, m.value);
    }
    out.push_back(static_cast<char>(kMessageEnd));
    return out;
}

const Nrbf::Member* Nrbf::Object::Find(std::string_view name) const {
    for (const auto& m : members)
        if (m.name == name) return &m;
    return nullptr;
}

const std::string* Nrbf::Object::FindString(std::string_view name) const {
    const Member* m = Find(name);
    return m && m->kind == ValueKind::String ? &m->text : nullptr;
}

Nrbf::ReadResult Nrbf::Read(std::string_view bytes, const Limits& limits) {
    return Parser(bytes, limits).Run();
}

}  // namespace engine
