#pragma once
// The builds of the core that one benchmark program holds. A benchmark source
// that uses the core is compiled once per build (bench/CMakeLists.txt), and
// each compilation sees only its own build through the headers; it adds its
// benchmarks here while the program starts, and main() registers those of
// every build, so that one run times the builds side by side.
//
// Nothing here names a type of the core: this header is shared by the
// compilations of all builds.
#include <algorithm>
#include <string>
#include <vector>

namespace dentaku::bench {

template <typename Benchmarks>
struct CoreBuild {
  bool portable;  // computes on PortableExtended in software
  Benchmarks benchmarks;
};

// The builds in the program, the hardware's format first.
template <typename Benchmarks>
std::vector<CoreBuild<Benchmarks>>& CoreBuilds() {
  static std::vector<CoreBuild<Benchmarks>> builds;
  return builds;
}

// Defined at namespace scope in a build's compilation, before main() runs.
template <typename Benchmarks>
struct AddCoreBuild {
  AddCoreBuild(bool portable, Benchmarks benchmarks) {
    auto& builds = CoreBuilds<Benchmarks>();
    builds.push_back({portable, benchmarks});
    // The link order of the compilations decides nothing.
    std::stable_sort(builds.begin(), builds.end(),
                     [](const auto& a, const auto& b) { return !a.portable && b.portable; });
  }
};

// What a build's benchmark names end in: nothing where the program holds a
// single build, "_Portable" for the software format beside the x87.
template <typename Benchmarks>
std::string NameSuffix(const CoreBuild<Benchmarks>& build) {
  return build.portable && CoreBuilds<Benchmarks>().size() > 1 ? "_Portable" : "";
}

}  // namespace dentaku::bench
