// Whole keys of the core: throughput on a mix of everyday calculations, and
// the cost of single keys on displays of 10 to 100,000 digits. Prints a
// summary of keys per second and of how each key's cost grows with the display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "bench/SummaryRuns.h"
#include "core/FloatEnv.h"
#include "core/keys/Calculator.h"
#include "tests/common/KeyTokens.h"
#include "tests/keys/KeySequences.h"

namespace {

using dentaku::Calculator;
using dentaku::Control;
using Clock = std::chrono::steady_clock;

constexpr std::string_view kProgramPath = "/usr/bin/dentaku";

// Boxes are not shown; counting them tells whether a key failed during a run.
class CountingWindow : public dentaku::WindowOps {
 public:
  void ShowBox(const dentaku::MessageBox&) override { ++boxes; }
  void CloseMainWindow() override {}
  long boxes = 0;
};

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

// The controls of a calculation of the mix, checked once on `calc` against
// its worked key sequence; an empty text when it shows what the table says.
std::string CheckedKeys(std::string_view keys, Calculator& calc, std::vector<Control>& controls) {
  const dentaku::testing::KeySequence* row = dentaku::testing::FindWorkedKeySequence(keys);
  if (row == nullptr) return std::string(keys) + " is no worked key sequence";
  if (!row->boxes.empty()) return std::string(keys) + " shows a box";
  try {
    controls = dentaku::testing::KeyControls("AllClear " + std::string(keys));
  } catch (const std::invalid_argument& error) {
    return error.what();
  }
  for (Control key : controls) calc.Click(key);
  if (calc.State().Edit1.view() != row->FinalDisplay()) {
    return std::string(keys) + " shows \"" + calc.State().Edit1.str() + "\", not \"" +
           row->FinalDisplay() + "\"";
  }
  return {};
}

void BM_KeyMix(benchmark::State& state) {
  CountingWindow window;
  Calculator calc(window, kProgramPath);
  std::vector<std::vector<Control>> calculations;
  long keyCount = 0;
  // Each calculation is checked once, so that a slip in the mix cannot pass
  // for speed.
  for (std::string_view keys : kMix) {
    std::vector<Control> controls;
    const std::string fault = CheckedKeys(keys, calc, controls);
    if (!fault.empty()) return state.SkipWithError(fault.c_str());
    keyCount += static_cast<long>(controls.size());
    calculations.push_back(std::move(controls));
  }
  if (window.boxes != 0) return state.SkipWithError("a key of the mix failed");
  for (auto _ : state) {
    for (const auto& keys : calculations) {
      for (Control key : keys) calc.Click(key);
    }
    benchmark::ClobberMemory();
  }
  if (window.boxes != 0) return state.SkipWithError("a key failed during the run");
  state.SetItemsProcessed(state.iterations() * keyCount);
  state.counters["keys_per_calculation"] =
      static_cast<double>(keyCount) / static_cast<double>(std::size(kMix));
}
BENCHMARK(BM_KeyMix);

// --- One key on a display of N digits ---------------------------------------
//
// A timed press must find the display it claims to measure. Every batch first
// sets up a pool of calculators with the clock stopped, then times the key on
// each of them; a batch of many presses keeps the clock's own cost out of the
// figures. Each press counts as one iteration, so times are per key.

// Enough calculators to hide the clock's cost, within a few MiB of displays.
int PoolSize(long digits) { return static_cast<int>(std::clamp(4'000'000L / digits, 16L, 256L)); }

struct Pool {
  Pool(int size, long digits) : digits(digits) {
    for (int i = 0; i < size; ++i) calcs.push_back(std::make_unique<Calculator>(window, kProgramPath));
  }
  // Types `text` on every calculator and stores it in register A, from where
  // a recall restores it.
  void TypeAndStore(std::string_view text) {
    for (auto& calc : calcs) {
      Type(*calc, text);
      calc->Click(Control::ButtonM_A);
    }
  }
  static void Type(Calculator& calc, std::string_view text) {
    calc.Click(Control::ButtonAllClear);
    for (char c : text) calc.Click(c == '.' ? Control::ButtonDot : static_cast<Control>(c - '0'));
  }

  CountingWindow window;
  std::vector<std::unique_ptr<Calculator>> calcs;
  long digits;
};

// N digits as typed: an integer with no leading zero.
std::string Integer(long digits) {
  std::string text;
  for (long i = 0; i < digits; ++i) text.push_back(static_cast<char>('1' + i % 9));
  return text;
}

// A number of N characters that can still be read: a long run of zeros after
// the point keeps its digits within range however long it is.
std::string Fraction(long length) {
  std::string text = "0.";
  text.append(static_cast<std::size_t>(std::max(0L, length - 9)), '0');
  text.append("1234567");
  return text;
}

constexpr std::size_t kCacheLine = 64;

template <typename Prepare>
void TimeKey(benchmark::State& state, Pool& pool, Control key, int pressesEach, Prepare prepare) {
  // The first calculator of the pool is pressed untimed, to bring the key's
  // code back into the cache after the set-up.
  const auto batch = static_cast<benchmark::IterationCount>(pool.calcs.size() - 1) * pressesEach;
  while (state.KeepRunningBatch(batch)) {
    for (auto& calc : pool.calcs) prepare(*calc);
    // Setting up a large pool pushes the calculators out of the cache; what
    // an entry key touches is read back in (the calculator and both ends of
    // its display), so that the figures show the key, not memory latency.
    for (auto& calc : pool.calcs) {
      const auto* bytes = reinterpret_cast<const unsigned char*>(calc.get());
      unsigned sum = 0;
      for (std::size_t i = 0; i < sizeof(Calculator); i += kCacheLine) sum += bytes[i];
      const std::string_view text = calc->State().Edit1.view();
      if (!text.empty()) sum += static_cast<unsigned char>(text.front() + text.back());
      benchmark::DoNotOptimize(sum);
    }
    for (int i = 0; i < pressesEach; ++i) pool.calcs.front()->Click(key);
    const auto start = Clock::now();
    for (auto calc = pool.calcs.begin() + 1; calc != pool.calcs.end(); ++calc) {
      for (int i = 0; i < pressesEach; ++i) (*calc)->Click(key);
    }
    const auto stop = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  if (pool.window.boxes != 0) state.SkipWithError("the key failed");
  state.SetItemsProcessed(state.iterations());
  state.SetComplexityN(pool.digits);
}

void Recall(Calculator& calc) { calc.Click(Control::ButtonMemAR); }
void Nothing(Calculator&) {}

// A digit on a number being typed. Each calculator takes a hundredth of its
// length in digits per batch, so the display stays within 1% of N; the recall
// that restores it reuses the display's buffer.
void BM_DigitKey(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  pool.TypeAndStore(Integer(state.range(0)));
  const int presses = static_cast<int>(std::max(1L, state.range(0) / 100));
  TimeKey(state, pool, Control::Button7, presses, Recall);
}

// Typing a whole number of N digits from a new calculator, buffer growth and
// all: the amortised cost of a digit key.
void BM_TypeNumber(benchmark::State& state) {
  const long digits = state.range(0);
  const int poolSize = static_cast<int>(std::clamp(4096 / digits, 1L, 256L));
  CountingWindow window;
  std::vector<std::optional<Calculator>> calcs(static_cast<std::size_t>(poolSize));
  while (state.KeepRunningBatch(poolSize * digits)) {
    for (auto& calc : calcs) calc.emplace(window, kProgramPath);
    const auto start = Clock::now();
    for (auto& calc : calcs) {
      for (long i = 0; i < digits; ++i) calc->Click(Control::Button7);
    }
    const auto stop = Clock::now();
    state.SetIterationTime(std::chrono::duration<double>(stop - start).count());
  }
  state.SetItemsProcessed(state.iterations());
  state.SetComplexityN(digits);
}

// "．" on a number just typed, which the display knows holds no point. Only
// retyping brings that state back, so the batches are few and fixed.
void BM_DotKey(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  const std::string text = Integer(state.range(0));
  TimeKey(state, pool, Control::ButtonDot, 1, [&](Calculator& calc) { Pool::Type(calc, text); });
}

// "．" right after a recall of N digits: the display must look for a point.
void BM_DotKeyAfterRecall(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  pool.TypeAndStore(Integer(state.range(0)));
  TimeKey(state, pool, Control::ButtonDot, 1, Recall);
}

// "+/-" pressed again and again on a number being typed: the display swings
// between N and N + 1 characters. The first press on each calculator makes
// room in front, a one-off copy that stays in the figures, as amortised.
void BM_MinPlusKey(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  pool.TypeAndStore(Integer(state.range(0)));
  TimeKey(state, pool, Control::ButtonMinPlus, 2, Nothing);
}

// "+/-" right after a recall of N digits: the first sign of a new text.
void BM_MinPlusKeyAfterRecall(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  pool.TypeAndStore(Integer(state.range(0)));
  TimeKey(state, pool, Control::ButtonMinPlus, 1, Recall);
}

// "＋" completing "5 ＋" with a recalled number of N characters: it reads the
// display, adds and writes the sum.
void BM_OperatorKey(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  pool.TypeAndStore(Fraction(state.range(0)));
  TimeKey(state, pool, Control::ButtonPlus, 1, [](Calculator& calc) {
    calc.Click(Control::ButtonAllClear);
    calc.Click(Control::Button5);
    calc.Click(Control::ButtonPlus);
    Recall(calc);
  });
}

// Store and recall copy the text as it stands; neither changes its length.
void BM_StoreKey(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  pool.TypeAndStore(Integer(state.range(0)));
  TimeKey(state, pool, Control::ButtonM_B, 1, Nothing);
}

void BM_RecallKey(benchmark::State& state) {
  Pool pool(PoolSize(state.range(0)), state.range(0));
  pool.TypeAndStore(Integer(state.range(0)));
  TimeKey(state, pool, Control::ButtonMemAR, 1, Nothing);
}

// The linear fit's coefficient is the slope, in ns per digit of the display:
// near zero for a key of constant cost, whose fit then leaves a large RMS.
#define DISPLAY_LENGTHS(bm) \
  BENCHMARK(bm)->Arg(10)->Arg(1000)->Arg(100000)->UseManualTime()->Complexity(benchmark::oN)

DISPLAY_LENGTHS(BM_DigitKey);
DISPLAY_LENGTHS(BM_TypeNumber);
DISPLAY_LENGTHS(BM_DotKey)->Iterations(2048);
// A fixed count: the untimed recall before each press costs far more than
// the press itself, so letting the library pick the count takes minutes.
DISPLAY_LENGTHS(BM_DotKeyAfterRecall)->Iterations(4096);
DISPLAY_LENGTHS(BM_MinPlusKey);
DISPLAY_LENGTHS(BM_MinPlusKeyAfterRecall)->Iterations(4096);
DISPLAY_LENGTHS(BM_OperatorKey);
DISPLAY_LENGTHS(BM_StoreKey);
DISPLAY_LENGTHS(BM_RecallKey);

// Prints keys per second of the mix and the time per key by display length
// after the table.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    summary_.Add(runs);
    ConsoleReporter::ReportRuns(runs);
  }

  void PrintSummary() const {
    double keysPerSecond = 0;
    std::map<std::string, std::map<long, double>> perKey;  // ns by display length
    for (const Run& run : summary_.Chosen()) {
      const std::string& name = run.run_name.function_name;
      if (name == "BM_KeyMix") {
        const auto it = run.counters.find("items_per_second");
        if (it != run.counters.end()) keysPerSecond = it->second.value;
      } else {
        perKey[name][std::strtol(run.run_name.args.c_str(), nullptr, 10)] =
            run.GetAdjustedRealTime();
      }
    }
    constexpr double kTarget = 5e6;
    if (keysPerSecond > 0) {
      // The mix is timed by CPU time: one core, whatever else the machine runs.
      std::printf("\nKey mix: %.2f million keys per CPU second (%.2fx the target of 5 million)\n",
                  keysPerSecond / 1e6, keysPerSecond / kTarget);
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

 private:
  dentaku::bench::SummaryRuns summary_;
};

}  // namespace

int main(int argc, char** argv) {
  dentaku::InitFloatEnv();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  reporter.PrintSummary();
  benchmark::Shutdown();
  return 0;
}
