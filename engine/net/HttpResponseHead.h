#pragma once
// HttpResponseHead: the status line and header fields of one HTTP response, read line by line as
// the transfer delivers them. A new status line (a redirect, an interim 1xx) starts over, so the
// head describes the last response. Lines that are not well formed are skipped; nothing here
// trusts the peer.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

class HttpResponseHead {
public:
    // One raw header line as received, with or without its CR LF.
    void Feed(std::string_view line);
    void Clear();

    int StatusCode() const { return m_Status; }
    const std::string& Reason() const { return m_Reason; }
    const std::vector<std::pair<std::string, std::string>>& Fields() const { return m_Fields; }
    // The value of the first field of that name (ASCII letter case ignored).
    std::optional<std::string> Field(std::string_view name) const;

    // "HTTP/1.1 <code> <reason>": the reason as the peer sent it, else the standard phrase.
    static std::string StatusText(int code, std::string_view reason);
    static std::string_view StandardReason(int code);

private:
    int m_Status = 0;
    std::string m_Reason;
    std::vector<std::pair<std::string, std::string>> m_Fields;
};

}  // namespace Engine
