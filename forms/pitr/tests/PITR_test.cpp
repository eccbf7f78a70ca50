// PIT-R: the month's net amounts, box 60, the month checks of the domestic
// scope and the form's two places (the set and a PIT-11's list).

#include "forms/pitr/RejestracjaPITR.h"
#include "forms/pitr/TPITR.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"

#include <gtest/gtest.h>

#include <optional>

namespace PITR_test {

using namespace koltar::testing;

namespace {

// Holds a set and one PIT-R of kdPod for the tests below. The set owns the form, so pit is a plain
// pointer that is good for as long as the set lives.
class PITRTest : public ::testing::Test {
 protected:
  // The class is registered first, because the form is then looked up by its class name. A
  // static_cast keeps a null pointer null, so the assertion still catches a failed AddForm, and a
  // fatal failure here keeps the test body from running.
  void SetUp() override {
    RejestrujPITR(set.get());
    pit = static_cast<TPITR*>(set->AddForm(set->FormularzClassByName(QStringLiteral("TPITR")), kdPod));
    ASSERT_NE(pit, nullptr);
  }
  // Must stand between setting boxes and reading results: net amounts, box 60 and messages are
  // read after the pending calculation has been drained.
  void Przelicz() { Drain(set.get()); }

  std::unique_ptr<TZestawFormularzy> set = CheckedSet();
  TPITR* pit = nullptr;
};

TEST_F(PITRTest, AFormOfTheSetInTheDomesticScope) {
  EXPECT_EQ(pit->ClassName(), QStringLiteral("TPITR"));
  EXPECT_EQ(pit->Caption(), QStringLiteral("PIT-R"));
  EXPECT_EQ(pit->GetVersion(), QStringLiteral("18"));
  EXPECT_TRUE(pit->Uproszczony());
  EXPECT_NE(pit->FindMember(QStringLiteral("InforKwWyplMiesiacami12.KwPoOdliczKwWolnychKraj")), nullptr);
  // Miesiac counts from 1 while the array counts from 0, so month 3 has to be the member with
  // suffix 3, held at index 2.
  EXPECT_EQ(pit->Miesiac(3)->KwWolnaArt21Ust1Pkt17Kraj,
            pit->FindMember(QStringLiteral("InforKwWyplMiesiacami3.KwWolnaArt21Ust1Pkt17Kraj")));
  // A person may hold any number of them.
  EXPECT_NE(set->AddForm(FormularzClass<TPITR>(), kdPod), nullptr);
}

// One case for a single month, filled by position in the order of the fields. An absent input
// leaves its box untouched, an absent netto expects an empty result rather than 0, and a null
// message pointer expects no message on that box.
struct Miesiac {
  std::optional<Currency> wyplacona, lit16b, pkt17;
  std::optional<Currency> netto;
  // The expected messages: on the free amount of pkt 16 lit. b, of pkt 17
  // and on the paid amount.
  const char* na16b = nullptr;
  const char* na17 = nullptr;
  const char* naWyplacona = nullptr;
};

// A marker, not a message: the real sum text holds box numbers known only at run time, so a case
// names it by this pointer.
const char* const kSuma = "suma";
const char* const kLimit =
    "Kwota wolna od podatku dochodowego na podstawie art. 21 ust. 1 pkt 17 ustawy przekracza miesięczny limit "
    "zwolnienia w wysokości 2280,00 zł.";

class PITRMiesiac : public PITRTest, public ::testing::WithParamInterface<Miesiac> {};

TEST_P(PITRMiesiac, NetAmountAndChecks) {
  const Miesiac& p = GetParam();
  TInforKwWyplMiesiacami* m = pit->Miesiac(3);
  if (p.wyplacona) m->KwWyplaconaKraj->SetValue(*p.wyplacona);
  if (p.lit16b) m->KwWolnaArt21Ust1Pkt16LitBKraj->SetValue(*p.lit16b);
  if (p.pkt17) m->KwWolnaArt21Ust1Pkt17Kraj->SetValue(*p.pkt17);
  Przelicz();
  EXPECT_EQ(Wartosc(m->KwPoOdliczKwWolnychKraj), p.netto);
  // Month 3 is the one month filled, so box 60 must equal its net amount, and stay empty when that
  // is empty.
  EXPECT_EQ(Wartosc(pit->RazemKwPoOdliczKwWolnychKraj), p.netto);
  const QString suma = QString::fromUtf8("Suma kwot wolnych od podatku z poz. %1 i poz. %2 nie może przekroczyć kwoty "
                                         "wypłaconej z poz. %3.")
                           .arg(m->KwWolnaArt21Ust1Pkt16LitBKraj->NumerPola(), m->KwWolnaArt21Ust1Pkt17Kraj->NumerPola(),
                                m->KwWyplaconaKraj->NumerPola());
  // Compares the pointer, not the characters, to tell the marker from a literal text; null becomes
  // an empty list, so an unexpected message fails the case too.
  auto oczekiwane = [&](const char* t) {
    if (!t) return QStringList();
    return QStringList{t == kSuma ? suma : QString::fromUtf8(t)};
  };
  EXPECT_EQ(MessagesOf(m->KwWolnaArt21Ust1Pkt16LitBKraj, errHigh), oczekiwane(p.na16b));
  EXPECT_EQ(MessagesOf(m->KwWolnaArt21Ust1Pkt17Kraj, errHigh), oczekiwane(p.na17));
  EXPECT_EQ(MessagesOf(m->KwWyplaconaKraj, errLow), oczekiwane(p.naWyplacona));

  // The extended scope has no month checks; the amounts stay.
  pit->Zakres->Rozszerzony->SetValue(true);
  Przelicz();
  EXPECT_TRUE(MessagesOf(m->KwWolnaArt21Ust1Pkt16LitBKraj).isEmpty());
  EXPECT_TRUE(MessagesOf(m->KwWolnaArt21Ust1Pkt17Kraj).isEmpty());
  EXPECT_TRUE(MessagesOf(m->KwWyplaconaKraj).isEmpty());
  EXPECT_EQ(Wartosc(m->KwPoOdliczKwWolnychKraj), p.netto);
}

// The net amount is the paid one less both free amounts, never below 0. A free amount of 2280,00
// still passes the limit, while 2280,01 is reported and leaves 3000,00 - 2280,01 = 719,99. With
// 1000 paid and 600 + 500 free the difference is -100, so the net is 0 and the sum message
// appears.
INSTANTIATE_TEST_SUITE_P(
    Przypadki, PITRMiesiac,
    ::testing::Values(Miesiac{std::nullopt, std::nullopt, std::nullopt, std::nullopt},
                      Miesiac{Zl(3000), std::nullopt, Zl(2280), Zl(720)},
                      Miesiac{Zl(3000), std::nullopt, Zl(2280, 1), Zl(719, 99), nullptr, kLimit},
                      Miesiac{Zl(1000), Zl(600), Zl(500), Zl(0), kSuma},
                      // Only pkt 17 given: the sum message goes to its box.
                      Miesiac{Zl(100), std::nullopt, Zl(150), Zl(0), nullptr, kSuma},
                      Miesiac{Zl(1000), Zl(600), std::nullopt, Zl(400)},
                      // Only the free amounts: 0, and the paid amount is missing.
                      Miesiac{std::nullopt, Zl(100), Zl(50), Zl(0), nullptr, nullptr, "Nie podano kwoty wypłaconej."},
                      Miesiac{Zl(500), std::nullopt, std::nullopt, Zl(500)}));

// The counterpart of the case with free amounts alone: with the all-errors mode off the net amount
// is still calculated as 0, but the missing paid amount is not reported.
TEST_F(PITRTest, MissingPaidAmountOnlyWhenEveryErrorIsChecked) {
  set->SetCheckAllErrors(false);
  TInforKwWyplMiesiacami* m = pit->Miesiac(1);
  m->KwWolnaArt21Ust1Pkt16LitBKraj->SetValue(Zl(10));
  Przelicz();
  EXPECT_EQ(Wartosc(m->KwPoOdliczKwWolnychKraj), Zl(0));
  EXPECT_TRUE(MessagesOf(m->KwWyplaconaKraj).isEmpty());
}

TEST_F(PITRTest, TotalSumsTheMonths) {
  Przelicz();
  EXPECT_TRUE(pit->RazemKwPoOdliczKwWolnychKraj->Empty());
  pit->Miesiac(1)->KwWyplaconaKraj->SetValue(Zl(500));
  pit->Miesiac(12)->KwWyplaconaKraj->SetValue(Zl(300));
  pit->Miesiac(12)->KwWolnaArt21Ust1Pkt16LitBKraj->SetValue(Zl(100));
  Przelicz();
  // 500 from month 1 plus 300 - 100 from month 12; the ten untouched months add nothing.
  EXPECT_EQ(Wartosc(pit->RazemKwPoOdliczKwWolnychKraj), Zl(700));
  // Once all the inputs are emptied again the total must return to empty, not stay at 700 or fall
  // to 0.
  pit->Miesiac(1)->KwWyplaconaKraj->SetEmpty(true);
  pit->Miesiac(12)->KwWyplaconaKraj->SetEmpty(true);
  pit->Miesiac(12)->KwWolnaArt21Ust1Pkt16LitBKraj->SetEmpty(true);
  Przelicz();
  EXPECT_TRUE(pit->RazemKwPoOdliczKwWolnychKraj->Empty());
}

// A form that owns a PIT-R list, as PIT-11 does.
class TWlasciciel : public TFormularzKogoData {
 public:
  using TFormularzKogoData::TFormularzKogoData;
  TPITyR* PityR = nullptr;

 protected:
  // The base builds its own children first; the list is then created for the same person as the
  // owning form, which is what gives a new PIT-R its KogoDane.
  void InitializeChilds() override {
    TFormularzKogoData::InitializeChilds();
    KOLTAR_MEMBER(PityR, TPITyR, this, KogoDane(), false, QString(), true);
  }
};

TEST_F(PITRTest, InAListItIsCreatedAsPITRSlashAndCaptionedPITR) {
  auto* wl = static_cast<TWlasciciel*>(set->AddForm(FormularzClass<TWlasciciel>(), kdPod));
  ASSERT_NE(wl, nullptr);
  // AddItem returns the general node type, so the cast is also the check that the list made a real
  // TPITR.
  auto* r = dynamic_cast<TPITR*>(wl->PityR->AddItem());
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(wl->PityR->Count(), 1);
  EXPECT_EQ(r->Caption(), QStringLiteral("PIT-R"));
  EXPECT_EQ(r->KogoDane(), kdPod);
  // A PIT-R inside a list has to calculate just as one standing in the set does, by the same drain
  // of the whole set.
  r->Miesiac(2)->KwWyplaconaKraj->SetValue(Zl(250));
  Przelicz();
  EXPECT_EQ(Wartosc(r->RazemKwPoOdliczKwWolnychKraj), Zl(250));
}

}  // namespace

}  // namespace PITR_test
