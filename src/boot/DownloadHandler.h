#pragma once
// DownloadHandler: the streaming receiver of one download request. The transfer reads into a
// receive buffer of kBufferSize bytes set up once for it, and each chunk goes from that buffer
// straight to OnReceiveDataAction (the routine writes it to its temporary file): no copy and no
// allocation per chunk. An empty chunk, a handler without an action, or an action that answers
// false stops the request.
//
//   auto handler = std::make_shared<DownloadHandler>();
//   handler->OnReceiveDataAction = [&](std::span<const uint8_t> data) { return file.Write(data); };
//   Engine::HttpRequestOptions o;
//   handler->Attach(o);  // the request keeps the handler until it is released

#include "engine/net/HttpClient.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>

namespace Quarn {

class DownloadHandler : public std::enable_shared_from_this<DownloadHandler> {
public:
    static constexpr int32_t kBufferSize = 204800;

    std::function<bool(std::span<const uint8_t> data)> OnReceiveDataAction;

    bool ReceiveData(std::span<const uint8_t> data);
    // Makes this handler the receiver of the request built from options.
    void Attach(Engine::HttpRequestOptions& options);
};

}  // namespace Quarn
