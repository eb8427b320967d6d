#pragma once
// Fills the versioned-bundle road's links (BundleRoadLinks.h) from the entry component's slots:
// GETs through GameEntry::Http (reply as bytes), the source address of the current channel
// configuration, GameEntry::Download as it is at each call (so a downloader put in the slot later
// is the one used), and the procedure manager's change to Preload.

namespace Quarn {

class ResourceManager;

void ConnectBundleRoad(ResourceManager& resources);

}  // namespace Quarn
