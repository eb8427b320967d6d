#pragma once
// The content catalog's loader of materials. A material file is text whose first line is the
// name of its shader (the content's own shaders are known by name, see Shader.h); a file that
// names none fails to load.
//
//   Engine::RegisterMaterialLoader();
//   auto h = Engine::Catalog::LoadAssetAsync<Engine::Material>("Assets/Battle/Num.mat");

namespace Engine {
void RegisterMaterialLoader();
}
