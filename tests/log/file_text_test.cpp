// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include "trefomat/log.h"

namespace trefomat {
namespace {

using Lines = std::vector<std::string>;

TEST(FileText, LineEnds) {
  const struct {
    std::string_view data;
    Lines lines;
    bool lastEnded;
  } cases[] = {
      {"", {}, true},
      {"a\r\nb\r\n", {"a", "b"}, true},
      {"a\nb\n", {"a", "b"}, true},
      {"a\rb\r", {"a", "b"}, true},
      {"a\r\nb", {"a", "b"}, false},
      {"a\n\rb", {"a", "", "b"}, false},
      {"\r\n", {""}, true},
      {"a\r\n\r\n", {"a", ""}, true},
      {std::string_view("a\r\nb\0c\r\nd", 9), {"a", "b"}, false},
      {std::string_view("a\r\n\0c", 5), {"a"}, true},
  };
  for (const auto& c : cases) {
    const TextSouboru t = rozdelText(c.data);
    EXPECT_EQ(t.radky, c.lines) << c.data;
    EXPECT_EQ(t.posledniUkoncen, c.lastEnded) << c.data;
  }
}

}  // namespace
}  // namespace trefomat
