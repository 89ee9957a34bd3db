// The balance lab's figures: a visit report line into a level's row, runs to and from JSON, and
// the summary over all runs.
#include "BalanceLab.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

namespace tressel::balance {

namespace {

// Condenses many played games into percentiles. Each visit's report line is added into its level's
// row, a flat map from figure name to number. Runs are written as JSON and read back with unusable
// fields skipped. The summary then lines the rows of the complete runs up by level and figure,
// while incomplete runs are just listed by seed. Many figure names come from the data itself, such
// as earning sources, phases and star fields, so the summary collects the names it meets before it
// computes anything.
double numberOr(const nlohmann::json& j, const char* key, double fallback) {
    auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

// A missing list counts as 0, so its figure still enters the row and does not vanish when nothing
// happened.
std::size_t countOf(const nlohmann::json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_array() ? it->size() : 0;
}

// The figures that are a state at the level's end rather than a sum over its visits.
bool isState(const std::string& figure) { return figure == "coinsHeld" || figure == "day"; }

} // namespace

// Meant to be called once per visit with the same row, so sums build up over a level's visits. A
// line that is not an object changes nothing, not even the visit count.
void addReportLine(std::map<std::string, double>& row, const nlohmann::json& line) {
    if (!line.is_object()) return;
    // The map creates a missing figure as 0, so the first visit needs no special case.
    auto add = [&row](const std::string& figure, double v) { row[figure] += v; };
    // Assigned, not added: the level's last visit wins. An absent key leaves the figure out of the
    // row, which lets the summary carry an earlier level's value forward.
    if (line.contains("coins")) row["coinsHeld"] = numberOr(line, "coins", 0);
    if (line.contains("day")) row["day"] = numberOr(line, "day", 0);
    add("visits", 1);
    if (line.value("vip", false)) add("vipVisits", 1);
    double earned = 0;
    if (auto it = line.find("coinsEarned"); it != line.end() && it->is_object())
        for (const auto& [source, v] : it->items())
            if (v.is_number()) {
                // Sources of score 50 and tips 20 give earned.score 50, earned.tips 20 and
                // earned.total 70.
                add("earned." + source, v.get<double>());
                earned += v.get<double>();
            }
    add("earned.total", earned);
    add("spent", numberOr(line, "coinsSpent", 0));
    double phaseSeconds = 0;
    if (auto it = line.find("phases"); it != line.end() && it->is_array())
        for (const auto& ph : *it) {
            // The contains test has to come before the indexing, because a const JSON object must
            // not be indexed by a key it lacks.
            if (!ph.is_object() || !ph.contains("phase") || !ph["phase"].is_string()) continue;
            const double s = numberOr(ph, "seconds", 0);
            add("seconds." + ph["phase"].get<std::string>(), s);
            phaseSeconds += s;
        }
    add("seconds.phases", phaseSeconds);
    // Stars under whatever names the report gives them: a number per field, or an object of them.
    for (const auto& [key, v] : line.items()) {
        // An rfind limited to position 0 is a starts-with test: "starsTotal" passes, "restart"
        // does not.
        if (key.rfind("star", 0) != 0) continue;
        if (v.is_number()) add(key, v.get<double>());
        if (v.is_object())
            for (const auto& [sub, sv] : v.items())
                if (sv.is_number()) add(key + "." + sub, sv.get<double>());
    }
    // Counts all entries, while the figures per "how" skip entries without one, so those can add
    // up to less than this.
    add("bought", static_cast<double>(countOf(line, "bought")));
    if (auto it = line.find("bought"); it != line.end() && it->is_array())
        for (const auto& b : *it)
            if (b.is_object() && b.contains("how") && b["how"].is_string()) add("bought." + b["how"].get<std::string>(), 1);
    add("claimed", static_cast<double>(countOf(line, "claimed")));
    add("equipped", static_cast<double>(countOf(line, "equipped")));
    add("timedEvents", static_cast<double>(countOf(line, "timedEvents")));
    if (auto it = line.find("rewardScreens"); it != line.end() && (it->is_array() || it->is_object()))
        add("rewardScreens", static_cast<double>(it->size()));
}

nlohmann::json toJson(const Run& run) {
    nlohmann::json levels = nlohmann::json::array();
    for (const auto& row : run.levels) {
        nlohmann::json r = nlohmann::json::object();
        for (const auto& [k, v] : row) r[k] = v;
        // The place in the array is the level's index; no level number is stored, so the order
        // must be kept.
        levels.push_back(std::move(r));
    }
    nlohmann::json unlocks = nlohmann::json::object();
    for (const auto& [k, v] : run.unlocks) unlocks[k] = v;
    nlohmann::json j = {{"seed", run.seed}, {"ok", run.ok}, {"levels", std::move(levels)}, {"unlocks", std::move(unlocks)}};
    if (!run.error.empty()) j["error"] = run.error;
    return j;
}

// Whatever is missing or of the wrong type is left at the Run's default, and a value that is not
// an object gives a default Run.
Run runFromJson(const nlohmann::json& j) {
    Run run;
    if (!j.is_object()) return run;
    // Read as an unsigned integer, so a large 64-bit seed does not lose digits by passing through
    // a double.
    if (auto it = j.find("seed"); it != j.end() && it->is_number_unsigned()) run.seed = it->get<std::uint64_t>();
    run.ok = j.value("ok", false);
    if (auto it = j.find("error"); it != j.end() && it->is_string()) run.error = it->get<std::string>();
    if (auto it = j.find("levels"); it != j.end() && it->is_array())
        for (const auto& r : *it) {
            std::map<std::string, double> row;
            if (r.is_object())
                for (const auto& [k, v] : r.items())
                    if (v.is_number()) row[k] = v.get<double>();
            // Pushed even when the entry was no object, so the rows after it keep their level
            // index.
            run.levels.push_back(std::move(row));
        }
    if (auto it = j.find("unlocks"); it != j.end() && it->is_object())
        for (const auto& [k, v] : it->items())
            if (v.is_number_integer()) run.unlocks[k] = v.get<int>();
    return run;
}

// Interpolates between neighbours of an ascending list, with p from 0 to 1. For 10, 20, 40, 80 and
// p 0.5, h is 3 * 0.5 = 1.5, so the result is 20 + 0.5 * (40 - 20) = 30.
double percentile(const std::vector<double>& sorted, double p) {
    if (sorted.empty()) return 0;
    const double h = (static_cast<double>(sorted.size()) - 1) * p;
    const auto lo = static_cast<std::size_t>(std::floor(h));
    // With p at 1 or a single value there is no upper neighbour to read.
    if (lo + 1 >= sorted.size()) return sorted.back();
    return sorted[lo] + (h - static_cast<double>(lo)) * (sorted[lo + 1] - sorted[lo]);
}

nlohmann::ordered_json number(double v) {
    const double r = std::round(v * 1000.0) / 1000.0;
    // Below 9e15 a double still holds whole numbers exactly. The bound also keeps infinity, which
    // equals its own floor, away from the integer cast.
    if (r == std::floor(r) && std::fabs(r) < 9e15) return static_cast<std::int64_t>(r);
    return r;
}

nlohmann::ordered_json toJson(const Setup& setup) {
    nlohmann::ordered_json sets = nlohmann::ordered_json::object();
    for (const auto& [k, v] : setup.sets) sets[k] = v;
    return {{"levels", setup.levels}, {"ads", setup.ads}, {"set", std::move(sets)}};
}

namespace {

// "1-3,7,9-10" from sorted seeds.
std::string seedRanges(const std::vector<std::uint64_t>& seeds) {
    std::string out;
    // The loop header has no step; i jumps past each stretch found. Seeds 1, 2, 3, 7 take j to
    // index 2 for "1-3", then continue at 7.
    for (std::size_t i = 0; i < seeds.size();) {
        std::size_t j = i;
        while (j + 1 < seeds.size() && seeds[j + 1] == seeds[j] + 1) ++j;
        if (!out.empty()) out += ",";
        out += std::to_string(seeds[i]);
        if (j > i) out += "-" + std::to_string(seeds[j]);
        i = j + 1;
    }
    return out;
}

} // namespace

// Takes its own copy of the runs to sort. The pointers in good point into that vector, so it must
// not be reordered or resized once they are collected.
nlohmann::ordered_json summarize(const Setup& setup, std::vector<Run> runs) {
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.seed < b.seed; });
    std::vector<const Run*> good;
    std::vector<std::uint64_t> seeds, failed;
    for (const auto& r : runs) {
        seeds.push_back(r.seed);
        // Exactly setup.levels rows are required, which keeps the per-level indexing below within
        // range.
        if (r.ok && static_cast<int>(r.levels.size()) == setup.levels)
            good.push_back(&r);
        else
            failed.push_back(r.seed);
    }
    std::set<std::string> figures;
    for (const Run* r : good)
        for (const auto& row : r->levels)
            for (const auto& [k, v] : row) figures.insert(k);

    nlohmann::ordered_json out = toJson(setup);
    // Counts the complete runs alone, while "seeds" also covers the failed ones: ten runs with two
    // failures give 8 here.
    out["runs"] = good.size();
    out["seeds"] = seedRanges(seeds);
    nlohmann::ordered_json failedSeeds = nlohmann::ordered_json::array();
    for (auto s : failed) failedSeeds.push_back(s);
    out["failed"] = std::move(failedSeeds);
    out["figures"] = std::vector<std::string>(figures.begin(), figures.end());

    nlohmann::ordered_json perLevel = nlohmann::ordered_json::array();
    std::vector<double> values;
    for (int level = 0; level < setup.levels; ++level) {
        nlohmann::ordered_json row = {{"level", level + 1}};
        for (const auto& f : figures) {
            values.clear();
            for (const Run* r : good) {
                const auto& m = r->levels[static_cast<std::size_t>(level)];
                auto it = m.find(f);
                // A state the level did not report stays as the level before left it.
                double v = 0;
                if (it != m.end())
                    v = it->second;
                else if (isState(f))
                    for (int back = level - 1; back >= 0; --back)
                        if (auto b = r->levels[static_cast<std::size_t>(back)].find(f); b != r->levels[static_cast<std::size_t>(back)].end()) {
                            // The nearest earlier level wins: coinsHeld of 120 at level 1 and none
                            // at levels 2 and 3 reads 120 at level 3. With no earlier value it
                            // stays 0.
                            v = b->second;
                            break;
                        }
                // Each complete run adds one value, zeros included, so percentiles cover all of
                // them and not just those that have the figure.
                values.push_back(v);
            }
            std::sort(values.begin(), values.end());
            row[f] = {{"p10", number(percentile(values, 0.1))},
                      {"median", number(percentile(values, 0.5))},
                      {"p90", number(percentile(values, 0.9))}};
        }
        perLevel.push_back(std::move(row));
    }
    out["perLevel"] = std::move(perLevel);

    // Unlocks: a run that never reached one counts as past every level, so a percentile that
    // falls among those runs reads "never".
    std::set<std::string> keys;
    for (const Run* r : good)
        for (const auto& [k, v] : r->unlocks) keys.insert(k);
    nlohmann::ordered_json unlocks = nlohmann::ordered_json::object();
    // Infinity sorts behind every real level, and isfinite tells the two apart afterwards.
    const double never = std::numeric_limits<double>::infinity();
    for (const auto& k : keys) {
        values.clear();
        for (const Run* r : good) {
            auto it = r->unlocks.find(k);
            values.push_back(it == r->unlocks.end() || it->second < 0 ? never : it->second);
        }
        std::sort(values.begin(), values.end());
        const auto reached = static_cast<double>(std::count_if(values.begin(), values.end(), [](double v) { return std::isfinite(v); }));
        auto at = [&](double p) -> nlohmann::ordered_json {
            // Nearest rank: unlock levels are whole levels, and "never" cannot be interpolated.
            if (values.empty()) return "never";
            // Turns the rank into an index. For levels 3, 5, never, never the median has rank 2,
            // index 1, so 5; p90 has rank 4, so "never". At p 0 the rank is already 0 and
            // subtracting would wrap around.
            const auto i = static_cast<std::size_t>(std::ceil(p * static_cast<double>(values.size()))) - (p > 0 ? 1 : 0);
            const double v = values[std::min(i, values.size() - 1)];
            return std::isfinite(v) ? number(v) : nlohmann::ordered_json("never");
        };
        const double share = good.empty() ? 0 : reached / static_cast<double>(good.size());
        unlocks[k] = {{"p10", at(0.1)}, {"median", at(0.5)}, {"p90", at(0.9)}, {"reached", number(share)},
                      {"never", number(1 - share)}};
    }
    out["unlocks"] = std::move(unlocks);
    return out;
}

} // namespace tressel::balance
