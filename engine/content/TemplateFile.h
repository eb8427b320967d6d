#pragma once
// Object templates (.prefab files): one object tree in JSON, read into a detached GameObject
// (in no scene, no hooks run) that Instantiate copies.
//
//   { "name": "Panel", "active": true, "layer": 5,
//     "components": [ { "type": "RectTransform", "fields": { "sizeDelta": [100, 40] } },
//                     { "type": "Spinner", "enabled": true, "fields": { "speed": 45, "pivot": "Icon" } } ],
//     "children": [ { "name": "Icon", ... } ] }
//
// Reference paths are relative to the template's root ("" is the root itself). A component list
// holding a Transform type ("Transform", "RectTransform") gives the object that transform; it
// is a Transform otherwise. Unknown component types and bad fields are console errors and the
// rest loads; malformed JSON is a console error and nothing is built.

#include "engine/core/GameObject.h"

#include <memory>
#include <string_view>

namespace Engine {

class ContentRoot;

class TemplateFile {
public:
    // The template's root, or null (console error) when the text is not a template.
    static std::shared_ptr<GameObject> Read(std::string_view json, std::string_view source);
    static std::shared_ptr<GameObject> Load(const ContentRoot& root, std::string_view address);
};

}  // namespace Engine
