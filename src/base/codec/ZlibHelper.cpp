#include "src/base/codec/ZlibHelper.h"

#include <zlib.h>

#include <istream>
#include <limits>
#include <ostream>
#include <stdexcept>

#include "engine/text/Utf.h"
#include "src/base/codec/Base64Codec.h"
#include "src/base/codec/CodecExceptions.h"

namespace {
std::span<const uint8_t> AsBytes(std::string_view s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// A z_stream that is ended (deflateEnd or inflateEnd) on every path out of the function that
// began it, thrown exceptions included.
template <int (*End)(z_streamp)>
class ZlibStream {
public:
    ZlibStream() = default;
    ZlibStream(const ZlibStream&) = delete;
    ZlibStream& operator=(const ZlibStream&) = delete;
    ~ZlibStream() {
        // Ending is tied to a successful init, because a stream whose init failed has no state to
        // free.
        if (m_Begun) End(&zs);
    }
    // Records the result of deflateInit / inflateInit.
    int Began(int rc) {
        m_Begun = rc == Z_OK;
        return rc;
    }

    // Zeroed before init because zlib reads zalloc, zfree and opaque there; null selects its
    // default allocators.
    z_stream zs{};

private:
    bool m_Begun = false;
};
using DeflateStream = ZlibStream<deflateEnd>;
using InflateStream = ZlibStream<inflateEnd>;

std::string ZlibMessage(const char* what, int code, const z_stream& zs) {
    std::string text = what;
    text += ": ";
    text += zs.msg ? zs.msg : zError(code);
    return text;
}
}  // namespace

std::vector<uint8_t> ZlibHelper::CompressBytes(std::span<const uint8_t> OrgByte, int CompressRate) {
    if (CompressRate < 0 || CompressRate > 9) throw std::invalid_argument("CompressRate must be between 0 and 9");
    DeflateStream stream;
    z_stream& zs = stream.zs;
    int rc = stream.Began(deflateInit(&zs, CompressRate));
    if (rc != Z_OK) throw ZlibException(ZlibMessage("deflateInit failed", rc, zs));
    std::vector<uint8_t> out;
    // The bound covers the first piece of input, so data that fits one piece normally needs no
    // growth. The extra 16 also keeps the size above zero, which the doubling below relies on.
    out.resize(
        deflateBound(&zs, static_cast<uLong>(std::min<size_t>(OrgByte.size(), std::numeric_limits<uInt>::max()))) + 16);
    size_t in_at = 0;
    int flush = Z_NO_FLUSH;
    do {
        size_t in_n = std::min<size_t>(OrgByte.size() - in_at, std::numeric_limits<uInt>::max());
        zs.next_in = const_cast<Bytef*>(OrgByte.data() + in_at);
        zs.avail_in = static_cast<uInt>(in_n);
        // Z_FINISH goes with the last piece only, since it closes the stream. Empty input gets it
        // on the first pass and still yields a valid stream with header and checksum.
        flush = (in_at + in_n == OrgByte.size()) ? Z_FINISH : Z_NO_FLUSH;
        // A full output buffer means deflate may hold more bytes, so it is called again with the
        // same flush value. Room left over means this piece of input is used up, and only then may
        // next_in move on.
        do {
            if (zs.total_out == out.size()) out.resize(out.size() * 2);
            size_t room = std::min<size_t>(out.size() - zs.total_out, std::numeric_limits<uInt>::max());
            zs.next_out = out.data() + zs.total_out;
            zs.avail_out = static_cast<uInt>(room);
            rc = deflate(&zs, flush);
            if (rc == Z_STREAM_ERROR) throw ZlibException(ZlibMessage("deflate failed", rc, zs));
        } while (zs.avail_out == 0);
        in_at += in_n;
    } while (flush != Z_FINISH);
    out.resize(zs.total_out);
    return out;
}

std::vector<uint8_t> ZlibHelper::DeCompressBytes(std::span<const uint8_t> CompressedBytes) {
    return DeCompressBytesAtMost(CompressedBytes, std::numeric_limits<size_t>::max() - 1);
}

std::vector<uint8_t> ZlibHelper::DeCompressBytesAtMost(std::span<const uint8_t> CompressedBytes, size_t maxBytes) {
    InflateStream stream;
    z_stream& zs = stream.zs;
    int rc = stream.Began(inflateInit(&zs));
    if (rc != Z_OK) throw ZlibException(ZlibMessage("inflateInit failed", rc, zs));
    // One byte of room past the cap tells a stream that reaches it from one that goes past it.
    const size_t limit = maxBytes + 1;
    std::vector<uint8_t> out(std::min(limit, std::max<size_t>(64, CompressedBytes.size() * 4)));
    size_t in_at = 0;
    size_t produced = 0;
    rc = Z_OK;
    while (rc != Z_STREAM_END) {
        if (zs.avail_in == 0 && in_at < CompressedBytes.size()) {
            size_t in_n = std::min<size_t>(CompressedBytes.size() - in_at, std::numeric_limits<uInt>::max());
            zs.next_in = const_cast<Bytef*>(CompressedBytes.data() + in_at);
            zs.avail_in = static_cast<uInt>(in_n);
            in_at += in_n;
        }
        if (produced > maxBytes)
            throw ZlibException("zlib stream inflates to more than " + std::to_string(maxBytes) + " bytes");
        if (produced == out.size()) out.resize(std::min(limit, out.size() * 2));
        size_t room = std::min<size_t>(out.size() - produced, std::numeric_limits<uInt>::max());
        zs.next_out = out.data() + produced;
        zs.avail_out = static_cast<uInt>(room);
        rc = inflate(&zs, Z_NO_FLUSH);
        produced += room - zs.avail_out;
        if (produced > maxBytes)
            throw ZlibException("zlib stream inflates to more than " + std::to_string(maxBytes) + " bytes");
        if (rc == Z_STREAM_END) break;
        if (rc == Z_OK) continue;
        if (rc == Z_BUF_ERROR && zs.avail_out == 0) continue;  // output full: grow and go on
        std::string message = (rc == Z_BUF_ERROR) ? std::string("zlib stream ends before its end marker")
                                                  : ZlibMessage("zlib stream is corrupt", rc, zs);
        throw ZlibException(message);
    }
    out.resize(produced);
    return out;
}

std::string ZlibHelper::CompressString(std::string_view SourceString, int CompressRate) {
    return Base64Codec::Encode(CompressBytes(AsBytes(SourceString), CompressRate));
}

std::string ZlibHelper::DecompressString(std::string_view SourceString) {
    std::vector<uint8_t> packed = Base64Codec::Decode(SourceString);
    // Inflation checks the Adler-32 of the bytes before the UTF-8 repair, so ill-formed text
    // inside a whole stream is replaced, not rejected.
    return GetStringByGZIPData(DeCompressBytes(packed));
}

std::string ZlibHelper::GetStringByGZIPData(std::span<const uint8_t> zipData) {
    return Engine::Text::SanitizeUtf8(std::string_view(reinterpret_cast<const char*>(zipData.data()), zipData.size()));
}

void ZlibHelper::CopyStream(std::istream& input, std::ostream& output) {
    char buffer[2000];
    while (input) {
        input.read(buffer, sizeof buffer);
        std::streamsize n = input.gcount();
        // The count decides, not the stream state: a short last read sets the fail bit yet
        // delivers bytes. An input of 4500 bytes is written as 2000, 2000 and 500.
        if (n <= 0) break;
        output.write(buffer, n);
    }
    output.flush();
}
