// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/placement.h"

#include <QAbstractButton>
#include <QLayout>
#include <QScreen>
#include <QWidget>

#include <algorithm>
#include <array>

namespace trefomat::ui {

// Finds room for a view beside a window's controls. The window's visible buttons are joined into
// one rectangle, the strips of screen around it are rated by the caller's function, and the window
// is moved only once a strip is chosen.
std::optional<MistoStolu> mistoStolu(const QRect& obrazovka, const QRect& hlavni,
                                     const QRect& prvky, const std::function<double(QSize)>& stul) {
  if (prvky.isEmpty()) return MistoStolu{obrazovka, 0};
  std::optional<MistoStolu> nejlepsi;
  double nejvetsi = 0;
  // Where the main window stands, then at the screen's right and left edge;
  // a move is made only when the window's own place leaves no room.
  const std::array posuny{0, obrazovka.right() - hlavni.right(), obrazovka.left() - hlavni.left()};
  for (const int dx : posuny) {
    // Both edges are still compared with each other; only a find at shift 0 ends the search.
    if (dx != 0 && nejlepsi && nejlepsi->posunHlavniho == 0) break;
    const QRect p = prvky.translated(dx, 0) & obrazovka;
    if (p.isEmpty()) continue;
    // QRect's right() and bottom() are the last pixels inside: controls at x 500 to 899 on a
    // screen 0 to 1919 leave 0 to 499 and 900 to 1919.
    const std::array kandidati{
        QRect(obrazovka.topLeft(), QPoint(p.left() - 1, obrazovka.bottom())),
        QRect(QPoint(p.right() + 1, obrazovka.top()), obrazovka.bottomRight()),
        QRect(obrazovka.topLeft(), QPoint(obrazovka.right(), p.top() - 1)),
        QRect(QPoint(obrazovka.left(), p.bottom() + 1), obrazovka.bottomRight())};
    for (const QRect& k : kandidati) {
      if (k.isEmpty()) continue;
      const double s = stul(k.size());
      // Starting from 0, a room rated 0 never wins; on a tie the earlier one stays.
      if (s > nejvetsi) {
        nejvetsi = s;
        nejlepsi = MistoStolu{k, dx};
      }
    }
  }
  return nejlepsi;
}

QRect prvkyOkna(const QWidget& okno) {
  QRect prvky;
  for (const QWidget* w : okno.findChildren<QWidget*>()) {
    // findChildren also descends into child windows, so window() sorts their buttons out.
    if (w->isVisible() && w->window() == &okno && qobject_cast<const QAbstractButton*>(w))
      prvky |= QRect(w->mapToGlobal(QPoint(0, 0)), w->size());
  }
  return prvky;
}

std::optional<QRect> mistoVedle(QWidget* hlavni, const QRect& obrazovka,
                                const std::function<double(QSize)>& stul) {
  if (!hlavni || !hlavni->isVisible() || !hlavni->isWindow()) return std::nullopt;
  const auto m = mistoStolu(obrazovka, hlavni->frameGeometry(), prvkyOkna(*hlavni), stul);
  if (!m) return std::nullopt;
  if (m->posunHlavniho != 0) hlavni->move(hlavni->pos() + QPoint(m->posunHlavniho, 0));
  return m->misto;
}

std::optional<QRect> mistoVedleHlavniho(QWidget& okno, const std::function<double(QSize)>& stul) {
  const QScreen* obrazovka = okno.screen();
  if (!obrazovka) return std::nullopt;
  return mistoVedle(okno.parentWidget(), obrazovka->availableGeometry(), stul);
}

void nastavVelikostStolu(QWidget& okno, QSize panel) {
  const QScreen* obrazovka = okno.screen();
  QRect misto = obrazovka ? obrazovka->availableGeometry() : QRect(0, 0, 1024, 768);
  // The table's height in a room, 0 where the controls do not fit.
  const auto stul = [&panel](QSize k) {
    if (k.width() < panel.width() + kRam.width()) return 0.0;
    const double vyska = std::min((k.width() - kRam.width() - 8) / 2.0,
                                  double(k.height() - kRam.height() - panel.height() - 8));
    return vyska >= 100 ? vyska : 0.0;
  };
  const std::optional<QRect> vedle = mistoVedleHlavniho(okno, stul);
  if (vedle) misto = *vedle;
  const QSize volno = misto.size() - kRam;
  const int sirka = std::clamp(volno.width(), panel.width(), std::max(panel.width(), 808));
  const int vyska =
      std::clamp((sirka - 8) / 2 + 8, 108, std::max(108, volno.height() - panel.height()));
  // A screen too low for the width takes a narrower window, not bars.
  okno.resize(std::max(panel.width(), 2 * (vyska - 8) + 8), vyska + panel.height());
  if (vedle) {
    // In the middle of its room, as high as the room allows.
    okno.move(vedle->topLeft() +
              QPoint(std::max(0, (misto.width() - okno.width() - kRam.width()) / 2), 0));
  }
}

QRect zaberObrazovku(QWidget& okno) {
  const QRect mimo = okno.geometry();
  okno.showFullScreen();
  // Without a window manager nobody else gives the window the screen, and
  // the window's state does not stay full screen: the geometry returned, kept
  // by the caller, says it.
  if (const QScreen* s = okno.screen()) okno.setGeometry(s->geometry());
  return mimo;
}

void vratZCeleObrazovky(QWidget& okno, const QRect& mimo) {
  if (QLayout* l = okno.layout()) {
    l->invalidate();
    l->activate();
  }
  okno.showNormal();
  okno.setGeometry(mimo);
}

}  // namespace trefomat::ui
