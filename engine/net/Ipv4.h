#pragma once
// IPv4 address text: parsing dotted quads and the blocking name look-up of the game-server
// connection (the first IPv4 address the resolver gives).

#include <optional>
#include <string>
#include <string_view>

namespace Engine::Ipv4 {

// "a.b.c.d" with every part 0..255 written in 1 to 3 ASCII digits; the text normalised.
std::optional<std::string> Parse(std::string_view text);
// Blocking: the first IPv4 address of the host name, or nullopt (with the resolver's reason).
std::optional<std::string> ResolveFirst(const std::string& host, std::string* error = nullptr);

}  // namespace Engine::Ipv4
