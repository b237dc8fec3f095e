// SPDX-License-Identifier: GPL-3.0-or-later
#include "trefomat/log.h"

namespace trefomat {

TextSouboru rozdelText(std::string_view data) {
  // A zero byte ends the text.
  data = data.substr(0, data.find('\0'));
  TextSouboru t;
  std::size_t start = 0;
  const std::size_t n = data.size();
  while (start < n) {
    std::size_t end = start;
    while (end < n && data[end] != '\r' && data[end] != '\n') ++end;
    t.radky.emplace_back(data.substr(start, end - start));
    if (end == n) {
      t.posledniUkoncen = false;
      return t;
    }
    // CR LF is one line end; a lone CR or a lone LF is one each.
    start = end + ((data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ? 2 : 1);
  }
  return t;
}

}  // namespace trefomat
