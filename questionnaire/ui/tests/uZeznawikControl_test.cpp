/*
 * Checks the binder that joins an edit to a questionnaire field: confirming and writing a text,
 * showing the field's value, choosing from pickers, completing from history and showing callouts.
 * TConfirmFixture builds a real controller over a settlement, because the confirmations depend on
 * which returns exist. TFieldsFixture gives four fields with one edit each over fake nodes that
 * count their writes. Dialogs are answered by scripts that are filled before the action that opens
 * them. Work put off until after a click is awaited with a time limit.
 */
#include "questionnaire/ui/tests/ZeznawikControlsTesting.h"

#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/ui/uZeznawikCallouts.h"
#include "questionnaire/ui/uZeznawikMessagesPanel.h"

#include "document/URozliczenie.h"
#include "formview/uFormView.h"
#include "formview/uFormulSettings.h"
#include "platform/FieldSymbol.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QCheckBox>
#include <QTest>

#include <gtest/gtest.h>

namespace uZeznawikControl_test {

using namespace zwkui_test;
using namespace zwkcontrols_test;
using uZeznawik::TZeznawik;

// --- the confirmations ------------------------------------------------------------------------------

// A settlement of the given kind with only the taxpayer's PIT-37, a
// controller over it and one stand-in topic item of the given person.
struct TConfirmFixture {
  // The person is set in the fake model before AddItem, so the new item already belongs to that
  // person when the field is confirmed.
  TConfirmFixture(TDataTransfer_RodzajRozliczenia Kind, TKogoDane Kogo)
      : Rozliczenie(std::make_unique<TRozliczenie>(Kind)) {
    TIntf<IDataTransferSet> set = Rozliczenie->DataTransferSet();
    Z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    Z->Refresh(true, set);
    Col = new TFakeCollection;
    Col->NewKogo = Kogo;
    Collection = TZeznawikBaseClass::Make<TStandInCollection>(Z, TIntf<IZezCollection>(Col.get()), Kogo);
    Item = dynamic_cast<TStandInItem*>(Collection->AddItem());
    // The set keeps a form only while someone holds it.
    PIT37 = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  }
  // The edit goes before the controller that owns its field. The held PIT-37 is let go before the
  // controller is detached from the settlement and freed.
  ~TConfirmFixture() {
    Edit.reset();
    PIT37.reset();
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
  }
  // Passes false where the constructor passes true, so that asking for the form does not create
  // it.
  bool TaxpayerPIT37Exists() {
    return bool(Z->ZeznawikIntf()->GetZestaw()->GetPITSkala(kogo_podatnika, false, rp_PIT37));
  }
  // Either of the two scale returns counts for the spouse. The test needs neither to exist at the
  // start.
  bool SpouseScaleExists() {
    TIntf<IDataTransferSet> set = Z->ZeznawikIntf()->GetZestaw();
    return bool(set->GetPITSkala(kogo_malzonka, false, rp_PIT37)) || bool(set->GetPITSkala(kogo_malzonka, false, rp_PIT36));
  }
  THostScope Host;
  std::unique_ptr<TRozliczenie> Rozliczenie;
  TZeznawik* Z;
  TIntf<IDataTransferPITSkala> PIT37;
  TIntf<TFakeCollection> Col;
  TStandInCollection* Collection;
  TStandInItem* Item;
  std::unique_ptr<TStubEdit> Edit;
};

// One confirmation with the answers given to it and the questions expected from it. SwitchOk and
// SpouseOk are replies of the host, while BoxAnswers go to the message boxes. BoxTexts and
// BoxButtons run in step, one entry for each box shown.
struct TConfirmCase {
  const char* Name;
  TDataTransfer_RodzajRozliczenia Kind;
  TKogoDane Kogo;
  bool Switch;
  TZeznawikFormulRequire Require;
  bool SwitchOk, SpouseOk;
  QStringList BoxAnswers;     // the message boxes' answers in order
  QStringList Asked;          // the host's questions, in order
  QStringList BoxTexts;       // the boxes shown (first line of their text)
  QList<QStringList> BoxButtons;
  bool Written;
};

void PrintTo(const TConfirmCase& c, std::ostream* os) { *os << c.Name; }

const QString kSkala = QStringLiteral("Odliczenie od skali podatkowej wymaga utworzenia zeznania PIT-36/37.");
const QString kLiniowka = QStringLiteral("Odliczenie od podatku liniowego wymaga utworzenia zeznania PIT-36L.");
const QString kRyczalt = QStringLiteral("Odliczenie od ryczałtu wymaga utworzenia zeznania PIT-28.");
const QStringList kTakNie = {QStringLiteral("Tak"), QStringLiteral("Nie")};
const QStringList kOk = {QStringLiteral("Ok")};

class ZeznawikConfirmTest : public ::testing::TestWithParam<TConfirmCase> {};

TEST_P(ZeznawikConfirmTest, QuestionsAreAskedInOrderAndARefusalKeepsTheField) {
  const TConfirmCase& c = GetParam();
  TConfirmFixture fx(c.Kind, c.Kogo);
  ASSERT_TRUE(fx.Item);
  // The table relies on this start: the taxpayer's PIT-37 exists and no scale return of the spouse
  // does. Without it the cases that accept silently would prove nothing.
  ASSERT_TRUE(fx.TaxpayerPIT37Exists());
  ASSERT_FALSE(fx.SpouseScaleExists());
  fx.Host.Host->SwitchOk = c.SwitchOk;
  fx.Host.Host->SpouseOk = c.SpouseOk;
  TZeznawikField* field = fx.Item->Opis;
  field->SetPrzelacznik0005927b(c.Switch);
  fx.Edit = std::make_unique<TStubEdit>(nullptr);
  TZeznawikControl* b = fx.Edit->Binder.get();
  b->SetZeznawikField(field);
  b->FormulRequire = c.Require;
  TMessageBoxScript script;
  // Answers are queued before ConfirmAndPost, which opens the boxes and waits for each of them.
  for (const QString& a : c.BoxAnswers) script.Answer(a);
  // The count is taken after binding, so a write made while the control was being set up is not
  // counted as the posted one.
  const int writes = fx.Item->ZezNode() ? dynamic_cast<TFakeItem*>(fx.Item->ZezNode().get())->Opis->Writes : 0;
  // Changes just the edit. The field gets the text when ConfirmAndPost accepts it.
  fx.Edit->setText(QStringLiteral("Nowy opis"));

  EXPECT_EQ(b->ConfirmAndPost(), c.Written);

  EXPECT_EQ(fx.Host.Host->Asked, c.Asked);
  ASSERT_EQ(script.Requests().size(), c.BoxTexts.size());
  for (int i = 0; i < c.BoxTexts.size(); ++i) {
    // The text after the first line break is left out of the comparison, so the table holds one
    // sentence for each box.
    EXPECT_EQ(script.Requests()[i].Text.split(QStringLiteral("\r\n")).first(), c.BoxTexts[i]);
    EXPECT_EQ(script.Requests()[i].Buttons, c.BoxButtons[i]);
    EXPECT_EQ(script.Requests()[i].Title, QStringLiteral("Zeznawik PIT 2017"));
  }
  auto* node = dynamic_cast<TFakeItem*>(fx.Item->ZezNode().get());
  // A refusal must leave the node unwritten, so the check covers the write itself as well as the
  // returned value.
  EXPECT_EQ(node->Opis->Writes > writes, c.Written);
  // A refusal shows the field's value again.
  EXPECT_EQ(fx.Edit->text(), c.Written ? QStringLiteral("Nowy opis") : QString());
}

const QString kLost = TZeznawikControl::kFormulWillBeDeletedMessage;

// The order is switch, spouse, then form, and the first refusal ends it. The first two are asked
// for kdMal; with kdPod the item is written although both host replies are false. Under
// rrMalzonkowRazem the taxpayer's PIT-37 also satisfies afrSkalaMalzonek, while under
// rrMalzonkowOsobno the same need brings up a box. "Nie" and a closed box, given as an empty
// answer, both lead to the second notice with a single Ok and to no write.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikConfirmTest,
    ::testing::Values(
        TConfirmCase{"RefusedSwitchSkipsTheOtherTwo", rrMalzonkowRazem, kdMal, true, afrLiniowkaMalzonek, false, true,
                     {}, {QStringLiteral("5927b:Przychód")}, {}, {}, false},
        TConfirmCase{"SwitchThenSpouseThenForm", rrMalzonkowRazem, kdMal, true, afrRyczaltMalzonek, true, true,
                     {QStringLiteral("Tak")}, {QStringLiteral("5927b:Przychód"), QStringLiteral("5674")}, {kRyczalt},
                     {kTakNie}, true},
        TConfirmCase{"SwitchFlagOfTheTaxpayerIsNotAsked", rrMalzonkowRazem, kdPod, true, afrNone, false, false, {}, {},
                     {}, {}, true},
        TConfirmCase{"RefusedSpouseQuestion", rrMalzonkowRazem, kdMal, false, afrNone, true, false, {},
                     {QStringLiteral("5674")}, {}, {}, false},
        TConfirmCase{"JointFilingWithTheTaxpayersPIT37AcceptsWithoutAsking", rrMalzonkowRazem, kdPod, false,
                     afrSkalaMalzonek, true, true, {}, {}, {}, {}, true},
        TConfirmCase{"SeparateFilingAsksAndTakAccepts", rrMalzonkowOsobno, kdPod, false, afrSkalaMalzonek, true, true,
                     {QStringLiteral("Tak")}, {}, {kSkala}, {kTakNie}, true},
        TConfirmCase{"NieShowsTheLostDataNoticeWithOneOk", rrMalzonkowOsobno, kdPod, false, afrSkalaMalzonek, true,
                     true, {QStringLiteral("Nie"), QStringLiteral("Ok")}, {}, {kSkala, kLost}, {kTakNie, kOk}, false},
        TConfirmCase{"ExistingTaxpayerReturnAccepts", rrMalzonkowOsobno, kdPod, false, afrSkalaPodatnik, true, true,
                     {}, {}, {}, {}, true},
        TConfirmCase{"MissingFlatRateReturnClosedBoxRefuses", rrPodatnika, kdPod, false, afrLiniowkaPodatnik, true,
                     true, {QString(), QStringLiteral("Ok")}, {}, {kLiniowka, kLost}, {kTakNie, kOk}, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// --- showing the field -------------------------------------------------------------------------------

// A text answer without a sum (the tax-office picker needs one).
class TPlainText : public TFakeText {
 public:
  bool GetSumatorEnabled() override { return false; }
};

// Four nodes, fields and edits joined by index: Edits[2] shows Fields[2], which reads Nodes[2].
// The picker tests use 0 as the picked edit and the others for the rest of the address.
struct TFieldsFixture {
  TFieldsFixture() {
    for (int i = 0; i < 4; ++i) {
      Nodes.emplace_back(new TPlainText);
      Fields.push_back(TZeznawikBaseClass::Make<TZeznawikField>(Holder.Z, TIntf<IZezField>(Nodes.back().get())));
      Edits.push_back(std::make_unique<TStubEdit>(&Window));
      Edits.back()->Binder->SetZeznawikField(Fields.back());
    }
  }
  // Edits are destroyed first, so they let go of their fields before those are freed and leave the
  // window before it is destroyed.
  ~TFieldsFixture() {
    Edits.clear();
    for (auto* f : Fields) f->Free();
  }
  THostScope Host;
  QWidget Window;
  TControllerHolder Holder;
  std::vector<TIntf<TFakeText>> Nodes;
  std::vector<TZeznawikField*> Fields;
  std::vector<std::unique_ptr<TStubEdit>> Edits;
};

TEST(ZeznawikControl, ShowsFormattedTextUnfocusedAndRawInputFocused) {
  THostScope host;
  TControllerHolder holder;
  TIntf<TFakeCurrency> node(new TFakeCurrency);
  node->Value = QStringLiteral("1234,5");
  TZeznawikField* field = TZeznawikBaseClass::Make<TZeznawikField>(holder.Z, TIntf<IZezField>(node.get()));
  TStubEdit edit(nullptr);
  edit.Binder->SetZeznawikField(field);
  EXPECT_EQ(edit.text(), field->AsFormatText());
  EXPECT_TRUE(edit.text().endsWith(QStringLiteral(" zł")));
  // Taking the focus switches the display from the formatted amount to the input form, so "zł"
  // must be absent while the user types.
  edit.Focus();
  edit.Binder->RefreshFromField();
  EXPECT_EQ(edit.text(), field->AsText());
  // A sum shows as such while focused, and the edit is read-only.
  node->Sum = QStringLiteral("1000\n234,5");
  edit.Binder->RefreshFromField();
  EXPECT_TRUE(edit.text().startsWith(QStringLiteral("Suma=")));
  EXPECT_TRUE(edit.isReadOnly());
  // A result field's control is disabled.
  node->IsResult = true;
  edit.Binder->RefreshFromField();
  EXPECT_FALSE(edit.isEnabled());
  edit.Unfocus();
  // Freed while the edit is still bound. The binder has to drop its pointer, otherwise the edit's
  // later destruction would meet a dead field.
  field->Free();
  // The field went first: the binder forgot it and shows nothing.
  EXPECT_EQ(edit.Binder->ZeznawikField(), nullptr);
  EXPECT_EQ(edit.text(), QString());
}

TEST(ZeznawikControl, AFieldTakenByAnotherControlStillTellsItWhenItGoes) {
  THostScope host;
  TControllerHolder holder;
  TIntf<TFakeText> node(new TFakeText);
  TZeznawikField* field = TZeznawikBaseClass::Make<TZeznawikField>(holder.Z, TIntf<IZezField>(node.get()));
  auto first = std::make_unique<TStubEdit>(nullptr);
  TStubEdit second(nullptr);
  first->Binder->SetZeznawikField(field);
  second.Binder->SetZeznawikField(field);
  // The first edit is destroyed after the second has taken the field. Its clean-up must not cut
  // the link to the second, or the field could not tell that one when it is freed.
  first.reset();
  field->Free();
  EXPECT_EQ(second.Binder->ZeznawikField(), nullptr);
}

TEST(ZeznawikControl, RebindingDropsTheOldFieldsUpdates) {
  TFieldsFixture fx;
  TStubEdit& e = *fx.Edits[0];
  // Edits[0] leaves its own field and takes the one that Edits[1] was showing, so one step tests
  // both letting go and taking over.
  e.Binder->SetZeznawikField(fx.Fields[1]);
  fx.Nodes[0]->Value = QStringLiteral("stare");
  // An update of the old field must not reach the edit any more, so its text stays empty.
  fx.Fields[0]->UpdateControls();
  EXPECT_EQ(e.text(), QString());
  fx.Nodes[1]->Value = QStringLiteral("nowe");
  fx.Fields[1]->UpdateControls();
  EXPECT_EQ(e.text(), QStringLiteral("nowe"));
  // The field names the control that bound it last, not the edit it started with.
  EXPECT_EQ(fx.Fields[1]->ZeznawikControl(), &e);
}

// --- pickers -------------------------------------------------------------------------------------------

enum class TPick { Kraj, KrajBezPolski, Wojewodztwo, Powiat, Gmina, NrDzialu, USNazwa, USAdres };

// Names the picker, the list it must ask for and the text expected in each of the four edits
// afterwards.
struct TPickerCase {
  const char* Name;
  TPick Pick;
  TListType Expected;
  QStringList Texts;  // the picked edit, country, voivodeship, county ("-": untouched)
};

void PrintTo(const TPickerCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikPickerTest : public ::testing::TestWithParam<TPickerCase> {};

// Answers the picker with the entry at index 1, then checks every node for its value and its
// number of writes. The commune entry, for example, fills the four edits with Mokotów, Polska,
// mazowieckie and Warszawa.
TEST_P(ZeznawikPickerTest, ChoiceFillsTheEditAndItsAddressEditsEachPosted) {
  const TPickerCase& c = GetParam();
  TFieldsFixture fx;
  TTooltipServicesScope services;
  TFakeDictionaries& d = services.Services->Dict;
  d.Kraje_ = {{QStringLiteral("DE"), QStringLiteral("Niemcy")}, {QStringLiteral("CZ"), QStringLiteral("Czechy")}};
  d.Woj = {{QStringLiteral("02"), QStringLiteral("dolnośląskie")}, {QStringLiteral("14"), QStringLiteral("mazowieckie")}};
  d.Pow = {{QStringLiteral("0201"), QStringLiteral("bolesławiecki"), QStringLiteral("dolnośląskie")},
           {QStringLiteral("1465"), QStringLiteral("Warszawa"), QStringLiteral("mazowieckie")}};
  d.Gmi = {{QStringLiteral("020101"), QStringLiteral("Bolesławiec"), QStringLiteral("bolesławiecki"),
            QStringLiteral("dolnośląskie")},
           {QStringLiteral("146501"), QStringLiteral("Mokotów"), QStringLiteral("Warszawa"),
            QStringLiteral("mazowieckie")}};
  d.DSPR = {{1, QStringLiteral("1"), QStringLiteral("Uprawy")}, {2, QStringLiteral("1.2"), QStringLiteral("Pieczarki")}};
  TUrzadSkarbowyRecord us;
  us.Nazwa = QStringLiteral("Urząd Skarbowy Warszawa-Mokotów");
  us.Adres = QStringLiteral("ul. Postępu 16A");
  // An empty record takes index 0, so that the office chosen by index 1 is the filled one.
  d.US = {TUrzadSkarbowyRecord{}, us};

  TZeznawikControl* b = fx.Edits[0]->Binder.get();
  // The picked control knows its address edits through these links. A country pick leaves them
  // alone, and a county pick fills the country and the voivodeship but not its own link.
  b->Kraj = fx.Edits[1]->Binder.get();
  b->Wojewodztwo = fx.Edits[2]->Binder.get();
  b->Powiat = fx.Edits[3]->Binder.get();
  // One list is enabled in each case, so the type of the request shows which flag it came from.
  switch (c.Pick) {
    case TPick::Kraj: b->CountryListEnabled = true; break;
    case TPick::KrajBezPolski: b->CountryWidthoutPolskaListEnabled = true; break;
    case TPick::Wojewodztwo: b->WojewodztwoListEnabled = true; break;
    case TPick::Powiat: b->PowiatListEnabled = true; break;
    case TPick::Gmina: b->GminaListEnabled = true; break;
    case TPick::NrDzialu: b->NrDzialuListEnabled = true; break;
    case TPick::USNazwa:
    case TPick::USAdres: b->UrzadSkarbowyListEnabled = true; break;
  }
  TTooltipScript script;
  script.Then([&c](TTooltipRequest& r) {
    r.Index = 1;
    // Both tax-office cases choose the same record. This flag decides whether its name or its
    // address goes into the edit.
    r.OfficeLine = c.Pick == TPick::USNazwa;
    return true;
  });
  // Binding may already have refreshed the controller, so the count is compared with its value
  // just before the pick.
  const int refreshes = fx.Holder.Z->UpdateCount;
  b->StartPicker();
  EXPECT_TRUE(fx.Nodes[0]->Writes == 0) << "the picker waits for the click to end";
  EXPECT_TRUE(QTest::qWaitFor([&] { return script.Requests().size() == 1; }, 2000));
  EXPECT_EQ(script.Requests()[0].ListType, c.Expected);
  for (int i = 0; i < 4; ++i) {
    if (c.Texts[i] == u"-") {
      // The "-" mark requires that the node was not written at all, which is stricter than finding
      // it empty.
      EXPECT_EQ(fx.Nodes[i]->Writes, 0) << i;
    } else {
      EXPECT_EQ(fx.Nodes[i]->Value.toString(), c.Texts[i]) << i;
      // One write for each filled edit: a value posted twice would fail here even though the text
      // is right.
      EXPECT_EQ(fx.Nodes[i]->Writes, 1) << i;
    }
  }
  // The area pickers refresh the questionnaire once at the end.
  if (c.Texts[1] != u"-") {
    EXPECT_EQ(fx.Holder.Z->UpdateCount, refreshes + 1);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikPickerTest,
    ::testing::Values(
        TPickerCase{"Country", TPick::Kraj, ltKraj, {QStringLiteral("Czechy"), "-", "-", "-"}},
        TPickerCase{"CountryWithoutPoland", TPick::KrajBezPolski, ltKrajWithoutPolska,
                    {QStringLiteral("Czechy"), "-", "-", "-"}},
        TPickerCase{"Voivodeship", TPick::Wojewodztwo, ltWojewodztwo,
                    {QStringLiteral("mazowieckie"), QStringLiteral("Polska"), "-", "-"}},
        TPickerCase{"County", TPick::Powiat, ltPowiat,
                    {QStringLiteral("Warszawa"), QStringLiteral("Polska"), QStringLiteral("mazowieckie"), "-"}},
        TPickerCase{"Commune", TPick::Gmina, ltGmina,
                    {QStringLiteral("Mokotów"), QStringLiteral("Polska"), QStringLiteral("mazowieckie"),
                     QStringLiteral("Warszawa")}},
        TPickerCase{"SpecialProductionSection", TPick::NrDzialu, ltNumerWyboruDSPR,
                    {QStringLiteral("1.2"), "-", "-", "-"}},
        TPickerCase{"TaxOfficeName", TPick::USNazwa, ltUS,
                    {QStringLiteral("Urząd Skarbowy Warszawa-Mokotów"), "-", "-", "-"}},
        TPickerCase{"TaxOfficeAddress", TPick::USAdres, ltUS, {QStringLiteral("ul. Postępu 16A"), "-", "-", "-"}}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(ZeznawikPicker, ClosedWithoutAChoiceWritesNothing) {
  TFieldsFixture fx;
  TTooltipServicesScope services;
  // There is an entry to choose, so the absence of writes comes from the cancelled window and not
  // from an empty list.
  services.Services->Dict.Gmi = {{QStringLiteral("1"), QStringLiteral("Gmina"), QStringLiteral("P"), QStringLiteral("W")}};
  TZeznawikControl* b = fx.Edits[0]->Binder.get();
  b->GminaListEnabled = true;
  b->Kraj = fx.Edits[1]->Binder.get();
  fx.Edits[0]->setText(QStringLiteral("Gm"));
  TTooltipScript script;
  script.Cancel();
  b->StartPicker();
  EXPECT_TRUE(QTest::qWaitFor([&] { return script.Requests().size() == 1; }, 2000));
  // The text typed so far is passed to the picker, although it has not been posted to the field.
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Gm"));
  // Covers the linked country too, which a completed commune pick would have filled.
  EXPECT_EQ(fx.Nodes[0]->Writes + fx.Nodes[1]->Writes, 0);
  EXPECT_EQ(fx.Edits[0]->text(), QStringLiteral("Gm"));
}

// --- auto-completion ---------------------------------------------------------------------------------

struct TMatchCase {
  const char* Name;
  QString Typed;
  int Max;
  QStringList Expected;
};

void PrintTo(const TMatchCase& c, std::ostream* os) { *os << c.Name; }

class ZeznawikHistoryMatchTest : public ::testing::TestWithParam<TMatchCase> {};

// Entries of the linked symbol are searched together with the own ones: "Wadowice" comes from
// there. The list is sorted without regard to case and then cut, so a limit of 2 keeps "Wa" and
// "Wadowice".
TEST_P(ZeznawikHistoryMatchTest, PrefixInAnyCaseSortedAndCut) {
  auto linked = std::make_shared<TFieldSymbol>();
  linked->Items = {QStringLiteral("Wadowice"), QStringLiteral("Kraków")};
  TFieldSymbol s;
  s.Items = {QStringLiteral("warszawa"), QStringLiteral("WAŁCZ"), QStringLiteral("Wa"), QStringLiteral("Gdańsk"),
             QStringLiteral("Wałbrzych")};
  s.Linked = {linked};
  EXPECT_EQ(ZeznawikHistoryMatches(&s, GetParam().Typed, GetParam().Max), GetParam().Expected);
}

// "Wałbrzych" is expected after "warszawa", which is the order of character codes and not of the
// Polish alphabet, where ł comes before r. An empty text matches nothing, although it is a prefix
// of every entry.
INSTANTIATE_TEST_SUITE_P(
    Table, ZeznawikHistoryMatchTest,
    ::testing::Values(
        TMatchCase{"AnyCaseSortedLinkedIncluded", QStringLiteral("wa"), 10,
                   {QStringLiteral("Wa"), QStringLiteral("Wadowice"), QStringLiteral("warszawa"),
                    QStringLiteral("Wałbrzych"), QStringLiteral("WAŁCZ")}},
        TMatchCase{"CutFromTheEnd", QStringLiteral("WA"), 2, {QStringLiteral("Wa"), QStringLiteral("Wadowice")}},
        TMatchCase{"NoMatch", QStringLiteral("x"), 10, {}}, TMatchCase{"EmptyText", QString(), 10, {}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Form-view services with one history entry and the length rule on.
class THistoryServices : public IFormViewServices {
 public:
  // Counts the calls so that a test can tell a remembered entry from a repeated look-up. Keys
  // other than "Miasto" give null.
  std::shared_ptr<TFieldSymbol> GetFieldSymbol(const QString& key) override {
    ++LookUps;
    return key == u"Miasto" ? Symbol : nullptr;
  }
  bool AutoComplete() override { return true; }
  bool AutoCompleteMoreThan() override { return true; }
  // With the "more than" rule on, a text of 4 characters is still too short and one of 5 is kept.
  int AutoCompleteLength() override { return 4; }
  std::shared_ptr<TFieldSymbol> Symbol = std::make_shared<TFieldSymbol>();
  int LookUps = 0;
};

// Installs the services for one test and removes them at its end, since they are set globally.
struct THistoryScope {
  THistoryScope() : Services(std::make_shared<THistoryServices>()) { SetFormViewServices(Services); }
  ~THistoryScope() { SetFormViewServices(nullptr); }
  std::shared_ptr<THistoryServices> Services;
};

TEST(ZeznawikAutoComplete, SuggestionsFirstSelectedAndAcceptedWithCaretAtTheEnd) {
  THistoryScope history;
  history.Services->Symbol->Items = {QStringLiteral("Warszawa"), QStringLiteral("wadowice"), QStringLiteral("Kraków")};
  TFieldsFixture fx;
  TStubEdit& e = *fx.Edits[0];
  // The key under which the history entry is looked up. It must be set before the first
  // ShowAutoComplete.
  e.Symbol = QStringLiteral("Miasto");
  e.setText(QStringLiteral("wa"));
  e.Binder->ShowAutoComplete();
  TAutoCompletePanel* panel = e.Binder->AutoCompletePanel();
  ASSERT_TRUE(panel);
  ASSERT_EQ(panel->Count(), 2);
  // Two of the three entries match "wa". They come sorted, so the second entry of the symbol is
  // the first suggestion.
  EXPECT_EQ(panel->Item(0)->Text(), QStringLiteral("wadowice"));
  EXPECT_EQ(panel->ItemIndex(), 0);
  e.Binder->AutoCompleteNext();
  e.Binder->AutoCompleteNext();  // never past the end
  EXPECT_EQ(panel->ItemIndex(), 1);
  // Moving through the list changes the selection but not the edit, which takes the text when it
  // is accepted.
  EXPECT_EQ(e.text(), QStringLiteral("wa"));
  e.Binder->AcceptAutoComplete(true);
  EXPECT_EQ(e.text(), QStringLiteral("Warszawa"));
  // "Warszawa" has 8 characters, so the caret stands behind the last one.
  EXPECT_EQ(e.cursorPosition(), 8);
  EXPECT_EQ(e.Binder->AutoCompletePanel(), nullptr);
  // No match closes the list.
  e.setText(QStringLiteral("zz"));
  e.Binder->ShowAutoComplete();
  EXPECT_EQ(e.Binder->AutoCompletePanel(), nullptr);
  // The list was asked for twice, yet the entry was looked up once: the binder keeps what it
  // found.
  EXPECT_EQ(history.Services->LookUps, 1);
}

TEST(ZeznawikAutoComplete, OnlyTextsLongerThanTheLengthAreRemembered) {
  THistoryScope history;
  TFieldsFixture fx;
  TStubEdit& e = *fx.Edits[0];
  e.Symbol = QStringLiteral("Miasto");
  // Before the list has been asked for once the entry is not looked up.
  e.setText(QStringLiteral("Gdańsk"));
  e.Binder->PostControlText();
  // "Gdańsk" is long enough to be kept, so the empty history is due to the missing look-up and not
  // to the length rule.
  EXPECT_TRUE(history.Services->Symbol->Items.isEmpty());
  e.setText(QStringLiteral("x"));
  // Fetches the entry. The "x" is not posted, so it cannot end up in the history.
  e.Binder->ShowAutoComplete();
  for (const char* t : {"Łódź", "Gdynia"}) {
    e.setText(QString::fromUtf8(t));
    e.Binder->PostControlText();
  }
  // "Łódź" has 4 characters and stays out, "Gdynia" has 6 and goes in. The length counts
  // characters: in UTF-8 "Łódź" takes 7 bytes.
  EXPECT_EQ(history.Services->Symbol->Items, QStringList{QStringLiteral("Gdynia")});
}

// --- callouts ------------------------------------------------------------------------------------------

TEST(ZeznawikControlCallouts, HoverShowsAfterTheDelayFocusAtOnceAndFocusLossFreesAll) {
  THostScope host;
  QWidget window;
  window.resize(600, 400);
  host.Host->Window = &window;
  TControllerHolder holder;
  TIntf<TFakeText> node(new TFakeText);
  auto* field = TZeznawikBaseClass::Make<TMessagesField>(holder.Z, TIntf<IZezField>(node.get()));
  field->Preset = {ZMsg(QStringLiteral("Brak kwoty"), err_High)};
  // The note gives the tooltip callout a button to show, and the preset message gives the messages
  // callout its content.
  node->NoteText = QStringLiteral("notatka");
  field->UpdateControls();
  TStubEdit a(&window), other(&window);
  a.setGeometry(200, 100, 120, 24);
  a.Binder->SetZeznawikField(field);
  window.show();

  a.Hover();
  // Hovering starts the timer and creates nothing yet, so passing over a control does not make
  // callouts flash.
  EXPECT_EQ(a.Binder->MessagesCalloutPanel(), nullptr);
  EXPECT_TRUE(a.Binder->AdditionalControlTimer()->isActive());
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.Binder->MessagesCalloutPanel() != nullptr; }, 2000));
  ASSERT_TRUE(a.Binder->TooltipCalloutPanel());
  EXPECT_TRUE(a.Binder->TooltipCalloutPanel()->NoteButton());
  EXPECT_EQ(a.Binder->TooltipCalloutPanel()->CalendarButton(), nullptr);
  EXPECT_EQ(a.Binder->MessagesCalloutPanel()->MessagesPanel()->Count(), 1);

  // Leaving removes them after the delay.
  a.States.Exclude(csMouseOver);
  a.Binder->MouseLeft();
  EXPECT_TRUE(QTest::qWaitFor([&] { return a.Binder->MessagesCalloutPanel() == nullptr; }, 2000));

  a.Focus();
  // There is no waiting here: the focus has to create the callouts before Focus returns.
  EXPECT_TRUE(a.Binder->MessagesCalloutPanel());
  EXPECT_EQ(FocusedZeznawikControl(), a.Binder.get());
  EXPECT_TRUE(host.Host->NoteButton);
  // Another control's callouts go too when any control loses the focus.
  other.Hover();
  // Rebuilds directly instead of waiting for the hover delay of the second edit.
  other.Binder->RebuildAdditionalControls();
  a.Unfocus();
  // The list is shared by all controls, so it shows that the focus loss cleared more than the
  // callouts of the edit concerned.
  EXPECT_TRUE(CalloutList().empty());
  EXPECT_EQ(FocusedZeznawikControl(), nullptr);
  EXPECT_FALSE(host.Host->NoteButton);
  field->Free();
}

TEST(ZeznawikControlCallouts, NoteButtonOpensTheEditorAfterTheClickAndTheFocusLossFreesTheButtons) {
  THostScope host;
  QWidget window;
  host.Host->Window = &window;
  TControllerHolder holder;
  TIntf<TFakeText> node(new TFakeText);
  node->NoteText = QStringLiteral("stara notatka");
  auto* field = TZeznawikBaseClass::Make<TZeznawikField>(holder.Z, TIntf<IZezField>(node.get()));
  TStubEdit edit(&window);
  edit.Binder->SetZeznawikField(field);
  edit.Focus();
  ASSERT_TRUE(edit.Binder->TooltipCalloutPanel());
  TTooltipScript script;
  // The note window takes the focus: every callout goes while it is open.
  script.Then([&edit](TTooltipRequest& r) {
    edit.Unfocus();
    r.Text = QStringLiteral("nowa notatka");
    return true;
  });
  edit.Binder->TooltipCalloutPanel()->NoteEvent();
  // The event merely schedules the editor, so no request may exist before the event loop has run.
  EXPECT_TRUE(script.Requests().isEmpty());
  EXPECT_TRUE(QTest::qWaitFor([&] { return script.Requests().size() == 1; }, 2000));
  EXPECT_EQ(script.Requests()[0].Kind, TTooltipKind::Note);
  // The editor opens with the note already stored, and the text returned by the script replaces it
  // in the node.
  EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("stara notatka"));
  EXPECT_EQ(node->NoteText, QStringLiteral("nowa notatka"));
  EXPECT_TRUE(CalloutList().empty());
  field->Free();
}

TEST(ZeznawikControlCallouts, NoMessagesCalloutWhenTheSettingIsOff) {
  THostScope host;
  // Switched off before the edit takes the focus. The field does have a message, so the missing
  // callout can come just from this setting.
  host.Host->Callouts = false;
  QWidget window;
  host.Host->Window = &window;
  TControllerHolder holder;
  TIntf<TFakeText> node(new TFakeText);
  auto* field = TZeznawikBaseClass::Make<TMessagesField>(holder.Z, TIntf<IZezField>(node.get()));
  field->Preset = {ZMsg(QStringLiteral("Brak"), err_Low)};
  field->UpdateControls();
  TStubEdit a(&window);
  a.Binder->SetZeznawikField(field);
  a.Focus();
  EXPECT_EQ(a.Binder->MessagesCalloutPanel(), nullptr);
  a.Unfocus();
  field->Free();
}

// --- free procedures ---------------------------------------------------------------------------------

TEST(ZeznawikControls, AnyControlFilled) {
  QWidget w;
  auto* blank = new QLineEdit(QStringLiteral("   "), &w);
  auto* filled = new QLineEdit(QStringLiteral(" x "), &w);
  auto* box = new QCheckBox(&w);
  // Spaces alone do not fill an edit and an unchecked box does not count. One filled control in
  // the list is enough, and checking the box turns the first list from false to true.
  EXPECT_FALSE(IsAnyControlFilled({blank, box}));
  EXPECT_TRUE(IsAnyControlFilled({blank, filled}));
  box->setChecked(true);
  EXPECT_TRUE(IsAnyControlFilled({blank, box}));
}

TEST(ZeznawikControls, FreeProceduresDoNothingWithoutAFocusedControl) {
  // States the precondition: a control left focused by an earlier test would make the calls below
  // act on it.
  ASSERT_EQ(FocusedZeznawikControl(), nullptr);
  ClickFocusedSumator();
  OpenFocusedNote();
  ResetFocusedControl();
  // There is no state to compare. The test passes when the three calls return with no focused
  // control.
  SUCCEED();
}

}  // namespace uZeznawikControl_test
