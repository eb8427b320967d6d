#pragma once
// Pointer listeners: components that hand one pointer event of their object to a script
// function, func(the listener's transform, the event data). BaseEventListener holds the function;
// each subclass answers one event. Without a function a listener does nothing; a function that
// raises is logged with the listener's kind and object, and the event goes on to the others.
// Scripts attach them through PointerEventListenerIL.

#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/script/LuaValue.h"
#include "engine/ui/EventInterfaces.h"

namespace Quarn {

class BaseEventListener : public Engine::Component {
public:
    Engine::LuaFunction func;

    void OnFunc(Engine::PointerEventData& eventData);
};

class OnDownFunc : public BaseEventListener, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(Engine::PointerEventData& data) override { OnFunc(data); }
};
class OnUpFunc : public BaseEventListener, public Engine::IPointerUpHandler {
public:
    void OnPointerUp(Engine::PointerEventData& data) override { OnFunc(data); }
};
class OnDragFunc : public BaseEventListener, public Engine::IDragHandler {
public:
    void OnDrag(Engine::PointerEventData& data) override { OnFunc(data); }
};
class OnBeginDragFunc : public BaseEventListener, public Engine::IBeginDragHandler {
public:
    void OnBeginDrag(Engine::PointerEventData& data) override { OnFunc(data); }
};
class OnEndDragFunc : public BaseEventListener, public Engine::IEndDragHandler {
public:
    void OnEndDrag(Engine::PointerEventData& data) override { OnFunc(data); }
};
class OnEnterFunc : public BaseEventListener, public Engine::IPointerEnterHandler {
public:
    void OnPointerEnter(Engine::PointerEventData& data) override { OnFunc(data); }
};
class OnExitFunc : public BaseEventListener, public Engine::IPointerExitHandler {
public:
    void OnPointerExit(Engine::PointerEventData& data) override { OnFunc(data); }
};

ENGINE_DECLARE_COMPONENT(BaseEventListener);
ENGINE_DECLARE_COMPONENT(OnDownFunc);
ENGINE_DECLARE_COMPONENT(OnUpFunc);
ENGINE_DECLARE_COMPONENT(OnDragFunc);
ENGINE_DECLARE_COMPONENT(OnBeginDragFunc);
ENGINE_DECLARE_COMPONENT(OnEndDragFunc);
ENGINE_DECLARE_COMPONENT(OnEnterFunc);
ENGINE_DECLARE_COMPONENT(OnExitFunc);

// Attaches pointer listeners to its object: setting onDown (or another) to a function finds the
// object's listener of that kind, adds one when there is none, and makes the function its func,
// so an object carries at most one listener of each kind. Write-only: reading gives nil.
class PointerEventListenerIL : public Engine::Component {
public:
    void SetOnDown(Engine::LuaFunction fn) { Attach<OnDownFunc>(std::move(fn)); }
    void SetOnUp(Engine::LuaFunction fn) { Attach<OnUpFunc>(std::move(fn)); }
    void SetOnDrag(Engine::LuaFunction fn) { Attach<OnDragFunc>(std::move(fn)); }
    void SetOnBeginDrag(Engine::LuaFunction fn) { Attach<OnBeginDragFunc>(std::move(fn)); }
    void SetOnEndDrag(Engine::LuaFunction fn) { Attach<OnEndDragFunc>(std::move(fn)); }
    void SetOnEnter(Engine::LuaFunction fn) { Attach<OnEnterFunc>(std::move(fn)); }
    void SetOnExit(Engine::LuaFunction fn) { Attach<OnExitFunc>(std::move(fn)); }

private:
    template <class L>
    void Attach(Engine::LuaFunction fn) {
        L* listener = gameObject()->GetComponent<L>();
        if (!listener) listener = gameObject()->AddComponent<L>();
        listener->func = std::move(fn);
    }
};

ENGINE_DECLARE_COMPONENT(PointerEventListenerIL);

}  // namespace Quarn
