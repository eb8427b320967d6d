/*
 * Holds one pose of a skeleton and computes where its bones lie. The constructor ties each bone to
 * its entry in the shared data and poses it; after any later change to local values,
 * UpdateWorldTransform must run before the world values are read.
 */
#include "engine/skeleton/Skeleton.h"

#include <cmath>
#include <numbers>

namespace Engine {

namespace {
constexpr float kRadians = std::numbers::pi_v<float> / 180.0f;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : m_Data(std::move(data)) {
    if (!m_Data) return;
    m_Bones.resize(m_Data->bones().size());
    // These pointers stay valid because m_Data keeps the shared data alive.
    for (size_t i = 0; i < m_Bones.size(); ++i) m_Bones[i].data = &m_Data->bones()[i];
    SetToSetupPose();
    UpdateWorldTransform();
}

const Skeleton::Bone* Skeleton::FindBone(std::string_view name) const {
    int i = FindBoneIndex(name);
    return i < 0 ? nullptr : &m_Bones[static_cast<size_t>(i)];
}

int Skeleton::FindBoneIndex(std::string_view name) const {
    for (size_t i = 0; i < m_Bones.size(); ++i)
        if (m_Bones[i].data->name == name) return static_cast<int>(i);
    return -1;
}

void Skeleton::SetToSetupPose() {
    for (Bone& b : m_Bones) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

void Skeleton::UpdateWorldTransform() {
    // The data lists a parent before its children, so one pass in order is enough.
    for (Bone& b : m_Bones) {
        const float r = b.rotation * kRadians;
        // The columns are the bone's scaled x and y axes. Rotation 90 with scaleX 2 gives la = 0
        // and lc = 2, an x axis of length 2 pointing up.
        const float la = std::cos(r) * b.scaleX, lb = -std::sin(r) * b.scaleY;
        const float lc = std::sin(r) * b.scaleX, ld = std::cos(r) * b.scaleY;
        if (b.data->parent < 0) {
            b.a = la, b.b = lb, b.c = lc, b.d = ld;
            b.worldX = b.x;
            b.worldY = b.y;
        } else {
            const Bone& p = m_Bones[static_cast<size_t>(b.data->parent)];
            b.worldX = p.a * b.x + p.b * b.y + p.worldX;
            b.worldY = p.c * b.x + p.d * b.y + p.worldY;
            b.a = p.a * la + p.b * lc;
            b.b = p.a * lb + p.b * ld;
            b.c = p.c * la + p.d * lc;
            b.d = p.c * lb + p.d * ld;
        }
        // Read back from the bone's world x axis, so it lies between -180 and 180 and takes in the
        // parents' turns and scales.
        b.worldRotation = std::atan2(b.c, b.a) / kRadians;
    }
}

}  // namespace Engine
