/*
 * Sends a signed binding token and turns the answer into a BindAccountReply, trying further API
 * bases when a request fails. Send packs the token, the callback and shared references to the
 * seams and the pass counter into an Attempt; Pass issues the request and calls itself from the
 * reply handler until a base answers or the passes run out.
 */
#include "src/net/AccountBinding.h"

#include "engine/core/Console.h"
#include "engine/platform/JsonWebToken.h"
#include "src/base/codec/EncrypUtil.h"

namespace Quarn {

struct AccountBinding::Attempt {
    std::shared_ptr<const Seams> seams;
    std::shared_ptr<int> passesMade;
    std::string token;
    Done done;
    int pass = 0;
};

AccountBinding::AccountBinding(Seams seams) : m_Seams(std::make_shared<const Seams>(std::move(seams))) {}

// For user id 7 the binding claims are "G-7" and the digest of "PW-7". Both passwords enter the
// token as digests only.
std::string AccountBinding::BuildToken(std::string_view guestAccount, std::string_view guestPassword,
                                       std::string_view channel, std::string_view platformUserId,
                                       std::string_view signingKey) {
    const std::string userId(platformUserId);
    return Engine::JsonWebToken::EncodeHS256({{"account", std::string(guestAccount)},
                                              {"password", EncrypUtil::SHA256(guestPassword)},
                                              {"channel", std::string(channel)},
                                              {"bind_account", "G-" + userId},
                                              {"bind_password", EncrypUtil::SHA256("PW-" + userId)}},
                                             signingKey);
}

void AccountBinding::Send(std::string token, Done done) {
    auto attempt = std::make_shared<Attempt>();
    attempt->seams = m_Seams;
    attempt->passesMade = m_PassesMade;
    attempt->token = std::move(token);
    attempt->done = std::move(done);
    Pass(attempt);
}

void AccountBinding::Pass(const std::shared_ptr<Attempt>& attempt) {
    ++attempt->pass;
    ++*attempt->passesMade;
    const Seams& seams = *attempt->seams;
    // The path is read anew on each pass, which is how a retry picks up the base chosen by
    // SetNextDomain.
    std::string url = seams.BindAccountPath() + "?token=" + attempt->token;
    seams.Get(url, [attempt](bool hasError, const std::string& value) {
        if (hasError) {
            // With ApiBaseCount 3, failures of passes 1 and 2 move on and a failure of pass 3 ends
            // in a refusal. A count of 0 still allows one pass.
            if (attempt->pass < std::max(1, attempt->seams->ApiBaseCount)) {
                attempt->seams->SetNextDomain();
                Pass(attempt);
                return;
            }
            Engine::Console::Error("bind_account: no API base answered after {} passes", attempt->pass);
            if (attempt->done) attempt->done(BindAccountReply{});
            return;
        }
        Engine::Console::Log(value);
        // Any answered request ends the attempt, even when the service refuses the binding; only a
        // failed request moves to another base.
        BindAccountReply reply = BindAccountReply::Read(value);
        if (attempt->done) attempt->done(reply);
    });
}

}  // namespace Quarn
