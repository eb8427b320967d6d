/*
 * Checks that a byte stream split at any point comes back as the whole frames it was built from,
 * in order. A frame is an 8-byte header, the id and then the body length, followed by the body.
 * Append hands over one frame per callback, AppendRun one span for all the frames accepted in a
 * call, and Buffered tells how many bytes are still held back. The tests cover split and joined
 * chunks, lengths over the maximum, and receivers that refuse a frame and take it later.
 */
#include "src/net/FrameCutter.h"

#include <gtest/gtest.h>

#include <random>

using Quarn::FrameCutter;

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a header with no body behind it, so a test can declare a length whose bytes never arrive.
Bytes Header(uint32_t id, uint32_t length) {
    Bytes h(8);
    FrameCutter::WriteLE32(h.data(), id);
    FrameCutter::WriteLE32(h.data() + 4, length);
    return h;
}

Bytes Frame(uint32_t id, Bytes body) {
    return FrameCutter::MakeFrame(static_cast<int32_t>(id), body);
}

Bytes Cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

struct Cut {
    std::vector<Bytes> frames;
    FrameCutter::Status status = FrameCutter::Status::Ok;
    size_t buffered = 0;
};

// Feeds the chunks to one cutter and gathers the result. The callback returns nothing and so takes
// every frame; each span is copied because it is only a view.
Cut CutAll(const std::vector<Bytes>& chunks, uint32_t maxBody = 4u << 20) {
    FrameCutter cutter(maxBody);
    Cut out;
    for (const auto& c : chunks) {
        out.status = cutter.Append(c, [&](std::span<const uint8_t> f) { out.frames.emplace_back(f.begin(), f.end()); });
        // Going on would overwrite the status that stopped the cutting.
        if (out.status != FrameCutter::Status::Ok) break;
    }
    out.buffered = cutter.Buffered();
    return out;
}

}  // namespace

TEST(FrameCutter, CutsWholeFramesFromArbitraryChunks) {
    const Bytes empty = Frame(7, {});
    const Bytes f3 = Frame(1, {1, 2, 3});
    const Bytes big = Frame(0x12345, Bytes(300, 9));
    struct Case {
        const char* name;
        std::vector<Bytes> chunks;
        std::vector<Bytes> frames;
        size_t buffered;
    };
    // f3 is 8 + 3 = 11 bytes, so the second case arrives as 1, 7 and 3 bytes, splitting the header
    // itself. In the last case 11 + 9 bytes arrive: one frame comes out and 9 bytes wait.
    const std::vector<Case> cases = {
        {"empty body alone", {empty}, {empty}, 0},
        {"split 1+7+n",
         {Bytes(f3.begin(), f3.begin() + 1), Bytes(f3.begin() + 1, f3.begin() + 8), Bytes(f3.begin() + 8, f3.end())},
         {f3},
         0},
        {"three in one chunk", {Cat({empty, f3, big})}, {empty, f3, big}, 0},
        {"header only waits", {Header(1, 3)}, {}, 8},
        {"tail of a second frame stays", {Cat({f3, Bytes(f3.begin(), f3.begin() + 9)})}, {f3}, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto cut = CutAll(c.chunks);
        EXPECT_EQ(cut.status, FrameCutter::Status::Ok);
        EXPECT_EQ(cut.frames, c.frames);
        EXPECT_EQ(cut.buffered, c.buffered);
    }
    // The receiver keys on the low 16 bits of the id.
    EXPECT_EQ(FrameCutter::ReadLE32(big.data()) & 0xFFFF, 0x2345u);
}

TEST(FrameCutter, DeclaredLengthAboveTheMaximumStopsIt) {
    struct Case {
        uint32_t length;
        uint32_t maxBody;
        FrameCutter::Status status;
        size_t buffered;
    };
    // The maximum itself is allowed: 4194304 waits for its body, 4194305 is refused. 0xFFFFFFF8
    // plus the 8 header bytes is 0x100000000, which would be 0 in 32 bits.
    const std::vector<Case> cases = {
        {(4u << 20) + 1, 4u << 20, FrameCutter::Status::TooLarge, 0},
        {0xFFFFFFF8u, 4u << 20, FrameCutter::Status::TooLarge, 0},
        // Without a limit the length is added in 64 bits: no wrap to an empty frame, it waits.
        {0xFFFFFFF8u, 0xFFFFFFFFu, FrameCutter::Status::Ok, 8},
        {4u << 20, 4u << 20, FrameCutter::Status::Ok, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // A good frame comes first in the same chunk as the header under test. The 3 extra bytes
        // are a second chunk, which CutAll feeds only if the first gave Ok; then 8 + 3 = 11 bytes
        // are buffered.
        auto cut = CutAll({Cat({Frame(1, {5}), Header(2, c.length)}), Bytes(3, 0)}, c.maxBody);
        EXPECT_EQ(cut.status, c.status);
        ASSERT_EQ(cut.frames.size(), 1u);  // the frame before it was delivered
        EXPECT_EQ(cut.buffered, c.status == FrameCutter::Status::Ok ? c.buffered + 3 : 0);
    }
    FrameCutter stopped(16);
    EXPECT_EQ(stopped.Append(Header(1, 17), [](auto) {}), FrameCutter::Status::TooLarge);
    int more = 0;
    // TooLarge is final: even a valid empty frame is refused afterwards, and the callback is not
    // run.
    EXPECT_EQ(stopped.Append(Frame(1, {}), [&](auto) { ++more; }), FrameCutter::Status::TooLarge);
    EXPECT_EQ(more, 0);
}

TEST(FrameCutter, RandomSplitsGiveTheSameFrames) {
    // The fixed seed makes each run use the same bodies and splits, so a failure can be repeated.
    std::mt19937 rng(12345);
    std::vector<Bytes> frames;
    Bytes stream;
    for (int i = 0; i < 200; ++i) {
        Bytes body(rng() % 2000, static_cast<uint8_t>(i));
        frames.push_back(Frame(static_cast<uint32_t>(i), body));
        stream.insert(stream.end(), frames.back().begin(), frames.back().end());
    }
    for (int round = 0; round < 20; ++round) {
        std::vector<Bytes> chunks;
        for (size_t at = 0; at < stream.size();) {
            // At least 1 byte per chunk, so the loop always moves on, and never past the end of
            // the stream.
            size_t n = std::min<size_t>(1 + rng() % 1024, stream.size() - at);
            chunks.emplace_back(stream.begin() + at, stream.begin() + at + n);
            at += n;
        }
        auto cut = CutAll(chunks);
        ASSERT_EQ(cut.frames, frames);
        ASSERT_EQ(cut.buffered, 0u);
    }
}

TEST(FrameCutter, AFrameTheReceiverRefusesStaysBufferedWithWhatFollows) {
    const Bytes a = Frame(1, {1}), b = Frame(2, {}), c = Frame(3, Bytes(20, 3));
    // 9 + 8 + 28 + 5 = 50 bytes: three whole frames and the start of a fourth.
    const Bytes chunk = Cat({a, b, c, Bytes(c.begin(), c.begin() + 5)});
    FrameCutter cutter(4u << 20);
    std::vector<Bytes> taken;
    size_t room = 1;
    // Returning false refuses the frame. The room is checked before anything is recorded, so a
    // refused frame appears in taken only once it is offered again and accepted.
    auto take = [&](std::span<const uint8_t> f) {
        if (room == 0) return false;
        --room;
        taken.emplace_back(f.begin(), f.end());
        return true;
    };
    EXPECT_EQ(cutter.Append(chunk, take), FrameCutter::Status::Full);
    EXPECT_EQ(taken, std::vector<Bytes>{a});
    // 50 - 9 = 41 bytes: the refused b and all that follows it.
    EXPECT_EQ(cutter.Buffered(), chunk.size() - a.size());

    // No new bytes: cutting picks up where it stopped.
    room = 1;
    // b takes the one place, then c is refused.
    EXPECT_EQ(cutter.Append({}, take), FrameCutter::Status::Full);
    // More room than frames left: c is taken and the cut ends with Ok, since the 5-byte tail is an
    // incomplete frame and not a refused one.
    room = 5;
    EXPECT_EQ(cutter.Append({}, take), FrameCutter::Status::Ok);
    EXPECT_EQ(taken, (std::vector<Bytes>{a, b, c}));
    EXPECT_EQ(cutter.Buffered(), 5u);
}

// The run form hands each call's accepted frames on as one span: over random splits and a
// receiver with little room, the runs put together are the stream, frame sizes asked in order,
// both when the cut starts in the new bytes and when it starts in bytes kept from before.
TEST(FrameCutter, RunsOfAcceptedFramesAreTheStreamInOrder) {
    std::mt19937 rng(777);
    std::vector<Bytes> frames;
    Bytes stream;
    for (int i = 0; i < 300; ++i) {
        frames.push_back(Frame(static_cast<uint32_t>(i), Bytes(rng() % 300, static_cast<uint8_t>(i))));
        stream.insert(stream.end(), frames.back().begin(), frames.back().end());
    }
    for (int round = 0; round < 10; ++round) {
        FrameCutter cutter(4u << 20);
        Bytes runs;
        std::vector<size_t> asked;
        size_t room = 0;
        int runCalls = 0, appends = 0;
        // Asked with the size of the whole frame, header included. Only accepted sizes are
        // recorded, so a frame refused in one call and accepted in a later one counts once.
        auto accept = [&](size_t size) {
            if (room == 0) return false;
            --room;
            asked.push_back(size);
            return true;
        };
        auto take = [&](std::span<const uint8_t> run) {
            ++runCalls;
            EXPECT_FALSE(run.empty());
            runs.insert(runs.end(), run.begin(), run.end());
        };
        // Once the stream is used up, n is 0 and the calls only drain what earlier refusals left
        // in the buffer.
        for (size_t at = 0; at < stream.size() || cutter.Buffered() > 0; ++appends) {
            const size_t n = std::min<size_t>(rng() % 2048, stream.size() - at);
            // Room for 0 to 3 frames. With 0 nothing is accepted, so a call may hand over no run
            // at all.
            room = rng() % 4;
            const int before = runCalls;
            cutter.AppendRun(std::span<const uint8_t>(stream.data() + at, n), accept, take);
            EXPECT_LE(runCalls - before, 1);
            at += n;
            // Bounds the loop, which would otherwise never end if the buffer stopped draining.
            ASSERT_LT(appends, 100000);
        }
        ASSERT_EQ(runs, stream);
        ASSERT_EQ(asked.size(), frames.size());
        for (size_t i = 0; i < frames.size(); ++i) ASSERT_EQ(asked[i], frames[i].size());
    }
}
