#pragma once
// The host-side demo of the boot scene, standing in for the player: it follows the boot screen
// (version text, tips, download percent and megabytes) and prints what changes, confirms the
// download-size prompt by pressing the tip's SureBtn once per showing, and reports when the
// launch scene's entry component is up. It leaves every other prompt (forced update, failed
// download, time-out) for the player, so a broken road shows as it is.
//
//   BootDemo::Start(onLaunch);   // after the boot scene is open
//   ... frames ...               // onLaunch runs once, in the frame the procedures are entered

#include <functional>
#include <string_view>

namespace BootDemo {

// Moves the boot scene's language-pack base (LoadZip.pathURL, in scenes open now) onto origin.
void RebaseLanguagePacks(std::string_view origin);

// Starts following the boot scene; onLaunch runs once when the launch scene is up, and the host
// quits lingerSeconds of real time later (never when lingerSeconds < 0).
void Start(std::function<void()> onLaunch, double lingerSeconds);

// True once the launch scene was seen up.
bool LaunchSeen();

}  // namespace BootDemo
