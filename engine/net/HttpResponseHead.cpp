#include "engine/net/HttpResponseHead.h"

#include "engine/text/AsciiCase.h"
#include "engine/text/AsciiTrim.h"

namespace Engine {
namespace {

constexpr size_t kMaxFields = 256;
constexpr size_t kMaxLine = 16 * 1024;

// "HTTP/<version> <3 digits>[ <reason>]"
bool ParseStatusLine(std::string_view line, int& code, std::string& reason) {
    if (line.substr(0, 5) != "HTTP/") return false;
    size_t sp = line.find(' ');
    if (sp == std::string_view::npos) return false;
    std::string_view rest = line.substr(sp + 1);
    if (rest.size() < 3) return false;
    int value = 0;
    for (int i = 0; i < 3; ++i) {
        if (rest[i] < '0' || rest[i] > '9') return false;
        value = value * 10 + (rest[i] - '0');
    }
    if (rest.size() > 3 && rest[3] != ' ') return false;
    code = value;
    reason = std::string(Text::TrimAsciiWhiteSpace(rest.substr(3)));
    return true;
}

}  // namespace

void HttpResponseHead::Feed(std::string_view line) {
    if (line.size() > kMaxLine) return;
    line = Text::TrimAsciiWhiteSpace(line);
    if (line.empty()) return;
    int code = 0;
    std::string reason;
    if (ParseStatusLine(line, code, reason)) {
        m_Status = code;
        m_Reason = std::move(reason);
        m_Fields.clear();
        return;
    }
    size_t colon = line.find(':');
    if (colon == 0 || colon == std::string_view::npos || m_Fields.size() >= kMaxFields) return;
    std::string_view name = line.substr(0, colon);
    if (name.find_first_of(" \t") != std::string_view::npos) return;
    m_Fields.emplace_back(std::string(name), std::string(Text::TrimAsciiWhiteSpace(line.substr(colon + 1))));
}

void HttpResponseHead::Clear() {
    m_Status = 0;
    m_Reason.clear();
    m_Fields.clear();
}

std::optional<std::string> HttpResponseHead::Field(std::string_view name) const {
    for (const auto& [k, v] : m_Fields)
        if (Text::EqualsIgnoreAsciiCase(k, name)) return v;
    return std::nullopt;
}

std::string_view HttpResponseHead::StandardReason(int code) {
    switch (code) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 204:
            return "No Content";
        case 206:
            return "Partial Content";
        case 301:
            return "Moved Permanently";
        case 302:
            return "Found";
        case 304:
            return "Not Modified";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Payload Too Large";
        case 416:
            return "Range Not Satisfiable";
        case 429:
            return "Too Many Requests";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 502:
            return "Bad Gateway";
        case 503:
            return "Service Unavailable";
        case 504:
            return "Gateway Timeout";
        default:
            return "";
    }
}

std::string HttpResponseHead::StatusText(int code, std::string_view reason) {
    std::string text = "HTTP/1.1 " + std::to_string(code);
    // Code 404 without a reason gives "HTTP/1.1 404 Not Found"; a code with no phrase in the
    // table, such as 599, gives "HTTP/1.1 599" without a trailing space.
    std::string_view r = reason.empty() ? StandardReason(code) : reason;
    if (!r.empty()) {
        text += ' ';
        text += r;
    }
    return text;
}

}  // namespace Engine
