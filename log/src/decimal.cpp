// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/decimal.h"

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

std::optional<long double> ctiDesetinne(std::string_view text, Oddelovac regionalni) {
  // The sign is checked on the text as typed: "+-1" must not pass once the
  // plus is dropped.
  if (text.starts_with('+') && text.size() > 1 && (text[1] == '+' || text[1] == '-'))
    return std::nullopt;
  const std::string s = sTeckou(text, regionalni);
  if (!jeDesetinne(s)) return std::nullopt;
  long double v = 0;
  const char* konec = s.data() + s.size();
  const auto [kde, ec] = ctiPlovouci(s.data(), konec, v);
  if (ec != std::errc() || kde != konec || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace trefomat
