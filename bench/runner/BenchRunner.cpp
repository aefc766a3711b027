// Runs every benchmark program of the build (listed in the manifest that bench/CMakeLists.txt
// writes) and prints one table: the median CPU time per message of every figure, the programs' own
// counters (a memory figure, say) at their median, the ratios the programs declare and every bar.
// A ratio is measured apart from the figures, in pairs: its two sides run one right after the
// other, again and again, and its value is the median of the pairs' ratios with their lowest and
// highest, so load that comes and goes on a shared machine moves single pairs, not the ratio.
// `--json` prints the same as one JSON object {"figures", "counters", "ratios", "bars"}.
// `--pairs=N` sets the number of pairs (7). Other `--benchmark_...` options go to every program
// (for example `--benchmark_filter=wire`).

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/wait.h>
#include <utility>
#include <vector>

namespace {

struct Ratio {
    std::string name;
    std::string numerator;
    std::string denominator;
    std::string bar; // ">=8", "<=2.5" or empty
};

/// A bar on one figure, such as "<=10000000" on a CPU time per second.
struct FigureBar {
    std::string figure;
    std::string bar;
};

struct Manifest {
    std::vector<std::string> programs;
    std::vector<Ratio> ratios;
    std::vector<FigureBar> bars;
};

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::optional<Manifest> ReadManifest(const std::string& path) {
    std::ifstream in(path);
    if (!in) {
        return std::nullopt;
    }
    Manifest manifest;
    std::string line;
    while (std::getline(in, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        const std::string kind = line.substr(0, tab);
        const std::string rest = line.substr(tab + 1);
        if (kind == "program") {
            manifest.programs.push_back(rest);
        } else if (kind == "ratio") {
            const auto parts = Split(rest, '|');
            if (parts.size() == 3 || parts.size() == 4) {
                manifest.ratios.push_back(
                    {parts[0], parts[1], parts[2], parts.size() == 4 ? parts[3] : ""});
            } else {
                std::cerr << "bench runner: ignoring malformed ratio \"" << rest << "\"\n";
            }
        } else if (kind == "bar") {
            const auto parts = Split(rest, '|');
            if (parts.size() == 2) {
                manifest.bars.push_back({parts[0], parts[1]});
            } else {
                std::cerr << "bench runner: ignoring malformed bar \"" << rest << "\"\n";
            }
        }
    }
    return manifest;
}

std::string ShellQuote(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

/// Far beyond the slowest program's run on a loaded machine (about a minute when quiet).
constexpr int kProgramSeconds = 1200;

struct RunOutput {
    bool exitedCleanly = false;
    std::string text;
};

/// The program's standard output and whether it ran to a clean exit.
RunOutput Run(const std::string& command) {
    RunOutput result;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    char chunk[4096];
    while (const std::size_t n = std::fread(chunk, 1, sizeof chunk, pipe)) {
        result.text.append(chunk, n);
    }
    const int status = pclose(pipe);
    result.exitedCleanly = status != -1 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return result;
}

double NanosecondsPer(const std::string& unit) {
    if (unit == "us") {
        return 1e3;
    }
    if (unit == "ms") {
        return 1e6;
    }
    if (unit == "s") {
        return 1e9;
    }
    return 1.0;
}

/// The figure's name: the benchmark's own name without the suffixes Google Benchmark appends for
/// its options ("/iterations:20", "/repeats:3", "/manual_time", ...), so ratios can name it.
std::string FigureName(const std::string& runName) {
    static constexpr std::string_view kOptionSegments[] = {
        "iterations:", "repeats:",  "min_time:",   "threads:",
        "manual_time", "real_time", "process_time"};
    std::string name;
    for (const auto& segment : Split(runName, '/')) {
        bool option = false;
        for (const auto prefix : kOptionSegments) {
            option = option || segment.starts_with(prefix);
        }
        if (!option) {
            name += (name.empty() ? "" : "/") + segment;
        }
    }
    return name;
}

/// The fields Google Benchmark writes for every run; any other number is a program's counter.
bool IsStandardField(const std::string& key) {
    static constexpr std::string_view kFields[] = {"family_index",     "per_family_instance_index",
                                                   "repetitions",      "repetition_index",
                                                   "threads",          "iterations",
                                                   "real_time",        "cpu_time",
                                                   "bytes_per_second", "items_per_second"};
    return std::find(std::begin(kFields), std::end(kFields), key) != std::end(kFields);
}

/// Median figures of one program's Google Benchmark JSON report, in report order. CPU time, not
/// wall time, since other work on a shared machine should not count; but a benchmark that times
/// itself (manual time, for work on other threads) is reported with the time it measured.
bool CollectMedians(const std::string& report, std::vector<std::pair<std::string, double>>& out,
                    std::vector<std::pair<std::string, double>>& counters) {
    const auto json = nlohmann::json::parse(report, nullptr, false);
    if (json.is_discarded() || !json.contains("benchmarks")) {
        return false;
    }
    bool ok = true;
    for (const auto& run : json["benchmarks"]) {
        if (run.value("error_occurred", false)) {
            std::cerr << "bench runner: " << run.value("name", "?") << ": "
                      << run.value("error_message", "failed") << "\n";
            ok = false;
            continue;
        }
        // A benchmark run only once (a long one) reports no aggregates: its one run is its median.
        const bool lone =
            run.value("run_type", "") == "iteration" && run.value("repetitions", 1) <= 1;
        if (run.value("aggregate_name", "") != "median" && !lone) {
            continue;
        }
        const std::string runName = run.value("run_name", run.value("name", "?"));
        const bool manual = runName.find("/manual_time") != std::string::npos;
        out.emplace_back(FigureName(runName), run.value(manual ? "real_time" : "cpu_time", 0.0) *
                                                  NanosecondsPer(run.value("time_unit", "ns")));
        // A program's own counters (a memory figure, say), each as "<figure>/<counter>".
        for (const auto& [key, value] : run.items()) {
            if (value.is_number() && !IsStandardField(key)) {
                counters.emplace_back(FigureName(runName) + "/" + key, value.get<double>());
            }
        }
    }
    return ok;
}

bool BarMet(const std::string& bar, double value) {
    if (bar.size() < 3) {
        return true;
    }
    const double limit = std::stod(bar.substr(2));
    return bar.starts_with(">=") ? value >= limit : value <= limit;
}

/// A Google Benchmark filter that matches exactly the named figures, whatever option suffixes
/// their runs carry.
std::string ExactFilter(const std::vector<std::string>& figures) {
    static constexpr std::string_view kSpecial = R"(\^$.|?*+()[]{})";
    std::string filter = "^(";
    for (std::size_t i = 0; i < figures.size(); ++i) {
        filter += i == 0 ? "" : "|";
        for (const char c : figures[i]) {
            if (kSpecial.find(c) != std::string_view::npos) {
                filter += '\\';
            }
            filter += c;
        }
    }
    return filter + ")(/|$)";
}

/// The options a program gets for the figures, with defaults for those the caller left out.
struct ProgramOptions {
    std::string passed; // the caller's --benchmark_... options, quoted
    bool filterGiven = false;
    bool repetitionsGiven = false;
    std::string minTime; // the caller's --benchmark_min_time option, quoted, if any
};

/// One run of `program` for just `figures`, once each, in the program's order: their values.
std::map<std::string, double> RunOnce(const std::string& program,
                                      const std::vector<std::string>& figures,
                                      const ProgramOptions& options) {
    std::string command =
        ShellQuote(program) + " --benchmark_format=json" +
        " --benchmark_repetitions=1 --benchmark_filter=" + ShellQuote(ExactFilter(figures));
    command +=
        options.minTime.empty() ? std::string(" --benchmark_min_time=0.1") : " " + options.minTime;
    std::map<std::string, double> values;
    const RunOutput report = Run(command);
    std::vector<std::pair<std::string, double>> out;
    std::vector<std::pair<std::string, double>> counters;
    if (report.exitedCleanly && CollectMedians(report.text, out, counters)) {
        values.insert(out.begin(), out.end());
    }
    return values;
}

struct PairedValue {
    double median = 0;
    double low = 0;
    double high = 0;
    int pairs = 0;
};

/// The ratio measured in `pairs` pairs: numerator and denominator run one right after the
/// other (in one run of their program when they share it), their order swapped every pair so
/// neither side always runs on a machine the other has warmed.
std::optional<PairedValue> MeasurePaired(const Ratio& ratio,
                                         const std::map<std::string, std::string>& programOf,
                                         int pairs, const ProgramOptions& options) {
    const auto a = programOf.find(ratio.numerator);
    const auto b = programOf.find(ratio.denominator);
    if (a == programOf.end() || b == programOf.end()) {
        return std::nullopt;
    }
    std::vector<double> ratios;
    for (int i = 0; i < pairs; ++i) {
        std::map<std::string, double> values;
        if (a->second == b->second) {
            values = RunOnce(a->second, {ratio.numerator, ratio.denominator}, options);
        } else {
            const bool numeratorFirst = i % 2 == 0;
            const auto& first = numeratorFirst ? *a : *b;
            const auto& second = numeratorFirst ? *b : *a;
            values = RunOnce(first.second, {first.first}, options);
            values.merge(RunOnce(second.second, {second.first}, options));
        }
        const auto numerator = values.find(ratio.numerator);
        const auto denominator = values.find(ratio.denominator);
        if (numerator != values.end() && denominator != values.end() && denominator->second > 0) {
            ratios.push_back(numerator->second / denominator->second);
        }
    }
    if (ratios.empty()) {
        return std::nullopt;
    }
    std::sort(ratios.begin(), ratios.end());
    const std::size_t n = ratios.size();
    const double median = n % 2 == 1 ? ratios[n / 2] : (ratios[n / 2 - 1] + ratios[n / 2]) / 2.0;
    return PairedValue{median, ratios.front(), ratios.back(), static_cast<int>(n)};
}

/// A bar with what it was judged on: a figure's median or a ratio's paired median.
struct Verdict {
    std::string name;
    std::string bar;
    std::optional<double> value;
};

const char* VerdictText(const Verdict& verdict) {
    if (!verdict.value) {
        return "not measured";
    }
    return BarMet(verdict.bar, *verdict.value) ? "met" : "MISSED";
}

void PrintTable(const std::vector<std::pair<std::string, double>>& figures,
                const std::vector<std::pair<std::string, double>>& counters,
                const std::vector<std::pair<Ratio, std::optional<PairedValue>>>& ratios,
                const std::vector<Verdict>& verdicts) {
    std::size_t width = 6;
    for (const auto& [name, ns] : figures) {
        width = std::max(width, name.size());
    }
    for (const auto& [ratio, value] : ratios) {
        width = std::max(width, ratio.name.size());
    }
    for (const auto& [name, value] : counters) {
        width = std::max(width, name.size());
    }
    for (const auto& verdict : verdicts) {
        width = std::max(width, verdict.name.size());
    }
    const int w = static_cast<int>(width);
    std::printf("%-*s %16s\n", w, "Figure", "median CPU ns");
    for (const auto& [name, ns] : figures) {
        std::printf("%-*s %16.1f\n", w, name.c_str(), ns);
    }
    if (!counters.empty()) {
        std::printf("\n%-*s %16s\n", w, "Counter", "median value");
        for (const auto& [name, value] : counters) {
            std::printf("%-*s %16.1f\n", w, name.c_str(), value);
        }
    }
    if (!ratios.empty()) {
        std::printf("\n%-*s %16s  %-15s %5s  %s\n", w, "Ratio", "paired median", "lowest-highest",
                    "pairs", "bar");
        for (const auto& [ratio, value] : ratios) {
            if (!value) {
                std::printf("%-*s %16s  %-15s %5s  %s\n", w, ratio.name.c_str(), "n/a", "", "",
                            ratio.bar.c_str());
                continue;
            }
            char spread[64];
            std::snprintf(spread, sizeof spread, "%.2f-%.2f", value->low, value->high);
            std::printf("%-*s %16.2f  %-15s %5d  %s\n", w, ratio.name.c_str(), value->median,
                        spread, value->pairs, ratio.bar.c_str());
        }
    }
    if (!verdicts.empty()) {
        std::printf("\n%-*s %16s  %-15s %s\n", w, "Bar", "value", "bar", "verdict");
        for (const auto& verdict : verdicts) {
            if (verdict.value) {
                std::printf("%-*s %16.2f  %-15s %s\n", w, verdict.name.c_str(), *verdict.value,
                            verdict.bar.c_str(), VerdictText(verdict));
            } else {
                std::printf("%-*s %16s  %-15s %s\n", w, verdict.name.c_str(), "n/a",
                            verdict.bar.c_str(), VerdictText(verdict));
            }
        }
    }
}

void PrintJson(const std::vector<std::pair<std::string, double>>& figures,
               const std::vector<std::pair<std::string, double>>& counters,
               const std::vector<std::pair<Ratio, std::optional<PairedValue>>>& ratios,
               const std::vector<Verdict>& verdicts) {
    nlohmann::ordered_json out = {{"figures", nlohmann::ordered_json::object()},
                                  {"counters", nlohmann::ordered_json::object()},
                                  {"ratios", nlohmann::ordered_json::object()},
                                  {"bars", nlohmann::ordered_json::array()}};
    for (const auto& [name, ns] : figures) {
        out["figures"][name] = ns;
    }
    for (const auto& [name, value] : counters) {
        out["counters"][name] = value;
    }
    for (const auto& [ratio, value] : ratios) {
        if (value) {
            out["ratios"][ratio.name] = {{"median", value->median},
                                         {"lowest", value->low},
                                         {"highest", value->high},
                                         {"pairs", value->pairs}};
        }
    }
    for (const auto& verdict : verdicts) {
        nlohmann::ordered_json entry = {{"name", verdict.name}, {"bar", verdict.bar}};
        entry["value"] = verdict.value ? nlohmann::ordered_json(*verdict.value) : nullptr;
        entry["verdict"] = VerdictText(verdict);
        out["bars"].push_back(entry);
    }
    std::cout << out.dump(2) << "\n";
}

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    int pairs = 7;
    ProgramOptions given;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--json") {
            json = true;
        } else if (argument.starts_with("--pairs=") && std::atoi(argument.c_str() + 8) > 0) {
            pairs = std::atoi(argument.c_str() + 8);
        } else if (argument.starts_with("--benchmark_")) {
            given.filterGiven = given.filterGiven || argument.starts_with("--benchmark_filter");
            given.repetitionsGiven =
                given.repetitionsGiven || argument.starts_with("--benchmark_repetitions");
            if (argument.starts_with("--benchmark_min_time")) {
                given.minTime = ShellQuote(argument);
            }
            given.passed += " " + ShellQuote(argument);
        } else {
            std::cerr << "usage: jovanta-bench-runner [--json] [--pairs=N] [--benchmark_...]\n";
            return 2;
        }
    }
    std::string options = given.passed;
    // Many short repetitions in random order, so that a burst of load on a shared machine
    // moves a few samples rather than the median of one figure.
    if (!given.repetitionsGiven) {
        options += " --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true";
    }
    if (given.minTime.empty()) {
        options += " --benchmark_min_time=0.1";
    }

    const auto manifest = ReadManifest(JOVANTA_BENCH_MANIFEST);
    if (!manifest) {
        std::cerr << "bench runner: cannot read " << JOVANTA_BENCH_MANIFEST << "\n";
        return 1;
    }
    bool allRan = true;
    std::vector<std::pair<std::string, double>> figures;
    std::vector<std::pair<std::string, double>> counters;
    std::map<std::string, std::string> programOf;
    for (const auto& program : manifest->programs) {
        if (!json) {
            std::cerr << "running " << program << "\n";
        }
        // A program that hangs (a wait that never ends) fails its figures instead of holding up
        // the whole run.
        const RunOutput report =
            Run("timeout --kill-after=10 " + std::to_string(kProgramSeconds) + " " +
                ShellQuote(program) +
                " --benchmark_format=json --benchmark_report_aggregates_only=true" + options);
        if (given.filterGiven && report.text.find("\"run_name\"") == std::string::npos) {
            continue; // nothing of this program matches the filter
        }
        const std::size_t before = figures.size();
        if (!report.exitedCleanly || !CollectMedians(report.text, figures, counters)) {
            std::cerr << "bench runner: " << program << " failed\n";
            allRan = false;
        }
        for (std::size_t i = before; i < figures.size(); ++i) {
            programOf.emplace(figures[i].first, program);
        }
    }

    // With a filter, only the ratios and bars of the figures it let run; without one, every one,
    // so that a figure that failed shows as not measured.
    std::vector<std::pair<Ratio, std::optional<PairedValue>>> ratios;
    for (const auto& ratio : manifest->ratios) {
        const bool ran =
            programOf.contains(ratio.numerator) && programOf.contains(ratio.denominator);
        if (given.filterGiven && !ran) {
            continue;
        }
        if (!json && ran) {
            std::cerr << "pairing " << ratio.name << "\n";
        }
        ratios.emplace_back(ratio, MeasurePaired(ratio, programOf, pairs, given));
    }

    // Repetitions run interleaved, so report order is random; names group by layer and subject.
    std::sort(figures.begin(), figures.end());
    std::sort(counters.begin(), counters.end());
    // A bar names a figure or a program's counter ("<figure>/<counter>").
    std::map<std::string, double> byName(figures.begin(), figures.end());
    byName.insert(counters.begin(), counters.end());
    std::vector<Verdict> verdicts;
    for (const auto& bar : manifest->bars) {
        const auto figure = byName.find(bar.figure);
        if (given.filterGiven && figure == byName.end()) {
            continue;
        }
        verdicts.push_back(
            {bar.figure, bar.bar,
             figure == byName.end() ? std::nullopt : std::optional<double>(figure->second)});
    }
    for (const auto& [ratio, value] : ratios) {
        if (!ratio.bar.empty()) {
            verdicts.push_back({ratio.name, ratio.bar,
                                value ? std::optional<double>(value->median) : std::nullopt});
        }
    }

    if (json) {
        PrintJson(figures, counters, ratios, verdicts);
    } else {
        PrintTable(figures, counters, ratios, verdicts);
    }
    return allRan ? 0 : 1;
}
