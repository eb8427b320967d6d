/*
 * Models a texture's lifetime without pixels: a created flag per object and one shared count of
 * the objects whose flag is set. Create and Release change the count only when the flag flips, so
 * repeated calls cannot skew it. The temporary pair wraps them and also writes to the RenderLog.
 */
#include "engine/ui/RenderTexture.h"

#include "engine/ui/RenderLog.h"

#include <fmt/format.h>
#include <algorithm>

namespace Engine {

namespace {
int& Live() {
    static int live = 0;
    return live;
}
}  // namespace

// Sizes below 1 are raised to 1, so a 0x-5 request becomes 1x1.
RenderTexture::RenderTexture(int width, int height, int depth, RenderTextureFormat format)
    : m_Width(std::max(width, 1)), m_Height(std::max(height, 1)), m_Depth(depth), m_Format(format) {
    SetName(fmt::format("RenderTexture#{}", GetInstanceID()));
}

RenderTexture::~RenderTexture() {
    // Keeps the live count right when the last owner drops a texture that was never released.
    Release();
}

bool RenderTexture::Create() {
    if (!m_Created) {
        m_Created = true;
        ++Live();
    }
    return true;
}

void RenderTexture::Release() {
    if (!m_Created) return;
    m_Created = false;
    --Live();
}

std::shared_ptr<RenderTexture> RenderTexture::GetTemporary(int width, int height, int depth,
                                                           RenderTextureFormat format) {
    auto texture = std::make_shared<RenderTexture>(width, height, depth, format);
    texture->Create();
    // Logs the texture's own size, which may differ from the requested one after clamping.
    RenderLog::Add({RenderLog::Kind::GetTemporary, texture->name(), "", "", -1, texture->width(), texture->height()});
    return texture;
}

void RenderTexture::ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return;
    RenderLog::Add(
        {RenderLog::Kind::ReleaseTemporary, texture->name(), "", "", -1, texture->width(), texture->height()});
    texture->Release();
}

int RenderTexture::LiveCount() {
    return Live();
}

}  // namespace Engine
