#pragma once
// Binding a guest account to a platform account: the signed token and the request with its
// fail-over, without the screen. The HTTP GET, the binding address and the move to the next API
// base are seams, wired to the HTTP manager and the channel table by whoever creates it.
//
//   AccountBinding binding({.Get = ..., .BindAccountPath = ..., .SetNextDomain = ..., .ApiBaseCount = n});
//   binding.Send(AccountBinding::BuildToken(account, password, channel, userId, key),
//                [](const BindAccountReply& r) { r.Success ? enter(r.BindAccount) : tip(132); });
//
// A pass that fails (HasError) moves to the next API base and sends the same token again, for at
// most as many passes as there are API bases (at least one); then the binding is refused. Each
// Send has its own passes, so a Send from inside the done callback starts afresh. Neither the
// address, the token nor the key is written to the console.

#include "src/net/BindAccountReply.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Quarn {

class AccountBinding {
public:
    using Reply = std::function<void(bool hasError, const std::string& value)>;
    struct Seams {
        std::function<void(const std::string& url, Reply reply)> Get;
        std::function<std::string()> BindAccountPath;  // the current API base + "bind_account"
        std::function<void()> SetNextDomain;
        int ApiBaseCount = 1;
    };
    using Done = std::function<void(const BindAccountReply& reply)>;

    explicit AccountBinding(Seams seams);

    // The HS256 token of the binding: claims account, password (SHA-256 hex of the guest password),
    // channel, bind_account ("G-" + user id) and bind_password (SHA-256 hex of "PW-" + user id).
    static std::string BuildToken(std::string_view guestAccount, std::string_view guestPassword,
                                  std::string_view channel, std::string_view platformUserId,
                                  std::string_view signingKey);

    void Send(std::string token, Done done);

    int passesMade() const { return *m_PassesMade; }  // over every Send, for tests

private:
    struct Attempt;
    static void Pass(const std::shared_ptr<Attempt>& attempt);

    // Shared with the requests in flight, so a reply after this object is gone is still safe.
    std::shared_ptr<const Seams> m_Seams;
    std::shared_ptr<int> m_PassesMade = std::make_shared<int>(0);
};

}  // namespace Quarn
