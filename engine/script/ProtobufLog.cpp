/*
 * Installs a process-wide libprotobuf log handler that turns each message into one console write;
 * messages logged before Route runs do not reach it.
 */
#include "engine/script/ProtobufLog.h"

#include "engine/core/Console.h"

#include <google/protobuf/stubs/logging.h>

#include <mutex>
#include <string>

namespace Engine::ProtobufLog {

namespace {

namespace gp = google::protobuf;

void ToConsole(gp::LogLevel level, const char* file, int line, const std::string& message) {
    // Error is the fallback: a level that is neither info nor warning keeps it.
    LogLevel to = LogLevel::Error;
    if (level == gp::LOGLEVEL_INFO)
        to = LogLevel::Log;
    else if (level == gp::LOGLEVEL_WARNING)
        to = LogLevel::Warning;
    Console::Write(to, fmt::format("protobuf: {} ({}:{})", message, file ? file : "?", line));
}

}  // namespace

void Route() {
    static std::once_flag once;
    // Concurrent first callers wait here until the handler is set.
    std::call_once(once, [] { gp::SetLogHandler(&ToConsole); });
}

}  // namespace Engine::ProtobufLog
