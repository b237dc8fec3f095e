// SPDX-License-Identifier: GPL-3.0-or-later
// trefomat-batch: the simulation and the position log without a window.
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <new>
#include <unistd.h>

#include "arguments.h"
#include "trefomat/files.h"

namespace {

using namespace trefomat::batch;

// A standard stream the caller closed gets a descriptor that fails every
// write, so that writing to it fails as it should and a file opened later
// does not take its number.
void zajistiStandardniProudy() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int nahradni = ::open("/dev/null", fd == STDIN_FILENO ? O_WRONLY : O_RDONLY);
    if (nahradni >= 0 && nahradni != fd) {
      ::dup2(nahradni, fd);
      ::close(nahradni);
    }
  }
}

int spustPrikaz(const RozborArgumentu& rozbor, QTextStream& out, QTextStream& err) {
  if (rozbor.chyba) return chybaPouziti(err, *rozbor.chyba, rozbor.prikaz);
  if (rozbor.napoveda) {
    out << *rozbor.napoveda;
    return 0;
  }
  if (rozbor.verze) {
    out << "trefomat-batch " << TREFOMAT_VERSION << '\n';
    return 0;
  }
  if (!rozbor.prikaz) return kChybneArgumenty;
  return rozbor.prikaz->spust(rozbor.volby, out, err);
}

}  // namespace

int main(int argc, char* argv[]) {
  // A file size limit (ulimit -f) then fails the write with "File too large",
  // which is reported and keeps the old file, instead of killing the program.
  std::signal(SIGXFSZ, SIG_IGN);
  // An interrupted --output leaves the old file and nothing beside it.
  trefomat::mazVedlejsiPriPreruseni();
  zajistiStandardniProudy();
  QCoreApplication app(argc, argv);
  QCoreApplication::setApplicationName(QStringLiteral("trefomat-batch"));
  QCoreApplication::setApplicationVersion(QStringLiteral(TREFOMAT_VERSION));
  QTextStream err(stderr);

  // Unbuffered, so that a failed write keeps its reason.
  QFile vystup;
  vystup.open(STDOUT_FILENO, QIODevice::WriteOnly | QIODevice::Unbuffered);
  QTextStream out(&vystup);
  int status = 0;
  try {
    status = spustPrikaz(rozeberArgumenty(QCoreApplication::arguments()), out, err);
  } catch (const std::bad_alloc&) {
    err << "trefomat-batch: " << qt_error_string(ENOMEM) << '\n';
    status = 1;
  }
  // Whatever the command said, it has said nothing unless its output arrived.
  out.flush();
  QString duvod;
  if (out.status() != QTextStream::Ok || vystup.error() != QFileDevice::NoError)
    duvod = vystup.errorString();
  else if (::close(STDOUT_FILENO) != 0 && errno != EINTR)
    duvod = qt_error_string(errno);
  if (duvod.isEmpty()) return status;
  err << "trefomat-batch: cannot write standard output: " << duvod << '\n';
  return std::max(status, 1);
}
