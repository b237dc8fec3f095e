// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/digits_text.h"

#include <algorithm>
#include <cstdio>

#include "lines.ipp"
#include "number_layout.h"
#include "state.ipp"
#include "trefomat/decimal.h"

namespace trefomat {
namespace {

// The digits of v in its own precision, rounded to n, as MPFR gives them
// (0.d1d2...dn times 10^E, no sign), and whether they read back as v.
bool cifryCislic(mpfr_srcptr v, std::size_t n, std::string& cifry, mpfr_exp_t& E, mpfr_ptr zpet) {
  char* s = mpfr_get_str(nullptr, &E, 10, n, v, MPFR_RNDN);
  cifry.assign(s + (s[0] == '-' ? 1 : 0));
  mpfr_free_str(s);
  const std::string text = "0." + cifry + "e" + std::to_string(E);
  mpfr_set_str(zpet, text.c_str(), 10, MPFR_RNDN);
  return mpfr_cmpabs(zpet, v) == 0;
}

// A Cislice value's text: the fewest digits that read back as the value in
// its precision, laid out as the other types are.
std::string textCislic(const Cislice& hodnota, Oddelovac sep) {
  mpfr_srcptr v = hodnota.backend().data();
  if (mpfr_zero_p(v)) return "0";
  if (mpfr_nan_p(v)) return "NAN";
  std::string text = mpfr_signbit(v) ? "-" : "";
  if (mpfr_inf_p(v)) return text + "INF";
  const mpfr_prec_t bitu = mpfr_get_prec(v);
  mpfr_t zpet;
  mpfr_init2(zpet, bitu);
  // More digits never read back worse, so the fewest are found by halving
  // between 1 and the count that always reads back.
  std::size_t dole = 1;
  std::size_t nahore = mpfr_get_str_ndigits(10, bitu);
  std::string cifry;
  mpfr_exp_t E = 0;
  while (dole < nahore) {
    const std::size_t n = (dole + nahore) / 2;
    if (cifryCislic(v, n, cifry, E, zpet)) {
      nahore = n;
    } else {
      dole = n + 1;
    }
  }
  cifryCislic(v, nahore, cifry, E, zpet);
  mpfr_clear(zpet);
  while (cifry.size() > 1 && cifry.back() == '0') cifry.pop_back();
  std::string buf(cifry.size() + kMistoRozvrhu, '\0');
  char* konec = rozvrhni(buf.data(), cifry, E, sep);
  buf.resize(static_cast<std::size_t>(konec - buf.data()));
  return text + buf;
}

}  // namespace

// By value as the template has it for the hardware types.
template <>
void pridejCislo<Cislice>(std::string& out,
                          Cislice v,  // NOLINT(performance-unnecessary-value-param)
                          Oddelovac sep) {
  out += textCislic(v, sep);
}

template <>
std::string cisloText<Cislice>(Cislice v,  // NOLINT(performance-unnecessary-value-param)
                               Oddelovac sep) {
  return textCislic(v, sep);
}

TREFOMAT_RADKY(Cislice)

// A binary fraction of p bits below 2^E has at most p - E binary places, and
// as many decimal ones, which MPFR's printf writes exactly.
template <>
void pridejPresne<Cislice>(std::string& out, const Cislice& v, Oddelovac sep) {
  mpfr_srcptr x = v.backend().data();
  if (mpfr_nan_p(x)) {
    out += "NAN";
    return;
  }
  if (mpfr_inf_p(x)) {
    out += mpfr_signbit(x) ? "-INF" : "INF";
    return;
  }
  if (mpfr_zero_p(x)) {
    out += mpfr_signbit(x) ? "-0" : "0";
    return;
  }
  const long mist =
      std::max<long>(0, static_cast<long>(mpfr_get_prec(x)) - static_cast<long>(mpfr_get_exp(x)));
  const int delka = mpfr_snprintf(nullptr, 0, "%.*RNf", static_cast<int>(mist), x);
  std::string text(static_cast<std::size_t>(delka) + 1, '\0');
  mpfr_snprintf(text.data(), text.size(), "%.*RNf", static_cast<int>(mist), x);
  text.pop_back();
  pripojBezNul(out, std::move(text), sep);
}

template <>
std::optional<Cislice> ctiPresne<Cislice>(std::string_view text) {
  // Checked as every other decimal, then read by MPFR in the thread's digits.
  if (!ctiDesetinne(text, Oddelovac(U'.'))) return std::nullopt;
  return Cislice(sTeckou(text, Oddelovac(U'.')));
}

TREFOMAT_STAV(Cislice)

}  // namespace trefomat
