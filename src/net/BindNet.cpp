/*
 * Registers the HTTP manager and its callback record with the script registry, so that scripts can
 * start requests and read their outcome.
 */
#include "src/net/BindNet.h"

#include "src/base/ScriptNames.h"
#include "src/net/HttpCallBackArgs.h"
#include "src/net/HttpManager.h"

namespace Quarn::Script {

void BindNet(Engine::ScriptRegistry& reg) {
    BindClass<::HttpCallBackArgs>(reg)
        .Constructor<>()
        .Field("HasError", &HttpCallBackArgs::HasError)
        .Field("ErrorMsg", &HttpCallBackArgs::ErrorMsg)
        .Field("Value", &HttpCallBackArgs::Value)
        .Field("Data", &HttpCallBackArgs::Data);
    // SendData is registered once with isPost and once without; the shorter form leaves that
    // choice to HttpManager. The unary plus turns each lambda into a plain function pointer.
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
}

}  // namespace Quarn::Script
