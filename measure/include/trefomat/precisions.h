// SPDX-License-Identifier: GPL-3.0-or-later
// From a precision to its stored type. Apart from experiment.h because it
// instantiates with Cislice: only the files that compute in a chosen precision
// compile Boost's MPFR number. A file that runs the templates of run.h or
// session.h in Cislice includes this (or digits.h) before them: they store a
// long double as a Cislice through digits.h's storeAs, which, called with no
// Cislice argument, is found only when declared before them.
#pragma once

#include "trefomat/digits.h"
#include "trefomat/experiment.h"

namespace trefomat {

/// Calls fn with a value of the stored type of p (float, double, long double
/// or Cislice) and returns what it returns. For Cislice, this thread computes
/// in p's digits until fn returns.
template <class Fn>
decltype(auto) vPresnosti(Presnost p, Fn&& fn) {
  switch (p.druh) {
    case Presnost::Druh::Double:
      return fn(double{});
    case Presnost::Druh::Extended:
      return fn(static_cast<long double>(0));
    case Presnost::Druh::Cislice: {
      const NastaveniCislic cislice(p.cislic);
      return fn(Cislice{});
    }
    case Presnost::Druh::Single:
      break;
  }
  return fn(float{});
}

}  // namespace trefomat
