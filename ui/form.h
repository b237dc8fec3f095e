// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the table, the run, the position log and its file, with
// the buttons that open the chart and the table view.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "animation.h"
#include "controls.h"
#include "curve.h"
#include "trefomat/core.h"
#include "trefomat/files.h"
#include "trefomat/log.h"
#include "trefomat/trajectory.h"

class QCheckBox;
class QFileDialog;
class QLabel;
class QPushButton;
class QTimer;

namespace trefomat::ui {

class OknoGrafu;
class OknoStolu;
class PosuvnikyOkna;

class TForm1 : public QWidget {
  Q_OBJECT

 public:
  explicit TForm1(QWidget* parent = nullptr);

  // What the file buttons do with the name the dialog returns. Each shows an
  // error box and leaves the log as it was when the file cannot be used.
  // Opening refuses a file with a zero byte, bytes that are no UTF-8 or text
  // in UTF-16 (no log has them), and one over the size limit before reading
  // it; a long open shows its progress and can be cancelled, which keeps the
  // log too.
  bool ulozDo(const QString& soubor);
  bool otevriZ(const QString& soubor);
  /// The most bytes a log file may have to be opened (kNejvetsiLog).
  void nastavNejvetsiLog(qsizetype bajtu) { nejvetsiLog_ = bajtu; }

  /// Where the memory the process can still have comes from (volnaPamet,
  /// -1 when unknown): opening refuses a file it has no room for, and a run
  /// says once when the log could soon have no more.
  using ZdrojPameti = std::function<qint64()>;
  void nastavZdrojPameti(ZdrojPameti zdroj) { zdrojPameti_ = std::move(zdroj); }

  // Where the decimal separator comes from; read at start-up and again when
  // the regional settings change.
  using ZdrojOddelovace = std::function<QString()>;
  void nastavZdrojOddelovace(ZdrojOddelovace zdroj) { zdrojOddelovace_ = std::move(zdroj); }

  /// The distance record for the chart: one point per tick since time 0.
  const ZaznamKrivky& zaznamVzdalenosti() const { return zaznamVzdalenosti_; }
  /// The chart window, nullptr until "Graf" is first pressed.
  OknoGrafu* oknoGrafu() const { return oknoGrafu_; }
  /// The table view, nullptr until "Stůl" is first pressed.
  OknoStolu* oknoStolu() const { return oknoStolu_; }

  TImage* Image1;
  QLabel* Label1;
  QLabel* Label2;
  QPushButton* Button3;
  QPushButton* Button2;
  QPushButton* Button1;
  QCheckBox* CheckBox1;
  TMemo* Memo2;
  TMemo* Memo1;
  QPushButton* Button4;
  QPushButton* Button5;
  QPushButton* Button6;
  QPushButton* Button7;
  QPushButton* Button8;
  QTimer* Timer1;
  QFileDialog* SaveDialog1;
  QFileDialog* OpenDialog1;

 public slots:
  void Button3Click();
  void Timer1Timer();
  void Button2Click();
  void Button1Click();
  void Button6Click();
  void Button4Click();
  void Button5Click();
  void Button7Click();
  void Button8Click();

 protected:
  void changeEvent(QEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  friend class TestOkna;
  friend class TestGrafu;
  friend struct MereniGrafu;

  // The window's creation handler, run once by the constructor.
  void FormCreate();

  void vytvorOvladaciPrvky();
  void propojObsluhy();
  void nastavPoradiFokusu();
  void nastavVnejsiVelikost();
  void nactiOddelovac();

  void fKresli();
  void ukazEnergii();
  // The window's part of the shared run's lines and of its start over.
  void pridejDoLogu(const QString& radek);
  void zkontrolujPamet();
  void zacniZnovu();
  void poZnovu();
  // Whether a start over may replace the log: at once when the log is the
  // run's own, otherwise by the user's answer.
  bool smiZahoditLog();
  void ukazStavBehu() const;
  void zastavStojiciHodiny();

  // A handler's edge: the program's errors end the handler, not the program,
  // and are shown once the handler has returned.
  void obsluha(const std::function<void()>& telo);
  static QString textVadyTextu(const VadaTextu& vada, const QString& soubor);
  // An opened log written with the other separator: asks whether
  // Trajektorije is to read it with that one.
  void nabidniOddelovac(Oddelovac jiny, const QString& soubor);
  void ukazChybuPozdeji(const QString& text);
  // The chart window, made when first asked for, by Graf or the table view.
  OknoGrafu* dejOknoGrafu();
  void ukazCekajiciChyby();
  // The modal message of the internal checks and the trajectory view.
  void ShowMessage(const QString& text);

  // The run the table view shows too. The table and the target are its;
  // sim_ and cilovyCas are the window's names for them.
  Animace animace_;
  Simulace& sim_;
  float casRadku = 0;
  std::vector<TBod> body;
  Paleta paleta{};
  float& cilovyCas;
  Oddelovac oddelovac_;
  // The separator Trajektorije reads the opened log with, where the user
  // chose the log's own over the regional one.
  std::optional<Oddelovac> oddelovacCteni_;
  ZaznamKrivky zaznamVzdalenosti_;
  OknoGrafu* oknoGrafu_ = nullptr;
  OknoStolu* oknoStolu_ = nullptr;

  // Set while a step runs: a tick that arrives while the step waits on a
  // message box is dropped, not run inside it.
  bool& krokBezi_;
  // Set while the run writes into Memo1; the log is no longer the run's own
  // once anything else has (typing, pasting, opening a file).
  bool vlastniZapis_ = false;
  bool logCizi_ = false;
  // Set while an error box is open. Ticks go on meanwhile; an error that
  // comes back on every tick is not shown again in a box inside the box, and
  // a different one waits until the box is closed.
  bool chybaZobrazena_ = false;
  QString zobrazenaChyba_;
  QStringList cekajiciChyby_;
  bool velikostUpravena_ = false;
  // Shown only where the screen is smaller than the window.
  PosuvnikyOkna* posuvniky_ = nullptr;
  // How many times the frame has been asked for, see nastavVnejsiVelikost.
  int zjistovaniRamu_ = 0;
  ZdrojOddelovace zdrojOddelovace_;
  qsizetype nejvetsiLog_ = kNejvetsiLog;
  ZdrojPameti zdrojPameti_ = volnaPamet;
  // The run's lines since memory was last looked at, and when that was; the
  // notice that it runs short is given once a log.
  qint64 radkuOdKontroly_ = 0;
  QElapsedTimer odKontroly_;
  bool pametVarovano_ = false;
};

}  // namespace trefomat::ui
