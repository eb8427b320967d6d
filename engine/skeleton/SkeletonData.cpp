/*
 * Reads skeleton data from JSON and answers lookups by name. ReadJson parses the text and
 * SkeletonJsonReader fills the object section by section, throwing BadSkeleton at the first broken
 * rule, which ReadJson turns into a console error and a null result. The pose and animation code
 * relies on what is enforced here: parents before children, sorted keys and no empty key list.
 */
#include "engine/skeleton/SkeletonData.h"

#include "engine/core/Console.h"
#include "engine/skeleton/SkeletonDataLoader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace Engine {

namespace {
// Carries the message for a broken rule up to ReadJson, which catches it.
struct BadSkeleton : std::runtime_error {
    using std::runtime_error::runtime_error;
};
// Any program that reads skeleton data can load it through the catalog by address.
const bool g_CatalogLoader = (RegisterSkeletonDataLoader(), true);

}  // namespace

// Checks and copies the parsed JSON into a SkeletonData. An absent optional member takes its
// fallback, but one that is present with the wrong type is refused.
class SkeletonJsonReader {
public:
    using Value = rapidjson::Value;

    // The order matters: animations look up bones and events by name, and mixes look up
    // animations, so each section must be read after those it refers to.
    static void Read(const Value& root, SkeletonData& out) {
        if (!root.IsObject()) throw BadSkeleton("the text is not a JSON object");
        out.defaultMix = Number(root, "defaultMix", 0, "the skeleton");
        if (out.defaultMix < 0) throw BadSkeleton("defaultMix is negative");
        for (const auto& b : Array(root, "bones")) ReadBone(b, out);
        for (const auto& e : Array(root, "events")) ReadEvent(e, out);
        for (const auto& a : Array(root, "animations")) ReadAnimation(a, out);
        for (const auto& m : Array(root, "mixes")) ReadMix(m, out);
    }

private:
    // A static value, because the array view handed out by Array refers to it after the call
    // returns.
    static const Value& Empty() {
        static const Value empty(rapidjson::kArrayType);
        return empty;
    }

    // A missing section reads as an empty array, so callers can loop without a test.
    static rapidjson::Value::ConstArray Array(const Value& obj, const char* key) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) return Empty().GetArray();
        if (!it->value.IsArray()) throw BadSkeleton(std::string("\"") + key + "\" is not an array");
        return it->value.GetArray();
    }

    static float Number(const Value& obj, const char* key, float fallback, const std::string& where) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) return fallback;
        if (!it->value.IsNumber()) throw BadSkeleton(where + ": \"" + key + "\" is not a number");
        double d = it->value.GetDouble();
        // The limit lies just under the largest float, so the cast below cannot overflow to
        // infinity.
        if (!std::isfinite(d) || std::fabs(d) > 3.0e38) throw BadSkeleton(where + ": \"" + key + "\" is out of range");
        return static_cast<float>(d);
    }

    static int Integer(const Value& obj, const char* key, int fallback, const std::string& where) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) return fallback;
        // A number written with a fraction, such as 1.0, is refused too, since RapidJSON holds it
        // as a double.
        if (!it->value.IsInt()) throw BadSkeleton(where + ": \"" + key + "\" is not a 32-bit integer");
        return it->value.GetInt();
    }

    static std::string Text(const Value& obj, const char* key, const std::string& fallback, const std::string& where) {
        auto it = obj.FindMember(key);
        if (it == obj.MemberEnd()) return fallback;
        if (!it->value.IsString()) throw BadSkeleton(where + ": \"" + key + "\" is not a string");
        // The explicit length keeps text after an embedded zero character.
        return std::string(it->value.GetString(), it->value.GetStringLength());
    }

    // Refusing empty names also means that a lookup of "", the fallback for a missing reference,
    // finds nothing and ends in an error.
    static std::string Name(const Value& v, const char* kind) {
        if (!v.IsObject()) throw BadSkeleton(std::string("a ") + kind + " is not an object");
        std::string name = Text(v, "name", "", std::string("a ") + kind);
        if (name.empty()) throw BadSkeleton(std::string("a ") + kind + " has no name");
        return name;
    }

    // The object's name, refused when empty or already taken; where names it for messages.
    template <class Taken>
    static std::string UniqueName(const Value& v, const char* kind, Taken&& taken, std::string& where) {
        // where is filled in before the duplicate check, because that error and the caller's later
        // ones use it.
        std::string name = Name(v, kind);
        where = std::string(kind) + " '" + name + "'";
        if (taken(name)) throw BadSkeleton(where + " is named twice");
        return name;
    }

    static void ReadBone(const Value& v, SkeletonData& out) {
        BoneData b;
        std::string where;
        b.name = UniqueName(
            v, "bone", [&](const std::string& n) { return out.FindBone(n); }, where);
        b.index = static_cast<int>(out.m_Bones.size());
        // Tests for the member itself, so that a bone without a parent is a root while an unknown
        // parent is an error. This bone is not in the list yet, so it cannot be its own parent,
        // and a parent's index is always lower than its child's: with "hip" then "arm" under it,
        // arm has index 1 and parent 0. Skeleton::UpdateWorldTransform needs that order for its
        // single pass.
        if (v.HasMember("parent")) {
            const BoneData* parent = out.FindBone(Text(v, "parent", "", where));
            if (!parent) throw BadSkeleton(where + ": its parent is not a bone listed before it");
            b.parent = parent->index;
        }
        b.x = Number(v, "x", 0, where);
        b.y = Number(v, "y", 0, where);
        b.rotation = Number(v, "rotation", 0, where);
        b.scaleX = Number(v, "scaleX", 1, where);
        b.scaleY = Number(v, "scaleY", 1, where);
        b.length = Number(v, "length", 0, where);
        // The push must come after the parent lookup, as growing the vector can invalidate
        // pointers from FindBone.
        out.m_Bones.push_back(std::move(b));
    }

    static void ReadEvent(const Value& v, SkeletonData& out) {
        EventData e;
        std::string where;
        e.name = UniqueName(
            v, "event", [&](const std::string& n) { return out.FindEvent(n); }, where);
        e.intValue = Integer(v, "int", 0, where);
        e.floatValue = Number(v, "float", 0, where);
        e.stringValue = Text(v, "string", "", where);
        out.m_Events.push_back(std::move(e));
    }

    static void ReadAnimation(const Value& v, SkeletonData& out) {
        Animation a;
        std::string where;
        a.name = UniqueName(
            v, "animation", [&](const std::string& n) { return out.FindAnimation(n); }, where);
        // Duration has no default; the key times below are checked against it, so it is read
        // first.
        if (!v.HasMember("duration")) throw BadSkeleton(where + " has no duration");
        a.duration = Number(v, "duration", 0, where);
        if (a.duration < 0) throw BadSkeleton(where + " has a negative duration");
        for (const auto& k : Array(v, "events")) {
            if (!k.IsObject()) throw BadSkeleton(where + ": an event key is not an object");
            const EventData* data = out.FindEvent(Text(k, "name", "", where));
            if (!data) throw BadSkeleton(where + ": an event key names no declared event");
            EventKey key;
            // Turns the pointer into an index into the events, which is how
            // AnimationState::QueueEvents finds the event's data again.
            key.event = static_cast<int>(data - out.m_Events.data());
            key.time = Number(k, "time", 0, where);
            // Both ends are allowed, so in an animation of duration 2 a key at 2 is accepted and
            // one at 2.1 is refused.
            if (key.time < 0 || key.time > a.duration) throw BadSkeleton(where + ": an event key lies outside it");
            // What the key leaves out comes from the event's declaration: if that has int 3, a key
            // without "int" carries 3.
            key.intValue = Integer(k, "int", data->intValue, where);
            key.floatValue = Number(k, "float", data->floatValue, where);
            key.stringValue = Text(k, "string", data->stringValue, where);
            a.events.push_back(std::move(key));
        }
        // AnimationState::QueueEvents stops at the first key past its range and so needs this
        // order. The stable sort keeps keys of equal time in file order.
        std::stable_sort(a.events.begin(), a.events.end(),
                         [](const EventKey& l, const EventKey& r) { return l.time < r.time; });
        // The animation is passed while its list is still growing, so that each new timeline is
        // checked against those already read.
        for (const auto& t : Array(v, "bones")) a.bones.push_back(ReadBoneTimeline(t, a, out, where));
        out.m_Animations.push_back(std::move(a));
    }

    // Reads the keys of one bone in one animation. The values are offsets from the setup pose, so
    // a member left out means no change from it.
    static BoneTimeline ReadBoneTimeline(const Value& v, const Animation& a, const SkeletonData& out,
                                         const std::string& where) {
        if (!v.IsObject()) throw BadSkeleton(where + ": a bone key list is not an object");
        const BoneData* bone = out.FindBone(Text(v, "name", "", where));
        if (!bone) throw BadSkeleton(where + ": a bone key list names no bone");
        // One list per bone: a second would be applied on top of the first and hide it at full
        // weight.
        for (const auto& other : a.bones)
            if (other.bone == bone->index) throw BadSkeleton(where + ": bone '" + bone->name + "' has two key lists");
        BoneTimeline timeline;
        timeline.bone = bone->index;
        const std::string keyWhere = where + ", bone '" + bone->name + "'";
        for (const auto& k : Array(v, "keys")) {
            if (!k.IsObject()) throw BadSkeleton(keyWhere + ": a key is not an object");
            BoneKey key;
            key.time = Number(k, "time", 0, keyWhere);
            if (key.time < 0 || key.time > a.duration)
                throw BadSkeleton(keyWhere + ": a key lies outside the animation");
            key.x = Number(k, "x", 0, keyWhere);
            key.y = Number(k, "y", 0, keyWhere);
            key.rotation = Number(k, "rotation", 0, keyWhere);
            timeline.keys.push_back(key);
        }
        // AnimationState::ApplyEntry takes the first and last key without a test, so an empty list
        // must not get through.
        if (timeline.keys.empty()) throw BadSkeleton(keyWhere + " has no keys");
        // The interpolation searches by time and needs sorted keys. Two keys at the same time make
        // a jump, from the one listed first to the one listed last.
        std::stable_sort(timeline.keys.begin(), timeline.keys.end(),
                         [](const BoneKey& l, const BoneKey& r) { return l.time < r.time; });
        return timeline;
    }

    static void ReadMix(const Value& v, SkeletonData& out) {
        if (!v.IsObject()) throw BadSkeleton("a mix is not an object");
        const std::string from = Text(v, "from", "", "a mix"), to = Text(v, "to", "", "a mix");
        const std::string where = "the mix from '" + from + "' to '" + to + "'";
        // Both names must be known, so a misspelled mix is reported instead of never taking
        // effect.
        if (!out.FindAnimation(from) || !out.FindAnimation(to)) throw BadSkeleton(where + " names no animation");
        const float duration = Number(v, "duration", 0, where);
        if (duration < 0) throw BadSkeleton(where + " has a negative duration");
        // A pair listed twice is no error; the later duration replaces the earlier.
        out.SetMix(from, to, duration);
    }
};

// Gives null for text that is not JSON and for JSON that breaks a rule, with a console error in
// both cases. Names and strings are copied out of the document, so the result does not depend on
// the text afterwards.
std::shared_ptr<SkeletonData> SkeletonData::ReadJson(std::string_view json, std::string_view source) {
    rapidjson::Document doc;
    // Iterative parsing: a deeply nested file cannot exhaust the stack.
    doc.Parse<rapidjson::kParseIterativeFlag>(json.data(), json.size());
    if (doc.HasParseError()) {
        Console::Error("skeleton data {}: not JSON ({} at offset {})", source,
                       rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    // A failure partway leaves data half filled, but it is dropped here and no caller sees it.
    // Other exceptions, such as running out of memory, pass through.
    try {
        SkeletonJsonReader::Read(doc, *data);
    } catch (const BadSkeleton& e) {
        Console::Error("skeleton data {}: {}", source, e.what());
        return nullptr;
    }
    data->SetName(std::string(source));
    return data;
}

// A linear search. The pointer refers into the vector, so it lasts only as long as the data lives
// and its list does not grow.
const BoneData* SkeletonData::FindBone(std::string_view name) const {
    for (const auto& b : m_Bones)
        if (b.name == name) return &b;
    return nullptr;
}

const EventData* SkeletonData::FindEvent(std::string_view name) const {
    for (const auto& e : m_Events)
        if (e.name == name) return &e;
    return nullptr;
}

// The pair is directional: a mix set from "idle" to "run" is not used from "run" to "idle", which
// gets defaultMix unless it has its own.
float SkeletonData::GetMix(std::string_view from, std::string_view to) const {
    for (const auto& m : m_Mixes)
        if (m.from == from && m.to == to) return m.duration;
    return defaultMix;
}

void SkeletonData::SetMix(std::string_view from, std::string_view to, float duration) {
    // Negative and NaN durations both become 0, an immediate switch.
    if (!(duration >= 0)) duration = 0;
    for (auto& m : m_Mixes)
        if (m.from == from && m.to == to) {
            m.duration = duration;
            return;
        }
    m_Mixes.push_back(MixData{std::string(from), std::string(to), duration});
}

const Animation* SkeletonData::FindAnimation(std::string_view name) const {
    for (const auto& a : m_Animations)
        if (a.name == name) return &a;
    return nullptr;
}

}  // namespace Engine
