#pragma once
// Form encoding of field values (application/x-www-form-urlencoded): every byte outside the
// unreserved set A-Z a-z 0-9 - . _ ~ is written as %XX.

#include <string>
#include <string_view>

namespace FormEncoding {

std::string Escape(std::string_view text);

}  // namespace FormEncoding
