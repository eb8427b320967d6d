#pragma once
// Clipboard: the stand-in of the system clipboard. It holds text only; writing replaces what it
// held. Nothing the host reads from it is run or parsed: it is handed on as text. Main thread
// only. Reset() (tests) empties it.

#include <string>

namespace Engine {

class Clipboard {
public:
    static const std::string& text();
    static void SetText(std::string text);
    static void Reset();
};

}  // namespace Engine
