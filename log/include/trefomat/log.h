// SPDX-License-Identifier: GPL-3.0-or-later
// The position log: its number text, its lines, reading a line back, and the
// text of a log file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/types.h"

namespace trefomat {

/// The user's regional decimal separator, kept as its UTF-8 bytes.
class Oddelovac {
 public:
  constexpr Oddelovac() : Oddelovac(U'.') {}
  /// A code point that is no Unicode scalar value, or zero, becomes '.'.
  constexpr explicit Oddelovac(char32_t c) { zakoduj(c); }
  std::string_view bajty() const { return {bajty_, delka_}; }
  char32_t znak() const { return znak_; }
  friend bool operator==(const Oddelovac& a, const Oddelovac& b) { return a.znak_ == b.znak_; }

 private:
  constexpr void zakoduj(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0) c = U'.';
    znak_ = c;
    if (c < 0x80) {
      bajty_[0] = static_cast<char>(c);
      delka_ = 1;
    } else if (c < 0x800) {
      bajty_[0] = static_cast<char>(0xC0 | (c >> 6));
      bajty_[1] = static_cast<char>(0x80 | (c & 0x3F));
      delka_ = 2;
    } else if (c < 0x10000) {
      bajty_[0] = static_cast<char>(0xE0 | (c >> 12));
      bajty_[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bajty_[2] = static_cast<char>(0x80 | (c & 0x3F));
      delka_ = 3;
    } else {
      bajty_[0] = static_cast<char>(0xF0 | (c >> 18));
      bajty_[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bajty_[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bajty_[3] = static_cast<char>(0x80 | (c & 0x3F));
      delka_ = 4;
    }
  }

  char bajty_[4] = {};
  std::uint8_t delka_ = 0;
  char32_t znak_ = U'.';
};

// ---- Number text ----------------------------------------------------------
// General format with 15 significant digits: the exact value rounded to 18
// digits (ties to even), then to 15 (a 16th digit of 5 or more rounds up),
// trailing zeros removed; fixed notation for decimal exponents -3 to 15,
// otherwise d.dddE-x. Zero, also negative zero, is "0". Independent of the C
// locale.
//
// The stored types of the precision experiments, double, long double and
// Cislice (digits.h, any digits), are written in the same layout with the
// fewest digits that read back as the same value in that type (in the
// value's own precision for Cislice).
inline constexpr std::size_t kNejdelsiCisloText = 48;
/// Writes the number text of v into buf (at least kNejdelsiCisloText bytes);
/// returns its length.
std::size_t zapisCislo(char* buf, float v, Oddelovac sep);
std::size_t zapisCislo(char* buf, double v, Oddelovac sep);
std::size_t zapisCislo(char* buf, long double v, Oddelovac sep);
/// Appends the number text of v (float, double, long double or Cislice) to out.
template <class F>
void pridejCislo(std::string& out, F v, Oddelovac sep);
/// The number text of v (float, double, long double or Cislice).
template <class F>
std::string cisloText(F v, Oddelovac sep);

// ---- Text to number -------------------------------------------------------
// Optional spaces, optional sign, digits with at most one separator, an
// optional exponent (E or e, optional sign, optional digits), optional spaces.
// An empty field fails; a field of only the separator reads as 0. The value is
// rounded to float: beyond float's range it fails, below it it becomes 0 or a
// subnormal.
/// True when pole reads as a number; only then is vysledek set.
bool textNaCislo(std::string_view pole, Oddelovac sep, float& vysledek);

// ---- Lines ----------------------------------------------------------------
struct TBod {
  float x = 0;
  float y = 0;
};

/// The fixed header, written for four balls.
std::string_view hlavicka();
/// "0" and the positions of balls 0 to 3; throws std::out_of_range with fewer
/// than four balls.
template <class F>
std::string startovniRadek(const Stul<F>& stul, Oddelovac sep);
/// Appends cas and every ball's position, tab-separated, without a line end.
template <class F>
void pridejDatovyRadek(std::string& out, const Stul<F>& stul, Oddelovac sep);
/// cas and every ball's position, tab-separated, without a line end.
template <class F>
std::string datovyRadek(const Stul<F>& stul, Oddelovac sep);

/// The number of tab characters in radek.
std::size_t pocetTabulatoru(std::string_view radek);
/// The ball count of a log: tabs in its header divided by two, rounded down.
std::size_t pocetKouliLogu(std::string_view hlavicka);

/// The outcome of reading one data line, naming the field that did not convert.
struct CteniRadku {
  bool ok = true;
  std::size_t pole = 0;   // 0-based index of the failed field (0 is the time)
  std::string_view text;  // the failed field's text
};

/// Reads a data line into casRadku and body: the first field is the time, then
/// x and y of each point in turn, and the last field always goes to y of the
/// last point. A field with no place in body is converted but not stored.
/// Stops at the first field that does not convert; what was stored stays.
/// Never writes outside body and never changes its length.
CteniRadku ctiRadek(std::string_view radek, Oddelovac sep, float& casRadku, std::span<TBod> body);
/// ctiRadek's outcome as true when the whole line read.
bool fNactiRadek(std::string_view radek, Oddelovac sep, float& casRadku, std::span<TBod> body);

// ---- File form ------------------------------------------------------------
// A log file's text as lines: CR LF, a lone CR and a lone LF each end a line,
// a zero byte ends the text, and a final line without an ending still counts.
struct TextSouboru {
  std::vector<std::string> radky;
  // False when the last line had no line end; saving keeps it that way.
  bool posledniUkoncen = true;
};
/// Splits a file's bytes into the log's lines; never fails.
TextSouboru rozdelText(std::string_view data);

}  // namespace trefomat
