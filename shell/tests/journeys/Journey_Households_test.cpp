// Households' years through the whole program, as a user goes: the start
// page's first question, then the questionnaire's person menus and topics
// (the payers' forms added through them), keys typed into the topics'
// edits and their boxes ticked; the forms tab only to look and where the
// questionnaire asks nothing. Spouses filing jointly with a PIT/O of each,
// the kind changed to separate returns and back with every box kept; an
// entrepreneur on the flat rate (PIT-36L with a PIT/B) paying monthly
// advances; an investor's PIT-38 from two PIT-8C with a loss of past years;
// a PIT-OP statement filled and sent on its own.

#include "shell/tests/journeys/JourneyHouseholdsBoxes.h"
#include "shell/tests/journeys/JourneyTesting.h"
#include "shell/tests/ProgramSendTesting.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tree/uFormulTree.h"
#include "formview/uWidokStronFormularzy.h"
#include "opwz/ui/UOPWZControlsUi.h"
#include "opwz/ui/UOP_FormWindow.h"
#include "questionnaire/ui/topics/uZeznawikDGZasadyOgolneFrame.h"
#include "questionnaire/ui/topics/uZeznawikDaneIdentyfikacyjneFrame.h"
#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT36LFrame.h"
#include "questionnaire/ui/topics/uZeznawikZrodloPIT38Frame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikMainFrame.h"
#include "questionnaire/ui/uZeznawikMenuContainerFrame.h"
#include "questionnaire/ui/uZeznawikMenuFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"
#include "shell/uMainForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uMenuForm.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace Journey_Households_test {

using koltar::testing::SaveJourneyScreenshot;
using koltar::testing::TJourneyTest;
using koltar::testing::THouseholdsBox;
using koltar::testing::ExpectBoxes;
using koltar::testing::FormOf;

// Every box of every form that holds something, by form, person and
// analytic identifier: what a kind change must give back.
using TBoxes = QMap<QString, QString>;

QString PersonOf(TKogoDanePIT kogo) { return kogo == kogo_malzonka ? QStringLiteral("M") : QStringLiteral("P"); }
TKogoDane MenuPerson(TKogoDanePIT kogo) { return kogo == kogo_malzonka ? kdMal : kdPod; }

// A sum's part's item number before its value ("11400=1335").
const QRegularExpression kItemNumber(QStringLiteral("^[0-9]+="));

// The payer's form boxes the questionnaire's payers' forms are typed into.
const QString kPlatnik = QStringLiteral("PIT11.NazwaOpisPlatnika.Tekst");
const QString kPrzychod = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_PrzychodSPKraj.Kwota");
const QString kKoszty = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota");
const QString kZaliczka = QStringLiteral("PIT11.PIT11_SP.PIT11_ZaliczkaSP.Kwota");

// The person menu's sections, as its buttons stand.
enum class TSection { Identification, Income, Deductions, Advances };

class JourneyHouseholdsTest : public TJourneyTest {
 protected:
  void SetUp() override {
    TJourneyTest::SetUp();
    zeznawik_menu::TMenuForm::ScreenOverride = [](QWidget*) { return QRect(0, 0, 1280, 1024); };
    // Questions (the late choice of a joint settlement among them) are
    // answered by their first button, and logged.
    for (int i = 0; i < 60; ++i)
      Boxes.Then([this](const TMessageBoxRequest& q) {
        Asked << q.Text;
        return q.Buttons.value(0);
      });
    // The office pickers answer their first office.
    Pickers.Always([](TTooltipRequest& r) {
      r.Index = 0;
      r.OfficeLine = true;
      return true;
    });
  }
  void TearDown() override {
    zeznawik_menu::TMenuForm::FreeMenuForms();
    zeznawik_menu::TMenuForm::ScreenOverride = {};
    TJourneyTest::TearDown();
  }

  uZeznawik::TZeznawik* Controller() const {
    return dynamic_cast<uZeznawik::TZeznawik*>(Session().Core().Zeznawik());
  }
  bool Settled() const { return Window()->LockInterfaceCount() == 0; }
  std::string Trace() const { return Asked.join(u'\n').toStdString(); }

  // The start page's first question: its answers ticked (the numbers of
  // the settings pop-up's boxes), then "Twórz"; the questionnaire shows.
  void AnswerFirstQuestion(std::initializer_list<int> answers) {
    auto* tile = Window()->findChild<QToolButton*>(QStringLiteral("NoweRozliczenieTile"));
    ASSERT_NE(tile, nullptr);
    tile->click();
    for (int n : answers) {
      QCheckBox* c = Window()->NewRozliczenieCheckBox(n);
      ASSERT_NE(c, nullptr) << n;
      ASSERT_TRUE(c->isEnabled()) << n;
      c->click();
    }
    auto* create = Window()->findChild<QPushButton*>(QStringLiteral("CornerButton4"));
    ASSERT_NE(create, nullptr);
    ASSERT_TRUE(create->isVisible());
    create->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Settled() && Controller() && Controller()->ZeznawikIntf(); }, 5000))
        << Trace();
    ASSERT_EQ(Window()->ShownTab(), TMainForm::TShownTab::Zeznawik);
    Window()->activateWindow();
    (void)QTest::qWaitForWindowActive(Window());
  }

  TZeznawikMenuContainerFrame* Menus() const {
    return qobject_cast<TZeznawikMenuContainerFrame*>(
        Window()->ZeznawikControls()->ZeznawikMainFrame()->ZeznawikTree()->Menu());
  }
  // The person's own menu (the spouse's beside the taxpayer's).
  TZeznawikMenuFrame* PersonMenu(TKogoDane kogo) const {
    TZeznawikMenuContainerFrame* m = Menus();
    if (!m) return nullptr;
    return kogo == kdMal ? m->ZeznawikMenuFrame2 : m->ZeznawikMenuFrame1;
  }
  static QAbstractButton* SectionButton(TZeznawikMenuFrame* menu, TSection s) {
    switch (s) {
      case TSection::Identification: return menu->btnDaneIdentyfikacyjne;
      case TSection::Income: return menu->btnPrzychodyWPolsce;
      case TSection::Deductions: return menu->btnUlgiOdliczenia;
      case TSection::Advances: return menu->btnZaliczki;
    }
    return nullptr;
  }
  // The topic chosen from the person's section menu: by its button, or by
  // its corner's "+" for another one; `done` tells when the questionnaire
  // has it (the choice is handed on a turn of the loop later).
  void ChooseTopic(TKogoDane kogo, TSection section, zeznawik_menu::TMenuID id, bool another,
                   const std::function<bool()>& done) {
    zeznawik_menu::TMenuForm::FreeMenuForms();
    TZeznawikMenuFrame* menu = PersonMenu(kogo);
    ASSERT_NE(menu, nullptr);
    QAbstractButton* button = SectionButton(menu, section);
    ASSERT_NE(button, nullptr);
    button->click();
    // The identification section opens its topic by the button alone.
    if (section == TSection::Identification) {
      ASSERT_TRUE(QTest::qWaitFor(done, 5000)) << Trace();
      return;
    }
    ASSERT_TRUE(QTest::qWaitFor([] { return !zeznawik_menu::TMenuForm::MenuForms().isEmpty(); }, 2000));
    zeznawik_menu::TMenuForm* form = zeznawik_menu::TMenuForm::MenuForms().last();
    zeznawik_menu::TCustomMenuFrame* frame = nullptr;
    for (zeznawik_menu::TCustomMenuFrame* f : form->MenuFrameList())
      if (f->Kogo() == kogo) frame = f;
    if (!frame && !form->MenuFrameList().isEmpty()) frame = form->MenuFrameList().first();
    ASSERT_NE(frame, nullptr);
    QToolButton* entry = another ? frame->AddButton(id) : frame->TopicButton(id);
    ASSERT_NE(entry, nullptr) << int(id);
    ASSERT_TRUE(entry->isEnabled()) << int(id);
    entry->click();
    ASSERT_TRUE(QTest::qWaitFor(done, 5000)) << int(id) << '\n' << Trace();
    zeznawik_menu::TMenuForm::FreeMenuForms();
  }
  // The topic frame of the kind the questionnaire shows now.
  template <class TFrame>
  TFrame* Shown() const {
    TFrame* shown = nullptr;
    for (TZeznawikBaseFrame* f : Controller()->ZeznawikFrameList())
      if (auto* t = dynamic_cast<TFrame*>(f); t && t->isVisible()) shown = t;
    return shown;
  }
  template <class TFrame>
  TFrame* WaitShown() const {
    TFrame* f = nullptr;
    (void)QTest::qWaitFor([&] { return (f = Shown<TFrame>()) != nullptr; }, 3000);
    return f;
  }
  // Keys typed into a topic's edit (its section unfolded first), posted
  // by Enter as a user posts them.
  static void TypeInto(QLineEdit* edit, const QString& text) {
    ASSERT_NE(edit, nullptr);
    for (QWidget* w = edit->parentWidget(); w; w = w->parentWidget())
      if (auto* e = dynamic_cast<TZeznawikExpander*>(w); e && !e->IsExpanded()) e->SetIsExpanded(true);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
    QCoreApplication::processEvents();
  }
  static void Tick(QCheckBox* box) {
    ASSERT_NE(box, nullptr);
    if (!box->isChecked()) box->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(box->isChecked()) << box->text().toStdString();
  }
  static QString Zl(long long zl) { return QString::number(zl); }
  // The taxpayer's PIT-36L advances by the advances menu, straight from
  // the questionnaire as it stands: the business made the topic's item, so
  // the menu selects the topic in the tree and its item's frame shows.
  TZeznawikZaliczkiPIT36LFrame* OpenAdvances() {
    (void)QTest::qWaitFor([this] { return Settled(); }, 3000);
    TZeznawikZaliczkiPIT36LCollection* col = nullptr;
    for (TZeznawikCollection* c : Controller()->Zaliczki)
      if (auto* z = dynamic_cast<TZeznawikZaliczkiPIT36LCollection*>(c); z && c->MenuKogo() == kdPod) col = z;
    EXPECT_NE(col, nullptr);
    if (!col) return nullptr;
    EXPECT_EQ(col->Count(), 1) << Trace();
    TZeznawikTree* tree = Window()->ZeznawikControls()->ZeznawikMainFrame()->ZeznawikTree();
    ChooseTopic(kdPod, TSection::Advances, zeznawik_menu::zaliczki_pit36L, false,
                [&] { return Shown<TZeznawikZaliczkiPIT36LFrame>() != nullptr; });
    EXPECT_TRUE(tree->IsSelected(col) || (col->Count() > 0 && tree->IsSelected(col->Item(0))));
    return Shown<TZeznawikZaliczkiPIT36LFrame>();
  }
  // A topic's answers kept by its accept button.
  static void AcceptTopic(TZeznawikBaseFrame* frame) {
    ASSERT_NE(frame, nullptr);
    ASSERT_NE(frame->AcceptButton(), nullptr);
    frame->AcceptButton()->click();
    QCoreApplication::processEvents();
  }
  // The question of a topic left with changed answers ("Co zrobić ze
  // zmienionymi danymi?") answered by "Akceptuj", as the journeys keep
  // what they typed.
  static bool AcceptChangedData(QWidget* modal) {
    auto* accept = modal->findChild<QPushButton*>(QStringLiteral("BtnAccept"));
    if (!accept || !accept->isVisible() || modal->property("journeyAccepted").toBool()) return accept != nullptr;
    modal->setProperty("journeyAccepted", true);
    QMetaObject::invokeMethod(accept, &QAbstractButton::click, Qt::QueuedConnection);
    return true;
  }

  // The payer's form of the person the questionnaire made, typed in (the
  // questionnaire shows a payer's form on its own form pages).
  int Count(TIntf<IDataTransferForm> (*get)(IDataTransferSet&, TKogoDanePIT, int), TKogoDanePIT kogo) const {
    int n = 0;
    TIntf<IDataTransferSet> set = Controller()->ZeznawikIntf()->GetZestaw();
    while (set && get(*set, kogo, n)) ++n;
    return n;
  }
  static TIntf<IDataTransferForm> Pit11(IDataTransferSet& s, TKogoDanePIT k, int i) {
    return TIntf<IDataTransferForm>(s.GetPIT11(k, i, false));
  }
  static TIntf<IDataTransferForm> Pit8C(IDataTransferSet& s, TKogoDanePIT k, int i) {
    return TIntf<IDataTransferForm>(s.GetPIT8C(k, i, false));
  }
  void AddPayersForm(TKogoDanePIT kogo, zeznawik_menu::TMenuID id,
                     TIntf<IDataTransferForm> (*get)(IDataTransferSet&, TKogoDanePIT, int)) {
    const int before = Count(get, kogo);
    ChooseTopic(MenuPerson(kogo), TSection::Income, id, before > 0, [&] { return Count(get, kogo) == before + 1; });
  }
  TIntf<IDataTransferForm> PayersForm(TIntf<IDataTransferForm> (*get)(IDataTransferSet&, TKogoDanePIT, int),
                                      TKogoDanePIT kogo, int index) const {
    TIntf<IDataTransferSet> set = Controller()->ZeznawikIntf()->GetZestaw();
    return set ? get(*set, kogo, index) : TIntf<IDataTransferForm>();
  }

  static TIntf<IDataTransferItem> Box(TPITFormul* f, const QString& analytic) {
    return f ? f->DataTransferForm()->FindItemByAnalytic(analytic) : TIntf<IDataTransferItem>();
  }
  static TIntf<IDataTransferItem> Box(TPITFormul* f, std::uint16_t nr) {
    return f ? f->DataTransferForm()->FindItem(nr) : TIntf<IDataTransferItem>();
  }
  static Currency Amount(TPITFormul* f, std::uint16_t nr) {
    TIntf<IDataTransferItem> b = Box(f, nr);
    return b ? b->GetAsCurr() : Currency::FromUnits(-999999);
  }
  static Currency Amount(TPITFormul* f, const QString& analytic) {
    TIntf<IDataTransferItem> b = Box(f, analytic);
    return b ? b->GetAsCurr() : Currency::FromUnits(-999999);
  }
  TFormulTree* Tree() const { return Window()->FormulTree(); }
  // The tree's list timers run out (it ignores clicks meanwhile).
  void Settle() const {
    (void)QTest::qWaitFor([this] { return !Tree()->TreeView()->IsTimersEnabled(); }, 1000);
  }
  // To the forms tab, to look at the returns the questionnaire made.
  TRozliczenie* ToForms() {
    Window()->SetShownTab(TMainForm::TShownTab::Rozliczenie);
    EXPECT_EQ(Window()->ShownTab(), TMainForm::TShownTab::Rozliczenie);
    Settle();
    EXPECT_TRUE(QTest::qWaitFor([this] { return Settled(); }, 3000));
    return Window()->Rozliczenie();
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
  // The questionnaire as it stands, for the picture of the step.
  void ShotQuestionnaire(const QString& step) {
    QCoreApplication::processEvents();
    EXPECT_FALSE(SaveJourneyScreenshot(Window(), step).isEmpty());
  }
  bool ChooseKind(int row) { return koltar::testing::ChooseKind(Window(), row); }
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
        // The text lists a sum's parts by their items' numbers, which a
        // settlement made anew numbers anew: the values alone.
        QStringList parts = it->GetAsText().split(u'\n');
        for (QString& part : parts) part.remove(kItemNumber);
        all.insert(form + it->GetAnalytic(), parts.join(u'\n'));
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

// The person's PIT-37 in the settlement (a joint return is the taxpayer's).
TPITFormul* Pit37Of(TRozliczenie* r, TKogoDanePIT kogo) {
  for (int i = 0; r && i < r->PIT37Collection()->Count(); ++i)
    if (r->PIT37Collection()->GetFormul(i)->Kogo() == kogo) return r->PIT37Collection()->GetFormul(i);
  return nullptr;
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
  koltar::testing::TJourneyModalDriver driver;
  driver.Other = &JourneyHouseholdsTest::AcceptChangedData;
  // Married the whole year with joint property: the spouses' joint return.
  AnswerFirstQuestion({2, 5});
  ASSERT_EQ(Window()->Rozliczenie()->RodzajRozliczenia(), rrMalzonkowRazem) << Trace();

  for (const koltar::testing::THouseholdsSpouse& p : koltar::testing::kHouseholdsSpouses) {
    const TKogoDane kogo = MenuPerson(p.Kogo);
    // The person's identification topic: names and identifier typed in.
    ChooseTopic(kogo, TSection::Identification, zeznawik_menu::item_Unknown, false,
                [&] { return Shown<TZeznawikDaneIdentyfikacyjneFrame>() != nullptr; });
    auto* dane = WaitShown<TZeznawikDaneIdentyfikacyjneFrame>();
    ASSERT_NE(dane, nullptr);
    TypeInto(dane->NipPesel, QString::fromUtf16(p.Pesel));
    TypeInto(dane->Imie, QString::fromUtf16(p.Imie));
    TypeInto(dane->Nazwisko, QString::fromUtf16(p.Nazwisko));
    AcceptTopic(dane);
    // The employer's form through the person's income menu.
    AddPayersForm(p.Kogo, zeznawik_menu::przych_PIT11, &JourneyHouseholdsTest::Pit11);
    TIntf<IDataTransferForm> pit11 = PayersForm(&JourneyHouseholdsTest::Pit11, p.Kogo, 0);
    ASSERT_TRUE(pit11);
    pit11->FindItemByAnalytic(kPlatnik)->SetAsString(QString::fromUtf8(p.Platnik.Nazwa));
    pit11->FindItemByAnalytic(kPrzychod)->SetAsCurr(Currency::FromUnits(p.Platnik.Przychod));
    pit11->FindItemByAnalytic(kKoszty)->SetAsCurr(Currency::FromUnits(p.Platnik.Koszty));
    pit11->FindItemByAnalytic(kZaliczka)->SetAsCurr(Currency::FromUnits(p.Platnik.Zaliczka));
    Controller()->SaveUndoRedo();
    // The internet relief through the person's deductions menu.
    ChooseTopic(kogo, TSection::Deductions, zeznawik_menu::odlicz_internet, false,
                [&] { return Shown<TZeznawikInternetFrame>() != nullptr; });
    auto* internet = Shown<TZeznawikInternetFrame>();
    ASSERT_NE(internet, nullptr);
    TypeInto(internet->Edit(QStringLiteral("Skala")), Zl(p.Internet));
    ShotQuestionnaire(p.Kogo == kogo_malzonka ? QStringLiteral("01b_spouse_internet")
                                              : QStringLiteral("01a_taxpayer_internet"));
    AcceptTopic(internet);
  }

  TRozliczenie* r = ToForms();
  ASSERT_NE(r, nullptr);
  TPITFormul* joint = Pit37Of(r, kogo_podatnika);
  ASSERT_NE(joint, nullptr) << Trace();
  EXPECT_EQ(r->PIT37Collection()->Count(), 1);
  TPITFormul* pito = AnnexOf(joint, QStringLiteral("PITO"));
  ASSERT_NE(pito, nullptr);
  for (const koltar::testing::TJourneyBox& b : koltar::testing::kHouseholdsJointPit37)
    EXPECT_EQ(Amount(joint, QString::fromLatin1(b.Analytic)), Currency::FromUnits(b.Zloty, b.Fraction)) << b.Analytic;
  for (const koltar::testing::THouseholdsSpouse& p : koltar::testing::kHouseholdsSpouses) {
    const QString who = kPit37 + (p.Kogo == kogo_malzonka ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik"));
    EXPECT_EQ(Box(joint, who + QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst"))->GetAsString(),
              QString::fromUtf16(p.Imie));
    EXPECT_EQ(Amount(pito, kPito + (p.Kogo == kogo_malzonka ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik")) +
                               kInternet),
              Currency::FromUnits(p.Internet));
  }
  // Each spouse's relief reaches the joint return's deductions from income.
  ExpectBoxes(joint, koltar::testing::kHouseholdsJointPit37Reliefs, "PIT-37");
  Shot(joint, QStringLiteral("01_spouses_joint"));
  const TBoxes joined = Snapshot(r);
  ASSERT_FALSE(joined.isEmpty());

  // Separate returns: each spouse's own PIT-37 and PIT/O with his amounts.
  ASSERT_TRUE(ChooseKind(2));
  r = Window()->Rozliczenie();
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowOsobno) << Trace();
  ASSERT_EQ(r->PIT37Collection()->Count(), 2);
  for (const koltar::testing::THouseholdsSpouse& p : koltar::testing::kHouseholdsSpouses) {
    TPITFormul* own = Pit37Of(r, p.Kogo);
    ASSERT_NE(own, nullptr);
    const QString who = kPit37 + QStringLiteral("Podatnik");
    EXPECT_EQ(Box(own, who + QStringLiteral(".DaneIdentyfikacyjneOsobyFizycznej.Imie.Tekst"))->GetAsString(),
              QString::fromUtf16(p.Imie));
    EXPECT_EQ(Amount(own, who + QStringLiteral(".PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota")),
              Currency::FromUnits(p.Platnik.Przychod));
    EXPECT_EQ(Amount(own, who + QStringLiteral(".PIT36PIT37_ZalSP.Kwota")), Currency::FromUnits(p.Platnik.Zaliczka));
    TPITFormul* ownPito = AnnexOf(own, QStringLiteral("PITO"));
    ASSERT_NE(ownPito, nullptr);
    EXPECT_EQ(Amount(ownPito, kPito + QStringLiteral("Podatnik") + kInternet), Currency::FromUnits(p.Internet));
  }
  Shot(Pit37Of(r, kogo_malzonka), QStringLiteral("02_spouses_separate"));

  // Jointly again: every box as it was.
  ASSERT_TRUE(ChooseKind(3));
  r = Window()->Rozliczenie();
  ASSERT_EQ(r->RodzajRozliczenia(), rrMalzonkowRazem) << Trace();
  const TBoxes back = Snapshot(r);
  EXPECT_EQ(back, joined) << Diff(joined, back).toStdString();
  Shot(Pit37Of(r, kogo_podatnika), QStringLiteral("03_spouses_joint_again"));
}

TEST_F(JourneyHouseholdsTest, AnEntrepreneurOnTheFlatRateWithMonthlyAdvances) {
  koltar::testing::TJourneyModalDriver driver;
  driver.Other = &JourneyHouseholdsTest::AcceptChangedData;
  const koltar::testing::THouseholdsEntrepreneur& e = koltar::testing::kHouseholdsEntrepreneur;
  // Not married in the year: the taxpayer's own settlement.
  AnswerFirstQuestion({1});
  ASSERT_EQ(Window()->Rozliczenie()->RodzajRozliczenia(), rrPodatnika) << Trace();

  // The business topic: the flat rate, a sole proprietorship, its revenue
  // and costs.
  ChooseTopic(kdPod, TSection::Income, zeznawik_menu::przych_DG, false,
              [&] { return Shown<TZeznawikDGZasadyOgolneFrame>() != nullptr; });
  auto* dg = Shown<TZeznawikDGZasadyOgolneFrame>();
  ASSERT_NE(dg, nullptr);
  Tick(dg->LiniowkaCheckBox);
  Tick(dg->DGCheckbox);
  TypeInto(dg->DGPrzychod, Zl(e.Przychod));
  TypeInto(dg->DGKoszty, Zl(e.Koszty));
  ShotQuestionnaire(QStringLiteral("04a_entrepreneur_business"));
  AcceptTopic(dg);

  // The PIT-36L advances topic: each month's advance due, their total by
  // the simplified method and what was paid (the months are its edits 1
  // to 12).
  auto* advances = OpenAdvances();
  ASSERT_NE(advances, nullptr);
  for (std::size_t month = 1; month <= 12; ++month) TypeInto(advances->ZaliczkiArt44ust1[month], Zl(e.Miesiecznie));
  TypeInto(advances->pp1ZaliczkaDG, Zl(e.Nalezne));
  TypeInto(advances->SumaWplaconychZaliczek, Zl(e.Wplacone));
  ShotQuestionnaire(QStringLiteral("04b_entrepreneur_advances"));

  TRozliczenie* r = ToForms();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->PIT36LCollection()->Count(), 1) << Trace();
  TPITFormul* pit = r->PIT36LCollection()->GetFormul(0);
  TPITFormul* b = AnnexOf(pit, QStringLiteral("PITB"));
  ExpectBoxes(b, koltar::testing::kHouseholdsPitB, "PIT/B");
  ExpectBoxes(pit, koltar::testing::kHouseholdsPit36L, "PIT-36L");
  for (std::uint16_t box = 82; box <= 93; ++box)
    EXPECT_EQ(Amount(pit, box), Currency::FromUnits(e.Miesiecznie)) << "box " << box;
  Shot(pit, QStringLiteral("04_entrepreneur_pit36l"));
  // With every message shown ("Pokaż wszystkie"), the months adding up to
  // 17a leave the January box without one; a December advance typed
  // differently in the questionnaire gives it one.
  QCheckBox* all = nullptr;
  for (QCheckBox* c : Window()->findChildren<QCheckBox*>())
    if (c->text() == QStringLiteral("Pokaż wszystkie") && c->isVisible()) all = c;
  ASSERT_NE(all, nullptr);
  all->click();
  ASSERT_TRUE(all->isChecked());
  QCoreApplication::processEvents();
  EXPECT_EQ(Box(pit, 82)->ErrorCount(), 0);
  // Back in the questionnaire from the forms.
  Window()->SetShownTab(TMainForm::TShownTab::Zeznawik);
  advances = OpenAdvances();
  ASSERT_NE(advances, nullptr);
  TypeInto(advances->ZaliczkiArt44ust1[12], Zl(e.InnyGrudzien));
  r = ToForms();
  pit = r->PIT36LCollection()->GetFormul(0);
  EXPECT_EQ(Amount(pit, 93), Currency::FromUnits(e.InnyGrudzien));
  EXPECT_TRUE(QTest::qWaitFor([&] { return Box(pit, 82)->ErrorCount() > 0; }, 2000));
  Shot(AnnexOf(pit, QStringLiteral("PITB")), QStringLiteral("05_entrepreneur_pitb"));
}

TEST_F(JourneyHouseholdsTest, AnInvestorsPit38FromTwoPit8CWithALossOfPastYears) {
  koltar::testing::TJourneyModalDriver driver;
  driver.Other = &JourneyHouseholdsTest::AcceptChangedData;
  const koltar::testing::THouseholdsInvestor& v = koltar::testing::kHouseholdsInvestor;
  AnswerFirstQuestion({1});
  // Two brokers' PIT-8C through the income menu (the second by the corner's
  // "+"): shares sold at a gain, derivatives at a loss, typed into the
  // payer's forms the questionnaire shows.
  for (int i = 0; i < 2; ++i) AddPayersForm(kogo_podatnika, zeznawik_menu::przych_PIT8C, &JourneyHouseholdsTest::Pit8C);
  ASSERT_EQ(Count(&JourneyHouseholdsTest::Pit8C, kogo_podatnika), 2);
  const struct {
    int index;
    std::uint16_t box;
    int zl;
  } typed[] = {{0, 35, v.AkcjePrzychod}, {0, 36, v.AkcjeKoszty}, {1, 39, v.PochodnePrzychod}, {1, 40, v.PochodneKoszty}};
  for (const auto& t : typed) {
    TIntf<IDataTransferForm> f = PayersForm(&JourneyHouseholdsTest::Pit8C, kogo_podatnika, t.index);
    ASSERT_TRUE(f);
    TIntf<IDataTransferItem> item = f->FindItem(t.box);
    ASSERT_TRUE(item) << t.box;
    item->SetAsCurr(Currency::FromUnits(t.zl));
  }
  Controller()->SaveUndoRedo();
  // The capital gains topic makes the PIT-38; its domestic item shows the
  // brokers' revenue and costs.
  ChooseTopic(kdPod, TSection::Income, zeznawik_menu::przych_kapitaly, false,
              [&] { return Shown<TZeznawikZrodloPIT38Frame>() != nullptr; });
  auto* capital = Shown<TZeznawikZrodloPIT38Frame>();
  ASSERT_NE(capital, nullptr);
  EXPECT_TRUE(capital->PrzychodPolska2->text().startsWith(QStringLiteral("70000,00"))) << capital->PrzychodPolska2->text().toStdString();
  EXPECT_TRUE(capital->KosztyPolska2->text().startsWith(QStringLiteral("55000,00"))) << capital->KosztyPolska2->text().toStdString();
  // The gain is taxed at the rate the investor gives: while it is missing
  // the topic says so on the rate's edit, as the return does.
  auto rateMissing = [&] {
    TZeznawikField* rate = capital->Item() ? capital->Item()->Stawka : nullptr;
    if (!rate) return false;
    for (const TZeznawikMessage& m : rate->UserMessages())
      if (m.Text == QStringLiteral("Nie podano stawki podatku.")) return true;
    return false;
  };
  ASSERT_TRUE(capital->StawkaPodatku->isVisible());
  EXPECT_TRUE(QTest::qWaitFor(rateMissing, 2000)) << Trace();
  TypeInto(capital->StawkaPodatku, QStringLiteral("19"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return !rateMissing(); }, 2000)) << Trace();
  ShotQuestionnaire(QStringLiteral("06a_investor_capital"));
  AcceptTopic(capital);

  TRozliczenie* r = ToForms();
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(r->PIT38Collection()->Count(), 1) << Trace();
  TPITFormul* pit = r->PIT38Collection()->GetFormul(0);
  ASSERT_EQ(r->PIT8CACollection()->Count(), 2);
  ExpectBoxes(r->PIT8CACollection()->GetFormul(0), koltar::testing::kHouseholdsFirstPit8C, "first PIT-8C");
  ExpectBoxes(r->PIT8CACollection()->GetFormul(1), koltar::testing::kHouseholdsSecondPit8C, "second PIT-8C");
  // The loss of past years: no topic of the questionnaire asks it, the
  // return's own box takes it.
  ASSERT_TRUE(Box(pit, 28));
  Box(pit, 28)->SetAsCurr(Currency::FromUnits(v.StrataLatUbieglych));
  // The rate came from the questionnaire.
  ASSERT_TRUE(Box(pit, 30));
  EXPECT_DOUBLE_EQ(Box(pit, 30)->GetAsFloat(), 19.0);
  r->SaveUndoRedoState();
  Window()->UpdateFormulTree();
  Settle();
  ExpectBoxes(pit, koltar::testing::kHouseholdsPit38, "PIT-38");
  Shot(pit, QStringLiteral("06_investor_pit38"));
}

TEST_F(JourneyHouseholdsTest, APitOpStatementIsSentOnItsOwnAndItsFileKeepsTheReceipt) {
  DialogAnswer = QDir(Folder).filePath(QStringLiteral("PIT-OP Anna Kowalska"));
  ScriptAcceptedSend(QStringLiteral("REF-PITOP-HOUSEHOLD"));
  TStatementSteps statement;
  // The statement goes to an office of the Ministry's list.
  Pickers.Then(ProgramSendTesting::PickSendingOffice);
  koltar::testing::TJourneyModalDriver driver;
  driver.Other = [&statement](QWidget* modal) { return statement.Answer(modal); };
  // "Nowe oświadczenie / nowy wniosek" on the start page, then the PIT-OP
  // (a statement of its own: no questionnaire leads to it).
  auto* tile = Window()->findChild<QToolButton*>(QStringLiteral("NowyWniosekTile"));
  ASSERT_NE(tile, nullptr);
  tile->click();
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

// The driver the journeys answer the program's windows with: two message
// boxes of one caller, one after the other, the second made on the stack
// where the first was, are both answered.
TEST(JourneyModalDriverTest, AnswersEveryMessageBoxAlsoOneMadeWhereTheLastWas) {
  koltar::testing::TJourneyModalDriver driver;
  QList<quintptr> where;
  const auto ask = [&where] {
    QMessageBox box(QMessageBox::Question, QStringLiteral("Pytanie"), QStringLiteral("Czy dalej?"),
                    QMessageBox::Yes | QMessageBox::No);
    where << quintptr(&box);
    // A box the driver leaves is closed as "No" after 10 s.
    QTimer::singleShot(10000, &box, [&box] { box.done(QMessageBox::No); });
    return box.exec();
  };
  EXPECT_EQ(ask(), QMessageBox::Yes);
  EXPECT_EQ(ask(), QMessageBox::Yes) << (where.value(0) == where.value(1) ? "at the same address" : "");
  EXPECT_EQ(driver.Log.size(), 2) << driver.Log.join(u'\n').toStdString();
}

}  // namespace Journey_Households_test
