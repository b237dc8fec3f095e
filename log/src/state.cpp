// SPDX-License-Identifier: GPL-3.0-or-later
#include "state.ipp"

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <limits>

#include "trefomat/decimal.h"

namespace trefomat {

std::string hlavickaStavu(std::size_t pocet) {
  std::string text = "time\ttarget";
  for (std::size_t i = 1; i <= pocet; ++i) {
    for (const char* slozka : {"x", "y", "vx", "vy"}) {
      text += '\t';
      text += std::to_string(i);
      text += '.';
      text += slozka;
    }
  }
  return text;
}

namespace {

// Every float and double is a long double, so one exact text serves all
// three: a binary fraction of p bits below 2^e has at most p - e binary
// places, and as many decimal ones, which printf writes exactly.
void pridejPresneDlouhe(std::string& out, long double v, Oddelovac sep) {
  if (std::isnan(v)) {
    out += "NAN";
    return;
  }
  if (std::isinf(v)) {
    out += v < 0 ? "-INF" : "INF";
    return;
  }
  int e = 0;
  std::frexp(v, &e);
  const int mist = std::max(0, std::numeric_limits<long double>::digits - e);
  const int delka = std::snprintf(nullptr, 0, "%.*Lf", mist, v);
  std::string text(static_cast<std::size_t>(delka) + 1, '\0');
  std::snprintf(text.data(), text.size(), "%.*Lf", mist, v);
  text.pop_back();
  pripojBezNul(out, std::move(text), sep);
}

}  // namespace

template <>
void pridejPresne<float>(std::string& out, const float& v, Oddelovac sep) {
  pridejPresneDlouhe(out, v, sep);
}
template <>
void pridejPresne<double>(std::string& out, const double& v, Oddelovac sep) {
  pridejPresneDlouhe(out, v, sep);
}
template <>
void pridejPresne<long double>(std::string& out, const long double& v, Oddelovac sep) {
  pridejPresneDlouhe(out, v, sep);
}

// from_chars reads long double correctly rounded, and every float and
// double is one: their exact decimals read back as themselves.
template <>
std::optional<float> ctiPresne<float>(std::string_view text) {
  const auto v = ctiDesetinne(text, Oddelovac(U'.'));
  if (!v) return std::nullopt;
  return static_cast<float>(*v);
}
template <>
std::optional<double> ctiPresne<double>(std::string_view text) {
  const auto v = ctiDesetinne(text, Oddelovac(U'.'));
  if (!v) return std::nullopt;
  return static_cast<double>(*v);
}
template <>
std::optional<long double> ctiPresne<long double>(std::string_view text) {
  return ctiDesetinne(text, Oddelovac(U'.'));
}

TREFOMAT_STAV(float)
TREFOMAT_STAV(double)
TREFOMAT_STAV(long double)

}  // namespace trefomat
