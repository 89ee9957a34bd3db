#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// The balance lab: many seeded autoplays, each in a process of its own, gathered per level and
// drawn. Only the program uses it; the game library knows nothing of it.
namespace tressel::balance {

// One autoplay's figures. A level's row sums what its visits held (the VIP visits before it
// included), except the figures that are a state at the end of the level (coins held, day).
struct Run {
    std::uint64_t seed = 0;
    bool ok = false;
    std::string error;
    std::vector<std::map<std::string, double>> levels;
    // The first level at whose end each unlock held, -1: never.
    std::map<std::string, int> unlocks;
};

nlohmann::json toJson(const Run& run);
Run runFromJson(const nlohmann::json& j);

// Adds one line of the visit report to a level's row. Fields are read by name and kind, and
// ones it does not know are skipped, so the report may grow without the lab going wrong.
void addReportLine(std::map<std::string, double>& row, const nlohmann::json& line);

// What a lab was asked: the same for every shard of it, so merged shards can be checked.
struct Setup {
    int levels = 0;
    std::string ads = "ready";
    std::map<std::string, std::string> sets; // tunable overrides, as given
};
nlohmann::ordered_json toJson(const Setup& setup);

// One game, played in this process from a fresh start with its save in memory. The game keeps
// process-wide state, so a process plays one and exits (the lab forks one per seed).
Run playOne(std::uint64_t seed, const Setup& setup);


// The summary of the runs (sorted by seed): per level the 10th, 50th and 90th percentile of each
// figure, per unlock the level at which the runs reach it.
nlohmann::ordered_json summarize(const Setup& setup, std::vector<Run> runs);
// The page's plots, each a whole SVG picture, named for its file.
struct Plot {
    std::string name, title, note, svg;
};
std::vector<Plot> plots(const std::vector<nlohmann::ordered_json>& summaries, const std::vector<std::string>& labels);
// One self-contained page from one summary, or two drawn on the same axes.
std::string page(const std::vector<nlohmann::ordered_json>& summaries, const std::vector<std::string>& labels);

// Exact percentile (linear between the two nearest order statistics) of sorted values.
double percentile(const std::vector<double>& sorted, double p);
// A number as the summary writes it: rounded to 1/1000, whole numbers without a point.
nlohmann::ordered_json number(double v);

// Command lines: `tressel balance ...` with the words after "balance".
int command(const std::vector<std::string_view>& args);

} // namespace tressel::balance
