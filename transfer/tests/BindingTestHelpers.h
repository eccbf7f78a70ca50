#pragma once

// Checks shared by the tests of the bindings bound from the tables: the
// member manifest against a calculation form, the form's slice against its
// items, and the items' symbols, labels and sub-box links.

#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/binding/TBinder.h"

#include <QFile>
#include <QSet>
#include <QString>
#include <QStringList>

#include <vector>

namespace binding_test {

// The manifest's lines of one class: member path and field kind.
struct TCzlonManifestu {
  QString Sciezka;
  QString Rodzaj;
};

inline std::vector<TCzlonManifestu> CzlonyManifestu(const QString& pKlasa) {
  std::vector<TCzlonManifestu> out;
  QFile manifest(QStringLiteral(KOLTAR_BINDING_MANIFEST));
  if (!manifest.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  for (const QString& l : QString::fromUtf8(manifest.readAll()).split(u'\n')) {
    const QStringList c = l.split(u'\t');
    if (c.size() == 3 && c[0] == pKlasa) out.push_back({c[1], c[2]});
  }
  return out;
}

// Whether pNode is a field of the kind the type word asks ("-": any field).
inline bool JestRodzaju(TFormNode* pNode, const QString& t) {
  if (t == u"Kwota") return dynamic_cast<TPFKwotowe*>(pNode);
  if (t == u"Logiczny") return dynamic_cast<TPFLogiczne*>(pNode);
  if (t == u"Tekst") return dynamic_cast<TPFTekst*>(pNode);
  if (t == u"Liczba" || t == u"Rok") return dynamic_cast<TPFNumeryczne*>(pNode);
  if (t == u"Data") return dynamic_cast<TPFData*>(pNode);
  if (t == u"Wyliczeniowy") return dynamic_cast<TPFEnum*>(pNode);
  if (t == u"Procent") return dynamic_cast<TPFDouble*>(pNode);
  return dynamic_cast<TPoleFormularza*>(pNode);
}

// The member paths of pKlasa listed as still missing in the expected gaps.
inline QSet<QString> ZnaneLuki(const QString& pKlasa) {
  QSet<QString> out;
  QFile gaps(QStringLiteral(KOLTAR_BINDING_GAPS));
  if (!gaps.open(QIODevice::ReadOnly | QIODevice::Text)) return out;
  for (const QString& l : QString::fromUtf8(gaps.readAll()).split(u'\n')) {
    const QString w = l.trimmed();
    if (w.startsWith(pKlasa + u' ')) out.insert(w.mid(pKlasa.size() + 1));
  }
  return out;
}

// The manifest's members that pCalc lacks or has of another kind, apart
// from the listed gaps; a listed gap that pCalc has is named too.
inline QStringList BrakujaceCzlony(TFormNode* pCalc, const QString& pKlasa) {
  QStringList out;
  const std::vector<TCzlonManifestu> czlony = CzlonyManifestu(pKlasa);
  const QSet<QString> luki = ZnaneLuki(pKlasa);
  if (czlony.empty()) out << QStringLiteral("(no members in the manifest)");
  for (const TCzlonManifestu& c : czlony) {
    const bool jest = JestRodzaju(ZnajdzCzlon(pCalc, c.Sciezka), c.Rodzaj);
    if (luki.contains(c.Sciezka)) {
      if (jest) out << QStringLiteral("no longer a gap: ") + c.Sciezka;
    } else if (!jest) {
      out << c.Sciezka + u' ' + c.Rodzaj;
    }
  }
  return out;
}

// The identifiers of the form's slice that no item of pForm carries (those
// of the listed gaps apart).
inline QStringList NiezwiazaneRekordy(const QString& pKlasa, TDataTransferForm* pForm) {
  QStringList out;
  const TBindingFormData* t = ZnajdzTabelePowiazan(pKlasa);
  if (!t) return {QStringLiteral("(no table)")};
  const QSet<QString> luki = ZnaneLuki(pKlasa);
  QSet<QString> pominiete;
  for (int v = 0; v < t->VariantCount; ++v) {
    for (int c = 0; c < t->Variants[v].CallCount; ++c) {
      const TBindingCall& d = t->Variants[v].Calls[c];
      if (luki.contains(QString::fromUtf8(d.Path))) pominiete.insert(QString::fromUtf8(d.AnalyticID).toLower());
    }
  }
  for (int i = 0; i < t->SliceSize; ++i) {
    const QString id = QString::fromUtf8(kAnalyticTable[t->SliceStart + i].AnalyticID);
    if (!pForm->FindItemByAnalyticObj(id) && !pominiete.contains(id.toLower())) out << id;
  }
  return out;
}

// The box numbers of pForm's items that stand on their own (not sub-boxes).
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
