#include "src/boot/DownloadHandler.h"

namespace Quarn {

bool DownloadHandler::ReceiveData(std::span<const uint8_t> data) {
    if (data.empty() || !OnReceiveDataAction) return false;
    return OnReceiveDataAction(data);
}

void DownloadHandler::Attach(Engine::HttpRequestOptions& options) {
    options.receiveBufferBytes = kBufferSize;
    options.onChunk = [self = shared_from_this()](std::span<const uint8_t> data) { return self->ReceiveData(data); };
}

}  // namespace Quarn
