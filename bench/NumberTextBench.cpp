// The core's number text conversions on one build of the core; compiled once
// per build, timed by NumberTextMain.cpp beside the libraries' conversions.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/CoreBuilds.h"
#include "bench/NumberTextInputs.h"
#include "core/extended/Variant.h"
#include "core/numbertext/NumberTexts.h"

namespace {

const dentaku::NumberTexts kDot('.');

using dentaku::bench::Doubles;
using dentaku::bench::SetItems;
using dentaku::bench::Texts;

void BM_GeneralText(benchmark::State& state) {
  for (auto _ : state) {
    for (const double x : Doubles()) benchmark::DoNotOptimize(kDot.GeneralText(x));
  }
  SetItems(state, Doubles().size());
}

void BM_PatternText(benchmark::State& state) {
  for (auto _ : state) {
    for (const double x : Doubles()) benchmark::DoNotOptimize(kDot.PatternText(x));
  }
  SetItems(state, Doubles().size());
}

void BM_TextValue(benchmark::State& state) {
  for (auto _ : state) {
    for (const std::string& t : Texts()) benchmark::DoNotOptimize(kDot.TextValue(t));
  }
  SetItems(state, Texts().size());
}

const dentaku::bench::AddCoreBuild<dentaku::bench::NumberTextBenchmarks> kThisBuild(
    DENTAKU_EXTENDED_IS_PORTABLE != 0, {BM_GeneralText, BM_PatternText, BM_TextValue});

}  // namespace
