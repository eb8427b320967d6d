/*
 * Keeps one process-wide list of rendering events in the order they were added, and formats single
 * entries as text. There is no locking and no size limit, so the list grows until it is cleared.
 */
#include "engine/ui/RenderLog.h"

#include <fmt/format.h>

#include <utility>

namespace Engine {

namespace {
std::vector<RenderLog::Entry>& Log() {
    // Built on first use, so adding entries during static initialisation works too.
    static std::vector<RenderLog::Entry> log;
    return log;
}
}  // namespace

void RenderLog::Add(Entry entry) {
    Log().push_back(std::move(entry));
}

// Returns the live list, not a copy: a later Add or Clear changes it and can invalidate iterators.
const std::vector<RenderLog::Entry>& RenderLog::Entries() {
    return Log();
}

void RenderLog::Clear() {
    Log().clear();
}

std::string RenderLog::Describe(const Entry& e) {
    switch (e.kind) {
        case Kind::Render:
            return fmt::format("render {} -> {} {}x{}", e.subject, e.to, e.width, e.height);
        case Kind::Blit:
            if (e.pass < 0) return fmt::format("blit copy {} -> {} {}x{}", e.from, e.to, e.width, e.height);
            return fmt::format("blit {} pass {} {} -> {} {}x{}", e.subject, e.pass, e.from, e.to, e.width, e.height);
        case Kind::GetTemporary:
            return fmt::format("get {} {}x{}", e.subject, e.width, e.height);
        case Kind::ReleaseTemporary:
            return fmt::format("release {} {}x{}", e.subject, e.width, e.height);
    }
    return {};
}

}  // namespace Engine
