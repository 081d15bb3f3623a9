#pragma once
// The runs that the summaries after a benchmark's table are made of: of
// repeated runs (--benchmark_repetitions) the median, which comes with or
// without --benchmark_report_aggregates_only; otherwise the plain run. A run
// that failed or was skipped counts for nothing.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace dentaku::bench {

using Run = benchmark::BenchmarkReporter::Run;

// Google Benchmark 1.8 replaced the flag Run::error_occurred with the enum
// Run::skipped (NotSkipped, SkippedWithMessage, SkippedWithError); these two
// are the one place that reads either. Templates, so that the member a
// version lacks is never named.

// The run stopped with SkipWithError: what it measured is wrong.
template <typename R>
bool Failed(const R& run) {
  if constexpr (requires { run.skipped; }) {
    return run.skipped == decltype(run.skipped)::SkippedWithError;
  } else {
    return run.error_occurred;
  }
}

// The run has times to summarise: it neither failed nor was skipped with a
// message (SkipWithMessage, 1.8 on), which leaves it without timing too.
template <typename R>
bool Timed(const R& run) {
  if constexpr (requires { run.skipped; }) {
    return run.skipped == decltype(run.skipped)::NotSkipped;
  } else {
    return !run.error_occurred;
  }
}

class SummaryRuns {
 public:
  // Takes what a reporter's ReportRuns receives: the plain runs and the
  // aggregates come in separate calls.
  void Add(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
      if (Failed(run)) failed_.push_back(run.benchmark_name());
      if (!Timed(run)) continue;
      if (run.run_type == Run::RT_Iteration) {
        plain_[run.run_name.str()] = run;
      } else if (run.aggregate_name == "median") {
        medians_[run.run_name.str()] = run;
      }
    }
  }

  // One run per benchmark and argument.
  std::vector<Run> Chosen() const {
    std::vector<Run> chosen;
    for (const auto& [name, run] : plain_) {
      if (!medians_.contains(name)) chosen.push_back(run);
    }
    for (const auto& [name, run] : medians_) chosen.push_back(run);
    return chosen;
  }

  // The names of the runs that failed, in the order they ran.
  const std::vector<std::string>& FailedNames() const { return failed_; }

 private:
  std::vector<std::string> failed_;
  std::map<std::string, Run> plain_;
  std::map<std::string, Run> medians_;
};

// The console table, kept free of colour codes when the output goes to a
// file or a pipe, and the runs for a summary printed after it.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  SummaryReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_ColorTabular : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    summary_.Add(runs);
    ConsoleReporter::ReportRuns(runs);
  }

  std::vector<Run> Chosen() const { return summary_.Chosen(); }
  const std::vector<std::string>& FailedNames() const { return summary_.FailedNames(); }

  // The program's exit status: 1 if a run failed, after naming each such run
  // on standard error, so that a benchmark that measured something wrong
  // fails its caller whatever the table's wording.
  int ExitStatus() const {
    for (const std::string& name : FailedNames()) {
      std::fprintf(stderr, "failed: %s\n", name.c_str());
    }
    return FailedNames().empty() ? 0 : 1;
  }

 private:
  SummaryRuns summary_;
};

}  // namespace dentaku::bench
