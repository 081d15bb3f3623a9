// Which runs the benchmark summaries use, on the Google Benchmark installed
// here and on both shapes of its run record (before and from 1.8).
#include <benchmark/benchmark.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/SummaryRuns.h"

namespace dentaku::bench {
namespace {

// Holds only the member by which the older record marks a failure, so this shape is tested
// whichever library version is installed.
struct RunBefore18 {
  bool error_occurred = false;
};

// Has no error_occurred, so Failed and Timed must take their answer from skipped, whose message
// kind is the case where both are false.
struct RunFrom18 {
  enum Skipped { NotSkipped, SkippedWithMessage, SkippedWithError } skipped = NotSkipped;
};

TEST(SummaryRuns, ReadsTheErrorFlagBefore18) {
  EXPECT_FALSE(Failed(RunBefore18{false}));
  EXPECT_TRUE(Timed(RunBefore18{false}));
  EXPECT_TRUE(Failed(RunBefore18{true}));
  EXPECT_FALSE(Timed(RunBefore18{true}));
}

TEST(SummaryRuns, ReadsTheSkipKindFrom18) {
  EXPECT_FALSE(Failed(RunFrom18{RunFrom18::NotSkipped}));
  EXPECT_TRUE(Timed(RunFrom18{RunFrom18::NotSkipped}));
  // Skipped with a message: not a failure, but nothing to summarise.
  EXPECT_FALSE(Failed(RunFrom18{RunFrom18::SkippedWithMessage}));
  EXPECT_FALSE(Timed(RunFrom18{RunFrom18::SkippedWithMessage}));
  EXPECT_TRUE(Failed(RunFrom18{RunFrom18::SkippedWithError}));
  EXPECT_FALSE(Timed(RunFrom18{RunFrom18::SkippedWithError}));
}

void Counts(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(++n);
}

// Sets the error once the loop is over, as a check of the result would, so the run is reported
// although it failed.
void FailsAfterCounting(benchmark::State& state) {
  int n = 0;
  for (auto _ : state) benchmark::DoNotOptimize(++n);
  state.SkipWithError("wrong result");
}

// Keeps every run it is given beside the summary.
class Recorder : public SummaryReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    all.insert(all.end(), runs.begin(), runs.end());
    // The base must see the runs too: this override replaces its handling of them, and the tests
    // ask it for the choice and the exit status.
    SummaryReporter::ReportRuns(runs);
  }
  std::vector<Run> all;
};

TEST(SummaryRuns, LeavesOutAndNamesTheRunThatFailed) {
  // A fixed count spares the library its search for one and adds "/iterations:10" to the run's
  // name, which the checks below rely on.
  benchmark::RegisterBenchmark("Counts", Counts)->Iterations(10);
  benchmark::RegisterBenchmark("FailsAfterCounting", FailsAfterCounting)->Iterations(10);
  Recorder reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  // Registrations are global to the process: left in place, the failing benchmark would run again
  // in a later test that expects exit status 0.
  benchmark::ClearRegisteredBenchmarks();

  ASSERT_EQ(reporter.all.size(), 2u);
  for (const auto& run : reporter.all) {
    EXPECT_EQ(Failed(run), run.benchmark_name() == "FailsAfterCounting/iterations:10")
        << run.benchmark_name();
  }
  const auto chosen = reporter.Chosen();
  // Must stop the test on a mismatch, since chosen[0] below would read past the end of an empty
  // list.
  ASSERT_EQ(chosen.size(), 1u);
  EXPECT_EQ(chosen[0].benchmark_name(), "Counts/iterations:10");
  EXPECT_EQ(reporter.FailedNames(), std::vector<std::string>{"FailsAfterCounting/iterations:10"});
  EXPECT_EQ(reporter.ExitStatus(), 1);
}

TEST(SummaryRuns, ExitsWithZeroWhenNoRunFailed) {
  benchmark::RegisterBenchmark("Counts", Counts)->Iterations(10);
  Recorder reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::ClearRegisteredBenchmarks();
  ASSERT_EQ(reporter.Chosen().size(), 1u);
  EXPECT_EQ(reporter.ExitStatus(), 0);
}

}  // namespace
}  // namespace dentaku::bench
