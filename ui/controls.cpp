// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFileDialog>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPainter>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

#include "trefomat/log.h"

namespace trefomat::ui {

QFileDialog* souborovyDialog(QWidget* parent, QFileDialog::AcceptMode rezim) {
  auto* dialog = new QFileDialog(parent);
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setAcceptMode(rezim);
  // Opening accepts a name that does not exist too, and then reports why it
  // cannot be opened.
  dialog->setFileMode(QFileDialog::AnyFile);
  // Saving overwrites without asking and takes the name exactly as typed.
  if (rezim == QFileDialog::AcceptSave) dialog->setOption(QFileDialog::DontConfirmOverwrite);
  // The dialog's name box takes Return itself, so its completer never sees
  // the key go unhandled and leaves its list open over the main window, where
  // it swallows the next click. Nothing of the list is wanted once the dialog
  // is gone.
  QObject::connect(dialog, &QDialog::finished, dialog, [dialog] {
    for (const QLineEdit* jmeno : dialog->findChildren<QLineEdit*>()) {
      if (const QCompleter* doplnovani = jmeno->completer()) doplnovani->popup()->hide();
    }
  });
  return dialog;
}

TImage::TImage(int sirka, int vyska, QWidget* parent) : QWidget(parent), canvas_(sirka, vyska) {
  resize(sirka, vyska);
}

Canvas& TImage::Canvas() {
  update();
  return canvas_;
}

void TImage::paintEvent(QPaintEvent* /*event*/) {
  if (canvas_.image().isNull()) return;
  QPainter p(this);
  p.drawImage(0, 0, canvas_.image());
}

TMemo::TMemo(QWidget* parent) : QPlainTextEdit(parent) {
  nastavTabulator();
  // Tab moves to the next control; Return still breaks a line.
  setTabChangesFocus(true);
}

void TMemo::nastavTabulator() {
  // Each column of a log line stays under its heading when a tab stop is as
  // wide as the widest number text of a field: a sign, 15 significant digits
  // and a decimal separator. A space more keeps a number that fills its
  // column from running into the next one.
  const QFontMetricsF miry(font());
  qreal cislice = 0;
  for (char16_t c = u'0'; c <= u'9'; ++c) cislice = std::max(cislice, miry.horizontalAdvance(c));
  const qreal oddelovac = std::max(miry.horizontalAdvance(u'.'), miry.horizontalAdvance(u','));
  setTabStopDistance(miry.horizontalAdvance(u'-') + 15 * cislice + oddelovac +
                     miry.horizontalAdvance(u' '));
}

void TMemo::changeEvent(QEvent* event) {
  if (event->type() == QEvent::FontChange) nastavTabulator();
  QPlainTextEdit::changeEvent(event);
}

void TMemo::keyPressEvent(QKeyEvent* event) {
  // Shift+Return would put a line separator inside the line: the box would
  // show two lines where the log has one. It breaks the line like Return.
  if (event->matches(QKeySequence::InsertLineSeparator)) {
    QKeyEvent zalomeni(event->type(), event->key(), event->modifiers() & ~Qt::ShiftModifier,
                       event->text(), event->isAutoRepeat(), event->count());
    QPlainTextEdit::keyPressEvent(&zalomeni);
    event->setAccepted(zalomeni.isAccepted());
    return;
  }
  QPlainTextEdit::keyPressEvent(event);
}

// An empty document has one empty block, and a text ending in a line end has
// an empty block after it: in both cases that block is no line.
bool TMemo::posledniUkoncen() const { return document()->lastBlock().length() == 1; }

qsizetype TMemo::pocetRadku() const {
  return document()->blockCount() - (posledniUkoncen() ? 1 : 0);
}

QString TMemo::radek(qsizetype k) const {
  return document()->findBlockByNumber(static_cast<int>(k)).text();
}

void TMemo::pridejRadek(const QString& radek) {
  QTextDocument* doc = document();
  const bool sledovat = textCursor().atEnd() && !textCursor().hasSelection();
  QTextCursor konec(doc);
  konec.movePosition(QTextCursor::End);
  // A program line is no edit of the user's: Ctrl+Z must not take log lines
  // away, and a history of every line would grow with the run.
  doc->setUndoRedoEnabled(false);
  konec.insertText(posledniUkoncen() ? radek + u'\n' : u'\n' + radek);
  doc->setUndoRedoEnabled(true);
  // Whoever watches the end of the log keeps seeing it.
  if (sledovat) ensureCursorVisible();
}

QByteArray TMemo::textSouboru() const {
  QByteArray data;
  for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
    data += b.text().toUtf8();
    if (b.next().isValid()) data += "\r\n";
  }
  return data;
}

void TMemo::nactiTextSouboru(const QByteArray& data) {
  const TextSouboru soubor = rozdelText(std::string_view(data.constData(), data.size()));
  // Each line is decoded on its own, and a byte-order mark at its start is
  // text like any other character, saved back as it was.
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  QString text;
  for (std::size_t k = 0; k < soubor.radky.size(); ++k) {
    const std::string& r = soubor.radky[k];
    QString radek = utf8(QByteArrayView(r.data(), static_cast<qsizetype>(r.size())));
    // The document would break the line at these.
    for (QChar& c : radek) {
      if (c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
        c = QChar::ReplacementCharacter;
    }
    text += radek;
    if (k + 1 < soubor.radky.size() || soubor.posledniUkoncen) text += u'\n';
  }
  setPlainText(text);
}

}  // namespace trefomat::ui
