// SPDX-License-Identifier: GPL-3.0-or-later
// A real number of as many decimal digits as a run asks for, set at run time:
// MPFR through Boost.Multiprecision. The precision experiments beyond long
// double hold every stored value in it and compute in it too.
#pragma once

#include <boost/multiprecision/mpfr.hpp>

#include <type_traits>

#include "trefomat/core.h"
#include "trefomat/fp.h"

namespace trefomat {

/// Boost's MPFR number with the default precision kept per thread. Boost 1.74
/// keeps one for the whole process, and its arithmetic sets it to the
/// precision of the operands for the moment of each operation, so threads
/// computing in different precisions would hand each other theirs. Every
/// value made on a thread, a copy too, gets the digits of its thread; an
/// assignment rounds to the digits of its target. So the values of one run
/// keep one precision, and an assignment never reallocates.
class ZakladCislic : public boost::multiprecision::mpfr_float_backend<0> {
 public:
  using Zaklad = boost::multiprecision::mpfr_float_backend<0>;

  ZakladCislic() : Zaklad(0L, cislice()) {}
  ZakladCislic(const ZakladCislic& o) : Zaklad(static_cast<const Zaklad&>(o), cislice()) {}
  ZakladCislic(ZakladCislic&&) noexcept = default;
  template <class V>
  ZakladCislic(const V& v) : Zaklad(v, cislice()) {}  // NOLINT: implicit, as Boost's own
  ZakladCislic& operator=(const ZakladCislic& o) {
    if (this != &o) mpfr_set(data(), o.data(), MPFR_RNDN);
    return *this;
  }
  ZakladCislic& operator=(ZakladCislic&&) noexcept = default;
  template <class V>
  ZakladCislic& operator=(const V& v) {
    Zaklad::operator=(v);
    return *this;
  }
  ~ZakladCislic() = default;

  /// The decimal digits of this thread's new values.
  static unsigned default_precision() noexcept { return cislice(); }
  static void default_precision(unsigned d) noexcept { cislice() = d; }

 private:
  static unsigned& cislice() noexcept {
    static thread_local unsigned d = 50;
    return d;
  }
};

// Boost picks its generic operations over MPFR's for a derived backend; these
// send every one the number uses straight to MPFR's.
#define TREFOMAT_CISLICE_2(op)                                                              \
  inline void op(ZakladCislic& r, const ZakladCislic& a) {                                  \
    using boost::multiprecision::backends::op;                                              \
    op(static_cast<ZakladCislic::Zaklad&>(r), static_cast<const ZakladCislic::Zaklad&>(a)); \
  }
#define TREFOMAT_CISLICE_3(op)                                                             \
  inline void op(ZakladCislic& r, const ZakladCislic& a, const ZakladCislic& b) {          \
    using boost::multiprecision::backends::op;                                             \
    op(static_cast<ZakladCislic::Zaklad&>(r), static_cast<const ZakladCislic::Zaklad&>(a), \
       static_cast<const ZakladCislic::Zaklad&>(b));                                       \
  }
TREFOMAT_CISLICE_2(eval_add)
TREFOMAT_CISLICE_2(eval_subtract)
TREFOMAT_CISLICE_2(eval_multiply)
TREFOMAT_CISLICE_2(eval_divide)
TREFOMAT_CISLICE_2(eval_sqrt)
TREFOMAT_CISLICE_2(eval_fabs)
TREFOMAT_CISLICE_2(eval_abs)
TREFOMAT_CISLICE_2(eval_floor)
TREFOMAT_CISLICE_2(eval_ceil)
TREFOMAT_CISLICE_2(eval_trunc)
TREFOMAT_CISLICE_2(eval_exp)
TREFOMAT_CISLICE_2(eval_log)
TREFOMAT_CISLICE_3(eval_add)
TREFOMAT_CISLICE_3(eval_subtract)
TREFOMAT_CISLICE_3(eval_multiply)
TREFOMAT_CISLICE_3(eval_divide)
TREFOMAT_CISLICE_3(eval_pow)
#undef TREFOMAT_CISLICE_2
#undef TREFOMAT_CISLICE_3
inline int eval_fpclassify(const ZakladCislic& a) {
  return boost::multiprecision::backends::eval_fpclassify(
      static_cast<const ZakladCislic::Zaklad&>(a));
}
inline bool eval_eq(const ZakladCislic& a, const ZakladCislic& b) {
  return mpfr_equal_p(a.data(), b.data()) != 0;
}
inline bool eval_lt(const ZakladCislic& a, const ZakladCislic& b) {
  return mpfr_less_p(a.data(), b.data()) != 0;
}
inline bool eval_gt(const ZakladCislic& a, const ZakladCislic& b) {
  return mpfr_greater_p(a.data(), b.data()) != 0;
}
// Against a plain number without making a number of it first; the number
// compares only NaN-free values here.
template <class V>
requires std::is_arithmetic_v<V>
int porovnejCislice(const ZakladCislic& a, V b) {
  if constexpr (std::is_floating_point_v<V>) {
    return mpfr_cmp_ld(a.data(), b);
  } else if constexpr (std::is_signed_v<V>) {
    return mpfr_cmp_si(a.data(), static_cast<long>(b));
  } else {
    return mpfr_cmp_ui(a.data(), static_cast<unsigned long>(b));
  }
}
template <class V>
requires std::is_arithmetic_v<V>
bool eval_eq(const ZakladCislic& a, const V& b) { return porovnejCislice(a, b) == 0; }
template <class V>
requires std::is_arithmetic_v<V>
bool eval_lt(const ZakladCislic& a, const V& b) { return porovnejCislice(a, b) < 0; }
template <class V>
requires std::is_arithmetic_v<V>
bool eval_gt(const ZakladCislic& a, const V& b) { return porovnejCislice(a, b) > 0; }
inline void eval_convert_to(long double* r, const ZakladCislic& a) {
  *r = mpfr_get_ld(a.data(), MPFR_RNDN);
}
inline void eval_convert_to(double* r, const ZakladCislic& a) {
  *r = mpfr_get_d(a.data(), MPFR_RNDN);
}

}  // namespace trefomat

template <>
struct boost::multiprecision::number_category<trefomat::ZakladCislic>
    : boost::mpl::int_<boost::multiprecision::number_kind_floating_point> {};

namespace trefomat {

/// A real number of the thread's digits (nastavCislice).
using Cislice = boost::multiprecision::number<ZakladCislic, boost::multiprecision::et_off>;

/// No predicted event, exact in any digits.
template <>
inline const Cislice kBezUdalosti<Cislice> = Cislice(1e9);

/// Sets the decimal digits of this thread's new Cislice values until the
/// object ends, then restores the previous ones; frees MPFR's caches of the
/// thread when the thread ends.
class NastaveniCislic {
 public:
  explicit NastaveniCislic(int cislic);
  ~NastaveniCislic();
  NastaveniCislic(const NastaveniCislic&) = delete;
  NastaveniCislic& operator=(const NastaveniCislic&) = delete;

 private:
  unsigned predchozi_;
};

/// The digits of a value's precision (rounded down).
int cisliceHodnoty(const Cislice& v);

/// The stored Cislice: the value itself; NaN is an invalid operation and an
/// infinity an overflow, as for the hardware types.
template <class F>
requires std::is_same_v<F, Cislice>
inline F storeAs(Cislice v) {
  if (!mpfr_number_p(v.backend().data())) [[unlikely]] {
    throwFloatError(mpfr_nan_p(v.backend().data()) ? FloatError::Kind::Invalid
                                                   : FloatError::Kind::Overflow);
  }
  return v;
}

/// a / b, with division by zero and 0/0 the program's error.
inline Cislice divide(const Cislice& a, const Cislice& b) {
  if (b == 0) [[unlikely]] {
    throwFloatError(a == 0 || mpfr_nan_p(a.backend().data()) ? FloatError::Kind::Invalid
                                                             : FloatError::Kind::DivisionByZero);
  }
  return a / b;
}

/// The next value of v's precision above v.
inline Cislice nextAbove(Cislice v) {
  mpfr_nextabove(v.backend().data());
  return v;
}

extern template class Kulecnik<Cislice>;

}  // namespace trefomat
