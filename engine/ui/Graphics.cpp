#include "engine/ui/Graphics.h"

#include "engine/core/Screen.h"
#include "engine/ui/RenderLog.h"

#include <string>

namespace Engine {

namespace {
bool& Supported() {
    static bool supported = true;
    return supported;
}
std::string NameOf(const RenderTexture* t) {
    return t ? t->name() : std::string("screen");
}
}  // namespace

void Graphics::Blit(const RenderTexture* source, const RenderTexture* dest) {
    Blit(source, dest, nullptr, -1);
}

void Graphics::Blit(const RenderTexture* source, const RenderTexture* dest, const Material* material, int pass) {
    const int w = dest ? dest->width() : Screen::width();
    const int h = dest ? dest->height() : Screen::height();
    std::string shader = material && material->shader() ? material->shader()->name() : std::string();
    RenderLog::Add({RenderLog::Kind::Blit, shader, NameOf(source), NameOf(dest), material ? pass : -1, w, h});
}

bool Graphics::supportsImageEffects() {
    return Supported();
}

void Graphics::SetSupportsImageEffects(bool supported) {
    Supported() = supported;
}

}  // namespace Engine
