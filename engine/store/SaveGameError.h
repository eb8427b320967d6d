#pragma once
// The error of the save-game store: a key that is not stored, a value read as another type than
// it was saved with, a stored value that cannot be decoded, or a failed write of the database.

#include <stdexcept>
#include <string>

namespace Engine {

class SaveGameError : public std::runtime_error {
public:
    enum class Reason { KeyNotFound, TypeMismatch, Corrupt, Storage };

    SaveGameError(Reason reason, const std::string& message) : std::runtime_error(message), m_Reason(reason) {}
    Reason GetReason() const { return m_Reason; }

private:
    Reason m_Reason;
};

}  // namespace Engine
