#pragma once
// Components with one field of every serialisable kind, for the content-file tests.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/core/AnimationCurve.h"
#include "engine/core/GameObject.h"

#include <string>
#include <vector>

namespace ContentTest {

// The values skip 1, so a file's number 2 has to be matched by value and not by position.
enum class Mood { Calm = 0, Angry = 2 };

struct Slot {
    int count = 0;
    std::string label;
    std::vector<float> weights;
};
ENGINE_DECLARE_RECORD(Slot);

struct Everything : Engine::Component {
    bool flag = false;
    int number = 7;
    int64_t big = 0;
    uint8_t small = 0;
    float ratio = 0;
    double precise = 0;
    std::string text = "default";
    Mood mood = Mood::Calm;
    Engine::Vector2 v2;
    Engine::Vector3 v3;
    Engine::Vector4 v4;
    Engine::Color tint = Engine::Color::white();
    Engine::Rect area;
    Engine::AnimationCurve curve;
    std::vector<int> ids;
    std::vector<std::string> names;
    std::vector<bool> switches;
    Slot slot;
    std::vector<Slot> slots;
    Engine::AssetRef icon;
    std::vector<Engine::AssetRef> sounds;
    Engine::Ref<Engine::GameObject> target;
    Engine::Ref<Engine::Transform> pivot;
    Engine::Ref<Everything> peer;
    std::vector<Engine::Ref<Engine::GameObject>> group;

    // Left out of the registration, so it is not read from a file or copied; a true value comes
    // from this object's own Awake.
    bool sawTargetInAwake = false;
    void Awake() override { sawTargetInAwake = static_cast<bool>(target); }
};
ENGINE_DECLARE_COMPONENT(Everything);

// A derived component: inherits the registered fields of its base.
struct Special : Everything {
    int extra = 0;
};
ENGINE_DECLARE_COMPONENT(Special);

// An abstract base's fields reach the registered types derived from it.
struct AbstractPart : Engine::Component {
    // Pure virtual, so this type cannot be created itself and serves only as a base.
    virtual int Kind() const = 0;
    std::string title;
};
ENGINE_DECLARE_ABSTRACT_COMPONENT(AbstractPart);

struct ConcretePart : AbstractPart {
    int Kind() const override { return 2; }
};
ENGINE_DECLARE_COMPONENT(ConcretePart);

}  // namespace ContentTest
