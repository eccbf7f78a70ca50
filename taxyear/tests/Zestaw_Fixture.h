#pragma once

// Whole settlements of real forms for the tests of the set's whole-settlement
// services: every form and annex class of the program registered with a set,
// a settlement that holds one of each, and a walk that compares two trees
// box by box.

#include "engine/TFormNode.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "engine/TPoleFormularza.h"
#include "forms/pitb/uPITB.h"
#include "forms/pitbr/uPITBR.h"
#include "forms/pitds/uPITDS.h"
#include "forms/pitz/uPITZ.h"
#include "taxyear/Tq2017_KopiaZestawu.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"
#include "transfer/RejestracjaFormularzy.h"

#include <QStringList>

#include <cmath>

#include <memory>

namespace zestaw_test {

// Every form and annex class of the program.
inline void RejestrujWszystko(TZestawFormularzy* pSet) {
  RejestrujFormularzePIT(pSet);
  RejestrujPITB(pSet);
  RejestrujPITZ(pSet);
  RejestrujPITDS(pSet);
  RejestrujPITBR(pSet);
}

inline std::unique_ptr<TZestawFormularzy> NowyZestaw(TEnumRodzajRozliczenia pKind) {
  auto set = TZestawFormularzy::Create(pKind);
  RejestrujWszystko(set.get());
  return set;
}

inline TFormularzKogoData* Dodaj(TZestawFormularzy* pSet, const QString& pKlasa, TKogoDane pKogo) {
  return pSet->AddForm(pSet->FormularzClassByName(pKlasa), pKogo);
}

// One item in every list below pNode that has none (annex lists, lists of
// rows), the new items' own lists included. A list that refuses the add
// (an annex that needs another first) stays empty; a second round fills it.
inline void DodajDoPustychList(TFormNode* pNode) {
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    TFormNode* c = pNode->GetChilds(i);
    if (auto* list = dynamic_cast<TFormulDataList*>(c); list && list->GetCountWithoutCalcInvok() == 0) list->AddItem();
    DodajDoPustychList(c);
  }
}

// Every amount box the user may type that is still empty gets an amount
// from a small cycle; with pTeksty every such text box "T" and a number.
inline void WypelnijPuste(TFormNode* pNode, int& pLicznik, bool pTeksty = true) {
  // The persons' buffers follow the forms' boxes; they are not typed.
  if (dynamic_cast<TPodatnicy*>(pNode)) return;
  if (auto* pole = dynamic_cast<TPoleFormularza*>(pNode);
      pole && pole->Enabled() && !pole->IsResultField() && pole->GetIsEmptyWithoutCalculation()) {
    if (auto* kwota = dynamic_cast<TPFKwotowe*>(pole)) {
      kwota->SetValue(Currency::FromUnits(100 + (pLicznik * 37) % 900, (pLicznik * 13) % 100 * 100));
      ++pLicznik;
    } else if (auto* tekst = dynamic_cast<TPFTekst*>(pole); pTeksty && tekst && pole->ChildCount() == 0) {
      tekst->SetValue(QStringLiteral("T%1").arg(pLicznik++));
    }
  }
  for (int i = 0; i < pNode->ChildCount(); ++i) WypelnijPuste(pNode->GetChilds(i), pLicznik, pTeksty);
}

// The differences of two trees of the same shape: a node of another class or
// with another number of children, a box with another emptiness or value.
// The persons' buffers are left out: reading a settlement fills them from
// the forms' like boxes, which a settlement built box by box in a test does
// not do. A fractional number is compared to the 15 significant digits a
// saved settlement keeps of it.
inline void Roznice(TFormNode* a, TFormNode* b, const QString& pSciezka, QStringList& pRoznice) {
  if (pRoznice.size() > 20) return;
  if (dynamic_cast<TPodatnicy*>(a)) return;
  const QString tu = pSciezka + QLatin1Char('/') + a->ClassName();
  if (a->ClassName() != b->ClassName() || a->ChildCount() != b->ChildCount()) {
    pRoznice << tu + QStringLiteral(": ") + b->ClassName() + QStringLiteral(" / %1 against %2 children")
                                                                   .arg(b->ChildCount())
                                                                   .arg(a->ChildCount());
    return;
  }
  auto* pa = dynamic_cast<TPoleFormularza*>(a);
  auto* pb = dynamic_cast<TPoleFormularza*>(b);
  if (pa && pb) {
    // An option or check box that is not ticked reads false, empty or not.
    if (auto* la = dynamic_cast<TPFLogiczne*>(pa)) {
      auto* lb = dynamic_cast<TPFLogiczne*>(pb);
      if (lb && la->GetValue() != lb->GetValue()) pRoznice << tu + QStringLiteral(" [%1]: ticked differs").arg(pa->MemberName());
      for (int i = 0; i < a->ChildCount(); ++i) Roznice(a->GetChilds(i), b->GetChilds(i), tu, pRoznice);
      return;
    }
    const bool ea = pa->Empty();
    const bool eb = pb->Empty();
    const QVariant va = ea ? QVariant() : pa->GetAsVariant();
    const QVariant vb = eb ? QVariant() : pb->GetAsVariant();
    const bool ulamki = va.typeId() == QMetaType::Double && vb.typeId() == QMetaType::Double;
    const bool rowne = ulamki ? std::fabs(va.toDouble() - vb.toDouble()) <= 1e-13 * std::fabs(va.toDouble()) : va == vb;
    if (ea != eb || !rowne) {
      auto tekst = [](TPoleFormularza* p, bool e, const QVariant& v) {
        if (e) return QStringLiteral("(empty)");
        if (auto* k = dynamic_cast<TPFKwotowe*>(p)) return QString::number(k->InputValue().Raw());
        return v.toString();
      };
      pRoznice << tu + QStringLiteral(" [%1]: ").arg(pa->MemberName()) + tekst(pa, ea, va) + QStringLiteral(" against ") +
                      tekst(pb, eb, vb);
    }
  }
  for (int i = 0; i < a->ChildCount(); ++i) Roznice(a->GetChilds(i), b->GetChilds(i), tu, pRoznice);
}

// The loaded-value records a node keeps (members of the node kinds).
struct TZapisyWczytania : TFormNode {
  static QString Opis(const TFormNode* n) {
    auto b = [&](bool TFormNode::*m) { return QLatin1Char(n->*m ? '1' : '0'); };
    return QString() + b(&TZapisyWczytania::FLoadedImputAssigned) + b(&TZapisyWczytania::FLoadedVarAssigned) +
           b(&TZapisyWczytania::FLoadedEmptyAssigned) + b(&TZapisyWczytania::FLoadedEmpty) +
           b(&TZapisyWczytania::FLoadedTextVarAssigned) + QLatin1Char('|') +
           n->*(&TZapisyWczytania::FLoadedImputValue) + QLatin1Char('|') + n->*(&TZapisyWczytania::FLoadedTextValue);
  }
};

// The differences in state of two trees: besides the classes, the children
// and the boxes' values (as Roznice), each node's identifier, member name,
// caption, states, locks, synchronisation flags, messages, link counts,
// loaded-value records (with pZapisy) and each field's writer flags and
// component list, and the trees' settings (identifier counter, short locks,
// switches, the address fields' list).
inline void RozniceStanu(TFormNode* a, TFormNode* b, const QString& pSciezka, QStringList& pRoznice, bool pZapisy) {
  if (pRoznice.size() > 20) return;
  const QString tu = pSciezka + QLatin1Char('/') + a->ClassName() + QLatin1Char('.') + a->MemberName();
  if (a->ClassName() != b->ClassName() || a->ChildCount() != b->ChildCount()) {
    pRoznice << tu + QStringLiteral(": shape");
    return;
  }
  auto opis = [pZapisy](TFormNode* n) {
    QStringList o;
    o << QString::number(n->ID()) << n->MemberName() << n->Caption() << QString::number(n->States())
      << QString::number(n->ShortLock()) << QString::number(n->Synchronized()) << QString::number(n->Synchronization())
      << QString::number(n->ErrorCount()) << QString::number(n->LastError()) << n->LastErrorMessage()
      << QString::number(n->ParamForCalcProviders().Count()) << QString::number(n->ParamForCheckProviders().Count())
      << QString::number(n->ValueProviders().Count()) << QString::number(n->CheckProviders().Count())
      << QString::number(n->ParamForCalcClients().Count()) << QString::number(n->ParamForCheckClients().Count())
      << QString::number(n->ValueClients().Count()) << QString::number(n->CheckClients().Count())
      << (pZapisy ? TZapisyWczytania::Opis(n) : QString());
    if (auto* p = dynamic_cast<TPoleFormularza*>(n)) {
      o << QString::number(p->LastUpdateBy()) << QString::number(p->IsResultField())
        << QString::number(p->IsInitialValue()) << QString::number(p->Sumator()->Count())
        << (p->GetIsEmptyWithoutCalculation() ? QStringLiteral("(empty)") : p->GetAsVariant().toString());
    }
    return o.join(QLatin1Char(';'));
  };
  const QString oa = opis(a);
  const QString ob = opis(b);
  if (oa != ob) pRoznice << tu + QStringLiteral(": ") + oa + QStringLiteral(" against ") + ob;
  for (int i = 0; i < a->ChildCount(); ++i) RozniceStanu(a->GetChilds(i), b->GetChilds(i), tu, pRoznice, pZapisy);
}

inline QStringList RozniceStanuZestawow(TZestawFormularzy* a, TZestawFormularzy* b, bool pZapisy = true) {
  QStringList roznice;
  auto ustawienia = [](TZestawFormularzy* z) {
    TGlobalSettings* g = z->GlobalSettings();
    auto id = [](TFormNode* n) { return n ? QString::number(n->ID()) : QStringLiteral("-"); };
    QStringList o;
    o << QString::number(g->GenerateId()) << QString::number(g->ShortLockFieldCount()) << id(g->ShortLockField())
      << id(g->SynchroShortLockField()) << QString::number(g->Loading()) << QString::number(g->LoadingData())
      << QString::number(g->LockUpdateLastMofifiedBy()) << QString::number(g->AutoClearShortLock())
      << QString::number(z->SynchronizationEnabled()) << QString::number(z->FDodananoFormularz)
      << QString::number(z->ListaDanychAdresowych().size());
    for (TPoleFormularza* p : z->ListaDanychAdresowych()) o << QString::number(p->ID());
    return o.join(QLatin1Char(';'));
  };
  const QString ua = ustawienia(a);
  const QString ub = ustawienia(b);
  if (ua != ub) roznice << QStringLiteral("settings: ") + ua + QStringLiteral(" against ") + ub;
  RozniceStanu(a, b, QString(), roznice, pZapisy);
  return roznice;
}

}  // namespace zestaw_test
