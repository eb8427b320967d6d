#pragma once
// RenderTexture: an off-screen picture cameras render into and blits read and write. No GPU
// exists here: a texture is its size, format and life, and what is drawn into it goes to the
// RenderLog. A texture holds storage from Create (or from GetTemporary) to Release
// (ReleaseTemporary); LiveCount counts the textures holding storage, so a leak shows.

#include "engine/core/Object.h"

#include <memory>
#include <string>

namespace Engine {

enum class RenderTextureFormat { ARGB32 = 0, Depth = 1, ARGBHalf = 2, Default = 7 };
enum class FilterMode { Point = 0, Bilinear = 1, Trilinear = 2 };

class RenderTexture final : public Object {
public:
    RenderTexture(int width, int height, int depth, RenderTextureFormat format = RenderTextureFormat::Default);
    ~RenderTexture() override;

    int width() const { return m_Width; }
    int height() const { return m_Height; }
    int depth() const { return m_Depth; }
    RenderTextureFormat format() const { return m_Format; }
    FilterMode filterMode = FilterMode::Bilinear;

    bool Create();  // takes storage; true when it holds some afterwards
    void Release();
    bool IsCreated() const { return m_Created; }

    // A texture taken for a short use (within a frame, or while an effect is on), created;
    // give it back with ReleaseTemporary (null is ignored). A released one must not be used again.
    static std::shared_ptr<RenderTexture> GetTemporary(int width, int height, int depth = 0,
                                                       RenderTextureFormat format = RenderTextureFormat::Default);
    static void ReleaseTemporary(const std::shared_ptr<RenderTexture>& texture);

    static int LiveCount();

private:
    int m_Width, m_Height, m_Depth;
    RenderTextureFormat m_Format;
    bool m_Created = false;
};

}  // namespace Engine
