// Every exception the host's own code raises is caught at one place, with its message.
#include "src/base/ArgumentException.h"
#include "src/base/HostException.h"
#include "src/base/codec/CodecExceptions.h"
#include "src/base/codec/CustomJsonSerializer.h"
#include "src/base/codec/ZlibHelper.h"
#include "src/base/stream/StreamExceptions.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

template <class E>
std::function<void()> Raise() {
    return [] { throw E("message"); };
}

TEST(HostException, EveryHostErrorIsCaughtAsOne) {
    const std::vector<std::function<void()>> raisers = {
        Raise<ZlibException>(),
        Raise<Base64FormatException>(),
        Raise<Base64HelperException>(),
        Raise<JsonException>(),
        Raise<Quarn::InvalidCastException>(),
        Raise<Quarn::NotSupportedException>(),
        Raise<Quarn::ArgumentOutOfRangeException>(),
        Raise<Quarn::IOException>(),
        Raise<Quarn::ObjectDisposedException>(),
        Raise<Quarn::ArgumentException>(),
    };
    for (size_t i = 0; i < raisers.size(); ++i) {
        try {
            raisers[i]();
            ADD_FAILURE() << i << " did not throw";
        } catch (const Quarn::HostException& e) {
            EXPECT_STREQ(e.what(), "message") << i;
        }
    }
    // And as they come out of the code that raises them.
    EXPECT_THROW(ZlibHelper::DeCompressBytes(std::vector<uint8_t>{1, 2, 3}), Quarn::HostException);
}

}  // namespace
