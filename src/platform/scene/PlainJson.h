#pragma once

#include <nlohmann/json.hpp>
#include <string_view>

namespace kickvale {

// Reads the JSON our scene and prefab files are written in (ASCII, no \u escapes, numbers
// that fit their type) into the same values nlohmann's parser makes, with far less work per
// byte. Anything else, errors included, it leaves to nlohmann's parser, whose messages and
// limits stand: Read answers false and out is unspecified.
class PlainJson {
public:
    static bool Read(std::string_view text, nlohmann::json& out);
};

}  // namespace kickvale
