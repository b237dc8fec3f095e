// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QEvent>
#include <QFile>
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
#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <unistd.h>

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

// The first number of a file of the kernel's (a cgroup's memory.max, or a
// line of /proc/meminfo after its name) times nasobek; -1 when the file or the
// number is not there, as "max" is not.
qint64 cisloZeSouboru(const QString& soubor, QByteArrayView pole = {}, qint64 nasobek = 1) {
  QFile f(soubor);
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& radek : f.readAll().split('\n')) {
    if (!radek.startsWith(pole)) continue;
    bool ok = false;
    const qint64 n = radek.mid(pole.size()).trimmed().split(' ').value(0).toLongLong(&ok);
    return ok ? n * nasobek : -1;
  }
  return -1;
}

// The smaller of two amounts of memory, where -1 is one not known.
qint64 nejmensi(qint64 a, qint64 b) { return a < 0 ? b : b < 0 ? a : std::min(a, b); }

// What a cgroup's limit leaves, the nearest limit from the process's own
// cgroup up to the root of the hierarchy; -1 without one. A limit without end
// is "max" in cgroup v2 and a number near 2^63 in v1.
qint64 volnoPodMeziCgroup(const QString& zaklad, const QString& cesta, const QString& mezCgroup,
                          const QString& obsazeno) {
  for (QString s = zaklad + cesta;; s = s.left(s.lastIndexOf(u'/'))) {
    const qint64 mez = cisloZeSouboru(s + mezCgroup);
    if (mez >= 0 && mez < (qint64{1} << 62))
      return std::max<qint64>(0, mez - std::max<qint64>(0, cisloZeSouboru(s + obsazeno)));
    if (s.size() <= zaklad.size()) return -1;
  }
}

// What the cgroups of the process leave, v2 ("0::/path") or v1
// ("N:memory:/path"); -1 without a limit.
qint64 volnoVCgroup() {
  QFile cgroup(QStringLiteral("/proc/self/cgroup"));
  if (!cgroup.open(QIODevice::ReadOnly)) return -1;
  qint64 nejmene = -1;
  for (const QByteArray& radek : cgroup.readAll().split('\n')) {
    const QList<QByteArray> pole = radek.split(':');
    if (pole.size() != 3) continue;
    const QString cesta = QString::fromUtf8(pole[2]);
    qint64 volno = -1;
    if (pole[0] == "0" && pole[1].isEmpty()) {
      volno = volnoPodMeziCgroup(QStringLiteral("/sys/fs/cgroup"), cesta,
                                 QStringLiteral("/memory.max"), QStringLiteral("/memory.current"));
    } else if (pole[1] == "memory") {
      volno = volnoPodMeziCgroup(QStringLiteral("/sys/fs/cgroup/memory"), cesta,
                                 QStringLiteral("/memory.limit_in_bytes"),
                                 QStringLiteral("/memory.usage_in_bytes"));
    }
    nejmene = nejmensi(nejmene, volno);
  }
  return nejmene;
}

// What an address-space limit leaves; -1 without one.
qint64 volnoPodMezi() {
  rlimit mez{};
  if (::getrlimit(RLIMIT_AS, &mez) != 0 || mez.rlim_cur == RLIM_INFINITY) return -1;
  const qint64 stranek = cisloZeSouboru(QStringLiteral("/proc/self/statm"));
  const auto mezBajtu = static_cast<qint64>(std::min<rlim_t>(mez.rlim_cur, INT64_MAX));
  return std::max<qint64>(0, mezBajtu - std::max<qint64>(0, stranek) * ::sysconf(_SC_PAGESIZE));
}

}  // namespace

qint64 volnaPamet() {
  return nejmensi(nejmensi(cisloZeSouboru(QStringLiteral("/proc/meminfo"), "MemAvailable:", 1024),
                           volnoVCgroup()),
                  volnoPodMezi());
}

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
  // Tab moves on, so that the keyboard can leave the box; Ctrl+Tab types the
  // tab that separates a log line's fields, to mend one deleted by hand.
  if (event->key() == Qt::Key_Tab && event->modifiers() == Qt::ControlModifier) {
    insertPlainText(QStringLiteral("\t"));
    event->accept();
    return;
  }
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
  const QTextBlock blok = document()->findBlockByNumber(static_cast<int>(k));
  if (const DlouheRadky* dlouhe = DlouheRadky::z(*document())) {
    if (const QByteArray* cely = dlouhe->cely(blok)) return QString::fromUtf8(*cely);
  }
  return blok.text();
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
  const DlouheRadky* dlouhe = DlouheRadky::z(*document());
  for (QTextBlock b = document()->firstBlock(); b.isValid(); b = b.next()) {
    data += DlouheRadky::bajty(dlouhe, b);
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

DlouheRadky::DlouheRadky(QTextDocument& dokument) : QObject(&dokument) {
  // A box cleared for good (a start over) frees the lines; one the user
  // emptied may get them back by Ctrl+Z.
  connect(&dokument, &QTextDocument::contentsChanged, this, [this, &dokument] {
    if (dokument.isEmpty() && !dokument.isUndoAvailable()) radky_ = {};
  });
}

const DlouheRadky* DlouheRadky::z(const QTextDocument& dokument) {
  return dokument.findChild<const DlouheRadky*>(QString(), Qt::FindDirectChildrenOnly);
}

const QByteArray* DlouheRadky::cely(const QTextBlock& blok) const {
  const QVariant k = blok.blockFormat().property(kVlastnost);
  if (!k.isValid()) return nullptr;
  const auto i = std::size_t(k.toLongLong());
  if (i >= radky_.size() || blok.text() != radky_[i].ukazano) return nullptr;
  return &radky_[i].bajty;
}

QByteArray DlouheRadky::bajty(const DlouheRadky* radky, const QTextBlock& blok) {
  if (radky != nullptr) {
    if (const QByteArray* cely = radky->cely(blok)) return *cely;
  }
  return blok.text().toUtf8();
}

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

namespace {

constexpr qsizetype kKus = qsizetype{1} << 20;

bool jeKonecRadku(char c) { return c == '\r' || c == '\n'; }

// The first line end at or after od, or n.
qsizetype konecRadku(const QByteArray& data, qsizetype od, qsizetype n) {
  const char* zacatek = data.constData();
  return std::find_if(zacatek + od, zacatek + n, jeKonecRadku) - zacatek;
}

// Past the line end at k, CR LF kept together.
qsizetype zaKoncem(const QByteArray& data, qsizetype k) {
  return k + ((data[k] == '\r' && k + 1 < data.size() && data[k + 1] == '\n') ? 2 : 1);
}

}  // namespace

bool NovyText::dalsiKus() {
  if (poloha_ >= data_.size()) return false;
  if (dlouhy_ >= 0)
    dalsiKusDlouheho();
  else if (!kusRadku())
    zacniDlouhy();
  // The bytes are not needed once they are text.
  if (poloha_ == data_.size()) data_ = QByteArray();
  return poloha_ < data_.size();
}

// Whole lines up to about a megabyte, none of them long; false when a long
// line comes first.
bool NovyText::kusRadku() {
  const qsizetype n = data_.size();
  qsizetype konec = poloha_;
  qsizetype radku = 0;
  while (konec < n && konec - poloha_ < kKus) {
    const qsizetype k = konecRadku(data_, konec, n);
    if (k - konec > DlouheRadky::kNejdelsiUkazany) break;
    konec = k < n ? zaKoncem(data_, k) : n;
    if (k < n) ++radku;
  }
  if (konec == poloha_) return false;
  QTextCursor kurzor(memo_.document());
  kurzor.movePosition(QTextCursor::End);
  kurzor.insertText(textRadku(QByteArrayView(data_).sliced(poloha_, konec - poloha_)));
  poloha_ = konec;
  radku_ += radku;
  return true;
}

// A long line's block, with the start of the line, and its first bytes kept.
void NovyText::zacniDlouhy() {
  QTextDocument* dokument = memo_.document();
  if (dlouhe_ == nullptr) dlouhe_ = new DlouheRadky(*dokument);
  // Cut where no character is: before a UTF-8 continuation byte.
  qsizetype ukazano = DlouheRadky::kNejdelsiUkazany;
  while (ukazano > 0 && (static_cast<unsigned char>(data_[poloha_ + ukazano]) & 0xC0) == 0x80)
    --ukazano;
  DlouheRadky::Radek radek{{},
                           textRadku(QByteArrayView(data_).sliced(poloha_, ukazano)) + u'\u2026'};
  QTextCursor kurzor(dokument);
  kurzor.movePosition(QTextCursor::End);
  QTextBlockFormat format;
  format.setProperty(DlouheRadky::kVlastnost, qsizetype(dlouhe_->radky_.size()));
  kurzor.setBlockFormat(format);
  kurzor.insertText(radek.ukazano);
  // Its bytes grow a piece at a time, without being copied as they grow.
  radek.bajty.reserve(konecRadku(data_, poloha_, data_.size()) - poloha_);
  dlouhe_->radky_.push_back(std::move(radek));
  dlouhy_ = qsizetype(dlouhe_->radky_.size()) - 1;
  if (pocetDlouhych_++ == 0) prvniDlouhy_ = radku_ + 1;
  dalsiKusDlouheho();
}

// The long line's next megabyte, and its end when it comes.
void NovyText::dalsiKusDlouheho() {
  const qsizetype n = data_.size();
  const qsizetype k = konecRadku(data_, poloha_, std::min(n, poloha_ + kKus));
  QByteArray& bajty = dlouhe_->radky_[std::size_t(dlouhy_)].bajty;
  bajty.append(QByteArrayView(data_).sliced(poloha_, k - poloha_));
  poloha_ = k;
  if (k == n || !jeKonecRadku(data_[k])) return;
  poloha_ = zaKoncem(data_, k);
  ++radku_;
  dlouhy_ = -1;
  // The next line is none of the long ones.
  QTextCursor kurzor(memo_.document());
  kurzor.movePosition(QTextCursor::End);
  kurzor.insertBlock(QTextBlockFormat());
}

void NovyText::predej() {
  data_ = QByteArray();
  memo_.document()->setUndoRedoEnabled(true);
  delete stary_;
  stary_ = nullptr;
}

}  // namespace trefomat::ui
