/*
 * Connects SkeletonData::ReadJson to two content routes: the catalog, which loads by address, and
 * asset bundles, which load by asset type name. Both hand over the raw bytes and get back the
 * parsed object, or null together with an error text.
 */
#include "engine/skeleton/SkeletonDataLoader.h"

#include "engine/content/AssetBundle.h"
#include "engine/content/Catalog.h"
#include "engine/skeleton/SkeletonData.h"

namespace Engine {

void RegisterSkeletonDataLoader() {
    Catalog::RegisterLoader<SkeletonData>([](const std::string& address, std::vector<uint8_t>&& bytes,
                                             std::string& error) -> std::shared_ptr<SkeletonData> {
        // The bytes are viewed by pointer and length because the vector holds no terminating NUL.
        auto data = SkeletonData::ReadJson(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()),
                                           address);
        if (!data) error = "not valid skeleton data: " + address;
        return data;
    });
    AssetBundle::RegisterAssetType(
        "skeleton",
        [](const std::string& name, std::vector<uint8_t>&& bytes, std::string& error) -> std::shared_ptr<Object> {
            auto data = SkeletonData::ReadJson(
                std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), name);
            if (!data) error = "not valid skeleton data";
            return data;
        });
}

}  // namespace Engine
