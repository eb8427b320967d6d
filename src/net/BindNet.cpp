#include "src/net/BindNet.h"

#include "src/base/ScriptNames.h"
#include "src/net/HttpCallBackArgs.h"
#include "src/net/HttpManager.h"
#include "src/net/ProtoCategory.h"

namespace Quarn::Script {
namespace {

void BindProtoCategory(Engine::ScriptRegistry& reg) {
    auto e = BindEnum<::ProtoCategory>(reg);
    for (auto [name, v] : std::initializer_list<std::pair<const char*, ProtoCategory>>{
             {"None", ProtoCategory::None},
             {"Client2GatewayServer", ProtoCategory::Client2GatewayServer},
             {"GatewayServer2Client", ProtoCategory::GatewayServer2Client},
             {"Client2WorldServer", ProtoCategory::Client2WorldServer},
             {"WorldServer2Client", ProtoCategory::WorldServer2Client},
             {"Client2GameServer", ProtoCategory::Client2GameServer},
             {"GameServer2Client", ProtoCategory::GameServer2Client},
             {"GameServer2WorldServer", ProtoCategory::GameServer2WorldServer},
             {"WorldServer2GameServer", ProtoCategory::WorldServer2GameServer},
             {"GatewayServer2WorldServer", ProtoCategory::GatewayServer2WorldServer},
             {"WorldServer2GatewayServer", ProtoCategory::WorldServer2GatewayServer},
             {"GatewayServer2GameServer", ProtoCategory::GatewayServer2GameServer},
             {"GameServer2GatewayServer", ProtoCategory::GameServer2GatewayServer}})
        e.Value(name, v);
}

}  // namespace

void BindNet(Engine::ScriptRegistry& reg) {
    BindClass<::HttpCallBackArgs>(reg)
        .Constructor<>()
        .Field("HasError", &HttpCallBackArgs::HasError)
        .Field("ErrorMsg", &HttpCallBackArgs::ErrorMsg)
        .Field("Value", &HttpCallBackArgs::Value)
        .Field("Data", &HttpCallBackArgs::Data);
    BindClass<::HttpManager>(reg)
        .Field("Retry", &HttpManager::Retry)
        .Field("RetryInterval", &HttpManager::RetryInterval)
        .Method(
            "SendData", +[](HttpManager& http, const std::string& url, HttpSendDataCallBack callBack,
                            bool isPost) { http.SendData(url, std::move(callBack), isPost); })
        .Method(
            "SendData", +[](HttpManager& http, const std::string& url,
                            HttpSendDataCallBack callBack) { http.SendData(url, std::move(callBack)); })
        .Property("RealWebAccountUrl", &HttpManager::RealWebAccountUrl);
    BindProtoCategory(reg);
}

}  // namespace Quarn::Script
