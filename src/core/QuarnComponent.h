#pragma once
// QuarnComponent: the framework's component base. At creation it calls OnAwake and then caches
// the engine's instance id; at start OnStart; at destruction BeforOnDestroy.

#include "engine/core/Component.h"

namespace Quarn {

class QuarnComponent : public Engine::Component {
public:
    int InstanceID() const { return m_InstanceID; }

protected:
    virtual void OnAwake() {}
    virtual void OnStart() {}
    virtual void BeforOnDestroy() {}

    void Awake() override {
        OnAwake();
        m_InstanceID = GetInstanceID();
    }
    void Start() override { OnStart(); }
    void OnDestroy() override { BeforOnDestroy(); }

private:
    int m_InstanceID = 0;
};

}  // namespace Quarn
