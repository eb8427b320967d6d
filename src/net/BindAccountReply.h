#pragma once
// The binding service's reply: {"ResultCode": 1, "BindAccount": "G-7"}. Success needs a
// "ResultCode" whose text is "1" (the number 1 or the text "1"; 1.0 is not) and a text
// "BindAccount"; anything else, a reply that is not JSON included, is a refusal.

#include <string>
#include <string_view>

namespace Quarn {

struct BindAccountReply {
    bool Success = false;
    std::string BindAccount;

    static BindAccountReply Read(std::string_view text);
};

}  // namespace Quarn
