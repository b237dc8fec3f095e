// SPDX-License-Identifier: GPL-3.0-or-later
#include "provenance.h"

#include <algorithm>
#include <charconv>

#include "trefomat/provenance.h"

#ifndef TREFOMAT_VERSION
#error "TREFOMAT_VERSION comes from the project's version in CMake"
#endif

namespace trefomat::batch {
namespace {

// Single quotes around what a POSIX shell would split or expand, so that the
// line can be pasted back as it is.
QString proShell(const QString& text) {
  // Empty text has to be quoted too, or the argument would vanish from the line and the option
  // would take the next word as its value.
  const bool bezpecny = !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) {
    return c.isLetterOrNumber() || QStringLiteral("._,:/+-=@%").contains(c);
  });
  if (bezpecny) return text;
  QString q = text;
  // Nothing can be escaped inside single quotes, so each quote closes the string, adds an escaped
  // quote and opens it again: it's becomes 'it'\''s'.
  q.replace(u'\'', QStringLiteral("'\\''"));
  return u'\'' + q + u'\'';
}

}  // namespace

QString verzeProgramu() { return QStringLiteral(TREFOMAT_VERSION); }

QString textZpet(long double x) {
  char buf[64];
  // Without a precision, to_chars gives the shortest digits that read back as exactly the same
  // long double.
  const auto* const konec = std::to_chars(buf, buf + sizeof buf, x).ptr;
  return QString::fromLatin1(buf, konec - buf);
}

Puvod::Puvod(const char* prikaz) {
  casti_ << QStringLiteral("trefomat-batch") << QString::fromLatin1(prikaz);
}

// The name comes with its dashes, unlike in Deklarace, and is not quoted; only the value is.
Puvod& Puvod::volba(const char* jmeno, const QString& hodnota) {
  casti_ << QString::fromLatin1(jmeno) << proShell(hodnota);
  return *this;
}

Puvod& Puvod::cislo(const char* jmeno, long double x) { return volba(jmeno, textZpet(x)); }

Puvod& Puvod::cele(const char* jmeno, long long n) { return volba(jmeno, QString::number(n)); }

Puvod& Puvod::prepinac(const char* jmeno, bool zapnut) {
  // A switch that is off leaves no word in the command.
  if (zapnut) casti_ << QString::fromLatin1(jmeno);
  return *this;
}

Puvod& Puvod::presnost(Presnost p) {
  return volba("--precision", QString::fromStdString(nazevPresnosti(p)));
}

Puvod& Puvod::start(const std::optional<StartHry>& start) {
  QStringList casti;
  // A missing start is written out as the default's numbers. They use a full stop, so the commas
  // only separate them.
  for (long double x : start ? *start : vychoziStartHry()) casti << textZpet(x);
  return volba("--start", casti.join(u','));
}

Puvod& Puvod::oddelovac(Oddelovac sep) {
  const char32_t znak = sep.znak();
  return volba("--separator", QString::fromUcs4(&znak, 1));
}

// The parts were quoted as they were added, so joining them with spaces is enough.
QString Puvod::prikazovaRadka() const { return casti_.join(u' '); }

void Puvod::zapisKlice(QTextStream& out) const {
  for (const auto& [klic, hodnota] : puvodSestaveni())
    out << QString::fromStdString(klic) << '\t' << QString::fromStdString(hodnota) << '\n';
  out << "command\t" << prikazovaRadka() << '\n';
}

void Puvod::zapisKomentare(QTextStream& out) const {
  for (const auto& [klic, hodnota] : puvodSestaveni())
    out << "# " << QString::fromStdString(klic) << ' ' << QString::fromStdString(hodnota) << '\n';
  out << "# command " << prikazovaRadka() << '\n';
}

}  // namespace trefomat::batch
