/*
 * Declares a component of plain data, one asset reference and a set of strings, with no methods of
 * its own. BindCore.cpp offers the strings to scripts, but not Icon.
 */
#pragma once
// AboutUs: the framework's editor record naming itself and its parts. No run-time reader.

#include "engine/content/AssetRef.h"
#include "engine/content/ComponentDeclare.h"
#include "engine/core/Component.h"

#include <string>

namespace Quarn {

class AboutUs : public Engine::Component {
public:
    Engine::AssetRef Icon;
    std::string Name = "QuarnFramework";
    std::string Version = "1.1";
    // Strings without an initializer, like this one, start empty until something fills them.
    std::string Author;
    std::string Contact;
    std::string MacroSettings;
    std::string ParamsSettings;
    std::string AssetBundleSettings;
    std::string ObjectPool;
    std::string GameEntry = "GameEntry";
    std::string EventSystem = "Event";
    std::string TableManager = "DataTable";
    std::string HttpManager = "Http";
    std::string SocketManager = "Socket";
    std::string UIManager = "UI";
    std::string LuaManager = "Lua";
    std::string AudioManager;
};

ENGINE_DECLARE_COMPONENT(AboutUs);

}  // namespace Quarn
