/*
 * Turns dotted text or a host name into normalised IPv4 text, by a strict hand-written scan or
 * through the system resolver.
 */
#include "engine/net/Ipv4.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <sys/socket.h>

namespace Engine::Ipv4 {

std::optional<std::string> Parse(std::string_view text) {
    std::string out;
    int parts = 0;
    size_t i = 0;
    while (parts < 4) {
        int value = 0, digits = 0;
        // Reads up to four digits so that "1234" is seen as too long, while value stays at 9999 or
        // less and cannot overflow.
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && digits < 4) {
            value = value * 10 + (text[i] - '0');
            ++digits;
            ++i;
        }
        if (digits == 0 || digits > 3 || value > 255) return std::nullopt;
        if (parts) out += '.';
        out += std::to_string(value);
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return std::nullopt;
            ++i;
        }
    }
    if (i != text.size()) return std::nullopt;
    return out;
}

std::optional<std::string> ResolveFirst(const std::string& host, std::string* error) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Without a socket type the resolver may list the same address once for each type.
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* list = nullptr;
    int rc = getaddrinfo(host.c_str(), nullptr, &hints, &list);
    if (rc != 0) {
        if (error) *error = gai_strerror(rc);
        return std::nullopt;
    }
    std::optional<std::string> result;
    for (addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family != AF_INET) continue;
        char buf[INET_ADDRSTRLEN] = {};
        auto* sin = reinterpret_cast<sockaddr_in*>(a->ai_addr);
        if (inet_ntop(AF_INET, &sin->sin_addr, buf, sizeof buf)) {
            result = buf;
            break;
        }
    }
    freeaddrinfo(list);
    if (!result && error) *error = "no IPv4 address";
    return result;
}

}  // namespace Engine::Ipv4
