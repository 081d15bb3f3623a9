// Whole keys of one build of the core: throughput on a mix of everyday
// calculations, and the cost of single keys on displays of 10 to 100,000
// digits. Compiled once per build; KeyMain.cpp runs them and prints the
// summary of keys per second and of how each key's cost grows with the display.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "bench/CoreBuilds.h"
#include "bench/KeyMix.h"
#include "core/extended/Variant.h"
#include "core/keys/Calculator.h"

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

// The controls of a calculation of the mix, checked once on `calc` against
// its worked key sequence; an empty text when it shows what the table says.
std::string CheckedKeys(const dentaku::bench::MixCalculation& calculation, Calculator& calc,
                        std::vector<Control>& controls) {
  for (const std::string& name : calculation.controls) {
    const std::optional<Control> control = dentaku::ControlFromName(name);
    if (!control) return calculation.keys + ": " + name + " names no control of this build";
    controls.push_back(*control);
  }
  for (Control key : controls) calc.Click(key);
  if (calc.State().Edit1.view() != calculation.display) {
    return calculation.keys + " shows \"" + calc.State().Edit1.str() + "\", not \"" +
           calculation.display + "\"";
  }
  return {};
}

void BM_KeyMix(benchmark::State& state) {
  CountingWindow window;
  Calculator calc(window, kProgramPath, dentaku::NumberTexts('.'));
  std::vector<dentaku::bench::MixCalculation> mix;
  try {
    mix = dentaku::bench::KeyMix();
  } catch (const std::invalid_argument& error) {
    return state.SkipWithError(error.what());
  }
  std::vector<std::vector<Control>> calculations;
  long keyCount = 0;
  // Each calculation is checked once, so that a slip in the mix cannot pass
  // for speed.
  for (const auto& calculation : mix) {
    std::vector<Control> controls;
    const std::string fault = CheckedKeys(calculation, calc, controls);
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
      static_cast<double>(keyCount) / static_cast<double>(calculations.size());
}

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
    for (int i = 0; i < size; ++i) {
      calcs.push_back(
          std::make_unique<Calculator>(window, kProgramPath, dentaku::NumberTexts('.')));
    }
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
  const int presses = static_cast<int>(std::max<std::int64_t>(1, state.range(0) / 100));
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
    for (auto& calc : calcs) calc.emplace(window, kProgramPath, dentaku::NumberTexts('.'));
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
benchmark::internal::Benchmark* DisplayLengths(benchmark::internal::Benchmark* b) {
  return b->Arg(10)->Arg(1000)->Arg(100000)->UseManualTime()->Complexity(benchmark::oN);
}

void RegisterAll(const std::string& suffix) {
  auto add = [&](const char* name, benchmark::internal::Function* fn) {
    return benchmark::RegisterBenchmark((name + suffix).c_str(), fn);
  };
  // Only the mix and "＋" compute on the extended format; the other keys
  // edit the text alike in every build, so they are timed under plain names
  // only, which keeps the run short.
  const bool textKeys = suffix.empty();
  add("BM_KeyMix", BM_KeyMix);
  if (textKeys) {
    DisplayLengths(add("BM_DigitKey", BM_DigitKey));
    DisplayLengths(add("BM_TypeNumber", BM_TypeNumber));
    DisplayLengths(add("BM_DotKey", BM_DotKey))->Iterations(2048);
    // A fixed count: the untimed recall before each press costs far more
    // than the press itself, so letting the library pick the count takes
    // minutes.
    DisplayLengths(add("BM_DotKeyAfterRecall", BM_DotKeyAfterRecall))->Iterations(4096);
    DisplayLengths(add("BM_MinPlusKey", BM_MinPlusKey));
    DisplayLengths(add("BM_MinPlusKeyAfterRecall", BM_MinPlusKeyAfterRecall))->Iterations(4096);
  }
  DisplayLengths(add("BM_OperatorKey", BM_OperatorKey));
  if (textKeys) {
    DisplayLengths(add("BM_StoreKey", BM_StoreKey));
    DisplayLengths(add("BM_RecallKey", BM_RecallKey));
  }
}

const dentaku::bench::AddCoreBuild<dentaku::bench::KeyBenchmarks> kThisBuild(
    DENTAKU_EXTENDED_IS_PORTABLE != 0, {RegisterAll});

}  // namespace
