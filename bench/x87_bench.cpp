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

// Each operation on the hardware and emulated, side by side.
// NOLINTBEGIN(bugprone-macro-parentheses): fn names a template.
#define TREFOMAT_X87_BENCH(fn, name)                         \
  BENCHMARK(fn<long double>)->Name("x87/" name "/hardware"); \
  BENCHMARK(fn<X87>)->Name("x87/" name "/emulated")
// NOLINTEND(bugprone-macro-parentheses)
TREFOMAT_X87_BENCH(BM_Add, "add");
TREFOMAT_X87_BENCH(BM_Sub, "sub");
TREFOMAT_X87_BENCH(BM_Mul, "mul");
TREFOMAT_X87_BENCH(BM_Div, "div");
TREFOMAT_X87_BENCH(BM_Sqrt, "sqrt");
TREFOMAT_X87_BENCH(BM_ToFloat, "to_float");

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
