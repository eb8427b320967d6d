#pragma once
// FontManager: the font manager the entry component creates, initialises, ticks and disposes
// (GameEntry::FontManager). Texts use the engine's font, so it holds nothing: Init, OnUpdate and
// Dispose do nothing.

#include "src/core/ManagerBase.h"

class FontManager : public Quarn::ManagerBase {
public:
    void Init() override {}
    void OnUpdate() {}
    void Dispose() {}
};
