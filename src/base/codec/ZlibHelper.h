#pragma once
// zlib streams (RFC 1950: header, deflate data, Adler-32) for the version list, the asset
// catalogue and the scripts.
//
//   auto packed = ZlibHelper::CompressBytes(bytes, 9);
//   auto bytes2 = ZlibHelper::DeCompressBytes(packed);   // throws ZlibException when not whole
//
// Inflation accepts only a complete stream: a corrupt or cut-short one raises ZlibException
// and never yields a partial result, so a truncated version list cannot pass for a short one.
// Bytes after the end of the stream are ignored.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class ZlibHelper {
public:
    // CompressRate is the zlib level, 0 to 9; anything else raises std::invalid_argument.
    static std::vector<uint8_t> CompressBytes(std::span<const uint8_t> OrgByte, int CompressRate);
    static std::vector<uint8_t> DeCompressBytes(std::span<const uint8_t> CompressedBytes);
    // The same, raising ZlibException as soon as the stream inflates past maxBytes.
    static std::vector<uint8_t> DeCompressBytesAtMost(std::span<const uint8_t> CompressedBytes, size_t maxBytes);

    // Base64 of the compressed UTF-8 bytes, and back (Base64FormatException, ZlibException).
    static std::string CompressString(std::string_view SourceString, int CompressRate);
    static std::string DecompressString(std::string_view SourceString);

    // The bytes read as UTF-8 (no decompression); ill-formed sequences become U+FFFD.
    static std::string GetStringByGZIPData(std::span<const uint8_t> zipData);

    // Copies the rest of input to output in chunks of 2000 bytes, then flushes output.
    static void CopyStream(std::istream& input, std::ostream& output);
};
