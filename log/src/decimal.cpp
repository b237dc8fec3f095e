// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/decimal.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "float_chars.h"

namespace trefomat {
namespace {

bool cislice(char c) { return c >= '0' && c <= '9'; }

// The digits from i on; returns how many.
std::size_t preskocCislice(std::string_view s, std::size_t& i) {
  const std::size_t zacatek = i;
  while (i < s.size() && cislice(s[i])) ++i;
  return i - zacatek;
}

// [+-]? (digits [.] digits? | . digits) ([eE] [+-]? digits)?, scanned in one
// pass, so that no length of text costs more than its characters.
bool jeDesetinne(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t cifer = preskocCislice(s, i);
  if (i < s.size() && s[i] == '.') {
    ++i;
    cifer += preskocCislice(s, i);
  }
  if (cifer == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    if (preskocCislice(s, i) == 0) return false;
  }
  return i == s.size();
}

// The power of ten of the first significant digit of a text of the form
// above, or nullopt for zero; saturated far beyond any floating type's range.
std::optional<long long> radPrvniCislice(std::string_view s) {
  constexpr long long kMez = 1'000'000'000'000LL;
  const std::size_t e = std::min(s.find_first_of("eE"), s.size());
  long long exponent = 0;
  if (e < s.size()) {
    std::size_t i = e + 1;
    const bool zaporny = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    for (; i < s.size(); ++i) exponent = std::min(kMez, exponent * 10 + (s[i] - '0'));
    if (zaporny) exponent = -exponent;
  }
  const std::string_view mantisa = s.substr(0, e);
  const std::size_t tecka = std::min(mantisa.find('.'), mantisa.size());
  const std::size_t prvni = mantisa.find_first_of("123456789");
  if (prvni == std::string_view::npos) return std::nullopt;
  const long long rad = prvni < tecka ? static_cast<long long>(tecka - prvni) - 1
                                      : -static_cast<long long>(prvni - tecka);
  return rad + exponent;
}

}  // namespace

std::string sTeckou(std::string_view text, Oddelovac regionalni) {
  std::string s;
  s.reserve(text.size());
  const std::string_view sep = regionalni.bajty();
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, sep.size()) == sep) {
      s += '.';
      i += sep.size();
    } else {
      s += text[i++];
    }
  }
  if (s.starts_with('+')) s.erase(0, 1);
  return s;
}

namespace {

// The value in v, or why there is none.
std::optional<VadaDesetinneho> rozeber(std::string_view text, Oddelovac regionalni,
                                       long double& v) {
  // The sign is checked on the text as typed: "+-1" must not pass once the
  // plus is dropped.
  if (text.starts_with('+') && text.size() > 1 && (text[1] == '+' || text[1] == '-'))
    return VadaDesetinneho::NeniCislo;
  const std::string s = sTeckou(text, regionalni);
  if (!jeDesetinne(s)) return VadaDesetinneho::NeniCislo;
  const char* konec = s.data() + s.size();
  const auto [kde, ec] = ctiPlovouci(s.data(), konec, v);
  if (kde != konec) return VadaDesetinneho::NeniCislo;
  if (ec == std::errc() && std::isfinite(v)) return std::nullopt;
  // Out of range leaves v as it was: the digits tell which way.
  const std::optional<long long> rad = radPrvniCislice(s);
  return rad && *rad < 0 ? VadaDesetinneho::PrilisMale : VadaDesetinneho::PrilisVelke;
}

}  // namespace

std::optional<long double> ctiDesetinne(std::string_view text, Oddelovac regionalni) {
  long double v = 0;
  if (rozeber(text, regionalni, v)) return std::nullopt;
  return v;
}

std::optional<VadaDesetinneho> vadaDesetinneho(std::string_view text, Oddelovac regionalni) {
  long double v = 0;
  return rozeber(text, regionalni, v);
}

}  // namespace trefomat
