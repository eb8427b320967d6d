/*
 * Supplies a persistent random identifier and a model name for the device. The identifier is read
 * from the preferences and created only when none is stored; the model name comes from an
 * override, then the system's product name, then the machine type reported by uname.
 */
#include "src/base/platform/DeviceUtil.h"

#include <openssl/rand.h>
#include <sys/utsname.h>

#include <fstream>
#include <random>

#include "engine/store/Preferences.h"

namespace {
std::optional<std::string>& ModelSlot() {
    static std::optional<std::string> model;
    return model;
}

std::string NewIdentifier() {
    unsigned char bytes[16];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        std::random_device rd;
        for (auto& b : bytes) b = static_cast<unsigned char>(rd());
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string id;
    for (unsigned char b : bytes) {
        // High half first, so the byte 0x0A becomes "0a" and 16 bytes always give 32 digits.
        id.push_back(kDigits[b >> 4]);
        id.push_back(kDigits[b & 0xF]);
    }
    return id;
}
}  // namespace

std::string DeviceUtil::DeviceIdentifier() {
    std::string id = Engine::Preferences::GetString(IdentifierKey, "");
    // An empty stored value counts as none and is replaced.
    if (!id.empty()) return id;
    id = NewIdentifier();
    Engine::Preferences::SetString(IdentifierKey, id);
    return id;
}

void DeviceUtil::SetPlatformDeviceModel(std::optional<std::string> model) {
    ModelSlot() = std::move(model);
}

std::string DeviceUtil::PlatformDeviceModel() {
    // A set override wins even when it is empty; "Unknown" applies only to the system lookup.
    if (ModelSlot()) return *ModelSlot();
    std::string name;
    std::ifstream product("/sys/class/dmi/id/product_name");
    if (product) std::getline(product, name);
    if (name.empty()) {
        utsname u{};
        if (uname(&u) == 0) name = u.machine;
    }
    return name.empty() ? std::string("Unknown") : name;
}

std::string DeviceUtil::DeviceModel() {
    std::string model = PlatformDeviceModel();
    std::erase(model, ' ');
    return model;
}
