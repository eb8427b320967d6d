#pragma once
// Reusable string builders and number-to-text conversion for the host and the scripts.
//
//   auto sb = StringHelper::PoolNew();
//   StringBuilderExtension::AppendFormatNoGC(*sb, "Assets/Download/UI/UIRes/{0}.png", name);
//   std::string address = StringHelper::PoolRet(sb);   // sb is null afterwards
//
// The pool is first in, first out and keeps at most 100 idle builders; `sbnum` counts the builders
// handed out and not yet returned. Numbers are written by one shared StringFastBuilder (the fast
// builder's rules). Main thread only: the pool, the argument buffer and the number builder are
// shared without locks.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/MainThread.h"
#include "src/base/strings/NullableText.h"
#include "src/base/strings/StringBuilder.h"
#include "src/base/strings/StringFastBuilder.h"

class StringHelper {
public:
    // Inline, with PoolDel: a pooled format takes and returns a builder around each text.
    static std::shared_ptr<StringBuilder> PoolNew() {
        Engine::AssertMainThread();
        if (s_PoolCount == 0) return NewBuilder();
        ++sbnum;
        std::shared_ptr<StringBuilder> sb = std::move(s_StringBuilderPool[static_cast<size_t>(s_PoolHead)]);
        s_PoolHead = s_PoolHead + 1 == kMaxIdle ? 0 : s_PoolHead + 1;
        --s_PoolCount;
        sb->Clear();
        return sb;
    }
    static std::shared_ptr<StringBuilder> PoolNew(NullableText InitString);
    // Null does nothing; otherwise the builder goes back to the pool (dropped when the pool is
    // full), the caller's handle becomes null and sbnum goes down by one.
    static void PoolDel(std::shared_ptr<StringBuilder>& sb) {
        if (!sb) return;
        Engine::AssertMainThread();
        if (s_PoolCount < kMaxIdle) {
            int32_t slot = s_PoolHead + s_PoolCount;
            if (slot >= kMaxIdle) slot -= kMaxIdle;
            s_StringBuilderPool[static_cast<size_t>(slot)].swap(sb);  // an idle slot is null: leaves sb null
            ++s_PoolCount;
        } else {
            sb = nullptr;
        }
        --sbnum;
    }
    static std::string PoolRet(std::shared_ptr<StringBuilder>& sb);

    static std::string IntToStr(int32_t value);
    static std::string UlongToStr(uint64_t value);
    static std::string FloatToStr(float value);

    // The number's text in the shared number builder, without making a string (valid until the
    // next conversion).
    static std::u16string_view IntUnits(int32_t value);
    static std::u16string_view UlongUnits(uint64_t value);
    static std::u16string_view FloatUnits(float value);
    static std::u16string_view LongUnits(int64_t value);

    static int32_t IdleCount() { return s_PoolCount; }

    static int32_t sbnum;

    static constexpr int32_t kMaxIdle = 100;
    static constexpr int32_t kNewCapacity = 256;
    static constexpr int32_t kParamCount = 20;

private:
    friend class StringBuilderExtension;

    static std::shared_ptr<StringBuilder> NewBuilder();  // counted in sbnum

    // One argument's text in the formatter; `set` false means the argument was null.
    struct ParamSlot {
        std::u16string text;
        bool set = false;
    };

    static std::array<std::shared_ptr<StringBuilder>, kMaxIdle> s_StringBuilderPool;
    static int32_t s_PoolHead;
    static int32_t s_PoolCount;
    static std::array<ParamSlot, kParamCount> s_StringParamBuffer;
    static StringFastBuilder sfb;
    static std::array<char16_t, 96> s_NumberUnits;  // the last number's units
};
