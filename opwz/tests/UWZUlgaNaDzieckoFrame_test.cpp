// The child frame and the button row, with a small window that keeps the
// frames and a real calculation set.

#include "opwz/UDataLoader.h"
#include "opwz/UWZUlgaNaDzieckoFrame.h"
#include "platform/DayNumber.h"

#include <gtest/gtest.h>

#include <QDate>

#include <memory>
#include <vector>

namespace UWZUlgaNaDzieckoFrame_test {

namespace {

// Drives the frame of one child the way its window would and checks what it shows, marks and
// stores. TWindow plays the main form: through IMainForm it gives the settlement kind, the child's
// entry in the calculation set and the hook for the duplicate check. Tests fill the field models
// and then call an exit, click or update handler, which brings the controls and the entry into
// line. Saving, loading and validation are called directly. The button row at the end is tested
// alone, without a window.
const QString kPeselMarzec = QStringLiteral("17231512341");     // born 15 March 2017
const QString kPeselZlaSuma = QStringLiteral("17231512342");    // the same, wrong check digit
// Births from 2000 on have 20 added to the month, so 27 is July and 23 above is March. The check
// digit comes from the weights 1, 3, 7, 9 repeated over ten digits: here they sum to 140, giving
// 0, while the March number sums to 119, giving 1.
const QString kPeselStarszy = QStringLiteral("15271212340");    // born 12 July 2015

// Frames and children are paired by position: Frames[i] belongs to child i + 1 of Zestaw. Both
// have to grow together, which Add sees to.
class TWindow : public IMainForm {
 public:
  explicit TWindow(TWZRodzajRozliczenia kind) : Kind(kind) { Zestaw.SetRodzajRozliczenia(kind); }
  // The frame joins the list and the set gets its entry before the save, so that
  // GetUlgaNaDzieckoFrame can already pair the two. The year 2017 decides which months a child
  // born that year may have.
  TUlgaNaDziecko_Frame& Add() {
    Frames.push_back(std::make_unique<TUlgaNaDziecko_Frame>(this, 2017));
    Zestaw.InsertDziecko(int(Frames.size()));
    Frames.back()->SaveToUlgaNaDziecko();
    return *Frames.back();
  }
  // Answers from Kind, which a test may change while Zestaw keeps the kind it was built with.
  TWZRodzajRozliczenia GetRodzajRozliczenia() override { return Kind; }
  bool CzyRozliczenieWspolne() override { return Kind == wzrr_maloznkow || Kind == wzrr_maloznkowZmarl; }
  // Finds the frame by address and turns its index into the 1-based child number. A reference has
  // to be returned even for an unknown frame, so the test is marked as failed and the first
  // child's entry is handed back.
  TWZUlgaNaDziecko& GetUlgaNaDzieckoFrame(TUlgaNaDziecko_Frame* f) override {
    for (std::size_t i = 0; i < Frames.size(); ++i)
      if (Frames[i].get() == f) return Zestaw.GetUlgaNaDziecko(int(i) + 1);
    ADD_FAILURE() << "unknown frame";
    return Zestaw.GetUlgaNaDziecko(1);
  }
  void UpdateChildFrames() override {
    ++Updates;
    for (auto& f : Frames) f->LoadFromUlgaNaDziecko();
  }
  bool CzyBezObliczen() override { return Bez; }
  void UpdateDzieckiKominikat() override { ++DuplicateChecks; }
  void LockOnChangeChildFrames(bool v) override {
    for (auto& f : Frames) f->SetLockOnChange(v);
  }

  TWZRodzajRozliczenia Kind;
  // True makes the amount a typed one; with false the frame shows a computed, read-only amount.
  bool Bez = false;
  int Updates = 0;
  int DuplicateChecks = 0;
  TWZZestaw Zestaw;
  // Held by pointer so that a frame keeps its address when the vector grows; the references Add
  // returns and the lookup by address depend on it.
  std::vector<std::unique_ptr<TUlgaNaDziecko_Frame>> Frames;
};

struct PeselCase {
  const char* Name;
  QString Pesel;
  // Whether the number is accepted as identification. A wrong check digit still counts: it brings
  // a warning, not an error, and the name fields stay hidden.
  bool Valid;
  bool DaneVisible;
  bool StatusVisible;
  bool AlboVisible;
  QString Error;
};

class WZFramePeselTest : public ::testing::TestWithParam<PeselCase> {};

// The name is filled in first so that its fate can be seen: an accepted PESEL replaces it and
// empties the surname, while a malformed or empty one keeps it and leaves the name fields visible.
TEST_P(WZFramePeselTest, ThePeselDecidesWhichIdentificationShows) {
  const PeselCase& c = GetParam();
  TWindow w(wzrr_podatnika);
  TUlgaNaDziecko_Frame& f = w.Add();
  f.eNazwiskoDziecka.SetText(QStringLiteral("Nowak"));
  f.eImieDziecka.SetText(QStringLiteral("Jan"));
  f.ePESEL.SetText(c.Pesel);
  f.PeselExit();
  EXPECT_EQ(f.lyDaneVisible, c.DaneVisible);
  EXPECT_EQ(f.lPESELStatusVisible, c.StatusVisible);
  EXPECT_EQ(f.lAlboVisible, c.AlboVisible);
  EXPECT_EQ(f.ePESEL.ErrorText(), c.Error);
  EXPECT_EQ(f.eNazwiskoDziecka.Text().isEmpty(), c.Valid);
  if (c.StatusVisible) {
    EXPECT_EQ(f.lPESELStatusText, QStringLiteral("PESEL ma nieprawidłową sumę kontrolną"));
  }
  EXPECT_GE(w.DuplicateChecks, 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, WZFramePeselTest,
                         ::testing::Values(PeselCase{"Valid", kPeselMarzec, true, false, false, false, QString()},
                                           PeselCase{"WrongCheckDigit", kPeselZlaSuma, true, false, true, false, QString()},
                                           PeselCase{"NotAPesel", QStringLiteral("1723"), false, true, false, true,
                                                     QStringLiteral("błędny PESEL")},
                                           PeselCase{"Empty", QString(), false, true, false, true, QString()}),
                         [](const auto& info) { return std::string(info.param.Name); });

// Born in March 2017 and settled for 2017, the child has no January or February in either row. A
// whole-year tick is therefore turned into ticks for months 3 to 12, ten in all, and the
// whole-year box itself stays clear, both on the frame and in the set.
TEST(WZFrameTest, AChildBornInTheTaxYearHasTheMonthsFromItsBirth) {
  TWindow w(wzrr_maloznkow);
  TUlgaNaDziecko_Frame& f = w.Add();
  f.ePESEL.SetText(kPeselMarzec);
  f.PeselExit();
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(f.lMiesiaceEnabled[std::size_t(m - 1)], m >= 3) << m;
    EXPECT_EQ(f.cMiesiace[1][std::size_t(m - 1)].Enabled, m >= 3) << m;
  }
  f.CalyRokClick(false, true);
  f.CalyRokClick(true, true);
  for (int mal = 0; mal < 2; ++mal) {
    EXPECT_FALSE(f.cCalyRok[std::size_t(mal)].Checked);
    for (int m = 1; m <= 12; ++m) EXPECT_EQ(f.cMiesiace[std::size_t(mal)][std::size_t(m - 1)].Checked, m >= 3) << m;
  }
  TWZUlgaNaDziecko& u = w.Zestaw.GetUlgaNaDziecko(1);
  EXPECT_FALSE(u.GetCalyRok(false));
  EXPECT_EQ(u.GetMiesiace(false).count(), 10u);
  EXPECT_EQ(u.GetMiesiace(true).count(), 10u);
  EXPECT_FALSE(f.eKwotaNaDziecko().Text().isEmpty());
  EXPECT_TRUE(f.eKwotaReadOnly[0]);
}

// The frame is the second one, so the substitute name is "Dziecko" with first name "2"; the
// missing birth date is stored as 0.
TEST(WZFrameTest, AChildWithoutIdentificationIsEnteredAsDzieckoAndItsSection) {
  TWindow w(wzrr_podatnika);
  w.Add();
  TUlgaNaDziecko_Frame& f = w.Add();
  f.DaneExit();
  TWZUlgaNaDziecko& u = w.Zestaw.GetUlgaNaDziecko(2);
  EXPECT_EQ(u.Nazwisko(), QStringLiteral("Dziecko"));
  EXPECT_EQ(u.Imie(), QStringLiteral("2"));
  EXPECT_EQ(u.DataUr(), 0);
}

TEST(WZFrameTest, OutsideAJointSettlementTheSpouseRowIsClearedAtEveryUpdate) {
  TWindow w(wzrr_maloznkow);
  TUlgaNaDziecko_Frame& f = w.Add();
  f.MiesiacClick(true, 4, true);
  f.eKwotaNaDziecko_mal().SetText(QStringLiteral("100,00"));
  EXPECT_TRUE(f.IsDaneMalzonkaExists());
  // Changing the window's answer alone is enough: Updatecontrols asks for the kind again and
  // clears the spouse's months and amount. The set is checked after the explicit save below.
  w.Kind = wzrr_podatnika;
  f.Updatecontrols();
  EXPECT_FALSE(f.lyMiesMalzonkaEnabled);
  EXPECT_FALSE(f.cMiesiace[1][3].Checked);
  EXPECT_TRUE(f.eKwotaNaDziecko_mal().Text().isEmpty());
  EXPECT_FALSE(f.IsDaneMalzonkaExists());
  f.SaveToUlgaNaDziecko();
  EXPECT_TRUE(w.Zestaw.GetUlgaNaDziecko(1).GetMiesiace(true).none());
}

// ValidateData: the frame's state and the fields it marks.
struct FrameCheckCase {
  const char* Name;
  TWZRodzajRozliczenia Kind;
  QString Pesel, Nazwisko, Imie, Data;
  bool Miesiac;
  // Number of marks ValidateData returns. A row without ticks gives 13, the whole-year box and
  // twelve months, so a joint settlement gives 26; with no identification four more fields are
  // marked, making 17.
  int Marked;
  QString PeselError, NazwiskoError, DataError;
};

class WZFrameValidateTest : public ::testing::TestWithParam<FrameCheckCase> {};

TEST_P(WZFrameValidateTest, MarksTheMissingData) {
  const FrameCheckCase& c = GetParam();
  TWindow w(c.Kind);
  TUlgaNaDziecko_Frame& f = w.Add();
  f.ePESEL.SetText(c.Pesel);
  f.eNazwiskoDziecka.SetText(c.Nazwisko);
  f.eImieDziecka.SetText(c.Imie);
  f.eDataUrDziecka.SetText(c.Data);
  if (c.Miesiac) f.MiesiacClick(false, 1, true);
  EXPECT_EQ(f.ValidateData(), c.Marked);
  EXPECT_EQ(f.ePESEL.ErrorTextTemp(), c.PeselError);
  EXPECT_EQ(f.eNazwiskoDziecka.ErrorTextTemp(), c.NazwiskoError);
  EXPECT_EQ(f.eDataUrDziecka.ErrorTextTemp(), c.DataError);
  EXPECT_EQ(f.cCalyRok[0].ErrorTextTemp.isEmpty(), c.Miesiac);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WZFrameValidateTest,
    ::testing::Values(
        FrameCheckCase{"NothingAtAll", wzrr_podatnika, {}, {}, {}, {}, false, 4 + 13, "Brak PESEL",
                       "lub brak nazwiska", "i daty urodzenia"},
        FrameCheckCase{"NothingTickedJointMarksBothRows", wzrr_maloznkow, kPeselMarzec, {}, {}, {}, false, 26, {}, {},
                       {}},
        FrameCheckCase{"NoPeselNoDate", wzrr_podatnika, {}, "Nowak", "Jan", {}, true, 1, {}, {}, "Brak daty"},
        FrameCheckCase{"NoPeselNoSurname", wzrr_podatnika, {}, {}, "Jan", "01-02-2016", true, 1, {},
                       "Brak nazwiska dziecka", {}},
        FrameCheckCase{"Complete", wzrr_podatnika, kPeselStarszy, {}, {}, {}, true, 0, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The amount and the months need each other. With no month ticked, a typed 50,00 is reported as
// superfluous in ErrorText; with May ticked and the amount removed, that text goes and "Brak
// kwoty" appears in ErrorTextTemp instead.
TEST(WZFrameTest, ATypedAmountWithoutMonthsIsSuperfluous) {
  TWindow w(wzrr_podatnika);
  w.Bez = true;
  TUlgaNaDziecko_Frame& f = w.Add();
  f.ePESEL.SetText(kPeselMarzec);
  f.eKwotaNaDziecko().SetText(QStringLiteral("50,00"));
  f.Updatecontrols();
  EXPECT_TRUE(f.eKwotaEnabled[0]);
  f.ValidateData();
  EXPECT_EQ(f.eKwotaNaDziecko().ErrorText(), kErrZbednaKwota);
  f.MiesiacClick(false, 5, true);
  f.eKwotaNaDziecko().SetText(QString());
  EXPECT_GT(f.ValidateData(), 0);
  EXPECT_EQ(f.eKwotaNaDziecko().ErrorText(), QString());
  EXPECT_EQ(f.eKwotaNaDziecko().ErrorTextTemp(), QStringLiteral("Brak kwoty"));
}

TEST(WZFrameTest, SaveAndLoadKeepTheChild) {
  TWindow w(wzrr_maloznkow);
  TUlgaNaDziecko_Frame& f = w.Add();
  f.eNazwiskoDziecka.SetText(QStringLiteral("Nowak"));
  f.eImieDziecka.SetText(QStringLiteral("Ola"));
  f.eDataUrDziecka.SetText(QStringLiteral("02-01-2010"));
  f.CalyRokClick(false, true);
  f.MiesiacClick(true, 7, true);
  f.MiesiacClick(true, 12, true);
  TDataLoader ini;
  f.Save(QStringLiteral("ulgaNaDziecko_1"), ini);
  const QString text = ini.Text();
  EXPECT_TRUE(text.contains(QStringLiteral("MiesMal7=1"))) << text.toStdString();

  // A second window with its own set, so whatever the frame shows after Load came from the text.
  // The section is asked for with a different capital letter and must still be found.
  TWindow w2(wzrr_maloznkow);
  TUlgaNaDziecko_Frame& g = w2.Add();
  TDataLoader in;
  in.SetText(text);
  g.Load(QStringLiteral("UlgaNaDziecko_1"), in);
  EXPECT_EQ(g.eNazwiskoDziecka.Text(), QStringLiteral("Nowak"));
  EXPECT_EQ(g.eDataUrDziecka.Text(), QStringLiteral("02-01-2010"));
  EXPECT_TRUE(g.cCalyRok[0].Checked);
  EXPECT_FALSE(g.cCalyRok[1].Checked);
  for (int m = 1; m <= 12; ++m) EXPECT_EQ(g.cMiesiace[1][std::size_t(m - 1)].Checked, m == 7 || m == 12) << m;
  EXPECT_EQ(g.eKwotaNaDziecko().Text(), f.eKwotaNaDziecko().Text());
}

// Button i stands for the value Min + i, so a Max below Min leaves no buttons. Clicking the
// pressed button releases it and sets the value to -1. OnTracking fires for the click that picks a
// value, but not for the release or for SetValue.
TEST(WZButtonsTrackBarTest, ButtonsFollowMinMaxAndClicksToggleTheValue) {
  TButtonsTrackBarFrame row;
  int tracked = 0;
  row.OnTracking = [&] { ++tracked; };
  row.SetMin(1);
  row.SetMax(0);
  EXPECT_TRUE(row.Buttons().empty());
  row.SetMax(3);
  ASSERT_EQ(row.Buttons().size(), 3u);
  EXPECT_EQ(row.Buttons()[2].Caption, QStringLiteral("3"));
  row.Click(2);
  EXPECT_EQ(row.Value(), 2);
  EXPECT_TRUE(row.Buttons()[1].Down);
  EXPECT_EQ(tracked, 1);
  row.Click(2);
  EXPECT_EQ(row.Value(), -1);
  EXPECT_EQ(tracked, 1);
  row.SetValue(3);
  EXPECT_TRUE(row.Buttons()[2].Down);
  EXPECT_FALSE(row.Buttons()[0].Down);
  EXPECT_EQ(tracked, 1);
}

}  // namespace

}  // namespace UWZUlgaNaDzieckoFrame_test
