#pragma once
// RenderLog: what the headless renderer did, in order, for tests and the host to read: cameras
// rendered, blits (with the material and pass), temporary textures taken and given back. Sizes
// are in pixels; "screen" names the back buffer. Main thread only.

#include <string>
#include <vector>

namespace Engine {

class RenderLog {
public:
    enum class Kind { Render, Blit, GetTemporary, ReleaseTemporary };
    struct Entry {
        Kind kind;
        std::string subject;  // the camera, the material's shader (a blit), or the texture
        std::string from;     // a blit's source
        std::string to;       // a render's target, a blit's destination
        int pass = -1;        // a blit's pass (-1: a plain copy)
        int width = 0, height = 0;
    };

    static void Add(Entry entry);
    static const std::vector<Entry>& Entries();
    static void Clear();
    // One line an entry: "render bloomCamera -> RenderTexture#12 1080x1920",
    // "blit Hidden/Bloom pass 0 RenderTexture#12 -> RenderTexture#14 540x960", "get ...", "release ...".
    static std::string Describe(const Entry& entry);
};

}  // namespace Engine
