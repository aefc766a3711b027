// Our codec against nlohmann/json (ordered_json into the same records) and simdjson's on-demand
// walk without records (the limit), on messages generated here. Figures and ratios are
// registered in CMakeLists.txt; one iteration is one message.

#include "jovanta/wire/JsonCodec.h"
#include "NlohmannPeer.h"
#include "SimdjsonWalk.h"
#include "WirePayloads.h"

#include <benchmark/benchmark.h>
#include <string>

namespace Jovanta::Bench {
namespace {

using namespace Server::DataType;

template <class T> void DecodeOurs(benchmark::State& state, const T& record) {
    // Encoded once before the loop, so only decoding is timed.
    const std::string text = Encode(record);
    for (auto _ : state) {
        auto result = Decode<T>(text);
        if (!result.ok()) {
            state.SkipWithError(result.error().message.c_str());
            // SkipWithError does not leave a range-based loop by itself, so the break is needed.
            break;
        }
        benchmark::DoNotOptimize(result);
    }
    // Iterations times message size gives the throughput: 1,000 passes over 2,000 bytes count as
    // 2,000,000 bytes.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <class T> void DecodeNlohmann(benchmark::State& state, const T& record) {
    // The text comes from our encoder here as well, so both decoders read identical bytes.
    const std::string text = Encode(record);
    for (auto _ : state) {
        T decoded = NlohmannDecode<T>(text);
        // The record is built and destroyed inside the loop, so the time includes freeing its
        // strings and vectors.
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

template <class T> void ParseOnly(benchmark::State& state, const T& record) {
    const std::string text = Encode(record);
    for (auto _ : state) {
        const std::uint64_t sum = SimdjsonWalk(text);
        // Zero is the walk's failure mark, not a checksum.
        if (sum == 0) {
            state.SkipWithError("simdjson refused the text");
            break;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

// Sets no byte count, so encoding is reported as time per message without a throughput.
template <class T> void EncodeOurs(benchmark::State& state, const T& record) {
    for (auto _ : state) {
        std::string text = Encode(record);
        benchmark::DoNotOptimize(text);
    }
}

template <class T> void EncodeNlohmann(benchmark::State& state, const T& record) {
    for (auto _ : state) {
        std::string text = NlohmannEncode(record);
        benchmark::DoNotOptimize(text);
    }
}

// The lambdas capture the record by value: they run from RunSpecifiedBenchmarks, long after the
// temporary passed in by main is gone. The name "PartyInfo" gives "wire/decode/PartyInfo/ours" and
// its two siblings.
template <class T> void RegisterDecoding(const std::string& name, const T& record) {
    benchmark::RegisterBenchmark(("wire/decode/" + name + "/ours").c_str(),
                                 [record](benchmark::State& s) { DecodeOurs(s, record); });
    benchmark::RegisterBenchmark(("wire/decode/" + name + "/nlohmann").c_str(),
                                 [record](benchmark::State& s) { DecodeNlohmann(s, record); });
    benchmark::RegisterBenchmark(("wire/decode/" + name + "/simdjson_parse_only").c_str(),
                                 [record](benchmark::State& s) { ParseOnly(s, record); });
}

// Needs a NlohmannEncode instantiation for T, which exists for the two request records, so the
// received messages are registered for decoding alone.
template <class T> void RegisterEncoding(const std::string& name, const T& record) {
    benchmark::RegisterBenchmark(("wire/encode/" + name + "/ours").c_str(),
                                 [record](benchmark::State& s) { EncodeOurs(s, record); });
    benchmark::RegisterBenchmark(("wire/encode/" + name + "/nlohmann").c_str(),
                                 [record](benchmark::State& s) { EncodeNlohmann(s, record); });
}

} // namespace
} // namespace Jovanta::Bench

// Registration comes before RunSpecifiedBenchmarks, which runs only what is registered by then.
// Initialize removes the flags it knows from argv; anything left over is reported and ends the
// program with 1, before any measurement.
int main(int argc, char** argv) {
    using namespace Jovanta::Bench;
    RegisterDecoding("PartyInfo", MakePartyInfo());
    RegisterDecoding("ContentsInfo", MakeContentsInfo());
    RegisterDecoding("EditPartyRequest", MakeEditPartyRequest());
    RegisterDecoding("MngContentsRequest", MakeMngContentsRequest());
    RegisterEncoding("EditPartyRequest", MakeEditPartyRequest());
    RegisterEncoding("MngContentsRequest", MakeMngContentsRequest());
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
