/*
 * Turns JSON text into detached GameObjects in three stages the caller drives: Parse yields a
 * document whose top level is an object, ReadObject builds one tree from it by recursion, and
 * RunFixups resolves what had to wait. All three report trouble and carry on or stop without
 * throwing. The ReadContext is the state shared between the last two, so one context has to serve
 * every tree of a file, and the caller fills its roots before RunFixups.
 */
#include "engine/content/ObjectTreeReader.h"

#include <rapidjson/error/en.h>

namespace Engine {

// The iterative flag keeps RapidJSON from recursing per nesting level, so deeply nested text does
// not use up the call stack here; ReadObject's own recursion is bounded separately by kMaxDepth.
// Empty text counts as a parse error.
bool ObjectTreeReader::Parse(std::string_view text, std::string_view source, rapidjson::Document& doc) {
    doc.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (doc.HasParseError()) {
        Console::Error("{}: malformed JSON at offset {}: {}", source, doc.GetErrorOffset(),
                       rapidjson::GetParseError_En(doc.GetParseError()));
        return false;
    }
    if (!doc.IsObject()) {
        Console::Error("{}: the file is not a JSON object", source);
        return false;
    }
    return true;
}

// Builds the object itself first, then its components in file order, then its children by
// recursion. Only a non-object entry or excessive depth gives null; a bad name, flag, layer or
// component is reported and the rest of the object is still built.
std::shared_ptr<GameObject> ObjectTreeReader::ReadObject(const rapidjson::Value& j, ReadContext& ctx, int depth) {
    if (!j.IsObject()) {
        ctx.Error("an object entry is not a JSON object; skipped");
        return nullptr;
    }
    // The root is depth 0, so levels 0 to 255 are built and an object at 256 is dropped with
    // everything below it, while its ancestors and their other children stay.
    if (depth >= kMaxDepth) {
        ctx.Error(fmt::format("objects nested deeper than {}; the subtree is skipped", kMaxDepth));
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto m = j.FindMember("name"); m != j.MemberEnd()) {
        if (m->value.IsString())
            name.assign(m->value.GetString(), m->value.GetStringLength());
        else
            ctx.Error("an object's \"name\" is not a string");
    }

    const rapidjson::Value* components = nullptr;
    if (auto m = j.FindMember("components"); m != j.MemberEnd()) {
        if (m->value.IsArray())
            components = &m->value;
        else
            ctx.Error(fmt::format("\"{}\": \"components\" is not an array", name));
    }
    // The transform kind comes first: it decides what the object is built with.
    const ComponentType* transformType = nullptr;
    // Remembers the entry itself, not just its type, so that the second pass can tell the chosen
    // transform from a later one of the same type.
    const rapidjson::Value* transformEntry = nullptr;
    if (components) {
        // This pass skips malformed entries silently because the main pass below visits them again
        // and reports each one once. The first transform type wins, wherever it stands in the
        // list.
        for (auto& c : components->GetArray()) {
            if (!c.IsObject()) continue;
            auto t = c.FindMember("type");
            if (t == c.MemberEnd() || !t->value.IsString()) continue;
            const ComponentType* type =
                ComponentRegistry::Find(std::string_view(t->value.GetString(), t->value.GetStringLength()));
            if (type && type->isTransform && !transformType) {
                transformType = type;
                transformEntry = &c;
            }
        }
    }
    // Stays null when no entry names a transform type; CreateDetached then gets no ready-made
    // transform.
    std::shared_ptr<Transform> transform;
    if (transformType) transform = std::static_pointer_cast<Transform>(transformType->create());
    auto go = GameObject::CreateDetached(name, transform);

    if (auto m = j.FindMember("active"); m != j.MemberEnd()) {
        if (m->value.IsBool())
            go->SetActive(m->value.GetBool());
        else
            ctx.Error(fmt::format("\"{}\": \"active\" is not true or false", name));
    }
    if (auto m = j.FindMember("layer"); m != j.MemberEnd()) {
        // A layer outside 0 to 31, such as 32, is reported and the object keeps the layer it was
        // created with.
        if (m->value.IsInt() && m->value.GetInt() >= 0 && m->value.GetInt() < 32)
            go->SetLayer(m->value.GetInt());
        else
            ctx.Error(fmt::format("\"{}\": \"layer\" is not an integer 0..31", name));
    }

    if (components) {
        for (auto& c : components->GetArray()) {
            if (!c.IsObject()) {
                ctx.Error(fmt::format("\"{}\": a component entry is not an object; skipped", name));
                continue;
            }
            auto t = c.FindMember("type");
            if (t == c.MemberEnd() || !t->value.IsString()) {
                ctx.Error(fmt::format("\"{}\": a component has no \"type\"; skipped", name));
                continue;
            }
            std::string_view typeName(t->value.GetString(), t->value.GetStringLength());
            const ComponentType* type = ComponentRegistry::Find(typeName);
            if (!type) {
                ctx.Error(fmt::format("\"{}\": unknown component type \"{}\"; skipped", name, typeName));
                continue;
            }
            Component* target = nullptr;
            std::shared_ptr<Component> fresh;
            if (type->isTransform) {
                // Compares addresses within the JSON array: with a Transform followed by a
                // RectTransform, the first is configured and the second is reported and skipped.
                if (&c != transformEntry) {
                    ctx.Error(fmt::format("\"{}\": a second transform \"{}\"; skipped", name, typeName));
                    continue;
                }
                // The transform was already built into the object, so it is only configured here;
                // fresh stays null and AddComponent is not called for it.
                target = go->transform();
            } else {
                fresh = type->create();
                target = fresh.get();
            }
            // The enabled flag is set before AddComponent, so a component is already in its final
            // enabled state when it joins the object.
            if (auto e = c.FindMember("enabled"); e != c.MemberEnd()) {
                if (e->value.IsBool())
                    target->SetEnabled(e->value.GetBool());
                else
                    ctx.Error(fmt::format("\"{}\": {}.enabled is not true or false", name, typeName));
            }
            if (fresh) go->AddComponent(fresh);
            // Fields are read after the component is attached, so read sees it as part of its
            // object.
            if (auto f = c.FindMember("fields"); f != c.MemberEnd()) {
                if (f->value.IsObject())
                    type->read(f->value, *target, ctx);
                else
                    ctx.Error(fmt::format("\"{}\": {}.fields is not an object", name, typeName));
            }
        }
    }

    if (auto m = j.FindMember("children"); m != j.MemberEnd()) {
        if (!m->value.IsArray()) {
            ctx.Error(fmt::format("\"{}\": \"children\" is not an array", name));
        } else {
            for (auto& childJson : m->value.GetArray()) {
                auto child = ReadObject(childJson, ctx, depth + 1);
                // Each child arrives with its own subtree complete. A null child has already been
                // reported, and its siblings are still attached.
                if (child) child->transform()->SetParent(go->transform(), false);
            }
        }
    }
    return go;
}

// Call this once every tree of the file is built and ctx.roots is set. Fixups run in the order
// they were collected, and clearing them makes a second call do nothing.
void ObjectTreeReader::RunFixups(ReadContext& ctx) {
    for (size_t i = 0; i < ctx.fixups.size(); ++i) ctx.fixups[i]();
    ctx.fixups.clear();
    ctx.where.clear();
}

}  // namespace Engine
