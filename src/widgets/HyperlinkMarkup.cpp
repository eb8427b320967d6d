/*
 * Finds links and measures tags in UTF-8 text with plain forward scans. FindLinks tries LinkAt at
 * each '<' and resumes behind a match, while the length functions step through the text with
 * DecodeUtf8, which advances the position it is given. Link offsets are bytes but lengths are code
 * points, so the two must not be mixed.
 */
#include "src/widgets/HyperlinkMarkup.h"

#include "engine/text/NumberParse.h"
#include "engine/text/Utf.h"

namespace Quarn::HyperlinkMarkup {
namespace {
constexpr std::string_view kOpen = "<a href=";
constexpr std::string_view kClose = "</a>";

// The link starting at pos, if one does.
bool LinkAt(std::string_view text, size_t pos, Link& link) {
    if (text.substr(pos, kOpen.size()) != kOpen) return false;
    size_t p = pos + kOpen.size();
    const size_t targetBegin = p;
    while (p < text.size()) {
        // Decoding moves next, not p, so on a break p still points at the character that ended the
        // target.
        size_t next = p;
        const char32_t cp = Engine::Text::DecodeUtf8(text, next);
        if (cp == U'>' || cp == U'\n' || Engine::Text::IsWhiteSpace(cp)) break;
        p = next;
    }
    if (p == targetBegin || p >= text.size() || text[p] != '>') return false;
    const size_t targetEnd = p;
    const size_t labelBegin = p + 1;
    const size_t close = text.find(kClose, labelBegin);
    if (close == std::string_view::npos) return false;
    if (text.substr(labelBegin, close - labelBegin).find('\n') != std::string_view::npos) return false;
    // For "<a href=x>hi</a>" at pos 0 the target is bytes 8 to 9, the label 10 to 12 and the end
    // 16. An empty label is accepted, with labelBegin equal to labelEnd.
    link = {pos, close + kClose.size(), targetBegin, targetEnd, labelBegin, close};
    return true;
}
}  // namespace

void FindLinks(std::string_view text, std::vector<Link>& out) {
    out.clear();
    size_t pos = 0;
    while ((pos = text.find('<', pos)) != std::string_view::npos) {
        Link link{};
        if (LinkAt(text, pos, link)) {
            out.push_back(link);
            pos = link.end;
        } else {
            // Stepping just past the failed '<' lets a valid link that starts inside a malformed
            // one still be found.
            ++pos;
        }
    }
}

size_t TagLength(std::string_view text) {
    size_t total = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        if (text[pos] != '<') {
            Engine::Text::DecodeUtf8(text, pos);
            continue;
        }
        // '<', at least one character that is not a newline, then the first '>'.
        size_t p = pos + 1;
        size_t chars = 1;
        bool matched = false;
        while (p < text.size()) {
            size_t at = p;
            const char32_t cp = Engine::Text::DecodeUtf8(text, p);
            if (cp == U'\n') break;
            ++chars;
            // The second test demands a character between the brackets: "<>" is no tag, while
            // "<>>" is one of length 3.
            if (cp == U'>' && at > pos + 1) {
                matched = true;
                break;
            }
        }
        if (matched) {
            total += chars;
            pos = p;
        } else {
            ++pos;  // no tag here: go on from the next character
        }
    }
    return total;
}

size_t NonWhiteSpaceLength(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size();)
        if (!Engine::Text::IsWhiteSpace(Engine::Text::DecodeUtf8(text, pos))) ++n;
    return n;
}

size_t Length(std::string_view text) {
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n) Engine::Text::DecodeUtf8(text, pos);
    return n;
}

}  // namespace Quarn::HyperlinkMarkup
