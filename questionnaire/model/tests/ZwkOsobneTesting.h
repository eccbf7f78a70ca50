#pragma once

// The shared fixture of the separate returns' topics (lump sum, rent,
// capital gains, property sales, their advances): a root over a settlement
// of the real forms with scripted questions, the four settlement kinds, and
// the boxes of a person's own return and of its annexes read by member
// path.

#include "questionnaire/model/tests/ZwkRootTesting.h"

#include "taxyear/Tq2017_DaneIdentyfikacyjnePodatnika.h"
#include "taxyear/Tq2017_Podatnicy.h"
#include "taxyear/Tq2017_StanCywilny.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <string>
#include <vector>

namespace zwk_osobne_test {

// A settlement kind and a person filing in it.
struct TOsoba {
  const char* name;
  TDataTransfer_RodzajRozliczenia kind;
  TKogoDane kogo;
};

// Every person of every settlement kind.
inline std::vector<TOsoba> WszystkieOsoby() {
  return {{"Individual", rrPodatnika, kdPod},          {"SingleParent", rrOsobySamotnieWychowujacejDziecko, kdPod},
          {"JointTaxpayer", rrMalzonkowRazem, kdPod},   {"JointSpouse", rrMalzonkowRazem, kdMal},
          {"SeparateTaxpayer", rrMalzonkowOsobno, kdPod}, {"SeparateSpouse", rrMalzonkowOsobno, kdMal}};
}

inline std::string NazwaOsoby(const ::testing::TestParamInfo<TOsoba>& pInfo) { return pInfo.param.name; }

class OsobneTest : public zwk_test::RootTest {
 protected:
  // The person's return of holder class T below the set (nullptr for none).
  template <class T>
  THolder* Zeznanie(TKogoDane k) const {
    return root->Holder()->FHolder<T>(k, false, 0);
  }
  template <class T>
  TFormularz* Formularz(TKogoDane k) const {
    THolder* h = Zeznanie<T>(k);
    return h ? h->Form() : nullptr;
  }
  // The annexes of holder class A below a return's holder, in list order.
  template <class A>
  static std::vector<TFormularz*> Zalaczniki(THolder* pReturn) {
    std::vector<TFormularz*> out;
    for (int i = 0; pReturn; ++i) {
      THolder* h = pReturn->FHolder<A>(kdUndef, false, i);
      if (!h) break;
      out.push_back(h->Form());
    }
    return out;
  }
  static KwotaPola Kwota(TFormNode* pNode, const QString& pPath) { return Amount(zwk::Pole(pNode, pPath)); }
  static QString Tekst(TFormNode* pNode, const QString& pPath) {
    TPoleFormularza* p = zwk::Pole(pNode, pPath);
    return p ? zwk::Tekst(p->GetAsVariant()) : QString();
  }
  static void Wpisz(const TIntf<IZezCurrency>& pPole, std::int64_t pZl) { pPole->SetAsVariant(Zl(pZl)); }
  static void Wpisz(const TIntf<IZezText>& pPole, const char* pTekst) { pPole->SetAsVariant(QString::fromUtf8(pTekst)); }
  static void Zaznacz(const TIntf<IZezBoolean>& pPole) { pPole->SetAsVariant(QVariant(true)); }
  static bool Zaznaczone(const TIntf<IZezBoolean>& pPole) { return pPole->GetAsVariant().toBool(); }
  static KwotaPola Kw(const TIntf<IZezCurrency>& pPole) { return RootTest::Kw(pPole->GetAsVariant()); }
  using RootTest::Kw;
  // Marks the spouse of the attached settlement as deceased.
  void MalzonekZmarl() {
    auto* s = dynamic_cast<TDataTransferSet*>(rootIntf->GetZestaw().get());
    ASSERT_NE(s, nullptr);
    s->Zestaw()->Podatnicy->GetPodatnik(kdMal)->DaneIdentyfikacyjne->MalzonekZmarl->SetValue(true);
  }
  // A node's questionnaire messages hold the text.
  static bool Komunikat(TZezNode* pNode, const QString& pText) { return pNode->UserMessageCls()->HasText(pText); }
  static QString KomunikatZmarly() { return zwk::KomunikatMalzonekZmarl(); }
};

}  // namespace zwk_osobne_test
