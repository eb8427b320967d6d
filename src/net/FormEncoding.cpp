/*
 * Percent-encodes text byte by byte; a space becomes %20, not a plus sign.
 */
#include "src/net/FormEncoding.h"

namespace FormEncoding {

std::string Escape(std::string_view text) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3 / 2);
    // The bytes must be unsigned: a negative char would give a negative index into kDigits. Byte
    // 0xC3 gives digits 12 and 3, hence %C3.
    for (unsigned char c : text) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
            c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kDigits[c >> 4];
            out += kDigits[c & 15];
        }
    }
    return out;
}

}  // namespace FormEncoding
