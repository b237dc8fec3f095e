// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/placement.h"

#include <QAbstractButton>
#include <QWidget>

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

}  // namespace trefomat::ui
