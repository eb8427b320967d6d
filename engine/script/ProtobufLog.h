#pragma once
// ProtobufLog: routes libprotobuf's own log lines (a message parsed with required fields missing,
// a descriptor refused, ...) into the engine console instead of stderr, so captures and the
// console's switches see them. Levels: info -> Log, warning -> Warning, error and fatal -> Error;
// the line reads "protobuf: <message> (<file>:<line>)".
//
// Route() installs the handler once for the process (later calls do nothing); every script
// environment calls it when it is made, so any host that runs scripts or the "pb" module has it.

namespace Engine::ProtobufLog {

void Route();

}  // namespace Engine::ProtobufLog
