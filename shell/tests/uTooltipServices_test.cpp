/*
 * Picks tax offices, dates, sums and addresses through the shell's services and checks what comes
 * back, then draws from the organisations the program reads without its core. The office tests let
 * the real list window open and work it from the static OnShown hook; the calendar, sum and
 * address tests queue their answers in a TTooltipScript. Either must be in place before the pick
 * is called, because the answer is given while that call runs. The office table and the tooltip
 * services are shared by the whole process, so the fixture installs both before a test and takes
 * them back after it.
 */
#include "shell/uTooltipServices.h"

#include "dictionaries/AdrDictIntf.h"
#include "document/UFormul.h"
#include "engine/uDictionaryModuleCalcExports.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uFormulTooltipSumator.h"
#include "opwz/UOP_Form.h"
#include "shell/uCore.h"
#include "shell/uOPWZServices.h"
#include "testing/UrzedySkarboweTestowe.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QSet>
#include <QTimer>
#include <QTest>

namespace uTooltipServices_test {

namespace {

class ShellPickers : public ::testing::Test {
 protected:
  void SetUp() override {
    UstawUrzedySkarboweKalkulacji(koltar::testing::UrzedySkarboweTestowe());
    SetTooltipServices(std::make_shared<TShellTooltipServices>(nullptr));
  }
  void TearDown() override {
    // The hook is static and would outlive the test: a window opened by a later test would run
    // this test's clicks.
    TFormulTooltipForm::OnShown = nullptr;
    SetTooltipServices(nullptr);
    UstawUrzedySkarboweKalkulacji(nullptr);
  }
  // The clock is fixed, so the calendar's default day can be checked: an empty date is offered as
  // 2018-03-01.
  TShellOPWZServices services{nullptr, [] { return QDate(2018, 3, 1); }};
};

TEST_F(ShellPickers, AStatementsOfficeIsPickedInTheListWindow) {
  TFormulTooltipForm::OnShown = [](TFormulTooltipForm* f) {
    auto* list = dynamic_cast<TFormulTooltipListForm*>(f);
    // A failed ASSERT here leaves only the lambda, not the test; the checks after the pick still
    // run.
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Lista wyboru dla pola Urząd Skarbowy"));
    list->ListSearchEdit()->setText(QStringLiteral("Łęk"));  // typed: the key simulation knows ASCII only
    // QLineEdit emits textEdited only for a user's edits, not for setText, so the search timer is
    // started by hand. The wait runs 100 ms past the search delay, so that the keys below meet the
    // filtered list.
    list->ListSearchTimer()->start();
    QTest::qWait(TFormulTooltipListForm::kSearchDelayMs + 100);
    QTest::keyClick(list->ListSearchEdit(), Qt::Key_Down);
    QTest::keyClick(list->ListSearchEdit(), Qt::Key_Return);
  };
  TEditModel edit;
  QString kod;
  ASSERT_TRUE(ChooseUrzadSkarbowy(&services, QString(), edit, kod));
  EXPECT_EQ(kod, QStringLiteral("9902"));
  EXPECT_EQ(edit.Text(), QStringLiteral("Pierwszy Urząd Skarbowy w Łękowie")) << "the office line gives the name";

  // Opened on an office's address, the address line comes back.
  TFormulTooltipForm::OnShown = [](TFormulTooltipForm* f) {
    auto* list = dynamic_cast<TFormulTooltipListForm*>(f);
    // Nothing is typed this time: the text the window was opened with must have selected a row by
    // itself, and that row is accepted as it stands.
    ASSERT_NE(list->ListTreeView()->Selected(), nullptr);
    list->AcceptClick();
  };
  ASSERT_TRUE(ChooseUrzadSkarbowy(&services, QStringLiteral("Urząd Skarbowy 00-903 Testowo ul. Cicha 3"), edit, kod));
  EXPECT_EQ(kod, QStringLiteral("9903"));
  EXPECT_EQ(edit.Text(), QStringLiteral("Urząd Skarbowy 00-903 Testowo ul. Cicha 3"));
}

// The program's own offices (the Ministry's 400), as its calculation
// module keeps them: a few letters of a name, in any letter case, find it.
TEST_F(ShellPickers, TheProgramsOfficesAreFoundByAFewTypedLettersInAnyCase) {
  TAdrDictIntf dictionaries;
  ExternalTables(&dictionaries);
  // Makes sure that the picks below run on the program's table and not on the small one the
  // fixture installed.
  ASSERT_EQ(services.UrzedySkarbowe().size(), 400u);
  // The stored names are in capitals, so "bolesł" also tests the folding of a letter outside
  // ASCII, and "pierwszy warszawa" a search by two words. A null code marks a text that must find
  // nothing.
  const std::pair<const char*, const char*> cases[] = {
      {"bolesł", "0202"}, {"pierwszy warszawa", "1435"}, {"NACZELNIK", nullptr}};
  // Static, so the lambda can read it without a capture.
  static QString typed;
  for (const auto& [text, code] : cases) {
    typed = QString::fromUtf8(text);
    TFormulTooltipForm::OnShown = [](TFormulTooltipForm* f) {
      auto* list = dynamic_cast<TFormulTooltipListForm*>(f);
      ASSERT_NE(list, nullptr);
      list->ListSearchEdit()->setText(typed);
      list->ListSearchTimer()->start();
      QTest::qWait(TFormulTooltipListForm::kSearchDelayMs + 100);
      QTest::keyClick(list->ListSearchEdit(), Qt::Key_Down);
      QTest::keyClick(list->ListSearchEdit(), Qt::Key_Return);
      // Nothing to accept: the window is closed.
      if (list->isVisible()) QTest::mouseClick(list->CloseButton(), Qt::LeftButton);
    };
    TEditModel edit;
    QString kod;
    // Kept in a variable because a search without a match may end in two ways: the pick is
    // refused, or it succeeds with an empty code.
    const bool chosen = ChooseUrzadSkarbowy(&services, QString(), edit, kod);
    if (!code) {
      // No office's name holds it: nothing to choose.
      EXPECT_FALSE(chosen && !kod.isEmpty()) << text;
      continue;
    }
    ASSERT_TRUE(chosen) << text;
    EXPECT_EQ(kod, QString::fromLatin1(code)) << text;
    // The edit must get the name as the table spells it, not the letters that were typed.
    for (const TUrzadSkarbowyRecord& r : services.UrzedySkarbowe()) {
      if (r.KodUS == kod) {
        EXPECT_EQ(edit.Text(), r.Nazwa) << text;
      }
    }
  }
  EXPECT_EQ(services.UrzedySkarbowe().front().Nazwa, QStringLiteral("URZĄD SKARBOWY W BOLESŁAWCU"));
}

TEST_F(ShellPickers, TheCalendarAndTheSumatorServeTheStatements) {
  TTooltipScript pickers;
  pickers.Then([](TTooltipRequest& r) {
    EXPECT_EQ(r.Date, QDate(2018, 3, 1)) << "no date: today";
    r.Date = QDate(2017, 12, 31);
    return true;
  });
  QDate date;
  ASSERT_TRUE(services.ChooseDate(date));
  EXPECT_EQ(date, QDate(2017, 12, 31));
  // One amount has a decimal comma and the other a point; both must be read, as 120.50 + 79.50 =
  // 200.
  pickers.Then([](TTooltipRequest& r) {
    r.Text = WriteSumatorRows({{QStringLiteral("bilety"), QStringLiteral("120,50"), false},
                               {QStringLiteral("karnet"), QStringLiteral("79.50"), false}});
    return true;
  });
  QString formula;
  ASSERT_TRUE(services.ChooseSum(formula));
  EXPECT_EQ(services.SumatorTotal(formula), Currency::FromUnits(200));
  pickers.Cancel();
  // A cancelled pick must leave the caller's formula alone, so the total below is still 200.
  EXPECT_FALSE(services.ChooseSum(formula));
  EXPECT_EQ(services.SumatorTotal(formula), Currency::FromUnits(200));
  EXPECT_EQ(pickers.Requests()[0].Kind, TTooltipKind::Calendar);
}

// Communes of two counties for the address pickers.
class TAddressServices : public TShellTooltipServices {
 public:
  // Dict is declared further down but is already constructed when this body runs. The order of the
  // rows matters: the test picks by index.
  TAddressServices() : TShellTooltipServices(nullptr) {
    Dict.Gminy_ = {{QStringLiteral("143204"), QStringLiteral("Ożarów Mazowiecki"), QStringLiteral("warszawski zachodni"),
                    QStringLiteral("MAZOWIECKIE")},
                   {QStringLiteral("102001"), QStringLiteral("Zgierz"), QStringLiteral("zgierski"),
                    QStringLiteral("ŁÓDZKIE")}};
  }
  IDictionaryModule* Dictionaries() override { return &Dict; }
  struct TDict : TShellDictionaries {
    const std::vector<TGminaRecord>& Gminy() const override { return Gminy_; }
    std::vector<TGminaRecord> Gminy_;
  } Dict;
};

TEST_F(ShellPickers, AnAddressPickGivesTheNameWithTheLevelsAboveIt) {
  // Replaces the services from SetUp for this test; TearDown removes these as well.
  SetTooltipServices(std::make_shared<TAddressServices>());
  TTooltipScript pickers;
  pickers.Then([](TTooltipRequest& r) {
    EXPECT_EQ(r.ListType, ltGmina);
    EXPECT_EQ(r.UserSymbol, QStringLiteral("Gmina"));
    EXPECT_EQ(r.Text, QStringLiteral("zgi"));
    // The index counts the whole table, not the matches for "zgi": Zgierz is the only match, yet
    // it is row 1, after Ożarów Mazowiecki at 0.
    r.Index = 1;
    return true;
  });
  // Queued behind the answer above, so it is the second ChooseAddress that gets the refusal.
  pickers.Cancel();
  const std::optional<TAddressChoice> choice = services.ChooseAddress(TAddressList::Gmina, u"Gmina"_qs, u"zgi"_qs);
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->Name, QStringLiteral("Zgierz"));
  EXPECT_EQ(choice->Powiat, QStringLiteral("zgierski"));
  EXPECT_EQ(choice->Wojewodztwo, QStringLiteral("ŁÓDZKIE"));
  EXPECT_FALSE(services.ChooseAddress(TAddressList::Gmina, u"Gmina"_qs, QString()));
}

TEST_F(ShellPickers, WithoutTheCoreTheProgramsOrganisationsWithTheirBannersAndAWeightedPick) {
  ASSERT_EQ(Core, nullptr);
  TShellTooltipServices program(nullptr);
  IOPPModule* list = program.OPPModule();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(program.OPPModule(), list) << "read once";
  ASSERT_EQ(list->Count(), 5);
  EXPECT_EQ(list->GetItem(0)->KRS, QStringLiteral("9999000001"));
  EXPECT_FALSE(list->GetItem(0)->BannerBitmap.isEmpty());
  EXPECT_TRUE(list->GetItem(2)->BannerBitmap.isEmpty()) << "the list names no banner";
  EXPECT_FALSE(list->GetItem(1)->Email.contains(u','));
  EXPECT_EQ(list->GetItem(2)->ileUdzialow, 1) << "not a whole number";
  QSet<QString> drawn;
  const TOPPItem* last = nullptr;
  for (int i = 0; i < 200; ++i) {
    // The previous pick is passed in so that it is not drawn twice running; null on the first
    // round means there is none to avoid.
    const TOPPItem* pick = list->GetRandomRecord(last);
    ASSERT_NE(pick, nullptr);
    EXPECT_NE(pick, last);
    EXPECT_GT(pick->ileUdzialow, 0) << "no shares: never drawn";
    drawn << pick->KRS;
    last = pick;
  }
  // Five organisations are read but only four ever come up: the one left out has no shares.
  EXPECT_EQ(drawn.size(), 4);
  // The offices without the core: the calculation module's table.
  ASSERT_NE(program.Dictionaries(), nullptr);
  EXPECT_EQ(program.Dictionaries()->UrzedySkarbowe().size(),
            std::size_t(koltar::testing::UrzedySkarboweTestowe()->GetCount()));
}

}  // namespace

}  // namespace uTooltipServices_test
