#pragma once
// Teaches the content catalog to load SkeletonData (the JSON form of SkeletonData.h) by address:
//   Engine::RegisterSkeletonDataLoader();
//   auto h = Engine::Catalog::LoadAssetAsync<Engine::SkeletonData>("Assets/Download/Skeleton/Hero.asset");
// A file that is not valid skeleton data ends the load as failed with the reason as error text.
// Registered at start-up in every program that links SkeletonData; calling it again is harmless.

namespace Engine {

void RegisterSkeletonDataLoader();

}  // namespace Engine
