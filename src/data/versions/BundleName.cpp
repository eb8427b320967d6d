#include "src/data/versions/BundleName.h"

#include <cctype>

namespace {
bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}
}  // namespace

bool BundleName::IsValid(std::string_view name, std::string* why) {
    if (name.empty()) return Refuse(why, "the name is empty");
    for (char c : name) {
        if (c == '\0') return Refuse(why, "the name holds a NUL");
        if (c == '\\') return Refuse(why, "the name holds a backslash");
        if (c == '?' || c == '#') return Refuse(why, "the name holds '?' or '#'");
    }
    if (name.front() == '/') return Refuse(why, "the name is absolute");
    if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0])))
        return Refuse(why, "the name starts with a drive letter");
    for (size_t begin = 0;;) {
        const size_t slash = name.find('/', begin);
        const std::string_view segment = name.substr(begin, slash == std::string_view::npos ? slash : slash - begin);
        if (segment.empty()) return Refuse(why, "the name has an empty segment");
        if (segment == "." || segment == "..") return Refuse(why, "the name has a '.' or '..' segment");
        if (slash == std::string_view::npos) return true;
        begin = slash + 1;
    }
}

std::optional<std::filesystem::path> BundleName::Resolve(const std::filesystem::path& root, std::string_view name) {
    if (!IsValid(name)) return std::nullopt;
    std::error_code ec;
    const auto base = std::filesystem::weakly_canonical(root, ec);
    if (ec) return std::nullopt;
    const auto path = std::filesystem::weakly_canonical(base / std::string(name), ec);
    if (ec) return std::nullopt;
    auto b = base.begin();
    auto p = path.begin();
    for (; b != base.end(); ++b, ++p) {
        if (b->empty()) continue;
        if (p == path.end() || *p != *b) return std::nullopt;
    }
    if (p == path.end()) return std::nullopt;  // the root itself
    return root / std::string(name);
}
