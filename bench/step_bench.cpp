// SPDX-License-Identifier: GPL-3.0-or-later
// Steps per second on the timed run's loop from the initial scene.
#include <benchmark/benchmark.h>

#include "trefomat/run.h"

namespace trefomat {
namespace {

// Each iteration is one event step; the target moves like the timer's.
template <bool kWithLine>
void BM_Step(benchmark::State& state) {
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(0);
  std::string line;
  for (auto _ : state) {
    if (!(sim.stul.cas < cil)) cil = single(static_cast<long double>(cil) + kCasZaTik);
    sim.krok(cil);
    if constexpr (kWithLine) {
      line.clear();
      pridejDatovyRadek(line, sim.stul, Oddelovac{});
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Step<false>)->Name("step");
BENCHMARK(BM_Step<true>)->Name("step_with_line");

void BM_NumberText(benchmark::State& state) {
  char buf[kNejdelsiCisloText];
  float v = 50.1f;
  for (auto _ : state) {
    benchmark::DoNotOptimize(zapisCislo(buf, v, Oddelovac{}));
    v += 0.37f;
    if (v > 200) v = 16.5f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

}  // namespace
}  // namespace trefomat
