// SPDX-License-Identifier: GPL-3.0-or-later
// law --references: both sweeps of independent references on 1 and 2
// threads, the states of the references included. Wall time, as the threads
// share the work; the target is 1.8 times as fast on 2 as on 1. A smaller
// law than the default (4 references, 6 decades of 20 runs, 20 to 60 digits
// along), so that one iteration takes seconds, not a minute.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "trefomat/law.h"

namespace trefomat {
namespace {

void BM_ZakonReferenci(benchmark::State& state) {
  const std::vector<int> dekady{3, 4, 5, 6, 7, 8};
  std::vector<Presnost> podel;
  for (int c = 20; c <= 60; c += 10) {
    const auto p = presnostZNazvu("digits:" + std::to_string(c));
    if (!p) {
      state.SkipWithError("built without numbers of any digits");
      return;
    }
    podel.push_back(*p);
  }
  NastaveniZakona n;
  n.vlaken = static_cast<int>(state.range(0));
  constexpr int kReferenci = 4;
  for ([[maybe_unused]] auto _ : state) {
    const auto z = zakonReferenci(dekady, 20, 1, Presnost::Extended, podel, n, kReferenci);
    benchmark::DoNotOptimize(z.data());
  }
  state.SetItemsProcessed(state.iterations() * kReferenci);
}
BENCHMARK(BM_ZakonReferenci)
    ->Name("law_references/jobs")
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kSecond);

}  // namespace
}  // namespace trefomat
