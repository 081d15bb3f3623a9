// The number text conversions against the C and C++ libraries' conversions
// on the same inputs; prints the time ratios at the end.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "bench/SummaryRuns.h"
#include "core/FloatEnv.h"
#include "core/numbertext/GeneralText.h"
#include "core/numbertext/PatternText.h"
#include "core/numbertext/TextValue.h"

namespace {

// A fixed mix of what the display shows: short decimals as typed, full
// quotients, integers, and values across the whole exponent range.
const std::vector<double>& Doubles() {
  static const std::vector<double> values = [] {
    std::mt19937_64 random(20240601);
    std::uniform_int_distribution<int> smallInt(0, 99999);
    std::uniform_int_distribution<long long> bigInt(0, 999'999'999'999LL);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::uniform_int_distribution<int> decade(-300, 300);
    std::vector<double> mix;
    for (int i = 0; i < 256; ++i) {
      const double sign = i % 7 == 0 ? -1.0 : 1.0;
      mix.push_back(sign * smallInt(random) / 100.0);
      mix.push_back(sign * smallInt(random) / static_cast<double>(smallInt(random) + 1));
      mix.push_back(sign * static_cast<double>(bigInt(random)));
      mix.push_back(sign * unit(random) * std::pow(10.0, decade(random)));
    }
    return mix;
  }();
  return values;
}

const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> all;
    for (const double x : Doubles()) all.push_back(dentaku::GeneralText(x));
    return all;
  }();
  return texts;
}

void SetItems(benchmark::State& state, std::size_t perIteration) {
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * perIteration));
}

void BM_GeneralText(benchmark::State& state) {
  for (auto _ : state) {
    for (const double x : Doubles()) benchmark::DoNotOptimize(dentaku::GeneralText(x));
  }
  SetItems(state, Doubles().size());
}

void BM_PatternText(benchmark::State& state) {
  for (auto _ : state) {
    for (const double x : Doubles()) benchmark::DoNotOptimize(dentaku::PatternText(x));
  }
  SetItems(state, Doubles().size());
}

void BM_Snprintf(benchmark::State& state) {
  char text[64];
  for (auto _ : state) {
    for (const double x : Doubles()) {
      benchmark::DoNotOptimize(std::snprintf(text, sizeof text, "%.15g", x));
      benchmark::ClobberMemory();
    }
  }
  SetItems(state, Doubles().size());
}

void BM_ToChars(benchmark::State& state) {
  char text[64];
  for (auto _ : state) {
    for (const double x : Doubles()) {
      benchmark::DoNotOptimize(
          std::to_chars(text, text + sizeof text, x, std::chars_format::general, 15));
      benchmark::ClobberMemory();
    }
  }
  SetItems(state, Doubles().size());
}

void BM_TextValue(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(dentaku::TextValue(t));
  }
  SetItems(state, Texts().size());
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
      benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), x));
      benchmark::DoNotOptimize(x);
    }
  }
  SetItems(state, Texts().size());
}

BENCHMARK(BM_GeneralText);
BENCHMARK(BM_PatternText);
BENCHMARK(BM_Snprintf);
BENCHMARK(BM_ToChars);
BENCHMARK(BM_TextValue);
BENCHMARK(BM_Strtod);
BENCHMARK(BM_FromChars);

// Prints the ratios of CPU time per iteration (the machine may be shared,
// which shows in wall time first) after the table.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    summary_.Add(runs);
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintRatios(const std::vector<std::pair<const char*, const char*>>& pairs) const {
    std::map<std::string, double> times;
    for (const Run& run : summary_.Chosen()) {
      times[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    std::printf("\nTime ratios on the same inputs:\n");
    for (const auto& [ours, theirs] : pairs) {
      const auto a = times.find(ours);
      const auto b = times.find(theirs);
      if (a == times.end() || b == times.end() || b->second <= 0) continue;
      std::printf("%-16s / %-14s = %.2f\n", ours, theirs, a->second / b->second);
    }
  }

 private:
  dentaku::bench::SummaryRuns summary_;
};

}  // namespace

int main(int argc, char** argv) {
  dentaku::InitFloatEnv();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintRatios({{"BM_GeneralText", "BM_Snprintf"},
                        {"BM_GeneralText", "BM_ToChars"},
                        {"BM_PatternText", "BM_Snprintf"},
                        {"BM_PatternText", "BM_ToChars"},
                        {"BM_TextValue", "BM_Strtod"},
                        {"BM_TextValue", "BM_FromChars"}});
  benchmark::Shutdown();
  return 0;
}
