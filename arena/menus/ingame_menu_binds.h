// Which setting each item of the in-game menu's pages shows and changes.
#pragma once
#include <cstdint>

namespace ingame_menu {

// World conditions page.
enum WorldBind : int16_t {
  wIcon = 0, wWindDir, wWindStrength, wClouds, wCloudType, wCloudAmount, wStorm, wStormStrength, wRain, wSnow,
  wLiquid0,  // six exclusive switches: liquid kinds 0..5
  wLevel = wLiquid0 + 6, wTime, wPause, wAggression, wFightNoReason, wFightOwn, wAnimals, wGravity, wInfo, wBars,
  wSounds, wMusic, wNextTrack,
};

// Teams page.
enum TeamBind : int16_t { tCount = 1, tStrength, tWeapon, tAmmo };

// Entrances page.
enum EntranceBind : int16_t { eAll = 1, eAdd, eDelete, eEject, eFrequency, ePercent, eSky, eSkySelect };

// Terrain editing page (all five sub-tables).
enum EditBind : int16_t {
  dRed = 1, dGreen, dBlue, dHardness, dSize, dGrain, dShape, dTarget, dMaskView, dBehind,
  dPrevTexture, dNextTexture, dObjectCount, dPrevObject, dNextObject, dObjectDistance, dObjectAngle,
  dTopRed, dTopGreen, dTopBlue, dBottomRed, dBottomGreen, dBottomBlue, dTopEffect, dBottomEffect,
  dLightRed, dLightGreen, dLightBlue, dLightAlpha, dLightAdd, dLightDelete, dLightAngle, dLightKind,
  dLightSize, dLightEffect, dLightDestroyable, dLightBack,
};

}  // namespace ingame_menu
