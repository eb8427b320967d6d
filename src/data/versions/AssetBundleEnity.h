#pragma once
// One item of the bundle build list (AssetBundleDAL): a bundle, its tag, its flags (the same as
// those of the version-list entries) and the source paths that go into it.

#include <string>
#include <vector>

class AssetBundleEnity {
public:
    std::string Key;  // "key" and the item's 1-based position in the file
    std::string Name;
    std::string Tag;
    bool IsFolder = false;
    bool IsFirstData = false;
    bool IsEncrypt = false;
    bool IsChecked = false;  // a selection flag for tools; the reader leaves it false

    std::vector<std::string>& PathList() { return m_PathList; }
    const std::vector<std::string>& PathList() const { return m_PathList; }

private:
    std::vector<std::string> m_PathList;
};
