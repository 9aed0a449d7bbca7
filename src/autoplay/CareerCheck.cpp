/*
 * Copies a career's keys out of the store, then tests the copy against the rules a played career
 * obeys. Problems() starts a fresh list, stops early if there is no player, and otherwise runs the
 * group and knockout checks, which add one sentence per broken rule. An empty list means no rule
 * was broken. Later changes to the store are not seen, so a new state needs a new object.
 */
#include "autoplay/CareerCheck.h"

#include <set>
#include <sstream>

#include "platform/store/SettingsStore.h"

namespace kickvale {

CareerCheck::CareerCheck(const SettingsStore& store) {
    for (const auto& [key, value] : store.Dump()) keys_[key] = value;
}

bool CareerCheck::Has(const std::string& key) const {
    return keys_.count(key) > 0;
}

// A missing key, text that doesn't start with a number and a number too large for int all read as
// 0, so the sums below can include teams that have no entry yet.
int CareerCheck::Int(const std::string& key) const {
    const auto it = keys_.find(key);
    if (it == keys_.end()) return 0;
    try {
        return std::stoi(it->second);
    } catch (const std::exception&) {
        return 0;
    }
}

void CareerCheck::Problem(std::string what) {
    problems_.push_back(std::move(what));
}

std::vector<std::string> CareerCheck::Problems() {
    problems_.clear();
    if (!Has("playercreated")) {
        for (const auto& [key, value] : keys_) {
            // These two keys may be stored with no career under way; any other key then counts as
            // a leftover.
            if (key != "hasRated" && key != "special_teamunlock") {
                Problem("a career key " + key + " without a player");
            }
        }
        return problems_;
    }
    if (!Has("playerteamid")) Problem("a player without a team");
    CheckGroup();
    CheckKnockout();
    return problems_;
}

// The set drops repeats, so 8 slots holding only 7 different teams leave a size of 7 and are
// reported.
void CareerCheck::NeedSlots(const std::string& prefix, int count) {
    std::set<int> teams;
    for (int i = 0; i < count; ++i) {
        const std::string key = prefix + std::to_string(i);
        if (!Has(key)) Problem("stage " + keys_["playerkostage"] + " without " + key);
        teams.insert(Int(key));
    }
    if (static_cast<int>(teams.size()) != count) Problem(prefix + " holds a team twice");
}

// Each recorded match gives both teams an entry: a decisive one a win and a loss (3 points), a
// draw two draws (1 point each). So over a group, wins equal losses, the goal differences
// cancel, and the points are the wins plus 4 per round the player has played.
void CareerCheck::CheckGroup() {
    const int rounds = Int("numgroupmatchesplayed");
    if (rounds < 0 || rounds > 3) Problem("group rounds " + std::to_string(rounds));
    // Groups are four consecutive team numbers, and integer division finds the first: team 14
    // gives 14 / 4 * 4 = 12, so teams 12 to 15.
    const int first = Int("playerteamid") / 4 * 4;
    int points = 0, wins = 0, losses = 0, goalDiff = 0;
    for (int team = first; team < first + 4; ++team) {
        const std::string t = "team" + std::to_string(team);
        points += Int(t + "pts");
        wins += Int(t + "wins");
        losses += Int(t + "loses");
        goalDiff += Int(t + "goaldiff");
    }
    // A round is two matches. One win and one draw give 3 + 2 = 5 points, which is 1 win + 4 * 1
    // round.
    if (wins != losses || goalDiff != 0 || points != wins + 4 * rounds) {
        std::ostringstream what;
        what << "group after " << rounds << " round(s): " << points << " points, " << wins
             << " wins, " << losses << " losses, goal difference " << goalDiff;
        Problem(what.str());
    }
}

void CareerCheck::CheckKnockout() {
    const bool qualified = Int("playerqualifiedgroupstages") == 1;
    const std::string stage = Has("playerkostage") ? keys_["playerkostage"] : "";
    if (qualified != !stage.empty()) Problem("qualified without a stage, or the reverse");
    if (qualified && Int("numgroupmatchesplayed") != 3) Problem("qualified early");
    // The round of 16 slots must stay filled at every later stage, while the checks below cover
    // just the stage the career is in.
    if (qualified) NeedSlots("ko16team", 16);
    if (stage == "ko8") NeedSlots("ko8team", 8);
    if (stage == "kosemi") NeedSlots("kosemiteam", 4);
    // The final and the match for third place are drawn together, so either stage needs both
    // pairs.
    if (stage == "kofinal" || stage == "koloserfinal") {
        NeedSlots("kofinalteam", 2);
        NeedSlots("koloserfinalteam", 2);
    }
    // A defeat still moves the stage on: losing in the round of 16 leaves "ko8" with kofailed set,
    // so "ko16" can't go with a defeat.
    if (Int("kofailed") == 1 && (stage.empty() || stage == "ko16")) {
        Problem("knocked out without the stage that follows the defeat");
    }
    if (Int("isfinalsplayed") == 1) {
        if (stage != "kofinal" && stage != "koloserfinal") Problem("finals played at " + stage);
        for (int i = 0; i < 3; ++i) {
            if (!Has("finalsteams" + std::to_string(i))) Problem("finals without standings");
        }
    }
}

}  // namespace kickvale
