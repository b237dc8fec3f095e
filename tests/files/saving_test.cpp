// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file: a failure leaves the old file whole, a file replaced keeps
// its owner, group and mode, links and descriptors are written where they
// lead, and the ways round a folder or a file that cannot be replaced.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <sched.h>
#include <string>
#include <thread>
#include <unistd.h>

#include "process.h"
#include "trefomat/files.h"

namespace trefomat {
namespace {

QByteArray logORadcich(int pocet) {
  QByteArray log("T\t1.x\t1.y\t2.x\t2.y\r\n");
  for (int k = 1; k < pocet; ++k) log += QByteArray::number(k) + "\t50.5\t50\t150\t60\r\n";
  return log;
}

QByteArray jmeno(const QString& soubor) { return QFile::encodeName(soubor); }

QByteArray obsah(const QString& soubor) {
  QFile f(soubor);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(cannot be read)");
}

bool zapis(const QString& soubor, const QByteArray& data) {
  QFile f(soubor);
  return f.open(QIODevice::WriteOnly) && f.write(data) == data.size();
}

struct stat stavSouboru(const QString& soubor) {
  struct stat st {};
  EXPECT_EQ(::stat(jmeno(soubor).constData(), &st), 0) << soubor.toStdString();
  return st;
}

// What a link says, as it says it.
std::string cilOdkazu(const QString& odkaz) {
  char cil[PATH_MAX];
  const ssize_t n = ::readlink(jmeno(odkaz).constData(), cil, sizeof cil);
  return n < 0 ? std::string("(no link)") : std::string(cil, std::size_t(n));
}

// Everything in a folder, hidden names and special files too.
QStringList polozky(const QString& slozka) {
  return QDir(slozka).entryList(
      QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
}

const char* nazevCinnosti(ChybaSouboru::Cinnost c) {
  switch (c) {
    case ChybaSouboru::Cinnost::Otevreni:
      return "open";
    case ChybaSouboru::Cinnost::Cteni:
      return "read";
    case ChybaSouboru::Cinnost::Vytvoreni:
      return "create";
    case ChybaSouboru::Cinnost::Zapis:
      return "write";
  }
  return "?";
}

// A save's outcome as one comparable text: "saved", or the step and the
// system's reason.
std::string vysledek(bool ok, const std::optional<ChybaSouboru>& chyba) {
  if (ok) return chyba ? "saved, yet with an error" : "saved";
  if (!chyba) return "failed without an error";
  return std::string(nazevCinnosti(chyba->cinnost)) + ": " + chyba->duvod.toStdString();
}
std::string chyba(ChybaSouboru::Cinnost c, int e) {
  return std::string(nazevCinnosti(c)) + ": " + qt_error_string(e).toStdString();
}
const std::string kUlozeno = "saved";

std::string uloz(const QString& soubor, const QByteArray& data, Cekani cekani = Cekani::Nikdy) {
  std::optional<ChybaSouboru> ch;
  const bool ok = ulozSoubor(soubor, data, ch, cekani);
  if (ch && ch->soubor != soubor) return "the error names " + ch->soubor.toStdString();
  return vysledek(ok, ch);
}

class Saving : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(adresar_.isValid()); }
  QString cesta(const QString& jmeno) const { return adresar_.filePath(jmeno); }
  QString slozka(const QString& jmeno) const {
    EXPECT_TRUE(QDir().mkpath(cesta(jmeno)));
    return cesta(jmeno);
  }
  // As root the folders must let nobody in.
  void otevriProNobody() const { ASSERT_EQ(::chmod(jmeno(adresar_.path()).constData(), 0755), 0); }

  QTemporaryDir adresar_;
  const QByteArray stary_ = logORadcich(20);
  const QByteArray novy_ = logORadcich(40);
};

TEST_F(Saving, NewFileHasTheModeTheUmaskAllows) {
  for (const mode_t maska : {mode_t{027}, mode_t{022}, mode_t{0}}) {
    SCOPED_TRACE(maska);
    const QString soubor = cesta(QStringLiteral("new-%1.txt").arg(maska));
    const mode_t puvodni = ::umask(maska);
    const std::string v = uloz(soubor, novy_);
    ::umask(puvodni);
    ASSERT_EQ(v, kUlozeno);
    EXPECT_EQ(obsah(soubor), novy_);
    EXPECT_EQ(stavSouboru(soubor).st_mode & 07777, 0666 & ~maska);
  }
  EXPECT_EQ(polozky(adresar_.path()).size(), 3);
}

// A file replaced whole: written aside and renamed, so that a reader who has
// the old file open still reads the old text, and it keeps its mode.
TEST_F(Saving, ReplacedFileKeepsItsModeAndIsReplacedWhole) {
  for (const mode_t mod :
       {mode_t{0640}, mode_t{0600}, mode_t{0444}, mode_t{02750}, mode_t{04755}}) {
    SCOPED_TRACE(mod);
    const QString soubor = cesta(QStringLiteral("log.txt"));
    QFile::remove(soubor);
    ASSERT_TRUE(zapis(soubor, stary_));
    ASSERT_EQ(::chmod(jmeno(soubor).constData(), mod), 0);
    QFile ctenar(soubor);
    ASSERT_TRUE(ctenar.open(QIODevice::ReadOnly));
    ASSERT_EQ(uloz(soubor, novy_), kUlozeno);
    EXPECT_EQ(obsah(soubor), novy_);
    EXPECT_EQ(ctenar.readAll(), stary_);
    EXPECT_EQ(stavSouboru(soubor).st_mode & 07777, mod);
    EXPECT_EQ(polozky(adresar_.path()), QStringList{QStringLiteral("log.txt")});
  }
}

// The file's owner, not root, saves it: a write by him clears the set-id
// bits, so they must be given back once the new text is written.
TEST_F(Saving, SetIdBitsStayForTheFilesOwner) {
  otevriProNobody();
  for (const mode_t mod : {mode_t{02750}, mode_t{04755}}) {
    SCOPED_TRACE(mod);
    const QString soubor = cesta(QStringLiteral("set-id.txt"));
    QFile::remove(soubor);
    ASSERT_TRUE(zapis(soubor, stary_));
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(jmeno(soubor).constData(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(jmeno(soubor).constData(), mod), 0);
    ASSERT_EQ(::chmod(jmeno(adresar_.path()).constData(), 0777), 0);
    const VysledekPotomka v = vPotomkovi([&] {
      if (::geteuid() == 0 && !staniSeNobody()) return std::string("no nobody");
      return uloz(soubor, novy_);
    });
    ASSERT_TRUE(v.skoncil()) << v.stav;
    ASSERT_EQ(v.text, kUlozeno);
    EXPECT_EQ(obsah(soubor), novy_);
    EXPECT_EQ(stavSouboru(soubor).st_mode & 07777, mod);
  }
}

// Overwritten in place by its owner, not root, a file keeps its set-id bits
// too, which the write clears.
TEST_F(Saving, SetIdBitsStayForTheOwnerOfAHardLinkedFile) {
  otevriProNobody();
  for (const mode_t mod : {mode_t{02750}, mode_t{04755}}) {
    SCOPED_TRACE(mod);
    const QString soubor = cesta(QStringLiteral("set-id.txt"));
    const QString druhy = cesta(QStringLiteral("other.txt"));
    QFile::remove(soubor);
    QFile::remove(druhy);
    ASSERT_TRUE(zapis(soubor, stary_));
    if (::geteuid() == 0) {
      ASSERT_EQ(::chown(jmeno(soubor).constData(), kNobody, kNobody), 0);
    }
    ASSERT_EQ(::chmod(jmeno(soubor).constData(), mod), 0);
    ASSERT_EQ(::link(jmeno(soubor).constData(), jmeno(druhy).constData()), 0);
    const ino_t inode = stavSouboru(soubor).st_ino;
    const VysledekPotomka v = vPotomkovi([&] {
      if (::geteuid() == 0 && !staniSeNobody()) return std::string("no nobody");
      return uloz(soubor, novy_);
    });
    ASSERT_TRUE(v.skoncil()) << v.stav;
    ASSERT_EQ(v.text, kUlozeno);
    EXPECT_EQ(obsah(druhy), novy_);
    EXPECT_EQ(stavSouboru(soubor).st_ino, inode);
    EXPECT_EQ(stavSouboru(soubor).st_mode & 07777, mod);
  }
}

TEST_F(Saving, ReplacedFileKeepsItsOwnerAndGroup) {
  if (::geteuid() != 0) GTEST_SKIP() << "Only root can give a file to another owner";
  const struct {
    uid_t vlastnik;
    gid_t skupina;
    mode_t mod;
  } pripady[] = {{kNobody, kNobody, 0640}, {0, kNobody, 0660}, {kNobody, 0, 02640}};
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.vlastnik);
    SCOPED_TRACE(p.skupina);
    const QString soubor = cesta(QStringLiteral("owned.txt"));
    QFile::remove(soubor);
    ASSERT_TRUE(zapis(soubor, stary_));
    ASSERT_EQ(::chown(jmeno(soubor).constData(), p.vlastnik, p.skupina), 0);
    ASSERT_EQ(::chmod(jmeno(soubor).constData(), p.mod), 0);
    QFile ctenar(soubor);
    ASSERT_TRUE(ctenar.open(QIODevice::ReadOnly));
    ASSERT_EQ(uloz(soubor, novy_), kUlozeno);
    EXPECT_EQ(obsah(soubor), novy_);
    EXPECT_EQ(ctenar.readAll(), stary_);  // replaced, not overwritten
    const struct stat st = stavSouboru(soubor);
    EXPECT_EQ(st.st_uid, p.vlastnik);
    EXPECT_EQ(st.st_gid, p.skupina);
    EXPECT_EQ(st.st_mode & 07777, p.mod);
  }
}

// A member of the file's group may write it, but a file he made would be
// his: the file is overwritten in place and stays its owner's.
TEST_F(Saving, GroupMembersSaveKeepsTheOwnerByOverwritingInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "Only root can make a file of another owner";
  otevriProNobody();
  const QString dir = slozka(QStringLiteral("shared"));
  ASSERT_EQ(::chmod(jmeno(dir).constData(), 0777), 0);
  const QString soubor = QDir(dir).filePath(QStringLiteral("log.txt"));
  ASSERT_TRUE(zapis(soubor, stary_));
  ASSERT_EQ(::chown(jmeno(soubor).constData(), 0, kNobody), 0);
  ASSERT_EQ(::chmod(jmeno(soubor).constData(), 0664), 0);
  const ino_t inode = stavSouboru(soubor).st_ino;
  const VysledekPotomka v =
      vPotomkovi([&] { return staniSeNobody() ? uloz(soubor, novy_) : std::string("no nobody"); });
  ASSERT_TRUE(v.skoncil()) << v.stav;
  ASSERT_EQ(v.text, kUlozeno);
  EXPECT_EQ(obsah(soubor), novy_);
  const struct stat st = stavSouboru(soubor);
  EXPECT_EQ(st.st_ino, inode);
  EXPECT_EQ(st.st_uid, 0u);
  EXPECT_EQ(st.st_gid, kNobody);
  EXPECT_EQ(st.st_mode & 07777, 0664u);
  EXPECT_EQ(polozky(dir), QStringList{QStringLiteral("log.txt")});
}

// A folder that takes no new file: a writable file in it is overwritten in
// place; a new one cannot be made.
TEST_F(Saving, ReadOnlyFolderOverwritesAnExistingFileInPlace) {
  otevriProNobody();
  const QString dir = slozka(QStringLiteral("read-only"));
  const QString soubor = QDir(dir).filePath(QStringLiteral("log.txt"));
  ASSERT_TRUE(zapis(soubor, stary_));
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(jmeno(dir).constData(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(jmeno(soubor).constData(), kNobody, kNobody), 0);
  }
  ASSERT_EQ(::chmod(jmeno(dir).constData(), 0555), 0);
  const ino_t inode = stavSouboru(soubor).st_ino;
  const VysledekPotomka v = vPotomkovi([&] {
    if (::geteuid() == 0 && !staniSeNobody()) return std::string("no nobody");
    return uloz(soubor, novy_) + " / " + uloz(QDir(dir).filePath(QStringLiteral("new.txt")), novy_);
  });
  ::chmod(jmeno(dir).constData(), 0755);
  ASSERT_TRUE(v.skoncil()) << v.stav;
  EXPECT_EQ(v.text, kUlozeno + " / " + chyba(ChybaSouboru::Cinnost::Vytvoreni, EACCES));
  EXPECT_EQ(obsah(soubor), novy_);
  EXPECT_EQ(stavSouboru(soubor).st_ino, inode);
  EXPECT_EQ(polozky(dir), QStringList{QStringLiteral("log.txt")});
}

// A name so long that the file written aside beside it could have no name:
// the file is overwritten in place.
TEST_F(Saving, FileWhoseNameLeavesNoRoomAsideIsOverwrittenInPlace) {
  const QString soubor = cesta(QString(NAME_MAX - 2, u'a'));
  ASSERT_TRUE(zapis(soubor, stary_));
  const ino_t inode = stavSouboru(soubor).st_ino;
  ASSERT_EQ(uloz(soubor, novy_), kUlozeno);
  EXPECT_EQ(obsah(soubor), novy_);
  EXPECT_EQ(stavSouboru(soubor).st_ino, inode);
  EXPECT_EQ(polozky(adresar_.path()).size(), 1);
}

TEST_F(Saving, NewFileWhoseNameLeavesNoRoomAsideIsCreated) {
  const QString soubor = cesta(QString(NAME_MAX - 2, u'a'));
  ASSERT_EQ(uloz(soubor, novy_), kUlozeno);
  EXPECT_EQ(obsah(soubor), novy_);
}

// A long name of two-byte characters, which the shorter name of the file
// written aside is cut from: the file is made, and nothing else is left.
TEST_F(Saving, NewFileWhoseLongNameIsUtf8IsCreatedAlone) {
  const QString soubor = cesta(QString((NAME_MAX - 1) / 2, u'\u00e9'));  // 2 bytes each
  ASSERT_GT(jmeno(soubor).size() - jmeno(adresar_.path()).size() - 1 + 7, NAME_MAX);
  ASSERT_EQ(uloz(soubor, novy_), kUlozeno);
  EXPECT_EQ(obsah(soubor), novy_);
  EXPECT_EQ(polozky(adresar_.path()), QStringList{QFileInfo(soubor).fileName()});
}

// A file with further names must stay the same file: overwritten in place,
// shorter, longer or emptied, and every name shows the new text.
TEST_F(Saving, HardLinkedFileStaysOneFile) {
  for (const QByteArray& novy : {logORadcich(5), logORadcich(200), stary_, QByteArray()}) {
    SCOPED_TRACE(novy.size());
    const QString soubor = cesta(QStringLiteral("log.txt"));
    const QString druhy = cesta(QStringLiteral("other.txt"));
    QFile::remove(soubor);
    QFile::remove(druhy);
    ASSERT_TRUE(zapis(soubor, stary_));
    ASSERT_EQ(::chmod(jmeno(soubor).constData(), 0640), 0);
    ASSERT_EQ(::link(jmeno(soubor).constData(), jmeno(druhy).constData()), 0);
    ASSERT_EQ(uloz(soubor, novy), kUlozeno);
    EXPECT_EQ(obsah(soubor), novy);
    EXPECT_EQ(obsah(druhy), novy);
    const struct stat st = stavSouboru(soubor);
    EXPECT_EQ(st.st_ino, stavSouboru(druhy).st_ino);
    EXPECT_EQ(st.st_nlink, 2u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(polozky(adresar_.path()),
              (QStringList{QStringLiteral("log.txt"), QStringLiteral("other.txt")}));
  }
}

// A symbolic link keeps pointing where it pointed, and what it leads to is
// written: replaced beside its target, in the target's folder, or made
// where a dangling link points.
TEST_F(Saving, SymbolicLinkKeepsPointingAndItsTargetIsWritten) {
  const QString odkazy = slozka(QStringLiteral("links"));
  const QString cile = slozka(QStringLiteral("targets"));
  const QString cil = QDir(cile).filePath(QStringLiteral("log.txt"));
  const QString mezi = QDir(odkazy).filePath(QStringLiteral("between"));
  const struct {
    const char* jmeno;
    QByteArray ukazuje;  // the first link's text
    bool cilExistuje;
  } pripady[] = {
      {"absolute", jmeno(cil), true},
      {"relative, to another folder", "../targets/log.txt", true},
      {"a chain: relative, then absolute", "between", true},
      {"dangling", "../targets/log.txt", false},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.jmeno);
    for (const QString& s : polozky(odkazy)) QFile::remove(QDir(odkazy).filePath(s));
    QFile::remove(cil);
    ASSERT_EQ(::symlink(jmeno(cil).constData(), jmeno(mezi).constData()), 0);
    const QString odkaz = QDir(odkazy).filePath(QStringLiteral("link"));
    ASSERT_EQ(::symlink(p.ukazuje.constData(), jmeno(odkaz).constData()), 0);
    if (p.cilExistuje) {
      ASSERT_TRUE(zapis(cil, stary_));
      ASSERT_EQ(::chmod(jmeno(cil).constData(), 0640), 0);
    }
    ASSERT_EQ(uloz(odkaz, novy_), kUlozeno);
    EXPECT_EQ(obsah(cil), novy_);
    EXPECT_EQ(cilOdkazu(odkaz), p.ukazuje.toStdString());
    EXPECT_EQ(cilOdkazu(mezi), jmeno(cil).toStdString());
    if (p.cilExistuje) {
      EXPECT_EQ(stavSouboru(cil).st_mode & 07777, 0640u);
    }
    EXPECT_EQ(polozky(odkazy), (QStringList{QStringLiteral("between"), QStringLiteral("link")}));
    EXPECT_EQ(polozky(cile), QStringList{QStringLiteral("log.txt")});
  }
}

// A link is followed only as the kernel's fs.protected_symlinks follows one:
// in a sticky folder that anyone may write to, a link of anyone but the one
// who saves and the folder's owner could lead the save to any of his files,
// so it is refused and nothing is written, a dangling one too. Elsewhere, and
// for those two, the save goes where the link leads, as far as the folders'
// permissions let it.
TEST_F(Saving, LinkOfAnotherUserInAStickyFolderIsNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "Only root can make links of other users";
  otevriProNobody();
  constexpr uid_t kRoot = 0;
  constexpr uid_t kDaemon = 1;
  const QString obeti = slozka(QStringLiteral("victims"));
  ASSERT_EQ(::chmod(jmeno(obeti).constData(), 0777), 0);
  const QString rootovi = slozka(QStringLiteral("root-only"));
  ASSERT_EQ(::chmod(jmeno(rootovi).constData(), 0700), 0);
  const std::string odmitnuto = "create: " + textCizihoOdkazu().toStdString();
  const struct {
    const char* popis;
    uid_t uklada;  // who saves
    mode_t mod;    // of the link's folder
    uid_t vlastnikSlozky;
    uid_t vlastnikOdkazu;
    bool visi;   // dangling, into root's folder
    bool retez;  // reached through a link of the saver's own elsewhere
    std::string vysledek;
  } pripady[] = {
      {"root, another's link", kRoot, 01777, kRoot, kNobody, false, false, odmitnuto},
      {"root, another's dangling link", kRoot, 01777, kRoot, kNobody, true, false, odmitnuto},
      {"root, another's link at the end of his own", kRoot, 01777, kRoot, kNobody, false, true,
       odmitnuto},
      {"root, his own link", kRoot, 01777, kRoot, kRoot, false, false, kUlozeno},
      {"root, the folder owner's link", kRoot, 01777, kNobody, kNobody, false, false, kUlozeno},
      {"root, another's link, not sticky", kRoot, 0777, kRoot, kNobody, false, false, kUlozeno},
      {"root, another's link, sticky, others cannot write", kRoot, 01775, kRoot, kNobody, false,
       false, kUlozeno},
      {"nobody, his own link", kNobody, 01777, kRoot, kNobody, false, false, kUlozeno},
      {"nobody, the folder owner's link", kNobody, 01777, kRoot, kRoot, false, false, kUlozeno},
      {"nobody, another's link", kNobody, 01777, kRoot, kDaemon, false, false, odmitnuto},
      {"nobody, another's link at the end of his own", kNobody, 01777, kRoot, kDaemon, false, true,
       odmitnuto},
      {"nobody, the folder owner's dangling link", kNobody, 01777, kRoot, kRoot, true, false,
       chyba(ChybaSouboru::Cinnost::Vytvoreni, EACCES)},
  };
  int k = 0;
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.popis);
    const QString dir = slozka(QStringLiteral("links-%1").arg(++k));
    const QString obet = QDir(obeti).filePath(QStringLiteral("victim-%1").arg(k));
    ASSERT_TRUE(zapis(obet, stary_));
    ASSERT_EQ(::chown(jmeno(obet).constData(), kNobody, kNobody), 0);
    const QString cil = p.visi ? QDir(rootovi).filePath(QStringLiteral("new-%1").arg(k)) : obet;
    const QString odkaz = QDir(dir).filePath(QStringLiteral("evil"));
    ASSERT_EQ(::symlink(jmeno(cil).constData(), jmeno(odkaz).constData()), 0);
    ASSERT_EQ(::lchown(jmeno(odkaz).constData(), p.vlastnikOdkazu, p.vlastnikOdkazu), 0);
    ASSERT_EQ(::chown(jmeno(dir).constData(), p.vlastnikSlozky, p.vlastnikSlozky), 0);
    ASSERT_EQ(::chmod(jmeno(dir).constData(), p.mod), 0);
    QString vstup = odkaz;
    if (p.retez) {
      vstup = cesta(QStringLiteral("chain-%1").arg(k));
      ASSERT_EQ(::symlink(jmeno(odkaz).constData(), jmeno(vstup).constData()), 0);
      ASSERT_EQ(::lchown(jmeno(vstup).constData(), p.uklada, p.uklada), 0);
    }
    const VysledekPotomka v = vPotomkovi([&] {
      if (p.uklada != kRoot && !staniSeNobody()) return std::string("no nobody");
      return uloz(vstup, novy_);
    });
    ASSERT_TRUE(v.skoncil()) << v.stav;
    EXPECT_EQ(v.text, p.vysledek);
    const bool ulozeno = p.vysledek == kUlozeno;
    EXPECT_EQ(obsah(obet), ulozeno && !p.visi ? novy_ : stary_);
    EXPECT_TRUE(polozky(rootovi).isEmpty());
    EXPECT_EQ(cilOdkazu(odkaz), jmeno(cil).toStdString());
    EXPECT_EQ(polozky(dir), QStringList{QStringLiteral("evil")});
  }
  EXPECT_EQ(polozky(obeti).size(), k);
}

// Where no file can be made the save fails on creating it, naming the
// system's reason, and nothing in the folder changes.
TEST_F(Saving, SaveWhereNoFileCanBeMadeChangesNothing) {
  ASSERT_TRUE(zapis(cesta(QStringLiteral("file")), stary_));
  slozka(QStringLiteral("folder"));
  ASSERT_EQ(::symlink("folder", jmeno(cesta(QStringLiteral("folder-link"))).constData()), 0);
  ASSERT_EQ(::symlink("loop2", jmeno(cesta(QStringLiteral("loop1"))).constData()), 0);
  ASSERT_EQ(::symlink("loop1", jmeno(cesta(QStringLiteral("loop2"))).constData()), 0);
  const QStringList pred = polozky(adresar_.path());
  const struct {
    QString soubor;
    int chyba;
  } pripady[] = {
      {QString(), ENOENT},
      {cesta(QStringLiteral("folder")), EISDIR},
      {cesta(QStringLiteral("folder-link")), EISDIR},
      {cesta(QStringLiteral("missing/log.txt")), ENOENT},
      {cesta(QStringLiteral("file/log.txt")), ENOTDIR},
      {cesta(QStringLiteral("loop1")), ELOOP},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.soubor.toStdString());
    EXPECT_EQ(uloz(p.soubor, novy_), chyba(ChybaSouboru::Cinnost::Vytvoreni, p.chyba));
  }
  EXPECT_EQ(polozky(adresar_.path()), pred);
  EXPECT_TRUE(polozky(cesta(QStringLiteral("folder"))).isEmpty());
  EXPECT_EQ(obsah(cesta(QStringLiteral("file"))), stary_);
  EXPECT_EQ(cilOdkazu(cesta(QStringLiteral("loop1"))), "loop2");
  EXPECT_EQ(cilOdkazu(cesta(QStringLiteral("loop2"))), "loop1");
}

// A device is written as it is: /dev/null takes anything, /dev/full fails
// on writing, also through a link, and neither is replaced.
TEST_F(Saving, DevicesAreWrittenAsTheyAre) {
  if (::access("/dev/full", W_OK) != 0) GTEST_SKIP() << "No /dev/full here";
  const QString odkaz = cesta(QStringLiteral("full"));
  ASSERT_EQ(::symlink("/dev/full", jmeno(odkaz).constData()), 0);
  EXPECT_EQ(uloz(QStringLiteral("/dev/null"), novy_), kUlozeno);
  EXPECT_EQ(uloz(QStringLiteral("/dev/full"), novy_), chyba(ChybaSouboru::Cinnost::Zapis, ENOSPC));
  EXPECT_EQ(uloz(odkaz, novy_), chyba(ChybaSouboru::Cinnost::Zapis, ENOSPC));
  EXPECT_EQ(cilOdkazu(odkaz), "/dev/full");
  EXPECT_TRUE(S_ISCHR(stavSouboru(QStringLiteral("/dev/full")).st_mode));
}

// Should the save wait on a FIFO after all, a reader comes after a while, so
// that the test fails rather than hangs.
class PozdniCtenar {
 public:
  explicit PozdniCtenar(const QString& fifo)
      : vlakno_([jmeno = QFile::encodeName(fifo)](const std::stop_token& stop) {
          for (int k = 0; k < 100 && !stop.stop_requested(); ++k)
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
          if (stop.stop_requested()) return;
          const int fd = ::open(jmeno.constData(), O_RDONLY | O_NONBLOCK);
          char buf[4096];
          while (fd >= 0 && !stop.stop_requested()) {
            if (::read(fd, buf, sizeof buf) == 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
          }
          if (fd >= 0) ::close(fd);
        }) {}

 private:
  std::jthread vlakno_;
};

TEST_F(Saving, FifoIsWrittenAsItIsAndNeverWaitedFor) {
  const QString fifo = cesta(QStringLiteral("fifo"));
  ASSERT_EQ(::mkfifo(jmeno(fifo).constData(), 0600), 0);
  {
    PozdniCtenar pozdni(fifo);
    EXPECT_EQ(uloz(fifo, novy_), chyba(ChybaSouboru::Cinnost::Vytvoreni, ENXIO));
  }
  // With a reader: what is saved arrives, and the FIFO stays one.
  const int ctenar = ::open(jmeno(fifo).constData(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(ctenar, 0);
  ASSERT_EQ(uloz(fifo, novy_), kUlozeno);
  QByteArray precteno(novy_.size() + 1, '\0');
  EXPECT_EQ(::read(ctenar, precteno.data(), std::size_t(precteno.size())), novy_.size());
  EXPECT_EQ(precteno.left(novy_.size()), novy_);
  // A reader who never reads: once the pipe is full, the save gives up after
  // its bounded wait.
  QByteArray velky;
  while (velky.size() < qsizetype{1024} * 1024) velky += novy_;
  EXPECT_EQ(uloz(fifo, velky), chyba(ChybaSouboru::Cinnost::Zapis, EAGAIN));
  ::close(ctenar);
  EXPECT_TRUE(S_ISFIFO(stavSouboru(fifo).st_mode));
  EXPECT_EQ(polozky(adresar_.path()), QStringList{QStringLiteral("fifo")});
}

// A path that names a descriptor of the process is written through it, where
// it stands and as it appends, never replaced by a file of that name.
TEST_F(Saving, DescriptorPathsWriteThroughTheDescriptor) {
  const QString soubor = cesta(QStringLiteral("appended.txt"));
  ASSERT_TRUE(zapis(soubor, "old\n"));
  const int pripojovany = ::open(jmeno(soubor).constData(), O_WRONLY | O_APPEND);
  ASSERT_GE(pripojovany, 0);
  const QString n = QString::number(pripojovany);
  const QString odkaz = cesta(QStringLiteral("fd-link"));
  ASSERT_EQ(::symlink(("/dev/fd/" + n.toUtf8()).constData(), jmeno(odkaz).constData()), 0);
  QByteArray ocekavany("old\n");
  for (const QString& c : {QStringLiteral("/dev/fd/") + n, QStringLiteral("/proc/self/fd/") + n,
                           QStringLiteral("/proc/thread-self/fd/") + n, odkaz}) {
    SCOPED_TRACE(c.toStdString());
    EXPECT_EQ(uloz(c, c.toUtf8() + '\n'), kUlozeno);
    ocekavany += c.toUtf8() + '\n';
  }
  ::close(pripojovany);
  EXPECT_EQ(obsah(soubor), ocekavany);
  EXPECT_EQ(cilOdkazu(odkaz), "/dev/fd/" + n.toStdString());

  // Where it stands: written from there on, the rest kept, nothing cut.
  ASSERT_TRUE(zapis(soubor, "0123456789"));
  const int uprostred = ::open(jmeno(soubor).constData(), O_WRONLY);
  ASSERT_GE(uprostred, 0);
  ASSERT_EQ(::lseek(uprostred, 2, SEEK_SET), 2);
  EXPECT_EQ(uloz(QStringLiteral("/dev/fd/%1").arg(uprostred), "ab"), kUlozeno);
  ::close(uprostred);
  EXPECT_EQ(obsah(soubor), "01ab456789");

  // A pipe, which has no name to open.
  int roura[2];
  ASSERT_EQ(::pipe(roura), 0);
  EXPECT_EQ(uloz(QStringLiteral("/dev/fd/%1").arg(roura[1]), novy_), kUlozeno);
  ::close(roura[1]);
  QByteArray z(novy_.size() + 1, '\0');
  EXPECT_EQ(::read(roura[0], z.data(), std::size_t(z.size())), novy_.size());
  EXPECT_EQ(z.left(novy_.size()), novy_);
  // Its other end cannot be written.
  EXPECT_EQ(uloz(QStringLiteral("/dev/fd/%1").arg(roura[0]), novy_),
            chyba(ChybaSouboru::Cinnost::Vytvoreni, EBADF));
  ::close(roura[0]);
}

// Saved in parts: the file is whole only once it is completed, the old one
// stays until then, and a save given up leaves the old file and nothing else.
TEST_F(Saving, UnfinishedSaveLeavesTheOldFile) {
  for (const bool odkaz : {false, true}) {
    SCOPED_TRACE(odkaz ? "hard link, in place" : "written aside");
    const QString soubor = cesta(QStringLiteral("log.txt"));
    const QString druhy = cesta(QStringLiteral("other.txt"));
    QFile::remove(soubor);
    QFile::remove(druhy);
    ASSERT_TRUE(zapis(soubor, stary_));
    if (odkaz) {
      ASSERT_EQ(::link(jmeno(soubor).constData(), jmeno(druhy).constData()), 0);
    }
    const QStringList pred = polozky(adresar_.path());
    {
      UkladaniSouboru u(soubor);
      ASSERT_TRUE(u.otevri());
      ASSERT_TRUE(u.zapis(QByteArrayView(novy_).first(100)));
      ASSERT_TRUE(u.zapis(QByteArrayView(novy_).sliced(100)));
      EXPECT_EQ(obsah(soubor), stary_);
    }
    EXPECT_EQ(obsah(soubor), stary_);
    EXPECT_EQ(polozky(adresar_.path()), pred);

    UkladaniSouboru u(soubor);
    ASSERT_TRUE(u.otevri());
    ASSERT_TRUE(u.zapis(QByteArrayView(novy_).first(100)));
    ASSERT_TRUE(u.zapis({}));
    ASSERT_TRUE(u.zapis(QByteArrayView(novy_).sliced(100)));
    EXPECT_EQ(obsah(soubor), stary_);
    ASSERT_TRUE(u.dokonci()) << u.chyba()->duvod.toStdString();
    EXPECT_EQ(obsah(soubor), novy_);
    EXPECT_EQ(polozky(adresar_.path()), pred);
    EXPECT_FALSE(u.chyba().has_value());
  }
}

bool vlastniPripojeni();

// In a child: no /proc, so that a file written aside cannot be linked from
// a descriptor and is written under a name of its own, as on a file system
// without files that have no name.
bool bezProc() {
  return vlastniPripojeni() && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
         ::mount("tmpfs", "/proc", "tmpfs", 0, "size=4k") == 0;
}

// Ends the program as the signal does, once part of the file is written
// aside under a name: nothing but the old file is left.
TEST_F(Saving, SignalThatEndsTheProgramRemovesWhatWasWrittenAside) {
  const QString soubor = cesta(QStringLiteral("log.txt"));
  ASSERT_TRUE(zapis(soubor, stary_));
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    const VysledekPotomka v = vPotomkovi([&] {
      if (!bezProc()) return std::string("no mount namespace");
      std::signal(signal, SIG_DFL);
      mazVedlejsiPriPreruseni();
      UkladaniSouboru u(soubor);
      if (!u.otevri() || !u.zapis(novy_)) return std::string("not opened");
      if (polozky(adresar_.path()).size() != 2) return std::string("nothing written aside");
      ::raise(signal);
      return std::string("lived on");
    });
    if (v.text == "no mount namespace") GTEST_SKIP() << "/proc cannot be hidden here";
    EXPECT_TRUE(WIFSIGNALED(v.stav) && WTERMSIG(v.stav) == signal) << v.stav << ' ' << v.text;
    EXPECT_EQ(polozky(adresar_.path()), QStringList{QStringLiteral("log.txt")});
    EXPECT_EQ(obsah(soubor), stary_);
  }
  // A signal the program ignores stays ignored, and the save goes on.
  const VysledekPotomka v = vPotomkovi([&] {
    std::signal(SIGHUP, SIG_IGN);
    mazVedlejsiPriPreruseni();
    UkladaniSouboru u(soubor);
    if (!u.otevri() || !u.zapis(novy_)) return std::string("not opened");
    ::raise(SIGHUP);
    return vysledek(u.dokonci(), u.chyba());
  });
  EXPECT_TRUE(v.skoncil()) << v.stav;
  EXPECT_EQ(v.text, kUlozeno);
  EXPECT_EQ(obsah(soubor), novy_);
}

// Where the file system has files without a name, the file written aside has
// none until it is complete: a signal that ends the program, handled or not
// (SIGKILL, SIGXCPU of a CPU limit), leaves nothing of it, and meanwhile the
// folder holds what it held.
TEST_F(Saving, SaveEndedByAnySignalLeavesNothing) {
  const int zkouska = ::open(jmeno(adresar_.path()).constData(), O_TMPFILE | O_WRONLY, 0600);
  if (zkouska < 0) GTEST_SKIP() << "No files without a name here: " << std::strerror(errno);
  ::close(zkouska);
  const QString soubor = cesta(QStringLiteral("log.txt"));
  for (const bool stary : {true, false}) {
    for (const int signal : {SIGKILL, SIGXCPU, SIGUSR1, SIGTERM}) {
      SCOPED_TRACE(stary ? "replacing a file" : "a new file");
      SCOPED_TRACE(signal);
      QFile::remove(soubor);
      if (stary) {
        ASSERT_TRUE(zapis(soubor, stary_));
      }
      const QStringList pred = polozky(adresar_.path());
      const VysledekPotomka v = vPotomkovi([&] {
        ::rlimit bezJader{0, 0};
        ::setrlimit(RLIMIT_CORE, &bezJader);
        std::signal(signal, SIG_DFL);
        mazVedlejsiPriPreruseni();
        UkladaniSouboru u(soubor);
        if (!u.otevri() || !u.zapis(novy_) || !u.zapis(novy_)) return std::string("not written");
        if (polozky(adresar_.path()) != pred) return std::string("a name appeared");
        ::raise(signal);
        return std::string("lived on");
      });
      EXPECT_TRUE(WIFSIGNALED(v.stav) && WTERMSIG(v.stav) == signal) << v.stav << ' ' << v.text;
      EXPECT_EQ(polozky(adresar_.path()), pred);
      if (stary) {
        EXPECT_EQ(obsah(soubor), stary_);
      }
    }
  }
}

// A save that fails half-way, on a size limit or a full file system: the old
// file stays whole and nothing written aside is left. Checked in the child,
// where the limit or the file system is; omez sets the limit once the old
// file is there.
std::string ulozNeuspesne(const QString& dir, const QByteArray& stary, const QByteArray& novy,
                          bool odkaz, const std::function<bool()>& omez) {
  const QString soubor = QDir(dir).filePath(QStringLiteral("log.txt"));
  const QString druhy = QDir(dir).filePath(QStringLiteral("other.txt"));
  QFile::remove(druhy);
  if (!zapis(soubor, stary)) return "old file not written";
  if (odkaz && ::link(jmeno(soubor).constData(), jmeno(druhy).constData()) != 0)
    return "no hard link";
  if (!omez()) return "no limit";
  const QStringList pred = polozky(dir);
  std::string v = uloz(soubor, novy);
  if (obsah(soubor) != stary) v += " / the old file changed";
  if (polozky(dir) != pred) v += " / left: " + polozky(dir).join(u' ').toStdString();
  return v;
}

// Writing past the limit fails with EFBIG instead of killing.
bool omezVelikost() {
  std::signal(SIGXFSZ, SIG_IGN);
  const rlimit mez{4096, RLIM_INFINITY};
  return ::setrlimit(RLIMIT_FSIZE, &mez) == 0;
}

TEST_F(Saving, SaveOverTheFileSizeLimitKeepsTheOldFile) {
  const struct {
    const char* jmeno;
    qsizetype stary;
    qsizetype novy;
    bool odkaz;
  } pripady[] = {
      {"written aside, long", 1000, 100000, false},
      {"written aside, short", 1000, 5000, false},
      {"written aside, the old file beyond the limit too", 5000, 6000, false},
      {"hard link, longer than the old file", 1000, 100000, true},
      {"hard link, the old file beyond the limit too", 5000, 100000, true},
  };
  for (const auto& p : pripady) {
    SCOPED_TRACE(p.jmeno);
    const QString dir = slozka(QString::fromLatin1(p.jmeno));
    const VysledekPotomka v = vPotomkovi([&] {
      return ulozNeuspesne(dir, QByteArray(p.stary, 'o'), QByteArray(p.novy, 'n'), p.odkaz,
                           omezVelikost);
    });
    ASSERT_TRUE(v.skoncil()) << v.stav;
    EXPECT_EQ(v.text, chyba(ChybaSouboru::Cinnost::Zapis, EFBIG));
  }
}

TEST_F(Saving, InPlaceSaveOverTheFileSizeLimitKeepsAnOldFileBeyondIt) {
  const QString dir = slozka(QStringLiteral("beyond"));
  const VysledekPotomka v = vPotomkovi([&] {
    return ulozNeuspesne(dir, QByteArray(8000, 'o'), QByteArray(6000, 'n'), true, omezVelikost);
  });
  ASSERT_TRUE(v.skoncil()) << v.stav;
  EXPECT_EQ(v.text, chyba(ChybaSouboru::Cinnost::Zapis, EFBIG));
}

// In a child: a mount namespace of its own; for a user other than root in a
// user namespace, where he is root and his files stay his.
bool vlastniPripojeni() {
  if (::geteuid() == 0) return ::unshare(CLONE_NEWNS) == 0;
  const std::string uid = std::to_string(::geteuid());
  const std::string gid = std::to_string(::getegid());
  if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return false;
  const auto zapisDo = [](const char* soubor, const std::string& text) {
    const int fd = ::open(soubor, O_WRONLY | O_CLOEXEC);
    const bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
    if (fd >= 0) ::close(fd);
    return ok;
  };
  return zapisDo("/proc/self/setgroups", "deny") &&
         zapisDo("/proc/self/uid_map", uid + ' ' + uid + " 1") &&
         zapisDo("/proc/self/gid_map", gid + ' ' + gid + " 1");
}

TEST_F(Saving, SaveOnAFullFileSystemKeepsTheOldFile) {
  const QString dir = slozka(QStringLiteral("small-disk"));
  for (const bool odkaz : {false, true}) {
    SCOPED_TRACE(odkaz ? "hard link, in place" : "written aside");
    const VysledekPotomka v = vPotomkovi([&] {
      // A file system of 64 KiB of its own, seen by this child alone.
      if (!vlastniPripojeni() ||
          ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
          ::mount("tmpfs", jmeno(dir).constData(), "tmpfs", 0, "size=64k") != 0)
        return std::string("no file system");
      return ulozNeuspesne(dir, QByteArray(1000, 'o'), QByteArray(200000, 'n'), odkaz,
                           [] { return true; });
    });
    ASSERT_TRUE(v.skoncil()) << v.stav;
    if (v.text == "no file system") GTEST_SKIP() << "No small file system can be mounted here";
    EXPECT_EQ(v.text, chyba(ChybaSouboru::Cinnost::Zapis, ENOSPC));
  }
}

}  // namespace
}  // namespace trefomat
