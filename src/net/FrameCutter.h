#pragma once
// FrameCutter: the partial-frame buffer of a game-server connection. Received bytes are appended
// and cut into whole frames: message id (u32 LE), body length (u32 LE), body. A frame is handed
// on, header included, as soon as its last byte has arrived, as a view valid during the call (into
// the bytes appended when nothing was waiting, else into the buffer; only the bytes of frames not
// yet complete are copied); several frames in one chunk come out in order. The receiver may refuse a frame when it has
// no room: that frame and the bytes after it wait in the buffer for the next Append. A declared body length above the
// maximum stops the cutter for good (the connection is to be closed like a peer close): nothing more is cut, and the
// buffer is dropped.

#include <algorithm>
#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

namespace Quarn {

class FrameCutter {
public:
    static constexpr size_t kHeaderSize = 8;

    explicit FrameCutter(uint32_t maxBody) : m_MaxBody(maxBody) {}

    // Full: the receiver refused a frame; it stays buffered, with every byte after it.
    enum class Status { Ok, TooLarge, Full };

    // Appends bytes and calls onFrame(std::span<const uint8_t> frame) for every complete frame.
    // An onFrame that returns bool may refuse a frame (false): cutting stops there, and a later
    // Append (with no bytes, or more) starts again from that frame.
    template <class F>
    Status Append(std::span<const uint8_t> bytes, F&& onFrame) {
        return Feed(bytes, onFrame, [](std::span<const uint8_t>) {});
    }

    // Appends bytes like Append, but hands the frames on together: accept(size_t frameSize) is
    // asked for each complete frame in order (false refuses it and stops cutting, as above), and
    // take(std::span<const uint8_t> run) then gets every frame accepted by this call as one run,
    // the frames one after another, header included (no call when none was accepted). The run is
    // a view valid during the call.
    template <class Accept, class Take>
    Status AppendRun(std::span<const uint8_t> bytes, Accept&& accept, Take&& take) {
        return Feed(
            bytes, [&](std::span<const uint8_t> frame) -> bool { return accept(frame.size()); }, take);
    }

    void Clear() {
        m_Buffer.clear();
        m_TooLarge = false;
        m_RejectedLength = 0;
    }
    size_t Buffered() const { return m_Buffer.size(); }
    bool Stopped() const { return m_TooLarge; }
    uint32_t RejectedLength() const { return m_RejectedLength; }
    uint32_t MaxBody() const { return m_MaxBody; }

    static uint32_t ReadLE32(const uint8_t* p) {
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    static void WriteLE32(uint8_t* p, uint32_t v) {
        p[0] = static_cast<uint8_t>(v);
        p[1] = static_cast<uint8_t>(v >> 8);
        p[2] = static_cast<uint8_t>(v >> 16);
        p[3] = static_cast<uint8_t>(v >> 24);
    }
    // A whole frame: id, body length, body.
    static std::vector<uint8_t> MakeFrame(int32_t id, std::span<const uint8_t> body) {
        std::vector<uint8_t> frame(kHeaderSize + body.size());
        WriteLE32(frame.data(), static_cast<uint32_t>(id));
        WriteLE32(frame.data() + 4, static_cast<uint32_t>(body.size()));
        std::copy(body.begin(), body.end(), frame.begin() + kHeaderSize);
        return frame;
    }

private:
    // The frames one call cuts lie one after another from the start of what it cuts, so what the
    // frames took is handed to onRun as one run before the buffer moves.
    template <class F, class R>
    Status Feed(std::span<const uint8_t> bytes, F&& onFrame, R&& onRun) {
        if (m_TooLarge) return Status::TooLarge;
        size_t used = 0;
        if (m_Buffer.empty()) {
            // Nothing waits: frames are cut from the bytes where they are, and only what is left
            // of them is kept.
            const Status status = Cut(bytes, used, onFrame);
            if (status == Status::TooLarge) return status;
            if (used > 0) onRun(bytes.first(used));
            m_Buffer.insert(m_Buffer.end(), bytes.begin() + static_cast<std::ptrdiff_t>(used), bytes.end());
            return status;
        }
        m_Buffer.insert(m_Buffer.end(), bytes.begin(), bytes.end());
        const Status status = Cut(m_Buffer, used, onFrame);
        if (status == Status::TooLarge) return status;
        if (used > 0) onRun(std::span<const uint8_t>(m_Buffer.data(), used));
        if (used == m_Buffer.size())
            m_Buffer.clear();
        else if (used > 0)
            m_Buffer.erase(m_Buffer.begin(), m_Buffer.begin() + static_cast<std::ptrdiff_t>(used));
        return status;
    }

    // Hands on the whole frames at the start of bytes; used is what they take. TooLarge drops the
    // buffer (bytes may be a view of it: nothing is read after).
    template <class F>
    Status Cut(std::span<const uint8_t> bytes, size_t& used, F& onFrame) {
        size_t pos = 0;
        const size_t size = bytes.size();
        Status status = Status::Ok;
        while (size - pos >= kHeaderSize) {
            const uint32_t length = ReadLE32(&bytes[pos + 4]);
            if (length > m_MaxBody) {
                m_TooLarge = true;
                m_RejectedLength = length;
                m_Buffer.clear();
                m_Buffer.shrink_to_fit();
                return Status::TooLarge;
            }
            const uint64_t total = uint64_t{length} + kHeaderSize;
            if (size - pos < total) break;
            const std::span<const uint8_t> frame(bytes.data() + pos, static_cast<size_t>(total));
            if constexpr (std::is_same_v<std::invoke_result_t<F&, std::span<const uint8_t>>, bool>) {
                if (!onFrame(frame)) {
                    status = Status::Full;
                    break;
                }
            } else {
                onFrame(frame);
            }
            pos += static_cast<size_t>(total);
        }
        used = pos;
        return status;
    }

    std::vector<uint8_t> m_Buffer;
    uint32_t m_MaxBody;
    uint32_t m_RejectedLength = 0;
    bool m_TooLarge = false;
};

}  // namespace Quarn
