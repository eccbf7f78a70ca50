// Households' years through the whole program: spouses filing jointly with
// a PIT/O of each, the kind changed to separate returns and back with every
// box kept; an entrepreneur on the flat rate (PIT-36L with a PIT/B) paying
// monthly advances; an investor's PIT-38 from two PIT-8C with a loss of past
// years; a PIT-OP statement filled and sent on its own. Forms are added as a
// user adds them, by the forms tree's menus, the kind changed by the top
// bar's kind pop-up; boxes are typed into the items the form view binds.

#include "shell/tests/journeys/JourneyTesting.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uWidokStronFormularzy.h"
#include "opwz/ui/UOPWZControlsUi.h"
#include "opwz/ui/UOP_FormWindow.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>

namespace Journey_Households_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TJourneyTest;

// Every box of every form that holds something, by form, person and
// analytic identifier: what a kind change must give back.
using TBoxes = QMap<QString, QString>;

QString FormOf(TPITFormul* f);

QString PersonOf(TKogoDanePIT kogo) { return kogo == kogo_malzonka ? QStringLiteral("M") : QStringLiteral("P"); }

class JourneyHouseholdsTest : public TJourneyTest {
 protected:
  void SetUp() override {
    TJourneyTest::SetUp();
    // Questions (the late choice of a joint settlement among them) are
    // answered by their first button, and logged.
    for (int i = 0; i < 20; ++i)
      Boxes.Then([this](const TMessageBoxRequest& q) {
        Asked << q.Text;
        return q.Buttons.value(0);
      });
  }

  TFormulTree* Tree() const { return Window()->FormulTree(); }
  // The tree's list timers run out (it ignores clicks meanwhile).
  void Settle() const {
    (void)QTest::qWaitFor([this] { return !Tree()->TreeView()->IsTimersEnabled(); }, 1000);
  }
  // A new settlement of the kind, on the forms tab.
  TRozliczenie* New(void (TMainForm::*start)()) {
    (Window()->*start)();
    Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    Settle();
    return Window()->Rozliczenie();
  }
  TFormulMenuItem* MenuItem(const QString& text) const {
    for (TFormulMenuItem* i : Tree()->FormulMenu()->Items())
      if (i->Text() == text && i->isVisible()) return i;
    return nullptr;
  }
  // The form `text` chosen from the tree's add menu (the settlement's own
  // when `parent` is none, else the annexes of `parent`).
  bool Add(const QString& text, TPITFormul* parent = nullptr) {
    if (parent) {
      TFormulTreeViewItem* item = Tree()->ItemOf(parent);
      if (!item) return false;
      Tree()->AddFormulClick(item->AddButton(), item);
    } else {
      Tree()->OpenAddMenu();
    }
    TFormulMenuItem* entry = MenuItem(text);
    if (!entry || !entry->isEnabled()) {
      Tree()->ClosePopupMenu();
      return false;
    }
    entry->ItemClick();
    Settle();
    return true;
  }
  static TIntf<IDataTransferItem> Box(TPITFormul* f, const QString& analytic) {
    return f ? f->DataTransferForm()->FindItemByAnalytic(analytic) : TIntf<IDataTransferItem>();
  }
  static TIntf<IDataTransferItem> Box(TPITFormul* f, std::uint16_t nr) {
    return f ? f->DataTransferForm()->FindItem(nr) : TIntf<IDataTransferItem>();
  }
  static void Type(TPITFormul* f, std::uint16_t nr, qint64 zl) {
    TIntf<IDataTransferItem> b = Box(f, nr);
    ASSERT_TRUE(b) << "box " << nr;
    b->SetAsCurr(Currency::FromUnits(zl));
  }
  static void Type(TPITFormul* f, const QString& analytic, qint64 zl) {
    TIntf<IDataTransferItem> b = Box(f, analytic);
    ASSERT_TRUE(b) << analytic.toStdString();
    b->SetAsCurr(Currency::FromUnits(zl));
  }
  static void Type(TPITFormul* f, const QString& analytic, const QString& text) {
    TIntf<IDataTransferItem> b = Box(f, analytic);
    ASSERT_TRUE(b) << analytic.toStdString();
    b->SetAsString(text);
  }
  static Currency Amount(TPITFormul* f, std::uint16_t nr) {
    TIntf<IDataTransferItem> b = Box(f, nr);
    return b ? b->GetAsCurr() : Currency::FromUnits(-999999);
  }
  static Currency Amount(TPITFormul* f, const QString& analytic) {
    TIntf<IDataTransferItem> b = Box(f, analytic);
    return b ? b->GetAsCurr() : Currency::FromUnits(-999999);
  }
  // The edits kept as one state (the program does it after each edit).
  void Commit() {
    Window()->Rozliczenie()->SaveUndoRedoState();
    Window()->UpdateFormulTree();
    Settle();
  }
  // The form shown in its tab, for the picture of the step.
  void Shot(TPITFormul* f, const QString& step) {
    if (f) {
      Window()->SelectFormulTab(f);
      // Its first page drawn with its boxes' values over it (a tab made anew
      // draws them a moment later).
      (void)QTest::qWaitFor([this] {
        TPITTabItem* tab = Window()->SelectedFormulTab();
        TWidokStronFormularzy* view = tab ? tab->FWidokStronFormularzy : nullptr;
        if (!view || view->Formularze().empty() || view->Formularze()[0]->StronyFormularza().empty()) return false;
        if (view->Formularze()[0]->StronyFormularza()[0]->Bitmap().isNull()) return false;
        for (const QLineEdit* e : view->findChildren<QLineEdit*>())
          if (e->isVisible() && !e->text().isEmpty()) return true;
        return false;
      }, 3000);
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveJourneyScreenshot(Window(), step).isEmpty());
  }
  // The kind chosen as a user chooses it: the top bar's kind button, then
  // the pop-up's row of the kind.
  bool ChooseKind(int row) {
    auto* button = Window()->findChild<QPushButton*>(QStringLiteral("rRodzajRozliczeniaPanel"));
    if (!button) return false;
    button->click();
    auto* entry = Window()->findChild<QPushButton*>(QStringLiteral("rRodzajRow%1").arg(row));
    if (!entry) return false;
    entry->click();
    Settle();
    return true;
  }
  static TBoxes Snapshot(TRozliczenie* r) {
    TBoxes all;
    for (TPITFormul* f : r->ALLPITFormulList()) {
      TIntf<IDataTransferForm> d = f->DataTransferForm();
      const QString form = FormOf(f) + QLatin1Char('/') + PersonOf(f->Kogo()) + QLatin1Char('/');
      for (int i = 0; i < d->ItemCount(); ++i) {
        TIntf<IDataTransferItem> it = d->GetItem(i);
        if (it->GetIsEmpty()) continue;
        // An unticked box reads as one never ticked (the conversion writes
        // the spouse's "same address" answer out as unticked).
        if (it->GetAnalytic().endsWith(QLatin1String(".Logiczny")) && !it->GetAsBool()) continue;
        all.insert(form + it->GetAnalytic(), it->GetAsText());
      }
    }
    return all;
  }
  static QString Diff(const TBoxes& a, const TBoxes& b) {
    QStringList out;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (b.value(it.key(), QStringLiteral("<none>")) != it.value())
        out << it.key() + QStringLiteral(": ") + it.value() + QStringLiteral(" -> ") +
                   b.value(it.key(), QStringLiteral("<none>"));
    for (auto it = b.begin(); it != b.end(); ++it)
      if (!a.contains(it.key())) out << it.key() + QStringLiteral(": <none> -> ") + it.value();
    return out.join(u'\n');
  }

  QStringList Asked;
};

const QString kPit37 = QStringLiteral("PIT37.PIT36PIT37.");
const QString kPito = QStringLiteral("PITO.");
const QString kInternet = QStringLiteral(".PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota");

// The person's part of an analytic identifier.
QString Part(TKogoDanePIT kogo) { return kogo == kogo_malzonka ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik"); }

// The person's PIT-37 in the settlement (a joint return is the taxpayer's).
TPITFormul* Pit37Of(TRozliczenie* r, TKogoDanePIT kogo) {
  for (int i = 0; r && i < r->PIT37Collection()->Count(); ++i)
    if (r->PIT37Collection()->GetFormul(i)->Kogo() == kogo) return r->PIT37Collection()->GetFormul(i);
  return nullptr;
}

// The form's name as its boxes' analytic identifiers begin.
QString FormOf(TPITFormul* f) {
  TIntf<IDataTransferForm> d = f->DataTransferForm();
  return d->ItemCount() > 0 ? d->GetItem(0)->GetAnalytic().section(QLatin1Char('.'), 0, 0) : QString();
}

// The first annex of `form` under `parent`.
TPITFormul* AnnexOf(TPITFormul* parent, const QString& form) {
  if (!parent) return nullptr;
  for (TFormulCollection* c : parent->SubFormulCollectionList())
    for (int i = 0; i < c->Count(); ++i)
      if (FormOf(c->GetFormul(i)) == form) return c->GetFormul(i);
  return nullptr;
}

// The statement's own window, for the shared driver (which answers the
// sending library's windows): typed key by key (identifier, names,
// organisation), the office picked by its button, sent once by its button;
// closed once its send returned, its reference number read first.
struct TStatementSteps {
  bool Filled = false;
  bool SendReturned = false;
  bool Closed = false;
  QString RefShown;
  QString Picture;

  static void TypeInto(QLineEdit* edit, const QString& text, bool enter) {
    edit->setFocus();
    QTest::keyClicks(edit, text);
    if (enter) QTest::keyClick(edit, Qt::Key_Return);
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
    TypeInto(op->eNumerIdent, QStringLiteral("44051401359"), true);
    TypeInto(op->eNazwisko, QStringLiteral("Kowalska"), false);
    TypeInto(op->eImie, QStringLiteral("Anna"), false);
    TypeInto(op->eKRS, QStringLiteral("0000012345"), true);
    op->bUS->click();
    Picture = SaveJourneyScreenshot(op, QStringLiteral("07_pitop_filled"));
    // The whole send runs inside the button's click.
    QMetaObject::invokeMethod(op->bSend, [this, b = op->bSend] {
      b->click();
      SendReturned = true;
    }, Qt::QueuedConnection);
    return true;
  }
};

TEST_F(JourneyHouseholdsTest, SpousesJointlyToSeparateReturnsAndBackLoseNothing) {
  TRozliczenie* r = New(&TMainForm::NoweRozliczenieRazem);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem);
  ASSERT_TRUE(Add(QStringLiteral("PIT-37")));
  TPITFormul* joint = Pit37Of(r, kogo_podatnika);
  ASSERT_NE(joint, nullptr);
  ASSERT_TRUE(Add(QStringLiteral("PIT/O"), joint));
  TPITFormul* pito = AnnexOf(joint, QStringLiteral("PITO"));
  ASSERT_NE(pito, nullptr);

  // Each spouse's data, wages and advances, and each one's internet relief.
  struct TPerson {
    TKogoDanePIT kogo;
    const char16_t* imie;
    const char16_t* nazwisko;
    const char16_t* pesel;
    qint64 placa, zaliczka, internet;
  };
  const TPerson persons[] = {{kogo_podatnika, u"Jan", u"Nowak", u"75010112346", 60000, 4000, 760},
                             {kogo_malzonka, u"Ewa", u"Nowak", u"78020254325", 36000, 2200, 500}};
  for (const TPerson& p : persons) {
    const QString who = kPit37 + Part(p.kogo);
    Type(joint, who + QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst"), QString::fromUtf16(p.imie));
    Type(joint, who + QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"),
         QString::fromUtf16(p.nazwisko));
    Type(joint, who + QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst"), QString::fromUtf16(p.pesel));
    Type(joint, who + QStringLiteral(".PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota"), p.placa);
    Type(joint, who + QStringLiteral(".PIT36PIT37_ZalSP.Kwota"), p.zaliczka);
    Type(pito, kPito + Part(p.kogo) + kInternet, p.internet);
  }
  Commit();
  // Each spouse's relief reaches the joint return's deductions from income
  // (boxes 105 and 106).
  EXPECT_EQ(Amount(joint, 105), Currency::FromUnits(760));
  EXPECT_EQ(Amount(joint, 106), Currency::FromUnits(500));
  Shot(joint, QStringLiteral("01_spouses_joint"));
  const TBoxes joined = Snapshot(r);
  ASSERT_FALSE(joined.isEmpty());

  // Separate returns: each spouse's own PIT-37 and PIT/O with his amounts.
  ASSERT_TRUE(ChooseKind(2));
  r = Window()->Rozliczenie();
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowOsobno) << Asked.join(u'\n').toStdString();
  ASSERT_EQ(r->PIT37Collection()->Count(), 2);
  for (const TPerson& p : persons) {
    TPITFormul* own = Pit37Of(r, p.kogo);
    ASSERT_NE(own, nullptr);
    const QString who = kPit37 + QStringLiteral("Podatnik");
    EXPECT_EQ(Box(own, who + QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst"))->GetAsString(),
              QString::fromUtf16(p.imie));
    EXPECT_EQ(Amount(own, who + QStringLiteral(".PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota")),
              Currency::FromUnits(p.placa));
    EXPECT_EQ(Amount(own, who + QStringLiteral(".PIT36PIT37_ZalSP.Kwota")), Currency::FromUnits(p.zaliczka));
    TPITFormul* ownPito = AnnexOf(own, QStringLiteral("PITO"));
    ASSERT_NE(ownPito, nullptr);
    EXPECT_EQ(Amount(ownPito, kPito + QStringLiteral("Podatnik") + kInternet), Currency::FromUnits(p.internet));
  }
  Shot(Pit37Of(r, kogo_malzonka), QStringLiteral("02_spouses_separate"));

  // Jointly again: every box as it was.
  ASSERT_TRUE(ChooseKind(3));
  r = Window()->Rozliczenie();
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem) << Asked.join(u'\n').toStdString();
  const TBoxes back = Snapshot(r);
  EXPECT_EQ(back, joined) << Diff(joined, back).toStdString();
  Shot(Pit37Of(r, kogo_podatnika), QStringLiteral("03_spouses_joint_again"));
}

TEST_F(JourneyHouseholdsTest, AnEntrepreneurOnTheFlatRateWithMonthlyAdvances) {
  TRozliczenie* r = New(&TMainForm::NoweRozliczeniePodatnika);
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(Add(QStringLiteral("PIT-36L")));
  ASSERT_EQ(r->PIT36LCollection()->Count(), 1);
  TPITFormul* pit = r->PIT36LCollection()->GetFormul(0);
  ASSERT_TRUE(Add(QStringLiteral("PIT/B"), pit));
  TPITFormul* b = AnnexOf(pit, QStringLiteral("PITB"));
  ASSERT_NE(b, nullptr);

  // The business on the annex: domestic revenue and costs.
  Type(b, 1010, 200000);
  Type(b, 1011, 80000);
  // The advances due month by month (boxes 82 to 93), their total in 17a,
  // and what was paid (51).
  for (std::uint16_t box = 82; box <= 93; ++box) Type(pit, box, 1500);
  Type(pit, QStringLiteral("PIT36L.PIT36L_ZaliczkaDG.PIT36L_pp1ZaliczkaDG.Kwota"), 18000);
  Type(pit, 51, 18000);
  Commit();

  EXPECT_EQ(Amount(b, 12), Currency::FromUnits(120000));
  struct TRow {
    std::uint16_t box;
    qint64 zl;
  };
  // Revenue and costs from the annex, income, the advances, the base, the
  // 19 % tax and what is left to pay.
  for (const TRow& row : {TRow{13, 200000}, TRow{14, 80000}, TRow{15, 120000}, TRow{17, 18000}, TRow{38, 120000},
                          TRow{39, 22800}, TRow{47, 22800}, TRow{48, 18000}, TRow{49, 4800}, TRow{56, 4800}})
    EXPECT_EQ(Amount(pit, row.box), Currency::FromUnits(row.zl)) << "box " << row.box;
  Shot(pit, QStringLiteral("04_entrepreneur_pit36l"));
  // With every message shown ("Pokaż wszystkie"), the months adding up to
  // 17a leave the January box without one; a December advance typed
  // differently gives it one.
  QCheckBox* all = nullptr;
  for (QCheckBox* c : Window()->findChildren<QCheckBox*>())
    if (c->text() == QStringLiteral("Pokaż wszystkie") && c->isVisible()) all = c;
  ASSERT_NE(all, nullptr);
  all->click();
  ASSERT_TRUE(all->isChecked());
  Commit();
  EXPECT_EQ(Box(pit, 82)->ErrorCount(), 0);
  Type(pit, 93, 2000);
  Commit();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Box(pit, 82)->ErrorCount() > 0; }, 2000));
  Shot(b, QStringLiteral("05_entrepreneur_pitb"));
}

TEST_F(JourneyHouseholdsTest, AnInvestorsPit38FromTwoPit8CWithALossOfPastYears) {
  TRozliczenie* r = New(&TMainForm::NoweRozliczeniePodatnika);
  ASSERT_NE(r, nullptr);
  ASSERT_TRUE(Add(QStringLiteral("PIT-38")));
  ASSERT_EQ(r->PIT38Collection()->Count(), 1);
  TPITFormul* pit = r->PIT38Collection()->GetFormul(0);
  // Two brokers' PIT-8C: shares sold at a gain, derivatives at a loss. A
  // payer's form added from the tree opens in the questionnaire; the
  // journey goes back to the forms after each.
  for (const QString& entry : {QStringLiteral("PIT-8C"), QStringLiteral("PIT-8C kolejny")}) {
    ASSERT_TRUE(Add(entry));
    Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    Settle();
  }
  ASSERT_EQ(r->PIT8CACollection()->Count(), 2);
  TPITFormul* first = r->PIT8CACollection()->GetFormul(0);
  TPITFormul* second = r->PIT8CACollection()->GetFormul(1);
  Type(first, 35, 50000);
  Type(first, 36, 30000);
  Type(second, 39, 20000);
  Type(second, 40, 25000);
  // The loss of past years deducted, the rate typed as the form asks.
  Type(pit, 28, 4000);
  ASSERT_TRUE(Box(pit, 30));
  Box(pit, 30)->SetAsFloat(19);
  Commit();

  EXPECT_EQ(Amount(first, 47), Currency::FromUnits(20000));
  EXPECT_EQ(Amount(second, 48), Currency::FromUnits(5000));
  struct TRow {
    std::uint16_t box;
    qint64 zl;
  };
  // Both brokers' revenue and costs, the income, the loss, the base, the
  // 19 % tax and the amount to pay.
  for (const TRow& row : {TRow{20, 70000}, TRow{21, 55000}, TRow{26, 15000}, TRow{28, 4000}, TRow{29, 11000},
                          TRow{31, 2090}, TRow{33, 2090}, TRow{38, 2090}})
    EXPECT_EQ(Amount(pit, row.box), Currency::FromUnits(row.zl)) << "box " << row.box;
  Shot(pit, QStringLiteral("06_investor_pit38"));
}

TEST_F(JourneyHouseholdsTest, APitOpStatementIsSentOnItsOwnAndItsFileKeepsTheReceipt) {
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-OP Anna Kowalska"));
  // The office picker answers its first office.
  Pickers.Always([](TTooltipRequest& r) {
    r.Index = 0;
    r.OfficeLine = true;
    return true;
  });
  ScriptAcceptedSend(QStringLiteral("REF-PITOP-HOUSEHOLD"));
  TStatementSteps statement;
  koltar::testing::TJourneyModalDriver driver;
  driver.Other = [&statement](QWidget* modal) { return statement.Answer(modal); };
  // "Nowe oświadczenie / nowy wniosek" on the start page, then the PIT-OP.
  Window()->CornerButton3Click();
  auto* pitop = Window()->findChild<QPushButton*>(QStringLiteral("SpeedButton16"));
  ASSERT_NE(pitop, nullptr);
  ASSERT_TRUE(pitop->isVisible());
  pitop->click();

  const std::string log = (driver.Log + QStringList{QStringLiteral("-- asked:")} + Asked).join(u'\n').toStdString();
  ASSERT_TRUE(statement.SendReturned) << log;
  EXPECT_TRUE(statement.Closed) << log;
  EXPECT_FALSE(statement.Picture.isEmpty());
  EXPECT_EQ(DocumentsSent(), 1) << log;
  EXPECT_EQ(statement.RefShown, QStringLiteral("REF-PITOP-HOUSEHOLD")) << log;
  // Nothing but the statement was made: no settlement is open.
  EXPECT_EQ(Window()->Rozliczenie(), nullptr);
  QFile file(DialogAnswer + QStringLiteral(".Koltar2017"));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << log;
  const QByteArray saved = file.readAll();
  EXPECT_TRUE(saved.contains("NrRef=REF-PITOP-HOUSEHOLD")) << log;
  EXPECT_TRUE(saved.contains("Status=200")) << log;
  EXPECT_TRUE(saved.contains("UPO=")) << log;
}

}  // namespace Journey_Households_test
