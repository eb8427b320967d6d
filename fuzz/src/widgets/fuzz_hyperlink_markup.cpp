// The hyperlink text's markup: links and tags found in any bytes (ill-formed UTF-8 included), and
// the processed text with its link ranges. Every link found lies inside the text, in order, with
// its target and label inside its markup; the processed text keeps every byte outside the links.
#include "engine/core/Console.h"
#include "src/widgets/HyperlinkMarkup.h"
#include "src/widgets/HyperlinkText.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (Engine::Console::SetEcho(false), true);
    (void)quiet;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<Quarn::HyperlinkMarkup::Link> links;
    Quarn::HyperlinkMarkup::FindLinks(text, links);
    size_t previousEnd = 0;
    size_t outside = 0;
    for (const auto& l : links) {
        if (l.begin < previousEnd || l.end > text.size() || l.targetBegin >= l.targetEnd ||
            l.targetEnd >= l.labelBegin || l.labelBegin > l.labelEnd || l.labelEnd > l.end || l.begin >= l.targetBegin)
            __builtin_trap();
        outside += l.begin - previousEnd;
        previousEnd = l.end;
    }
    outside += text.size() - previousEnd;
    if (Quarn::HyperlinkMarkup::TagLength(text) > Quarn::HyperlinkMarkup::Length(text)) __builtin_trap();

    auto component = std::make_shared<Quarn::HyperlinkText>();
    const std::string drawn = component->GetDealedText(text);
    if (component->hrefInfos.size() != links.size() || drawn.size() < outside) __builtin_trap();
    return 0;
}
