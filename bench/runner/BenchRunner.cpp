// Runs every benchmark program of the build (listed in the manifest that bench/CMakeLists.txt
// writes) and prints one table: the median CPU time per message of every figure and the ratios the
// programs declare, and the programs' own counters (a memory figure, say) at their median.
// `--json` prints the same as one JSON object {figure, counter or ratio name: value}.
// Other `--benchmark_...` options go to every program (for example `--benchmark_filter=wire`).

#include <algorithm>
#include <cstdio>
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

struct Manifest {
    std::vector<std::string> programs;
    std::vector<Ratio> ratios;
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
/// itself (manual time, for work on other threads) is reported with the time it measured. CPU time,
/// not wall time: the programs are single-threaded and other work on the machine should not count.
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

void PrintTable(const std::vector<std::pair<std::string, double>>& figures,
                const std::vector<std::pair<std::string, double>>& counters,
                const std::vector<std::pair<Ratio, std::optional<double>>>& ratios) {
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
    std::printf("%-*s %16s\n", static_cast<int>(width), "Figure", "median CPU ns");
    for (const auto& [name, ns] : figures) {
        std::printf("%-*s %16.1f\n", static_cast<int>(width), name.c_str(), ns);
    }
    if (!counters.empty()) {
        std::printf("\n%-*s %16s\n", static_cast<int>(width), "Counter", "median value");
        for (const auto& [name, value] : counters) {
            std::printf("%-*s %16.1f\n", static_cast<int>(width), name.c_str(), value);
        }
    }
    if (ratios.empty()) {
        return;
    }
    std::printf("\n%-*s %16s  %-8s\n", static_cast<int>(width), "Ratio", "value", "bar");
    for (const auto& [ratio, value] : ratios) {
        if (!value) {
            std::printf("%-*s %16s  %-8s\n", static_cast<int>(width), ratio.name.c_str(), "n/a",
                        ratio.bar.c_str());
            continue;
        }
        const char* verdict =
            ratio.bar.empty() ? "" : (BarMet(ratio.bar, *value) ? "met" : "MISSED");
        std::printf("%-*s %16.2f  %-8s %s\n", static_cast<int>(width), ratio.name.c_str(), *value,
                    ratio.bar.c_str(), verdict);
    }
}

} // namespace

int main(int argc, char** argv) {
    bool json = false;
    std::string options;
    bool filterGiven = false;
    bool repetitionsGiven = false;
    bool minTimeGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--json") {
            json = true;
        } else if (argument.starts_with("--benchmark_")) {
            filterGiven = filterGiven || argument.starts_with("--benchmark_filter");
            repetitionsGiven = repetitionsGiven || argument.starts_with("--benchmark_repetitions");
            minTimeGiven = minTimeGiven || argument.starts_with("--benchmark_min_time");
            options += " " + ShellQuote(argument);
        } else {
            std::cerr << "usage: jovanta-bench-runner [--json] [--benchmark_...]\n";
            return 2;
        }
    }
    // Many short repetitions in random order, so that a burst of load on a shared machine
    // moves a few samples rather than the median of one figure.
    if (!repetitionsGiven) {
        options += " --benchmark_repetitions=9 --benchmark_enable_random_interleaving=true";
    }
    if (!minTimeGiven) {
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
    for (const auto& program : manifest->programs) {
        if (!json) {
            std::cerr << "running " << program << "\n";
        }
        const RunOutput report =
            Run(ShellQuote(program) +
                " --benchmark_format=json --benchmark_report_aggregates_only=true" + options);
        if (filterGiven && report.text.find("\"run_name\"") == std::string::npos) {
            continue; // nothing of this program matches the filter
        }
        if (!report.exitedCleanly || !CollectMedians(report.text, figures, counters)) {
            std::cerr << "bench runner: " << program << " failed\n";
            allRan = false;
        }
    }

    // Repetitions run interleaved, so report order is random; names group by layer and subject.
    std::sort(figures.begin(), figures.end());
    std::sort(counters.begin(), counters.end());
    std::map<std::string, double> byName(figures.begin(), figures.end());
    std::vector<std::pair<Ratio, std::optional<double>>> ratios;
    for (const auto& ratio : manifest->ratios) {
        const auto a = byName.find(ratio.numerator);
        const auto b = byName.find(ratio.denominator);
        std::optional<double> value;
        if (a != byName.end() && b != byName.end() && b->second > 0) {
            value = a->second / b->second;
        }
        ratios.emplace_back(ratio, value);
    }

    if (json) {
        nlohmann::ordered_json out = nlohmann::ordered_json::object();
        for (const auto& [name, ns] : figures) {
            out[name] = ns;
        }
        for (const auto& [name, value] : counters) {
            out[name] = value;
        }
        for (const auto& [ratio, value] : ratios) {
            if (value) {
                out[ratio.name] = *value;
            }
        }
        std::cout << out.dump(2) << "\n";
    } else {
        PrintTable(figures, counters, ratios);
    }
    return allRan ? 0 : 1;
}
