#include "src/data/versions/VersionFileReader.h"

#include <string_view>

#include "engine/core/Console.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/stream/MMO_MemoryStream.h"

namespace {
// White space as the runtime's Trim sees it, for the characters a content build may leave.
size_t BlankPrefix(std::string_view s) {
    static constexpr std::string_view kMulti[] = {"\xC2\xA0", "\xC2\x85", "\xE3\x80\x80", "\xEF\xBB\xBF"};
    size_t at = 0;
    for (;;) {
        if (at < s.size() && (s[at] == ' ' || (s[at] >= '\t' && s[at] <= '\r'))) {
            ++at;
            continue;
        }
        bool matched = false;
        for (auto m : kMulti)
            if (s.substr(at).starts_with(m)) {
                at += m.size();
                matched = true;
                break;
            }
        if (!matched) return at;
    }
}

size_t BlankSuffix(std::string_view s) {
    static constexpr std::string_view kMulti[] = {"\xC2\xA0", "\xC2\x85", "\xE3\x80\x80", "\xEF\xBB\xBF"};
    size_t end = s.size();
    for (;;) {
        if (end > 0 && (s[end - 1] == ' ' || (s[end - 1] >= '\t' && s[end - 1] <= '\r'))) {
            --end;
            continue;
        }
        bool matched = false;
        for (auto m : kMulti)
            if (s.substr(0, end).ends_with(m)) {
                end -= m.size();
                matched = true;
                break;
            }
        if (!matched) return s.size() - end;
    }
}

std::string Trim(const std::string& s) {
    const size_t b = BlankPrefix(s);
    if (b == s.size()) return {};
    const size_t e = BlankSuffix(s);
    return s.substr(b, s.size() - b - e);
}
}  // namespace

AssetBundleVersionList VersionFileReader::Read(std::span<const uint8_t> bytes, std::string& version) {
    std::vector<uint8_t> inflated = ZlibHelper::DeCompressBytes(bytes);
    return ReadInflated(inflated, version);
}

AssetBundleVersionList VersionFileReader::ReadInflated(std::span<const uint8_t> inflated, std::string& version) {
    version.clear();
    AssetBundleVersionList list;
    MMO_MemoryStream ms = MMO_MemoryStream::ReadOnly(inflated);
    const int32_t count = ms.ReadInt();
    for (int32_t i = 0; i < count; ++i) {
        if (ms.Position() >= ms.Length()) {
            Engine::Console::Error("{}: {} records announced, the data ends after {}", FileName, count, i);
            break;
        }
        if (i == 0) {
            version = Trim(ms.ReadUTF8String());
            continue;
        }
        AssetBundleInfoEntity entry;
        entry.AssetBundleName = ms.ReadUTF8String();
        entry.MD5 = ms.ReadUTF8String();
        entry.Size = ms.ReadULong();
        entry.IsFirstData = ms.ReadByte() == 1;
        entry.IsEncrypt = ms.ReadByte() == 1;
        list.Set(std::move(entry));
    }
    return list;
}
