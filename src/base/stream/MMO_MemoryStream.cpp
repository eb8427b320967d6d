/*
 * Implements one byte stream over two kinds of storage: a vector that it grows itself, or a fixed
 * range that it never resizes. Reads and writes share a single position. Fixed-width reads go
 * through ReadLittle, while writes go through Reserve, which throws before anything changes, and
 * then PutBytes, which copies and advances. Strings combine a 16-bit count with raw bytes on the
 * same path. After Dispose, reads, writes and position or length calls throw through CheckOpen.
 */
#include "src/base/stream/MMO_MemoryStream.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "engine/text/Utf.h"
#include "src/base/stream/StreamExceptions.h"

namespace {

// Keeps positions and lengths within the range of a signed 32-bit integer.
constexpr size_t kMaxLength = std::numeric_limits<int32_t>::max();
constexpr const char* kClosed = "Cannot access a closed Stream.";
constexpr const char* kNotExpandable = "Memory stream is not expandable.";

}  // namespace

MMO_MemoryStream::MMO_MemoryStream() = default;

MMO_MemoryStream::MMO_MemoryStream(std::span<uint8_t> buffer)
    : m_Fixed(buffer.data()), m_FixedSize(buffer.size()), m_Length(buffer.size()), m_Expandable(false) {}

// A null pointer gives a fixed stream of length 0. The raw data pointer is taken once here, so the
// shared vector must not be resized while the stream uses it.
MMO_MemoryStream::MMO_MemoryStream(std::shared_ptr<std::vector<uint8_t>> buffer)
    : m_Shared(std::move(buffer)), m_Expandable(false) {
    if (m_Shared) {
        m_Fixed = m_Shared->data();
        m_FixedSize = m_Length = m_Shared->size();
    }
}

// MutableData casts away const, so the cleared m_Writable is what protects these bytes: Reserve
// and SetLength test it before any write.
MMO_MemoryStream::MMO_MemoryStream(ReadOnlyTag, std::span<const uint8_t> buffer)
    : m_Fixed(buffer.data()),
      m_FixedSize(buffer.size()),
      m_Length(buffer.size()),
      m_Expandable(false),
      m_Writable(false) {}

MMO_MemoryStream MMO_MemoryStream::ReadOnly(std::span<const uint8_t> buffer) {
    return {ReadOnlyTag{}, buffer};
}

void MMO_MemoryStream::CheckOpen() const {
    if (m_Disposed) throw Quarn::ObjectDisposedException(kClosed);
}

int32_t MMO_MemoryStream::Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) {
    CheckOpen();
    CheckRange(buffer.size(), offset, count);
    // The position may lie past the length; without this test the unsigned subtraction below would
    // wrap to a huge count.
    if (m_Position >= m_Length) return 0;
    const size_t n = std::min<size_t>(static_cast<size_t>(count), m_Length - m_Position);
    if (n > 0) std::memcpy(buffer.data() + offset, Data() + m_Position, n);
    m_Position += n;
    return static_cast<int32_t>(n);
}

int32_t MMO_MemoryStream::ReadByte() {
    CheckOpen();
    if (m_Position >= m_Length) return -1;
    return Data()[m_Position++];
}

// Must precede PutBytes. For a growable stream the vector's size is its capacity, not its length:
// the first byte written allocates 256, and writing 10 bytes at position 250 needs 260 and grows
// it to 512. Doubling keeps many small writes from reallocating each time. Growth may move the
// storage, so pointers into it must be fetched afterwards.
void MMO_MemoryStream::Reserve(uint64_t count) {
    if (!m_Writable) throw Quarn::NotSupportedException("Stream does not support writing.");
    const uint64_t end = static_cast<uint64_t>(m_Position) + count;
    if (end > kMaxLength) throw Quarn::IOException("Stream was too long.");
    if (end <= Capacity()) return;
    if (!m_Expandable) throw Quarn::NotSupportedException(kNotExpandable);
    const size_t grown = std::max<size_t>({static_cast<size_t>(end), m_Owned.size() * 2, 256});
    m_Owned.resize(std::min(grown, kMaxLength));
}

// Expects Reserve to have made room. With length 3 and position 5, one byte written clears bytes 3
// and 4, lands at 5 and makes the length 6. Overwriting inside the data leaves the length alone.
void MMO_MemoryStream::PutBytes(const uint8_t* bytes, size_t count) {
    uint8_t* data = MutableData();
    // A write past the end first zero-fills the gap (old bytes of a shrunk stream do not reappear).
    if (m_Position > m_Length) std::memset(data + m_Length, 0, m_Position - m_Length);
    if (count > 0) std::memcpy(data + m_Position, bytes, count);
    m_Position += count;
    m_Length = std::max(m_Length, m_Position);
}

void MMO_MemoryStream::Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) {
    CheckOpen();
    CheckRange(buffer.size(), offset, count);
    Reserve(static_cast<uint64_t>(count));
    PutBytes(buffer.data() + offset, static_cast<size_t>(count));
}

void MMO_MemoryStream::WriteByte(uint8_t value) {
    CheckOpen();
    Reserve(1);
    PutBytes(&value, 1);
}

int64_t MMO_MemoryStream::Position() const {
    CheckOpen();
    return static_cast<int64_t>(m_Position);
}

// Moving past the length allocates nothing; the gap is filled only by a later write.
void MMO_MemoryStream::SetPosition(int64_t value) {
    CheckOpen();
    if (value < 0 || static_cast<uint64_t>(value) > kMaxLength)
        throw Quarn::ArgumentOutOfRangeException("Position must be non-negative and at most 2147483647.");
    m_Position = static_cast<size_t>(value);
}

int64_t MMO_MemoryStream::Length() const {
    CheckOpen();
    return static_cast<int64_t>(m_Length);
}

// Grows to exactly the requested size, without the doubling of Reserve. A fixed stream can be
// shortened and lengthened again, up to its buffer's size.
void MMO_MemoryStream::SetLength(int64_t value) {
    CheckOpen();
    if (value < 0 || static_cast<uint64_t>(value) > kMaxLength)
        throw Quarn::ArgumentOutOfRangeException("Length must be non-negative and at most 2147483647.");
    if (!m_Writable) throw Quarn::NotSupportedException("Stream does not support writing.");
    const auto len = static_cast<size_t>(value);
    if (len > Capacity()) {
        if (!m_Expandable) throw Quarn::NotSupportedException(kNotExpandable);
        m_Owned.resize(len);
    }
    // Shrinking leaves old bytes in storage, so going from 10 to 4 and back to 10 must clear bytes
    // 4 to 9.
    if (len > m_Length) std::memset(MutableData() + m_Length, 0, len - m_Length);
    m_Length = len;
    if (m_Position > len) m_Position = len;
}

// End counts from the length, so offset -4 on 10 bytes lands at 6. A target past the length is
// accepted, as in SetPosition.
int64_t MMO_MemoryStream::Seek(int64_t offset, SeekOrigin origin) {
    CheckOpen();
    int64_t base = 0;
    switch (origin) {
        case SeekOrigin::Begin:
            base = 0;
            break;
        case SeekOrigin::Current:
            base = static_cast<int64_t>(m_Position);
            break;
        case SeekOrigin::End:
            base = static_cast<int64_t>(m_Length);
            break;
        default:
            throw Quarn::ArgumentOutOfRangeException("Invalid seek origin.");
    }
    if (offset < 0 && base + offset < 0)
        throw Quarn::IOException("An attempt was made to move the position before the beginning of the stream.");
    // Added as unsigned because a large positive offset plus the base could overflow a signed
    // 64-bit integer.
    if (offset > 0 && static_cast<uint64_t>(base) + static_cast<uint64_t>(offset) > kMaxLength)
        throw Quarn::ArgumentOutOfRangeException("Stream length must be non-negative and at most 2147483647.");
    m_Position = static_cast<size_t>(base + offset);
    return static_cast<int64_t>(m_Position);
}

std::vector<uint8_t> MMO_MemoryStream::ToArray() const {
    return {Data(), Data() + m_Length};
}

// Missing bytes stay zero in the scratch: a 4-byte read with only 2C 01 left gives 300 and stops
// at the end. Callers cast the result to their own type, so FF FF is 65535 through ReadUShort and
// -1 through ReadShort.
template <size_t K>
uint64_t MMO_MemoryStream::ReadLittle() {
    CheckOpen();
    uint8_t scratch[K] = {};
    if (m_Position < m_Length) {
        const size_t n = std::min(K, m_Length - m_Position);
        std::memcpy(scratch, Data() + m_Position, n);
        m_Position += n;
    }
    uint64_t v = 0;
    // Building the value by shifts makes the result independent of the host's byte order.
    for (size_t i = 0; i < K; ++i) v |= static_cast<uint64_t>(scratch[i]) << (8 * i);
    return v;
}

// All K bytes are prepared before Reserve, so a refused write leaves data and position unchanged.
// The value 300 with K = 2 becomes 2C 01.
template <size_t K>
void MMO_MemoryStream::WriteLittle(uint64_t value) {
    CheckOpen();
    uint8_t bytes[K];
    for (size_t i = 0; i < K; ++i) bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    Reserve(K);
    PutBytes(bytes, K);
}

int16_t MMO_MemoryStream::ReadShort() {
    return static_cast<int16_t>(ReadLittle<2>());
}
uint16_t MMO_MemoryStream::ReadUShort() {
    return static_cast<uint16_t>(ReadLittle<2>());
}
int32_t MMO_MemoryStream::ReadInt() {
    return static_cast<int32_t>(static_cast<uint32_t>(ReadLittle<4>()));
}
uint32_t MMO_MemoryStream::ReadUInt() {
    return static_cast<uint32_t>(ReadLittle<4>());
}
int64_t MMO_MemoryStream::ReadLong() {
    return static_cast<int64_t>(ReadLittle<8>());
}
uint64_t MMO_MemoryStream::ReadULong() {
    return ReadLittle<8>();
}
// Reinterprets the bit pattern; a numeric cast would turn the integer into a different value.
float MMO_MemoryStream::ReadFloat() {
    return std::bit_cast<float>(static_cast<uint32_t>(ReadLittle<4>()));
}
double MMO_MemoryStream::ReadDouble() {
    return std::bit_cast<double>(ReadLittle<8>());
}
// At the end ReadByte gives -1, which reads as false.
bool MMO_MemoryStream::ReadBool() {
    return ReadByte() == 1;
}

// A count of 5 with 3 bytes left yields those 3 bytes plus two NULs, and the position stops at the
// end. Mending ill-formed text can change its size, so the result may not have the announced byte
// count.
std::string MMO_MemoryStream::ReadUTF8String() {
    const size_t n = ReadUShort();
    if (n == 0) return {};
    // Guards the subtraction when the position lies past the length.
    const size_t left = m_Position < m_Length ? m_Length - m_Position : 0;
    const size_t got = std::min(n, left);
    std::string text;
    if (got > 0) text.assign(reinterpret_cast<const char*>(Data()) + m_Position, got);
    m_Position += got;
    if (got < n) text.resize(n, '\0');  // bytes missing at the end read as U+0000
    if (Engine::Text::IsWellFormedUtf8(text)) return text;
    return Engine::Text::SanitizeUtf8(text);
}

void MMO_MemoryStream::WriteShort(int16_t value) {
    WriteLittle<2>(static_cast<uint16_t>(value));
}
void MMO_MemoryStream::WriteUShort(uint16_t value) {
    WriteLittle<2>(value);
}
void MMO_MemoryStream::WriteInt(int32_t value) {
    WriteLittle<4>(static_cast<uint32_t>(value));
}
void MMO_MemoryStream::WriteUInt(uint32_t value) {
    WriteLittle<4>(value);
}
void MMO_MemoryStream::WriteLong(int64_t value) {
    WriteLittle<8>(static_cast<uint64_t>(value));
}
void MMO_MemoryStream::WriteULong(uint64_t value) {
    WriteLittle<8>(value);
}
void MMO_MemoryStream::WriteFloat(float value) {
    WriteLittle<4>(std::bit_cast<uint32_t>(value));
}
void MMO_MemoryStream::WriteDouble(double value) {
    WriteLittle<8>(std::bit_cast<uint64_t>(value));
}

void MMO_MemoryStream::WriteBool(bool value) {
    WriteByte(value ? 1 : 0);
}

void MMO_MemoryStream::WriteUTF8String(const char* str) {
    WriteUTF8String(str ? std::string_view(str) : std::string_view());
}

void MMO_MemoryStream::WriteUTF8String(std::string_view str) {
    CheckOpen();
    if (str.empty()) {
        WriteUShort(0);
        return;
    }
    // Text that is not well-formed UTF-8 is written as its U+FFFD-mended form.
    std::string mended;
    if (!Engine::Text::IsWellFormedUtf8(str)) {
        mended = Engine::Text::SanitizeUtf8(str);
        // The view now points into mended, which is declared outside this block so that it lives
        // until the bytes are copied.
        str = mended;
    }
    // Checked after mending, since U+FFFD takes three bytes and can lengthen the text. The largest
    // accepted size, 65535, just fits the 16-bit count.
    if (str.size() >= 65536) throw Quarn::InvalidCastException("字符串超出范围");
    Reserve(2 + str.size());  // room for the count and the bytes, before either is written
    WriteLittle<2>(static_cast<uint16_t>(str.size()));
    PutBytes(reinterpret_cast<const uint8_t*>(str.data()), str.size());
}
