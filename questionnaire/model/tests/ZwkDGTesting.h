#pragma once

// What the tests of the business, tax-paid-abroad and agricultural topics
// share: questions answered from a script (the country question, the
// delete-or-move choice, the tax reminder noted), the returns and annexes
// of the attached settlement found through the root's holders, and boxes
// read by member path.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "engine/TPFDouble.h"
#include "engine/TPFTekst.h"
#include "questionnaire/model/uZwkDzialGospZasadyOgolne.h"
#include "questionnaire/model/uZwkDzialySpecjalneProdukcjiRolnej.h"
#include "questionnaire/model/uZwkPodatekZaplaconyZaGranica.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_StanCywilny.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace zwk_dg_test {

using zwk_test::TFakeConversion;

class TDGDialogs : public zwk_test::TScriptedDialogs {
 public:
  bool ShowAcceptKraj(const QString& Text) override {
    Kraj.push_back(Text);
    if (AcceptKraj.empty()) return false;
    const bool a = AcceptKraj.front();
    AcceptKraj.pop_front();
    return a;
  }
  TWyborDialogResult ShowDialogMantis0005234(const QString& Text) override {
    Wybor.push_back(Text);
    if (WyborAnswers.empty()) return wdrAnuluj;
    const TWyborDialogResult a = WyborAnswers.front();
    WyborAnswers.pop_front();
    return a;
  }
  TOKCancelDialogResult ShowDialogMantis0005063(const QString& Text, TKogoDane pKogo) override {
    Przypomnienia.push_back({Text, pKogo});
    return Cancel;
  }

  std::deque<bool> AcceptKraj;
  QStringList Kraj;
  std::deque<TWyborDialogResult> WyborAnswers;
  QStringList Wybor;
  std::vector<std::pair<QString, TKogoDane>> Przypomnienia;
};

class DGTest : public zwk_test::RootTest {
 protected:
  void Attach(TDataTransfer_RodzajRozliczenia pRodzaj, bool pCheckAll = false) {
    RootTest::Attach(pRodzaj, pCheckAll);
    UseDGDialogs();
  }
  void Attach(const TIntf<IDataTransferSet>& pSet) {
    RootTest::Attach(pSet);
    UseDGDialogs();
  }
  void UseDGDialogs() {
    dialogs = TIntf<IZeznawikDialogs>(new TDGDialogs);
    rootIntf->SetZeznawikDialogs(dialogs);
  }
  TDGDialogs& DG() { return *dynamic_cast<TDGDialogs*>(dialogs.get()); }

  TDzialGospZasadyOgolneCol* Dzial() const { return root->DGZasadyOgolneCol(); }
  TPodatekZaplaconyZaGranicaCol* Podatek() const { return root->PodatekZaGranicaCol(); }
  TDzialySpecjalneProdukcjiRolnejCol* DSPR() const { return root->DSPRCol(); }
  TDzialySpecjalneProdukcjiRolnej_BezKsiagCol* DSPRBezKsiag() const { return root->DSPRBezKsiagCol(); }

  // A new item, as the engine class.
  TDzialGospZasadyOgolne* AddDG(TKogoDane k, bool pPolska) {
    return dynamic_cast<TDzialGospZasadyOgolne*>(rootIntf->GetDGZasadyOgolne()->Add(k, pPolska).get());
  }

  // The returns of the attached settlement.
  THolder* Skala(TKogoDane k) const { return root->Holder()->PITSkala(k); }
  THolder* Liniowy(TKogoDane k) const { return root->Holder()->FHolder<THPIT36L>(k, false, 0); }
  // The annexes of class T of person k below a return (the PIT-36L holds
  // one person's annexes only).
  template <class T>
  static std::vector<TFormularz*> Zalaczniki(THolder* pReturn, TKogoDane k) {
    std::vector<TFormularz*> out;
    const TKogoDane kk = dynamic_cast<THPIT36L*>(pReturn) ? kdUndef : k;
    for (int i = 0; pReturn; ++i) {
      THolder* h = pReturn->FHolder<T>(kk, false, i);
      if (!h) break;
      out.push_back(h->Form());
    }
    return out;
  }

  static KwotaPola KwotaBoxu(TFormNode* pNode, const QString& pPath) {
    auto* k = dynamic_cast<TPFKwotowe*>(zwk::Pole(pNode, pPath));
    return k ? koltar::testing::Wartosc(k) : KwotaPola();
  }
  static QString TekstBoxu(TFormNode* pNode, const QString& pPath) {
    TPoleFormularza* b = zwk::Pole(pNode, pPath);
    return b && !b->Empty() ? b->GetAsVariant().toString() : QString();
  }
  static TFormNode* Czesc(TFormNode* pNode, const QString& pName) { return pNode ? pNode->FindMember(pName) : nullptr; }
  static KwotaPola Z(std::int64_t z) { return koltar::testing::Zl(z); }
  static void Tick(TZezBoolean* b, bool v = true) { b->SetValue(v); }
};

}  // namespace zwk_dg_test
