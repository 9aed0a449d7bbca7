#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileSystem.h"

namespace kickvale {

class SpriteLibrary;

// Every team's kit sprites, "kits/<short name lowercased>/<part>", made at start-up from the kit
// templates ("kit/<part>") with the team's colours from the team list (assets/data/teams.json,
// "kit": {"shirt", "trim", "shorts", "socks", optional "skin" and "pattern"}).
class TeamKitSprites {
public:
    static constexpr std::array<std::string_view, 5> kParts = {"torso", "arm_left", "arm_right",
                                                               "leg_left", "leg_right"};
    // The templates' placeholder colours.
    static constexpr std::string_view kShirt = "#ff00ff";
    static constexpr std::string_view kTrim = "#00ffff";
    static constexpr std::string_view kShorts = "#ffff00";
    static constexpr std::string_view kSocks = "#00ff00";
    // Pattern layers: the trim colour for a kit with that "pattern", else "none" (not drawn).
    static constexpr std::string_view kStripes = "#ff8000";
    static constexpr std::string_view kChecks = "#8000ff";
    static constexpr std::string_view kSkin = "#e8b089";  // the light skin, kept by default

    static std::string SpriteName(std::string_view shortName, std::string_view part);

    // Adds the sprites of every team in the list; one line per problem ("FILE: team 3 (BRA):
    // kit.shirt: ..."). A team with a broken kit gets no sprites; no file, no kits.
    // The team list is read through files.
    static std::vector<std::string> Register(SpriteLibrary& sprites, const std::string& teamsFile,
                                             const FileSystem& files = FileSystem::Disk());
};

}  // namespace kickvale
