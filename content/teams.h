// The ten default teams: looks, parameters, voices and speech bubbles, packed as team
// files. Also the animator's default bone pictures and the animation sources.
#pragma once
#include <string>
#include <vector>

#include "common/team_file.h"

constexpr int kDefaultTeamCount = 10;

// File name (without ".k6p") of default team i.
std::string default_team_name(int i);
// The complete team file of default team i.
TeamFile build_default_team(int i);
// ASCII file names of the animation sources ("Animacje\<nn>_<name>.anpst").
std::string animation_source_name(int anim);
