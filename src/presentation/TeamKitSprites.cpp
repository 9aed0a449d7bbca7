/*
 * Builds recoloured kit sprites from shared templates, driven by a JSON team list. The list is
 * read and parsed, the template of each part is looked up, and then each team is validated, its
 * kit turned into placeholder-to-colour swaps, and those handed to the sprite library part by
 * part. An unusable list or a missing template ends the run early, while a fault in one team is
 * recorded and the loop goes on. Problems come back to the caller as lines of text.
 */
#include "presentation/TeamKitSprites.h"

#include <cctype>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/render/SpriteLibrary.h"

namespace kickvale {
namespace {

using json = nlohmann::json;

// "#rrggbb" in lower case, or "" when the value is not such a colour.
std::string KitColour(const json& value) {
    if (!value.is_string()) return "";
    std::string text = value.get<std::string>();
    // Seven characters are the hash and six digits, so "#fff" and "red" are refused.
    if (text.size() != 7 || text[0] != '#') return "";
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The character functions are undefined for negative values other than EOF, which a plain
        // char may hold, hence the cast.
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isxdigit(c)) return "";
        text[i] = static_cast<char>(std::tolower(c));
    }
    return text;
}

// The name becomes one level of the sprite's path, so characters such as a slash, which would add
// a level, are refused.
bool IsShortName(const json& value) {
    if (!value.is_string() || value.get<std::string>().empty()) return false;
    for (char c : value.get<std::string>()) {
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

// The colour swaps of one team's kit; false, with the reason, when the kit is broken.
bool KitSwaps(const json& kit, std::vector<SpriteLibrary::ColourSwap>& swaps, std::string& error) {
    if (!kit.is_object()) {
        error = "kit: missing (an object with shirt, trim, shorts and socks)";
        return false;
    }
    struct Field {
        const char* key;
        std::string_view placeholder;
        bool required;
    };
    const Field fields[] = {{"shirt", TeamKitSprites::kShirt, true},
                            {"trim", TeamKitSprites::kTrim, true},
                            {"shorts", TeamKitSprites::kShorts, true},
                            {"socks", TeamKitSprites::kSocks, true},
                            {"skin", TeamKitSprites::kSkin, false}};
    std::string trim;
    for (const Field& field : fields) {
        // An absent optional field adds no swap, so the template's own colour stays; one that is
        // present must still be valid.
        if (!kit.contains(field.key) && !field.required) continue;
        // A missing required field is passed on as null, which KitColour refuses, so missing and
        // malformed fields share one error path.
        const std::string colour = KitColour(kit.contains(field.key) ? kit[field.key] : json());
        if (colour.empty()) {
            error = std::string("kit.") + field.key + ": " +
                    (kit.contains(field.key) ? "not a colour \"#rrggbb\": " + kit[field.key].dump()
                                             : "missing");
            // Swaps added before the failure stay in the vector, so the caller may use it only
            // after a true result.
            return false;
        }
        swaps.push_back({std::string(field.placeholder), colour});
        if (field.placeholder == TeamKitSprites::kTrim) trim = colour;
    }
    // An absent pattern counts as plain. The call needs a JSON object, which the first check has
    // ensured.
    const json pattern = kit.value("pattern", json("plain"));
    if (pattern != "plain" && pattern != "stripes" && pattern != "checks") {
        error = "kit.pattern: not \"plain\", \"stripes\" or \"checks\": " + pattern.dump();
        return false;
    }
    // The patterns a kit does not have are not drawn at all.
    swaps.push_back({std::string(TeamKitSprites::kStripes), pattern == "stripes" ? trim : "none"});
    // At most one pattern layer gets the trim colour: "checks" with trim "#ffffff" makes the
    // stripes "none" and the checks "#ffffff", and "plain" makes both "none".
    swaps.push_back({std::string(TeamKitSprites::kChecks), pattern == "checks" ? trim : "none"});
    return true;
}

}  // namespace

// "BRA" and "torso" give "kits/bra/torso"; short names that differ only in case share the same
// path.
std::string TeamKitSprites::SpriteName(std::string_view shortName, std::string_view part) {
    std::string name = "kits/";
    for (char c : shortName) name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + "/" + std::string(part);
}

std::vector<std::string> TeamKitSprites::Register(SpriteLibrary& sprites,
                                                  const std::string& teamsFile,
                                                  const FileSystem& files) {
    std::vector<std::string> errors;
    const std::optional<std::string> text = files.ReadFile(teamsFile);
    // An assets folder without a team list (a tool's or a test's) has no kits to make; the
    // scenes that name kit sprites report them missing.
    if (!text) return errors;
    // With exceptions turned off, bad JSON gives a discarded value, which fails the object test
    // below instead of throwing.
    const json list = json::parse(*text, nullptr, false);
    if (!list.is_object() || !list.contains("teams") || !list["teams"].is_array()) {
        errors.push_back(teamsFile + ": not a list of teams (" +
                         (list.is_discarded() ? "not valid JSON" : "no \"teams\" array") + ")");
        return errors;
    }
    // The loop runs through all parts before giving up, so every missing template is reported at
    // once and no team is handled with an incomplete set.
    bool templatesFound = true;
    for (std::string_view part : kParts) {
        if (!sprites.Find("kit/" + std::string(part))) {
            errors.push_back(sprites.Folder() + "/kit/" + std::string(part) +
                             ".svg: kit template missing");
            templatesFound = false;
        }
    }
    if (!templatesFound) return errors;
    const json& teams = list["teams"];
    for (std::size_t index = 0; index < teams.size(); ++index) {
        const json& team = teams[index];
        const json shortName = team.is_object() ? team.value("short", json()) : json();
        std::string where = teamsFile + ": team " + std::to_string(index);
        if (IsShortName(shortName)) where += " (" + shortName.get<std::string>() + ")";
        // The id must equal the team's place in the list, counted from 0, so the fourth entry
        // needs id 3. The object test comes first because value() throws on other JSON types; a
        // missing id reads as null and is refused.
        if (!team.is_object() || team.value("id", json()) != index) {
            errors.push_back(where + ": id: not " + std::to_string(index));
            continue;
        }
        if (!IsShortName(shortName)) {
            errors.push_back(where + ": short: not a short name of letters and digits");
            continue;
        }
        std::vector<SpriteLibrary::ColourSwap> swaps;
        std::string error;
        if (!KitSwaps(team.value("kit", json()), swaps, error)) {
            errors.push_back(where + ": " + error);
            continue;
        }
        for (std::string_view part : kParts) {
            // A part that fails adds its own line, and the remaining parts are still tried.
            if (!sprites.AddRecoloured(SpriteName(shortName.get<std::string>(), part),
                                       "kit/" + std::string(part), swaps, error)) {
                errors.push_back(where + ": " + error);
            }
        }
    }
    return errors;
}

}  // namespace kickvale
