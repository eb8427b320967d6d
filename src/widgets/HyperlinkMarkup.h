#pragma once
// HyperlinkMarkup: the link and tag patterns of HyperlinkText, matched by hand over UTF-8 (no
// backtracking regex: the scan is linear and safe on long texts). Lengths count code points.
//
// Link: "<a href=" (case-sensitive), then a target of one or more characters that are none of
// '>', newline and white space, then '>'; then the shortest label up to the first "</a>", with no
// newline in between. A target that stops at anything but '>' is no link there. Links do not
// overlap; the scan goes left to right.
// Tag: from a '<', the first '>' at least two characters later with no newline in between.
// White space is the Unicode White_Space set.

#include <cstddef>
#include <string_view>
#include <vector>

namespace Quarn::HyperlinkMarkup {

struct Link {
    size_t begin, end;              // the whole markup, in bytes
    size_t targetBegin, targetEnd;  // group 1
    size_t labelBegin, labelEnd;    // group 2
};

// Every link of the text, in order (out is cleared first).
void FindLinks(std::string_view text, std::vector<Link>& out);
// Summed length of every tag match in the text.
size_t TagLength(std::string_view text);
// Code points of the text that are not white space.
size_t NonWhiteSpaceLength(std::string_view text);
size_t Length(std::string_view text);

}  // namespace Quarn::HyperlinkMarkup
