// SPDX-License-Identifier: GPL-3.0-or-later
// The regional decimal separator: from a locale's text, from the system's
// settings, and the other separator that a log was written with.
#include <QString>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <optional>
#include <spawn.h>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>
#include <vector>

#include "trefomat/files.h"

extern char** environ;

namespace trefomat {
namespace {

// Run with this one argument, the program prints the system's separator and
// ends: Qt reads the regional settings once a process, so each setting is
// tried in a process of its own.
constexpr std::string_view kVypisOddelovace = "--print-regional-separator";

TEST(SeparatorFromText, OneCharacterOrAFullStop) {
  const struct {
    QString text;
    char32_t oddelovac;
  } pripady[] = {
      {QStringLiteral(","), U','},
      {QStringLiteral("."), U'.'},
      {QStringLiteral("\u066B"), U'\u066B'},          // Arabic decimal separator
      {QStringLiteral("\U0001D7CE"), U'\U0001D7CE'},  // two UTF-16 units, one character
      {QString(), U'.'},
      {QStringLiteral(",,"), U'.'},
      {QStringLiteral(" ,"), U'.'},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.text.toStdString());
    EXPECT_EQ(oddelovacZTextu(p.text).znak(), p.oddelovac);
  }
}

// The program's own separator under the given settings, all others of the
// locale unset.
std::string oddelovacPri(const std::vector<std::pair<std::string, std::string>>& nastaveni) {
  std::vector<std::string> prostredi;
  for (char** e = environ; *e; ++e) {
    const std::string_view v(*e);
    if (!v.starts_with("LC_") && !v.starts_with("LANG=") && !v.starts_with("LANGUAGE="))
      prostredi.emplace_back(v);
  }
  for (const auto& [jmeno, hodnota] : nastaveni) prostredi.push_back(jmeno + '=' + hodnota);
  std::vector<char*> envp;
  for (std::string& e : prostredi) envp.push_back(e.data());
  envp.push_back(nullptr);
  std::string program = "/proc/self/exe";
  std::string argument(kVypisOddelovace);
  char* argv[] = {program.data(), argument.data(), nullptr};

  int roura[2];
  if (::pipe(roura) != 0) return "no pipe";
  posix_spawn_file_actions_t akce;
  posix_spawn_file_actions_init(&akce);
  posix_spawn_file_actions_adddup2(&akce, roura[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&akce, roura[0]);
  pid_t pid = -1;
  const int e = ::posix_spawn(&pid, program.c_str(), &akce, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&akce);
  ::close(roura[1]);
  std::string vystup;
  char buf[64];
  for (ssize_t n; e == 0 && ((n = ::read(roura[0], buf, sizeof buf)) > 0 || errno == EINTR);)
    if (n > 0) vystup.append(buf, std::size_t(n));
  ::close(roura[0]);
  if (e != 0) return "not started";
  int stav = 0;
  while (::waitpid(pid, &stav, 0) < 0 && errno == EINTR) {
  }
  return WIFEXITED(stav) && WEXITSTATUS(stav) == 0 ? vystup : "failed: " + vystup;
}

// LC_ALL, then LC_NUMERIC, then LANG name the locale of numbers; an empty
// one counts as unset.
TEST(RegionalSeparator, FollowsTheNumbersLocale) {
  const struct {
    std::vector<std::pair<std::string, std::string>> nastaveni;
    std::string oddelovac;
  } pripady[] = {
      {{}, "."},
      {{{"LC_ALL", "C.UTF-8"}}, "."},
      {{{"LC_ALL", "cs_CZ.UTF-8"}}, ","},
      {{{"LC_ALL", "en_US.UTF-8"}, {"LC_NUMERIC", "cs_CZ.UTF-8"}}, "."},
      {{{"LC_ALL", ""}, {"LC_NUMERIC", "de_DE.UTF-8"}, {"LANG", "C.UTF-8"}}, ","},
      {{{"LC_NUMERIC", "C"}, {"LANG", "cs_CZ.UTF-8"}}, "."},
      {{{"LC_MESSAGES", "cs_CZ.UTF-8"}, {"LANG", "en_GB.UTF-8"}}, "."},
      {{{"LANG", "fr_FR.UTF-8"}}, ","},
  };
  for (const auto& p : pripady) {
    std::string popis;
    for (const auto& [jmeno, hodnota] : p.nastaveni) popis += jmeno + '=' + hodnota + ' ';
    SCOPED_TRACE(popis);
    EXPECT_EQ(oddelovacPri(p.nastaveni), p.oddelovac);
  }
}

// A log whose lines read with the other separator, and only with it, was
// written under other regional settings.
TEST(OtherSeparatorOfALog, OnlyWhenTheOtherOneReadsWhatThisOneCannot) {
  const QByteArray hlavicka = "T\t1.x\t1.y\t2.x\t2.y\r\n";
  const QByteArray tecka = "1.5\t50.25\t50\t150\t60.5\r\n";
  const QByteArray carka = "1,5\t50,25\t50\t150\t60,5\r\n";
  const QByteArray cela = "1\t50\t50\t150\t60\r\n";
  const QByteArray spatny = "x\t50\t50\t150\t60\r\n";
  const Oddelovac t(U'.');
  const Oddelovac c(U',');
  const Oddelovac arabsky(U'\u066B');
  const struct {
    const char* popis;
    QByteArray log;
    Oddelovac sep;
    std::optional<Oddelovac> jiny;
  } pripady[] = {
      {"commas, read with a full stop", hlavicka + carka + carka + carka, t, c},
      {"full stops, read with a comma", hlavicka + tecka + tecka, c, t},
      {"full stops, read with another separator", hlavicka + tecka, arabsky, t},
      {"the separator's own", hlavicka + tecka + tecka, t, std::nullopt},
      {"whole numbers and commas", hlavicka + cela + carka, t, c},
      {"both separators", hlavicka + tecka + carka, t, c},
      {"last line unended", hlavicka + carka + carka.chopped(2), t, c},
      {"a line neither reads", hlavicka + carka + spatny, t, std::nullopt},
      {"whole numbers only", hlavicka + cela + cela, t, std::nullopt},
      {"the header only", hlavicka, t, std::nullopt},
      {"nothing", QByteArray(), t, std::nullopt},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.popis);
    EXPECT_EQ(jinyOddelovacLogu(p.log, p.sep), p.jiny);
  }
}

// Only the start of a long log is looked at, and the line cut where the start
// ends is no line of the log: here it is "1,5\t", which neither reads.
TEST(OtherSeparatorOfALog, LooksAtTheStartOnly) {
  constexpr qsizetype kZacatek = 64 * 1024;
  const QByteArray carka = "1,5\t50,25\t50\t150\t60,5\r\n";
  QByteArray log = "T\t1.x\t1.y\t2.x\t2.y\r\n";
  const qsizetype doRezu = kZacatek - 4;  // where "1,5\t" of the cut line starts
  const qsizetype radku = (doRezu - log.size()) / carka.size() - 1;
  // One line padded with zeros after its time's digits fills the rest.
  const qsizetype vypln = doRezu - log.size() - (radku + 1) * carka.size();
  log += "1,5" + QByteArray(vypln, '0') + carka.sliced(3);
  for (qsizetype k = 0; k < radku; ++k) log += carka;
  ASSERT_EQ(log.size(), doRezu);
  log += carka;
  for (int k = 0; k < 1000; ++k) log += "not a line of numbers\r\n";
  EXPECT_EQ(jinyOddelovacLogu(log, Oddelovac(U'.')), Oddelovac(U','));
}

}  // namespace
}  // namespace trefomat

int main(int argc, char** argv) {
  if (argc == 2 && argv[1] == trefomat::kVypisOddelovace) {
    // The separator outlives the view of its bytes.
    const trefomat::Oddelovac oddelovac = trefomat::regionalniOddelovac();
    const std::string_view bajty = oddelovac.bajty();
    return ::write(STDOUT_FILENO, bajty.data(), bajty.size()) == ssize_t(bajty.size()) ? 0 : 1;
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
