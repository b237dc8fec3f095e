// SPDX-License-Identifier: GPL-3.0-or-later
// Clips for slides: what a window shows, frame by frame, as an animated GIF
// written with giflib. The writer takes plain pictures, so that any view can
// feed it; the recorder takes one picture of a widget after every interval
// of the run.
#pragma once

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QFile;
class QWidget;

namespace trefomat::ui {

class Animace;

/// An animated GIF written as its frames come: each frame in a fixed palette
/// of 256 colours (the views' own colours exactly, the rest from a colour
/// cube), only the part that changed since the frame before stored.
class ZapisGifu {
 public:
  /// Wider frames are scaled down to this width.
  static constexpr int kNejvetsiSirka = 1280;

  ZapisGifu();
  ~ZapisGifu();
  ZapisGifu(const ZapisGifu&) = delete;
  ZapisGifu& operator=(const ZapisGifu&) = delete;

  /// Starts a clip in soubor, each frame shown for intervalMs, looping;
  /// false, with chyba(), when the file cannot be created.
  bool otevri(const QString& soubor, int intervalMs);
  /// Adds a frame; the first fixes the clip's size, later ones are scaled to
  /// fit it, their aspect kept and the rest filled with their corner's
  /// colour. False, with chyba(), when it cannot be written.
  bool pridej(const QImage& snimek);
  /// Ends the clip; false, with chyba(), when it could not be written whole.
  bool zavri();
  bool otevreny() const { return gif_ != nullptr; }

  int pocetSnimku() const { return snimku_; }
  QString chyba() const { return chyba_; }

 private:
  bool selhalo(int kod);

  void* gif_ = nullptr;  // GifFileType, kept out of this header
  std::unique_ptr<QFile> soubor_;
  int intervalMs_ = 0;
  int snimku_ = 0;
  QSize velikost_;
  std::vector<unsigned char> predchozi_;
  QString chyba_;
};

/// Records what a widget shows after every interval of the run into a GIF:
/// frames at the tick rate, at most ZapisGifu::kNejvetsiSirka wide.
class NahravaniKlipu : public QObject {
  Q_OBJECT

 public:
  /// The text popisek gives, when there is one, is written on each frame:
  /// a clip on a slide carries what the view's readouts said.
  using Popisek = std::function<QString()>;
  NahravaniKlipu(QWidget& co, Animace& animace, QObject* parent = nullptr, Popisek popisek = {});
  /// Starts recording into soubor; false, with chyba(), when it cannot.
  bool zacni(const QString& soubor);
  /// Ends the clip; false, with chyba(), when it was not written whole.
  bool skonci();
  bool nahrava() const { return zapis_.otevreny(); }
  int pocetSnimku() const { return zapis_.pocetSnimku(); }
  QString chyba() const { return zapis_.chyba(); }
  /// Takes a frame now, as after an interval.
  void snimek();

 signals:
  /// Recording stopped by itself: the file could not be written.
  void selhalo(const QString& chyba);

 private:
  QPointer<QWidget> co_;
  ZapisGifu zapis_;
  Popisek popisek_;
};

/// "Nahrát klip…" for a view's menu: the first call asks for a GIF file and
/// starts recording co, its frames carrying popisek's text, the next ends
/// the clip. Errors go to a box. Returns true while recording.
bool prepniNahravani(QWidget& co, Animace& animace, NahravaniKlipu::Popisek popisek = {});

/// co's recording started by prepniNahravani, while it records; else
/// nullptr.
const NahravaniKlipu* nahravani(const QWidget& co);

}  // namespace trefomat::ui
