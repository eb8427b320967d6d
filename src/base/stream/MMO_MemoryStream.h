#pragma once
// The one binary reader and writer of the system: an in-memory byte stream with typed reads and
// writes in one fixed encoding, used by the table blob and bodies, the version list, the socket
// buffers and the scripts.
//
//   MMO_MemoryStream ms;                  // growable, owns its bytes, empty at start
//   ms.WriteInt(7); ms.WriteUTF8String("中");
//   MMO_MemoryStream in(bytes);           // fixed: over the caller's bytes, not copied
//   int v = in.ReadInt();                 // 4 bytes, little-endian
//
// Encoding: 16/32/64-bit integers and 32/64-bit IEEE floats little-endian whatever the host;
// bool as one byte (1 true, 0 false; read true only for exactly 1); string as an unsigned 16-bit
// byte count then that many UTF-8 bytes (no terminator, no BOM; null and "" are both count 0).
//
// Reads never fail at the end: a fixed-width read decodes the bytes present with the missing high
// bytes zero; a string read pads missing bytes with U+0000; invalid UTF-8 read becomes U+FFFD.
// A write past the end of a fixed stream raises NotSupportedException and writes nothing, so a
// string write checks room for its count and its bytes together and never leaves half a record.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "src/base/stream/Stream.h"

class MMO_MemoryStream : public Stream {
public:
    // Growable: owns its buffer, length 0.
    MMO_MemoryStream();
    // Fixed over the caller's bytes: writes change them; the length is the span's size. The caller
    // keeps the bytes alive for the stream's lifetime.
    explicit MMO_MemoryStream(std::span<uint8_t> buffer);
    // Fixed over shared bytes (the script-facing form): the stream keeps them alive.
    explicit MMO_MemoryStream(std::shared_ptr<std::vector<uint8_t>> buffer);
    // Fixed and read-only over the caller's bytes (content handed over as const data).
    static MMO_MemoryStream ReadOnly(std::span<const uint8_t> buffer);

    MMO_MemoryStream(const MMO_MemoryStream&) = delete;
    MMO_MemoryStream& operator=(const MMO_MemoryStream&) = delete;
    MMO_MemoryStream(MMO_MemoryStream&&) noexcept = default;
    MMO_MemoryStream& operator=(MMO_MemoryStream&&) noexcept = default;
    ~MMO_MemoryStream() override = default;

    // Stream
    bool CanRead() const override { return !m_Disposed; }
    bool CanWrite() const override { return !m_Disposed && m_Writable; }
    bool CanSeek() const override { return !m_Disposed; }
    int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) override;
    void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) override;
    int32_t ReadByte() override;
    void WriteByte(uint8_t value) override;
    int64_t Position() const override;
    void SetPosition(int64_t value) override;
    int64_t Length() const override;
    void SetLength(int64_t value) override;
    int64_t Seek(int64_t offset, SeekOrigin origin) override;
    void Flush() override {}
    void Dispose() override { m_Disposed = true; }

    // A copy of the bytes 0..Length (also after Dispose).
    std::vector<uint8_t> ToArray() const;
    // The bytes 0..Length without a copy; valid until the next write or SetLength.
    std::span<const uint8_t> Bytes() const { return {Data(), m_Length}; }

    int16_t ReadShort();
    uint16_t ReadUShort();
    int32_t ReadInt();
    uint32_t ReadUInt();
    int64_t ReadLong();
    uint64_t ReadULong();
    float ReadFloat();
    double ReadDouble();
    bool ReadBool();
    std::string ReadUTF8String();

    void WriteShort(int16_t value);
    void WriteUShort(uint16_t value);
    void WriteInt(int32_t value);
    void WriteUInt(uint32_t value);
    void WriteLong(int64_t value);
    void WriteULong(uint64_t value);
    void WriteFloat(float value);
    void WriteDouble(double value);
    void WriteBool(bool value);
    // Raises InvalidCastException("字符串超出范围") for 65536 UTF-8 bytes or more; nothing is written.
    void WriteUTF8String(std::string_view str);
    void WriteUTF8String(const char* str);  // null writes count 0

private:
    struct ReadOnlyTag {};
    MMO_MemoryStream(ReadOnlyTag, std::span<const uint8_t> buffer);

    const uint8_t* Data() const { return m_Expandable ? m_Owned.data() : m_Fixed; }
    uint8_t* MutableData() { return m_Expandable ? m_Owned.data() : const_cast<uint8_t*>(m_Fixed); }
    size_t Capacity() const { return m_Expandable ? m_Owned.size() : m_FixedSize; }
    void CheckOpen() const;
    // Makes room for [m_Position, m_Position + count): grows, or raises for a fixed stream.
    void Reserve(uint64_t count);
    void PutBytes(const uint8_t* bytes, size_t count);
    // Copies up to k bytes from the position into a zeroed scratch; returns the scratch as an integer.
    template <size_t K>
    uint64_t ReadLittle();
    template <size_t K>
    void WriteLittle(uint64_t value);

    std::vector<uint8_t> m_Owned;                    // growable storage (its size is the capacity)
    std::shared_ptr<std::vector<uint8_t>> m_Shared;  // keeps shared bytes alive
    const uint8_t* m_Fixed = nullptr;                // fixed storage, not owned
    size_t m_FixedSize = 0;
    size_t m_Length = 0;
    size_t m_Position = 0;  // may lie past m_Length
    bool m_Expandable = true;
    bool m_Writable = true;
    bool m_Disposed = false;
};
