#pragma once
// Reader of "VersionFile.bytes", the version list of versioned bundles: a zlib stream whose
// inflated bytes hold an int32 count, the content version text (record 0) and count - 1 bundle
// records (name, MD5, uint64 size, first-data byte, scramble byte; a flag is set only by 1).
//
//   std::string version;
//   AssetBundleVersionList list = VersionFileReader::Read(bytes, version);
//
// A stream that does not inflate whole, or inflates past MaxInflatedBytes, raises ZlibException to
// the caller. A record whose bundle name is not valid (BundleName.h) is skipped with a console error. The count is
// trusted only as far as the bytes go: reading stops, with a console error, where a record would begin at or past the
// end. A record cut short inside reads as zeros and empty texts.

#include <cstdint>
#include <span>
#include <string>

#include "src/data/versions/AssetBundleVersionList.h"

class VersionFileReader {
public:
    static constexpr const char* FileName = "VersionFile.bytes";
    static constexpr size_t MaxInflatedBytes = size_t{64} << 20;  // far above any real list

    static AssetBundleVersionList Read(std::span<const uint8_t> bytes, std::string& version);
    // The same over bytes already inflated.
    static AssetBundleVersionList ReadInflated(std::span<const uint8_t> inflated, std::string& version);
};
