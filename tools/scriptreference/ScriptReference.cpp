#include "tools/scriptreference/ScriptReference.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <map>
#include <stdexcept>
#include <unordered_map>

namespace ScriptReference {
namespace {

constexpr std::string_view kHeader = R"(# Script API reference

Every host class scripts reach, as `CS.<name>`, written from the host's script registry by
`tools/scriptreference`; do not edit it by hand. After changing a binding, regenerate it with
`cmake --build <build dir> --target script_reference` (the test `ScriptReference.CheckedInFileMatchesTheRegistry`
fails until the file matches). How members are found, overloads chosen and values converted:
[script-bindings.md](script-bindings.md).

Types are the names scripts see: `integer`, `number`, `string` (text or a byte string),
`boolean`, `function(...)` (a script function the host calls with those arguments), `table of T`,
`table of K to V`, `object` (any value), a bound class or enum by its CS name, and `T?` for T or
nil. An enum parameter also takes a plain integer. Members are listed on the class that declares
them; a class has the members of its bases too.

- `CS.X(...)`: a constructor; `obj:M(...)`: an instance method; `CS.X.M(...)`: a static method.
- Fields and properties read as `obj.name` (static ones as `CS.X.name`); "read-only" ones cannot
  be set.
- An overloaded member has one line per overload; the binder picks the one the arguments fit best.
)";

std::string Trim(std::string_view s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string_view::npos) return {};
    size_t e = s.find_last_not_of(" \t\r");
    return std::string(s.substr(b, e - b + 1));
}

class Namer final : public Engine::ScriptTypeNamer {
public:
    explicit Namer(const Engine::ScriptRegistry& reg) : m_Reg(reg) {}
    std::string ClassName(std::type_index type) const override {
        const Engine::ClassInfo* c = m_Reg.Find(type);
        return c ? c->scriptName : std::string();
    }

private:
    const Engine::ScriptRegistry& m_Reg;
};

// The parameters after `skip` (the object of an instance member).
std::string Params(const Engine::Callable& c, size_t skip, const Namer& n) {
    std::string out;
    for (size_t i = skip; i < c.params.size(); ++i) out += (i > skip ? ", " : "") + c.params[i](n);
    return out;
}

std::string Signature(const std::string& head, const Engine::Callable& c, size_t skip, const Namer& n) {
    std::string out = head + "(" + Params(c, skip, n) + ")";
    if (c.result) out += ": " + c.result(n);
    return out;
}

// A property's type: the getter's result, else the setter's value.
std::string PropertyType(const Engine::ClassInfo::Member& m, size_t valueIndex, const Namer& n) {
    if (m.get && m.get->result) return m.get->result(n);
    if (m.set && m.set->params.size() > valueIndex) return m.set->params[valueIndex](n);
    return "object";
}

void WriteProperty(std::string& out, const std::string& name, const Engine::ClassInfo::Member& m, size_t valueIndex,
                   const Namer& n) {
    out += "- `" + name + ": " + PropertyType(m, valueIndex, n) + "`";
    std::string value = m.get ? m.get->Literal() : std::string();
    if (!value.empty())
        out += " = `" + value + "`";
    else if (!m.set)
        out += " (read-only)";
    else if (!m.get)
        out += " (write-only)";
    out += "\n";
}

void WriteEnum(std::string& out, const Engine::ClassInfo& c) {
    std::vector<std::pair<std::string, std::string>> values;
    for (const auto& [name, m] : c.statics) values.emplace_back(m.get ? m.get->Literal() : "", name);
    // By value, as the enum declares them; names break ties.
    auto number = [](const std::string& text) {
        long long v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    };
    std::sort(values.begin(), values.end(), [&number](const auto& a, const auto& b) {
        long long x = number(a.first), y = number(b.first);
        return x != y ? x < y : a.second < b.second;
    });
    if (values.empty()) {
        out += "\nAn enum with no values in this host: its members read as nil.\n";
        return;
    }
    out += "\n| Name | Value |\n|---|---|\n";
    for (const auto& [value, name] : values) out += "| `" + name + "` | " + value + " |\n";
}

void WriteMethods(std::string& out, const char* title, const std::map<std::string, Engine::ClassInfo::Member>& table,
                  const std::string& head, size_t skip, const Namer& n) {
    bool any = false;
    for (const auto& [name, m] : table) {
        if (m.property) continue;
        if (!any) out += std::string("\n") + title + ":\n\n";
        any = true;
        for (const auto& o : m.overloads) out += "- `" + Signature(head + name, *o, skip, n) + "`\n";
    }
}

void WriteProperties(std::string& out, const char* title, const std::map<std::string, Engine::ClassInfo::Member>& table,
                     size_t valueIndex, const Namer& n) {
    bool any = false;
    for (const auto& [name, m] : table) {
        if (!m.property) continue;
        if (!any) out += std::string("\n") + title + ":\n\n";
        any = true;
        WriteProperty(out, name, m, valueIndex, n);
    }
}

void WriteClass(std::string& out, const Engine::ClassInfo& c, const Namer& n) {
    const std::string cs = "CS." + c.scriptName;
    out += "\n### " + cs + "\n";
    std::vector<std::string> notes;
    if (c.isEnum) notes.push_back("an enum");
    if (c.type == typeid(void) && !c.isEnum) notes.push_back("a table of names");
    if (c.component) notes.push_back("a component");
    if (c.valueType) notes.push_back("a value type (copied when read from a field or a reference)");
    std::string bases;
    for (const auto& b : c.bases) bases += (bases.empty() ? "" : ", ") + ("`" + b.info->scriptName + "`");
    if (!bases.empty()) notes.push_back("bases: " + bases);
    if (!notes.empty()) {
        std::string line;
        for (const auto& s : notes) line += (line.empty() ? "" : "; ") + s;
        line[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(line[0])));
        out += "\n" + line + ".\n";
    }
    if (c.isEnum || (c.type == typeid(void) && c.statics.empty())) return WriteEnum(out, c);

    if (!c.constructors.empty()) out += "\nConstructors:\n\n";
    // A constructor's result is the new object, of the class itself.
    for (const auto& k : c.constructors) out += "- `" + cs + "(" + Params(*k, 0, n) + ")`\n";
    WriteMethods(out, "Methods", c.members, "obj:", 1, n);
    WriteProperties(out, "Fields and properties", c.members, 1, n);
    WriteMethods(out, "Static methods", c.statics, cs + ".", 0, n);
    WriteProperties(out, "Static fields, properties and constants", c.statics, 0, n);
    WriteMethods(out, "Operators", c.metas, "", 0, n);
}

}  // namespace

std::vector<Exclusion> ParseExclusions(std::string_view text) {
    std::vector<Exclusion> out;
    int number = 0;
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        ++number;
        std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#') continue;
        size_t bar = trimmed.find('|');
        if (bar == std::string::npos)
            throw std::runtime_error("exclusion table, line " + std::to_string(number) +
                                     ": no '|' between what and why");
        Exclusion e{Trim(std::string_view(trimmed).substr(0, bar)), Trim(std::string_view(trimmed).substr(bar + 1))};
        if (e.what.empty() || e.why.empty())
            throw std::runtime_error("exclusion table, line " + std::to_string(number) + ": what or why is empty");
        out.push_back(std::move(e));
    }
    return out;
}

}  // namespace ScriptReference

namespace ScriptReference {

std::string Write(const Engine::ScriptRegistry& registry, const std::vector<Exclusion>& exclusions) {
    const Namer namer(registry);
    std::vector<const Engine::ClassInfo*> classes;
    for (const auto& c : registry.Classes()) classes.push_back(c.get());
    std::sort(classes.begin(), classes.end(),
              [](const auto* a, const auto* b) { return a->scriptName < b->scriptName; });

    std::string out(kHeader);
    out += "\n## Not bound\n\nWhat scripts cannot reach, and why.\n\n| Not bound | Why |\n|---|---|\n";
    for (const auto& e : exclusions) out += "| " + e.what + " | " + e.why + " |\n";
    out += "\n## Classes\n";
    for (const auto* c : classes) WriteClass(out, *c, namer);
    return out;
}

}  // namespace ScriptReference
