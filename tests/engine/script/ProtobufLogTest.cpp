#include "engine/core/Console.h"
#include "engine/script/LuaEnv.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>

#include <gtest/gtest.h>

#include <memory>

namespace gp = google::protobuf;

// A message with a required field parsed from bytes that lack it makes libprotobuf log an error;
// once a script environment exists that line reaches the console (and its captures).
TEST(ProtobufLog, LibraryErrorsBecomeConsoleErrors) {
    Engine::LuaEnv env;

    gp::FileDescriptorProto file;
    file.set_name("strict.proto");
    file.set_package("strict");
    file.set_syntax("proto2");
    gp::DescriptorProto* type = file.add_message_type();
    type->set_name("Needs");
    gp::FieldDescriptorProto* field = type->add_field();
    field->set_name("id");
    field->set_number(1);
    field->set_label(gp::FieldDescriptorProto::LABEL_REQUIRED);
    field->set_type(gp::FieldDescriptorProto::TYPE_INT32);
    gp::DescriptorPool pool;
    ASSERT_NE(pool.BuildFile(file), nullptr);
    gp::DynamicMessageFactory factory(&pool);
    std::unique_ptr<gp::Message> message(factory.GetPrototype(pool.FindMessageTypeByName("strict.Needs"))->New());

    Engine::ConsoleCapture capture;
    EXPECT_FALSE(message->ParseFromString(""));
    const auto errors = capture.Texts(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u) << capture.Texts().size();
    EXPECT_EQ(errors[0].rfind("protobuf: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("strict.Needs"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("id"), std::string::npos) << errors[0];
}
