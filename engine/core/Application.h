#pragma once
// Application: the folders the host reads and writes, and the quit request.
// persistentDataPath is where stores and downloads live; dataPath where shipped content is.
// The app sets both from its options; tests set temporary folders.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Application {
public:
    static const std::string& persistentDataPath();
    static void SetPersistentDataPath(std::string path);
    static const std::string& dataPath();
    static void SetDataPath(std::string path);

    // Asks the run loop to stop after the current frame (Player::RunRealtime returns).
    static void Quit();
    static bool isQuitting();

    // Hands an absolute http or https address to the system's URL opener and records it; any
    // other text is refused with a console error (returns false). The opener is a seam: the app
    // may install the platform's, tests read OpenedUrls(). Without one, the address is only
    // recorded and logged.
    static bool OpenURL(std::string_view url);
    static void SetUrlOpener(std::function<void(const std::string&)> opener);
    static std::vector<std::string> OpenedUrls();
    static bool IsWebUrl(std::string_view url);

    static void Reset();  // clears the quit flag, the opened addresses and the opener; the paths stay
private:
    friend class Player;
};

}  // namespace Engine
