// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/digits.h"

#include <cmath>

namespace trefomat {
namespace {

// MPFR keeps caches per thread (constants, integer pools); a worker thread
// that computed in Cislice frees them when it ends.
struct UklidVlakna {
  ~UklidVlakna() { mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE); }
};
thread_local UklidVlakna uklid;

}  // namespace

NastaveniCislic::NastaveniCislic(int cislic) : predchozi_(ZakladCislic::default_precision()) {
  static_cast<void>(&uklid);
  ZakladCislic::default_precision(static_cast<unsigned>(cislic));
}

NastaveniCislic::~NastaveniCislic() { ZakladCislic::default_precision(predchozi_); }

int cisliceHodnoty(const Cislice& v) {
  return static_cast<int>(
      std::floor(static_cast<double>(mpfr_get_prec(v.backend().data())) * std::log10(2.0)));
}

}  // namespace trefomat
