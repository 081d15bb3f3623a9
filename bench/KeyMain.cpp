// Runs the key benchmarks of every build of the core (KeyBench.cpp) and
// prints a summary of keys per second and of how each key's cost grows with
// the display.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/CoreBuilds.h"
#include "bench/KeyMix.h"
#include "bench/SummaryRuns.h"
#include "core/extended/FloatEnv.h"
#include "core/keys/Controls.h"
#include "tests/common/KeyTokens.h"
#include "tests/keys/KeySequences.h"

namespace {

// Everyday calculations: short numbers, chains, repeated "=", the memory, a
// function key, clearing and an overlay dismissed, each a worked key sequence
// (tests/keys/KeySequences.h) that shows no box. Each starts from "AllClear",
// as a user starts a new calculation.
constexpr std::string_view kMix[] = {
    "5 ＋ 3 = = =",
    "2 ＋ 3 × 4 =",
    "1 ÷ 3 ＋",
    "1980 × 1.08 =",
    "19.99 × 3 ＋ 5 =",
    "10000000000 － 0.1 ×",
    "5 － 3 = = =",
    "8 ÷ 2 = =",
    "5 ＋ 3 = Clear =",
    "12345.678 Clear 9 ＋ 1 =",
    "2.5 +/- × 4 =",
    "+/- ． 5",
    "9 √ 1",
    "0 e^x ＋ 1 =",
    "12 StoreA AllClear RecallA 3",
    "100 ÷ 8 = StoreC AllClear RecallC × 2 =",
    "3 StoreB AllClear 5 ＋ RecallB = ClearB",
    "8 ÷ 0 = ErrorClr",
    "5 ＋ 0 = ÷ = ErrorClr",
};

}  // namespace

namespace dentaku::bench {

std::vector<MixCalculation> KeyMix() {
  std::vector<MixCalculation> mix;
  for (std::string_view keys : kMix) {
    const dentaku::testing::KeySequence* row = dentaku::testing::FindWorkedKeySequence(keys);
    if (row == nullptr)
      throw std::invalid_argument(std::string(keys) + " is no worked key sequence");
    if (!row->boxes.empty()) throw std::invalid_argument(std::string(keys) + " shows a box");
    MixCalculation calculation{std::string(keys), {}, row->FinalDisplay()};
    for (Control control : dentaku::testing::KeyControls("AllClear " + std::string(keys))) {
      calculation.controls.emplace_back(ControlName(control));
    }
    mix.push_back(std::move(calculation));
  }
  return mix;
}

}  // namespace dentaku::bench

namespace {

using Builds = dentaku::bench::KeyBenchmarks;

void PrintSummary(const dentaku::bench::SummaryReporter& reporter) {
  std::map<std::string, double> keysPerSecond;
  std::map<std::string, std::map<long, double>> perKey;  // ns by display length
  for (const auto& run : reporter.Chosen()) {
    const std::string& name = run.run_name.function_name;
    if (name.starts_with("BM_KeyMix")) {
      const auto it = run.counters.find("items_per_second");
      if (it != run.counters.end()) keysPerSecond[name] = it->second.value;
    } else {
      perKey[name][std::strtol(run.run_name.args.c_str(), nullptr, 10)] = run.GetAdjustedRealTime();
    }
  }
  bool first = true;
  for (const auto& build : dentaku::bench::CoreBuilds<Builds>()) {
    const auto it = keysPerSecond.find("BM_KeyMix" + NameSuffix(build));
    if (it == keysPerSecond.end() || it->second <= 0) continue;
    // The software format has a target of its own.
    const double target = build.portable ? 2e6 : 5e6;
    // The mix is timed by CPU time: one core, whatever else the machine runs.
    std::printf(
        "%sKey mix%s: %.2f million keys per CPU second (%.2fx the target of %.0f million)\n",
        first ? "\n" : "", build.portable ? " (portable)" : "", it->second / 1e6,
        it->second / target, target / 1e6);
    first = false;
  }
  if (perKey.empty()) return;
  std::printf("\nTime per key by display length, and its growth from 10 to 100,000 digits:\n");
  std::printf("%-26s %10s %10s %10s %9s %16s\n", "digits:", "10", "1000", "100000", "ratio",
              "ns/1000 digits");
  for (const auto& [name, times] : perKey) {
    std::printf("%-26s", name.c_str());
    for (long n : {10L, 1000L, 100000L}) {
      const auto it = times.find(n);
      if (it == times.end()) {
        std::printf(" %10s", "-");
      } else {
        std::printf(" %7.1f ns", it->second);
      }
    }
    const auto small = times.find(10);
    const auto large = times.find(100000);
    if (small != times.end() && large != times.end() && small->second > 0) {
      std::printf(" %8.1fx %16.3f", large->second / small->second,
                  (large->second - small->second) / (100000 - 10) * 1000);
    }
    std::printf("\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  dentaku::InitFloatEnv();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  for (const auto& build : dentaku::bench::CoreBuilds<Builds>()) {
    build.benchmarks.registerAll(NameSuffix(build));
  }
  dentaku::bench::SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  PrintSummary(reporter);
  benchmark::Shutdown();
  return reporter.ExitStatus();
}
