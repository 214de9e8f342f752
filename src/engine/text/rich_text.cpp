/*
 * Parses label markup in one pass into plain text, a style for each code point and a list of link
 * addresses. The parser keeps a current style that is stamped on every character it emits. An
 * opening tag saves that style on a stack before changing it, and a closing tag restores what was
 * saved. Whatever is not accepted as a tag is emitted as ordinary text.
 */
#include "engine/text/rich_text.h"

#include <optional>

#include "engine/text/utf8.h"

namespace atelier {
namespace {

enum class Tag { Bold, Italic, Color, Link };

struct Open {
    Tag tag;
    GlyphStyle before;  // the style to go back to when it closes
};

std::optional<int> hexDigit(char32_t c) {
    if (c >= U'0' && c <= U'9') return int(c - U'0');
    if (c >= U'a' && c <= U'f') return int(c - U'a' + 10);
    if (c >= U'A' && c <= U'F') return int(c - U'A' + 10);
    return std::nullopt;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Vec4> parseColor(std::u32string_view value) {
    if (value.size() != 7 && value.size() != 9) return std::nullopt;
    if (value[0] != U'#') return std::nullopt;
    float channels[4] = {1, 1, 1, 1};
    // Each step reads the two digits after position i, so 7 characters fill three channels and 9
    // fill four. "#ff8000" gives 1, 128/255 (about 0.502) and 0, with alpha left at 1.
    for (size_t i = 0; i + 1 < value.size(); i += 2) {
        auto high = hexDigit(value[i + 1]);
        auto low = i + 2 < value.size() ? hexDigit(value[i + 2]) : std::nullopt;
        if (!high || !low) return std::nullopt;
        channels[i / 2] = float(*high * 16 + *low) / 255.0f;
    }
    return Vec4(channels[0], channels[1], channels[2], channels[3]);
}

// The address of `a href="..."` (or 'single quotes', or none at all for a bare "a").
std::optional<std::u32string> linkAddress(std::u32string_view tag) {
    if (tag == U"a") return std::u32string();
    constexpr std::u32string_view kPrefix = U"a href=";
    if (tag.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    std::u32string_view value = tag.substr(kPrefix.size());
    // The length check comes first: a lone quote would otherwise count as both its own opening and
    // closing.
    if (value.size() < 2 || (value.front() != U'"' && value.front() != U'\'') ||
        value.back() != value.front())
        return std::nullopt;
    return std::u32string(value.substr(1, value.size() - 2));
}

class Parser {
public:
    RichText run(std::u32string_view markup) {
        for (size_t i = 0; i < markup.size(); ++i) {
            if (markup[i] == U'<') {
                const size_t close = markup.find(U'>', i + 1);
                // If the tag is refused, only the "<" is emitted and scanning goes on with the
                // next character. In "1 < 2 <b>x</b>" the first "<" pairs up to " 2 <b", which is
                // no tag, yet the real <b> is still found afterwards.
                if (close != std::u32string_view::npos && apply(markup.substr(i + 1, close - i - 1))) {
                    i = close;
                    continue;
                }
            }
            put(markup[i]);
        }
        // The result is moved out, so a Parser is good for a single run.
        return std::move(out_);
    }

private:
    // Text and styles grow only here, together, which keeps them the same length.
    void put(char32_t c) {
        out_.text += c;
        out_.styles.push_back(style_);
    }
    void open(Tag tag) { open_.push_back({tag, style_}); }
    bool close(Tag tag) {
        // Searches from the innermost tag outwards and drops everything opened after the match. In
        // "<b><i>x</b>y</i>" the </b> also ends the italic, so y is plain and the </i>, with
        // nothing left to close, appears as text.
        for (size_t i = open_.size(); i-- > 0;) {
            if (open_[i].tag != tag) continue;
            style_ = open_[i].before;
            open_.erase(open_.begin() + std::ptrdiff_t(i), open_.end());
            return true;
        }
        return false;
    }
    // False for a tag this markup does not know: it stays in the text.
    bool apply(std::u32string_view tag) {
        if (tag == U"br" || tag == U"br/" || tag == U"br /") {
            put(U'\n');
            return true;
        }
        if (tag == U"b" || tag == U"i") {
            // The tag must be pushed before the style changes, since the push saves the style to
            // return to.
            open(tag == U"b" ? Tag::Bold : Tag::Italic);
            (tag == U"b" ? style_.bold : style_.italic) = true;
            return true;
        }
        if (tag == U"/b") return close(Tag::Bold);
        if (tag == U"/i") return close(Tag::Italic);
        if (tag == U"/color") return close(Tag::Color);
        if (tag == U"/a") return close(Tag::Link);
        constexpr std::u32string_view kColor = U"color=";
        if (tag.substr(0, kColor.size()) == kColor) {
            auto color = parseColor(tag.substr(kColor.size()));
            // Refusing before the push leaves stack and style untouched, so a bad colour shows up
            // as text without affecting what follows.
            if (!color) return false;
            open(Tag::Color);
            style_.hasColor = true;
            style_.color = *color;
            return true;
        }
        if (auto address = linkAddress(tag)) {
            open(Tag::Link);
            // The size before the append is the index the new address is about to get; the first
            // link is 0.
            style_.link = int(out_.links.size());
            out_.links.push_back(encodeUtf8(*address));
            return true;
        }
        return false;
    }

    RichText out_;
    GlyphStyle style_;
    std::vector<Open> open_;
};

}  // namespace

RichText parseRichText(std::string_view markup) {
    if (!isValidUtf8(markup)) {
        RichText plain;
        plain.text = decodeUtf8(markup);
        // Sizing the styles to the decoded text keeps one default style per code point on this
        // path too.
        plain.styles.resize(plain.text.size());
        return plain;
    }
    return Parser().run(decodeUtf8(markup));
}

}  // namespace atelier
