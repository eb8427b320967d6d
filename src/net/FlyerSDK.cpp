/*
 * Connects a scene component to the attribution SDK. Start hands over the debug flag, key and app
 * id, and registers the component as listener if conversion data is wanted. The conversion and
 * attribution callbacks log what they receive, and do nothing unless isDebug is set. Events leave
 * through SendEvent or its fixed variants; a caller without a reference uses SendEventToScene,
 * which looks the component up by object name.
 */
#include "src/net/FlyerSDK.h"

#include "engine/content/ComponentRegistry.h"
#include "engine/core/Console.h"
#include "engine/core/GameObject.h"
#include "src/base/platform/NetSettings.h"

using Engine::AttributionSdk;

FlyerSDK::FlyerSDK() : devKey(NetSettings::kAttributionDevKey), appID(NetSettings::kAttributionAppId) {}

void FlyerSDK::Start() {
    AttributionSdk::SetIsDebug(isDebug);
    // The debug flag is set first, so it already applies during Init. A null listener means no
    // conversion data is requested.
    AttributionSdk::Init(devKey, appID, getConversionData ? this : nullptr);
    AttributionSdk::Start();
}

void FlyerSDK::SendEvent(const std::string& eventName, const std::string& key, const std::string& value) {
    AttributionSdk::SendEvent(eventName, {{key, value}});
    Engine::Console::Log("发送埋点事件:{} key:{} value:{}", eventName, key, value);
}

void FlyerSDK::SendEvent1() {
    AttributionSdk::SendEvent(AttributionSdk::kCompleteRegistration, {});
    Engine::Console::Log("发送注册计数");
}

void FlyerSDK::SendEvent2() {
    AttributionSdk::SendEvent(AttributionSdk::kLogin, {});
    Engine::Console::Log("发送登录计数");
}

void FlyerSDK::SendEvent3() {
    AttributionSdk::SendEvent(AttributionSdk::kPurchase, {{std::string(AttributionSdk::kCurrency), "EUR"},
                                                          {std::string(AttributionSdk::kRevenue), "10"},
                                                          {std::string(AttributionSdk::kQuantity), "1"},
                                                          {std::string(AttributionSdk::kContentType), "category_a"}});
}

bool FlyerSDK::SendEventToScene(const std::string& eventName, const std::string& key, const std::string& value) {
    auto* go = Engine::GameObject::Find(kObjectName);
    // A missing object and an object without the component end alike: a warning, and false for the
    // caller.
    auto* sdk = go ? go->GetComponent<FlyerSDK>() : nullptr;
    if (!sdk) {
        Engine::Console::Warning("no \"FlyerSDK\" object with its component in the scene; event {} skipped", eventName);
        return false;
    }
    sdk->SendEvent(eventName, key, value);
    // True means the event was handed to the component, not that it was delivered.
    return true;
}

void FlyerSDK::onConversionDataSuccess(const std::string& conversionData) {
    if (!isDebug) return;
    AttributionSdk::DebugLog("onConversionDataSuccess", conversionData);
    (void)AttributionSdk::ConversionDataToMap(conversionData);
}

void FlyerSDK::onConversionDataFail(const std::string& error) {
    if (!isDebug) return;
    AttributionSdk::DebugLog("onConversionDataFail", error);
}

void FlyerSDK::onAppOpenAttribution(const std::string& attributionData) {
    if (!isDebug) return;
    AttributionSdk::DebugLog("onAppOpenAttribution", attributionData);
    (void)AttributionSdk::ConversionDataToMap(attributionData);
}

void FlyerSDK::onAppOpenAttributionFailure(const std::string& error) {
    if (!isDebug) return;
    AttributionSdk::DebugLog("onAppOpenAttributionFailure", error);
}

// devKey is not listed, so it keeps the value the constructor gave it.
ENGINE_COMPONENT(FlyerSDK, ENGINE_FIELD(appID), ENGINE_FIELD(isDebug), ENGINE_FIELD(getConversionData));
