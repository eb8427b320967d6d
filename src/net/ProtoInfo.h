#pragma once
// ProtoInfo<T>: what every message class of the host's schema tells about itself: its message id,
// its English name and its direction. Generated protobuf classes cannot take a host base class, so
// these live in a traits table; the script bridge shows them as read-only properties.
//
//   static_assert(Protobuf::ProtoInfo<protobuf::Welcome>::ProtoId == ProtoIdDefine::Proto_Welcome);

#include "src/net/ProtoCategory.h"
#include "src/net/ProtoIdDefine.h"

#include "common.pb.h"
#include "login.pb.h"

#include <cstdint>
#include <string_view>

namespace Protobuf {

template <class T>
struct ProtoInfo;

#define QUARN_PROTO_INFO(Type, Id)                                     \
    template <>                                                        \
    struct ProtoInfo<::protobuf::Type> {                               \
        static constexpr uint16_t ProtoId = ProtoIdDefine::Id;         \
        static constexpr std::string_view ProtoEnName = #Type;         \
        static constexpr ProtoCategory Category = ProtoCategory::None; \
    };

QUARN_PROTO_INFO(Item, Proto_Item)
QUARN_PROTO_INFO(Welcome, Proto_Welcome)
QUARN_PROTO_INFO(LoginRequest, Proto_LoginRequest)
QUARN_PROTO_INFO(LoginResponse, Proto_LoginResponse)

#undef QUARN_PROTO_INFO

}  // namespace Protobuf
