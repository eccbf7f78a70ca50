/*
 * Exercises the identification-data frame end to end, from the settlement model through
 * collections and items to the widgets. Each test builds a fixture around a fresh settlement,
 * reaches one person's item or frame through it, then changes the model or clicks a button and
 * reads back both sides. Asking the fixture for an item or frame changes state, so the order of
 * those calls is part of each scenario. Message boxes are answered by a script set up before the
 * click that raises them. The two parameterised suites cover control visibility and address
 * copying across the settlement kinds.
 */
#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"
#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "document/URozliczenie.h"
#include "formview/uComponents.h"
#include "questionnaire/model/uZwkSystem.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QWidget>

namespace uZeznawikDaneIdentyfikacyjneFrame_test {

using namespace uZeznawik;

// A settlement of one kind under a controller that makes the
// identification-data collections.
struct TFixture : zwktopic_test::TTopicFixture {
  // The default kind gives both spouses a collection, which the tests without a kind of their own
  // rely on. The name string in the second callback has to match the registered collection class,
  // so renaming the class means changing it too.
  explicit TFixture(TDataTransfer_RodzajRozliczenia Kind = rrMalzonkowRazem)
      : TTopicFixture(
            Kind, [] { RegisterZeznawikDaneIdentyfikacyjne(); },
            [] { UnregisterZeznawikCollectionClass(QStringLiteral("TZeznawikDaneIdentyfikacyjneCollection")); },
            true) {}
  TZeznawikDaneIdentyfikacyjneCollection* Collection(TKogoDane k) const {
    return zwktopic_test::PersonsCollection<TZeznawikDaneIdentyfikacyjneCollection>(Z->DaneIdentyfikacyjne, k);
  }
  // Asking for an item also brings that person's data into being, so a test that needs a person to
  // have no data must not call this for them.
  TZeznawikDaneIdentyfikacyjneItem* Item(TKogoDane k) const {
    return zwktopic_test::FirstItem<TZeznawikDaneIdentyfikacyjneItem>(Collection(k));
  }
  // Goes through Item(), so opening a frame creates the person's data as well. A frame pointer
  // obtained earlier for the other person must not be used afterwards.
  TZeznawikDaneIdentyfikacyjneFrame* Frame(TKogoDane k) const {
    return zwktopic_test::FrameOf<TZeznawikDaneIdentyfikacyjneFrame>(Item(k));
  }
  // Fetched anew on each call instead of being stored, so a check made after a change reads the
  // current set.
  TIntf<IDataTransferSet> Set() const { return Z->ZeznawikIntf()->GetZestaw(); }
  // Town and street alone are enough for IsAddressEmpty() to return false.
  static void SetAddress(TZeznawikDaneIdentyfikacyjneItem* i, const QString& miejscowosc, const QString& ulica) {
    i->Miejscowosc->SetAsText(miejscowosc);
    i->Ulica->SetAsText(ulica);
  }
};

TEST(DaneIdentyfikacyjne, TheControllerMakesOneCollectionPerPersonThatTheGUIDOpens) {
  TFixture fx;
  ASSERT_NE(fx.Collection(kdPod), nullptr);
  ASSERT_NE(fx.Collection(kdMal), nullptr);
  EXPECT_EQ(fx.Z->DaneIdentyfikacyjne[0], fx.Collection(kdPod));  // the taxpayer's first
  EXPECT_EQ(fx.Collection(kdMal)->Caption(), QStringLiteral("Dane identyfikacyjne i adres - małżonka"));
  EXPECT_EQ(fx.Collection(kdPod)->MenuPath(), QStringLiteral("\"Dane identyfikacyjne i adres\""));
  EXPECT_EQ(fx.Collection(kdPod)->MenuID(), item_Unknown);
  fx.Item(kdPod)->Imie->SetAsText(QStringLiteral("Jan"));
  fx.Item(kdPod)->Nazwisko->SetAsText(QStringLiteral("Kowalski"));
  // The collection's caption gains the first name and surname in brackets once they are set, while
  // the tree caption below stays the bare person word.
  EXPECT_EQ(fx.Collection(kdPod)->ItemCaption(), QStringLiteral("Dane identyfikacyjne i adres - podatnika (Jan Kowalski)"));
  EXPECT_EQ(fx.Item(kdPod)->TreeItemCaption(), QStringLiteral("podatnika"));
  EXPECT_EQ(fx.Item(kdPod)->ImieNazwisko().Nazwisko, QStringLiteral("Kowalski"));
  // At most one item: the spouse's collection opened by its GUID.
  ASSERT_TRUE(fx.Z->CreateFrameByGUID(QStringLiteral("714D46B40B5B4FE9B6A459E93FF540A6")));
  ASSERT_EQ(fx.Collection(kdMal)->Count(), 1);
  EXPECT_NE(dynamic_cast<TZeznawikDaneIdentyfikacyjneFrame*>(fx.Collection(kdMal)->Item(0)->ZeznawikFrame()), nullptr);
  EXPECT_EQ(fx.Collection(kdMal)->MaxCount(), 1);
}

struct TVisibilityCase {
  TDataTransfer_RodzajRozliczenia Kind;
  TKogoDane Kogo;
};

class Visibility : public testing::TestWithParam<TVisibilityCase> {};

// Checks the frame in three stages: no annexes and no data for the other person, then a PIT/D plus
// the other person's data, then the person's own PIT/O.
TEST_P(Visibility, SpouseSwitchesCopyButtonAndAnnexSwitches) {
  const TKogoDane k = GetParam().Kogo;
  const TKogoDane other = k == kdPod ? kdMal : kdPod;
  TFixture fx(GetParam().Kind);
  // Only k's item exists at this point. Touching the other person's item earlier would break the
  // check that the copy button starts hidden.
  TZeznawikDaneIdentyfikacyjneFrame* f = fx.Frame(k);
  ASSERT_NE(f, nullptr);
  const bool pod = k == kdPod;
  // isHidden() reflects the widget's own hide state, whereas isVisible() would also be false
  // whenever a parent window is not shown.
  EXPECT_EQ(!f->cbPodatnikBezMalzonka->isHidden(), pod);
  EXPECT_EQ(!f->cbMalzonekZmarl->isHidden(), !pod);
  EXPECT_EQ(!f->MainLayout->isHidden(), !pod);
  EXPECT_EQ(!f->Layout5->isHidden(), !pod);
  if (!pod) {
    EXPECT_TRUE(f->cbMalzonekZmarl->text().contains(QStringLiteral("w trakcie 2017 r. lub po upływie 2017 r.")));
    EXPECT_TRUE(f->cbBrakWspolnosciMajatkowej->text().endsWith(QStringLiteral("przez cały 2017 r.")));
  }
  // No annexes: both switches and their heading hidden; the other person
  // has no data: no copy button.
  EXPECT_TRUE(f->LayoutPITD->isHidden());
  EXPECT_TRUE(f->LayoutPITO->isHidden());
  EXPECT_TRUE(f->PrzelacznikiLayout->isHidden());
  EXPECT_TRUE(f->KopiujAdresRectangle->isHidden());
  // Baseline for the later check that the frame grows once the annex rows and the copy button
  // appear.
  const int lowHeight = f->height();

  // A PIT/D on the taxpayer's PIT-28 shows the separation switch to both
  // persons; a PIT/O on the other person's return does not show the PIT/O
  // switch.
  const TKogoDanePIT ownPit = k == kdMal ? kogo_malzonka : kogo_podatnika;
  const TKogoDanePIT otherPit = k == kdMal ? kogo_podatnika : kogo_malzonka;
  // Spouses filing apart have a PIT/O each (a joint return holds one).
  const bool joint = GetParam().Kind == rrMalzonkowOsobno;
  fx.Item(other);  // the other person's data exists now
  // Made for the taxpayer even when k is the spouse, so the spouse's frame must react to an annex
  // on someone else's return.
  TIntf<IDataTransferPIT28> pit28 = fx.Set()->GetPIT28(kogo_podatnika, true);
  ASSERT_TRUE(pit28);
  TIntf<IDataTransferPITD> pitd = pit28->GetDataTransferPITD(0, true);
  ASSERT_TRUE(pitd);
  TIntf<IDataTransferPITSkala> otherPit37 = joint ? fx.Set()->GetPITSkala(otherPit, true, rp_PIT37) : nullptr;
  TIntf<IDataTransferPITO> otherPito = otherPit37 ? otherPit37->GetDataTransferPITO(0, true) : nullptr;
  if (joint) {
    ASSERT_TRUE(otherPito);
  }
  // The forms were added directly to the set, so the controls are refreshed explicitly before they
  // are read.
  fx.Item(k)->UpdateControls();
  EXPECT_FALSE(f->LayoutPITD->isHidden());
  EXPECT_TRUE(f->LayoutPITO->isHidden());
  EXPECT_FALSE(f->PrzelacznikiLayout->isHidden());
  EXPECT_FALSE(f->KopiujAdresRectangle->isHidden());
  EXPECT_GT(f->height(), lowHeight);
  // A PIT/O on the own person's return shows the PIT/O switch.
  TIntf<IDataTransferPITSkala> ownPit37 = fx.Set()->GetPITSkala(ownPit, true, rp_PIT37);
  ASSERT_TRUE(ownPit37);
  TIntf<IDataTransferPITO> ownPito = ownPit37->GetDataTransferPITO(0, true);
  ASSERT_TRUE(ownPito);
  fx.Item(k)->UpdateControls();
  EXPECT_FALSE(f->LayoutPITO->isHidden());
}

// The spouse's frame is tried only for the two married kinds; the other two run with the taxpayer
// alone.
INSTANTIATE_TEST_SUITE_P(Kinds, Visibility,
                         testing::Values(TVisibilityCase{rrPodatnika, kdPod},
                                         TVisibilityCase{rrOsobySamotnieWychowujacejDziecko, kdPod},
                                         TVisibilityCase{rrMalzonkowRazem, kdPod},
                                         TVisibilityCase{rrMalzonkowRazem, kdMal},
                                         TVisibilityCase{rrMalzonkowOsobno, kdPod},
                                         TVisibilityCase{rrMalzonkowOsobno, kdMal}));

// Own means the taxpayer, whose frame is open and whose address is overwritten; Other means the
// spouse, the source of the copy. Answer is used only when Asks is true.
struct TCopyCase {
  const char* Name;
  bool OwnFilled;
  bool OtherFilled;
  bool Asks;
  const char* Answer;  // "": the box closed
  bool Copied;
};

class CopyAddress : public testing::TestWithParam<TCopyCase> {};

// Traced for EmptyOverFilledRefused: the taxpayer has Kraków and the spouse nothing, so the click
// raises one question, "Nie" leaves Kraków in place and the address still counts as filled.
TEST_P(CopyAddress, AsksOnlyBeforeAnAddressIsEmptied) {
  const TCopyCase& c = GetParam();
  for (TDataTransfer_RodzajRozliczenia kind : {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem,
                                               rrMalzonkowOsobno}) {
    SCOPED_TRACE(int(kind));
    TFixture fx(kind);
    // Both items are created before the frame opens, so an unfilled case means an existing person
    // with an empty address, not a missing person.
    TZeznawikDaneIdentyfikacyjneItem* mal = fx.Item(kdMal);
    TZeznawikDaneIdentyfikacyjneItem* pod = fx.Item(kdPod);
    if (c.OwnFilled) TFixture::SetAddress(pod, QStringLiteral("Kraków"), QStringLiteral("Długa"));
    if (c.OtherFilled) TFixture::SetAddress(mal, QStringLiteral("Gdańsk"), QStringLiteral("Krótka"));
    TZeznawikDaneIdentyfikacyjneFrame* f = fx.Frame(kdPod);
    ASSERT_NE(f, nullptr);
    // Must exist before the click, because click() runs the connected handler before it returns.
    TMessageBoxScript script;
    const bool asks = c.Asks;
    if (asks) script.Answer(QString::fromUtf8(c.Answer));
    f->KopiujAdresButton->click();
    // Asserted, not merely expected, because the checks below index the first request.
    ASSERT_EQ(script.Requests().size(), asks ? 1 : 0);
    if (asks) {
      EXPECT_EQ(script.Requests()[0].Text,
                QStringLiteral("Nie podano adresu zamieszkania współmałżonka. Czy nadpisać dane?"));
      EXPECT_EQ(script.Requests()[0].Buttons, QStringList({QStringLiteral("Tak"), QStringLiteral("Nie")}));
      EXPECT_TRUE(script.Requests()[0].HadImage);
    }
    // A copied address is compared with its source, so in EmptyOverFilledAccepted the taxpayer's
    // town must end up blank.
    EXPECT_EQ(pod->Miejscowosc->AsText(), c.Copied ? mal->Miejscowosc->AsText()
                                                   : (c.OwnFilled ? QStringLiteral("Kraków") : QString()));
    EXPECT_EQ(pod->IsAddressEmpty(), c.Copied ? mal->IsAddressEmpty() : !c.OwnFilled);
  }
}

INSTANTIATE_TEST_SUITE_P(Table, CopyAddress,
                         testing::Values(TCopyCase{"OntoAnEmptyAddress", false, true, false, "", true},
                                         TCopyCase{"FilledOntoFilled", true, true, false, "", true},
                                         TCopyCase{"EmptyOverFilledAccepted", true, false, true, "Tak", true},
                                         TCopyCase{"EmptyOverFilledRefused", true, false, true, "Nie", false},
                                         TCopyCase{"EmptyOverFilledClosed", true, false, true, "", false}),
                         [](const testing::TestParamInfo<TCopyCase>& i) { return std::string(i.param.Name); });

TEST(DaneIdentyfikacyjne, TheCopyButtonWithoutTheOtherPersonsDataDoesNothing) {
  TFixture fx;
  TZeznawikDaneIdentyfikacyjneFrame* f = fx.Frame(kdPod);
  TFixture::SetAddress(fx.Item(kdPod), QStringLiteral("Kraków"), QStringLiteral("Długa"));
  TMessageBoxScript script;
  // Calls the handler directly, since the button is hidden while the spouse has no data. Only
  // kdPod is ever requested here, which keeps it that way.
  f->KopiujAdresButtonClick();
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_EQ(fx.Item(kdPod)->Miejscowosc->AsText(), QStringLiteral("Kraków"));
}

TEST(DaneIdentyfikacyjne, NoSpouseTickedDeletesTheSpousesDataOrIsTakenBack) {
  for (const char* answer : {"Nie", "Tak"}) {
    SCOPED_TRACE(answer);
    TFixture fx;
    // Gives the spouse a form whose presence afterwards shows whether the data was deleted.
    ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_malzonka));
    TZeznawikDaneIdentyfikacyjneFrame* f = fx.Frame(kdPod);
    ASSERT_NE(f, nullptr);
    TMessageBoxScript script;
    script.Answer(QString::fromUtf8(answer));
    f->cbPodatnikBezMalzonka->click();
    ASSERT_EQ(script.Requests().size(), 1);
    const bool deleted = QByteArray(answer) == "Tak";
    // With "Nie" the model field and the check box both go back to unticked and the PIT-11 stays;
    // with "Tak" both stay ticked and the PIT-11 is gone.
    EXPECT_EQ(fx.Item(kdPod)->PodatnikBezMalzonka->AsVariant().toBool(), deleted);
    EXPECT_EQ(f->cbPodatnikBezMalzonka->isChecked(), deleted);
    // Passing false looks the form up without creating it; true would hide a deletion.
    EXPECT_EQ(static_cast<bool>(fx.Set()->GetPIT11(kogo_malzonka, 0, false)), !deleted);
  }
}

TEST(DaneIdentyfikacyjne, CancelGivesTheOtherPersonItsOfficeSwitchBack) {
  TFixture fx;
  TZeznawikDaneIdentyfikacyjneItem* mal = fx.Item(kdMal);
  // Set before the frame opens, so that true is the state Cancel() has to return to.
  mal->WybierzTenUrzad->SetAsVariant(true);
  TZeznawikDaneIdentyfikacyjneFrame* f = fx.Frame(kdPod);
  EXPECT_TRUE(fx.Item(kdPod)->PrzelacznikMalzonka());
  // Choosing this person's office clears the other's.
  f->WybierzTenUrzad->click();
  // Forces the spouse's switch off whatever the click did, so the final check passes only if
  // Cancel() itself writes true back.
  mal->WybierzTenUrzad->SetAsVariant(false);
  f->Cancel();
  EXPECT_TRUE(mal->WybierzTenUrzad->AsVariant().toBool());
}

TEST(DaneIdentyfikacyjne, HelpTextsNameThePersonAndTheFocusOrderEndsWithTheCopyButton) {
  TFixture fx;
  // Opening one person's frame closes the other's: each is read in turn.
  TZeznawikDaneIdentyfikacyjneFrame* mal = fx.Frame(kdMal);
  EXPECT_TRUE(mal->HelpText(3).startsWith(
      QStringLiteral("Urząd skarbowy, przy pomocy którego właściwy dla małżonka naczelnik")));
  TZeznawikDaneIdentyfikacyjneFrame* pod = fx.Frame(kdPod);
  EXPECT_TRUE(pod->HelpText(3).startsWith(
      QStringLiteral("Urząd skarbowy, przy pomocy którego właściwy dla podatnika naczelnik")));
  EXPECT_EQ(pod->HelpText(2).split(QStringLiteral("\r\n")).size(), 7);
  for (int n = 1; n <= 5; ++n) {
    EXPECT_FALSE(pod->HelpText(n).isEmpty());
    // Help numbers start at 1 but the button array at 0, so help 3 belongs to HelpButton[2].
    EXPECT_EQ(pod->HelpButton[n - 1]->toolTip(), QStringLiteral("Pomoc"));
  }
  EXPECT_EQ(pod->ControlList().size(), 22 + 3);
  EXPECT_EQ(pod->ControlList().back(), pod->KopiujAdresButton);
  EXPECT_TRUE(pod->LInfoLabel->AdditionalInfoLink().contains(QStringLiteral("był kawalerem, panną")));
  EXPECT_EQ(pod->NipPesel->DrawMaxLength(), 10);
  EXPECT_TRUE(pod->NipPesel->Pesel);
}

TEST(DaneIdentyfikacyjne, UndoKeepsTheItemsAndTheirFramesBoundToTheNewModel) {
  TFixture fx;
  TZeznawikDaneIdentyfikacyjneItem* pod = fx.Item(kdPod);
  pod->Imie->SetAsText(QStringLiteral("Jan"));
  fx.Z->SaveUndoRedo();
  // A QPointer turns null when its object is destroyed, so the later assertion on it proves the
  // same frame outlived the undo.
  QPointer<TZeznawikDaneIdentyfikacyjneFrame> frame = fx.Frame(kdPod);
  pod->Imie->SetAsText(QStringLiteral("Piotr"));
  // The second snapshot holds Piotr and the first Jan, so a single undo steps back to Jan.
  fx.Z->SaveUndoRedo();
  const TIntf<IDaneIdentyfikacyjne> old = pod->DaneIdentyfikacyjne();
  fx.Z->UndoInternal();
  ASSERT_EQ(fx.Collection(kdPod)->Count(), 1);
  EXPECT_EQ(fx.Collection(kdPod)->Item(0), pod);
  // The item object stays the same while the model behind it is replaced, so model references
  // taken before an undo no longer match the item's.
  EXPECT_NE(pod->DaneIdentyfikacyjne(), old);
  EXPECT_EQ(pod->DaneIdentyfikacyjne()->GetKogo(), kdPod);
  EXPECT_EQ(pod->Imie->AsText(), QStringLiteral("Jan"));
  ASSERT_TRUE(frame);
  // Reads the widget as well as the field, showing that the open frame displays the restored
  // value.
  EXPECT_EQ(frame->Imie->text(), QStringLiteral("Jan"));
}

}  // namespace uZeznawikDaneIdentyfikacyjneFrame_test
