/*
 * Keeps one process-wide record behind a mutex: the setters append a call entry and update the
 * key, listener or debug flag, and the query methods read that record back under the same lock. No
 * order of calls is enforced, so the log shows just what was called and when relative to the rest.
 * The JSON conversion stands apart and touches none of this state.
 */
#include "engine/net/AttributionSdk.h"

#include "engine/core/Console.h"

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace Engine {
namespace {

struct SdkState {
    std::mutex lock;
    std::vector<AttributionSdk::Call> calls;
    std::string devKey;
    // Not owned: nothing here deletes it, so it must outlive every use of the pointer Listener()
    // hands out.
    AttributionConversionListener* listener = nullptr;
    bool debug = false;
};

// A function-local static is built on first use, and C++ makes that construction thread-safe.
SdkState& State() {
    static SdkState s;
    return s;
}

// Conversion data nested deeper than this is refused: the nested values are written back out as
// text, and that walk goes as deep as the data does.
constexpr int kMaxConversionDepth = 256;

// Stops the read at the first container beyond kMaxConversionDepth.
struct DepthCheck : rapidjson::BaseReaderHandler<rapidjson::UTF8<>, DepthCheck> {
    int depth = 0;
    bool tooDeep = false;
    bool Open() {
        // The 256th nested container still passes; the 257th sets tooDeep, and returning false
        // makes the reader stop.
        if (++depth <= kMaxConversionDepth) return true;
        tooDeep = true;
        return false;
    }
    bool StartObject() { return Open(); }
    bool StartArray() { return Open(); }
    bool EndObject(rapidjson::SizeType) { return --depth, true; }
    bool EndArray(rapidjson::SizeType) { return --depth, true; }
};

}  // namespace

void AttributionSdk::SetIsDebug(bool debug) {
    auto& s = State();
    std::lock_guard g(s.lock);
    s.debug = debug;
    s.calls.push_back({"SetIsDebug", debug ? "true" : "false", {}, false});
}

void AttributionSdk::Init(std::string_view devKey, std::string_view appId, AttributionConversionListener* listener) {
    auto& s = State();
    std::lock_guard g(s.lock);
    s.devKey = devKey;
    s.listener = listener;
    // The call entry holds the app id but not the key, so a dump of Calls() doesn't reveal it.
    s.calls.push_back({"Init", std::string(appId), {}, listener != nullptr});
}

void AttributionSdk::Start() {
    auto& s = State();
    std::lock_guard g(s.lock);
    s.calls.push_back({"Start", "", {}, false});
}

void AttributionSdk::SendEvent(std::string_view eventName, EventValues values) {
    auto& s = State();
    std::lock_guard g(s.lock);
    s.calls.push_back({"SendEvent", std::string(eventName), std::move(values), false});
}

std::map<std::string, std::string> AttributionSdk::ConversionDataToMap(std::string_view json) {
    std::map<std::string, std::string> out;
    DepthCheck check;
    rapidjson::MemoryStream bytes(json.data(), json.size());
    rapidjson::Reader reader;
    // The iterative flag keeps the parser off the call stack, so this pass can measure any depth.
    // Malformed text merely ends it early; the second parse then rejects it.
    reader.Parse<rapidjson::kParseIterativeFlag>(bytes, check);
    if (check.tooDeep) {
        Console::Error("attribution: conversion data nested deeper than {} levels is ignored", kMaxConversionDepth);
        return out;
    }
    rapidjson::Document doc;
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError() || !doc.IsObject()) return out;
    // {"a":"x","b":3,"c":{"d":1}} gives a=x, b=3, c={"d":1}. A repeated name keeps its last value.
    for (rapidjson::SizeType i = 0; i < doc.MemberCount(); ++i) {
        const auto& m = *(doc.MemberBegin() + i);
        if (m.value.IsString()) {
            out[m.name.GetString()] = m.value.GetString();
        } else {
            rapidjson::StringBuffer b;
            rapidjson::Writer<rapidjson::StringBuffer> w(b);
            m.value.Accept(w);
            out[m.name.GetString()] = b.GetString();
        }
    }
    return out;
}

void AttributionSdk::DebugLog(std::string_view tag, std::string_view text) {
    bool debug = false;
    {
        // The lock covers just the flag's copy, so it is not held while the console writes.
        auto& s = State();
        std::lock_guard g(s.lock);
        debug = s.debug;
    }
    if (debug) Console::Log("[{}] {}", tag, text);
}

std::vector<AttributionSdk::Call> AttributionSdk::Calls() {
    auto& s = State();
    std::lock_guard g(s.lock);
    // The copy is made before the guard unlocks, so callers can iterate it while other threads add
    // calls.
    return s.calls;
}

bool AttributionSdk::InitializedWithKey(std::string_view devKey) {
    auto& s = State();
    std::lock_guard g(s.lock);
    // Without a stored key the answer is false, even when asked about an empty one.
    return !s.devKey.empty() && s.devKey == devKey;
}

AttributionConversionListener* AttributionSdk::Listener() {
    auto& s = State();
    std::lock_guard g(s.lock);
    return s.listener;
}

void AttributionSdk::ResetForTests() {
    auto& s = State();
    std::lock_guard g(s.lock);
    s.calls.clear();
    s.devKey.clear();
    s.listener = nullptr;
    s.debug = false;
}

}  // namespace Engine
