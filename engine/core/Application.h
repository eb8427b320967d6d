#pragma once
// Application: the folders the host reads and writes, and the quit request.
// persistentDataPath is where stores and downloads live; dataPath where shipped content is.
// The app sets both from its options; tests set temporary folders.

#include <string>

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

    static void Reset();  // clears the quit flag; the paths stay
private:
    friend class Player;
};

}  // namespace Engine
