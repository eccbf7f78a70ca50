#pragma once

// A set of forms with one tax-scale return for the tests of the income
// sections: amounts typed into boxes, the kind and taxation method chosen
// through the form's member paths, both passes run, messages read.

#include "engine/TEnumItem.h"
#include "engine/TError.h"
#include "engine/TErrors.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace income_test {

// An amount in złoty and grosze.
inline Currency Zl(std::int64_t zl, std::int64_t gr = 0) { return Currency::FromUnits(zl, gr * 100); }

// The box as an optional amount.
inline std::optional<Currency> Wartosc(TPFKwotowe* pole) {
  if (pole->Empty()) return std::nullopt;
  return pole->Value();
}

// The texts of the node's messages of a weight (every weight for errUndef).
inline QStringList Komunikaty(const TFormNode* node, TErrorWeight waga = errUndef) {
  QStringList texts;
  if (const TErrors* e = node->ExistingErrors()) {
    for (int i = 0; i < e->Count(); ++i) {
      if (waga == errUndef || e->GetError(i)->Weight() == waga) texts << e->GetError(i)->Text();
    }
  }
  return texts;
}

class IncomeFixture {
 public:
  explicit IncomeFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod) {
    set = TZestawFormularzy::Create(rodzaj);
    skala = static_cast<TPITSkala*>(set->AddForm(FormularzClass<TPITSkala>(), wlasciciel));
    // The return builds the income sections in its tree; a return that does
    // not yet gets them here, in the tree's order.
    Zbuduj(skala->DochodyStosunekPracy, DochodyStosunekPracyCaption());
    Zbuduj(skala->DochodyEmerytura);
    Zbuduj(skala->DochodyDG);
    Zbuduj(skala->DochodyDSPR);
    Zbuduj(skala->DochodyDzialOsob);
    Zbuduj(skala->DochodyNajem);
    Zbuduj(skala->DochodyPrawa);
    Zbuduj(skala->DochodyOdplatZbycInnychRzeczy);
    Zbuduj(skala->DochodyInneZrodla);
    if (!skala->RazemDochodyMalzonkow) {
      skala->RazemDochodyMalzonkow =
          TFormNode::CreateObj<TPIT36PIT37_RazemDochodyMalzonkow>(skala, QString(), true);
    }
    if (!skala->DochodMaloletnichDzieciMalzonkow) {
      skala->DochodMaloletnichDzieciMalzonkow =
          TFormNode::CreateObj<TPIT36_DochodMaloletnichDzieciMalzonkow>(skala, QString(), true);
    }
    Przelicz();
  }

  // Runs both passes over every marked node of the set and of its forms.
  void Przelicz() {
    while (TFormNode* n = set->GetNextModifedObject()) {
      if (n != set.get()) {
        while (n->GetNextModifedObject()) {
        }
      }
    }
  }

  // The kind of the return and its taxation method, as the user chooses them.
  void UstawRodzaj(bool pit37) {
    Zaznacz(pit37 ? "PITSkala_CzymJestem.JestemPIT37" : "PITSkala_CzymJestem.JestemPIT36");
  }
  void UstawMetode(const char* opcja) { Zaznacz(QByteArray("PIT36PIT37_SposOpodatkowania.") + opcja); }

  // The form answers the member (the form helper's tree is there).
  bool Ma(const char* sciezka) const { return skala->FindMember(QLatin1String(sciezka)) != nullptr; }

  TDochodyStosunekPracy* SP(int k) const { return skala->DochodyStosunekPracy->GetDochody(k); }
  TPIT36PIT37_RazemDochody* Razem(int k) const { return skala->RazemDochodyMalzonkow->GetDochody(k); }

  std::unique_ptr<TZestawFormularzy> set;
  TPITSkala* skala = nullptr;

 private:
  template <class P>
  void Zbuduj(P*& para, const QString& caption = QString()) {
    if (!para) para = TFormNode::CreateObj<P>(skala, skala->KogoDane(), true, caption, true);
  }
  void Zaznacz(const QByteArray& sciezka) {
    auto* opcja = dynamic_cast<TEnumItem*>(skala->FindMember(QString::fromLatin1(sciezka)));
    ASSERT_NE(opcja, nullptr) << sciezka.constData();
    opcja->SetValue(true);
    Przelicz();
  }
};

}  // namespace income_test
