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
#include <QPlainTextDocumentLayout>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <string_view>

#include "trefomat/log.h"

namespace trefomat::ui {

namespace {

// Closes a file dialog's completion list that opens while the dialog is
// hidden: the list opens again by itself once the dialog's file system model
// has read the folder anew, as after a save puts a new file in it, and then
// it stays over the main window and swallows the next click.
class SeznamJenSDialogem : public QObject {
 public:
  SeznamJenSDialogem(QFileDialog* dialog, QObject* parent) : QObject(parent), dialog_(dialog) {}
  bool eventFilter(QObject* seznam, QEvent* event) override {
    auto* okno = qobject_cast<QWidget*>(seznam);
    if (okno && event->type() == QEvent::Show && !dialog_->isVisible()) {
      QMetaObject::invokeMethod(okno, &QWidget::hide, Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QFileDialog* dialog_;
};

}  // namespace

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
  for (const QLineEdit* jmeno : dialog->findChildren<QLineEdit*>()) {
    if (const QCompleter* doplnovani = jmeno->completer()) {
      doplnovani->popup()->installEventFilter(new SeznamJenSDialogem(dialog, dialog));
    }
  }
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
  NovyText novy(*this, data);
  while (novy.dalsiKus()) {
  }
  novy.predej();
}

namespace {

// The text of a file's whole lines for the box: each line end (CR LF, CR or
// LF) becomes one '\n', and each line is decoded on its own, so that a
// byte-order mark at its start is text like any other character, saved back
// as it was.
QString textRadku(QByteArrayView data) {
  QStringDecoder utf8(QStringDecoder::Utf8,
                      QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
  // No byte gives more than one UTF-16 unit, and a line end gives one.
  QString text(data.size(), Qt::Uninitialized);
  QChar* const zacatek = text.data();
  QChar* konec = zacatek;
  const qsizetype n = data.size();
  qsizetype start = 0;
  while (start < n) {
    qsizetype end = start;
    while (end < n && data[end] != '\r' && data[end] != '\n') ++end;
    konec = utf8.appendToBuffer(konec, data.sliced(start, end - start));
    if (end == n) break;
    *konec++ = u'\n';
    start = end + ((data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ? 2 : 1);
  }
  text.truncate(konec - zacatek);
  // The document would break the line at these.
  for (QChar& c : text) {
    if (c == QChar::ParagraphSeparator || c == QChar(0xFDD0) || c == QChar(0xFDD1))
      c = QChar::ReplacementCharacter;
  }
  return text;
}

}  // namespace

NovyText::NovyText(TMemo& memo, QByteArray data)
    : memo_(memo), data_(std::move(data)), celkem_(data_.size()), stary_(memo.document()) {
  auto* novy = new QTextDocument(&memo);
  novy->setDefaultFont(stary_->defaultFont());
  novy->setDefaultTextOption(stary_->defaultTextOption());
  novy->setDocumentMargin(stary_->documentMargin());
  novy->setDocumentLayout(new QPlainTextDocumentLayout(novy));
  // Loading is no edit of the user's, which Ctrl+Z could take back.
  novy->setUndoRedoEnabled(false);
  // The box's first document belongs to the box's inner control, which
  // deletes it when it gets another; kept aside, it must be the box's.
  stary_->setParent(&memo);
  memo.setDocument(novy);
}

NovyText::~NovyText() {
  if (stary_ == nullptr) return;
  QTextDocument* novy = memo_.document();
  memo_.setDocument(stary_);
  delete novy;
}

bool NovyText::dalsiKus() {
  const qsizetype n = data_.size();
  if (poloha_ >= n) return false;
  // A piece ends at a line end, CR LF kept together.
  constexpr qsizetype kKus = qsizetype{1} << 20;
  qsizetype konec = std::min(n, poloha_ + kKus);
  while (konec < n && data_[konec - 1] != '\n' && data_[konec - 1] != '\r') ++konec;
  if (konec < n && data_[konec - 1] == '\r' && data_[konec] == '\n') ++konec;
  QTextCursor kurzor(memo_.document());
  kurzor.movePosition(QTextCursor::End);
  kurzor.insertText(textRadku(QByteArrayView(data_).sliced(poloha_, konec - poloha_)));
  poloha_ = konec;
  // The bytes are not needed once they are text.
  if (poloha_ == n) data_ = QByteArray();
  return poloha_ < n;
}

void NovyText::predej() {
  data_ = QByteArray();
  memo_.document()->setUndoRedoEnabled(true);
  delete stary_;
  stary_ = nullptr;
}

}  // namespace trefomat::ui
