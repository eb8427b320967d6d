#pragma once
// ScriptError: a Lua error that reached the host. Every host->Lua call runs protected; an error
// raised by the script (or by the host inside it) comes out as this exception, with the error's
// text and the Lua traceback taken where it was raised.

#include <stdexcept>
#include <string>

namespace Engine {

class ScriptError : public std::runtime_error {
public:
    ScriptError(std::string message, std::string traceback)
        : std::runtime_error(message), m_Message(std::move(message)), m_Traceback(std::move(traceback)) {}

    // The error value as text ("[string \"chunk\"]:3: boom").
    const std::string& Message() const { return m_Message; }
    // The message followed by "stack traceback:" and the Lua frames.
    const std::string& Traceback() const { return m_Traceback; }

private:
    std::string m_Message;
    std::string m_Traceback;
};

}  // namespace Engine
