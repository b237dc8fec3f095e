#include "commands.h"

#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

#include "trefomat/run.h"

namespace trefomat::batch {
namespace {

// Collects lines, each followed by CR LF as the window saves them, and writes
// them out in large pieces: to a QSaveFile, so an existing file is replaced
// only by a complete one, or to standard output.
class Writer {
 public:
  Writer(const Output& out, QTextStream& err) : err_(err), name_(out.file) {
    if (name_.isEmpty()) {
      auto f = std::make_unique<QFile>();
      ok_ = f->open(stdout, QIODevice::WriteOnly);
      device_ = std::move(f);
    } else {
      auto f = std::make_unique<QSaveFile>(name_);
      // Unbuffered, so that a write cut short by a full disk or a size limit
      // is seen here, with the system's reason.
      ok_ = f->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
      device_ = std::move(f);
    }
    if (!ok_) fail();
    buffer_.reserve(kChunk + 4096);
  }

  bool ok() const { return ok_; }

  void add(std::string_view line) {
    buffer_.append(line);
    buffer_.append("\r\n");
    if (buffer_.size() >= kChunk) flush();
  }

  // Returns the exit code.
  int finish() {
    flush();
    if (!ok_) return 1;
    if (auto* save = dynamic_cast<QSaveFile*>(device_.get())) {
      if (!save->commit()) {
        ok_ = false;
        fail();
        return 1;
      }
    } else {
      static_cast<QFile*>(device_.get())->flush();
      if (std::ferror(stdout)) {
        err_ << "trefomat-batch: cannot write to standard output\n";
        return 1;
      }
    }
    return 0;
  }

 private:
  static constexpr std::size_t kChunk = 1 << 20;

  void flush() {
    if (!ok_ || buffer_.empty()) return;
    // A short write is no error to QFile; writing the rest is.
    for (std::size_t done = 0; done < buffer_.size();) {
      const qint64 n =
          device_->write(buffer_.data() + done, static_cast<qint64>(buffer_.size() - done));
      if (n <= 0) {
        ok_ = false;
        fail();
        break;
      }
      done += static_cast<std::size_t>(n);
    }
    buffer_.clear();
  }

  void fail() {
    const QString what = name_.isEmpty() ? QStringLiteral("standard output") : name_;
    err_ << "trefomat-batch: cannot write " << what << ": " << device_->errorString() << '\n';
    err_.flush();
  }

  QTextStream& err_;
  QString name_;
  std::unique_ptr<QFileDevice> device_;
  std::string buffer_;
  bool ok_ = false;
};

// The window's start-up: the scene and the log's first two lines.
Simulace startup(Separator sep, QTextStream& err, Writer* log) {
  Simulace sim([&err](const std::string& message) {
    err << "trefomat-batch: " << QString::fromStdString(message) << '\n';
    err.flush();
  });
  sim.oddelovac = sep;
  sim.postavScenu();
  if (log) {
    log->add(hlavicka());
    log->add(startovniRadek(sim.stul, sep));
  }
  return sim;
}

void reportError(QTextStream& err, const FloatError& e, const char* where, long long n) {
  err << "trefomat-batch: " << where << ' ' << n << ": " << e.what() << '\n';
  err.flush();
}

// A field's text as it can be shown on one terminal line.
QString printable(std::string_view text) {
  constexpr std::size_t kMax = 60;
  QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(std::min(text.size(), kMax)));
  for (QChar& c : s) {
    if (c.category() == QChar::Other_Control) c = QChar(u'?');
  }
  if (text.size() > kMax) s += QStringLiteral("...");
  return s;
}

}  // namespace

int run(long long ticks, bool divergence, Separator sep, const Output& out, QTextStream& err) {
  Writer writer(out, err);
  if (!writer.ok()) return 1;
  Simulace sim = startup(sep, err, divergence ? nullptr : &writer);
  float cilovyCas = cilPoStisku(sim.stul.cas);
  const LineSink toLog = [&](std::string_view line) { writer.add(line); };
  const LineSink ignore = [](std::string_view) {};
  for (long long t = 1; t <= ticks && writer.ok(); ++t) {
    try {
      tik(sim, cilovyCas, divergence ? ignore : toLog);
      if (divergence) writer.add(radekVzdalenosti(sim));
    } catch (const FloatError& e) {
      // As in the window: the rest of the tick is abandoned, the next goes on.
      reportError(err, e, "tick", t);
    }
  }
  return writer.finish();
}

int step(long long count, Separator sep, const Output& out, QTextStream& err) {
  Writer writer(out, err);
  if (!writer.ok()) return 1;
  Simulace sim = startup(sep, err, &writer);
  for (long long n = 1; n <= count && writer.ok(); ++n) {
    try {
      writer.add(sim.fKrok(kCilKroku));
    } catch (const FloatError& e) {
      reportError(err, e, "step", n);
    }
  }
  return writer.finish();
}

int check(const QString& file, Separator sep, QTextStream& out, QTextStream& err) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) {
    err << "trefomat-batch: cannot open " << file << ": " << f.errorString() << '\n';
    return 1;
  }
  const QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    err << "trefomat-batch: cannot read " << file << ": " << f.errorString() << '\n';
    return 1;
  }
  const TextSouboru text = rozdelText(std::string_view(data.constData(), data.size()));
  const std::string header = text.radky.empty() ? std::string() : text.radky.front();
  if (pocetTabulatoru(header) % 2 != 0) {
    err << "Nesedí počet sloupečků a 2D prostor\n";
  }
  const std::size_t n = pocetKouliLogu(header);
  out << "balls: " << n << '\n';

  std::vector<TBod> body(n);
  float casRadku = 0;
  std::size_t failed = 0;
  for (std::size_t k = 1; k < text.radky.size(); ++k) {
    const CteniRadku r = ctiRadek(text.radky[k], sep, casRadku, body);
    if (r.ok) continue;
    ++failed;
    out << file << ':' << k + 1 << ": field " << r.pole + 1 << ": \"" << printable(r.text)
        << "\" is not a number\n";
  }
  const std::size_t lines = text.radky.size() > 0 ? text.radky.size() - 1 : 0;
  out << "data lines: " << lines << ", not readable: " << failed << '\n';
  return failed == 0 ? 0 : 1;
}

}  // namespace trefomat::batch
