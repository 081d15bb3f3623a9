// The number text conversions of every build of the core against the C and
// C++ libraries' conversions on the same inputs; prints the time ratios at
// the end, and those of the software format against the x87 where the
// program holds both.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "bench/CoreBuilds.h"
#include "bench/NumberTextInputs.h"
#include "bench/SummaryRuns.h"
#include "core/extended/FloatEnv.h"
#include "core/numbertext/NumberTexts.h"

namespace dentaku::bench {

// The list is built once, on the first call, and every later call returns the same 1024 values
// (256 rounds of four). The seed is constant, so runs of one program convert the same numbers;
// which numbers come out depends on the standard library's distributions.
const std::vector<double>& Doubles() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> smallInt(0, 99999);
    std::uniform_int_distribution<long long> bigInt(0, 999'999'999'999LL);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> decade(-300, 300);
    std::vector<double> mix;
    for (int i = 0; i < 256; ++i) {
      // Rounds 0, 7, 14 and so on up to 252 are negative: 37 rounds, or 148 of the values.
      const double sign = i % 7 == 0 ? -1.0 : 1.0;
      // At most two decimals: a draw of 12345 becomes 123.45.
      mix.push_back(sign * smallInt(random) / 100.0);
      // The added 1 keeps the divisor within 1 to 100000, so no draw divides by zero.
      mix.push_back(sign * smallInt(random) / static_cast<double>(smallInt(random) + 1));
      mix.push_back(sign * static_cast<double>(bigInt(random)));
      // The exponent is drawn evenly, not the value: an even draw up to 1e300 would almost never
      // give a small number. With the factor below 1, the product stays finite.
      mix.push_back(sign * unit(random) * std::pow(10.0, decade(random)));
    }
    return mix;
  }();
  return values;
}

// Filled on first use, which comes after main() has called InitFloatEnv. The texts stand in the
// order of Doubles(), one for each value.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (const double x : Doubles()) all.push_back(NumberTexts('.').GeneralText(x).str());
    return all;
  }();
  return texts;
}

// Called after the timing loop, when the iteration count is final: 1000 passes over 1024 values
// count as 1,024,000 items.
void SetItems(benchmark::State& state, std::size_t perIteration) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
}

}  // namespace dentaku::bench

namespace {

using dentaku::bench::Doubles;
using dentaku::bench::SetItems;
using dentaku::bench::Texts;
using Builds = dentaku::bench::NumberTextBenchmarks;

void BM_Snprintf(benchmark::State& state) {
  char text[64];
  for (auto _ : state) {
    for (const double x : Doubles()) {
      // The longest result, such as -1.23456789012345e-300, takes 22 characters and a terminating
      // null, well within the buffer.
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15g", x));
      // DoNotOptimize keeps only the returned length; this makes the compiler treat the characters
      // in the buffer as read too.
      benchmark::ClobberMemory();
    }
  }
  SetItems(state, Doubles().size());
}

void BM_ToChars(benchmark::State& state) {
  char text[64];
  for (auto _ : state) {
    for (const double x : Doubles()) {
      // General format with precision 15 is defined to match "%.15g" in the C locale, so both
      // library writers do the same work.
      benchmark::DoNotOptimize(
          std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15));
      benchmark::ClobberMemory();
    }
  }
  SetItems(state, Doubles().size());
}

void BM_Strtod(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(std::strtod(t.c_str(), nullptr));
  }
  SetItems(state, Texts().size());
}

void BM_FromChars(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : Texts()) {
      double x;
      // The result holds just the end pointer and error code, so the parsed number is kept alive
      // separately below.
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), x));
      benchmark::DoNotOptimize(x);
    }
  }
  SetItems(state, Texts().size());
}

// Each of the core's conversions once per build, next to the libraries'.
void RegisterBenchmarks() {
  const auto& builds = dentaku::bench::CoreBuilds<Builds>();
  // The member pointer picks one conversion out of each build's table. With two builds,
  // "BM_TextValue" is registered as BM_TextValue and BM_TextValue_Portable; a single build gets
  // the plain name, whichever format it uses.
  auto core = [&](const std::string& name, benchmark::internal::Function* Builds::*which) {
    for (const auto& build : builds) {
      benchmark::RegisterBenchmark((name + NameSuffix(build)).c_str(), build.benchmarks.*which);
    }
  };
  core("BM_GeneralText", &Builds::generalText);
  core("BM_PatternText", &Builds::patternText);
  benchmark::RegisterBenchmark("BM_Snprintf", BM_Snprintf);
  benchmark::RegisterBenchmark("BM_ToChars", BM_ToChars);
  core("BM_TextValue", &Builds::textValue);
  benchmark::RegisterBenchmark("BM_Strtod", BM_Strtod);
  benchmark::RegisterBenchmark("BM_FromChars", BM_FromChars);
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

// The ratios of CPU time per iteration (the machine may be shared, which
// shows in wall time first).
void PrintRatios(const std::map<std::string, double>& times, const Pairs& pairs) {
  // Minimum column widths; a longer name such as BM_GeneralText_Portable widens its column to 23.
  std::size_t ourWidth = 16, theirWidth = 14;
  for (const auto& [ours, theirs] : pairs) {
    ourWidth = std::max(ourWidth, ours.size());
    theirWidth = std::max(theirWidth, theirs.size());
  }
  for (const auto& [ours, theirs] : pairs) {
    const auto a = times.find(ours);
    const auto b = times.find(theirs);
    // A pair is left out when either side has no time, as when --benchmark_filter excludes it or
    // its run failed.
    if (a == times.end() || b == times.end() || b->second <= 0) continue;
    std::printf("%-*s / %-*s = %.2f\n", static_cast<int>(ourWidth), ours.c_str(),
                static_cast<int>(theirWidth), theirs.c_str(), a->second / b->second);
  }
}

void PrintSummary(const dentaku::bench::SummaryReporter& reporter) {
  std::map<std::string, double> times;
  for (const auto& run : reporter.Chosen()) {
    // These benchmarks take no arguments, so the function name alone identifies a run. Both sides
    // of a pair convert equally many inputs per iteration, so the ratio also holds per conversion.
    times[run.run_name.function_name] = run.GetAdjustedCPUTime();
  }
  std::printf("\nTime ratios on the same inputs:\n");
  PrintRatios(times, {{"BM_GeneralText", "BM_Snprintf"},
                      {"BM_GeneralText", "BM_ToChars"},
                      {"BM_PatternText", "BM_Snprintf"},
                      {"BM_PatternText", "BM_ToChars"},
                      {"BM_TextValue", "BM_Strtod"},
                      {"BM_TextValue", "BM_FromChars"}});
  for (const auto& build : dentaku::bench::CoreBuilds<Builds>()) {
    const std::string suffix = NameSuffix(build);
    // An empty suffix marks the build that owns the plain names, the one the others are compared
    // with.
    if (suffix.empty()) continue;
    // The target is only printed; missing it does not change the exit status.
    std::printf("\nTime ratios of the portable build to the x87 build (target: at most 4):\n");
    Pairs pairs;
    for (const char* name : {"BM_GeneralText", "BM_PatternText", "BM_TextValue"}) {
      pairs.emplace_back(name + suffix, name);
    }
    PrintRatios(times, pairs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  dentaku::InitFloatEnv();
  benchmark::Initialize(&argc, argv);
  // Initialize has removed the flags it knows from argv, so anything left is a mistyped option and
  // ends the program before any timing.
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RegisterBenchmarks();
  dentaku::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return reporter.ExitStatus();
}
