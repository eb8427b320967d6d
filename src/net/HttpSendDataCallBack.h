#pragma once
// The callback type of HTTP requests: receives the request's result record.

#include "src/base/BaseAction.h"
#include "src/net/HttpCallBackArgs.h"

#include <memory>

using HttpSendDataCallBack = Quarn::BaseAction<std::shared_ptr<HttpCallBackArgs>>;
