// SPDX-License-Identifier: GPL-3.0-or-later
// Text to number and the reading of one log line, on arbitrary bytes.
//
// Input: byte 0 is the length of body (0 to 255), byte 1 picks the decimal
// separator, the rest is the line. Each field is compared with an independent
// reading (a plain grammar check and glibc's correctly rounded strtof), every
// number read is written back and read again, and the line reader is checked
// against a field-by-field model; body is allocated at exactly its length so
// that AddressSanitizer sees any write outside it.
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "trefomat/log.h"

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

std::uint32_t bits(float v) { return std::bit_cast<std::uint32_t>(v); }

// The field grammar read plainly: spaces, sign, digits with at most one
// separator, an exponent (E or e, sign, digits, all optional past the
// letter), spaces. Returns the value as strtof reads the same number, or
// nothing when the text is not a number or beyond float's range.
std::optional<float> referenceNumber(std::string_view f, Oddelovac sep) {
  if (f.empty()) return std::nullopt;
  const std::string_view s = sep.bajty();
  std::size_t i = 0;
  while (i < f.size() && f[i] == ' ') ++i;
  std::string c;
  if (i < f.size() && (f[i] == '+' || f[i] == '-')) c += f[i++];
  std::string intDigits, fracDigits;
  bool seenSep = false;
  for (;;) {
    if (i < f.size() && f[i] >= '0' && f[i] <= '9') {
      (seenSep ? fracDigits : intDigits) += f[i++];
    } else if (!seenSep && f.substr(i, s.size()) == s) {
      seenSep = true;
      i += s.size();
    } else {
      break;
    }
  }
  std::string exp;
  if (i < f.size() && (f[i] == 'E' || f[i] == 'e')) {
    ++i;
    if (i < f.size() && (f[i] == '+' || f[i] == '-')) exp += f[i++];
    while (i < f.size() && f[i] >= '0' && f[i] <= '9') exp += f[i++];
  }
  while (i < f.size() && f[i] == ' ') ++i;
  if (i != f.size()) return std::nullopt;

  c += intDigits.empty() ? "0" : intDigits;
  c += '.';
  c += fracDigits.empty() ? "0" : fracDigits;
  c += 'e';
  c += exp;
  if (exp.empty() || exp == "+" || exp == "-") c += '0';
  errno = 0;
  char* end = nullptr;
  const float v = std::strtof(c.c_str(), &end);
  if (end != c.c_str() + c.size()) fail("reference conversion did not read its own text", f);
  if (std::isinf(v)) return std::nullopt;  // the store overflows
  return v;
}

struct State {
  float cas;
  std::vector<TBod> body;
};

// Reads a line field by field as the log's rule says, on a copy of the state.
CteniRadku referenceLine(std::string_view line, Oddelovac sep, State& st) {
  const std::size_t n = st.body.size();
  std::size_t field = 0, start = 0;
  for (;;) {
    const std::size_t tab = line.find('\t', start);
    const bool last = tab == std::string_view::npos;
    const std::string_view text = line.substr(start, last ? std::string_view::npos : tab - start);
    const std::optional<float> v = referenceNumber(text, sep);
    if (!v) return {false, field, text};
    if (last) {
      if (n > 0) st.body[n - 1].y = *v;
      return {};
    }
    if (field == 0) {
      st.cas = *v;
    } else if ((field - 1) / 2 < n) {
      TBod& b = st.body[(field - 1) / 2];
      ((field - 1) % 2 == 0 ? b.x : b.y) = *v;
    }
    ++field;
    start = tab + 1;
  }
}

void checkNumber(std::string_view field, Oddelovac sep) {
  float v = 12345.0f;
  const bool ok = textNaCislo(field, sep, v);
  const std::optional<float> ref = referenceNumber(field, sep);
  if (ok != ref.has_value())
    fail(ok ? "accepted a text that is not a number" : "rejected a number", field);
  if (!ok) {
    if (bits(v) != bits(12345.0f)) fail("a rejected text changed the result", field);
    return;
  }
  if (bits(v) != bits(*ref)) fail("value differs from the correctly rounded one", field);
  // The number text of what was read reads back as the same float.
  const std::string text = cisloText(v, sep);
  float back = 0;
  if (!textNaCislo(text, sep, back)) fail("own number text does not read", text);
  if (bits(back) != bits(v == 0 ? 0.0f : v)) fail("own number text reads as another float", text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::size_t n = data[0];
  const Oddelovac sep(kSeparators[data[1] % std::size(kSeparators)]);
  const std::string_view line(reinterpret_cast<const char*>(data + 2), size - 2);

  // Every field on its own, and the whole line as one field.
  checkNumber(line, sep);
  for (std::size_t start = 0;;) {
    const std::size_t tab = line.find('\t', start);
    checkNumber(line.substr(start, tab == std::string_view::npos ? tab : tab - start), sep);
    if (tab == std::string_view::npos) break;
    start = tab + 1;
  }

  // Exactly n points on the heap, so a write past them is caught.
  std::unique_ptr<TBod[]> body(new TBod[n]);
  State expected{-7.0f, std::vector<TBod>(n)};
  for (std::size_t k = 0; k < n; ++k) {
    body[k] = {static_cast<float>(k), -static_cast<float>(k)};
    expected.body[k] = body[k];
  }
  float cas = expected.cas;
  const CteniRadku got = ctiRadek(line, sep, cas, std::span<TBod>(body.get(), n));
  const CteniRadku want = referenceLine(line, sep, expected);
  if (got.ok != want.ok) fail("line result differs", line);
  if (!got.ok && (got.pole != want.pole || got.text.data() != want.text.data() ||
                  got.text.size() != want.text.size())) {
    fail("failed field named wrongly", line);
  }
  if (bits(cas) != bits(expected.cas)) fail("time field differs", line);
  for (std::size_t k = 0; k < n; ++k) {
    if (bits(body[k].x) != bits(expected.body[k].x) ||
        bits(body[k].y) != bits(expected.body[k].y)) {
      fail("a point differs", line);
    }
  }
  if (fNactiRadek(line, sep, cas, std::span<TBod>(body.get(), n)) != got.ok) {
    fail("fNactiRadek disagrees with ctiRadek", line);
  }
  return 0;
}
