// SPDX-License-Identifier: GPL-3.0-or-later
// Saving a file so that a failure leaves the old one as it was.
#include <QFile>
#include <QRandomGenerator>
#include <sys/resource.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <string>
#include <string_view>
#include <unistd.h>
#include <utility>

#include "posix.h"
#include "trefomat/files.h"

namespace trefomat {
namespace {

using soubory::pockej;

// Writes all of data at the current position, or at offset when it is not
// negative; false with errno set.
bool zapisVse(int fd, QByteArrayView data, off_t offset = -1) {
  for (qsizetype hotovo = 0; hotovo < data.size();) {
    const std::size_t zbyva = static_cast<std::size_t>(data.size() - hotovo);
    const ssize_t n = offset < 0 ? ::write(fd, data.data() + hotovo, zbyva)
                                 : ::pwrite(fd, data.data() + hotovo, zbyva, offset + hotovo);
    if (n > 0) {
      hotovo += n;
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      if (!pockej(fd, POLLOUT)) return false;
    } else {
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

// The folder a path's last name is in.
QByteArray slozkaCesty(const QByteArray& cesta) {
  const qsizetype lomitko = cesta.lastIndexOf('/');
  return lomitko < 0 ? QByteArray(".") : lomitko == 0 ? QByteArray("/") : cesta.left(lomitko);
}

// The descriptor of this process that the path names (/dev/fd/N,
// /proc/self/fd/N or /proc/PID/fd/N, however reached), or -1. Such a path
// links to what the descriptor has open, which may be a pipe with no name,
// or a file the shell opened for appending: only the descriptor itself
// writes where the caller meant.
int deskriptorCesty(const QByteArray& cesta) {
  const qsizetype lomitko = cesta.lastIndexOf('/');
  const QByteArray jmeno = cesta.mid(lomitko + 1);
  int fd = -1;
  const auto [konec, ec] = std::from_chars(jmeno.data(), jmeno.data() + jmeno.size(), fd);
  if (jmeno.isEmpty() || ec != std::errc() || konec != jmeno.data() + jmeno.size() || fd < 0)
    return -1;
  char skutecna[PATH_MAX];
  if (!::realpath(slozkaCesty(cesta).constData(), skutecna)) return -1;
  const std::string vlastni = "/proc/" + std::to_string(::getpid()) + "/";
  const std::string_view s(skutecna);
  if (!s.starts_with(vlastni)) return -1;
  const std::string_view zbytek = s.substr(vlastni.size());
  // A thread's own view, /proc/thread-self/fd, holds the same descriptors.
  const bool vlakna = zbytek.starts_with("task/") && zbytek.ends_with("/fd");
  return zbytek == "fd" || vlakna ? fd : -1;
}

// What konecOdkazu returns for a link it does not follow.
constexpr int kCiziOdkaz = -1;

// Whether the link at cesta, whose own status is odkaz, may be followed: 0,
// kCiziOdkaz, or errno when its folder cannot be looked at. In a sticky
// folder that anyone may write to, only a link of our own or of the folder's
// owner is, as the kernel's fs.protected_symlinks has it: anyone else's could
// lead the save to any file of ours, and the save, which resolves the link
// itself to replace its target, would not meet the kernel's check (which
// some systems switch off, too).
int smiSledovat(const QByteArray& cesta, const struct stat& odkaz) {
  if (odkaz.st_uid == ::geteuid()) return 0;
  struct stat slozka {};
  if (::stat(slozkaCesty(cesta).constData(), &slozka) != 0) return errno;
  constexpr mode_t kKazdemu = S_ISVTX | S_IWOTH;
  const bool cizi = (slozka.st_mode & kKazdemu) == kKazdemu && slozka.st_uid != odkaz.st_uid;
  return cizi ? kCiziOdkaz : 0;
}

// The path where a chain of symbolic links ends, which need not exist, or
// the descriptor a link of the chain names (fd, else -1); errno when a link
// cannot be read or the chain is too long, kCiziOdkaz when a link is not to
// be followed (smiSledovat).
int konecOdkazu(QByteArray& cesta, int& fd) {
  constexpr int kNejviceOdkazu = 40;  // as the kernel counts
  for (int n = 0; n < kNejviceOdkazu; ++n) {
    if ((fd = deskriptorCesty(cesta)) >= 0) return 0;
    struct stat st {};
    if (::lstat(cesta.constData(), &st) != 0) return errno == ENOENT ? 0 : errno;
    if (!S_ISLNK(st.st_mode)) return 0;
    if (const int e = smiSledovat(cesta, st)) return e;
    QByteArray cil(PATH_MAX, Qt::Uninitialized);
    const ssize_t delka = ::readlink(cesta.constData(), cil.data(), std::size_t(cil.size()));
    if (delka < 0) return errno;
    cil.truncate(delka);
    if (!cil.startsWith('/')) cil.prepend(cesta.left(cesta.lastIndexOf('/') + 1));
    cesta = cil;
  }
  return ELOOP;
}

// Overwrites a regular file with data so that a failure leaves its old
// contents: the new size is checked against the process's size limit and
// reserved first, the part beyond the old end is written next (and cut off
// again when that fails), and only then the old bytes are overwritten.
// Returns 0 or the system's error.
int prepisNaMiste(int fd, QByteArrayView data) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  const off_t stara = st.st_size;
  const off_t nova = data.size();
  // Under a size limit below the old file's end, a new text shorter than the
  // old one but over the limit has no tail to fail on first: its write would
  // fail at the limit with the old bytes before it overwritten.
  struct rlimit mez {};
  if (::getrlimit(RLIMIT_FSIZE, &mez) == 0 && mez.rlim_cur != RLIM_INFINITY &&
      static_cast<rlim_t>(nova) > mez.rlim_cur)
    return EFBIG;
  // Where the file system cannot reserve, the write of the new tail below
  // still fails before anything old is touched.
  if (nova > 0 && ::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, nova) != 0 && errno != EOPNOTSUPP &&
      errno != ENOSYS)
    return errno;
  if (nova > stara && !zapisVse(fd, data.sliced(stara), stara)) {
    const int chyba = errno;
    [[maybe_unused]] const int ignorovano = ::ftruncate(fd, stara);
    return chyba;
  }
  if (!zapisVse(fd, data.first(std::min(stara, nova)), 0)) return errno;
  if (nova < stara && ::ftruncate(fd, nova) != 0) return errno;
  // A write by a process without CAP_FSETID clears the set-id bits. The
  // owner's save sets them again, as a file replaced keeps its mode; anyone
  // else's fails to, and the bits stay cleared, as the kernel takes them away
  // from a file changed by another.
  if ((st.st_mode & (S_ISUID | S_ISGID)) != 0) {
    [[maybe_unused]] const int ignorovano = ::fchmod(fd, st.st_mode & 07777);
  }
  return ::fsync(fd) == 0 || errno == EINVAL ? 0 : errno;
}

// The suffix of a file written aside, whose Xs mkostemp replaces.
constexpr std::string_view kPripona = ".XXXXXX";

// The template of a file written aside whose name is no longer than the
// file's own: the name's last 7 bytes give way to ".XXXXXX", cut where no
// UTF-8 character is split, so that it fits wherever the file's name does;
// empty when the name is shorter than that.
QByteArray sablonaDelkyJmena(const QByteArray& cesta) {
  const qsizetype zacatek = cesta.lastIndexOf('/') + 1;
  qsizetype konec = cesta.size() - qsizetype(kPripona.size());
  if (konec < zacatek) return {};
  while (konec > zacatek && (static_cast<unsigned char>(cesta[konec]) & 0xC0) == 0x80) --konec;
  return cesta.left(konec) + kPripona.data();
}

// The path through which a descriptor's file can be linked.
std::string odkazDeskriptoru(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

// A file in the folder of cesta that has no name until it is linked
// (O_TMPFILE), so that nothing is left of it however the program ends; -1
// where the file system or the kernel has no such files, where there is no
// /proc to link it through, or where the name it is to be linked under
// beside an old file (its own with kPripona) is too long for the folder.
int otevriBezJmena(const QByteArray& cesta, bool vedleStareho) {
  const QByteArray slozka = slozkaCesty(cesta);
  if (vedleStareho) {
    const long nejdelsi = ::pathconf(slozka.constData(), _PC_NAME_MAX);
    const qsizetype jmeno = cesta.size() - cesta.lastIndexOf('/') - 1;
    if (nejdelsi > 0 && jmeno + qsizetype(kPripona.size()) > nejdelsi) return -1;
  }
  const int fd = ::open(slozka.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd < 0) return -1;
  struct stat st {};
  if (::lstat(odkazDeskriptoru(fd).c_str(), &st) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

// Links the file with no name that fd has open under jmeno; false with errno
// set. Through /proc, as linking the descriptor itself (AT_EMPTY_PATH) needs
// CAP_DAC_READ_SEARCH.
bool pojmenuj(int fd, const QByteArray& jmeno) {
  return ::linkat(AT_FDCWD, odkazDeskriptoru(fd).c_str(), AT_FDCWD, jmeno.constData(),
                  AT_SYMLINK_FOLLOW) == 0;
}

// Links the file that fd has open under a new name made from sablona, whose
// trailing Xs become random letters and digits, as mkostemp makes them;
// the name, or an empty one with errno set.
QByteArray pojmenujNahodne(int fd, const QByteArray& sablona) {
  static constexpr std::string_view kZnaky =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  constexpr int kPokusu = 100;
  QByteArray jmeno = sablona;
  for (int pokus = 0; pokus < kPokusu; ++pokus) {
    for (qsizetype i = jmeno.size() - qsizetype(kPripona.size()) + 1; i < jmeno.size(); ++i)
      jmeno[i] = kZnaky[QRandomGenerator::global()->bounded(int(kZnaky.size()))];
    if (pojmenuj(fd, jmeno)) return jmeno;
    if (errno != EEXIST) return {};
  }
  errno = EEXIST;
  return {};
}

// The files written aside at this moment, for the handler of a signal that
// ends the program, which may neither allocate nor lock: a fixed table whose
// slots are claimed with lock-free atomics (0 free, 1 changing, 2 a path).
struct Vedlejsi {
  std::atomic<int> stav{0};
  char cesta[PATH_MAX + 8]{};
};
constexpr int kVedlejsich = 8;
Vedlejsi vedlejsi[kVedlejsich];

void zaznamenejVedlejsi(const QByteArray& cesta) {
  if (cesta.size() >= qsizetype(sizeof(Vedlejsi::cesta))) return;
  for (Vedlejsi& v : vedlejsi) {
    int volny = 0;
    if (!v.stav.compare_exchange_strong(volny, 1)) continue;
    std::memcpy(v.cesta, cesta.constData(), std::size_t(cesta.size()) + 1);
    v.stav.store(2);
    return;
  }
}

void zapomenVedlejsi(const QByteArray& cesta) {
  for (Vedlejsi& v : vedlejsi) {
    // The path is read only in a slot that holds one.
    int plny = 2;
    if (v.stav.load() != 2 || std::strcmp(v.cesta, cesta.constData()) != 0 ||
        !v.stav.compare_exchange_strong(plny, 1))
      continue;
    v.stav.store(0);
    return;
  }
}

extern "C" void smazVedlejsiAUkonci(int signal) {
  const int chyba = errno;
  for (Vedlejsi& v : vedlejsi) {
    if (v.stav.load() == 2) ::unlink(v.cesta);
  }
  errno = chyba;
  // The action is the default again (SA_RESETHAND): the signal, blocked
  // until the handler returns, then ends the program as it would have.
  ::raise(signal);
}

// The process's umask, read by setting it and back: nothing else here
// creates files meanwhile.
mode_t maska() {
  const mode_t m = ::umask(0);
  ::umask(m);
  return m;
}

}  // namespace

UkladaniSouboru::UkladaniSouboru(QString soubor, Cekani cekani)
    : soubor_(std::move(soubor)), cekani_(cekani) {}

UkladaniSouboru::~UkladaniSouboru() {
  zahodVedlejsi();
  if (fd_ >= 0) ::close(fd_);
}

bool UkladaniSouboru::otevri() {
  cesta_ = QFile::encodeName(soubor_);
  if (cesta_.isEmpty()) return selhani(ChybaSouboru::Cinnost::Vytvoreni, ENOENT);
  int fd = -1;
  if (const int e = konecOdkazu(cesta_, fd)) {
    if (e != kCiziOdkaz) return selhani(ChybaSouboru::Cinnost::Vytvoreni, e);
    chyba_ = ChybaSouboru{ChybaSouboru::Cinnost::Vytvoreni, soubor_, textCizihoOdkazu()};
    return false;
  }
  if (fd >= 0) return otevriDeskriptor(fd);
  struct stat st {};
  if (::stat(cesta_.constData(), &st) != 0) {
    if (errno != ENOENT) return selhani(ChybaSouboru::Cinnost::Vytvoreni, errno);
    return otevriVedle(nullptr);
  }
  if (S_ISDIR(st.st_mode)) return selhani(ChybaSouboru::Cinnost::Vytvoreni, EISDIR);
  // A FIFO or a device: written as it is.
  if (!S_ISREG(st.st_mode)) return otevriNaMiste(Zpusob::Proud);
  // A new file in its place would break the link to the other names.
  if (st.st_nlink > 1) return otevriNaMiste(Zpusob::NaMiste);
  return otevriVedle(&st);
}

bool UkladaniSouboru::otevriVedle(const struct stat* stary) {
  novy_ = !stary;
  fd_ = otevriBezJmena(cesta_, stary != nullptr);
  bezJmena_ = fd_ >= 0;
  if (!bezJmena_) otevriSeJmenem(stary);
  if (fd_ < 0) {
    // A folder that cannot take the file written aside still lets a writable
    // file be overwritten in place.
    if (stary) return otevriNaMiste(Zpusob::NaMiste);
    return selhani(ChybaSouboru::Cinnost::Vytvoreni, errno);
  }
  zpusob_ = Zpusob::Vedle;
  if (!stary) {
    // As any new file: what the umask allows.
    if (::fchmod(fd_, 0666 & ~maska()) != 0)
      return selhani(ChybaSouboru::Cinnost::Vytvoreni, errno);
    return true;
  }
  // The new file takes the old one's owner, group and mode where the system
  // lets it (the owner is changed before the mode, which a change of owner
  // may clear), and the old file is overwritten where not.
  const mode_t mod = stary->st_mode & 07777;
  struct stat novy {};
  const bool stejny = ::fchown(fd_, stary->st_uid, stary->st_gid) == 0 && ::fchmod(fd_, mod) == 0 &&
                      ::fstat(fd_, &novy) == 0 && novy.st_uid == stary->st_uid &&
                      novy.st_gid == stary->st_gid && (novy.st_mode & 07777) == mod;
  if (stejny) {
    mod_ = mod;
    return true;
  }
  zahodVedlejsi();
  return otevriNaMiste(Zpusob::NaMiste);
}

void UkladaniSouboru::otevriSeJmenem(const struct stat* stary) {
  vedle_ = cesta_ + kPripona.data();
  fd_ = ::mkostemp(vedle_.data(), O_CLOEXEC);
  if (fd_ < 0 && errno == ENAMETOOLONG && !stary) {
    // A new file has no old one to overwrite in place. Made under its own
    // name it would be seen half written, by a reader or after the program
    // is killed, and a failure would have to remove a file of the caller's
    // name; written aside under a shorter name it still appears only whole,
    // by the rename, and a signal removes it as any file written aside.
    vedle_ = sablonaDelkyJmena(cesta_);
    if (vedle_.isEmpty()) {
      errno = ENAMETOOLONG;
    } else {
      fd_ = ::mkostemp(vedle_.data(), O_CLOEXEC);
    }
  }
  if (fd_ < 0) {
    vedle_.clear();
    return;
  }
  zaznamenejVedlejsi(vedle_);
}

bool UkladaniSouboru::otevriNaMiste(Zpusob zpusob) {
  zpusob_ = zpusob;
  // Never truncated on opening: the old contents stay until the new ones can
  // be written. The window does not wait for a reader of a FIFO.
  const int neceka = cekani_ == Cekani::Nikdy ? O_NONBLOCK : 0;
  fd_ = ::open(cesta_.constData(), O_WRONLY | O_CLOEXEC | neceka);
  if (fd_ < 0) return selhani(ChybaSouboru::Cinnost::Vytvoreni, errno);
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return selhani(ChybaSouboru::Cinnost::Vytvoreni, errno);
  if (!S_ISREG(st.st_mode)) zpusob_ = Zpusob::Proud;
  return true;
}

bool UkladaniSouboru::otevriDeskriptor(int fd) {
  // Written through a copy of the descriptor, which shares its position and
  // its appending: "--output /dev/stdout >> log" appends as ">> log" does.
  const int priznaky = ::fcntl(fd, F_GETFL);
  if (priznaky < 0) return selhani(ChybaSouboru::Cinnost::Vytvoreni, errno);
  if ((priznaky & O_ACCMODE) == O_RDONLY) return selhani(ChybaSouboru::Cinnost::Vytvoreni, EBADF);
  fd_ = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
  if (fd_ < 0) return selhani(ChybaSouboru::Cinnost::Vytvoreni, errno);
  zpusob_ = Zpusob::Proud;
  return true;
}

bool UkladaniSouboru::zapis(QByteArrayView data) {
  if (chyba_ || fd_ < 0) return false;
  if (zpusob_ == Zpusob::NaMiste) {
    try {
      naMiste_.append(data);
    } catch (const std::bad_alloc&) {
      return selhani(ChybaSouboru::Cinnost::Zapis, ENOMEM);
    }
    return true;
  }
  return zapisVse(fd_, data) || selhani(ChybaSouboru::Cinnost::Zapis, errno);
}

bool UkladaniSouboru::dokonci() {
  if (chyba_ || fd_ < 0) return false;
  if (zpusob_ == Zpusob::NaMiste) {
    if (const int e = prepisNaMiste(fd_, naMiste_)) return selhani(ChybaSouboru::Cinnost::Zapis, e);
    naMiste_.clear();
  } else if (zpusob_ == Zpusob::Vedle) {
    // The writes cleared the set-id bits given to the file written aside, as
    // they do for a process without CAP_FSETID: the old file's mode is set
    // again, before the sync and the rename, so that the new file has it.
    if ((mod_ & (S_ISUID | S_ISGID)) != 0 && ::fchmod(fd_, mod_) != 0)
      return selhani(ChybaSouboru::Cinnost::Zapis, errno);
    if (::fsync(fd_) != 0) return selhani(ChybaSouboru::Cinnost::Zapis, errno);
    if (bezJmena_ && !pojmenujHotovy()) return selhani(ChybaSouboru::Cinnost::Zapis, errno);
  }
  const int fd = std::exchange(fd_, -1);
  if (::close(fd) != 0 && errno != EINTR) {
    const int chyba = errno;
    // A new file linked under its own name is taken back.
    if (zpusob_ == Zpusob::Vedle && vedle_.isEmpty()) ::unlink(cesta_.constData());
    return selhani(ChybaSouboru::Cinnost::Zapis, chyba);
  }
  // Linked under its own name, a new file is there.
  if (zpusob_ != Zpusob::Vedle || vedle_.isEmpty()) return true;
  if (::rename(vedle_.constData(), cesta_.constData()) != 0)
    return selhani(ChybaSouboru::Cinnost::Zapis, errno);
  zapomenVedlejsi(vedle_);
  vedle_.clear();
  return true;
}

bool UkladaniSouboru::pojmenujHotovy() {
  // A new file takes its own name at once; should a file of that name have
  // come meanwhile, it is replaced as an old file is.
  if (novy_ && pojmenuj(fd_, cesta_)) {
    bezJmena_ = false;
    return true;
  }
  if (novy_ && errno != EEXIST) return false;
  // A file replaced is linked beside it and renamed over it: there is no
  // linking over a name. The name beside exists only between the two, and a
  // signal that ends the program meanwhile removes it.
  QByteArray jmeno = pojmenujNahodne(fd_, cesta_ + kPripona.data());
  if (jmeno.isEmpty() && errno == ENAMETOOLONG) {
    const QByteArray kratsi = sablonaDelkyJmena(cesta_);
    if (!kratsi.isEmpty()) jmeno = pojmenujNahodne(fd_, kratsi);
  }
  if (jmeno.isEmpty()) return false;
  bezJmena_ = false;
  vedle_ = jmeno;
  zaznamenejVedlejsi(vedle_);
  return true;
}

void UkladaniSouboru::zahodVedlejsi() {
  if (bezJmena_) {
    // Closed, it is gone.
    bezJmena_ = false;
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
    return;
  }
  if (vedle_.isEmpty()) return;
  ::unlink(vedle_.constData());
  zapomenVedlejsi(vedle_);
  vedle_.clear();
  if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

bool UkladaniSouboru::selhani(ChybaSouboru::Cinnost cinnost, int chyba) {
  if (!chyba_) chyba_ = ChybaSouboru{cinnost, soubor_, qt_error_string(chyba)};
  zahodVedlejsi();
  return false;
}

void mazVedlejsiPriPreruseni() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction stara {};
    // A signal the caller ignores (nohup, a background job) stays ignored.
    if (::sigaction(signal, nullptr, &stara) != 0 || stara.sa_handler == SIG_IGN) continue;
    struct sigaction nova {};
    nova.sa_handler = smazVedlejsiAUkonci;
    sigemptyset(&nova.sa_mask);
    nova.sa_flags = SA_RESETHAND;
    ::sigaction(signal, &nova, nullptr);
  }
}

bool ulozSoubor(const QString& soubor, QByteArrayView data, std::optional<ChybaSouboru>& chyba,
                Cekani cekani) {
  UkladaniSouboru f(soubor, cekani);
  const bool ok = f.otevri() && f.zapis(data) && f.dokonci();
  chyba = f.chyba();
  return ok;
}

}  // namespace trefomat
