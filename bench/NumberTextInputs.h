#pragma once
// The inputs that every build of the core and the libraries convert, and the
// core's conversion benchmarks of one build (NumberTextBench.cpp). Shared by
// the compilations of all builds, so it names no type of the core.
#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace dentaku::bench {

// A fixed mix of what the display shows: short decimals as typed, full
// quotients, integers, and values across the whole exponent range.
const std::vector<double>& Doubles();
// Doubles() as the main build's GeneralText writes them, for every reader.
const std::vector<std::string>& Texts();

void SetItems(benchmark::State& state, std::size_t perIteration);

struct NumberTextBenchmarks {
  benchmark::internal::Function* generalText;
  benchmark::internal::Function* patternText;
  benchmark::internal::Function* textValue;
};

}  // namespace dentaku::bench
