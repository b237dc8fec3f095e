// SPDX-License-Identifier: GPL-3.0-or-later
// The whole Lyapunov spectrum of the first game, as lyapunov --spectrum runs
// it by default: from a random orthonormal basis, after a transient of 3000
// time units. Items are the averaged time units only (the transient adds
// 0.03 % to 1e7), the target at least 1e8 per second in double.
#include <benchmark/benchmark.h>

#include "trefomat/first_game.h"
#include "trefomat/spectrum.h"

namespace trefomat {
namespace {

template <class F>
void BM_Spektrum(benchmark::State& state) {
  const Stul<F> start = prvniHra<F>();
  constexpr long double kCas = 1e7;
  for ([[maybe_unused]] auto _ : state) benchmark::DoNotOptimize(spektrum(start, {kCas}).lambda);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kCas));
}
BENCHMARK(BM_Spektrum<double>)->Name("spectrum_time_units/double")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Spektrum<long double>)
    ->Name("spectrum_time_units/extended")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trefomat
