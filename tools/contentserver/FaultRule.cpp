/*
 * Turns the comma-separated text into a FaultRule; a later item overwrites an earlier one of the
 * same key, and the first item that does not fit makes the whole text fail.
 */
#include "tools/contentserver/FaultRule.h"

#include <charconv>

namespace Tools {
namespace {
// The number must fill the whole text and fit the type: an empty text, "5x" and "+5" are refused.
template <class I>
bool ReadNumber(std::string_view text, I& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::optional<FaultRule> FaultRule::Parse(std::string_view text) {
    FaultRule rule;
    while (!text.empty()) {
        size_t comma = text.find(',');
        std::string_view item = text.substr(0, comma);
        // A comma at the end leaves nothing to read and is accepted, while a leading or doubled
        // comma gives an empty key and is refused.
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
        size_t eq = item.find('=');
        std::string_view key = item.substr(0, eq);
        // Without "=", key is the whole item and value is empty, so "wrong" passes and "status"
        // alone fails.
        std::string_view value = eq == std::string_view::npos ? std::string_view() : item.substr(eq + 1);
        bool ok = true;
        if (key == "status")
            ok = ReadNumber(value, rule.status) && rule.status >= 100 && rule.status <= 599;
        else if (key == "delay")
            ok = ReadNumber(value, rule.delayMs) && rule.delayMs >= 0;
        else if (key == "pause")
            ok = ReadNumber(value, rule.chunkPauseMs) && rule.chunkPauseMs >= 0;
        else if (key == "drop")
            ok = ReadNumber(value, rule.dropAfterBytes) && rule.dropAfterBytes >= 0;
        else if (key == "times")
            ok = ReadNumber(value, rule.times) && rule.times >= 0;
        else if (key == "wrong" && value.empty())
            rule.wrongBytes = true;
        else if (key == "ignore-range" && value.empty())
            rule.ignoreRange = true;
        else if (key == "wrong-range" && value.empty())
            rule.wrongRange = true;
        else
            ok = false;
        if (!ok) return std::nullopt;
    }
    return rule;
}

}  // namespace Tools
