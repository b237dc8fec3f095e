// SPDX-License-Identifier: GPL-3.0-or-later
// The emulated x87 format against the hardware's long double: each operation
// over operands like the model's (floats at the table's scales and the
// extended results made from them), and the event step computing in each.
// Natively the hardware wins; the figures show what the web build's
// arithmetic costs per operation where it runs as plain integer code.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "trefomat/core.h"
#include "trefomat/run.h"

namespace trefomat {
namespace {

template <class L>
std::vector<L> operandy() {
  std::mt19937_64 rng(5);
  std::vector<L> v;
  v.reserve(1024);
  for (int i = 0; i < 1024; ++i) {
    // A float of the table's scales, or a quotient of two: 64 bits set.
    const auto f = static_cast<float>(static_cast<double>(rng() % 2000000 + 1) / 10000);
    const L l = widen<L>(f);
    v.push_back(i % 2 ? l : l / L(3));
  }
  return v;
}

template <class L, class Op>
void operace(benchmark::State& state, Op op) {
  const std::vector<L> v = operandy<L>();
  std::size_t i = 0;
  for ([[maybe_unused]] auto _ : state) {
    L r = op(v[i], v[(i + 1) & 1023]);
    benchmark::DoNotOptimize(r);
    i = (i + 1) & 1023;
  }
  state.SetItemsProcessed(state.iterations());
}

template <class L>
void BM_Add(benchmark::State& s) {
  operace<L>(s, [](const L& a, const L& b) { return a + b; });
}
template <class L>
void BM_Sub(benchmark::State& s) {
  operace<L>(s, [](const L& a, const L& b) { return a - b; });
}
template <class L>
void BM_Mul(benchmark::State& s) {
  operace<L>(s, [](const L& a, const L& b) { return a * b; });
}
template <class L>
void BM_Div(benchmark::State& s) {
  operace<L>(s, [](const L& a, const L& b) { return a / b; });
}
template <class L>
void BM_Sqrt(benchmark::State& s) {
  using std::sqrt;
  operace<L>(s, [](const L& a, const L&) { return sqrt(a); });
}
template <class L>
void BM_ToFloat(benchmark::State& s) {
  operace<L>(s, [](const L& a, const L&) { return storeAs<float>(a); });
}

BENCHMARK(BM_Add<long double>)->Name("x87/add/hardware");
BENCHMARK(BM_Add<X87>)->Name("x87/add/emulated");
BENCHMARK(BM_Sub<long double>)->Name("x87/sub/hardware");
BENCHMARK(BM_Sub<X87>)->Name("x87/sub/emulated");
BENCHMARK(BM_Mul<long double>)->Name("x87/mul/hardware");
BENCHMARK(BM_Mul<X87>)->Name("x87/mul/emulated");
BENCHMARK(BM_Div<long double>)->Name("x87/div/hardware");
BENCHMARK(BM_Div<X87>)->Name("x87/div/emulated");
BENCHMARK(BM_Sqrt<long double>)->Name("x87/sqrt/hardware");
BENCHMARK(BM_Sqrt<X87>)->Name("x87/sqrt/emulated");
BENCHMARK(BM_ToFloat<long double>)->Name("x87/to_float/hardware");
BENCHMARK(BM_ToFloat<X87>)->Name("x87/to_float/emulated");

// The event step of the start scene, as the step benchmark, in each format.
template <class L>
void BM_StepIn(benchmark::State& state) {
  Kulecnik<float, L> sim;
  sim.postavScenu();
  float cil = cilPoStisku(0);
  for ([[maybe_unused]] auto _ : state) {
    if (!(sim.stul.cas < cil)) cil = single(static_cast<long double>(cil) + kCasZaTik);
    sim.krok(cil);
  }
  state.SetItemsProcessed(state.iterations());
}
#ifndef TREFOMAT_SOFT_X87
BENCHMARK(BM_StepIn<long double>)->Name("x87/step/hardware");
BENCHMARK(BM_StepIn<X87>)->Name("x87/step/emulated");
#endif

}  // namespace
}  // namespace trefomat
