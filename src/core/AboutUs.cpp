/*
 * Registers the AboutUs component and its fields with the engine.
 */
#include "src/core/AboutUs.h"

#include "engine/content/ComponentRegistry.h"

namespace Quarn {

// The list names each member the header declares; a member added there needs its own ENGINE_FIELD
// here to be registered too.
ENGINE_COMPONENT(AboutUs, ENGINE_FIELD(Icon), ENGINE_FIELD(Name), ENGINE_FIELD(Version), ENGINE_FIELD(Author),
                 ENGINE_FIELD(Contact), ENGINE_FIELD(MacroSettings), ENGINE_FIELD(ParamsSettings),
                 ENGINE_FIELD(AssetBundleSettings), ENGINE_FIELD(ObjectPool), ENGINE_FIELD(GameEntry),
                 ENGINE_FIELD(EventSystem), ENGINE_FIELD(TableManager), ENGINE_FIELD(HttpManager),
                 ENGINE_FIELD(SocketManager), ENGINE_FIELD(UIManager), ENGINE_FIELD(LuaManager),
                 ENGINE_FIELD(AudioManager));

}  // namespace Quarn
