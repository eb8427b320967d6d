#pragma once
// The host-side demo of the boot scene, standing in for the player: it follows the boot screen
// (version text, tips, download percent and megabytes) and prints what changes, confirms the
// download-size prompt by pressing the tip's SureBtn once per showing, and reports when the
// launch scene's entry component is up. Every other prompt (forced update, failed step or
// download, time-out, the language pack's retry) ends a headless run: the demo reports the prompt
// and the boot's last failure (address and cause) and quits, and the host exits non-zero. An
// entry component whose start failed ends the run too, without the launch.
//
//   BootDemo::Start(onLaunch);   // after the boot scene is open
//   ... frames ...               // onLaunch runs once, in the frame the procedures are entered
//   if (!BootDemo::StopReason().empty()) ...   // the boot ended at a prompt

#include <functional>
#include <string>
#include <string_view>

namespace BootDemo {

// Moves the boot scene's language-pack base (LoadZip.pathURL, in scenes open now) onto origin.
void RebaseLanguagePacks(std::string_view origin);

// Starts following the boot scene; onLaunch runs once when the launch scene is up, and the host
// quits lingerSeconds of real time later (never when lingerSeconds < 0).
void Start(std::function<void()> onLaunch, double lingerSeconds);

// True once the launch scene was seen up.
bool LaunchSeen();

// Why the boot stopped at a prompt it cannot go past: the prompt, its text and the last failure;
// empty while it went on.
const std::string& StopReason();

}  // namespace BootDemo
