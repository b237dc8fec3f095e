// SPDX-License-Identifier: GPL-3.0-or-later
#include "table/placement.h"

#include <array>

namespace trefomat::ui {

std::optional<MistoStolu> mistoStolu(const QRect& obrazovka, const QRect& hlavni,
                                     const QRect& prvky, const std::function<double(QSize)>& stul) {
  if (prvky.isEmpty()) return MistoStolu{obrazovka, 0};
  std::optional<MistoStolu> nejlepsi;
  double nejvetsi = 0;
  // Where the main window stands, then at the screen's right and left edge;
  // a move is made only when the window's own place leaves no room.
  const std::array posuny{0, obrazovka.right() - hlavni.right(), obrazovka.left() - hlavni.left()};
  for (const int dx : posuny) {
    if (dx != 0 && nejlepsi && nejlepsi->posunHlavniho == 0) break;
    const QRect p = prvky.translated(dx, 0) & obrazovka;
    if (p.isEmpty()) continue;
    const std::array kandidati{
        QRect(obrazovka.topLeft(), QPoint(p.left() - 1, obrazovka.bottom())),
        QRect(QPoint(p.right() + 1, obrazovka.top()), obrazovka.bottomRight()),
        QRect(obrazovka.topLeft(), QPoint(obrazovka.right(), p.top() - 1)),
        QRect(QPoint(obrazovka.left(), p.bottom() + 1), obrazovka.bottomRight())};
    for (const QRect& k : kandidati) {
      if (k.isEmpty()) continue;
      const double s = stul(k.size());
      if (s > nejvetsi) {
        nejvetsi = s;
        nejlepsi = MistoStolu{k, dx};
      }
    }
  }
  return nejlepsi;
}

}  // namespace trefomat::ui
