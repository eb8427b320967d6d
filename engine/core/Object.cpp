#include "engine/core/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<int> g_NextInstanceID{1};
}

Object::Object() : m_InstanceID(g_NextInstanceID.fetch_add(1)) {}
Object::Object(std::string name) : m_InstanceID(g_NextInstanceID.fetch_add(1)), m_Name(std::move(name)) {}

}  // namespace Engine
