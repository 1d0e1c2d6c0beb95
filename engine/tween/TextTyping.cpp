#include "engine/tween/TextTyping.h"

#include <cctype>

namespace engine {

namespace {

// The tag's name: after "<" or "</", up to "=", " " or ">".
std::string_view TagName(std::string_view tag, bool& closing) {
    size_t i = 1;
    closing = i < tag.size() && tag[i] == '/';
    if (closing) ++i;
    size_t start = i;
    while (i < tag.size() && tag[i] != '=' && tag[i] != ' ' && tag[i] != '>' && tag[i] != '/') ++i;
    return tag.substr(start, i - start);
}

bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
    return true;
}

// Open tags as (offset, length) into the text; a line of dialogue nests only a few deep.
struct TagStack {
    static constexpr int kMax = 32;
    size_t pos[kMax];
    size_t len[kMax];
    int n = 0;
    void Push(size_t p, size_t l) {
        if (n < kMax) {
            pos[n] = p;
            len[n] = l;
        }
        ++n;
    }
    // Pops the innermost open tag with that name; false when none is open.
    bool PopMatching(std::string_view text, std::string_view name) {
        for (int i = std::min(n, kMax) - 1; i >= 0; --i) {
            bool c;
            if (SameName(TagName(text.substr(pos[i], len[i]), c), name)) {
                for (int j = i; j + 1 < std::min(n, kMax); ++j) {
                    pos[j] = pos[j + 1];
                    len[j] = len[j + 1];
                }
                --n;
                return true;
            }
        }
        return false;
    }
};

}  // namespace

size_t TextTyping::TagLength(std::string_view text, size_t pos) {
    if (pos >= text.size() || text[pos] != '<') return 0;
    size_t i = pos + 1;
    if (i < text.size() && text[i] == '/') ++i;
    if (i >= text.size()) return 0;
    unsigned char first = static_cast<unsigned char>(text[i]);
    if (!std::isalpha(first) && first != '#') return 0;
    for (; i < text.size(); ++i) {
        char c = text[i];
        if (c == '>') return i - pos + 1;
        if (c == '<' || c == '\n') return 0;
    }
    return 0;
}

size_t TextTyping::CharLength(std::string_view text, size_t pos) {
    auto b = static_cast<unsigned char>(text[pos]);
    size_t n = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 1;
    if (pos + n > text.size()) return 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(text[pos + k]) & 0xC0) != 0x80) return 1;
    return n;
}

int TextTyping::CountCharacters(std::string_view text, bool richText) {
    int count = 0;
    for (size_t i = 0; i < text.size();) {
        if (size_t t = richText ? TagLength(text, i) : 0) {
            i += t;
            continue;
        }
        i += CharLength(text, i);
        ++count;
    }
    return count;
}

void TextTyping::VisiblePrefix(std::string_view text, int count, std::string& out, bool richText) {
    out.clear();
    if (!richText) {
        size_t i = 0;
        for (int shown = 0; i < text.size() && shown < count; ++shown) i += CharLength(text, i);
        out.append(text.substr(0, i));
        return;
    }
    TagStack open;
    size_t i = 0;
    int shown = 0;
    // Characters, with the tags among them, up to the count; closing tags right after the last
    // character come along too, so a finished word keeps its own closing tag.
    while (i < text.size()) {
        if (size_t t = TagLength(text, i)) {
            bool closing;
            std::string_view name = TagName(text.substr(i, t), closing);
            if (!closing && shown >= count) break;
            if (closing) open.PopMatching(text, name);
            else if (text[i + t - 2] != '/') open.Push(i, t);
            out.append(text.substr(i, t));
            i += t;
            continue;
        }
        if (shown >= count) break;
        size_t n = CharLength(text, i);
        out.append(text.substr(i, n));
        i += n;
        ++shown;
    }
    if (open.n == 0) return;
    // Close what the rest of the text closes, innermost first; tags opened and closed in the rest
    // cancel out, and a tag that is never closed stays open, as in the full text.
    TagStack later;
    for (; i < text.size() && open.n > 0;) {
        size_t t = TagLength(text, i);
        if (!t) {
            i += CharLength(text, i);
            continue;
        }
        bool closing;
        std::string_view name = TagName(text.substr(i, t), closing);
        if (!closing) {
            if (text[i + t - 2] != '/') later.Push(i, t);
        } else if (!later.PopMatching(text, name) && open.PopMatching(text, name)) {
            out.append(text.substr(i, t));
        }
        i += t;
    }
}

std::string TextTyping::VisiblePrefix(std::string_view text, int count, bool richText) {
    std::string out;
    VisiblePrefix(text, count, out, richText);
    return out;
}

}  // namespace engine
