#pragma once
#include <string>
#include <string_view>

namespace engine {

// Typing out rich text: markup tags ("<color=#ff0000>", "</b>") stay whole and count as nothing;
// every other character counts once, as one UTF-8 code point (a stray byte counts as one).
// With richText false, tags are plain characters like the rest.
class TextTyping {
public:
    // Visible characters of the text.
    static int CountCharacters(std::string_view text, bool richText = true);
    // The first `count` visible characters with every tag met on the way, and the closing tags of
    // the ones still open, so each prefix is well-formed markup. Writes into `out` (its storage is
    // reused, so typing a line makes no allocation once `out` has grown).
    static void VisiblePrefix(std::string_view text, int count, std::string& out, bool richText = true);
    static std::string VisiblePrefix(std::string_view text, int count, bool richText = true);
    // Length in bytes of the tag starting at `pos`, or 0 when no tag starts there.
    static size_t TagLength(std::string_view text, size_t pos);
    // Length in bytes of the character starting at `pos` (1 for a byte that starts no valid sequence).
    static size_t CharLength(std::string_view text, size_t pos);
};

}  // namespace engine
