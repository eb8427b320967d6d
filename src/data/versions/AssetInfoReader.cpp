#include "src/data/versions/AssetInfoReader.h"

#include <algorithm>

#include "engine/core/Console.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/stream/CountedRecords.h"
#include "src/base/stream/MMO_MemoryStream.h"

AssetInfoMap AssetInfoReader::Read(std::span<const uint8_t> bytes) {
    std::vector<uint8_t> inflated = ZlibHelper::DeCompressBytesAtMost(bytes, MaxInflatedBytes);
    return ReadInflated(inflated);
}

AssetInfoMap AssetInfoReader::ReadInflated(std::span<const uint8_t> inflated) {
    AssetInfoMap catalogue;
    MMO_MemoryStream ms = MMO_MemoryStream::ReadOnly(inflated);
    const int32_t count = ms.ReadInt();
    Quarn::ReadCountedRecords(ms, count, FileName, "records", [&](int32_t) {
        // A byte field read at the end gives -1, stored as 255: an undefined category.
        const int category = ms.ReadByte() & 0xFF;
        AssetEntity entity;
        entity.Category = static_cast<AssetCategory>(category);
        entity.AssetFullName = ms.ReadUTF8String();
        entity.AssetBundleName = ms.ReadUTF8String();
        const int32_t dependsCount = ms.ReadInt();
        // Zero or a negative count leaves DependsAssetList absent.
        if (dependsCount > 0) {
            // The smallest dependency record is 3 bytes (category and an empty name).
            const int64_t left = ms.Length() - ms.Position();
            std::vector<AssetDependsEntity> depends;
            // Reserves for the smaller of the announced count and what the bytes can hold: with
            // 300 bytes left, a count of 1000000 reserves 100.
            depends.reserve(static_cast<size_t>(std::min<int64_t>(dependsCount, left / 3)));
            for (int32_t d = 0; d < dependsCount; ++d) {
                if (ms.Position() >= ms.Length()) {
                    Engine::Console::Error("{}: {} announces {} dependencies, the data ends after {}", FileName,
                                           entity.AssetFullName, dependsCount, d);
                    // Ends only the dependency loop; the asset is still filed, with the
                    // dependencies read so far.
                    break;
                }
                const int dependCategory = ms.ReadByte() & 0xFF;
                AssetDependsEntity depend;
                depend.Category = static_cast<AssetCategory>(dependCategory);
                depend.AssetFullName = ms.ReadUTF8String();
                // Tested after the name is read, so that the next dependency starts at the right
                // byte.
                if (!IsDefinedAssetCategory(dependCategory)) {
                    Engine::Console::Error("{}: dependency {} of {} has undefined category {}, skipped", FileName,
                                           depend.AssetFullName, entity.AssetFullName, dependCategory);
                    continue;
                }
                depends.push_back(std::move(depend));
            }
            // Set even when every dependency was skipped, so the list can be present and empty.
            entity.DependsAssetList = std::move(depends);
        }
        if (!IsDefinedAssetCategory(category)) {
            Engine::Console::Error("{}: asset {} has undefined category {}, skipped", FileName, entity.AssetFullName,
                                   category);
            return;
        }
        auto& byName = catalogue[entity.Category];
        // Copied first, since the entity that holds the name is moved in the same call.
        std::string key = entity.AssetFullName;
        byName.insert_or_assign(std::move(key), std::move(entity));
    });
    return catalogue;
}
