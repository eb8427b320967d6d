#pragma once
// An object ticked first in the entry component's frame, in registration order
// (GameEntry::RegisterUpdateComponent). No host class implements it; it is for code that
// registers itself.

namespace Quarn {

class IUpdateComponent {
public:
    virtual ~IUpdateComponent() = default;
    virtual void OnUpdate() = 0;
    virtual int InstanceID() const = 0;
};

}  // namespace Quarn
