// SPDX-License-Identifier: GPL-3.0-or-later
// The two kinds of control the window needs beyond Qt's own: a picture with a
// drawing surface, and a text box that is also the list of lines of a log.
#pragma once

#include <QByteArray>
#include <QFileDialog>
#include <QPlainTextEdit>
#include <QString>
#include <QWidget>

#include <string_view>

class QTextDocument;

#include "canvas.h"

namespace trefomat::ui {

/// UTF-8 text of the layers below, as the controls show it.
inline QString qText(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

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

  /// Adds the next piece of about a megabyte; false once the text is whole.
  /// Throws std::bad_alloc when there is no memory for it.
  bool dalsiKus();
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
};

}  // namespace trefomat::ui
