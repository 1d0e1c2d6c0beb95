#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The .NET Remoting Binary Format (MS-NRBF), as BinaryFormatter writes it for one object.
// The writer makes a stream for a class whose members are all strings; the reader takes any
// well-formed object stream apart, checks it against the standard, and hands back the root
// object's class name and its members (strings resolved through references). A stream that is
// cut short, malformed, of another version or a remoting message is refused with an error text;
// the reader never reads outside the bytes it is given and bounds its nesting. What the standard
// reader takes, it takes too, with a warning: bytes after the message end are ignored, and text
// that is not valid UTF-8 decodes with U+FFFD for each ill-formed sequence.
class Nrbf {
public:
    struct StringMember {
        std::string name;
        std::string value;
    };

    // Header (root id 1, header id -1, version 1.0), BinaryLibrary (id 2), the class record
    // (object id 1, every member of binary type String, library 2), one BinaryObjectString per
    // member (object ids 3, 4, ...) and MessageEnd.
    static std::string WriteStringClass(std::string_view libraryName, std::string_view className,
                                        const std::vector<StringMember>& members);
    // A LengthPrefixedString: the UTF-8 byte count in 7-bit groups (1 to 5 bytes), then the bytes.
    static void WriteLengthPrefixedString(std::string& out, std::string_view text);

    enum class ValueKind {
        Null,       // ObjectNull or a null-multiple record
        String,     // a BinaryObjectString, inline or by reference
        Primitive,  // a primitive value; `text` holds it in invariant text form
        Object,     // another class instance
        Array,      // an array record
    };

    struct Member {
        std::string name;
        ValueKind kind = ValueKind::Null;
        std::string text;  // the string, or the primitive's text
    };

    struct Object {
        std::string className;
        std::string libraryName;  // empty for a system class
        std::vector<Member> members;

        const Member* Find(std::string_view name) const;
        // The member's string, or null when the member is missing or not a string.
        const std::string* FindString(std::string_view name) const;
    };

    struct Limits {
        int maxDepth = 32;                // nested inline objects and arrays
        std::size_t maxMembers = 65536;   // per class
        std::size_t maxObjects = 1 << 20; // per stream
    };

    struct ReadResult {
        std::optional<Object> root;
        std::string error;                  // set exactly when root is empty
        std::vector<std::string> warnings;  // what was read leniently, for a root that was read
    };

    static ReadResult Read(std::string_view bytes, const Limits& limits);
    static ReadResult Read(std::string_view bytes) { return Read(bytes, Limits{}); }
};

}  // namespace engine
