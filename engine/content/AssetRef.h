#pragma once
// AssetRef: a reference from a content file to an asset by its content address
// ("Assets/Download/UI/X.prefab"). The content catalog resolves it; an empty address is none.

#include <string>

namespace Engine {

struct AssetRef {
    std::string address;

    bool empty() const { return address.empty(); }
    bool operator==(const AssetRef&) const = default;
};

}  // namespace Engine
