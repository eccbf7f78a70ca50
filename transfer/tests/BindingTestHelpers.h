#pragma once

// What the tests of the lump-sum, agricultural, research, transfer-pricing
// and special-zone bindings need beyond BindFormTestHelpers.h: the
// identifiers whose members are listed gaps, the box numbers of a form and a
// section count read back.

#include "transfer/TCustomDataTransferSet.h"
#include "transfer/tests/BindFormTestHelpers.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace binding_test {

using bind_test::SprawdzCzlony;
using bind_test::SprawdzWycinek;

// The identifiers a class's table binds to members listed as expected gaps
// (the records a landed class cannot carry yet).
inline QSet<QString> IdentyfikatoryLuk(const char* pKlasa) {
  const QString klasa = QString::fromUtf8(pKlasa);
  QSet<QString> luki;
  QFile gaps(QStringLiteral(KOLTAR_BINDING_GAPS));
  if (gaps.open(QIODevice::ReadOnly | QIODevice::Text)) {
    for (const QString& l : QString::fromUtf8(gaps.readAll()).split(u'\n')) {
      const QString w = l.trimmed();
      if (w.startsWith(klasa + u' ')) luki.insert(w.mid(klasa.size() + 1));
    }
  }
  QSet<QString> out;
  const TBindingFormData* t = ZnajdzTabelePowiazan(klasa);
  for (int v = 0; t && v < t->VariantCount; ++v) {
    for (int c = 0; c < t->Variants[v].CallCount; ++c) {
      const TBindingCall& d = t->Variants[v].Calls[c];
      if (luki.contains(QString::fromUtf8(d.Path))) out.insert(QString::fromUtf8(d.AnalyticID));
    }
  }
  return out;
}

// The box numbers of pForm's items.
inline std::vector<int> NumeryPol(TDataTransferForm* pForm) {
  std::vector<int> out;
  for (int i = 0; i < pForm->ItemCount(); ++i) out.push_back(pForm->Item(i)->nrPola());
  return out;
}

// The section count registered under pWzorzec, or -1.
inline int LiczbaSekcji(const QString& pWzorzec) {
  std::int32_t v = -1;
  return IntegerValuesList().Find(pWzorzec, v) ? v : -1;
}

}  // namespace binding_test
