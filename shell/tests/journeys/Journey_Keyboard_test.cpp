// The households' years with their own boxes typed in the form view by the
// keyboard alone (the box-number field, Tab, typing and the menu
// shortcuts): the payers' forms through the questionnaire, as the program
// takes them, the forms added by the forms tree's menus; each year ends
// with the boxes the households' journeys give. The PIT-OP statement's own
// window is filled and sent by Tab, typing and Space.

#include "shell/tests/journeys/JourneyHouseholdsBoxes.h"
#include "shell/tests/journeys/JourneyTesting.h"
#include "shell/tests/ProgramSendTesting.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "opwz/ui/UOPWZControlsUi.h"
#include "opwz/ui/UOP_FormWindow.h"
#include "platform/Currency.h"
#include "questionnaire/ui/uZeznawik.h"
#include "shell/uCore.h"
#include "shell/uMainForm.h"
#include "summary/uPodsumowanieFrame_2017.h"
#include "transfer/DataTransferInterfaces.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace Journey_Keyboard_test {

using koltar::testing::ActiveBoxAnalytic;
using koltar::testing::AddByFormsMenu;
using koltar::testing::ChooseKind;
using koltar::testing::ExpectBoxes;
using koltar::testing::FormOf;
using koltar::testing::JumpToBox;
using koltar::testing::SaveFormViewScreenshot;
using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::ShowFormTab;
using koltar::testing::TabUntil;
using koltar::testing::TJourneyBox;
using koltar::testing::TJourneyTest;
using koltar::testing::TypeInBox;
using koltar::testing::TypeKeys;

const QString kPlatnik = QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst");
const QString kPrzychod = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota");
const QString kKoszty = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota");
const QString kZaliczka = QStringLiteral("PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota");

QString Zl(long long zl) { return QString::number(zl); }

// The PIT-OP statement sent on its own.
struct TStatement {
  const char* Pesel = "44051401359";
  const char16_t* Nazwisko = u"Kowalska";
  const char16_t* Imie = u"Anna";
  const char* KRS = "0000012345";
  const char* Ref = "REF-PITOP-KEYBOARD";
};
const TStatement kStatement{};

// The person's part of the joint return's analytic identifiers.
QString Person(TKogoDanePIT kogo) {
  return QStringLiteral("PIT37.PIT36PIT37.") +
         (kogo == kogo_malzonka ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik")) +
         QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.");
}

// The printed numbers of the joint return's and the PIT/O's boxes each
// spouse's own data goes in: identifier, surname (Tab leads on to the
// first name) and the internet relief.
struct TSpouseBoxes {
  const char* Pesel;
  const char* Nazwisko;
  const char* Internet;
};
const TSpouseBoxes kSpouseBoxes[2] = {{"1", "11", "25a"}, {"2", "24", "26a"}};

class JourneyKeyboardTest : public TJourneyTest {
 protected:
  void SetUp() override {
    TJourneyTest::SetUp();
    for (int i = 0; i < 60; ++i)
      Boxes.Then([this](const TMessageBoxRequest& q) {
        Asked << q.Text;
        return q.Buttons.value(0);
      });
  }
  std::string Trace() const { return Asked.join(u'\n').toStdString(); }

  uZeznawik::TZeznawik* Controller() const {
    return dynamic_cast<uZeznawik::TZeznawik*>(Session().Core().Zeznawik());
  }
  // A new settlement by `start`; the questionnaire shows it.
  void NewSettlement(void (TMainForm::*start)()) {
    (Window()->*start)();
    ASSERT_EQ(Window()->ShownTab(), TMainForm::TShownTab::Zeznawik);
    ASSERT_NE(Controller(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Window()->LockInterfaceCount() == 0; }, 3000));
  }
  // A payer's form of the person in the questionnaire, its boxes set as the
  // questionnaire's form pages set them.
  using TAdd = bool (*)(uZeznawik::TZeznawik*, TKogoDanePIT, bool);
  TIntf<IDataTransferForm> AddPayersForm(TAdd add, TKogoDanePIT kogo, int index, bool pit8c) {
    if (!add(Controller(), kogo, false)) return nullptr;
    TIntf<IDataTransferSet> set = Controller()->ZeznawikIntf()->GetZestaw();
    if (!set) return nullptr;
    return pit8c ? TIntf<IDataTransferForm>(set->GetPIT8C(kogo, index, false))
                 : TIntf<IDataTransferForm>(set->GetPIT11(kogo, index, false));
  }
  TRozliczenie* ToForms() {
    Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    EXPECT_EQ(Window()->ShownTab(), TMainForm::TShownTab::Rozliczenie);
    EXPECT_TRUE(QTest::qWaitFor([&] { return Window()->LockInterfaceCount() == 0; }, 3000));
    return Window()->Rozliczenie();
  }
  // The settlement's only return of a collection, added by the forms menu
  // when the questionnaire made none.
  TPITFormul* TheReturn(TFormulCollection* c, const QString& caption) {
    if (c->Count() == 0) {
      EXPECT_TRUE(AddByFormsMenu(Window(), caption)) << caption.toStdString();
    }
    return c->Count() == 1 ? c->GetFormul(0) : nullptr;
  }
  TPITFormul* AnnexAdded(TPITFormul* owner, const QString& caption, const QString& form) {
    if (!AddByFormsMenu(Window(), caption, owner)) return nullptr;
    for (TFormulCollection* c : owner->SubFormulCollectionList())
      for (int i = 0; i < c->Count(); ++i)
        if (TPITFormul* f = c->GetFormul(i); FormOf(f) == form) return f;
    return nullptr;
  }
  bool Jump(const QString& number) { return JumpToBox(Window(), number); }
  bool TypeIn(const QString& number, const QString& text) { return TypeInBox(Window(), number, text); }
  bool TabTo(const QString& analytic, int presses) {
    return TabUntil(Window(), [&] { return ActiveBoxAnalytic().compare(analytic, Qt::CaseInsensitive) == 0; },
                    presses);
  }
  void Shot(const QString& step) { EXPECT_FALSE(SaveFormViewScreenshot(Window(), step).isEmpty()); }

  static Currency Amount(TPITFormul* f, std::uint16_t nr) {
    TIntf<IDataTransferItem> b = f ? f->DataTransferForm()->FindItem(nr) : nullptr;
    return b ? b->GetAsCurr() : Currency::FromUnits(-999999);
  }
  static QString Text(TPITFormul* f, const QString& analytic) {
    TIntf<IDataTransferItem> b = f ? f->DataTransferForm()->FindItemByAnalytic(analytic) : nullptr;
    return b ? b->GetAsString() : QStringLiteral("<none>");
  }

  QStringList Asked;
};

TEST_F(JourneyKeyboardTest, SpousesJointlyTypeTheirOwnBoxesByKeyboard) {
  NewSettlement(&TMainForm::NoweRozliczenieRazem);
  // Each spouse's employer's form through the questionnaire.
  for (const koltar::testing::THouseholdsSpouse& p : koltar::testing::kHouseholdsSpouses) {
    TIntf<IDataTransferForm> pit11 = AddPayersForm(&uZeznawik::ZeznawikDodajPIT11, p.Kogo, 0, false);
    ASSERT_TRUE(pit11) << Trace();
    pit11->FindItemByAnalytic(kPlatnik)->SetAsString(QString::fromUtf8(p.Platnik.Nazwa));
    pit11->FindItemByAnalytic(kPrzychod)->SetAsCurr(Currency::FromUnits(p.Platnik.Przychod));
    pit11->FindItemByAnalytic(kKoszty)->SetAsCurr(Currency::FromUnits(p.Platnik.Koszty));
    pit11->FindItemByAnalytic(kZaliczka)->SetAsCurr(Currency::FromUnits(p.Platnik.Zaliczka));
    Controller()->SaveUndoRedo();
  }
  TRozliczenie* r = ToForms();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem);
  TPITFormul* joint = TheReturn(r->PIT37Collection(), QStringLiteral("PIT-37"));
  ASSERT_NE(joint, nullptr) << Trace();
  ASSERT_TRUE(ShowFormTab(Window(), joint));

  // Each spouse's identifier by its number, the surname by its number and
  // Tab on to the first name.
  for (int k = 0; k < 2; ++k) {
    const koltar::testing::THouseholdsSpouse& p = koltar::testing::kHouseholdsSpouses[k];
    const QString who = Person(p.Kogo);
    ASSERT_TRUE(TypeIn(QString::fromLatin1(kSpouseBoxes[k].Pesel), QString::fromUtf16(p.Pesel)));
    ASSERT_TRUE(Jump(QString::fromLatin1(kSpouseBoxes[k].Nazwisko)));
    ASSERT_EQ(ActiveBoxAnalytic(), who + QStringLiteral("Nazwisko.Tekst"));
    TypeKeys(QString::fromUtf16(p.Nazwisko));
    ASSERT_TRUE(TabTo(who + QStringLiteral("Imie.Tekst"), 1)) << ActiveBoxAnalytic().toStdString();
    TypeKeys(QString::fromUtf16(p.Imie));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  }
  Shot(QStringLiteral("k01_spouses_pit37"));

  // The internet relief of each in a PIT/O added by the return's menu.
  TPITFormul* pito = AnnexAdded(joint, QStringLiteral("PIT/O"), QStringLiteral("PITO"));
  ASSERT_NE(pito, nullptr);
  ASSERT_TRUE(ShowFormTab(Window(), pito));
  for (int k = 0; k < 2; ++k)
    ASSERT_TRUE(TypeIn(QString::fromLatin1(kSpouseBoxes[k].Internet), Zl(koltar::testing::kHouseholdsSpouses[k].Internet)));
  Shot(QStringLiteral("k02_spouses_pito"));

  // What was typed stands, and the joint return's boxes are the households'
  // journey's.
  for (const koltar::testing::THouseholdsSpouse& p : koltar::testing::kHouseholdsSpouses) {
    const QString who = Person(p.Kogo);
    EXPECT_EQ(Text(joint, who + QStringLiteral("NumerID.Tekst")), QString::fromUtf16(p.Pesel));
    EXPECT_EQ(Text(joint, who + QStringLiteral("Nazwisko.Tekst")).toUpper(), QString::fromUtf16(p.Nazwisko).toUpper());
    EXPECT_EQ(Text(joint, who + QStringLiteral("Imie.Tekst")).toUpper(), QString::fromUtf16(p.Imie).toUpper());
  }
  for (const TJourneyBox& b : koltar::testing::kHouseholdsJointPit37) {
    TIntf<IDataTransferItem> item = joint->DataTransferForm()->FindItemByAnalytic(QString::fromLatin1(b.Analytic));
    ASSERT_TRUE(item) << b.Analytic;
    EXPECT_EQ(item->GetAsCurr(), Currency::FromUnits(b.Zloty, b.Fraction)) << b.Analytic;
  }
  ExpectBoxes(joint, koltar::testing::kHouseholdsJointPit37Reliefs, "PIT-37");
  ASSERT_TRUE(ShowFormTab(Window(), joint));
  Shot(QStringLiteral("k03_spouses_done"));
}

// Each spouse's wages and advances typed into the joint return by their
// printed numbers (the taxpayer's column, then the spouse's): one income
// well over the scale's first threshold, one well under it, so that the
// joint settlement is the more favourable.
struct TWages {
  std::uint16_t PrzychodBox;
  std::uint16_t ZaliczkaBox;
  int Przychod;
  int Zaliczka;
};
const TWages kWages[2] = {{37, 41, 150000, 30000}, {68, 72, 20000, 1500}};
// A spouse's own return has the taxpayer's column only.
const TWages& kOwnColumn = kWages[0];

TEST_F(JourneyKeyboardTest, TheSpousesWagesTypedInTheJointReturnAreNeverDroppedByAKindOfOne) {
  NewSettlement(&TMainForm::NoweRozliczenieRazem);
  TRozliczenie* r = ToForms();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem);
  TPITFormul* joint = TheReturn(r->PIT37Collection(), QStringLiteral("PIT-37"));
  ASSERT_NE(joint, nullptr) << Trace();
  ASSERT_TRUE(ShowFormTab(Window(), joint));
  // Each spouse's identifier and wages typed into the joint return itself,
  // no payer's form behind them.
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(TypeIn(QString::fromLatin1(kSpouseBoxes[k].Pesel),
                       QString::fromUtf16(koltar::testing::kHouseholdsSpouses[k].Pesel)));
    ASSERT_TRUE(TypeIn(QString::number(kWages[k].PrzychodBox), Zl(kWages[k].Przychod)));
    ASSERT_TRUE(TypeIn(QString::number(kWages[k].ZaliczkaBox), Zl(kWages[k].Zaliczka)));
  }
  Shot(QStringLiteral("k07_spouses_wages_typed"));
  for (const TWages& w : kWages) {
    EXPECT_EQ(Amount(joint, w.PrzychodBox), Currency::FromUnits(w.Przychod));
    EXPECT_EQ(Amount(joint, w.ZaliczkaBox), Currency::FromUnits(w.Zaliczka));
  }

  // Neither kind of one person is taken: the program names the spouse's
  // data, and the joint return keeps it.
  for (int row : {0, 1}) {
    Asked.clear();
    ASSERT_TRUE(ChooseKind(Window(), row));
    EXPECT_EQ(Window()->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowRazem) << row;
    EXPECT_TRUE(Asked.join(u'\n').contains(QStringLiteral("dane małżonka w zeznaniu PIT-37"))) << row << Trace();
  }
  r = Window()->Rozliczenie();
  ASSERT_EQ(r->PIT37Collection()->Count(), 1);
  joint = r->PIT37Collection()->GetFormul(0);
  EXPECT_EQ(Amount(joint, kWages[1].PrzychodBox), Currency::FromUnits(kWages[1].Przychod));

  // The summary compares the spouses' kinds only, and names the joint one
  // the more favourable.
  Window()->SetShownTab(TMainForm::TShownTab::Podsumowanie);
  auto* page = dynamic_cast<TPodsumowanieFrame_2017*>(Window()->PodsumowanieFrame());
  ASSERT_NE(page, nullptr);
  TPodsumowanieRowContainer* table = page->RowContainer();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    if (table->Computing() || Window()->LockInterfaceCount() != 0 || table->Rows().isEmpty()) return false;
    for (TPodsumowanieRow* row : table->Rows())
      if (!row->Computed()) return false;
    return true;
  }, 60000));
  std::vector<TDataTransfer_RodzajRozliczenia> kinds;
  for (TPodsumowanieRow* row : table->Rows()) kinds.push_back(row->RodzajRozliczenia());
  EXPECT_EQ(kinds, (std::vector<TDataTransfer_RodzajRozliczenia>{rrMalzonkowRazem, rrMalzonkowOsobno}));
  const QList<TPodsumowanieRow*> best = table->GetBestRows();
  ASSERT_EQ(best.size(), 1);
  EXPECT_EQ(best[0]->RodzajRozliczenia(), rrMalzonkowRazem);
  ASSERT_NE(table->Row(rrMalzonkowOsobno), nullptr);
  EXPECT_GT(best[0]->RaportSuma(), table->Row(rrMalzonkowOsobno)->RaportSuma());
  EXPECT_FALSE(SaveJourneyScreenshot(Window(), QStringLiteral("k08_spouses_summary")).isEmpty());

  // Separate returns: each spouse's wages go to that spouse's own return.
  Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
  ASSERT_TRUE(ChooseKind(Window(), 2));
  r = Window()->Rozliczenie();
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowOsobno) << Trace();
  ASSERT_EQ(r->PIT37Collection()->Count(), 2);
  for (int k = 0; k < 2; ++k) {
    const koltar::testing::THouseholdsSpouse& p = koltar::testing::kHouseholdsSpouses[k];
    TPITFormul* own = nullptr;
    for (int i = 0; i < 2; ++i)
      if (r->PIT37Collection()->GetFormul(i)->Kogo() == p.Kogo) own = r->PIT37Collection()->GetFormul(i);
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(Text(own, Person(kogo_podatnika) + QStringLiteral("NumerID.Tekst")), QString::fromUtf16(p.Pesel));
    EXPECT_EQ(Amount(own, kOwnColumn.PrzychodBox), Currency::FromUnits(kWages[k].Przychod)) << k;
    EXPECT_EQ(Amount(own, kOwnColumn.ZaliczkaBox), Currency::FromUnits(kWages[k].Zaliczka)) << k;
    if (p.Kogo == kogo_malzonka) {
      ASSERT_TRUE(ShowFormTab(Window(), own));
      Shot(QStringLiteral("k09_spouse_separately"));
    }
  }
}

TEST_F(JourneyKeyboardTest, AnEntrepreneursAdvancesMonthByMonthByTab) {
  const koltar::testing::THouseholdsEntrepreneur& e = koltar::testing::kHouseholdsEntrepreneur;
  NewSettlement(&TMainForm::NoweRozliczeniePodatnika);
  TRozliczenie* r = ToForms();
  ASSERT_NE(r, nullptr);
  TPITFormul* pit = TheReturn(r->PIT36LCollection(), QStringLiteral("PIT-36L"));
  ASSERT_NE(pit, nullptr) << Trace();
  TPITFormul* b = AnnexAdded(pit, QStringLiteral("PIT/B"), QStringLiteral("PITB"));
  ASSERT_NE(b, nullptr);

  // The business on the annex: the domestic revenue and costs.
  ASSERT_TRUE(ShowFormTab(Window(), b));
  ASSERT_TRUE(TypeIn(QStringLiteral("10a"), Zl(e.Przychod)));
  ASSERT_TRUE(TypeIn(QStringLiteral("11a"), Zl(e.Koszty)));
  Shot(QStringLiteral("k04_entrepreneur_pitb"));

  // The advances due: January by its number, then month by month by Tab.
  ASSERT_TRUE(ShowFormTab(Window(), pit));
  ASSERT_TRUE(Jump(QStringLiteral("82")));
  for (int month = 1; month <= 12; ++month) {
    const QString analytic = QStringLiteral("PIT36L.PIT36L_ZaliczkaDG%1.Kwota").arg(month, 2, 10, QLatin1Char('0'));
    if (month > 1) {
      ASSERT_TRUE(TabTo(analytic, 1)) << month << ": " << ActiveBoxAnalytic().toStdString();
    }
    ASSERT_EQ(ActiveBoxAnalytic(), analytic);
    TypeKeys(Zl(e.Miesiecznie));
  }
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  // Their total by the simplified method and what was paid.
  ASSERT_TRUE(TypeIn(QStringLiteral("17a"), Zl(e.Nalezne)));
  // Box 51 by its number: an amount whose panel holds only its choice is
  // typed in the box itself.
  ASSERT_TRUE(Jump(QStringLiteral("51")));
  ASSERT_EQ(ActiveBoxAnalytic(), QStringLiteral("PIT36L.PIT36L_SumaZaliczekWplaconych.Kwota"));
  TypeKeys(Zl(e.Wplacone));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
  Shot(QStringLiteral("k05_entrepreneur_pit36l"));

  // What was typed stands.
  EXPECT_EQ(Amount(pit, 82), Currency::FromUnits(e.Miesiecznie));
  EXPECT_EQ(Amount(pit, 51), Currency::FromUnits(e.Wplacone));
  EXPECT_EQ(Amount(b, 1010), Currency::FromUnits(e.Przychod));
  ExpectBoxes(b, koltar::testing::kHouseholdsPitB, "PIT/B");
  ExpectBoxes(pit, koltar::testing::kHouseholdsPit36L, "PIT-36L");
}

TEST_F(JourneyKeyboardTest, AnInvestorsLossAndRateTypedByKeyboard) {
  const koltar::testing::THouseholdsInvestor& inv = koltar::testing::kHouseholdsInvestor;
  NewSettlement(&TMainForm::NoweRozliczeniePodatnika);
  // The two brokers' forms through the questionnaire.
  const struct {
    std::uint16_t Przychod, Koszty;
    int Zl1, Zl2;
  } brokers[] = {{35, 36, inv.AkcjePrzychod, inv.AkcjeKoszty}, {39, 40, inv.PochodnePrzychod, inv.PochodneKoszty}};
  for (int k = 0; k < 2; ++k) {
    TIntf<IDataTransferForm> f = AddPayersForm(&uZeznawik::ZeznawikDodajPIT8C, kogo_podatnika, k, true);
    ASSERT_TRUE(f) << Trace();
    ASSERT_TRUE(f->FindItem(brokers[k].Przychod) && f->FindItem(brokers[k].Koszty));
    f->FindItem(brokers[k].Przychod)->SetAsCurr(Currency::FromUnits(brokers[k].Zl1));
    f->FindItem(brokers[k].Koszty)->SetAsCurr(Currency::FromUnits(brokers[k].Zl2));
    Controller()->SaveUndoRedo();
  }
  TRozliczenie* r = ToForms();
  ASSERT_NE(r, nullptr);
  TPITFormul* pit = TheReturn(r->PIT38Collection(), QStringLiteral("PIT-38"));
  ASSERT_NE(pit, nullptr) << Trace();
  ASSERT_EQ(r->PIT8CACollection()->Count(), 2);
  ASSERT_TRUE(ShowFormTab(Window(), pit));
  // The loss of past years and the rate, each by its number.
  ASSERT_TRUE(TypeIn(QStringLiteral("28"), Zl(inv.StrataLatUbieglych)));
  ASSERT_TRUE(TypeIn(QStringLiteral("30"), QStringLiteral("19")));
  Shot(QStringLiteral("k06_investor_pit38"));

  ExpectBoxes(r->PIT8CACollection()->GetFormul(0), koltar::testing::kHouseholdsFirstPit8C, "PIT-8C 1");
  ExpectBoxes(r->PIT8CACollection()->GetFormul(1), koltar::testing::kHouseholdsSecondPit8C, "PIT-8C 2");
  ExpectBoxes(pit, koltar::testing::kHouseholdsPit38, "PIT-38");
}

// The statement's own window by the keyboard: Tab to each edit, its text
// typed, Tab to the office's button and Space, Tab to the send button and
// Space; closed by Escape once its send returned, its reference number
// read first.
struct TKeyboardStatement {
  bool Filled = false;
  bool SendReturned = false;
  bool Closed = false;
  QString RefShown;
  QString Picture;
  QStringList Missed;

  static bool TabTo(QWidget* window, QWidget* target) {
    for (int i = 0; i < 40 && QApplication::focusWidget() != target; ++i)
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : window, Qt::Key_Tab);
    return QApplication::focusWidget() == target;
  }
  void TypeInto(QWidget* window, QLineEdit* edit, const QString& text, const char* name) {
    if (!TabTo(window, edit)) {
      Missed << QString::fromLatin1(name);
      return;
    }
    TypeKeys(text);
  }
  void Press(QWidget* window, QPushButton* button, const char* name) {
    if (!TabTo(window, button)) {
      Missed << QString::fromLatin1(name);
      return;
    }
    QTest::keyClick(button, Qt::Key_Space);
  }
  bool Answer(QWidget* modal) {
    auto* op = qobject_cast<TOP_FormWindow*>(modal);
    if (!op) return false;
    if (SendReturned) {
      if (Closed) return true;
      Closed = true;
      RefShown = op->eNrRef->text();
      QMetaObject::invokeMethod(op, [op] { op->done(QDialog::Accepted); }, Qt::QueuedConnection);
      return true;
    }
    if (Filled) return true;
    Filled = true;
    op->activateWindow();
    (void)QTest::qWaitForWindowActive(op);
    const TStatement& s = kStatement;
    TypeInto(op, op->eNumerIdent, QString::fromLatin1(s.Pesel), "identyfikator");
    TypeInto(op, op->eNazwisko, QString::fromUtf16(s.Nazwisko), "nazwisko");
    TypeInto(op, op->eImie, QString::fromUtf16(s.Imie), "imię");
    TypeInto(op, op->eKRS, QString::fromLatin1(s.KRS), "KRS");
    Press(op, op->bUS, "urząd");
    Picture = SaveJourneyScreenshot(op, QStringLiteral("k07_pitop_filled"));
    // The whole send runs inside the button's press.
    QMetaObject::invokeMethod(op, [this, op] {
      Press(op, op->bSend, "wyślij");
      SendReturned = true;
    }, Qt::QueuedConnection);
    return true;
  }
};

TEST_F(JourneyKeyboardTest, APitOpStatementFilledAndSentByKeyboard) {
  const TStatement& s = kStatement;
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-OP klawiatura"));
  // The statement goes to an office of the Ministry's list.
  Pickers.Always(ProgramSendTesting::PickSendingOffice);
  ScriptAcceptedSend(QString::fromLatin1(s.Ref));
  TKeyboardStatement statement;
  koltar::testing::TJourneyModalDriver driver;
  driver.Other = [&statement](QWidget* modal) { return statement.Answer(modal); };
  Window()->CornerButton3Click();
  auto* pitop = Window()->findChild<QPushButton*>(QStringLiteral("SpeedButton16"));
  ASSERT_NE(pitop, nullptr);
  ASSERT_TRUE(pitop->isVisible());
  pitop->click();

  const std::string log = (driver.Log + QStringList{QStringLiteral("-- asked:")} + Asked).join(u'\n').toStdString();
  EXPECT_TRUE(statement.Missed.isEmpty()) << statement.Missed.join(u' ').toStdString();
  ASSERT_TRUE(statement.SendReturned) << log;
  EXPECT_TRUE(statement.Closed) << log;
  EXPECT_FALSE(statement.Picture.isEmpty());
  EXPECT_EQ(DocumentsSent(), 1) << log;
  EXPECT_EQ(statement.RefShown, QString::fromLatin1(s.Ref)) << log;
  QFile file(DialogAnswer + QStringLiteral(".Koltar2017"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << log;
  const QByteArray saved = file.readAll();
  EXPECT_TRUE(saved.contains(QByteArray(QByteArray("NrRef=") + s.Ref))) << log;
}

}  // namespace Journey_Keyboard_test
