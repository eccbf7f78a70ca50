// The program's field-order parts over the documents that ask for them:
// every document of a settlement of each kind, under every state of the
// boxes its part list depends on (the taxation choice and the spouse's
// PIT/D of a return, seen from the return and from its annexes of every
// owner; the PIT-28 exemption; the PIT/TP answer; the PIT-40A/11A
// strike-outs; the payment kind of the payment orders; first and later
// PIT/O and PIT/BR of a person): each part it names exists, no box comes
// twice, each entry is a box of the document, and every part of the
// program is asked for somewhere.

#include "document/forms/UPITFormuls.h"
#include "formview/tests/FormViewTesting.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uWidokStronFormularzy.h"
#include "platform/ProgramResources.h"
#include "tools/formdump/FormDump.h"
#include "vosk2lib/MessageDigest_5.h"

#include <QApplication>
#include <QDir>
#include <QHash>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

namespace uFieldOrderData_test {

using namespace formview_test;

// The boxes a part list depends on, by the end of their analytic: one
// group of options is one choice (each option alone, or none, is a state);
// a group of one box is ticked or not.
const std::vector<std::vector<const char*>>& ConditionGroups() {
  static const std::vector<std::vector<const char*>> groups = {
      {"PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny",
       "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym.Logiczny",
       "PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZmarlym.Logiczny",
       "PIT36PIT37_SposOpodatkowania.OpodatkowJakoOsSamotnieWychowDzieci.Logiczny"},
      {"PIT36PIT37_ZalacznikPITDDolacza.Malzonek.Logiczny"},
      {"PIT28_ZalacznikPITDDolacza.Malzonek.Logiczny"},
      {"PIT28_CzyZwolnienie.TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal.Logiczny"},
      {"PITTP_ZmianWFunkcjachRyzykachAktywach.Nie.Logiczny"},
      {"PIT40A11A_SkresleniePIT40A.Logiczny"},
      {"PIT40A11A_SkresleniePIT11A.Logiczny"},
      {"USPW_ppFormaPlatnosci.PrzelewKwotyDoOrganuPodatk.Logiczny",
       "USPW_ppFormaPlatnosci.WplataKwotyDoOrganuPodatk.Logiczny"},
  };
  return groups;
}

// One condition group found on a document: its items in group order.
struct TFoundGroup {
  std::vector<TIntf<IDataTransferItem>> Items;
  // A choice of several options has one state per option and "none"; a
  // single box is ticked or not.
  int States() const { return static_cast<int>(Items.size()) + 1; }
  // Writes only the boxes that change (each write recalculates).
  void Apply(int state) const {
    for (std::size_t k = 0; k < Items.size(); ++k)
      if (static_cast<int>(k) != state && Items[k]->GetAsBool()) Items[k]->SetAsBool(false);
    if (state < static_cast<int>(Items.size()) && !Items[static_cast<std::size_t>(state)]->GetAsBool())
      Items[static_cast<std::size_t>(state)]->SetAsBool(true);
  }
};

std::vector<TFoundGroup> GroupsOf(TPITFormul* f) {
  std::vector<TFoundGroup> found;
  IDataTransferForm* form = f->DataTransferForm().get();
  if (!form) return found;
  const QStringList all = f->GetAllFieldAnalytics();
  for (const auto& group : ConditionGroups()) {
    TFoundGroup g;
    for (const char* ending : group) {
      for (const QString& a : all) {
        if (!a.endsWith(QLatin1String(ending), Qt::CaseInsensitive)) continue;
        if (TIntf<IDataTransferItem> item = form->FindItemByAnalytic(a)) {
          g.Items.push_back(item);
          break;
        }
      }
    }
    if (!g.Items.empty()) found.push_back(std::move(g));
  }
  return found;
}

bool Bound(TPITFormul* f);

void WithAnnexes(TPITFormul* f, const std::function<void(TPITFormul*)>& visit) {
  if (Bound(f)) visit(f);
  for (TFormulCollection* c : f->SubFormulCollectionList())
    for (int i = 0; i < c->Count(); ++i) WithAnnexes(c->GetFormul(i), visit);
}

QString ResourceOf(QString part) { return QStringLiteral("FO") + part.remove(QLatin1Char('-')); }

QString Describe(TPITFormul* f) {
  QString d = f->FormulName().Symbol + (f->Kogo() == kogo_malzonka ? QStringLiteral(" (małżonek)") : QString());
  if (auto* annex = dynamic_cast<TPITFormulZal*>(f))
    if (TPITFormul* owner = annex->OwnerFormul()) d += QStringLiteral(" do ") + owner->FormulName().Symbol;
  return d;
}

// Checks the parts the document asks for now; problems go to `faults`.
// A document is checked once per part list it gives.
void CheckParts(TPITFormul* f, QSet<QString>& used, QStringList& faults, QSet<QString>& checked) {
  QStringList parts;
  const QString digest = f->FieldsOrder(parts);
  const QString key = QString::number(reinterpret_cast<quintptr>(f)) + u'/' + digest;
  if (checked.contains(key)) return;
  checked.insert(key);
  IDataTransferForm* form = f->DataTransferForm().get();
  QSet<QString> entries;
  for (const QString& part : parts) {
    const QString name = ResourceOf(part);
    used.insert(name.toUpper());
    if (!ResourceExists(name)) {
      faults << Describe(f) + QStringLiteral(": brak części ") + name;
      continue;
    }
    QStringList lines = LoadResourceText(name).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.back().isEmpty()) lines.removeLast();
    if (lines.isEmpty()) faults << Describe(f) + QStringLiteral(": pusta część ") + name;
    for (QString line : lines) {
      line.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
      line = line.trimmed();
      const QString entry = line.toUpper();
      if (entries.contains(entry)) faults << Describe(f) + QStringLiteral(": drugi raz ") + line + u" w " + name;
      entries.insert(entry);
      // The second copy of the PIT-OP statement takes the statement's
      // order, over boxes bound under names of its own.
      if (f->FormulName().Symbol == QLatin1String("POPBIS_1")) continue;
      if (!form || !form->FindItemByAnalytic(line))
        faults << Describe(f) + QStringLiteral(": nie pole ") + line + QStringLiteral(" (pola dokumentu: ") +
                      f->GetAllFieldAnalytics().value(0) + u')';
    }
  }
}

// Counts the parts the form view loads.
class TCountingServices : public TFixtureServices {
 public:
  int Loads = 0;
  QString FieldOrderText(const QString& name) override {
    ++Loads;
    return IFormViewServices::FieldOrderText(name);
  }
};

// Every part of the program's resources.
QSet<QString> ProgramParts() {
  QSet<QString> parts;
  for (const QString& n : QDir(QStringLiteral(":/koltar/rcdata")).entryList(QDir::Files))
    if (n.startsWith(QLatin1String("FO"), Qt::CaseInsensitive)) parts.insert(n.toUpper());
  return parts;
}

// Each document under every state of its condition groups, and with it its
// annexes (whose parts follow their owner's state).
void VisitEveryState(const std::vector<TPITFormul*>& documents, const std::function<void(TPITFormul*)>& visit) {
  for (TPITFormul* f : documents) {
    const std::vector<TFoundGroup> groups = GroupsOf(f);
    int states = 1;
    for (const TFoundGroup& g : groups) states *= g.States();
    for (int s = 0; s < states; ++s) {
      int rest = s;
      for (const TFoundGroup& g : groups) {
        g.Apply(rest % g.States());
        rest /= g.States();
      }
      // The annexes follow their owner's state; a document without
      // states of its own is visited once, by itself.
      if (groups.empty()) visit(f);
      else WithAnnexes(f, visit);
    }
  }
}

// A document the settlement binds no boxes to (a spouse's form in a
// settlement without a spouse, a second PIT/D of a return) shows nothing
// and has no order to follow.
bool Bound(TPITFormul* f) { return f->DataTransferForm() && f->DataTransferForm()->ItemCount() > 0; }

// A PIT-36 in a settlement that also holds a PIT-37 of its person shares
// that return's scale-return form under the PIT-37's names: a state no
// settlement of a user reaches (a person files one of the two); the
// PIT-36 is checked in a settlement of its own instead.
bool SharesThePit37Form(TPITFormul* f) {
  return dynamic_cast<dokumenty::TPIT36*>(f) && f->GetAllFieldAnalytics().value(0).startsWith(QLatin1String("PIT37."));
}

std::vector<TPITFormul*> DocumentsOf(TRozliczenie& r) {
  std::vector<TPITFormul*> documents;
  ForEachDocument(r, [&documents](TPITFormul* f) {
    if (Bound(f) && !SharesThePit37Form(f)) documents.push_back(f);
  });
  return documents;
}

// A settlement of the kind with a PIT-36 of the taxpayer (and of the
// spouse when they file separately) and two of each of its annexes.
std::unique_ptr<TRozliczenie> Pit36Settlement(TDataTransfer_RodzajRozliczenia kind) {
  auto r = document_test::NewRozliczenie(kind);
  std::vector<TKogoDanePIT> persons{kogo_podatnika};
  if (kind == rrMalzonkowOsobno) persons.push_back(kogo_malzonka);
  for (TKogoDanePIT kogo : persons) {
    TPITFormul* pit36 = nullptr;
    for (int i = 0; i < r->PIT36Collection()->Count() && !pit36; ++i)
      if (r->PIT36Collection()->GetFormul(i)->Kogo() == kogo) pit36 = r->PIT36Collection()->GetFormul(i);
    if (!pit36) pit36 = r->PIT36Collection()->AddFormul(kogo);
    if (!pit36) continue;
    for (TFormulCollection* c : pit36->SubFormulCollectionList())
      for (int k = 0; k < 2; ++k) {
        c->AddFormul(kogo);
        if (kind == rrMalzonkowRazem) c->AddFormul(kogo_malzonka);
      }
  }
  return r;
}

const TDataTransfer_RodzajRozliczenia kKinds[] = {rrPodatnika, rrOsobySamotnieWychowujacejDziecko, rrMalzonkowRazem,
                                                   rrMalzonkowOsobno};

// The parts asked for by the settlements of the kinds checked so far.
QSet<QString>& UsedParts() {
  static QSet<QString> used;
  return used;
}
int& KindsChecked() {
  static int kinds = 0;
  return kinds;
}

// The parts no document asks for in a state the settlement lets it have.
QSet<QString> UnreachableParts() {
  QSet<QString> parts;
  // A settlement without a spouse keeps the individual choice of a PIT-37
  // and a PIT-36: their spouse-less parts of the other choices are never
  // asked for.
  parts.insert(QStringLiteral("FO58844E9794D843CFB5BA02CEACF03825"));
  parts.insert(QStringLiteral("FO622DAF9235584732973463FDB3751ECB"));
  return parts;
}

struct TKindCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
};

class FieldOrderDataTest : public ::testing::TestWithParam<TKindCase> {
 protected:
  void SetUp() override { SetFormViewServices(services); }
  void TearDown() override { SetFormViewServices(nullptr); }
  std::shared_ptr<TCountingServices> services = std::make_shared<TCountingServices>();
};

TEST_P(FieldOrderDataTest, EveryDocumentInEveryStateFindsWholePartsWithoutRepeats) {
  auto r = document_test::NewRozliczenie(GetParam().Kind);
  AddEveryDocument(*r, 2);
  std::vector<TPITFormul*> documents = DocumentsOf(*r);
  ASSERT_GT(documents.size(), 20u);
  auto own36 = Pit36Settlement(GetParam().Kind);
  const std::vector<TPITFormul*> pit36 = DocumentsOf(*own36);
  ASSERT_TRUE(std::any_of(pit36.begin(), pit36.end(), [](TPITFormul* f) { return dynamic_cast<dokumenty::TPIT36*>(f); }));
  documents.insert(documents.end(), pit36.begin(), pit36.end());
  QStringList faults;
  QSet<QString> checked;
  int checks = 0;
  VisitEveryState(documents, [&](TPITFormul* d) {
    CheckParts(d, UsedParts(), faults, checked);
    ++checks;
  });
  EXPECT_GT(checks, static_cast<int>(documents.size()));
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, first: "
                                << faults.mid(0, 20).join(QStringLiteral("\n")).toStdString();

  // Two loads of an unchanged document read its parts once and keep the
  // stamp; the array holds every entry of its parts.
  for (TPITFormul* f : documents) {
    QStringList parts;
    f->FieldsOrder(parts);
    int entries = 0;
    for (const QString& part : parts) {
      const QString text = LoadResourceText(ResourceOf(part));
      entries += static_cast<int>(text.count(QStringLiteral("\r\n")));
    }
    formview::TFormularz formularz;
    formularz.SetPITFormul(f);
    services->Loads = 0;
    ASSERT_NO_THROW(formularz.LoadFieldOrder()) << Describe(f).toStdString();
    const quint64 stamp = formularz.GuidArrayLastModifiedTime();
    ASSERT_NO_THROW(formularz.LoadFieldOrder());
    EXPECT_EQ(services->Loads, static_cast<int>(parts.size())) << Describe(f).toStdString();
    EXPECT_EQ(formularz.GuidArrayLastModifiedTime(), stamp);
    EXPECT_EQ(formularz.FieldsOrderArray().size(), entries) << Describe(f).toStdString();
  }

  // Once every kind has been checked (the whole table run in order): each
  // part of the program was asked for by some document in some state; a
  // part nobody asks for is a mistyped name in the parts table.
  if (++KindsChecked() < static_cast<int>(std::size(kKinds))) return;
  const QSet<QString> parts = ProgramParts();
  ASSERT_GT(parts.size(), 150);
  const QSet<QString> unreachable = UnreachableParts();
  QStringList unused;
  for (const QString& p : parts)
    if (!UsedParts().contains(p) && !unreachable.contains(p)) unused << p;
  unused.sort();
  EXPECT_TRUE(unused.isEmpty()) << unused.join(QLatin1Char(' ')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Kinds, FieldOrderDataTest,
                         ::testing::Values(TKindCase{"Individual", rrPodatnika},
                                           TKindCase{"SingleParent", rrOsobySamotnieWychowujacejDziecko},
                                           TKindCase{"Joint", rrMalzonkowRazem},
                                           TKindCase{"Separate", rrMalzonkowOsobno}),
                         [](const ::testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.Name); });

// Every box with sub-boxes (not a choice) of every document finds its
// sub-field panel by the document's symbol and the box's analytic, and the
// panel names the boxes as the document does (the PIT-36's own boxes too,
// checked in a settlement where it is the person's scale return).
class SubFieldPanelDataTest : public ::testing::TestWithParam<TKindCase> {};

QString PanelOf(const QString& symbol, const QString& analytic) {
  return QStringLiteral("FMX") + MD5String(symbol + analytic).toUpper();
}

// Each box once (a panel may hold its own box again).
void CheckPanels(TPITFormul* f, IDataTransferItem* item, QSet<QString>& seen, QStringList& faults, int& found) {
  const QString analytic = item->GetAnalytic();
  if (seen.contains(analytic)) return;
  seen.insert(analytic);
  for (int s = 0; s < item->SubfieldCount(); ++s)
    if (TIntf<IDataTransferItem> sub = item->GetSubField(s)) CheckPanels(f, sub.get(), seen, faults, found);
  if (item->SubfieldCount() < 1 || item->GetIsDuplikat() || dynamic_cast<IDataTransferBits*>(item)) return;
  const QString name = PanelOf(f->FormulName().Symbol, analytic);
  if (!ResourceExists(name)) {
    faults << Describe(f) + QStringLiteral(": ") + analytic;
    return;
  }
  ++found;
  const QString own = QStringLiteral("AnalysisClassName = '{") + analytic.section(QLatin1Char('.'), 0, 0) + QLatin1Char('.');
  for (const QString& line : LoadResourceText(name).split(QStringLiteral("\r\n")))
    if (line.contains(QStringLiteral("AnalysisClassName")) && !line.contains(own))
      faults << Describe(f) + QStringLiteral(": ") + analytic + QStringLiteral(" names ") + line.trimmed();
}

TEST_P(SubFieldPanelDataTest, EveryBoxWithSubBoxesFindsItsPanelUnderTheDocumentsNames) {
  auto r = document_test::NewRozliczenie(GetParam().Kind);
  AddEveryDocument(*r, 1);
  std::vector<TPITFormul*> documents = DocumentsOf(*r);
  auto own36 = Pit36Settlement(GetParam().Kind);
  for (TPITFormul* f : DocumentsOf(*own36))
    if (dynamic_cast<dokumenty::TPIT36*>(f)) documents.push_back(f);
  QStringList faults;
  int found = 0, pit36 = 0;
  for (TPITFormul* f : documents) {
    IDataTransferForm* form = f->DataTransferForm().get();
    const int before = found;
    QSet<QString> seen;
    for (int i = 0; i < form->ItemCount(); ++i)
      if (TIntf<IDataTransferItem> item = form->GetItem(i)) CheckPanels(f, item.get(), seen, faults, found);
    if (dynamic_cast<dokumenty::TPIT36*>(f)) pit36 += found - before;
  }
  faults.removeDuplicates();
  EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, first: "
                                << faults.mid(0, 20).join(QStringLiteral("\n")).toStdString();
  EXPECT_GT(found, 100);
  EXPECT_GT(pit36, 10);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SubFieldPanelDataTest,
                         ::testing::Values(TKindCase{"Individual", rrPodatnika}, TKindCase{"Joint", rrMalzonkowRazem},
                                           TKindCase{"Separate", rrMalzonkowOsobno}),
                         [](const ::testing::TestParamInfo<TKindCase>& info) { return std::string(info.param.Name); });

// The Tab key over the first boxes of a return shown in the program's own
// pages: each box in the form's order, a check box of a choice in its
// place, the surname before its "no spouse" tick (a sub-box in the
// surname's panel) and both before the first name.
struct TTabCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  bool Pit36;
  // The box symbols the keyboard stops on, from box 1 on.
  std::vector<const char*> Stops;
};

class FieldOrderTabTest : public ::testing::TestWithParam<TTabCase> {
 protected:
  void SetUp() override {
    SetFormViewServices(services);
    services->FormulSettings.FormulThreadRender = false;
  }
  void TearDown() override {
    view.reset();
    SetActivePITFormul(nullptr, false);
    SetFormViewServices(nullptr);
    ClearUserSymbolCache();
  }
  // The symbol of the box that has the keyboard ("" for none).
  static QString Active() {
    TFormulControl* c = GetActiveFormulControl();
    return c && c->DataTransferItem() ? c->DataTransferItem()->GetSymbol() : QString();
  }
  std::shared_ptr<TFixtureServices> services = std::make_shared<TFixtureServices>();
  std::unique_ptr<TWidokStronFormularzy> view;
};

TEST_P(FieldOrderTabTest, TabGoesFromBoxToBoxInTheFormsOrder) {
  const TTabCase& c = GetParam();
  std::unique_ptr<TRozliczenie> r = c.Pit36 ? Pit36Settlement(c.Kind) : document_test::NewRozliczenie(c.Kind);
  TPITFormul* formul = nullptr;
  TFormulCollection* returns = c.Pit36 ? static_cast<TFormulCollection*>(r->PIT36Collection())
                                        : static_cast<TFormulCollection*>(r->PIT37Collection());
  if (returns->Count() == 0 && !c.Pit36) returns->AddExternal(kogo_podatnika);
  for (int i = 0; i < returns->Count() && !formul; ++i)
    if (returns->GetFormul(i)->Kogo() == kogo_podatnika && Bound(returns->GetFormul(i)) &&
        !SharesThePit37Form(returns->GetFormul(i)))
      formul = returns->GetFormul(i);
  ASSERT_NE(formul, nullptr);
  services->Settlement = r.get();
  view = std::make_unique<TWidokStronFormularzy>(nullptr);
  view->resize(820, 900);
  view->AddFormul(formul);
  view->show();
  view->RefreshAllComponents(false);
  SetActivePITFormul(formul, false);
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

  TFormulControl* first = nullptr;
  for (TFormulControl* control : view->Formularze()[0]->StronyFormularza()[0]->ControlList())
    if (control->CIFSymbol() == QLatin1String("1")) first = control;
  ASSERT_NE(first, nullptr);
  first->SetFocus();
  ASSERT_TRUE(QTest::qWaitFor([] { return Active() == QLatin1String("1"); }, 2000));
  QStringList stops{Active()};
  QStringList expected;
  for (const char* s : c.Stops) expected << QString::fromLatin1(s);
  while (stops.size() < expected.size()) {
    const QString from = Active();
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr) << "after " << from.toStdString();
    QTest::keyClick(f, Qt::Key_Tab);
    (void)QTest::qWaitFor([&] { return Active() != from; }, 1000);
    stops << Active();
  }
  EXPECT_EQ(stops, expected);
  // Shift+Tab walks the same boxes back.
  QStringList back{Active()};
  while (back.size() < expected.size()) {
    const QString from = Active();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    (void)QTest::qWaitFor([&] { return Active() != from; }, 1000);
    back.prepend(Active());
  }
  EXPECT_EQ(back, expected);
}

// Box 3 of the return is 600; the strike-outs of the identifiers stand
// before box 1; the taxation choice (6) and the year (5) are computed.
INSTANTIATE_TEST_SUITE_P(
    Returns, FieldOrderTabTest,
    ::testing::Values(
        TTabCase{"Pit37Individual", rrPodatnika, false,
                 {"1", "600", "7_1", "9", "10_1", "10_2", "11", "1011", "12", "13", "14", "15"}},
        TTabCase{"Pit37SingleParent", rrOsobySamotnieWychowujacejDziecko, false,
                 {"1", "600", "7_1", "9", "10_1", "10_2", "11", "1011", "12", "13"}},
        // A spouse's return has no "no spouse" tick: the surname, then the
        // first name.
        TTabCase{"Pit37Joint", rrMalzonkowRazem, false, {"1", "600", "7_1", "9", "10_1", "10_2", "11", "12", "13"}},
        TTabCase{"Pit36Individual", rrPodatnika, true,
                 {"1", "600", "7_1", "9", "10_1", "10_2", "11", "1011", "12", "13"}}),
    [](const ::testing::TestParamInfo<TTabCase>& info) { return std::string(info.param.Name); });

// Which boxes with sub-boxes hold their sum (and so are passed by Tab
// while their panel shows): amounts made of amounts; not a text, nor an
// amount whose part is a choice.
struct TPartsCase {
  const char* Form;
  const char* Box;
  bool Made;
};

TEST(MadeOfItsPartsTest, OnlyAnAmountWithAnAmountAmongItsPartsIsTheirSum) {
  auto r = document_test::NewRozliczenie(rrPodatnika);
  if (r->PIT37Collection()->Count() == 0) r->PIT37Collection()->AddExternal(kogo_podatnika);
  TPITFormul* pit36l = r->PIT36LCollection()->AddFormul(kogo_podatnika);
  ASSERT_NE(pit36l, nullptr);
  const std::map<QString, IDataTransferForm*> forms = {
      {QStringLiteral("PIT-37"), r->PIT37Collection()->GetFormul(0)->DataTransferForm().get()},
      {QStringLiteral("PIT-36L"), pit36l->DataTransferForm().get()}};
  const TPartsCase cases[] = {
      {"PIT-37", "11", false},    // the surname with its "no spouse" tick
      {"PIT-37", "137", false},   // the organisation's number with its name
      {"PIT-37", "38", true},     // the costs of their kinds
      {"PIT-37", "138", true},    // the 1 % amount with its cap
      {"PIT-37", "36", false},
      {"PIT-36L", "51", false},    // the spouse's post office with the "same address" tick
      {"PIT-36L", "45", true},    // the relief of its amounts
  };
  for (const TPartsCase& c : cases) {
    TIntf<IDataTransferItem> item = ItemBySymbol(forms.at(QString::fromLatin1(c.Form)), QString::fromLatin1(c.Box));
    ASSERT_TRUE(item) << c.Form << " " << c.Box;
    ASSERT_GT(item->SubfieldCount(), 0) << c.Form << " " << c.Box;
    EXPECT_EQ(IsMadeOfItsParts(item.get()), c.Made) << c.Form << " " << c.Box;
  }
}

// The PIT-36's own pages carry its own boxes (business, rental and sale of
// other things revenues), and an amount typed into one of them in the form
// view reaches the PIT-36's item.
TEST(Pit36PagesTest, OwnBoxesAreShownAndATypedAmountReachesThePit36) {
  auto services = std::make_shared<TFixtureServices>();
  SetFormViewServices(services);
  services->FormulSettings.FormulThreadRender = false;
  auto r = Pit36Settlement(rrPodatnika);
  TPITFormul* pit36 = nullptr;
  for (int i = 0; i < r->PIT36Collection()->Count() && !pit36; ++i)
    if (r->PIT36Collection()->GetFormul(i)->Kogo() == kogo_podatnika) pit36 = r->PIT36Collection()->GetFormul(i);
  ASSERT_NE(pit36, nullptr);
  ASSERT_FALSE(SharesThePit37Form(pit36));
  services->Settlement = r.get();
  auto view = std::make_unique<TWidokStronFormularzy>(nullptr);
  view->resize(820, 900);
  view->AddFormul(pit36);
  view->show();
  view->RefreshAllComponents(false);
  view->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));

  QHash<QString, TFormulControl*> controls;  // by analytic
  for (auto* page : view->Formularze()[0]->StronyFormularza())
    for (TFormulControl* control : page->ControlList())
      if (control->DataTransferItem()) controls.insert(control->DataTransferItem()->GetAnalytic(), control);
  const QString p = QStringLiteral("PIT36.PIT36PIT37.Podatnik.");
  for (const char* own : {"PIT36_PrzychDG", "PIT36_KosztyDG", "PIT36_ZalDG", "PIT36_PrzychNajem", "PIT36_PrzychDSPR",
                          "PIT36_PrzychOdplatZbycInnychRzeczy", "PIT36PIT37_PrzychSP"})
    EXPECT_TRUE(controls.contains(p + QLatin1String(own) + QStringLiteral(".Kwota"))) << own;

  TFormulControl* control = controls.value(p + QStringLiteral("PIT36_ZalNajem.Kwota"));
  ASSERT_NE(control, nullptr);
  auto* edit = dynamic_cast<TFormulEdit*>(control->ControlInterface());
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(QTest::qWaitFor([edit] { return edit->hasFocus(); }, 2000));
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("1234"));
  edit->clearFocus();
  TIntf<IDataTransferItem> item = pit36->DataTransferForm()->FindItemByAnalytic(p + QStringLiteral("PIT36_ZalNajem.Kwota"));
  ASSERT_TRUE(item);
  EXPECT_EQ(item->GetInputValue(), QStringLiteral("1234"));
  EXPECT_EQ(item->ErrorCount(), 0);
  view.reset();
  SetActivePITFormul(nullptr, false);
  SetFormViewServices(nullptr);
  ClearUserSymbolCache();
}

}  // namespace uFieldOrderData_test
