// SPDX-License-Identifier: GPL-3.0-or-later
// Floating-point from_chars and to_chars for the log's number text.
// Emscripten's libc++ 13 has neither; there the C library's correctly rounded
// strtof, strtod, strtold and printf stand in, which read and write as
// <charconv> does because the module's only locale is "C". Every other build
// calls <charconv> itself.
#pragma once

#include <charconv>

#ifdef __EMSCRIPTEN__
#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <type_traits>
#endif

namespace trefomat {

/// std::from_chars(prvni, posledni, v) in the general format.
template <class F>
std::from_chars_result ctiPlovouci(const char* prvni, const char* posledni, F& v) {
#ifndef __EMSCRIPTEN__
  return std::from_chars(prvni, posledni, v);
#else
  // strto* skip spaces and take a plus, hexadecimal, inf and nan, which
  // from_chars refuses. A copy as long as the text, however long a user
  // types it: from_chars reads any length, and a fixed buffer would refuse
  // or cut what the desktop reads.
  const auto delka = static_cast<std::size_t>(posledni - prvni);
  if (delka == 0 || *prvni == ' ' || *prvni == '+') return {prvni, std::errc::invalid_argument};
  std::string text(prvni, delka);
  for (char& c : text) {
    if (!((c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+'))
      c = '\0';
  }
  char* konec = nullptr;
  errno = 0;
  F hodnota;
  if constexpr (std::is_same_v<F, float>) {
    hodnota = std::strtof(text.c_str(), &konec);
  } else if constexpr (std::is_same_v<F, double>) {
    hodnota = std::strtod(text.c_str(), &konec);
  } else {
    hodnota = std::strtold(text.c_str(), &konec);
  }
  if (konec == text.c_str()) return {prvni, std::errc::invalid_argument};
  const char* kde = prvni + (konec - text.c_str());
  if (errno == ERANGE) return {kde, std::errc::result_out_of_range};
  v = hodnota;
  return {kde, std::errc()};
#endif
}

#ifdef __EMSCRIPTEN__
namespace detail {
template <class F>
int tiskniVedecky(char* buf, std::size_t velikost, F v, int presnost) {
  if constexpr (std::is_same_v<F, long double>) {
    return std::snprintf(buf, velikost, "%.*Le", presnost, v);
  } else {
    return std::snprintf(buf, velikost, "%.*e", presnost, static_cast<double>(v));
  }
}

template <class F>
std::to_chars_result zkopiruj(char* prvni, char* posledni, const char* text, int delka) {
  if (delka < 0 || delka > posledni - prvni) return {posledni, std::errc::value_too_large};
  std::memcpy(prvni, text, static_cast<std::size_t>(delka));
  return {prvni + delka, std::errc()};
}
}  // namespace detail
#endif

/// std::to_chars(prvni, posledni, v, std::chars_format::scientific, presnost).
template <class F>
std::to_chars_result zapisVedecky(char* prvni, char* posledni, F v, int presnost) {
#ifndef __EMSCRIPTEN__
  return std::to_chars(prvni, posledni, v, std::chars_format::scientific, presnost);
#else
  char text[128];
  const int delka = detail::tiskniVedecky(text, sizeof text, v, presnost);
  return detail::zkopiruj<F>(prvni, posledni, text, delka);
#endif
}

/// std::to_chars(prvni, posledni, v, std::chars_format::scientific): the
/// fewest digits that read back as v, the nearest such where there are
/// several.
template <class F>
std::to_chars_result zapisVedecky(char* prvni, char* posledni, F v) {
#ifndef __EMSCRIPTEN__
  return std::to_chars(prvni, posledni, v, std::chars_format::scientific);
#else
  // printf rounds correctly, so the first precision that reads back is the
  // shortest text and, of those, the nearest.
  char text[128];
  int delka = 0;
  for (int presnost = 0; presnost < std::numeric_limits<F>::max_digits10; ++presnost) {
    delka = detail::tiskniVedecky(text, sizeof text, v, presnost);
    F zpet{};
    if (ctiPlovouci(text, text + delka, zpet).ec == std::errc() && zpet == v) break;
  }
  return detail::zkopiruj<F>(prvni, posledni, text, delka);
#endif
}

}  // namespace trefomat
