// SPDX-License-Identifier: GPL-3.0-or-later
// Splitting an opened file's bytes into log lines, on arbitrary bytes (line
// ends of every kind, zero bytes, invalid UTF-8).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "trefomat/log.h"

using namespace trefomat;

namespace {

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "invariant broken: %s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const TextSouboru t = rozdelText(bytes);

  // What a reader sees: the text up to the first zero byte, each CR LF and
  // each lone CR turned into one LF.
  const std::string_view text = bytes.substr(0, bytes.find('\0'));
  std::string normalised;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      normalised += '\n';
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      normalised += text[i];
    }
  }

  std::string joined;
  for (std::size_t k = 0; k < t.radky.size(); ++k) {
    const std::string& line = t.radky[k];
    if (line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
      fail("a line holds a line end or a zero byte");
    }
    if (k > 0) joined += '\n';
    joined += line;
  }
  if (!t.radky.empty() && t.posledniUkoncen) joined += '\n';
  if (joined != normalised) fail("the lines do not give back the text");

  const bool endsWithLineEnd = !text.empty() && (text.back() == '\n' || text.back() == '\r');
  if (t.posledniUkoncen != (text.empty() || endsWithLineEnd)) fail("wrong final line end flag");
  return 0;
}
