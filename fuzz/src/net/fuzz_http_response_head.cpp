// The status line and header fields of HTTP responses, fed line by line as the transfer delivers
// them, and the error text built from them.
#include "engine/net/HttpResponseHead.h"

#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::HttpResponseHead head;
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        size_t nl = text.find('\n');
        std::string_view line = text.substr(0, nl == std::string_view::npos ? text.size() : nl + 1);
        head.Feed(line);
        text.remove_prefix(line.size());
    }
    (void)head.Field("Content-Length");
    (void)Engine::HttpResponseHead::StatusText(head.StatusCode(), head.Reason());
    return 0;
}
