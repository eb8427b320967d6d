#pragma once
// AssetBundleDAL: the reader of the bundle build list, an XML file of this shape (the root's name
// is free; attribute values "True" in any letter case set a flag, anything else clears it):
//
//   <Root><AssetBundle>
//     <Item Name="download/ui" Tag="ui" IsFolder="True" IsFirstData="False" IsEncrypt="False">
//       <Path Value="Assets/Download/UI"/>
//     </Item>
//   </AssetBundle></Root>
//
// GetList empties the list, reads the file and appends one entity per Item in document order.
// A missing or unreadable file, XML that does not parse (nothing of it is read), no
// "AssetBundle" element, or an Item without one of its five attributes raises HostException
// naming the file and the fault; the list then holds the items before the faulty one. The
// parser expands no external entities and loads no DTD. Nothing in the host calls it: scripts do.

#include "src/data/versions/AssetBundleEnity.h"

#include <memory>
#include <string>
#include <vector>

class AssetBundleDAL {
public:
    explicit AssetBundleDAL(std::string path) : m_Path(std::move(path)) {}

    std::string ResourceVersion = "1.0.1";  // not used by the reader

    // The same list object on every call, refilled.
    const std::vector<std::shared_ptr<AssetBundleEnity>>& GetList();
    // The list as the last GetList left it (after an error: the items before the faulty one).
    const std::vector<std::shared_ptr<AssetBundleEnity>>& CurrentList() const { return m_List; }

private:
    std::string m_Path;
    std::vector<std::shared_ptr<AssetBundleEnity>> m_List;
};
