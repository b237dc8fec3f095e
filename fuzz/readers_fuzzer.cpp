// SPDX-License-Identifier: GPL-3.0-or-later
// What a user types for a number, an offset, a start or a precision, read by
// the readers the window and the batch tool share, on arbitrary bytes.
//
// Input: byte 0 picks the reader, byte 1 the regional separator, the rest is
// the text (for an offset, x and y are split at the first zero byte). A
// decimal is compared with a plain grammar check and glibc's correctly
// rounded strtold; an offset or a start that is accepted must put the balls
// on the table and apart and, for an offset, start a run; a precision name
// that is accepted must be the name of what it reads to.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "trefomat/decimal.h"
#include "trefomat/experiment.h"
#include "trefomat/first_game.h"
#include "trefomat/offset.h"
#include "trefomat/run.h"

using namespace trefomat;

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
  std::fprintf(stderr, "invariant broken: %s; text \"%.*s\"\n", what, static_cast<int>(text.size()),
               text.data());
  std::abort();
}

// Separators a regional setting can give, of one to four UTF-8 bytes.
constexpr char32_t kSeparators[] = {U'.',      U',',          U'\u066B', U'\u00B7',
                                    U'\u2396', U'\U0001D7D8', U'/',      U'\''};

bool digit(char c) { return c >= '0' && c <= '9'; }

// The decimal grammar read plainly: sign, digits with at most one full stop
// or regional separator and at least one digit, an exponent with at least
// one digit. Returns the text in the form strtold reads (full stop, no plus),
// or nothing.
std::optional<std::string> referenceDecimal(std::string_view t, Oddelovac sep) {
  const std::string_view s = sep.bajty();
  std::size_t i = 0;
  std::string c;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) {
    if (t[i] == '-') c += '-';
    ++i;
  }
  std::size_t digits = 0;
  bool point = false;
  for (;;) {
    if (i < t.size() && digit(t[i])) {
      c += t[i++];
      ++digits;
    } else if (!point && i < t.size() && t[i] == '.') {
      point = true;
      c += '.';
      ++i;
    } else if (!point && t.substr(i, s.size()) == s) {
      point = true;
      c += '.';
      i += s.size();
    } else {
      break;
    }
  }
  if (digits == 0) return std::nullopt;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    c += t[i++];
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    std::size_t exp = 0;
    while (i < t.size() && digit(t[i])) c += t[i++], ++exp;
    if (exp == 0) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return c;
}

// Reads text with ctiDesetinne and checks it against the plain reading;
// returns what ctiDesetinne read.
std::optional<long double> checkedDecimal(std::string_view text, Oddelovac sep) {
  const std::optional<long double> v = ctiDesetinne(text, sep);
  const std::optional<std::string> ref = referenceDecimal(text, sep);
  if (v && !ref) fail("a decimal outside the grammar is read", text);
  if (!ref) return v;
  if (v && !std::isfinite(*v)) fail("a decimal read as not finite", text);
  errno = 0;
  const long double r = std::strtold(ref->c_str(), nullptr);
  const bool range = errno == ERANGE;
  if (v && std::memcmp(&*v, &r, 10) != 0 && !(*v == 0 && r == 0)) {
    fail("a decimal read to another value than strtold's", text);
  }
  // Beyond long double's range it is refused; a value that underflows may be
  // either refused or read as strtold rounds it. A reader may cap the length.
  if (v && range && std::isinf(r)) fail("an overflowing decimal is read", text);
  if (!v && !range && text.size() <= 1000) fail("a decimal is refused", text);
  if (v && sTeckou(text, sep) != *ref && !(text.starts_with('+') && sTeckou(text, sep) == *ref)) {
    fail("the text with full stops differs", text);
  }
  return v;
}

void checkOffset(std::string_view x, std::string_view y, Oddelovac sep) {
  const std::optional<long double> vx = checkedDecimal(x, sep);
  const std::optional<long double> vy = checkedDecimal(y, sep);
  const std::optional<SlozkaPosunu> sx = ctiSlozkuPosunu(x, sep);
  if (sx.has_value() != vx.has_value()) fail("the offset reads otherwise than the decimal", x);
  if (sx && (sx->hodnota != *vx || sx->text != x || sx->desetinne != sTeckou(x, sep))) {
    fail("the offset's value or texts are wrong", x);
  }
  const std::variant<Posun, VadaPosunu> p = ctiPosun(x, y, sep);
  for (const Ctenar ctenar : {Ctenar::Okno, Ctenar::Davka}) {
    if (const VadaPosunu* vada = std::get_if<VadaPosunu>(&p)) {
      const std::string zprava = textVadyPosunu(*vada, ctenar, x, y, sep);
      if (zprava.empty()) fail("no message for an offset", x);
    }
  }
  if (!vx) {
    if (!std::holds_alternative<VadaPosunu>(p) || std::get<VadaPosunu>(p) != VadaPosunu::NeniCisloX)
      fail("an x that does not read is not named", x);
    return;
  }
  if (!vy) {
    if (!std::holds_alternative<VadaPosunu>(p) || std::get<VadaPosunu>(p) != VadaPosunu::NeniCisloY)
      fail("a y that does not read is not named", y);
    return;
  }
  const Posun* posun = std::get_if<Posun>(&p);
  if (!posun) return;
  if (vadaPosunu(*posun)) fail("an accepted offset has a fault", x);
  // An accepted offset starts the program's own run: ball 3 on the table,
  // clear of ball 4 up to the rounding to float, and steps without an error.
  Simulace sim;
  sim.postavScenu(*posun);
  const TKoule& k = sim.stul.koule[2];
  const TKoule& druha = sim.stul.koule[3];
  if (k.x < k.r || k.x > sim.stul.sirka - k.r || k.y < k.r || k.y > sim.stul.vyska - k.r) {
    fail("an accepted offset puts ball 3 off the table", x);
  }
  if (std::hypot(static_cast<double>(k.x) - druha.x, static_cast<double>(k.y) - druha.y) <
      k.r + druha.r - 1e-4) {
    fail("an accepted offset puts ball 3 into ball 4", x);
  }
  try {
    for (int i = 0; i < 8; ++i) sim.krok(kCilKroku);
  } catch (const FloatError&) {
    fail("an accepted offset ends a step in an error", x);
  }
}

// --start's eight numbers, comma-separated, read as the batch tool reads them.
void checkStart(std::string_view text) {
  StartHry s{};
  std::size_t from = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t comma = text.find(',', from);
    if ((comma == std::string_view::npos) != (i == s.size() - 1)) return;
    const std::string_view part =
        text.substr(from, comma == std::string_view::npos ? comma : comma - from);
    const std::optional<long double> v = checkedDecimal(part, Oddelovac(U'.'));
    if (!v) return;
    s[i] = *v;
    from = comma + 1;
  }
  if (vadaStartu(s)) return;
  const MezeStolu m = mezeStolu();
  for (int b = 0; b < 2; ++b) {
    const long double x = s[4 * b];
    const long double y = s[4 * b + 1];
    if (!(x >= m.xOd && x <= m.xDo && y >= m.yOd && y <= m.yDo)) {
      fail("an accepted start puts a ball off the table", text);
    }
  }
  if (std::hypot(s[0] - s[4], s[1] - s[5]) < m.odstup) fail("an accepted start overlaps", text);
  if (s[2] == 0 && s[3] == 0 && s[6] == 0 && s[7] == 0) fail("an accepted start rests", text);
  const Stul<long double> stul = prvniHra<long double>(s);
  if (stul.koule.size() != 2 || stul.koule[0].x != s[0] || stul.koule[1].vy != s[7]) {
    fail("the first game does not start where --start puts it", text);
  }
}

void checkPrecision(std::string_view text) {
  const std::optional<Presnost> p = presnostZNazvu(text);
  bool named = text == "single" || text == "double" || text == "extended";
  if (text.starts_with("digits:") && text.size() > 7 && text.size() <= 11 && text[7] != '0') {
    const std::string_view d = text.substr(7);
    if (d.find_first_not_of("0123456789") == std::string_view::npos) {
      const int n = std::atoi(std::string(d).c_str());
      named = n >= kNejmeneCislic && n <= kNejviceCislic;
    }
  }
  if (p.has_value() != named) fail(named ? "a precision is refused" : "a wrong name is read", text);
  if (p && nazevPresnosti(*p) != text) fail("a precision's name is not what named it", text);
  if (p && presnostZNazvu(nazevPresnosti(*p)) != p)
    fail("a precision's name reads otherwise", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const Oddelovac sep(kSeparators[data[1] % std::size(kSeparators)]);
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  switch (data[0] % 4) {
    case 0:
      checkedDecimal(text, sep);
      break;
    case 1: {
      const std::size_t nul = text.find('\0');
      checkOffset(text.substr(0, nul),
                  nul == std::string_view::npos ? std::string_view("0") : text.substr(nul + 1),
                  sep);
      break;
    }
    case 2:
      checkStart(text);
      break;
    default:
      checkPrecision(text);
      break;
  }
  return 0;
}
