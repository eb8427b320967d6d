#include "src/data/versions/VersionFileReader.h"

#include <string_view>

#include "engine/core/Console.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Utf.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/stream/CountedRecords.h"
#include "src/base/stream/MMO_MemoryStream.h"
#include "src/data/versions/BundleName.h"

namespace {
// The text without the runtime's white space (Engine::Text::IsWhiteSpace) at either end.
std::string Trim(const std::string& s) {
    // begin at the text's size means no visible character found yet. " 1.0 " ends with begin 1 and
    // end 4, giving "1.0"; a text of blanks keeps end 0 and gives an empty one.
    size_t begin = s.size(), end = 0;
    for (size_t pos = 0; pos < s.size();) {
        const size_t at = pos;
        // DecodeUtf8 moves pos past the character, so the loop steps by whole characters and at
        // keeps where this one started.
        if (Engine::Text::IsWhiteSpace(Engine::Text::DecodeUtf8(s, pos))) continue;
        if (begin == s.size()) begin = at;
        end = pos;
    }
    return begin < end ? s.substr(begin, end - begin) : std::string();
}
}  // namespace

AssetBundleVersionList VersionFileReader::Read(std::span<const uint8_t> bytes, std::string& version) {
    std::vector<uint8_t> inflated = ZlibHelper::DeCompressBytesAtMost(bytes, MaxInflatedBytes);
    return ReadInflated(inflated, version);
}

AssetBundleVersionList VersionFileReader::ReadInflated(std::span<const uint8_t> inflated, std::string& version) {
    version.clear();
    AssetBundleVersionList list;
    MMO_MemoryStream ms = MMO_MemoryStream::ReadOnly(inflated);
    const int32_t count = ms.ReadInt();
    Quarn::ReadCountedRecords(ms, count, FileName, "records", [&](int32_t i) {
        if (i == 0) {
            version = Trim(ms.ReadUTF8String());
            return;
        }
        AssetBundleInfoEntity entry;
        entry.AssetBundleName = ms.ReadUTF8String();
        entry.MD5 = ms.ReadUTF8String();
        entry.Size = ms.ReadULong();
        entry.IsFirstData = ms.ReadByte() == 1;
        entry.IsEncrypt = ms.ReadByte() == 1;
        if (std::string why; !BundleName::IsValid(entry.AssetBundleName, &why)) {
            Engine::Console::Error("{}: record {} names the bundle '{}', skipped: {}", FileName, i,
                                   entry.AssetBundleName, why);
            return;
        }
        list.Set(std::move(entry));
    });
    return list;
}
