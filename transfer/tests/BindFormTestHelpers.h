#pragma once

// Helpers of the tests of the forms' bindings over the program's real form
// classes (a set of the tax year without stand-ins).

#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/binding/TBinder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QSet>
#include <QStringList>

namespace bind_test {

inline TIntf<TDataTransferSet> Zestaw(TDataTransfer_RodzajRozliczenia pRodzaj, bool pInicjuj = false) {
  TIntf<TDataTransferSet> set(new TDataTransferSet(pRodzaj));
  set->SetinitializingValues(pInicjuj);
  return set;
}

template <class I>
TDataTransferForm* Forma(const TIntf<I>& p) {
  return dynamic_cast<TDataTransferForm*>(p.get());
}

inline TDataTransferItem* Item(TDataTransferForm* f, const QString& pSymbol) { return f->FindItemObj(pSymbol); }
inline TDataTransferItem* Item(TDataTransferForm* f, const char* pSymbol) {
  return Item(f, QString::fromUtf8(pSymbol));
}

inline const TBindingFormData& Tabela(const char* pKlasa) {
  const TBindingFormData* t = ZnajdzTabelePowiazan(QString::fromUtf8(pKlasa));
  EXPECT_TRUE(t) << pKlasa;
  return *t;
}

// The identifier stands in the analytic table (letter case ignored).
inline bool WTabeli(const QString& pId) {
  for (int i = 0; i < kAnalyticTableSize; ++i) {
    if (pId.compare(QString::fromUtf8(kAnalyticTable[i].AnalyticID), Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

// Every item's identifier stands in the form's slice with the item's box
// (but those of pBezRekordu, which stand nowhere in it), and every record of
// the slice is bound but those of pNiezwiazane.
inline void SprawdzWycinek(TDataTransferForm* f, const char* pKlasa, const QSet<QString>& pNiezwiazane = {},
                           const QSet<QString>& pBezRekordu = {}) {
  const TBindingFormData& t = Tabela(pKlasa);
  ASSERT_GE(t.SliceStart, 0) << pKlasa;
  ASSERT_GT(f->ItemCount(), 0) << pKlasa;
  for (int i = 0; i < f->ItemCount(); ++i) {
    TDataTransferItem* item = f->Item(i);
    // The choice item the form makes with a choice's first check box.
    if (item->Analytic().endsWith(u"_parent")) continue;
    TNrPola_Analytic_Record rec;
    if (pBezRekordu.contains(item->Analytic())) {
      EXPECT_FALSE(f->FindTransferRec(item->Analytic(), rec)) << item->Analytic().toStdString();
      continue;
    }
    ASSERT_TRUE(f->FindTransferRec(item->Analytic(), rec)) << pKlasa << " " << item->Analytic().toStdString();
    if (rec.nrPola) {
      EXPECT_EQ(rec.nrPola, item->nrPola()) << item->Analytic().toStdString();
    }
  }
  int niezwiazane = 0;
  for (int i = 0; i < t.SliceSize; ++i) {
    const TAnalyticRecordData& r = kAnalyticTable[t.SliceStart + i];
    const QString id = QString::fromUtf8(r.AnalyticID);
    if (pNiezwiazane.contains(id)) {
      EXPECT_FALSE(f->FindItemByAnalyticObj(id)) << id.toStdString();
      ++niezwiazane;
      continue;
    }
    EXPECT_TRUE(f->FindItemByAnalyticObj(id)) << pKlasa << " record not bound: " << r.AnalyticID;
  }
  EXPECT_EQ(niezwiazane, pNiezwiazane.size()) << pKlasa;
}

// The member manifest against a landed class: every member its table walks
// exists with the kind its type word asks, apart from the listed gaps, and a
// listed gap that is no longer one must leave the list.
inline void SprawdzCzlony(TFormNode* pForma, const QString& pKlasa, int* pSprawdzone = nullptr) {
  ASSERT_TRUE(pForma) << pKlasa.toStdString();
  QFile manifest(QStringLiteral(KOLTAR_BINDING_MANIFEST));
  ASSERT_TRUE(manifest.open(QIODevice::ReadOnly | QIODevice::Text));
  QSet<QString> luki;
  QFile gaps(QStringLiteral(KOLTAR_BINDING_GAPS));
  ASSERT_TRUE(gaps.open(QIODevice::ReadOnly | QIODevice::Text));
  for (const QString& l : QString::fromUtf8(gaps.readAll()).split(u'\n')) {
    if (!l.trimmed().isEmpty() && !l.startsWith(u'#')) luki.insert(l.trimmed());
  }
  int sprawdzone = 0;
  for (const QString& l : QString::fromUtf8(manifest.readAll()).split(u'\n')) {
    const QStringList c = l.split(u'\t');
    if (c.size() != 3 || c[0] != pKlasa) continue;
    TFormNode* n = ZnajdzCzlon(pForma, c[1]);
    const QString& t = c[2];
    bool dobry = false;
    if (t == u"Kwota") dobry = dynamic_cast<TPFKwotowe*>(n);
    else if (t == u"Logiczny") dobry = dynamic_cast<TPFLogiczne*>(n);
    else if (t == u"Tekst") dobry = dynamic_cast<TPFTekst*>(n);
    else if (t == u"Liczba" || t == u"Rok") dobry = dynamic_cast<TPFNumeryczne*>(n);
    else if (t == u"Data") dobry = dynamic_cast<TPFData*>(n);
    else if (t == u"Wyliczeniowy") dobry = dynamic_cast<TPFEnum*>(n);
    else if (t == u"Procent") dobry = dynamic_cast<TPFDouble*>(n);
    else dobry = dynamic_cast<TPoleFormularza*>(n);
    const QString wpis = c[0] + u' ' + c[1];
    if (luki.contains(wpis)) {
      EXPECT_FALSE(dobry) << "no longer a gap, remove it from the list: " << wpis.toStdString();
    } else {
      EXPECT_TRUE(dobry) << "missing or of another kind (" << t.toStdString() << "): " << wpis.toStdString();
    }
    ++sprawdzone;
  }
  EXPECT_GT(sprawdzone, 0) << pKlasa.toStdString();
  if (pSprawdzone) *pSprawdzone = sprawdzone;
}

}  // namespace bind_test
