// SPDX-License-Identifier: GPL-3.0-or-later
#include "clip.h"

#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QPainter>
#include <QWidget>

#include <algorithm>
#include <cmath>
#include <gif_lib.h>
#include <utility>

#include "animation.h"
#include "palette.h"
#include "trefomat/run.h"

namespace trefomat::ui {
namespace {

// The palette of every clip: the views' own colours exactly, greys, and a
// cube of 6 x 6 x 6 for the rest. One fixed palette, so that a frame costs a
// table look-up per pixel and no colour search.
struct Paleta {
  std::array<GifColorType, 256> barvy{};
  // The nearest colour for each colour of 5 bits a channel.
  std::vector<unsigned char> nejblizsi = std::vector<unsigned char>(std::size_t{32} * 32 * 32);

  Paleta() {
    std::size_t n = 0;
    const auto pridej = [&](int r, int g, int b) {
      barvy[n++] = {GifByteType(r), GifByteType(g), GifByteType(b)};
    };
    for (int r = 0; r < 6; ++r)
      for (int g = 0; g < 6; ++g)
        for (int b = 0; b < 6; ++b) pridej(r * 51, g * 51, b * 51);
    for (const paleta::Rgb& c : paleta::kKoule) pridej(c.r, c.g, c.b);
    for (const paleta::Rgb& c : paleta::kNapric) pridej(c.r, c.g, c.b);
    for (const paleta::Rgb& c : paleta::kPodel) pridej(c.r, c.g, c.b);
    pridej(40, 40, 40);  // the first game's outlines
    const std::size_t sedych = barvy.size() - n;
    for (std::size_t i = 0; i < sedych; ++i) {
      const int v = int(std::lround(255.0 * double(i + 1) / double(sedych + 1)));
      pridej(v, v, v);
    }
    for (int i = 0; i < 32 * 32 * 32; ++i) {
      const int r = ((i >> 10) & 31) * 255 / 31;
      const int g = ((i >> 5) & 31) * 255 / 31;
      const int b = (i & 31) * 255 / 31;
      int nejlepsi = 0;
      int vzdalenost = 1 << 30;
      for (std::size_t j = 0; j < barvy.size(); ++j) {
        const int dr = r - barvy[j].Red;
        const int dg = g - barvy[j].Green;
        const int db = b - barvy[j].Blue;
        // Green weighs most in brightness, blue least.
        const int d = 3 * dr * dr + 4 * dg * dg + 2 * db * db;
        if (d < vzdalenost) {
          vzdalenost = d;
          nejlepsi = int(j);
        }
      }
      nejblizsi[std::size_t(i)] = static_cast<unsigned char>(nejlepsi);
    }
  }

  unsigned char index(QRgb c) const {
    return nejblizsi[std::size_t(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) |
                                 (qBlue(c) >> 3))];
  }
};

const Paleta& paletaKlipu() {
  static const Paleta p;
  return p;
}

// The readouts' text in a band along the frame's bottom, white on dark, as
// large as a projector's back row needs of the frame's height.
void vepisPopisek(QImage& obraz, const QString& text) {
  if (text.isEmpty() || obraz.isNull()) return;
  const qreal dpr = obraz.devicePixelRatio();
  const int vyska = int(obraz.height() / dpr);
  QPainter malir(&obraz);
  QFont pismo = malir.font();
  pismo.setPixelSize(std::max(11, vyska / 18));
  pismo.setBold(true);
  malir.setFont(pismo);
  const QFontMetrics miry(pismo);
  const int pruh = miry.height() + miry.height() / 2;
  const QRect pas(0, vyska - pruh, int(obraz.width() / dpr), pruh);
  malir.fillRect(pas, QColor(0, 0, 0, 170));
  malir.setPen(Qt::white);
  malir.drawText(pas.adjusted(miry.height() / 2, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
}

int zapisDoSouboru(GifFileType* gif, const GifByteType* data, int delka) {
  auto* soubor = static_cast<QFile*>(gif->UserData);
  return int(soubor->write(reinterpret_cast<const char*>(data), delka));
}

}  // namespace

ZapisGifu::ZapisGifu() = default;

ZapisGifu::~ZapisGifu() { zavri(); }

bool ZapisGifu::selhalo(int kod) {
  chyba_ = QString::fromUtf8(GifErrorString(kod));
  if (soubor_ && soubor_->error() != QFileDevice::NoError) chyba_ = soubor_->errorString();
  return false;
}

bool ZapisGifu::otevri(const QString& soubor, int intervalMs) {
  zavri();
  chyba_.clear();
  snimku_ = 0;
  velikost_ = {};
  predchozi_.clear();
  intervalMs_ = intervalMs;
  soubor_ = std::make_unique<QFile>(soubor);
  if (!soubor_->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
    chyba_ = soubor_->errorString();
    soubor_.reset();
    return false;
  }
  int kod = 0;
  GifFileType* gif = EGifOpen(soubor_.get(), zapisDoSouboru, &kod);
  if (!gif) {
    selhalo(kod);
    soubor_.reset();
    return false;
  }
  gif_ = gif;
  return true;
}

bool ZapisGifu::pridej(const QImage& snimek) {
  auto* gif = static_cast<GifFileType*>(gif_);
  if (!gif || snimek.isNull()) return false;
  if (!velikost_.isValid()) {
    velikost_ = snimek.size();
    if (velikost_.width() > kNejvetsiSirka) {
      velikost_ = snimek.size().scaled(kNejvetsiSirka, kNejvetsiSirka * 4, Qt::KeepAspectRatio);
    }
    ColorMapObject* mapa = GifMakeMapObject(256, paletaKlipu().barvy.data());
    EGifSetGifVersion(gif, true);
    const int kod = EGifPutScreenDesc(gif, velikost_.width(), velikost_.height(), 8, 0, mapa);
    GifFreeMapObject(mapa);
    if (kod == GIF_ERROR) return selhalo(gif->Error);
    // Loops, as a clip on a slide should.
    static const GifByteType kNetscape[] = "NETSCAPE2.0";
    static const GifByteType kSmycka[] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 11, kNetscape) == GIF_ERROR ||
        EGifPutExtensionBlock(gif, 3, kSmycka) == GIF_ERROR ||
        EGifPutExtensionTrailer(gif) == GIF_ERROR)
      return selhalo(gif->Error);
  }
  QImage obraz;
  if (snimek.size() == velikost_) {
    obraz = snimek.convertToFormat(QImage::Format_RGB32);
  } else {
    // A view made larger while it records (F11) keeps its discs round: the
    // frame fits the clip, its own background around it.
    obraz = QImage(velikost_, QImage::Format_RGB32);
    obraz.fill(snimek.pixel(0, 0));
    const QImage mensi = snimek.scaled(velikost_, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    QPainter malir(&obraz);
    malir.drawImage((velikost_.width() - mensi.width()) / 2,
                    (velikost_.height() - mensi.height()) / 2, mensi);
  }
  const int sirka = velikost_.width();
  const int vyska = velikost_.height();
  std::vector<unsigned char> indexy(std::size_t(sirka) * std::size_t(vyska));
  const Paleta& p = paletaKlipu();
  for (int y = 0; y < vyska; ++y) {
    const auto* radek = reinterpret_cast<const QRgb*>(obraz.constScanLine(y));
    unsigned char* cil = indexy.data() + std::size_t(y) * std::size_t(sirka);
    for (int x = 0; x < sirka; ++x) cil[x] = p.index(radek[x]);
  }
  // Only the rectangle that changed; the rest of the frame before stays.
  QRect zmena(0, 0, sirka, vyska);
  if (!predchozi_.empty()) {
    int x0 = sirka;
    int x1 = -1;
    int y0 = vyska;
    int y1 = -1;
    for (int y = 0; y < vyska; ++y) {
      const unsigned char* a = indexy.data() + std::size_t(y) * std::size_t(sirka);
      const unsigned char* b = predchozi_.data() + std::size_t(y) * std::size_t(sirka);
      if (std::equal(a, a + sirka, b)) continue;
      y0 = std::min(y0, y);
      y1 = y;
      int l = 0;
      while (a[l] == b[l]) ++l;
      int r = sirka - 1;
      while (a[r] == b[r]) --r;
      x0 = std::min(x0, l);
      x1 = std::max(x1, r);
    }
    // Nothing changed: one pixel as it was, so that the frame still counts.
    zmena = x1 < 0 ? QRect(0, 0, 1, 1) : QRect(QPoint(x0, y0), QPoint(x1, y1));
  }
  // Delays are in hundredths of a second: rounded so that they add up to the
  // clip's true length.
  const auto setiny = [this](int n) { return int(std::lround(double(n) * intervalMs_ / 10.0)); };
  GraphicsControlBlock rizeni{};
  rizeni.DisposalMode = DISPOSE_DO_NOT;
  rizeni.UserInputFlag = false;
  rizeni.DelayTime = setiny(snimku_ + 1) - setiny(snimku_);
  rizeni.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType rozsireni[4];
  EGifGCBToExtension(&rizeni, rozsireni);
  if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, rozsireni) == GIF_ERROR ||
      EGifPutImageDesc(gif, zmena.x(), zmena.y(), zmena.width(), zmena.height(), false, nullptr) ==
          GIF_ERROR)
    return selhalo(gif->Error);
  for (int y = zmena.top(); y <= zmena.bottom(); ++y) {
    GifPixelType* radek = indexy.data() + std::size_t(y) * std::size_t(sirka) + zmena.x();
    if (EGifPutLine(gif, radek, zmena.width()) == GIF_ERROR) return selhalo(gif->Error);
  }
  predchozi_ = std::move(indexy);
  ++snimku_;
  return true;
}

bool ZapisGifu::zavri() {
  auto* gif = static_cast<GifFileType*>(std::exchange(gif_, nullptr));
  if (!gif) return chyba_.isEmpty();
  bool dobre = chyba_.isEmpty();
  // A clip without frames would not open anywhere: one blank frame.
  if (dobre && snimku_ == 0) {
    gif_ = gif;
    QImage prazdny(16, 16, QImage::Format_RGB32);
    prazdny.fill(Qt::white);
    dobre = pridej(prazdny);
    gif_ = nullptr;
  }
  int kod = 0;
  if (EGifCloseFile(gif, &kod) == GIF_ERROR && dobre) dobre = selhalo(kod);
  if (soubor_) {
    if (dobre && (!soubor_->flush() || soubor_->error() != QFileDevice::NoError)) {
      chyba_ = soubor_->errorString();
      dobre = false;
    }
    soubor_->close();
    soubor_.reset();
  }
  return dobre;
}

NahravaniKlipu::NahravaniKlipu(QWidget& co, Animace& animace, QObject* parent, Popisek popisek)
    : QObject(parent), co_(&co), popisek_(std::move(popisek)) {
  connect(&animace, &Animace::intervalSkoncil, this, [this] {
    if (nahrava()) snimek();
  });
}

bool NahravaniKlipu::zacni(const QString& soubor) {
  if (!zapis_.otevri(soubor, kPeriodaCasovaceMs)) return false;
  snimek();
  return nahrava();
}

void NahravaniKlipu::snimek() {
  if (!co_ || !nahrava()) return;
  QImage obraz = co_->grab().toImage();
  if (popisek_) vepisPopisek(obraz, popisek_());
  if (!zapis_.pridej(obraz)) {
    zapis_.zavri();
    emit selhalo(zapis_.chyba());
  }
}

bool NahravaniKlipu::skonci() { return zapis_.zavri(); }

const NahravaniKlipu* nahravani(const QWidget& co) {
  const auto* n = co.findChild<const NahravaniKlipu*>(QString(), Qt::FindDirectChildrenOnly);
  return n && n->nahrava() ? n : nullptr;
}

bool prepniNahravani(QWidget& co, Animace& animace, NahravaniKlipu::Popisek popisek) {
  auto* nahravani = co.findChild<NahravaniKlipu*>(QString(), Qt::FindDirectChildrenOnly);
  const QString titulek = NahravaniKlipu::tr("Nahrát klip");
  if (nahravani && nahravani->nahrava()) {
    if (!nahravani->skonci()) QMessageBox::warning(&co, titulek, nahravani->chyba());
    return false;
  }
  const QString soubor =
      QFileDialog::getSaveFileName(&co, NahravaniKlipu::tr("Nahrát klip…"), QString(),
                                   NahravaniKlipu::tr("Animace GIF (*.gif)"));
  if (soubor.isEmpty()) return false;
  if (!nahravani) {
    nahravani = new NahravaniKlipu(co, animace, &co, std::move(popisek));
    QObject::connect(
        nahravani, &NahravaniKlipu::selhalo, &co,
        [&co, titulek](const QString& chyba) { QMessageBox::warning(&co, titulek, chyba); });
  }
  if (!nahravani->zacni(soubor)) {
    QMessageBox::warning(&co, titulek, nahravani->chyba());
    return false;
  }
  return true;
}

}  // namespace trefomat::ui
