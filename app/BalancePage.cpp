// The balance lab's page: one self-contained HTML file whose plots are SVG drawn here, from one
// summary or two on the same axes.
#include "BalanceLab.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <set>

namespace tressel::balance {

namespace {

using ojson = nlohmann::ordered_json;

// Turns one or two lab summaries into SVG plots and an HTML page, building both as plain strings.
// page writes a line per lab and then asks plots for the pictures, which bandPlot, stackedPlots
// and unlockPlot draw from the summary's perLevel, figures and unlocks. The first two share Frame,
// where begin must come first because it sets the scales that x and y use; unlockPlot has a layout
// of its own. Labels belong to summaries by position, so both lists need the same length and
// order. Names and labels pass through escape on their way into the markup.
constexpr double kWidth = 760, kHeight = 300;
// The margins leave 670 by 230 for the drawing itself: 760 - 70 - 20 and 300 - 30 - 40.
constexpr double kLeft = 70, kRight = 20, kTop = 30, kBottom = 40;
// One colour per lab, taken by index modulo 2, so the modulo must change along with this list.
const char* kLabColours[] = {"#1f5fbf", "#d9480f"};
// One colour per stacked part, taken modulo 8: a ninth part gets the first colour again.
const char* kStackColours[] = {"#4c78a8", "#f58518", "#54a24b", "#e45756", "#72b7b2", "#b279a2", "#eeca3b", "#9d755d"};

// For coordinates: a tenth of a pixel is fine enough and keeps the file small.
std::string fmt(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// Keeps axis labels short: 20000 becomes 20k, 2500 stays 2500, and 0.25 keeps its two digits.
std::string tickText(double v) {
    char buf[32];
    if (std::fabs(v) >= 10000)
        std::snprintf(buf, sizeof buf, "%.0fk", v / 1000);
    else if (v == std::floor(v))
        std::snprintf(buf, sizeof buf, "%.0f", v);
    else
        std::snprintf(buf, sizeof buf, "%.2g", v);
    return buf;
}

// Makes text fit for element content and for attributes in double quotes. The single quote is left
// as it is, so the result must not go into a single-quoted attribute. Other bytes pass through
// unchanged, UTF-8 included.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

double niceStep(double range) {
    // Written as a negation so that NaN lands here too, along with zero and negative ranges.
    if (!(range > 0)) return 1;
    // Aims at no more than about five steps and rounds up to 1, 2, 5 or 10 times a power of ten.
    // For a range of 230, raw is 46 and p is 10, and the first multiple that reaches it is 50.
    const double raw = range / 5;
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (m * p >= raw) return m * p;
    return 10 * p;
}

// A missing figure reads as 0, so a level in which something never happened is drawn at zero and
// does not leave a gap.
double stat(const ojson& level, const std::string& figure, const char* which) {
    auto it = level.find(figure);
    if (it == level.end() || !it->is_object()) return 0;
    auto s = it->find(which);
    return s != it->end() && s->is_number() ? s->get<double>() : 0;
}

// The longest lab sets the width of the axis for both. The result is at least 1, which the scales
// rely on.
int levelsOf(const std::vector<ojson>& summaries) {
    int n = 1;
    for (const auto& s : summaries) n = std::max(n, s.value("levels", 1));
    return n;
}

// A plot's frame: axes, ticks and title; maps levels and values to the picture.
struct Frame {
    int levels = 1;
    double yMax = 1, yMin = 0;
    std::string svg;

    double x(double level) const {
        // Level 1 sits on the left edge and the last one on the right: with 11 levels, level 6 is
        // at 70 + 0.5 * 670 = 405. A single level goes to the middle, which also avoids dividing
        // by zero.
        return kLeft + (levels > 1 ? (level - 1) / (levels - 1) : 0.5) * (kWidth - kLeft - kRight);
    }
    // SVG counts y downwards, hence the 1 minus: yMax lands at 30 and yMin at 260. It needs yMax
    // above yMin, which begin ensures.
    double y(double v) const { return kTop + (1 - (v - yMin) / (yMax - yMin)) * (kHeight - kTop - kBottom); }

    void begin(const std::string& title, const std::string& yLabel, int n, double lo, double hi) {
        levels = n;
        const double step = niceStep(hi - lo);
        // Both ends are moved outwards to whole steps, so all data fits and the grid lines fall on
        // round values. From -20 to 90 the step is 50 and the axis runs from -50 to 100. When all
        // values are 0, the axis still gets one step, from 0 to 1.
        yMin = std::floor(lo / step) * step;
        yMax = std::max(yMin + step, std::ceil(hi / step) * step);
        svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fmt(kWidth) + "\" height=\"" + fmt(kHeight) +
              "\" viewBox=\"0 0 " + fmt(kWidth) + " " + fmt(kHeight) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
        svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
        svg += "<text x=\"" + fmt(kLeft) + "\" y=\"18\" font-size=\"14\" font-weight=\"bold\">" + escape(title) + "</text>\n";
        // The half step of slack keeps the top line, which rounding in the repeated addition could
        // otherwise lose.
        for (double v = yMin; v <= yMax + step / 2; v += step) {
            svg += "<line x1=\"" + fmt(kLeft) + "\" x2=\"" + fmt(kWidth - kRight) + "\" y1=\"" + fmt(y(v)) + "\" y2=\"" + fmt(y(v)) +
                   "\" stroke=\"#e4e4e4\"/>\n";
            svg += "<text x=\"" + fmt(kLeft - 6) + "\" y=\"" + fmt(y(v) + 4) + "\" text-anchor=\"end\">" + tickText(v) + "</text>\n";
        }
        // Levels are whole, so the step is never below 1.
        const double xStep = std::max(1.0, niceStep(n - 1));
        for (double l = 1; l <= n; l += xStep) {
            // Labels start at 1 and then move to round multiples. With 100 levels the step is 20,
            // so l goes 1, 21, 41, 61, 81 and the labels read 1, 20, 40, 60, 80.
            const double lv = l == 1 || xStep == 1 ? l : std::floor((l - 1) / xStep) * xStep;
            if (lv < 1) continue;
            svg += "<text x=\"" + fmt(x(lv)) + "\" y=\"" + fmt(kHeight - kBottom + 14) + "\" text-anchor=\"middle\">" + tickText(lv) +
                   "</text>\n";
        }
        // Drawn after the grid, so the darker base line covers the pale one at the same height.
        svg += "<line x1=\"" + fmt(kLeft) + "\" x2=\"" + fmt(kWidth - kRight) + "\" y1=\"" + fmt(y(yMin)) + "\" y2=\"" + fmt(y(yMin)) +
               "\" stroke=\"#555\"/>\n";
        svg += "<text x=\"" + fmt((kLeft + kWidth - kRight) / 2) + "\" y=\"" + fmt(kHeight - 6) + "\" text-anchor=\"middle\">level</text>\n";
        // The text is turned about its own anchor point, so the numbers in the rotation must be
        // the same as its x and y.
        svg += "<text x=\"14\" y=\"" + fmt((kTop + kHeight - kBottom) / 2) + "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " +
               fmt((kTop + kHeight - kBottom) / 2) + ")\">" + escape(yLabel) + "</text>\n";
    }
    // Rows are 14 apart, starting inside the drawing at the top left. Call it after the data is
    // drawn, or a later shape could cover it.
    void legend(int index, const std::string& text, const char* colour) {
        const double lx = kLeft + 10, ly = kTop + 8 + 14 * index;
        svg += "<rect x=\"" + fmt(lx) + "\" y=\"" + fmt(ly - 8) + "\" width=\"12\" height=\"9\" fill=\"" + colour + "\"/>\n";
        svg += "<text x=\"" + fmt(lx + 16) + "\" y=\"" + fmt(ly) + "\">" + escape(text) + "</text>\n";
    }
    // Returns a closed copy, while svg itself stays open.
    std::string end() { return svg + "</svg>\n"; }
};

// Title and note are escaped here, but body goes in as it is, since it is already markup. The
// caller has to have escaped any text in it.
std::string section(const std::string& title, const std::string& note, const std::string& body) {
    return "<section><h2>" + escape(title) + "</h2>" + (note.empty() ? "" : "<p>" + escape(note) + "</p>") + "\n" + body + "</section>\n";
}

// Median line and 10-90 band of one figure, one colour per lab.
std::string bandPlot(const std::vector<ojson>& summaries, const std::vector<std::string>& labels, const std::string& figure,
                     const std::string& title, const std::string& yLabel) {
    const int n = levelsOf(summaries);
    // Starting both ends at 0 keeps the zero line in view. The median needs no look of its own, as
    // it lies between the two percentiles.
    double lo = 0, hi = 0;
    for (const auto& s : summaries)
        for (const auto& l : s["perLevel"]) {
            lo = std::min(lo, stat(l, figure, "p10"));
            hi = std::max(hi, stat(l, figure, "p90"));
        }
    Frame f;
    f.begin(title, yLabel, n, lo, hi);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const auto& levels = summaries[i]["perLevel"];
        std::string band, line;
        // The outline runs along the 90th percentile from left to right and back along the 10th,
        // so the shape closes without crossing itself. Points are placed by their level number,
        // not by their place in the list.
        for (const auto& l : levels) band += fmt(f.x(l.value("level", 1))) + "," + fmt(f.y(stat(l, figure, "p90"))) + " ";
        for (auto it = levels.rbegin(); it != levels.rend(); ++it)
            band += fmt(f.x(it->value("level", 1))) + "," + fmt(f.y(stat(*it, figure, "p10"))) + " ";
        for (const auto& l : levels) line += fmt(f.x(l.value("level", 1))) + "," + fmt(f.y(stat(l, figure, "median"))) + " ";
        f.svg += "<polygon points=\"" + band + "\" fill=\"" + kLabColours[i % 2] + "\" fill-opacity=\"0.18\" stroke=\"none\"/>\n";
        f.svg += "<polyline points=\"" + line + "\" fill=\"none\" stroke=\"" + kLabColours[i % 2] + "\" stroke-width=\"2\"/>\n";
        f.legend(static_cast<int>(i), labels[i] + ": median, 10th-90th percentile", kLabColours[i % 2]);
    }
    return f.end();
}

// Medians of the figures with a prefix, stacked, one plot per lab on a shared scale.
std::vector<std::string> stackedPlots(const std::vector<ojson>& summaries, const std::vector<std::string>& labels, const std::string& prefix,
                         const std::set<std::string>& leaveOut, const std::string& title, const std::string& yLabel) {
    // The parts of all labs together, in name order. Each part therefore keeps its place and
    // colour in every lab's plot, even where one lab lacks it.
    std::set<std::string> parts;
    for (const auto& s : summaries)
        for (const auto& f : s["figures"])
            if (f.is_string()) {
                const std::string name = f.get<std::string>();
                // rfind at position 0 tests for the prefix. leaveOut holds names without it and
                // keeps out figures that cover the others: seconds.level spans the whole level and
                // would be stacked on top of its own phases.
                if (name.rfind(prefix, 0) == 0 && !leaveOut.count(name.substr(prefix.size()))) parts.insert(name);
            }
    // The highest stack of any lab sets the scale for all the plots. Negative medians count as 0
    // here and again when drawing; the two must agree, or a stack could leave the frame. A sum of
    // medians is in general not the median of the sum, so the top edge is no exact total.
    double hi = 0;
    for (const auto& s : summaries)
        for (const auto& l : s["perLevel"]) {
            double sum = 0;
            for (const auto& p : parts) sum += std::max(0.0, stat(l, p, "median"));
            hi = std::max(hi, sum);
        }
    std::vector<std::string> out;
    const int n = levelsOf(summaries);
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        Frame f;
        f.begin(summaries.size() > 1 ? title + ": " + labels[i] : title, yLabel, n, 0, hi);
        const auto& levels = summaries[i]["perLevel"];
        // The floor that the next part stands on, per level. With medians 10 and 5 the first part
        // fills 0 to 10 and the second 10 to 15.
        std::vector<double> below(levels.size(), 0);
        int k = 0;
        for (const auto& p : parts) {
            std::string top, bottom;
            std::vector<double> above = below;
            for (std::size_t j = 0; j < levels.size(); ++j) {
                above[j] += std::max(0.0, stat(levels[j], p, "median"));
                top += fmt(f.x(levels[j].value("level", 1))) + "," + fmt(f.y(above[j])) + " ";
            }
            // Tests before it counts down, so the unsigned index reaches 0, does not wrap inside
            // the loop, and an empty list is skipped.
            for (std::size_t j = levels.size(); j-- > 0;)
                bottom += fmt(f.x(levels[j].value("level", 1))) + "," + fmt(f.y(below[j])) + " ";
            const char* colour = kStackColours[k % 8];
            f.svg += "<polygon points=\"" + top + bottom + "\" fill=\"" + colour + "\" fill-opacity=\"0.85\" stroke=\"none\"/>\n";
            f.legend(k, p.substr(prefix.size()), colour);
            // The top of this part becomes the floor of the next, so it may change only after both
            // edges are drawn.
            below = std::move(above);
            ++k;
        }
        out.push_back(f.end());
    }
    return out;
}

// A median that is not a number means that the unlock was not reached at that share of the runs,
// and it reads as never.
std::string unlockValue(const ojson& u, const char* which) {
    auto it = u.find(which);
    if (it == u.end()) return "never";
    return it->is_number() ? tickText(it->get<double>()) : "never";
}

// Infinity stands for never, so it loses every min against a real level and isfinite can sort it
// out.
double unlockNumber(const ojson& u, const char* which) {
    auto it = u.find(which);
    return it != u.end() && it->is_number() ? it->get<double>() : std::numeric_limits<double>::infinity();
}

// One row per unlock reached by at least one lab's median: the median as a dot, 10-90 as a bar.
std::string unlockPlot(const std::vector<ojson>& summaries, const std::vector<std::string>& labels) {
    std::vector<std::pair<double, std::string>> rows;
    std::set<std::string> keys;
    for (const auto& s : summaries)
        for (const auto& [k, u] : s["unlocks"].items()) keys.insert(k);
    for (const auto& k : keys) {
        // The earliest median of any lab decides both whether the unlock gets a row and where it
        // stands. Unlocks without one are left to neverTable.
        double best = std::numeric_limits<double>::infinity();
        for (const auto& s : summaries)
            if (s["unlocks"].contains(k)) best = std::min(best, unlockNumber(s["unlocks"][k], "median"));
        if (std::isfinite(best)) rows.emplace_back(best, k);
    }
    // Sorts by level and then by name, so ties have a fixed order.
    std::sort(rows.begin(), rows.end());
    const int n = levelsOf(summaries);
    const double rowHeight = 16, left = 150, right = 20, top = 40;
    // The height grows with the rows: ten of them give 40 + 160 + 30 = 230. That and the wider
    // left margin for the names are why Frame is not used.
    const double height = top + rowHeight * static_cast<double>(rows.size()) + 30;
    auto x = [&](double level) { return left + (n > 1 ? (level - 1) / (n - 1) : 0.5) * (kWidth - left - right); };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fmt(kWidth) + "\" height=\"" + fmt(height) +
                      "\" viewBox=\"0 0 " + fmt(kWidth) + " " + fmt(height) + "\" font-family=\"sans-serif\" font-size=\"11\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#ffffff\"/>\n";
    svg += "<text x=\"10\" y=\"18\" font-size=\"14\" font-weight=\"bold\">Level at which each unlock and salon track's end is reached</text>\n";
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        svg += "<circle cx=\"" + fmt(left + 6 + 260 * static_cast<double>(i)) + "\" cy=\"30\" r=\"4\" fill=\"" + kLabColours[i % 2] + "\"/>";
        svg += "<text x=\"" + fmt(left + 14 + 260 * static_cast<double>(i)) + "\" y=\"34\">" + escape(labels[i]) + "</text>\n";
    }
    const double xStep = std::max(1.0, niceStep(n - 1));
    // The lines stand on multiples of the step, 20, 40 and so on to 100 for 100 levels.
    for (double l = xStep; l <= n; l += xStep)
        svg += "<line x1=\"" + fmt(x(l)) + "\" x2=\"" + fmt(x(l)) + "\" y1=\"" + fmt(top) + "\" y2=\"" + fmt(height - 30) +
               "\" stroke=\"#eeeeee\"/><text x=\"" + fmt(x(l)) + "\" y=\"" + fmt(height - 16) + "\" text-anchor=\"middle\">" +
               tickText(l) + "</text>\n";
    svg += "<text x=\"" + fmt(x(1)) + "\" y=\"" + fmt(height - 16) + "\" text-anchor=\"middle\">1</text>\n";
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // The half puts y in the middle of the row: the first one is at 40 + 8 = 48.
        const double y = top + rowHeight * (static_cast<double>(r) + 0.5);
        svg += "<text x=\"" + fmt(left - 8) + "\" y=\"" + fmt(y + 4) + "\" text-anchor=\"end\">" + escape(rows[r].second) + "</text>\n";
        for (std::size_t i = 0; i < summaries.size(); ++i) {
            // An unlock known to only one lab leaves the other's place in the row empty.
            if (!summaries[i]["unlocks"].contains(rows[r].second)) continue;
            const ojson& u = summaries[i]["unlocks"][rows[r].second];
            // Two labs share a row by moving 3 pixels up and down; one alone stays in the middle.
            const double off = summaries.size() > 1 ? (i == 0 ? -3 : 3) : 0;
            const double med = unlockNumber(u, "median");
            const double p10 = unlockNumber(u, "p10");
            // Never is cut to the last level, which draws the bar to the right edge. p10 is not
            // cut, so without a real p10 there is no bar at all.
            const double p90 = std::min(unlockNumber(u, "p90"), static_cast<double>(n));
            const char* colour = kLabColours[i % 2];
            if (std::isfinite(p10))
                svg += "<line x1=\"" + fmt(x(p10)) + "\" x2=\"" + fmt(x(p90)) + "\" y1=\"" + fmt(y + off) + "\" y2=\"" + fmt(y + off) +
                       "\" stroke=\"" + colour + "\" stroke-width=\"3\" stroke-opacity=\"0.45\"/>";
            // With fewer than half the runs reaching it, a lab can show a bar without a dot.
            if (std::isfinite(med)) svg += "<circle cx=\"" + fmt(x(med)) + "\" cy=\"" + fmt(y + off) + "\" r=\"3.5\" fill=\"" + colour + "\"/>";
            svg += "\n";
        }
    }
    return svg + "</svg>\n";
}

std::string neverTable(const std::vector<ojson>& summaries, const std::vector<std::string>& labels) {
    // One lab without a median is enough to list an unlock, so it can stand here and also have a
    // row in unlockPlot thanks to the other lab.
    std::set<std::string> keys;
    for (const auto& s : summaries)
        for (const auto& [k, u] : s["unlocks"].items())
            if (!u["median"].is_number()) keys.insert(k);
    if (keys.empty()) return "<p>Every unlock is reached by at least half the runs.</p>\n";
    std::string t = "<table><tr><th>unlock</th>";
    for (const auto& l : labels) t += "<th>" + escape(l) + ": runs that never reach it</th><th>median level</th>";
    t += "</tr>\n";
    for (const auto& k : keys) {
        t += "<tr><td>" + escape(k) + "</td>";
        for (const auto& s : summaries) {
            // A dash means that the lab does not know the unlock, which is different from knowing
            // it and never reaching it.
            if (!s["unlocks"].contains(k)) {
                t += "<td>-</td><td>-</td>";
                continue;
            }
            const ojson& u = s["unlocks"][k];
            char share[32];
            // never is a share from 0 to 1, so 0.25 prints as 25 %. If it is not a number, the
            // share counts as all runs.
            std::snprintf(share, sizeof share, "%.0f %%", 100 * (u["never"].is_number() ? u["never"].get<double>() : 1.0));
            t += std::string("<td>") + share + "</td><td>" + unlockValue(u, "median") + "</td>";
        }
        t += "</tr>\n";
    }
    return t + "</table>\n";
}

} // namespace

// The order here is the order on the page, and each name becomes a file name, so names must be
// unique. An empty title makes page place the picture under the section before it.
std::vector<Plot> plots(const std::vector<ojson>& summaries, const std::vector<std::string>& labels) {
    std::vector<Plot> out;
    out.push_back({"coins-held", "Coins held", "At the end of each level.", bandPlot(summaries, labels, "coinsHeld", "Coins held", "coins")});
    // Takes one picture per lab. Two become income-1 and income-2, and only the first carries the
    // title and note, so the pair shares one heading; a single one keeps the plain name.
    auto stacked = [&](const std::string& name, const std::string& title, const std::string& note, std::vector<std::string> svgs) {
        for (std::size_t i = 0; i < svgs.size(); ++i)
            out.push_back({svgs.size() > 1 ? name + "-" + std::to_string(i + 1) : name, i == 0 ? title : "", i == 0 ? note : "",
                           std::move(svgs[i])});
    };
    stacked("income", "Income by source", "Coins earned per level (with the VIP customers before it), medians stacked.",
            stackedPlots(summaries, labels, "earned.", {"total"}, "Income by source", "coins per level"));
    out.push_back({"spending", "Spending", "Coins spent per level in the salon.",
                   bandPlot(summaries, labels, "spent", "Coins spent", "coins per level")});
    // Uses the time that playOne takes between visits, so VIP visits before the level are part of
    // it.
    out.push_back({"time-per-level", "Time per level", "Seconds of game time from the end of one level to the end of the next.",
                   bandPlot(summaries, labels, "seconds.level", "Time per level", "seconds")});
    stacked("time-per-phase", "Time per phase", "Seconds of game time in each phase of the level's visits, medians stacked.",
            stackedPlots(summaries, labels, "seconds.", {"level", "phases"}, "Time per phase", "seconds per level"));
    out.push_back({"days", "Days", "The day shown at the end of each level.", bandPlot(summaries, labels, "day", "Day", "day")});
    out.push_back({"unlocks", "Unlocks", "Median level (dot) and 10th-90th percentile (bar) of the runs; a bar to the right edge: at least a tenth of the runs never reach it.", unlockPlot(summaries, labels)});
    out.push_back({"ads-watched", "Ad dependence",
                   "Rewarded advertisements watched per level, and offered (screens that offer one, usable or not).",
                   bandPlot(summaries, labels, "ads.watched", "Advertisements watched", "per level")});
    // No title or note: it continues the section on advertisements above, whose note describes
    // both pictures.
    out.push_back({"ads-offered", "", "", bandPlot(summaries, labels, "ads.offered", "Advertisements offered", "per level")});
    return out;
}

std::string page(const std::vector<ojson>& summaries, const std::vector<std::string>& labels) {
    std::string html =
        "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Tressel balance lab</title>\n"
        "<style>body{font-family:sans-serif;margin:24px;color:#222;max-width:800px}h2{font-size:17px;margin:28px 0 6px}"
        "table{border-collapse:collapse}td,th{border:1px solid #ccc;padding:3px 8px;font-size:13px;text-align:left}"
        "p{font-size:13px}</style></head><body>\n<h1>Tressel balance lab</h1>\n<ul>\n";
    // Lists what each lab was asked, so the page can be understood without its folder. Tunables
    // and failures are mentioned only when there are some.
    for (std::size_t i = 0; i < summaries.size(); ++i) {
        const auto& s = summaries[i];
        std::string sets;
        for (const auto& [k, v] : s["set"].items()) sets += " " + k + "=" + (v.is_string() ? v.get<std::string>() : v.dump());
        html += "<li><b>" + escape(labels[i]) + "</b>: " + std::to_string(s.value("runs", 0)) + " runs (seeds " +
                escape(s.value("seeds", std::string())) + ") of " + std::to_string(s.value("levels", 0)) + " levels, ads " +
                escape(s.value("ads", std::string())) + (sets.empty() ? "" : ", tunables" + escape(sets)) +
                (s["failed"].empty() ? "" : ", " + std::to_string(s["failed"].size()) + " failed") + "</li>\n";
    }
    html += "</ul>\n";
    // The pictures are placed in the HTML itself, so the page does not need the separate plot
    // files.
    for (const auto& p : plots(summaries, labels))
        html += p.title.empty() ? p.svg : section(p.title, p.note, p.svg);
    html += section("Never reached", "Unlocks that at least half the runs never reach.", neverTable(summaries, labels));
    return html + "</body></html>\n";
}

} // namespace tressel::balance
