/*
 * Maps content addresses to files below a root folder. Resolve and Exists both pass the address
 * through IsSafeAddress before joining it to the root, and ReadText goes through Resolve. The
 * check looks at the text alone and never touches the disk.
 */
#include "engine/content/ContentRoot.h"

#include "engine/core/Console.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Engine {

bool ContentRoot::IsSafeAddress(std::string_view address, std::string* why) {
    auto refuse = [&](const char* reason) {
        if (why) *why = reason;
        return false;
    };
    if (address.empty()) return refuse("empty address");
    if (address.find('\0') != std::string_view::npos) return refuse("NUL in address");
    if (address.front() == '/' || address.front() == '\\') return refuse("absolute path");
    // isalpha is undefined for negative values, hence the cast to unsigned char.
    if (address.size() >= 2 && address[1] == ':' && std::isalpha(static_cast<unsigned char>(address[0])))
        return refuse("absolute path");
    size_t start = 0;
    // With <=, the empty segment after a trailing slash is visited too, and start never passes the
    // end inside the loop. Only a whole ".." segment is refused: "UI/../X" fails, "UI/..X" passes.
    while (start <= address.size()) {
        size_t end = address.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = address.size();
        std::string_view seg = address.substr(start, end - start);
        if (seg == "..") return refuse("\"..\" in address");
        start = end + 1;
    }
    return true;
}

std::optional<std::filesystem::path> ContentRoot::Resolve(std::string_view address) const {
    std::string why;
    if (!IsSafeAddress(address, &why)) {
        std::string shown(address.substr(0, address.find('\0')));
        Console::Error("content address \"{}\" refused: {}", shown, why);
        return std::nullopt;
    }
    std::string rel(address);
    for (char& c : rel)
        if (c == '\\') c = '/';
    return m_Root / std::filesystem::path(rel);
}

bool ContentRoot::ReadText(std::string_view address, std::string& out) const {
    auto path = Resolve(address);
    if (!path) return false;
    // Binary mode keeps the bytes as stored, without newline translation. On failure out is left
    // as it was.
    std::ifstream in(*path, std::ios::binary);
    if (!in) {
        Console::Error("content \"{}\" not found under {}", address, m_Root.string());
        return false;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

bool ContentRoot::Exists(std::string_view address) const {
    std::string why;
    if (!IsSafeAddress(address, &why)) return false;
    std::string rel(address);
    for (char& c : rel)
        if (c == '\\') c = '/';
    // The error_code overload reports file system errors as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(m_Root / rel, ec);
}

}  // namespace Engine
