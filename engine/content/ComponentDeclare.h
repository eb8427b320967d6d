#pragma once
// What the header of a registered type writes beside the type: the declaration of its field
// list (and, for a component type, of its registration), so the header needs neither the field
// reader nor the JSON library. The source file defines and registers the type with the macros of
// ComponentRegistry.h.
//
//   // Spinner.h                                 // Spinner.cpp
//   class Spinner final : public Component {     ENGINE_COMPONENT(Spinner, ENGINE_FIELD(speed));
//   public:
//       float speed = 90.f;
//   };
//   ENGINE_DECLARE_COMPONENT(Spinner);
//
// Write both in the type's namespace with the unqualified type name. A type derived from a
// registered one (ENGINE_BASE) finds the base's fields through the base header's declaration.

namespace Engine {
template <class T>
class FieldList;
}  // namespace Engine

// A component type registered under its name (ENGINE_COMPONENT in its source file). Files name
// components by type name only, so every program that includes the header links the object that
// registers the type (the pointer below refers to its registration).
#define ENGINE_DECLARE_COMPONENT(Type)                             \
    const ::Engine::FieldList<Type>& EngineComponentFields(Type*); \
    extern const bool EngineRegistered_##Type;                     \
    [[maybe_unused, gnu::used]] static const bool* const EngineRegistrationLink_##Type = &EngineRegistered_##Type

// A base whose fields derived types take, never created itself (ENGINE_ABSTRACT_COMPONENT).
#define ENGINE_DECLARE_ABSTRACT_COMPONENT(Type) const ::Engine::FieldList<Type>& EngineComponentFields(Type*)

// A record read as an object of its fields (ENGINE_RECORD).
#define ENGINE_DECLARE_RECORD(Type) const ::Engine::FieldList<Type>& EngineRecordFields(Type*)
