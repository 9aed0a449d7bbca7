#pragma once

#include <map>
#include <string>
#include <vector>

namespace kickvale {

class SettingsStore;

// What is wrong with a stored career that no player could have reached; nothing when it is one
// a player could. Reads only the store: the group's standings add up, a qualified career has
// its stage and the bracket slots that stage needs, a knocked-out one the stage after its
// defeat, a finished one its final standings.
class CareerCheck {
public:
    explicit CareerCheck(const SettingsStore& store);
    std::vector<std::string> Problems();

private:
    bool Has(const std::string& key) const;
    int Int(const std::string& key) const;
    void Problem(std::string what);
    void NeedSlots(const std::string& prefix, int count);
    void CheckGroup();
    void CheckKnockout();

    std::map<std::string, std::string> keys_;
    std::vector<std::string> problems_;
};

}  // namespace kickvale
