#pragma once
// Abstract byte stream: a sequence of bytes with a position, read and written in blocks.
//
//   Read(buffer, offset, count)   copies up to count bytes from the position into buffer[offset..];
//                                 returns how many were copied, 0 at the end
//   ReadByte()                    0..255, or -1 at the end
//   Write(buffer, offset, count)  writes count bytes at the position (all or nothing)
//   Position / SetPosition, Length / SetLength, Seek, Flush, Dispose
//
// Offsets and counts are checked against the buffer; a bad pair raises
// ArgumentOutOfRangeException and changes nothing.

#include <cstdint>
#include <span>

enum class SeekOrigin { Begin = 0, Current = 1, End = 2 };

class Stream {
public:
    Stream() = default;
    Stream(const Stream&) = default;
    Stream& operator=(const Stream&) = default;
    Stream(Stream&&) = default;
    Stream& operator=(Stream&&) = default;
    virtual ~Stream() = default;

    virtual bool CanRead() const = 0;
    virtual bool CanWrite() const = 0;
    virtual bool CanSeek() const = 0;

    virtual int32_t Read(std::span<uint8_t> buffer, int32_t offset, int32_t count) = 0;
    virtual void Write(std::span<const uint8_t> buffer, int32_t offset, int32_t count) = 0;

    // One byte as 0..255, -1 at the end. The default goes through Read.
    virtual int32_t ReadByte();
    virtual void WriteByte(uint8_t value);

    virtual int64_t Position() const = 0;
    virtual void SetPosition(int64_t value) = 0;
    virtual int64_t Length() const = 0;
    virtual void SetLength(int64_t value) = 0;
    virtual int64_t Seek(int64_t offset, SeekOrigin origin) = 0;

    virtual void Flush() = 0;
    virtual void Dispose() = 0;

protected:
    // Raises ArgumentOutOfRangeException unless [offset, offset + count) lies inside a buffer of `size` bytes.
    static void CheckRange(size_t size, int32_t offset, int32_t count);
};
