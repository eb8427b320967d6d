/*
 * Reads the binding service's JSON answer into a reply that starts out as a refusal. Each check
 * that fails returns it unchanged, so Success and BindAccount are set together, only after every
 * check has passed.
 */
#include "src/net/BindAccountReply.h"

#include "engine/core/Console.h"

#include <rapidjson/document.h>

namespace Quarn {

BindAccountReply BindAccountReply::Read(std::string_view text) {
    BindAccountReply reply;
    rapidjson::Document parsed;
    // The iterative parser keeps its state off the call stack, so deeply nested input cannot
    // exhaust it. The size is passed because a string_view need not end in a zero.
    parsed.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    const rapidjson::Value& doc = parsed;  // const: rapidjson's iterators compare cleanly
    if (parsed.HasParseError() || !parsed.IsObject()) {
        Engine::Console::Error("bind_account: the reply is not a JSON object");
        return reply;
    }
    auto code = doc.FindMember("ResultCode");
    if (code == doc.MemberEnd()) return reply;
    // The integer 1 or the text "1"; a fraction such as 1.0 is not the text "1".
    const bool one =
        (code->value.IsInt64() && code->value.GetInt64() == 1) ||
        (code->value.IsString() && std::string_view(code->value.GetString(), code->value.GetStringLength()) == "1");
    // Any other code is an ordinary refusal and is not logged here.
    if (!one) return reply;
    auto account = doc.FindMember("BindAccount");
    if (account == doc.MemberEnd() || !account->value.IsString() || account->value.GetStringLength() == 0) {
        Engine::Console::Error("bind_account: a success reply without a text \"BindAccount\" counts as a refusal");
        return reply;
    }
    reply.Success = true;
    reply.BindAccount.assign(account->value.GetString(), account->value.GetStringLength());
    return reply;
}

}  // namespace Quarn
