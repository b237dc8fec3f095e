// SPDX-License-Identifier: GPL-3.0-or-later
// Steps per second on the timed run's loop from the initial scene.
#include <benchmark/benchmark.h>

#include <ctime>

#include "trefomat/ensemble.h"
#include "trefomat/experiment.h"
#include "trefomat/lyapunov.h"
#include "trefomat/precisions.h"
#include "trefomat/run.h"

namespace trefomat {
namespace {

// Each iteration is one event step; the target moves like the timer's.
// kFullOrder times the step that predicts every ordered pair and every wall,
// which krok replaces.
template <bool kWithLine, bool kFullOrder = false>
void BM_Step(benchmark::State& state) {
  Simulace sim;
  sim.postavScenu();
  float cil = cilPoStisku(0);
  std::string line;
  for ([[maybe_unused]] auto _ : state) {
    if (!(sim.stul.cas < cil)) cil = single(static_cast<long double>(cil) + kCasZaTik);
    if constexpr (kFullOrder) {
      sim.krokVPlnemPoradi(cil);
    } else {
      sim.krok(cil);
    }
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
BENCHMARK(BM_Step<false, true>)->Name("step_full_order");

void BM_NumberText(benchmark::State& state) {
  char buf[kNejdelsiCisloText];
  float v = 50.1f;
  for ([[maybe_unused]] auto _ : state) {
    benchmark::DoNotOptimize(zapisCislo(buf, v, Oddelovac{}));
    v += 0.37f;
    if (v > 200) v = 16.5f;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_NumberText);

// Predictability horizons: 1,000 runs of 5,000 ticks each (the threshold is
// never reached), across offsets and all three precisions, on 1 and 2
// threads. Items are runs.
void BM_Horizons(benchmark::State& state) {
  std::vector<Pokus> pokusy;
  pokusy.reserve(1000);
  for (int i = 0; i < 1000; ++i) {
    pokusy.push_back({{0, 1e-3L * (1 + i % 100)}, static_cast<Presnost>(i % 3)});
  }
  for ([[maybe_unused]] auto _ : state) {
    const auto v = horizonty(pokusy, 1e30L, 5000, static_cast<int>(state.range(0)));
    benchmark::DoNotOptimize(v.data());
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(pokusy.size()));
}
BENCHMARK(BM_Horizons)
    ->Name("horizon_runs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// horizon --ensemble 1000 --radius 1e-12 --precision extended --summary on 1
// and 2 threads: the directions, the runs and their statistics. Items are runs.
void BM_Ensemble(benchmark::State& state) {
  constexpr int kBehu = 1000;
  for ([[maybe_unused]] auto _ : state) {
    std::vector<Pokus> pokusy;
    pokusy.reserve(kBehu);
    for (int i = 0; i < kBehu; ++i)
      pokusy.push_back({posunVeSmeru(1e-12L, uhelSmeru(1, i)), Presnost::Extended});
    const auto v = horizonty(pokusy, 10, 20000, static_cast<int>(state.range(0)));
    std::vector<std::optional<long double>> h;
    h.reserve(v.size());
    for (const VysledekHorizontu& x : v) h.push_back(x.horizont);
    benchmark::DoNotOptimize(shrn(h).prumer);
  }
  state.SetItemsProcessed(state.iterations() * kBehu);
}
BENCHMARK(BM_Ensemble)
    ->Name("ensemble_runs")
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// One horizon run (threshold 10, offset 1e-12 across the path) in long double
// and in 50 digits: the time per event of each and their ratio, as counters.
template <class F>
long long udalostiDoHorizontu() {
  Kulecnik<F> sim;
  sim.postavScenu(Posun({0, "0", "0"}, {1e-12L, "1e-12", "1e-12"}));
  F cil = cilPoStisku(sim.stul.cas);
  long long udalosti = 0;
  while (static_cast<long double>(sim.fVzdalenost()) < 10) tik(sim, cil, [&] { ++udalosti; });
  return udalosti;
}

// CPU time of this thread in nanoseconds: the machine is shared.
double casVlakna() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e9 + static_cast<double>(t.tv_nsec);
}

void BM_DigitsVsExtended(benchmark::State& state) {
  double casy[2] = {};
  long long udalosti[2] = {};
  const Presnost presnosti[2] = {Presnost::Extended, Presnost::naCislice(50)};
  for ([[maybe_unused]] auto _ : state) {
    for (int i = 0; i < 2; ++i) {
      const double zacatek = casVlakna();
      udalosti[i] +=
          vPresnosti(presnosti[i], [](auto typ) { return udalostiDoHorizontu<decltype(typ)>(); });
      casy[i] += casVlakna() - zacatek;
    }
  }
  const double extended = casy[0] / static_cast<double>(udalosti[0]);
  const double digits50 = casy[1] / static_cast<double>(udalosti[1]);
  state.counters["extended_ns_per_event"] = extended;
  state.counters["digits50_ns_per_event"] = digits50;
  state.counters["ratio"] = digits50 / extended;
}
BENCHMARK(BM_DigitsVsExtended)->Name("horizon_digits50_vs_extended")->Unit(benchmark::kMillisecond);

// The Lyapunov estimate of the first game in double precision; items are
// simulated time units.
void BM_Lyapunov(benchmark::State& state) {
  Kulecnik<double> sim;
  sim.postavScenu();
  sim.stul.koule.resize(2);
  sim.stul.pocet = 2;
  constexpr long double kCas = 1e5;
  for ([[maybe_unused]] auto _ : state)
    benchmark::DoNotOptimize(lyapunov(sim.stul, {10, kCas}).lambda);
  state.SetItemsProcessed(state.iterations() * static_cast<long>(kCas));
}
BENCHMARK(BM_Lyapunov)->Name("lyapunov_time_units")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace trefomat
