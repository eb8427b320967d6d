/*
 * Turns frame time into bone poses and handler calls. SetAnimation puts an entry into a track
 * slot, Advance moves its time, and QueueEvents records the keys it passed in m_Notices, which
 * Update hands to the handlers after all tracks have moved. Apply leaves the entries as they are
 * and writes their pose into the skeleton. A replaced entry lives on in the new entry's
 * m_MixingFrom until the blend ends.
 */
#include "engine/skeleton/AnimationState.h"

#include "engine/core/Console.h"
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// Maps the ever-growing trackTime into the entry's range. With a range of 1 to 3, a trackTime of 5
// gives 2 when looping (1 + 5 mod 2) and 3 when not. An empty range gives its start, which also
// keeps a zero length out of fmod.
float TrackEntry::AnimationTime() const {
    float length = animationEnd - animationStart;
    if (length <= 0) return animationStart;
    if (loop) return animationStart + std::fmod(trackTime, length);
    return std::min(animationStart + trackTime, animationEnd);
}

// The weight of this entry over the one it replaces, 1 when nothing is being mixed out. The
// negated test also sends a NaN duration to 1.
float TrackEntry::MixAlpha() const {
    if (!m_MixingFrom || !(mixDuration > 0)) return 1;
    return std::clamp(mixTime / mixDuration, 0.0f, 1.0f);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {}

void AnimationState::SetData(std::shared_ptr<const SkeletonData> data) {
    ClearTracks();
    m_Data = std::move(data);
}

std::shared_ptr<TrackEntry> AnimationState::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    // The upper bound limits how far a single call can grow m_Tracks.
    if (trackIndex < 0 || trackIndex > 1000) {
        Console::Error("animation state: track {} is out of range", trackIndex);
        return nullptr;
    }
    const Animation* animation = m_Data ? m_Data->FindAnimation(animationName) : nullptr;
    if (!animation) {
        Console::Error("animation state: no animation '{}' in skeleton {}", animationName,
                       m_Data ? m_Data->name() : std::string("(none)"));
        return nullptr;
    }
    // Grow before taking the slot reference, since resize can move the elements. Slots skipped
    // over stay null, and Update and Apply pass them by.
    if (m_Tracks.size() <= static_cast<size_t>(trackIndex)) m_Tracks.resize(static_cast<size_t>(trackIndex) + 1);
    auto entry = std::make_shared<TrackEntry>(m_Data, *animation, trackIndex, loop);
    auto& slot = m_Tracks[static_cast<size_t>(trackIndex)];
    if (slot) {
        entry->mixDuration = m_Data->GetMix(slot->AnimationName(), animation->name);
        if (entry->mixDuration > 0) {
            entry->m_MixingFrom = slot;
            slot->m_MixingFrom.reset();  // one level of blending: the older entry is let go
        }
    }
    slot = entry;
    return entry;
}

std::shared_ptr<TrackEntry> AnimationState::GetCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= m_Tracks.size()) return nullptr;
    return m_Tracks[static_cast<size_t>(trackIndex)];
}

// Empties the slot but keeps it, so trackCount stays the same, and raises no completion.
void AnimationState::ClearTrack(int trackIndex) {
    if (trackIndex >= 0 && static_cast<size_t>(trackIndex) < m_Tracks.size())
        m_Tracks[static_cast<size_t>(trackIndex)].reset();
}

void AnimationState::ClearTracks() {
    m_Tracks.clear();
}

// Queues the keys in [from, to), or up to and including to with includeEnd. The open end keeps a
// key on the border of two steps from being raised twice: after steps 0 to 0.5 and 0.5 to 1, a key
// at 0.5 belongs to the second.
void AnimationState::QueueEvents(const std::shared_ptr<TrackEntry>& entry, float from, float to, bool includeEnd) {
    for (const auto& key : entry->animation().events) {
        if (key.time < from) continue;
        // Keys are sorted by time, so the first one past the range ends the search.
        if (key.time > to || (key.time == to && !includeEnd)) break;
        SkeletonEvent e;
        e.data = &entry->m_Data->events()[static_cast<size_t>(key.event)];
        e.name = e.data->name;
        e.time = key.time;
        e.intValue = key.intValue;
        e.floatValue = key.floatValue;
        e.stringValue = key.stringValue;
        m_Notices.push_back(Notice{entry, false, std::move(e)});
    }
}

void AnimationState::Advance(const std::shared_ptr<TrackEntry>& entry, float delta) {
    TrackEntry& e = *entry;
    float step = delta * timeScale * e.timeScale;
    // The negated comparison also catches NaN.
    if (!(step >= 0) || !std::isfinite(step)) step = 0;  // the state never runs backwards
    const float before = e.trackTime;
    e.trackTime = before + step;
    const float start = e.animationStart;
    const float length = e.animationEnd - start;

    if (length <= 0) {
        // Nothing to play: a non-looping entry completes once, a looping one at every update.
        if (e.loop || e.m_Completed == 0) {
            ++e.m_Completed;
            m_Notices.push_back(Notice{entry, true, {}});
        }
    } else if (!e.loop) {
        // Past the length nothing more is queued, so the completion comes once although trackTime
        // keeps growing.
        if (before < length) {
            bool completes = e.trackTime >= length;
            QueueEvents(entry, start + before, start + std::min(e.trackTime, length), completes);
            if (completes) {
                e.m_Completed = 1;
                m_Notices.push_back(Notice{entry, true, {}});
            }
        }
    } else {
        // Splits the step at the pass borders. With start 0, length 2 and trackTime going from 1.5
        // to 4.5, passes is 2: keys in [1.5, 2), a completion, keys in [0, 2), a completion, and
        // then the rest, [0, 0.5), after the loop.
        double passesBefore = std::floor(before / length);
        double passesAfter = std::floor(e.trackTime / length);
        float from = start + (before - static_cast<float>(passesBefore) * length);
        // The cap bounds the work of one huge step. trackTime has already taken the whole step, so
        // passes beyond the cap are dropped, not made up later.
        int passes = static_cast<int>(std::min(passesAfter - passesBefore, double{kMaxPassesPerUpdate}));
        for (int i = 0; i < passes; ++i) {
            QueueEvents(entry, from, start + length, false);
            ++e.m_Completed;
            m_Notices.push_back(Notice{entry, true, {}});
            from = start;
        }
        QueueEvents(entry, from, e.AnimationTime(), false);
    }
    if (e.trackTime >= e.trackEnd) e.m_Ended = true;
    // The outgoing entry moves by its own timeScale, but the blend is timed by the new entry's
    // step, so a new entry with timeScale 0 holds the blend still.
    if (e.m_MixingFrom) {
        TrackEntry& from = *e.m_MixingFrom;
        float fromStep = delta * timeScale * from.timeScale;
        if (fromStep >= 0 && std::isfinite(fromStep)) from.trackTime += fromStep;
        e.mixTime += step;
        if (e.mixTime >= e.mixDuration) e.m_MixingFrom.reset();
    }
}

void AnimationState::Update(float delta) {
    // Advance first: handlers may change the tracks while they run.
    for (size_t i = 0; i < m_Tracks.size(); ++i) {
        std::shared_ptr<TrackEntry> entry = m_Tracks[i];
        if (!entry) continue;
        Advance(entry, delta);
        if (entry->m_Ended) m_Tracks[i].reset();
    }
    std::vector<Notice> notices;
    // With the queue swapped out, a handler that calls Update again fills a fresh m_Notices and
    // leaves the list being walked alone.
    notices.swap(m_Notices);
    for (auto& n : notices) {
        if (n.complete)
            m_Complete.WalkPresent([&](auto& h) { h.call(*n.entry); });
        else
            m_Events.WalkPresent([&](auto& h) { h.call(*n.entry, n.event); });
    }
}

// Poses the outgoing entry first, then pulls each bone from there towards this entry's pose, so
// the order of the two decides the blend.
void AnimationState::ApplyEntry(const TrackEntry& entry, Skeleton& skeleton, float alpha) {
    if (entry.m_MixingFrom) ApplyEntry(*entry.m_MixingFrom, skeleton, alpha);
    alpha *= entry.MixAlpha();
    if (entry.m_Data != skeleton.data()) return;
    const float t = entry.AnimationTime();
    auto& bones = skeleton.bones();
    for (const BoneTimeline& timeline : entry.animation().bones) {
        if (static_cast<size_t>(timeline.bone) >= bones.size()) continue;
        const auto& keys = timeline.keys;
        BoneKey at = keys.front();
        if (t >= keys.back().time) {
            at = keys.back();
        } else if (t > keys.front().time) {
            // Here t lies after the first key and before the last, so both next - 1 and next
            // exist.
            auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                         [](float time, const BoneKey& k) { return time < k.time; });
            const BoneKey& a = *(next - 1);
            const BoneKey& b = *next;
            const float span = b.time - a.time;
            const float f = span > 0 ? (t - a.time) / span : 1;
            at.x = a.x + (b.x - a.x) * f;
            at.y = a.y + (b.y - a.y) * f;
            at.rotation = a.rotation + (b.rotation - a.rotation) * f;
        }
        Skeleton::Bone& bone = bones[static_cast<size_t>(timeline.bone)];
        const BoneData& setup = *bone.data;
        // Keys are offsets from the setup pose. With setup rotation 10, key rotation 20, a bone
        // now at 10 and alpha 0.25, the target is 30 and the bone turns to 15.
        bone.x += (setup.x + at.x - bone.x) * alpha;
        bone.y += (setup.y + at.y - bone.y) * alpha;
        bone.rotation += (setup.rotation + at.rotation - bone.rotation) * alpha;
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    for (const auto& entry : m_Tracks)
        if (entry) ApplyEntry(*entry, skeleton, 1);
}

// Both handler lists draw ids from one counter, so an id given out here matches no event handler.
int AnimationState::AddComplete(CompleteHandler handler) {
    m_Complete.Add({m_NextHandlerId, std::move(handler)});
    return m_NextHandlerId++;
}

void AnimationState::RemoveComplete(int id) {
    m_Complete.RemoveFirstIf([&](const auto& h) { return h.id == id; });
}

int AnimationState::AddEvent(EventHandler handler) {
    m_Events.Add({m_NextHandlerId, std::move(handler)});
    return m_NextHandlerId++;
}

void AnimationState::RemoveEvent(int id) {
    m_Events.RemoveFirstIf([&](const auto& h) { return h.id == id; });
}

}  // namespace Engine
