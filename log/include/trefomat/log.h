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

// The user's regional decimal separator, kept as its UTF-8 bytes.
class Separator {
 public:
  constexpr Separator() : Separator(U'.') {}
  // A code point that is not a valid Unicode scalar value falls back to '.'.
  constexpr explicit Separator(char32_t c) { encode(c); }
  std::string_view text() const { return {bytes_, len_}; }
  char32_t codePoint() const { return code_; }
  friend bool operator==(const Separator& a, const Separator& b) { return a.code_ == b.code_; }

 private:
  constexpr void encode(char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF) || c == 0) c = U'.';
    code_ = c;
    if (c < 0x80) {
      bytes_[0] = static_cast<char>(c);
      len_ = 1;
    } else if (c < 0x800) {
      bytes_[0] = static_cast<char>(0xC0 | (c >> 6));
      bytes_[1] = static_cast<char>(0x80 | (c & 0x3F));
      len_ = 2;
    } else if (c < 0x10000) {
      bytes_[0] = static_cast<char>(0xE0 | (c >> 12));
      bytes_[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes_[2] = static_cast<char>(0x80 | (c & 0x3F));
      len_ = 3;
    } else {
      bytes_[0] = static_cast<char>(0xF0 | (c >> 18));
      bytes_[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      bytes_[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      bytes_[3] = static_cast<char>(0x80 | (c & 0x3F));
      len_ = 4;
    }
  }

  char bytes_[4] = {};
  std::uint8_t len_ = 0;
  char32_t code_ = U'.';
};

// ---- Number text ----------------------------------------------------------
// General format with 15 significant digits: the exact value rounded to 18
// digits (ties to even), then to 15 (a 16th digit of 5 or more rounds up),
// trailing zeros removed; fixed notation for decimal exponents -3 to 15,
// otherwise d.dddE-x. Zero, also negative zero, is "0". Independent of the C
// locale.
inline constexpr std::size_t kMaxCisloText = 32;
// Writes into buf (at least kMaxCisloText bytes) and returns the length.
std::size_t formatCislo(char* buf, float v, Separator sep);
void appendCislo(std::string& out, float v, Separator sep);
std::string cisloText(float v, Separator sep);

// ---- Text to number -------------------------------------------------------
// Optional spaces, optional sign, digits with at most one separator, an
// optional exponent (E or e, optional sign, optional digits), optional spaces.
// An empty field fails; a field of only the separator reads as 0. The value is
// rounded to float: beyond float's range it fails, below it it becomes 0 or a
// subnormal.
bool textNaCislo(std::string_view pole, Separator sep, float& vysledek);

// ---- Lines ----------------------------------------------------------------
struct TBod {
  float x = 0;
  float y = 0;
};

// The fixed header, written for four balls.
std::string_view hlavicka();
// "0" and the positions of balls 0 to 3.
std::string startovniRadek(const TStul& stul, Separator sep);
// cas and every ball's position.
void appendDatovyRadek(std::string& out, const TStul& stul, Separator sep);
std::string datovyRadek(const TStul& stul, Separator sep);

// Tabs in the header divided by two, rounded towards zero.
std::size_t pocetTabulatoru(std::string_view radek);
std::size_t pocetKouliLogu(std::string_view hlavicka);

// The outcome of reading one data line, naming the field that did not convert.
struct CteniRadku {
  bool ok = true;
  std::size_t pole = 0;   // 0-based index of the failed field (0 is the time)
  std::string_view text;  // the failed field's text
};

// Reads a data line into casRadku and body: the first field is the time,
// then x and y of each point in turn, and the last field always goes to y of
// the last point. A field with no place in body is converted but not stored.
// Stops at the first field that does not convert; what was stored stays.
CteniRadku ctiRadek(std::string_view radek, Separator sep, float& casRadku, std::span<TBod> body);
bool fNactiRadek(std::string_view radek, Separator sep, float& casRadku, std::span<TBod> body);

// ---- File form ------------------------------------------------------------
// A log file's text as lines: CR LF, a lone CR and a lone LF each end a line,
// a zero byte ends the text, and a final line without an ending still counts.
struct TextSouboru {
  std::vector<std::string> radky;
  // False when the last line had no line end; saving keeps it that way.
  bool posledniUkoncen = true;
};
TextSouboru rozdelText(std::string_view data);

}  // namespace trefomat
