#pragma once
// The device's identity, sent with every signed request.
//
// - DeviceIdentifier: a random 128-bit identifier (32 lower-case hex digits) made at first use
//   and kept in the preferences store under "DeviceUtil.DeviceIdentifier", so it stays the same
//   for the life of the install and changes when the app's data is wiped.
// - DeviceModel: the platform's model name (the machine's product name where the system tells
//   it, else its hardware name) with every U+0020 removed; tests set the name with
//   SetPlatformDeviceModel.

#include <optional>
#include <string>
#include <string_view>

class DeviceUtil {
public:
    static constexpr std::string_view IdentifierKey = "DeviceUtil.DeviceIdentifier";

    static std::string DeviceIdentifier();
    static std::string DeviceModel();

    // Replaces the platform's model name; std::nullopt restores it.
    static void SetPlatformDeviceModel(std::optional<std::string> model);
    static std::string PlatformDeviceModel();
};
