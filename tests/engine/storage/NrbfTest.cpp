#include "engine/storage/Nrbf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include <fmt/format.h>

using engine::Nrbf;
using Kind = engine::Nrbf::ValueKind;

namespace {

// Little helper for writing streams by hand, field by field as the standard lays them out.
struct Bytes {
    std::string s;
    Bytes& u8(int v) {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& i32(std::int32_t v) {
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<std::uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& f64(double d) {
        std::uint64_t u;
        std::memcpy(&u, &d, 8);
        for (int i = 0; i < 8; ++i) s.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& f32(float f) {
        std::uint32_t u;
        std::memcpy(&u, &f, 4);
        return i32(static_cast<std::int32_t>(u));
    }
    Bytes& lps(std::string_view text) {  // short strings only: one length byte
        s.push_back(static_cast<char>(text.size()));
        s.append(text);
        return *this;
    }
    Bytes& header(std::int32_t root = 1, std::int32_t major = 1, std::int32_t minor = 0) {
        return u8(0).i32(root).i32(-1).i32(major).i32(minor);
    }
    Bytes& library(std::int32_t id, std::string_view name) { return u8(12).i32(id).lps(name); }
    Bytes& stringClass(std::int32_t id, std::string_view name, std::vector<std::string_view> members, std::int32_t lib) {
        u8(5).i32(id).lps(name).i32(static_cast<std::int32_t>(members.size()));
        for (auto m : members) lps(m);
        for (std::size_t i = 0; i < members.size(); ++i) u8(1);
        return i32(lib);
    }
    Bytes& string(std::int32_t id, std::string_view text) { return u8(6).i32(id).lps(text); }
    Bytes& end() { return u8(11); }
};

std::string Hex(std::string_view bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

const char* kEnvelope = "Okv.BinaryData.BinaryDataManager+StringData";

}  // namespace

TEST(Nrbf, WritesTheEnvelopeByteForByte) {
    // Derived field by field from the standard's record layouts.
    static const char expected[] =
        // SerializationHeaderRecord: type 0, RootId 1, HeaderId -1, MajorVersion 1, MinorVersion 0
        "\x00" "\x01\x00\x00\x00" "\xff\xff\xff\xff" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
        // BinaryLibrary: type 12, LibraryId 2, LibraryName "Lib"
        "\x0c" "\x02\x00\x00\x00" "\x03" "Lib"
        // ClassWithMembersAndTypes: type 5, ObjectId 1, Name (43 bytes), MemberCount 1, "St",
        // BinaryTypeEnum String (1), no additional info, LibraryId 2
        "\x05" "\x01\x00\x00\x00" "\x2b" "Okv.BinaryData.BinaryDataManager+StringData" "\x01\x00\x00\x00"
        "\x02" "St" "\x01" "\x02\x00\x00\x00"
        // BinaryObjectString: type 6, ObjectId 3, Value "{}"
        "\x06" "\x03\x00\x00\x00" "\x02" "{}"
        // MessageEnd
        "\x0b";
    const std::string expectedBytes(expected, sizeof expected - 1);
    ASSERT_EQ(expectedBytes.size(), 17u + 9 + (1 + 4 + 1 + 43 + 4 + 3 + 1 + 4) + (1 + 4 + 1 + 2) + 1);
    EXPECT_EQ(Hex(Nrbf::WriteStringClass("Lib", kEnvelope, {{"St", "{}"}})), Hex(expectedBytes));
}

TEST(Nrbf, GivesEachMemberItsOwnStringRecord) {
    std::string bytes = Nrbf::WriteStringClass("L", "C", {{"A", "x"}, {"B", ""}});
    Bytes expected;
    expected.header().library(2, "L");
    expected.u8(5).i32(1).lps("C").i32(2).lps("A").lps("B").u8(1).u8(1).i32(2);
    expected.string(3, "x").string(4, "").end();
    EXPECT_EQ(Hex(bytes), Hex(expected.s));

    auto read = Nrbf::Read(bytes);
    ASSERT_TRUE(read.root) << read.error;
    EXPECT_EQ(read.root->className, "C");
    EXPECT_EQ(read.root->libraryName, "L");
    ASSERT_NE(read.root->FindString("A"), nullptr);
    EXPECT_EQ(*read.root->FindString("A"), "x");
    ASSERT_NE(read.root->FindString("B"), nullptr);
    EXPECT_EQ(*read.root->FindString("B"), "");
}

TEST(Nrbf, LengthPrefixUsesSevenBitGroups) {
    const struct {
        std::size_t length;
        const char* prefix;
    } cases[] = {
        {0, "00"},           {1, "01"},           {127, "7f"},          {128, "80 01"},
        {300, "ac 02"},      {16383, "ff 7f"},    {16384, "80 80 01"},  {2097151, "ff ff 7f"},
        {2097152, "80 80 80 01"},
    };
    for (const auto& c : cases) {
        std::string text(c.length, 'j');
        std::string out;
        Nrbf::WriteLengthPrefixedString(out, text);
        std::string prefix = out.substr(0, out.size() - c.length);
        EXPECT_EQ(Hex(prefix), c.prefix) << c.length;
        EXPECT_EQ(out.substr(prefix.size()), text);
    }
}

TEST(Nrbf, LongStringsRoundTrip) {
    for (std::size_t length : {127u, 128u, 200u, 16383u, 16384u, 20000u, 3000000u}) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i) text.push_back(static_cast<char>('a' + i % 26));
        auto read = Nrbf::Read(Nrbf::WriteStringClass("Lib", kEnvelope, {{"St", text}}));
        ASSERT_TRUE(read.root) << length << ": " << read.error;
        ASSERT_NE(read.root->FindString("St"), nullptr);
        EXPECT_EQ(*read.root->FindString("St"), text) << length;
    }
}

TEST(Nrbf, ReadsWhatBinaryFormatterWritesForAClass) {
    Bytes b;
    b.header().library(2, "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    // ClassWithMembersAndTypes with primitive, string, object, array and class members.
    b.u8(5).i32(1).lps("Okv.Sample").i32(9);
    for (auto m : {"count", "ok", "name", "alias", "nothing", "boxed", "tags", "child", "more"}) b.lps(m);
    b.u8(0).u8(0).u8(1).u8(1).u8(1).u8(2).u8(6).u8(4).u8(5);  // binary types
    b.u8(8).u8(1);                                            // count: Int32, ok: Boolean
    b.lps("Okv.Child").i32(2);                                // child: Class in library 2
    b.i32(2);                                                 // the class's library
    b.i32(42).u8(1);                                          // count, ok (untyped primitives)
    b.string(3, "Ann");                                       // name
    b.u8(9).i32(3);                                           // alias: MemberReference to 3
    b.u8(10);                                                 // nothing: ObjectNull
    b.u8(8).u8(11).f32(1.5f);                                 // boxed: MemberPrimitiveTyped Single
    b.u8(9).i32(5);                                           // tags: reference to array 5
    b.u8(9).i32(6);                                           // child: reference to object 6
    b.u8(9).i32(9);                                           // more: reference to array 9
    // ArraySingleString 5: "a", two nulls, a reference back to "Ann".
    b.u8(17).i32(5).i32(4).string(7, "a").u8(13).u8(2).u8(9).i32(3);
    // The child: a system class with one Double member.
    b.u8(4).i32(6).lps("Okv.Child").i32(1).lps("v").u8(0).u8(6).f64(2.25);
    // ArraySingleObject 9 holding a second child that reuses the metadata of object 6.
    b.u8(16).i32(9).i32(2).u8(1).i32(10).i32(6).f64(-1).u8(10);
    b.end();

    auto read = Nrbf::Read(b.s);
    ASSERT_TRUE(read.root) << read.error;
    const auto& root = *read.root;
    EXPECT_EQ(root.className, "Okv.Sample");
    EXPECT_EQ(root.libraryName, "Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    const struct {
        const char* name;
        Kind kind;
        const char* text;
    } expected[] = {
        {"count", Kind::Primitive, "42"}, {"ok", Kind::Primitive, "true"},   {"name", Kind::String, "Ann"},
        {"alias", Kind::String, "Ann"},   {"nothing", Kind::Null, ""},       {"boxed", Kind::Primitive, "1.5"},
        {"tags", Kind::Array, ""},        {"child", Kind::Object, ""},       {"more", Kind::Array, ""},
    };
    ASSERT_EQ(root.members.size(), std::size(expected));
    for (std::size_t i = 0; i < root.members.size(); ++i) {
        EXPECT_EQ(root.members[i].name, expected[i].name);
        EXPECT_EQ(root.members[i].kind, expected[i].kind) << expected[i].name;
        EXPECT_EQ(root.members[i].text, expected[i].text) << expected[i].name;
    }
    EXPECT_EQ(root.FindString("count"), nullptr) << "a primitive is not a string";
}

TEST(Nrbf, RefusesEveryCutOfAValidStream) {
    std::string whole = Nrbf::WriteStringClass("Lib", kEnvelope, {{"St", std::string(300, 'x')}});
    ASSERT_TRUE(Nrbf::Read(whole).root);
    for (std::size_t n = 0; n < whole.size(); ++n) {
        // A copy of exactly n bytes, so the sanitizer sees any read past the cut.
        std::unique_ptr<char[]> cut(new char[n + 1]);
        std::memcpy(cut.get(), whole.data(), n);
        auto read = Nrbf::Read(std::string_view(cut.get(), n));
        EXPECT_FALSE(read.root) << n;
        EXPECT_FALSE(read.error.empty()) << n;
    }
}

TEST(Nrbf, RefusesMalformedAndForeignStreams) {
    auto envelopeAfter = [](Bytes b) { return b.library(2, "L").stringClass(1, "C", {"St"}, 2).string(3, "x").end().s; };
    auto deep = [](int levels) {
        Bytes b;
        b.header().library(2, "L");
        b.u8(5).i32(1).lps("Node").i32(1).lps("next").u8(2).i32(2);
        for (int i = 0; i < levels; ++i) b.u8(1).i32(2 + i).i32(1);  // ClassWithId reusing Node
        b.u8(10);
        return b.end().s;
    };
    const struct {
        const char* what;
        std::string bytes;
        const char* error;
    } cases[] = {
        {"empty", "", "empty"},
        {"a zip file", "PK\x03\x04 not a stream", "does not begin with a stream header"},
        {"another version", envelopeAfter(Bytes().header(1, 2, 0)), "Unsupported format version 2.0"},
        {"a remoting call", Bytes().header().u8(21).i32(0).s, "remoting message"},
        {"a string as root", Bytes().header().string(1, "x").end().s, "not a class instance"},
        {"no root object", envelopeAfter(Bytes().header(7)), "root object 7 is not in the stream"},
        {"unknown record", Bytes().header().u8(99).s, "unknown record type 99"},
        {"undeclared library", Bytes().header().stringClass(1, "C", {"St"}, 5).string(3, "x").end().s, "library 5"},
        {"duplicate id", Bytes().header().library(2, "L").stringClass(1, "C", {"St"}, 2).string(1, "x").end().s, "used twice"},
        {"dangling reference", Bytes().header().library(2, "L").stringClass(1, "C", {"St"}, 2).u8(9).i32(8).end().s,
         "object 8, which is not in the stream"},
        {"bad 5-byte prefix", Bytes().header().library(2, "L").u8(5).i32(1).u8(0x80).u8(0x80).u8(0x80).u8(0x80).u8(0x08).s,
         "malformed length prefix"},
        {"length beyond the end", Bytes().header().library(2, "L").u8(5).i32(1).u8(0x90).u8(0x4e).s, "cut short"},
        {"class where a string is declared", Bytes().header().library(2, "L").stringClass(1, "C", {"St"}, 2)
             .stringClass(4, "D", {}, 2).end().s, "declared a string"},
        {"too many nulls", Bytes().header().library(2, "L").stringClass(1, "C", {"St"}, 2).u8(13).u8(2).end().s,
         "longer than the members"},
        {"member count beyond the bytes", Bytes().header().library(2, "L").u8(5).i32(1).lps("C").i32(1000000).s,
         "declares 1000000 members"},
        {"nested too deeply", deep(40), "nested too deeply"},
        {"message end inside an object", Bytes().header().library(2, "L").stringClass(1, "C", {"St"}, 2).end().s,
         "ends inside an object"},
        {"primitive type Null in a member", Bytes().header().library(2, "L").u8(5).i32(1).lps("C").i32(1).lps("n")
             .u8(0).u8(17).i32(2).end().s, "invalid primitive type 17"},
    };
    for (const auto& c : cases) {
        auto read = Nrbf::Read(c.bytes);
        EXPECT_FALSE(read.root) << c.what;
        EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
    }
    EXPECT_TRUE(Nrbf::Read(deep(20)).root) << "moderate nesting is fine";
}

// The standard reader stops at the message end and never sees what follows it.
TEST(Nrbf, IgnoresBytesAfterTheMessageEndWithAWarning) {
    const std::string stream = Nrbf::WriteStringClass("L", kEnvelope, {{"St", "{}"}});
    const struct {
        const char* what;
        std::string after;
    } cases[] = {
        {"one byte", "!"},
        {"the tail of a longer old file", std::string(300, '\x00')},
        {"a second stream", Nrbf::WriteStringClass("L", kEnvelope, {{"St", "[]"}})},
    };
    for (const auto& c : cases) {
        auto read = Nrbf::Read(stream + c.after);
        ASSERT_TRUE(read.root) << c.what << ": " << read.error;
        EXPECT_EQ(*read.root->FindString("St"), "{}") << c.what;
        ASSERT_EQ(read.warnings.size(), 1u) << c.what;
        EXPECT_EQ(read.warnings[0], fmt::format("{} bytes after the end of the stream at byte {} were ignored",
                                                c.after.size(), stream.size()));
    }
    EXPECT_TRUE(Nrbf::Read(stream).warnings.empty());
}

// Text decodes as the standard decoder decodes it: each maximal ill-formed part is one U+FFFD.
TEST(Nrbf, DecodesInvalidUtf8WithReplacementCharactersAndAWarning) {
    const std::string r = "\xEF\xBF\xBD";
    const struct {
        const char* what;
        std::string bytes;
        std::string text;
    } cases[] = {
        {"a byte that never starts a character", "a\xFF" "b", "a" + r + "b"},
        {"an overlong form", "\xC0\x80", r + r},
        {"a cut three-byte character at the end", "x\xE2\x82", "x" + r},
        {"a cut three-byte character inside", "\xE2\x82" "A", r + "A"},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"beyond the last code point", "\xF4\x90\x80\x80", r + r + r + r},
        {"a cut four-byte character", "\xF0\x9F\x98" "x", r + "x"},
        {"a lone continuation byte", "\x80" "ok", r + "ok"},
    };
    for (const auto& c : cases) {
        Bytes b;
        b.header().library(2, "L").stringClass(1, kEnvelope, {"St"}, 2).string(3, c.bytes).end();
        auto read = Nrbf::Read(b.s);
        ASSERT_TRUE(read.root) << c.what << ": " << read.error;
        EXPECT_EQ(*read.root->FindString("St"), c.text) << c.what;
        ASSERT_EQ(read.warnings.size(), 1u) << c.what;
        EXPECT_NE(read.warnings[0].find("a string at byte"), std::string::npos) << read.warnings[0];
        EXPECT_NE(read.warnings[0].find("U+FFFD"), std::string::npos) << read.warnings[0];
    }

    const std::string valid = "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80";
    auto read = Nrbf::Read(Nrbf::WriteStringClass("L", kEnvelope, {{"St", valid}}));
    ASSERT_TRUE(read.root);
    EXPECT_EQ(*read.root->FindString("St"), valid);
    EXPECT_TRUE(read.warnings.empty());

    // A character member reads the same way.
    Bytes withChar;
    withChar.header().library(2, "L").u8(5).i32(1).lps("C").i32(2).lps("c").lps("St").u8(0).u8(1).u8(3).i32(2)
        .u8(0xFF).string(3, "x").end();
    auto charRead = Nrbf::Read(withChar.s);
    ASSERT_TRUE(charRead.root) << charRead.error;
    EXPECT_EQ(charRead.root->Find("c")->text, r);
    EXPECT_EQ(*charRead.root->FindString("St"), "x");
    EXPECT_EQ(charRead.warnings.size(), 1u);
}

TEST(Nrbf, AcceptsAFiveBytePrefixWithinTheStandard) {
    Bytes b;
    b.header().library(2, "L").stringClass(1, "C", {"St"}, 2);
    b.u8(6).i32(3).u8(0x85).u8(0x80).u8(0x80).u8(0x80).u8(0x00).s += "hello";
    b.end();
    auto read = Nrbf::Read(b.s);
    ASSERT_TRUE(read.root) << read.error;
    EXPECT_EQ(*read.root->FindString("St"), "hello");
}

TEST(Nrbf, SurvivesRandomBytes) {
    std::mt19937 random(1234);
    std::string valid = Nrbf::WriteStringClass("Lib", kEnvelope, {{"St", "{\"a\":1}"}});
    for (int round = 0; round < 20000; ++round) {
        std::string bytes = valid;
        int flips = 1 + static_cast<int>(random() % 4);
        for (int f = 0; f < flips; ++f) bytes[random() % bytes.size()] = static_cast<char>(random());
        if (round % 3 == 0) bytes.resize(random() % bytes.size());
        auto read = Nrbf::Read(bytes);
        EXPECT_EQ(read.root.has_value(), read.error.empty());
    }
}
