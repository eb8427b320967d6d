/*
 * Pins the wire format and the lookup constants of the protobuf messages. Expected bytes are
 * spelled out as literals, so a changed field number or wire type fails here, where a round trip
 * through the same code would still pass. The other tests parse literal bytes, reach a map field
 * through reflection, and compare the ProtoInfo constants with fixed ids. The tests share only the
 * Hex helper and no state.
 */
#include "src/net/ProtoInfo.h"

#include <google/protobuf/util/message_differencer.h>
#include <gtest/gtest.h>

namespace {

std::string Hex(const std::string& bytes) {
    static const char* d = "0123456789abcdef";
    std::string out;
    // Unsigned, so that bytes from 0x80 up give a table index of 8 to 15 and not a negative one.
    for (unsigned char c : bytes) {
        out += d[c >> 4];
        out += d[c & 15];
    }
    return out;
}

}  // namespace

TEST(ProtocolMessages, GoldenBytes) {
    protobuf::LoginRequest req;
    req.set_pf_uid("a");
    req.set_sign("b");
    req.set_server_id(1);
    req.set_time(2);
    req.set_os(protobuf::iOS);
    // A tag byte is field number * 8 + wire type: 0a is field 1 with a length (type 2), 18 is
    // field 3 as a varint (type 0). So 0a 01 61 reads as field 1, one byte, "a".
    EXPECT_EQ(Hex(req.SerializeAsString()), "0a0161120162180120022801");

    protobuf::LoginResponse res;
    auto* i1 = res.add_items();
    i1->set_id(1);
    i1->set_count(2);
    auto* i2 = res.add_items();
    i2->set_id(3);
    i2->set_count(4);
    (*res.mutable_map_field())["k"] = "v";
    // A map entry is encoded like a nested message with the key as field 1 and the value as field
    // 2: 12 06, then 0a 01 6b and 12 01 76. A single entry keeps the bytes predictable, since map
    // order is unspecified.
    EXPECT_EQ(Hex(res.SerializeAsString()), "0a04080110020a040803100412060a016b120176");

    protobuf::Welcome w;
    w.set_pid(7);
    EXPECT_EQ(Hex(w.SerializeAsString()), "0807");

    // Every field at its default: an empty body.
    EXPECT_TRUE(protobuf::LoginRequest().SerializeAsString().empty());
}

TEST(ProtocolMessages, RepeatedMapKeyKeepsTheLastValue) {
    // Two entries of map_field with key "k": "v1" then "v2".
    const std::string bytes("\x12\x07\x0a\x01k\x12\x02v1\x12\x07\x0a\x01k\x12\x02v2", 18);
    protobuf::LoginResponse res;
    ASSERT_TRUE(res.ParseFromString(bytes));
    ASSERT_EQ(res.map_field().size(), 1u);
    EXPECT_EQ(res.map_field().at("k"), "v2");
}

// The repeated view of a map field, copies, swaps and comparison through the message base run the
// protobuf library's own code, which must agree with the generated code on the field's layout.
TEST(ProtocolMessages, MapFieldsThroughTheLibrarysReflection) {
    protobuf::LoginResponse a;
    (*a.mutable_map_field())["k"] = "v";
    const auto* field = a.GetDescriptor()->FindFieldByName("map_field");
    ASSERT_NE(field, nullptr);
    const auto* reflection = a.GetReflection();
    auto entryValue = [&](const protobuf::LoginResponse& m) {
        // Index 0 is well defined only while the map holds one entry, for the same reason of
        // order.
        const auto& entry = reflection->GetRepeatedMessage(m, field, 0);
        return entry.GetReflection()->GetString(entry, entry.GetDescriptor()->FindFieldByName("value"));
    };
    ASSERT_EQ(reflection->FieldSize(a, field), 1);
    EXPECT_EQ(entryValue(a), "v");
    (*a.mutable_map_field())["k"] = "w";  // after the view was read: it follows
    EXPECT_EQ(entryValue(a), "w");

    protobuf::LoginResponse b;
    // The cast selects the base class overload that takes a Message, not the generated one for
    // LoginResponse.
    static_cast<google::protobuf::Message&>(b).CopyFrom(a);
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(a, b));
    (*b.mutable_map_field())["x"] = "y";
    EXPECT_FALSE(google::protobuf::util::MessageDifferencer::Equals(a, b));
    // Afterwards a holds k and x, and b holds the single entry k = w, so entryValue can still be
    // used on b.
    reflection->Swap(&a, &b);
    EXPECT_EQ(a.map_field().size(), 2u);
    EXPECT_EQ(reflection->FieldSize(b, field), 1);
    EXPECT_EQ(entryValue(b), "w");
}

TEST(ProtocolMessages, IdsNamesAndCategories) {
    using Protobuf::ProtoInfo;
    struct Row {
        uint16_t id;
        std::string_view name;
        ProtoCategory category;
    };
    const std::vector<std::pair<Row, Row>> rows = {
        {{ProtoInfo<protobuf::Item>::ProtoId, ProtoInfo<protobuf::Item>::ProtoEnName,
          ProtoInfo<protobuf::Item>::Category},
         {1, "Item", ProtoCategory::None}},
        {{ProtoInfo<protobuf::Welcome>::ProtoId, ProtoInfo<protobuf::Welcome>::ProtoEnName,
          ProtoInfo<protobuf::Welcome>::Category},
         {2, "Welcome", ProtoCategory::None}},
        {{ProtoInfo<protobuf::LoginRequest>::ProtoId, ProtoInfo<protobuf::LoginRequest>::ProtoEnName,
          ProtoInfo<protobuf::LoginRequest>::Category},
         {3, "LoginRequest", ProtoCategory::None}},
        {{ProtoInfo<protobuf::LoginResponse>::ProtoId, ProtoInfo<protobuf::LoginResponse>::ProtoEnName,
          ProtoInfo<protobuf::LoginResponse>::Category},
         {4, "LoginResponse", ProtoCategory::None}},
    };
    for (const auto& [got, want] : rows) {
        EXPECT_EQ(got.id, want.id);
        EXPECT_EQ(got.name, want.name);
        EXPECT_EQ(got.category, want.category);
    }
    EXPECT_EQ(ProtoIdDefine::Proto_LoginResponse, 4);
    EXPECT_EQ(static_cast<int32_t>(ProtoCategory::None), -1);
    EXPECT_EQ(static_cast<int32_t>(ProtoCategory::GameServer2GatewayServer), 11);
    EXPECT_EQ(protobuf::OS_Name(protobuf::iOS), "iOS");
}
