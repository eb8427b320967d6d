#pragma once
// The script API reference: every class a registry shows under CS., with its members' script
// types, and the table of what is left unbound and why. tools/scriptreference writes it to
// docs/script-reference.md; a test compares the checked-in file with what the host's registry
// gives.

#include "engine/script/ScriptRegistry.h"

#include <string>
#include <string_view>
#include <vector>

namespace ScriptReference {

// What scripts cannot reach, and why (one line of the exclusion table).
struct Exclusion {
    std::string what;
    std::string why;
};

// Reads the exclusion table: one "what | why" per line; blank lines and lines starting with '#'
// are skipped. A line without '|' is an error (std::runtime_error naming the line).
std::vector<Exclusion> ParseExclusions(std::string_view text);

// The reference as Markdown. The registry must be finalized.
std::string Write(const Engine::ScriptRegistry& registry, const std::vector<Exclusion>& exclusions);

}  // namespace ScriptReference
