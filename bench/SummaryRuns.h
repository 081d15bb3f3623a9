#pragma once
// The runs that the summaries after a benchmark's table are made of: of
// repeated runs (--benchmark_repetitions) the median, which comes with or
// without --benchmark_report_aggregates_only; otherwise the plain run. A run
// that failed counts for nothing.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

#include <unistd.h>

namespace dentaku::bench {

using Run = benchmark::BenchmarkReporter::Run;

// Google Benchmark 1.8 replaced Run::error_occurred with Run::skipped; this
// is the one place that reads it.
inline bool Failed(const Run& run) { return run.error_occurred; }

class SummaryRuns {
 public:
  // Takes what a reporter's ReportRuns receives: the plain runs and the
  // aggregates come in separate calls.
  void Add(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
      if (Failed(run)) continue;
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

 private:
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

 private:
  SummaryRuns summary_;
};

}  // namespace dentaku::bench
