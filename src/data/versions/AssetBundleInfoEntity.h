#pragma once
// One entry of the version list: a versioned bundle file.

#include <cstdint>
#include <string>

struct AssetBundleInfoEntity {
    std::string AssetBundleName;  // path below the persistent-data and package folders; the key
    std::string MD5;              // hex text, compared without regard to case
    uint64_t Size = 0;            // bytes
    bool IsFirstData = false;     // part of the first install
    bool IsEncrypt = false;       // stored scrambled (SecurityUtil::Xor)

    bool operator==(const AssetBundleInfoEntity&) const = default;
};
