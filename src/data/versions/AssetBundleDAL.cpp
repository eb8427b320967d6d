#include "src/data/versions/AssetBundleDAL.h"

#include "engine/text/AsciiCase.h"
#include "src/base/HostException.h"

#include <tinyxml2.h>

#include <fstream>
#include <iterator>

namespace {

[[noreturn]] void Fail(const std::string& path, const std::string& why) {
    throw Quarn::HostException("AssetBundleDAL: " + path + ": " + why);
}

}  // namespace

const std::vector<std::shared_ptr<AssetBundleEnity>>& AssetBundleDAL::GetList() {
    m_List.clear();
    std::ifstream in(m_Path, std::ios::binary);
    if (!in) Fail(m_Path, "the file cannot be opened");
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) Fail(m_Path, "the file cannot be read");

    tinyxml2::XMLDocument doc;
    if (doc.Parse(text.data(), text.size()) != tinyxml2::XML_SUCCESS)
        Fail(m_Path, std::string("not well-formed XML: ") + (doc.ErrorStr() ? doc.ErrorStr() : "?"));
    const tinyxml2::XMLElement* root = doc.RootElement();
    const tinyxml2::XMLElement* bundles = root ? root->FirstChildElement("AssetBundle") : nullptr;
    if (!bundles) Fail(m_Path, "no \"AssetBundle\" element under the root");

    int position = 0;
    for (const auto* item = bundles->FirstChildElement("Item"); item; item = item->NextSiblingElement("Item")) {
        ++position;
        auto attribute = [&](const char* name) -> std::string {
            const char* value = item->Attribute(name);
            if (!value) Fail(m_Path, "item " + std::to_string(position) + " has no \"" + name + "\" attribute");
            return value;
        };
        auto flag = [&](const char* name) { return Engine::Text::EqualsIgnoreAsciiCase(attribute(name), "True"); };
        auto entity = std::make_shared<AssetBundleEnity>();
        entity->Key = "key" + std::to_string(position);
        entity->Name = attribute("Name");
        entity->Tag = attribute("Tag");
        entity->IsFolder = flag("IsFolder");
        entity->IsFirstData = flag("IsFirstData");
        entity->IsEncrypt = flag("IsEncrypt");
        for (const auto* p = item->FirstChildElement("Path"); p; p = p->NextSiblingElement("Path")) {
            const char* value = p->Attribute("Value");
            entity->PathList().push_back(value ? value : "");
        }
        m_List.push_back(std::move(entity));
    }
    return m_List;
}
