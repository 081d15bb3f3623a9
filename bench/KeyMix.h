#pragma once
// The key mix of the benchmark as every build of the core reads it, and the
// key benchmarks of one build (KeyBench.cpp). The worked key sequences and
// their tokenizer can be linked into a program only once, with the main
// build, so the mix reaches the other builds as control names. Shared by the
// compilations of all builds, so it names no type of the core.
#include <string>
#include <vector>

namespace dentaku::bench {

struct MixCalculation {
  std::string keys;                   // as written in the mix
  std::vector<std::string> controls;  // the names of the controls it presses, in order
  std::string display;                // what the worked key sequence ends on
};

// The calculations of the mix; throws std::invalid_argument for one that is
// no worked key sequence, shows a box or names no key.
std::vector<MixCalculation> KeyMix();

struct KeyBenchmarks {
  // Registers the build's benchmarks, their names ending in `suffix`.
  void (*registerAll)(const std::string& suffix);
};

}  // namespace dentaku::bench
