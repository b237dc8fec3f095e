// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_trajectories.h"

#include <QString>
#include <QTextBlock>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace trefomat::ui {
namespace {

// Appends a block's text as UTF-8. The log's lines are ASCII but for what a
// user typed into the box, which takes the usual conversion; an ASCII line
// is its own UTF-8. Neither loop stops early, so that both vectorise.
void pripojText(const QTextBlock& blok, std::string& bajty) {
  const QString text = blok.text();
  const auto* znaky = text.utf16();
  const auto delka = static_cast<std::size_t>(text.size());
  ushort vse = 0;
  for (std::size_t i = 0; i < delka; ++i) vse |= znaky[i];
  if (vse >= 0x80) {
    bajty += text.toStdString();
    return;
  }
  const std::size_t zacatek = bajty.size();
  bajty.resize(zacatek + delka);
  char* cil = bajty.data() + zacatek;
  for (std::size_t i = 0; i < delka; ++i) cil[i] = static_cast<char>(znaky[i]);
}

// The box's lines from line 1 on, in order: walking from block to block
// instead of finding each by its number. Line 1 is looked up after the
// header's message box, whose event loop may have changed the box; past the
// box's end the lines are empty.
class BlokyBoxu {
 public:
  explicit BlokyBoxu(const QTextDocument& dokument) : dokument_(dokument) {}
  void pripojDalsi(std::string& bajty) {
    blok_ = zacato_ ? blok_.next() : dokument_.findBlockByNumber(1);
    zacato_ = true;
    pripojText(blok_, bajty);
  }

 private:
  const QTextDocument& dokument_;
  QTextBlock blok_;
  bool zacato_ = false;
};

// Lines on their way from the reading thread to the drawing one, a thousand
// at a time, some with their numbers read.
struct Davka {
  std::string text;
  std::vector<std::size_t> konce;  // where each line ends in text
  // Per line, whether cisla holds its numbers: the time, then x and y of
  // each ball.
  std::vector<char> precteno;
  std::vector<float> cisla;
  std::size_t radku() const { return konce.size(); }
  void vyprazdni() {
    text.clear();
    konce.clear();
    precteno.clear();
    cisla.clear();
  }
};

// Stops the drawing thread when the reading one gave up.
struct CteniPreruseno {};

// A few batches between the threads at most, so that the lines in flight
// take a few megabytes however long the log.
class Fronta {
 public:
  // False once the drawing has stopped and wants no more.
  bool vloz(Davka davka) {
    std::unique_lock zamek(mutex_);
    volno_.wait(zamek, [this] { return davky_.size() < kNejvic || zastaveno_; });
    if (zastaveno_) return false;
    davky_.push_back(std::move(davka));
    pripraveno_.notify_one();
    return true;
  }
  // With preruseno, the drawing stops without the lines that remain.
  void uzavri(bool preruseno) {
    const std::lock_guard zamek(mutex_);
    uzavreno_ = true;
    preruseno_ = preruseno;
    pripraveno_.notify_one();
  }
  // False when every line has been taken. The batch it held is given back
  // for reuse, so that its memory is not asked for again.
  bool vezmi(Davka& davka) {
    std::unique_lock zamek(mutex_);
    pripraveno_.wait(zamek, [this] { return !davky_.empty() || uzavreno_; });
    if (preruseno_) throw CteniPreruseno{};
    if (davky_.empty()) return false;
    if (davka.radku() > 0) vracene_.push_back(std::move(davka));
    davka = std::move(davky_.front());
    davky_.pop_front();
    volno_.notify_one();
    return true;
  }
  // An empty batch, one given back where there is one.
  Davka prazdna() {
    const std::lock_guard zamek(mutex_);
    if (vracene_.empty()) return {};
    Davka davka = std::move(vracene_.back());
    vracene_.pop_back();
    davka.vyprazdni();
    return davka;
  }
  void zastav() {
    const std::lock_guard zamek(mutex_);
    zastaveno_ = true;
    volno_.notify_one();
  }

 private:
  static constexpr std::size_t kNejvic = 4;
  std::mutex mutex_;
  std::condition_variable pripraveno_;
  std::condition_variable volno_;
  std::deque<Davka> davky_;
  std::vector<Davka> vracene_;
  bool uzavreno_ = false;
  bool preruseno_ = false;
  bool zastaveno_ = false;
};

// Reads the numbers of the batch's lines that give every one of n balls,
// whatever the lines before them held: the time and both coordinates of
// each ball, all of them numbers. Other lines are left to the drawing
// thread, which reads them over what the lines before left.
void prectiCisla(Davka& davka, std::size_t n, Oddelovac sep) {
  if (n == 0) return;  // a line without tabs gives no time
  davka.precteno.assign(davka.radku(), 0);
  davka.cisla.resize(davka.radku() * (2 * n + 1));
  std::vector<TBod> body(n);
  for (std::size_t r = 0; r < davka.radku(); ++r) {
    const std::size_t od = r == 0 ? 0 : davka.konce[r - 1];
    const auto radek = std::string_view(davka.text).substr(od, davka.konce[r] - od);
    float cas = 0;
    if (pocetTabulatoru(radek) != 2 * n || !fNactiRadek(radek, sep, cas, body)) continue;
    float* cisla = davka.cisla.data() + r * (2 * n + 1);
    cisla[0] = cas;
    for (std::size_t j = 0; j < n; ++j) {
      cisla[2 * j + 1] = body[j].x;
      cisla[2 * j + 2] = body[j].y;
    }
    davka.precteno[r] = 1;
  }
}

// The drawing thread's lines from 1 on: the batches in turn, each line from
// its numbers where the reading thread read them, else from its text.
class BodyZFronty : public CtenarBodu {
 public:
  BodyZFronty(Fronta& fronta, Oddelovac sep) : fronta_(fronta), sep_(sep) {}
  void nacti(std::size_t /*k*/, float& casRadku, std::span<TBod> body) override {
    while (dalsi_ == davka_.radku()) {
      if (!fronta_.vezmi(davka_)) return;
      dalsi_ = 0;
    }
    const std::size_t r = dalsi_++;
    if (!davka_.precteno.empty() && davka_.precteno[r] != 0) {
      const float* cisla = davka_.cisla.data() + r * (2 * body.size() + 1);
      casRadku = cisla[0];
      for (std::size_t j = 0; j < body.size(); ++j) body[j] = {cisla[2 * j + 1], cisla[2 * j + 2]};
      return;
    }
    const std::size_t od = r == 0 ? 0 : davka_.konce[r - 1];
    fNactiRadek(std::string_view(davka_.text).substr(od, davka_.konce[r] - od), sep_, casRadku,
                body);
  }

 private:
  Fronta& fronta_;
  Oddelovac sep_;
  Davka davka_;
  std::size_t dalsi_ = 0;
};

// Every line on this thread, for where no second one starts.
class RadkyZBoxu : public CtenarRadku {
 public:
  RadkyZBoxu(std::string radek0, const QTextDocument& dokument)
      : radek0_(std::move(radek0)), bloky_(dokument) {}
  std::string_view radek(std::size_t k) override {
    if (k == 0) return radek0_;
    text_.clear();
    bloky_.pripojDalsi(text_);
    return text_;
  }

 private:
  std::string radek0_;
  BlokyBoxu bloky_;
  std::string text_;
};

// Small enough that the drawing starts soon after the click and has little
// left to do once the reading is done.
constexpr std::size_t kRadkuDavky = 1024;

// Reads lines 1 to pocet - 1 into the queue until they end or the drawing
// stops; closes the queue whatever happens.
void ctiDoFronty(const QTextDocument& dokument, std::size_t pocet, std::size_t n, Oddelovac sep,
                 Fronta& fronta) {
  bool hotovo = false;
  const auto zavri = [&] { fronta.uzavri(!hotovo); };
  try {
    BlokyBoxu bloky(dokument);
    Davka davka;
    // Reading a batch's text from the box takes this thread about as long
    // as reading the numbers of a batch and drawing it takes the other; so
    // this one also reads the numbers of every other batch.
    bool cisla = false;
    const auto posli = [&] {
      if (cisla) prectiCisla(davka, n, sep);
      cisla = !cisla;
      return fronta.vloz(std::exchange(davka, fronta.prazdna()));
    };
    for (std::size_t k = 1; k < pocet; ++k) {
      bloky.pripojDalsi(davka.text);
      davka.konce.push_back(davka.text.size());
      if (davka.radku() == kRadkuDavky && !posli()) break;
    }
    if (davka.radku() > 0) posli();
    hotovo = true;
  } catch (...) {
    zavri();
    throw;
  }
  zavri();
}

}  // namespace

void kresliTrajektorieZBoxu(const QTextDocument& dokument, std::size_t pocet, Oddelovac sep,
                            const Paleta& paleta, float& casRadku, std::vector<TBod>& body,
                            const std::function<void()>& lichaHlavicka, KresliciPlocha& plocha) {
  std::string radek0;
  if (pocet > 0) pripojText(dokument.findBlockByNumber(0), radek0);
  const std::size_t tabulatory = pocet > 0 ? pocetTabulatoru(radek0) : 0;
  if (tabulatory % 2 != 0 && lichaHlavicka) lichaHlavicka();
  const std::size_t n = tabulatory / 2;

  Fronta fronta;
  std::exception_ptr chybaKresleni;
  std::thread kreslic;
  try {
    kreslic = std::thread([&] {
      try {
        BodyZFronty zFronty(fronta, sep);
        kresliTrajektorie(pocet, n, zFronty, paleta, casRadku, body, plocha);
      } catch (const CteniPreruseno&) {
        // The reading's own error is the one to report.
      } catch (...) {
        chybaKresleni = std::current_exception();
      }
      fronta.zastav();
    });
  } catch (const std::system_error&) {
    RadkyZBoxu zBoxu(std::move(radek0), dokument);
    kresliTrajektorie(pocet, zBoxu, sep, paleta, casRadku, body, {}, plocha);
    return;
  }
  try {
    ctiDoFronty(dokument, pocet, n, sep, fronta);
  } catch (...) {
    kreslic.join();
    throw;
  }
  kreslic.join();
  if (chybaKresleni) std::rethrow_exception(chybaKresleni);
}

}  // namespace trefomat::ui
