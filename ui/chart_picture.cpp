// SPDX-License-Identifier: GPL-3.0-or-later
#include "chart_picture.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSvgGenerator>
#include <QWidget>

namespace trefomat::ui {

bool jmenoSvg(const QString& soubor, const QString& filtr) {
  return soubor.endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive) ||
         (!soubor.endsWith(QStringLiteral(".png"), Qt::CaseInsensitive) &&
          filtr.contains(QStringLiteral("*.svg")));
}

QByteArray obrazekPng(QWidget& co) {
  QByteArray data;
  QBuffer zarizeni(&data);
  zarizeni.open(QIODevice::WriteOnly);
  co.grab().save(&zarizeni, "PNG");
  return data;
}

QByteArray obrazekSvg(QWidget& co, const QString& titulek) {
  QByteArray data;
  QBuffer zarizeni(&data);
  zarizeni.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&zarizeni);
  generator.setSize(co.size());
  generator.setViewBox(co.rect());
  // At the widget's resolution a font of n pixels on screen is n units in
  // the picture; at the generator's default a renderer draws it smaller
  // than the text was laid out for.
  generator.setResolution(co.logicalDpiY());
  generator.setTitle(titulek);
  QPainter malir(&generator);
  co.render(&malir);
  return data;
}

QByteArray obrazekPng(QSize velikost, qreal pomerPixelu, const Kresba& kresli) {
  QImage obraz(velikost * pomerPixelu, QImage::Format_ARGB32_Premultiplied);
  obraz.setDevicePixelRatio(pomerPixelu);
  obraz.fill(Qt::white);
  {
    QPainter malir(&obraz);
    kresli(malir);
  }
  QByteArray data;
  QBuffer zarizeni(&data);
  zarizeni.open(QIODevice::WriteOnly);
  obraz.save(&zarizeni, "PNG");
  return data;
}

QByteArray obrazekSvg(QSize velikost, int dpi, const QString& titulek, const Kresba& kresli) {
  QByteArray data;
  QBuffer zarizeni(&data);
  zarizeni.open(QIODevice::WriteOnly);
  QSvgGenerator generator;
  generator.setOutputDevice(&zarizeni);
  generator.setSize(velikost);
  generator.setViewBox(QRect(QPoint(0, 0), velikost));
  // As above: a font of n pixels on screen is n units in the picture.
  generator.setResolution(dpi);
  generator.setTitle(titulek);
  QPainter malir(&generator);
  kresli(malir);
  return data;
}

}  // namespace trefomat::ui
