// SPDX-License-Identifier: GPL-3.0-or-later
#include "box_trajectories.h"

#include <QString>
#include <QTextBlock>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "controls.h"

namespace trefomat::ui {
namespace {

// Appends a block's text as UTF-8. The log's lines are ASCII but for what a
// user typed into the box, which takes the usual conversion; an ASCII line
// is its own UTF-8. Neither loop stops early, so that both vectorise.
void pripojText(const QTextBlock& blok, std::string& bajty, const DlouheRadky* dlouhe) {
  if (dlouhe != nullptr) {
    if (const QByteArray* cely = dlouhe->cely(blok)) {
      bajty.append(cely->constData(), static_cast<std::size_t>(cely->size()));
      return;
    }
  }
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
  explicit BlokyBoxu(const QTextDocument& dokument)
      : dokument_(dokument), dlouhe_(DlouheRadky::z(dokument)) {}
  void pripojDalsi(std::string& bajty) {
    blok_ = zacato_ ? blok_.next() : dokument_.findBlockByNumber(1);
    zacato_ = true;
    pripojText(blok_, bajty, dlouhe_);
  }

 private:
  const QTextDocument& dokument_;
  const DlouheRadky* dlouhe_;
  QTextBlock blok_;
  bool zacato_ = false;
};

// Lines on their way from the reading thread to the drawing one, a few
// thousand at a time.
struct Davka {
  std::string text;
  std::vector<std::size_t> konce;  // where each line ends in text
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
    if (davka.text.capacity() > 0) vracene_.push_back(std::move(davka));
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
    davka.text.clear();
    davka.konce.clear();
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

// The drawing thread's side: line 0 as this thread read it, then the batches
// in turn.
class RadkyZFronty : public CtenarRadku {
 public:
  RadkyZFronty(std::string radek0, Fronta& fronta) : radek0_(std::move(radek0)), fronta_(fronta) {}
  std::string_view radek(std::size_t k) override {
    if (k == 0) return radek0_;
    while (dalsi_ == davka_.konce.size()) {
      if (!fronta_.vezmi(davka_)) return {};
      dalsi_ = 0;
    }
    const std::size_t od = dalsi_ == 0 ? 0 : davka_.konce[dalsi_ - 1];
    return std::string_view(davka_.text).substr(od, davka_.konce[dalsi_++] - od);
  }

 private:
  std::string radek0_;
  Fronta& fronta_;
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
void ctiDoFronty(const QTextDocument& dokument, std::size_t pocet, Fronta& fronta) {
  bool hotovo = false;
  const auto zavri = [&] { fronta.uzavri(!hotovo); };
  try {
    BlokyBoxu bloky(dokument);
    Davka davka;
    for (std::size_t k = 1; k < pocet; ++k) {
      bloky.pripojDalsi(davka.text);
      davka.konce.push_back(davka.text.size());
      if (davka.konce.size() == kRadkuDavky) {
        if (!fronta.vloz(std::exchange(davka, fronta.prazdna()))) break;
      }
    }
    if (!davka.konce.empty()) fronta.vloz(std::move(davka));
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
  if (pocet > 0) pripojText(dokument.findBlockByNumber(0), radek0, DlouheRadky::z(dokument));
  if (pocet > 0 && pocetTabulatoru(radek0) % 2 != 0 && lichaHlavicka) lichaHlavicka();

  Fronta fronta;
  RadkyZFronty zFronty(radek0, fronta);
  std::exception_ptr chybaKresleni;
  std::thread kreslic;
  try {
    kreslic = std::thread([&] {
      try {
        kresliTrajektorie(pocet, zFronty, sep, paleta, casRadku, body, {}, plocha);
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
    ctiDoFronty(dokument, pocet, fronta);
  } catch (...) {
    kreslic.join();
    throw;
  }
  kreslic.join();
  if (chybaKresleni) std::rethrow_exception(chybaKresleni);
}

}  // namespace trefomat::ui
