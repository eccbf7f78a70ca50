// The rehabilitation dialog over the request's real calculation set.

#include "opwz/UDataLoader.h"
#include "opwz/UWZRehabilitacja.h"
#include "opwz/tests/FakeOPWZServices.h"

#include <gtest/gtest.h>

namespace UWZRehabilitacja_test {

namespace {

// Scripts handed to ShowModal play the user of the rehabilitation dialog: they type into its field
// models, send the timer tick by hand, and approve, abandon or press Escape. The total then goes
// to Kwota, the caller's edit, which the tests read after ShowModal returns. Services and Zestaw
// are declared before Dialog because Dialog takes their addresses, so they are built before it and
// destroyed after it; that member order must stay. The constructor body picks the settlement kind
// when the dialog already exists.
class WZRehabilitacjaTest : public ::testing::Test {
 protected:
  WZRehabilitacjaTest() { Zestaw.SetRodzajRozliczenia(wzrr_podatnika); }
  opwz_test::TFakeServices Services;
  TWZZestaw Zestaw;
  TWZRehabilitacja_Form Dialog{&Zestaw, kogo_podatnika, &Services};
  TEditModel Kwota;
};

// The lower limit is 100 a month: 150 spent in January leaves 50 to deduct, and February, with
// nothing spent, stays empty rather than showing a zero. Once automatic calculation is off, the
// deductible field opens and a typed 120 stands in place of the computed 50.
TEST_F(WZRehabilitacjaTest, MedicinesAreDeductedAboveTheLimitUnlessTyped) {
  Dialog.ShowModal(Kwota, [](TWZRehabilitacja_Form& d) {
    d.Activate();
    EXPECT_TRUE(d.JanuaryFocused());
    d.eWydane[0].SetText(QStringLiteral("150"));
    d.FieldChanged();
    EXPECT_TRUE(d.CalculatePending());
    // FieldChanged has left the calculation pending; the tick carries it out, so the results are
    // read after this call.
    d.SendTimerTick();
    EXPECT_EQ(d.eDoOdliczenia[0].Text(), QStringLiteral("50,00"));
    EXPECT_EQ(d.eDoOdliczenia[1].Text(), QString());
    EXPECT_EQ(d.eKwotaOgolem.Text(), QStringLiteral("50,00"));
    EXPECT_FALSE(d.eDoOdliczeniaEnabled[0]);

    d.cbNieObliczajAutomatycznie = true;
    d.eDoOdliczenia[0].SetText(QStringLiteral("120"));
    d.SendTimerTick();
    EXPECT_TRUE(d.eDoOdliczeniaEnabled[0]);
    EXPECT_EQ(d.eDoOdliczenia[0].Text(), QStringLiteral("120,00"));
    EXPECT_EQ(d.eKwotaOgolem.Text(), QStringLiteral("120,00"));
    d.Zatwierdz();
  });
  EXPECT_EQ(Kwota.Text(), QStringLiteral("120,00"));
}

// The second show starts from the approved 1000, and Porzuc returns to that, not to empty fields.
// The text comes back as typed, "1000", without the decimals Kwota gets. ShowModal returns true
// for the abandoned show too: the result tells that there is an amount, not that the user
// approved.
TEST_F(WZRehabilitacjaTest, PorzucRestoresTheFieldsAndTheirTotal) {
  EXPECT_TRUE(Dialog.ShowModal(Kwota, [](TWZRehabilitacja_Form& d) {
    d.ePies.SetText(QStringLiteral("1000"));
    d.Zatwierdz();
  }));
  EXPECT_EQ(Kwota.Text(), QStringLiteral("1000,00"));
  EXPECT_TRUE(Dialog.ShowModal(Kwota, [](TWZRehabilitacja_Form& d) {
    d.ePies.SetText(QStringLiteral("2000"));
    d.eSamochod.SetText(QStringLiteral("300"));
    d.SendTimerTick();
    EXPECT_EQ(d.eKwotaOgolem.Text(), QStringLiteral("2300,00"));
    d.Porzuc();
  }));
  EXPECT_EQ(Dialog.ePies.Text(), QStringLiteral("1000"));  // as it was shown
  EXPECT_EQ(Dialog.eSamochod.Text(), QString());
  EXPECT_EQ(Kwota.Text(), QStringLiteral("1000,00"));
}

// Escape after a change asks; the answer decides what the dialog keeps.
struct CloseCase {
  const char* Name;
  const char* Answer;
  bool Closed;
  // Text of the dog field after the second show; with Anuluj it is still 500, because the dialog
  // stays open with the change in it.
  const char* Pies;
};

class WZRehabilitacjaCloseTest : public WZRehabilitacjaTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(WZRehabilitacjaCloseTest, EscapeAfterChangesAsks) {
  const CloseCase& c = GetParam();
  Services.messageAnswer = QString::fromUtf8(c.Answer);
  Dialog.ShowModal(Kwota, [&](TWZRehabilitacja_Form& d) {
    d.KeyDown(Qt::Key_Escape);
    EXPECT_TRUE(d.Closed());  // nothing changed: no question
    EXPECT_TRUE(Services.messages.isEmpty());
  });
  Dialog.ShowModal(Kwota, [&](TWZRehabilitacja_Form& d) {
    d.ePies.SetText(QStringLiteral("500"));
    d.KeyDown(Qt::Key_Escape);
    EXPECT_EQ(d.Closed(), c.Closed);
    // ASSERT leaves the lambda before messages[0] could be read from an empty list; the check
    // after ShowModal still runs.
    ASSERT_EQ(Services.messages.size(), 1);
    EXPECT_EQ(Services.messages[0], QStringLiteral("Rehabilitacja: Czy zatwierdzić zmiany?"));
  });
  EXPECT_EQ(Dialog.ePies.Text(), QString::fromUtf8(c.Pies));
}

// The case name becomes part of the test name, where gtest accepts no spaces, hence NieZapisuj
// beside the answer "Nie zapisuj".
INSTANTIATE_TEST_SUITE_P(Cases, WZRehabilitacjaCloseTest,
                         ::testing::Values(CloseCase{"Anuluj", "Anuluj", false, "500"},
                                           CloseCase{"Zapisz", "Zapisz", true, "500"},
                                           CloseCase{"NieZapisuj", "Nie zapisuj", true, ""}),
                         [](const auto& info) { return std::string(info.param.Name); });

// A dialog that was empty and stays empty does not touch the 77,00 already in Kwota and returns
// false. Clearing one that had given 10,00 also returns false, but empties Kwota, since that
// amount came from the dialog.
TEST_F(WZRehabilitacjaTest, EmptyingADialogFreesTheAmountAnEmptyOneLeavesItAlone) {
  Kwota.SetText(QStringLiteral("77,00"));
  EXPECT_FALSE(Dialog.ShowModal(Kwota, [](TWZRehabilitacja_Form& d) { d.Zatwierdz(); }));
  EXPECT_EQ(Kwota.Text(), QStringLiteral("77,00"));
  EXPECT_TRUE(Dialog.ShowModal(Kwota, [](TWZRehabilitacja_Form& d) {
    d.ePrzewodnik.SetText(QStringLiteral("10"));
    d.Zatwierdz();
  }));
  EXPECT_EQ(Kwota.Text(), QStringLiteral("10,00"));
  EXPECT_FALSE(Dialog.ShowModal(Kwota, [](TWZRehabilitacja_Form& d) {
    d.Wyczysc();
    d.Zatwierdz();
  }));
  EXPECT_EQ(Kwota.Text(), QString());
}

TEST_F(WZRehabilitacjaTest, TheDataKeysRoundTripAndDecideIsModify) {
  ASSERT_EQ(TWZRehabilitacja_Form::DataKeys().size(), 28);
  // Position matters: twelve keys come before January's second one, and the unlimited deductions
  // close the list.
  EXPECT_EQ(TWZRehabilitacja_Form::DataKeys()[12], QStringLiteral("rehStyczen2"));
  EXPECT_EQ(TWZRehabilitacja_Form::DataKeys()[27], QStringLiteral("rehOdliczeniaNielimitowane"));
  Dialog.eWydane[11].SetText(QStringLiteral("12,50"));
  Dialog.eOdliczeniaNielimitowane.SetText(QStringLiteral("99"));
  TDataLoader out;
  out.SetCurrentSectionName(QStringLiteral("Podatnik"));
  Dialog.GetRehabilitacjaData(out);

  TWZRehabilitacja_Form other(&Zestaw, kogo_malzonka, &Services);
  EXPECT_EQ(other.CaptionLine(), QStringLiteral("Wydatki odliczane przez małżonka"));
  TDataLoader in;
  in.SetText(out.Text());
  // Written under "Podatnik" and read under "podatnik": section names match regardless of case.
  in.SetCurrentSectionName(QStringLiteral("podatnik"));
  other.SetRehabilitacjaData(in);
  EXPECT_EQ(other.eWydane[11].Text(), QStringLiteral("12,50"));
  EXPECT_EQ(other.eOdliczeniaNielimitowane.Curr(), Currency::FromUnits(99));
  // Loaded data counts as a change until a show takes the current fields as its starting point;
  // hence false inside the script until a field is touched.
  EXPECT_TRUE(other.IsModify());
  other.ShowModal(Kwota, [](TWZRehabilitacja_Form& d) {
    EXPECT_FALSE(d.IsModify());
    d.eWydane[0].SetText(QStringLiteral("1"));
    EXPECT_TRUE(d.IsModify());
    d.Zatwierdz();
  });
}

TEST_F(WZRehabilitacjaTest, HelpTextsNameThePersonAndFillInTheLimits) {
  TWZRehabilitacja_Form spouse(&Zestaw, kogo_malzonka, &Services);
  for (auto link : {TWZRehabilitacja_Form::hlKwotaOgolem, TWZRehabilitacja_Form::hlLeki,
                    TWZRehabilitacja_Form::hlNielimitowane, TWZRehabilitacja_Form::hlPrzewodnik,
                    TWZRehabilitacja_Form::hlSamochod, TWZRehabilitacja_Form::hlPies}) {
    // A leftover "limit>" would be the tail of a placeholder not replaced by its figure.
    EXPECT_FALSE(Dialog.HelpText(link).contains(QStringLiteral("limit>")));
    EXPECT_FALSE(spouse.HelpText(link).contains(QStringLiteral("podatnika")));
  }
  EXPECT_EQ(spouse.HelpText(TWZRehabilitacja_Form::hlSamochod).count(QStringLiteral("małżonka")), 2);
  EXPECT_TRUE(Dialog.HelpText(TWZRehabilitacja_Form::hlLeki).startsWith(QStringLiteral("Dolny limit odliczeń w miesiącu wynosi 100")));
  EXPECT_TRUE(spouse.HelpText(TWZRehabilitacja_Form::hlLeki).contains(QStringLiteral("gdy małżonek odlicza")));
  EXPECT_TRUE(Dialog.HelpText(TWZRehabilitacja_Form::hlPies).contains(QStringLiteral("maksymalnie 2")));
}

}  // namespace

}  // namespace UWZRehabilitacja_test
