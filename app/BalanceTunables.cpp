// The economy's numbers by name, for the balance lab's --list-tunables and --set.
#include "BalanceTunables.h"

#include "progression/Config.h"
#include "progression/Economy.h"

#include <charconv>
#include <climits>
#include <cstdio>
#include <functional>

namespace tressel {
// Defined beside Economy::current(); only the lab's child processes call it.
namespace balance_seam {
// Maps text names to fields of an Economy through one table, where each entry can print its number
// and set it from text. The same entries serve three different objects: listing reads a fresh
// Economy, checking writes to a throwaway one, and applying writes to the one economyForLab
// returns. Applying reports nothing, so a bad name or value has to be caught by checkTunable
// beforehand.
Economy& economyForLab();
} // namespace balance_seam
} // namespace tressel

namespace tressel::balance {

namespace {

// Both functions get the Economy passed in and hold none themselves, so one entry works on any
// instance. A set that returns false has left the Economy as it was.
struct Tunable {
    std::string name;
    std::string help;
    std::function<std::string(const Economy&)> get;
    // False when the text is not a value of this number.
    std::function<bool(Economy&, std::string_view)> set;
};

// The whole text must be the number: "12x", " 12", "+5" and an empty text are refused, as is a
// value too large for int. Use out only after true, since "12x" still stores 12.
bool parseInt(std::string_view s, int& out) {
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

// Builds reading and writing from one accessor that returns a reference to the field. The smallest
// value accepted is low.
Tunable intTunable(std::string name, std::string help, std::function<int&(Economy&)> field, int low = 0) {
    Tunable t{std::move(name), std::move(help), nullptr, nullptr};
    t.get = [field](const Economy& e) {
        // The accessor needs an Economy it could change, so a const one is read through a copy.
        Economy copy = e;
        return std::to_string(field(copy));
    };
    t.set = [field, low](Economy& e, std::string_view text) {
        int v = 0;
        if (!parseInt(text, v) || v < low) return false;
        field(e) = v;
        return true;
    };
    return t;
}

// A tool that is neither hand nor apron is taken as a sprinkler. The result becomes part of a
// tunable's name, so a changed enum name also changes what --set accepts.
std::string toolName(const Tool& tool) {
    if (tool.IsHand()) return std::string(EnumName(tool.hand()));
    if (tool.IsApron()) return std::string(EnumName(tool.Apron()));
    return std::string(EnumName(tool.Sprinkler()));
}

// Built on the first call and never changed after that, so the pointers find returns stay valid.
const std::vector<Tunable>& tunables() {
    static const std::vector<Tunable> list = [] {
        std::vector<Tunable> l;
        // The int& return type has to be spelled out in these lambdas; a deduced one would be a
        // plain int, with no field behind it to write to.
        l.push_back(intTunable("score.perLevel", "a level pays this many coins per running level...",
                               [](Economy& e) -> int& { return e.scorePerLevel; }));
        l.push_back(intTunable("score.threeStars", "... plus this with three stars", [](Economy& e) -> int& { return e.scoreThreeStars; }));
        l.push_back(intTunable("score.twoStars", "... or this with two", [](Economy& e) -> int& { return e.scoreTwoStars; }));
        l.push_back(intTunable("vip.rewardBase", "a VIP level pays this ...", [](Economy& e) -> int& { return e.vipRewardBase; }));
        l.push_back(intTunable("vip.rewardPerVip", "... plus this per VIP level done ...", [](Economy& e) -> int& { return e.vipRewardPerVip; }));
        l.push_back(intTunable("vip.rewardPerPass", "... plus this per pass of all levels done",
                               [](Economy& e) -> int& { return e.vipRewardPerPass; }));
        l.push_back(intTunable("multiplier.vipAdTimes", "the VIP level's advertisement pays this many VIP rewards",
                               [](Economy& e) -> int& { return e.vipAdTimes; }));
        l.push_back(intTunable("tipJar.tips", "coins of tips at the end of a day", [](Economy& e) -> int& { return e.tipJarTips; }));
        l.push_back(intTunable("tipJar.adCoins", "coins the tip jar's advertisement adds", [](Economy& e) -> int& { return e.tipJarAdCoins; }));
        const char* tracks[] = {"interior", "wall", "floor"};
        for (int t = 0; t < 3; ++t)
            for (int i = 0; i < 3; ++i) {
                // Gives nine names, from salon.interior.1 to salon.floor.3.
                const std::string name = std::string("salon.") + tracks[t] + "." + std::to_string(i + 1);
                const std::string help = std::string("coins of the ") + tracks[t] + " upgrade from level " + std::to_string(i + 1) +
                                         (i == 2 ? " on" : "");
                // t and i are captured by value because the accessor outlives both loops.
                l.push_back(intTunable(name, help, [t, i](Economy& e) -> int& {
                    // The order here must match tracks: 0 interior, 1 wall, 2 floor.
                    auto& prices = t == 0 ? e.interiorPrices : t == 1 ? e.wallPrices : e.floorPrices;
                    return prices[static_cast<std::size_t>(i)];
                }));
            }
        // The same index names the tool from Config and picks the entry of toolUnlockLevels, so
        // both lists must keep the same order. The lowest level accepted is 1, not 0.
        for (std::size_t r = 0; r < Config::TOOL_UNLOCK_LEVELS.size(); ++r)
            l.push_back(intTunable("tools." + toolName(Config::TOOL_UNLOCK_LEVELS[r].tool) + ".unlockLevel",
                                   "the level from which the tool can be claimed",
                                   [r](Economy& e) -> int& { return e.toolUnlockLevels[r]; }, 1));
        Tunable coins{"timedEvent.coins", "the timed event's coin awards in turn, comma-separated", nullptr, nullptr};
        coins.get = [](const Economy& e) {
            std::string s;
            for (int c : e.timedEventCoins) {
                if (!s.empty()) s += ',';
                s += std::to_string(c);
            }
            return s;
        };
        // "10,20,30" replaces the list with three awards, whatever its length was. An empty text
        // or a trailing comma leaves an empty piece, which parseInt refuses.
        coins.set = [](Economy& e, std::string_view text) {
            std::vector<int> values;
            while (true) {
                const auto comma = text.find(',');
                int v = 0;
                // Without a comma substr takes the rest of the text, so the last piece needs no
                // case of its own.
                if (!parseInt(text.substr(0, comma), v) || v < 0) return false;
                values.push_back(v);
                if (comma == std::string_view::npos) break;
                text.remove_prefix(comma + 1);
            }
            // Stored after all pieces have parsed, so a refused text leaves the old list in place.
            e.timedEventCoins = std::move(values);
            return true;
        };
        l.push_back(std::move(coins));
        l.push_back(intTunable("timedEvent.defaultCoins", "coins of a timed-event award past the end of its list",
                               [](Economy& e) -> int& { return e.timedEventDefaultCoins; }));
        Tunable interval{"timedEvent.interval", "seconds of the timed event's countdown", nullptr, nullptr};
        interval.get = [](const Economy& e) {
            char buf[32];
            std::snprintf(buf, sizeof buf, "%g", static_cast<double>(e.timedEventInterval));
            return std::string(buf);
        };
        interval.set = [](Economy& e, std::string_view text) {
            double v = 0;
            auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), v);
            // Written as a negated range so that "nan", which from_chars reads as a number, is
            // refused too; "inf" fails the upper bound.
            if (ec != std::errc() || p != text.data() + text.size() || !(v > 0 && v < 1e7)) return false;
            e.timedEventInterval = static_cast<float>(v);
            return true;
        };
        l.push_back(std::move(interval));
        return l;
    }();
    return list;
}

const Tunable* find(std::string_view name) {
    for (const auto& t : tunables())
        if (t.name == name) return &t;
    return nullptr;
}

} // namespace

std::string listTunables() {
    // A fresh Economy, not the one being played, so values applied earlier do not show up in the
    // list.
    const Economy shipped;
    std::string out;
    for (const auto& t : tunables()) {
        char line[256];
        std::snprintf(line, sizeof line, "%-34s %-22s %s\n", t.name.c_str(), t.get(shipped).c_str(), t.help.c_str());
        out += line;
    }
    return out;
}

std::string checkTunable(std::string_view name, std::string_view value) {
    const Tunable* t = find(name);
    if (!t) return "no tunable named " + std::string(name) + " (see tressel balance --list-tunables)";
    // The setter is the check itself, so it is run on an Economy that is then thrown away.
    Economy scratch;
    if (!t->set(scratch, value)) {
        // Appended piece by piece: GCC 12's -O3 sees a false overlap in "'" + std::string(...).
        std::string why = "'";
        why.append(value).append("' is not a value of ").append(name);
        return why;
    }
    return {};
}

void applyTunables(const std::map<std::string, std::string>& sets) {
    Economy& economy = balance_seam::economyForLab();
    // Unknown names and refused values are passed over in silence.
    for (const auto& [name, value] : sets)
        if (const Tunable* t = find(name)) t->set(economy, value);
}

} // namespace tressel::balance
