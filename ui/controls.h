// SPDX-License-Identifier: GPL-3.0-or-later
// The two kinds of control the window needs beyond Qt's own: a picture with a
// drawing surface, and a text box that is also the list of lines of a log.
#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QString>
#include <QTextFormat>
#include <QWidget>

#include <string_view>
#include <vector>

class QTextBlock;
class QTextDocument;

#include "canvas.h"

namespace trefomat::ui {

/// UTF-8 text of the layers below, as the controls show it.
inline QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

/// What the log box takes, with room to spare, as trefomat_open_log measures
/// it. An opened file: some 2.3 bytes of address space a byte (its text in
/// UTF-16, the file's bytes beside it while it is made) and 230 a line (a
/// block and its fragments, in maps that grow by doubling). A line a run
/// adds: some 950 bytes, as the box lays out each line it shows and keeps
/// that layout as long as the line is there.
inline constexpr qint64 kPametNaBajt = 3;
inline constexpr qint64 kPametNaRadek = 250;
inline constexpr qint64 kPametNaRadekBehu = 1000;

/// The bytes of memory the process can still have: the least of what the
/// system has available (MemAvailable), what the cgroup's limit leaves
/// (memory.max less memory.current) and what an address-space limit leaves
/// (ulimit -v); -1 when none of them is known.
qint64 volnaPamet();

/// A file dialog of the program's own (not the desktop's), for opening or
/// saving: any name is accepted as typed, an existing file is overwritten
/// without a question, and its name completion closes with it.
QFileDialog* souborovyDialog(QWidget* parent, QFileDialog::AcceptMode rezim);

// Shows its drawing surface at the top-left corner; nothing until something
// has been drawn.
class TImage : public QWidget {
  Q_OBJECT

 public:
  TImage(int sirka, int vyska, QWidget* parent = nullptr);

  // Whoever asks for the surface is about to draw on it, so the control
  // schedules a repaint here rather than on every single line.
  trefomat::ui::Canvas& Canvas();
  const trefomat::ui::Canvas& Canvas() const { return canvas_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  trefomat::ui::Canvas canvas_;
};

// A multi-line text box that is also a list of lines in the file form of the
// position log: a line end after the last line is no extra line, a last line
// without one keeps missing it, and an append then puts the line end before
// the new line.
class TMemo : public QPlainTextEdit {
  Q_OBJECT

 public:
  explicit TMemo(QWidget* parent = nullptr);

  qsizetype pocetRadku() const;
  QString radek(qsizetype k) const;
  void pridejRadek(const QString& radek);

  // The whole text with CR LF line ends, UTF-8.
  QByteArray textSouboru() const;
  // Replaces the text with a file's: CR LF, CR and LF each end a line. At
  // once; NovyText does it a piece at a time.
  void nactiTextSouboru(const QByteArray& data);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  bool posledniUkoncen() const;
  void nastavTabulator();
};

/// The lines of a file too long for the box to lay out: Qt lays out and
/// shapes a block whole, at some 60 bytes a character and a microsecond a
/// byte, whatever part of it is on screen. The box shows the start of such a
/// line, ending in an ellipsis, and keeps its bytes here, whole; a block of
/// one carries its number in its block format. As long as the box shows what
/// it showed, the line is the kept one: saved, drawn and read whole. Once the
/// user has edited its block, the line is what the box shows. The table
/// belongs to its document.
class DlouheRadky : public QObject {
  Q_OBJECT

 public:
  /// A line of more bytes than this is shown cut: its first ones.
  static constexpr qsizetype kNejdelsiUkazany = 10'000;
  /// The block format's property that holds a long line's number.
  static constexpr int kVlastnost = QTextFormat::UserProperty + 1;

  explicit DlouheRadky(QTextDocument& dokument);
  /// The document's table, or null when it has no long line.
  static const DlouheRadky* z(const QTextDocument& dokument);
  /// The bytes of a block's line, when they are kept here.
  const QByteArray* cely(const QTextBlock& blok) const;
  /// The whole line of a block in UTF-8, kept or shown.
  static QByteArray bajty(const DlouheRadky* radky, const QTextBlock& blok);

 private:
  friend class NovyText;
  struct Radek {
    QByteArray bajty;
    QString ukazano;
  };
  std::vector<Radek> radky_;
};

/// A file's text for a TMemo, made a piece at a time, so that a window can
/// answer between the pieces. The box shows the new text as it grows, in a
/// document of its own from the start: a document laid out a piece at a time
/// costs nothing more at the end, while one handed over whole is laid out
/// whole, a block at a time, in one step that the window cannot answer in.
/// The box's old document is kept aside until predej, and it comes back if
/// the text is never finished: stopped halfway, or out of memory.
class NovyText {
 public:
  /// data: the file's bytes, without a zero byte.
  NovyText(TMemo& memo, QByteArray data);
  /// Gives the box its old document back unless predej came first.
  ~NovyText();
  NovyText(const NovyText&) = delete;
  NovyText& operator=(const NovyText&) = delete;

  /// Adds the next piece of about a megabyte, a long line's too; false once
  /// the text is whole. Throws std::bad_alloc when there is no memory for it.
  bool dalsiKus();
  /// The first line (counted from 1) that the box shows cut, and how many
  /// are; 0 when none is.
  qsizetype prvniDlouhy() const { return prvniDlouhy_; }
  qsizetype pocetDlouhych() const { return pocetDlouhych_; }
  /// The bytes made into text so far, and all of them.
  qsizetype hotovo() const { return poloha_; }
  qsizetype celkem() const { return celkem_; }
  /// Keeps the new text; the old is freed.
  void predej();

 private:
  TMemo& memo_;
  QByteArray data_;
  qsizetype poloha_ = 0;
  qsizetype celkem_;
  QTextDocument* stary_;
  // The lines made so far, and the long one being kept, if any.
  qsizetype radku_ = 0;
  DlouheRadky* dlouhe_ = nullptr;
  qsizetype dlouhy_ = -1;
  qsizetype prvniDlouhy_ = 0;
  qsizetype pocetDlouhych_ = 0;

  bool kusRadku();
  void zacniDlouhy();
  void dalsiKusDlouheho();
};

}  // namespace trefomat::ui
