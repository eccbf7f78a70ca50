/*
 * These tests follow messages from the model to the controller and on to what a click opens. The
 * first group hangs fake message lists on fake answers and checks what a field's mirror keeps
 * after UpdateControls. The second builds a real joint settlement, provokes errors in its forms,
 * drains the checks and refreshes, then reads the records that stand for whole forms. Calling
 * ShowError on a record is checked against a fake form tree and a counting host, which note the
 * requests instead of opening windows.
 */
#include "questionnaire/ui/uZeznawikMessages.h"

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"

#include "document/URozliczenie.h"
#include "questionnaire/model/uZwkSystem.h"
#include "forms/pit11/TPIT11.h"
#include "forms/pitr/TPITR.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "testing/NodeTesting.h"
#include "testing/taxyear/TaxyearTesting.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"

#include <gtest/gtest.h>

namespace uZeznawikMessages_test {

using namespace uZeznawik;
using namespace zwkui_test;

// --- messages of a mirror -----------------------------------------------------------------------------

class TFakeMessage : public DataTransfer::TMainInterfacedObject, public virtual IUserMessage {
 public:
  TFakeMessage(QString Text, TZezErrorWeight Weight) : FText(std::move(Text)), FWeight(Weight) {}
  // The node side is a childless, empty leaf; text and weight are the only data a test sets.
  int GetChildCount() override { return 0; }
  TIntf<ISysNode> GetChild(int) override { return {}; }
  bool DeepEmpty() override { return true; }
  bool DeepNull() override { return true; }
  void DeepClear() override {}
  QString GetText() override { return FText; }
  TZezErrorWeight GetWeight() override { return FWeight; }

 private:
  QString FText;
  TZezErrorWeight FWeight;
};

class TFakeMessages : public DataTransfer::TMainInterfacedObject, public virtual IUserMessagesCol {
 public:
  int GetChildCount() override { return 0; }
  TIntf<ISysNode> GetChild(int) override { return {}; }
  bool DeepEmpty() override { return true; }
  bool DeepNull() override { return true; }
  void DeepClear() override {}
  int GetItemCount() override { return static_cast<int>(Items.size()); }
  // An index out of range gives a null interface instead of reading past the vector.
  TIntf<IUserMessage> GetItem(int i) override {
    return i >= 0 && i < GetItemCount() ? Items[static_cast<std::size_t>(i)] : TIntf<IUserMessage>();
  }
  void Add(const QString& text, TZezErrorWeight weight) { Items.emplace_back(new TFakeMessage(text, weight)); }
  std::vector<TIntf<IUserMessage>> Items;
};

// An amount answer that carries messages of its own.
class TCurrencyWithMessages : public TFakeCurrency {
 public:
  // Hands out the same collection on each call, so messages added through Messages after the
  // mirror is built are still seen at the next refresh.
  TIntf<IUserMessagesCol> GetUserMessages() override { return TIntf<IUserMessagesCol>(Messages.get()); }
  TIntf<TFakeMessages> Messages{new TFakeMessages};
};

// Three messages go in and two come out: the Info one is dropped, the others keep their order. The
// amount belongs to the second item, so the placeholder becomes "Przychód nr 2".
TEST(MirrorMessages, InfoLeftOutAndThePlaceholderNamesTheFieldsItem) {
  TControllerHolder h;
  TIntf<TFakeCollection> model(new TFakeCollection);
  model->Items.emplace_back(new TFakeItem);
  model->Items.emplace_back(new TFakeItem);
  TIntf<TCurrencyWithMessages> amount(new TCurrencyWithMessages);
  model->Items[1]->Kwota = TIntf<TFakeCurrency>(amount.get());
  amount->Messages->Add(QStringLiteral("Tylko informacja"), err_Info);
  // Holds the placeholder twice, with a small and a capital first letter; both spellings have to
  // be replaced.
  amount->Messages->Add(QStringLiteral("##nazwaFormatkiZeznawik##: brak kwoty (##NazwaFormatkiZeznawik##)"), err_High);
  amount->Messages->Add(QStringLiteral("Kwota zbyt niska"), err_Low);
  auto* c = TZeznawikBaseClass::Make<TStandInCollection>(h.Z, TIntf<IZezCollection>(model.get()));
  c->Load();
  TZeznawikField* field = static_cast<TStandInItem*>(c->Item(1))->Kwota;
  h.Z->UpdateControls();
  ASSERT_EQ(field->UserMessages().size(), 2u);
  EXPECT_EQ(field->UserMessages()[0].Text, QStringLiteral("Przychód nr 2: brak kwoty (Przychód nr 2)"));
  EXPECT_EQ(field->UserMessages()[0].Weight, err_High);
  EXPECT_EQ(field->UserMessages()[0].Owner, field);
  EXPECT_EQ(field->UserMessages()[1].Text, QStringLiteral("Kwota zbyt niska"));
  // A field kept out of the main list keeps its messages out of the deep list.
  EXPECT_EQ(h.Z->UserMessagesDeep().size(), 2u);
  // No refresh follows: the deep list has to honour the flag as soon as it is asked, while the
  // field keeps its own messages.
  field->SetIsMessageVisibleInMainList(false);
  EXPECT_TRUE(h.Z->UserMessagesDeep().empty());
  // Turned off, the mirror has none.
  field->SetEnabledMessages(false);
  h.Z->UpdateControls();
  EXPECT_TRUE(field->UserMessages().empty());
}

// A refresh rebuilds a field's messages, so anyone holding a pointer to one must hear that it is
// going. The listener's key is an address, &freed or &second, and removal goes by that key.
TEST(MirrorMessages, ListenersLearnWhenTheNextRefreshFreesAMessage) {
  TControllerHolder h;
  TIntf<TFakeCollection> model(new TFakeCollection);
  model->Items.emplace_back(new TFakeItem);
  TIntf<TCurrencyWithMessages> amount(new TCurrencyWithMessages);
  model->Items[0]->Kwota = TIntf<TFakeCurrency>(amount.get());
  amount->Messages->Add(QStringLiteral("Brak kwoty"), err_Mid);
  auto* c = TZeznawikBaseClass::Make<TStandInCollection>(h.Z, TIntf<IZezCollection>(model.get()));
  c->Load();
  h.Z->UpdateControls();
  TZeznawikField* field = static_cast<TStandInItem*>(c->Item(0))->Kwota;
  ASSERT_EQ(field->UserMessages().size(), 1u);
  // After the next refresh this pointer is compared and no longer dereferenced, since its message
  // is gone by then.
  const TZeznawikMessage* shown = &field->UserMessages()[0];
  std::vector<const TZeznawikMessage*> freed;
  int second = 0;
  field->UserMessages()[0].AddOnFreeEvent(&freed, [&](const TZeznawikMessage* m) { freed.push_back(m); });
  field->UserMessages()[0].AddOnFreeEvent(&second, [&](const TZeznawikMessage*) { ++second; });
  field->UserMessages()[0].RemoveOnFreeEvent(&second);
  // Frees the first message: the listener still registered is called once with the old address,
  // the removed one not at all.
  h.Z->UpdateControls();
  ASSERT_EQ(freed.size(), 1u);
  EXPECT_EQ(freed[0], shown);
  EXPECT_EQ(second, 0);
}

// --- messages about other forms ------------------------------------------------------------------------

struct TFakeTree : IZeznawikFormulTree {
  // The queries answer false, as a tree in which no form is shown and no click is taken, and the
  // request below is just recorded.
  bool ShowsFormul(TFormularzWejsciowyType, TKogoDanePIT) override { return false; }
  bool ClickTopLevelFormul(TFormularzWejsciowyType, TKogoDanePIT) override { return false; }
  void ShowLastFormularz(TFormularzWejsciowyType, TKogoDanePIT) override {}
  void ShowFormularz(TFormularzWejsciowyType ParentType, TKogoDanePIT ParentKogo, int ParentIndex,
                     TFormularzWejsciowyType Type, TKogoDanePIT Kogo, int Index, bool CheckDialog) override {
    // Keeps the arguments in order, so a test can check both which form was asked for and under
    // which parent.
    Shown.push_back({ParentType, ParentKogo, ParentIndex, Type, Kogo, Index, CheckDialog});
  }
  struct TShown {
    TFormularzWejsciowyType ParentType;
    TKogoDanePIT ParentKogo;
    int ParentIndex;
    TFormularzWejsciowyType Type;
    TKogoDanePIT Kogo;
    int Index;
    bool CheckDialog;
  };
  std::vector<TShown> Shown;
};

// A joint settlement whose every box is checked, attached to a controller.
struct TFixture {
  TFixture() : Rozliczenie(std::make_unique<TRozliczenie>(rrMalzonkowRazem)) {
    Rozliczenie->SetCheckAllErrors(true);
    Z = TZeznawikBaseClass::Make<TZeznawik>([] { return CreateZeznawik(); });
    // Attaches the controller to the settlement's data set; the forms the tests add through the
    // controller are then found in Set().
    Z->Refresh(true, Rozliczenie->DataTransferSet());
    Z->FormulTree = &Tree;
    Z->Host = &Host;
  }
  // Z is a bare pointer, so it is released by hand in the body, while the settlement, tree and
  // host it refers to still exist. The host is detached first, so the teardown cannot call it.
  ~TFixture() {
    Z->Host = nullptr;
    Z->FreeZeznawik(Rozliczenie);
    Z->Free();
  }
  // The result is a bare pointer that holds no reference of its own.
  IDataTransferSet* Set() const { return Z->ZeznawikIntf()->GetZestaw().get(); }
  // The records among the controller's messages, after a refresh.
  std::vector<TZeznawikMessagesOtherFormul*> Records() {
    // The check pass over every box, as the window drains it.
    koltar::testing::Drain(dynamic_cast<TDataTransferSet*>(Set())->Zestaw());
    // Must follow the drain: the checks put the errors on the forms, and the refresh turns the
    // errors into messages.
    Z->UpdateControls();
    std::vector<TZeznawikMessagesOtherFormul*> out;
    for (const TZeznawikMessage& m : Z->UserMessages()) {
      // Messages of the questionnaire's own mirrors carry no record and are skipped.
      if (!m.ZeznawikMessagesOtherFormul) continue;
      EXPECT_EQ(m.Owner, nullptr);
      EXPECT_EQ(m.Text, m.ZeznawikMessagesOtherFormul->GetText());
      // The two weights are of different enum types, hence the casts; their numeric values have to
      // agree.
      EXPECT_EQ(int(m.Weight), int(m.ZeznawikMessagesOtherFormul->ErrorWeight));
      // The message keeps the ownership, so the returned pointers are to be used before another
      // refresh replaces the messages.
      out.push_back(m.ZeznawikMessagesOtherFormul.get());
    }
    return out;
  }
  std::unique_ptr<TRozliczenie> Rozliczenie;
  TZeznawik* Z;
  TFakeTree Tree;
  TCountingHost Host;
};

// Gives null when the interface is not a TDataTransferForm or the form inside is not a T, so
// callers check the result before use.
template <class T>
T* FormOf(const TIntf<IDataTransferForm>& f) {
  auto* d = dynamic_cast<TDataTransferForm*>(f.get());
  return d ? dynamic_cast<T*>(d->Form()) : nullptr;
}

// An advance without revenue (two rows lack it) and "PIT-R attached" ticked
// without one: three errors of two weights.
void ThreeErrors(TPIT11* pit) {
  // A failed ASSERT leaves this helper only, not the calling test, which goes on to its own
  // checks.
  ASSERT_NE(pit, nullptr);
  pit->SP->ZaliczkaSP->SetValue(koltar::testing::Zl(10));
  pit->InformODolaczeniuPITR->Tak->SetValue(true);
}

// A month's free amount above the amount paid.
void FreeAmountAbovePaid(TPITR* pit) {
  ASSERT_NE(pit, nullptr);
  // In the first month 200 is declared free out of 100 paid.
  TInforKwWyplMiesiacami* m = pit->Miesiac(1);
  m->KwWyplaconaKraj->SetValue(koltar::testing::Zl(100));
  m->KwWolnaArt21Ust1Pkt17Kraj->SetValue(koltar::testing::Zl(200));
}

// The errors of every item of a form.
std::vector<DataTransfer::TErrorWeight> ErrorsOf(const TIntf<IDataTransferForm>& f) {
  // Flattens the errors of the items into one list of weights, so a test can take its expected
  // maximum from the form itself.
  std::vector<DataTransfer::TErrorWeight> out;
  for (int i = 0; i < f->ItemCount(); ++i)
    for (int e = 0; e < f->GetItem(i)->ErrorCount(); ++e) out.push_back(f->GetItem(i)->GetError(e)->GetWeight());
  return out;
}

TEST(OtherFormMessages, OnePerFormAtItsHighestWeight) {
  TFixture fx;
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_malzonka));
  const TIntf<IDataTransferForm> form(fx.Set()->GetPIT11(kogo_malzonka, 0, false));
  ThreeErrors(FormOf<TPIT11>(form));
  const auto records = fx.Records();
  const auto errors = ErrorsOf(form);
  // Guards the point of the test: with one error, or with all of one weight, a single record at
  // the highest weight would prove nothing.
  ASSERT_GE(errors.size(), 3u);
  ASSERT_NE(*std::min_element(errors.begin(), errors.end()), *std::max_element(errors.begin(), errors.end()));
  ASSERT_EQ(records.size(), 1u);
  const TZeznawikMessagesOtherFormul& r = *records[0];
  EXPECT_EQ(r.ErrorWeight, *std::max_element(errors.begin(), errors.end()));
  // A form standing directly in the set has no parent type, yet ParentKogo still names its person.
  EXPECT_EQ(r.ParentFormularzWejsciowyType, fwtNull);
  EXPECT_EQ(r.FormularzWejsciowyType, fwtPIT11);
  EXPECT_EQ(r.Kogo, kogo_malzonka);
  EXPECT_EQ(r.ParentKogo, kogo_malzonka);
  EXPECT_EQ(r.OthersErrors, oeUndef);
  // The index counts from 0 and the text from 1, so Index 0 reads "nr 1".
  EXPECT_EQ(r.GetText(), QStringLiteral("Wystąpiły błędy na formularzu PIT-11 małżonka (nr 1)."));
  // A click shows the spouse's form, after the pending-edits question.
  r.ShowError();
  ASSERT_EQ(fx.Tree.Shown.size(), 1u);
  EXPECT_EQ(fx.Tree.Shown[0].Type, fwtPIT11);
  EXPECT_EQ(fx.Tree.Shown[0].Kogo, kogo_malzonka);
  EXPECT_EQ(fx.Tree.Shown[0].ParentKogo, kogo_malzonka);
  EXPECT_EQ(fx.Tree.Shown[0].Index, 0);
  EXPECT_TRUE(fx.Tree.Shown[0].CheckDialog);
}

// The taxpayer gets two PIT-11 forms and the PIT-R goes under index 1, the second. A parent index
// of 0 would therefore be caught as a mistake.
TEST(OtherFormMessages, APITRUnderTheSecondPIT11IsNamedUnderIt) {
  TFixture fx;
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_podatnika));
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPITRdoPIT11(kogo_podatnika, 1));
  const TIntf<IDataTransferForm> pitR(fx.Set()->GetPIT11(kogo_podatnika, 1, false)->GetDataTransferPITR(0, false));
  FreeAmountAbovePaid(FormOf<TPITR>(pitR));
  const auto records = fx.Records();
  ASSERT_FALSE(ErrorsOf(pitR).empty());
  TZeznawikMessagesOtherFormul* underIt = nullptr;
  int under = 0;
  // Other records may be present, so the one wanted is picked by its parent type and counted.
  for (TZeznawikMessagesOtherFormul* r : records) {
    if (r->ParentFormularzWejsciowyType == fwtPIT11) {
      underIt = r;
      ++under;
    }
  }
  // Has to stop the test here, as underIt is still null when nothing matched.
  ASSERT_EQ(under, 1);
  EXPECT_EQ(underIt->ParentIndex, 1);
  EXPECT_EQ(underIt->ParentKogo, kogo_podatnika);
  EXPECT_EQ(underIt->FormularzWejsciowyType, fwtPITR);
  EXPECT_EQ(underIt->Index, 0);
  EXPECT_EQ(underIt->Kogo, kogo_podatnika);
  // The number is the PIT-R's own, 0 + 1, and not that of the PIT-11 above it, which would read
  // "nr 2".
  EXPECT_EQ(underIt->GetText(), QStringLiteral("Wystąpiły błędy na formularzu PIT-R podatnika (nr 1)."));
}

TEST(OtherFormMessages, NoneWhileAFormIsShownInTheQuestionnaire) {
  TFixture fx;
  ASSERT_TRUE(fx.Z->ZeznawikIntf()->DodajPIT11(kogo_podatnika));
  ThreeErrors(FormOf<TPIT11>(TIntf<IDataTransferForm>(fx.Set()->GetPIT11(kogo_podatnika, 0, false))));
  // The errors stay on the form throughout; just the flag changes between the two calls, so it
  // alone explains zero records and then one.
  fx.Z->FormulVisible = true;
  EXPECT_TRUE(fx.Records().empty());
  fx.Z->FormulVisible = false;
  const auto records = fx.Records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->GetText(), QStringLiteral("Wystąpiły błędy na formularzu PIT-11 podatnika (nr 1)."));
}

struct TTextCase {
  TFormularzWejsciowyType Type;
  TKogoDanePIT Kogo;
  int Index;
  const char* Text;
};

class RecordText : public ::testing::TestWithParam<TTextCase> {};

TEST_P(RecordText, NamesTheFormPersonAndNumber) {
  const TTextCase c = GetParam();
  // Built directly, without a controller: GetText needs no more than the record's own fields.
  // Index 2 for kogo_malzonka gives "małżonka (nr 3)".
  const TZeznawikMessagesOtherFormul r(DataTransfer::err_Mid, fwtNull, c.Index, c.Kogo, c.Type, c.Index, c.Kogo,
                                       QString(), oeUndef);
  EXPECT_EQ(r.GetText(), QString::fromUtf8(c.Text));
}

INSTANTIATE_TEST_SUITE_P(
    Table, RecordText,
    ::testing::Values(
        TTextCase{fwtPIT11, kogo_podatnika, 0, "Wystąpiły błędy na formularzu PIT-11 podatnika (nr 1)."},
        TTextCase{fwtPITR, kogo_malzonka, 2, "Wystąpiły błędy na formularzu PIT-R małżonka (nr 3)."},
        TTextCase{fwtPIT40, kogo_podatnika, 1, "Wystąpiły błędy na formularzu PIT-40A11A podatnika (nr 2)."},
        TTextCase{fwtPIT8C, kogo_malzonka, 0, "Wystąpiły błędy na formularzu PIT-8C małżonka (nr 1)."}));

struct TSettingsCase {
  TOthersErrors Code;
  // Expected number of settings requests, 0 or 1; Kogo is compared only when it is 1.
  int Calls;
  TKogoDanePIT Kogo;
};

class SharedAmountClick : public ::testing::TestWithParam<TSettingsCase> {};

// The record names kogo_podatnika in each case, so when the settings open for kogo_malzonka the
// person can only have come from the code.
TEST_P(SharedAmountClick, OpensTheSettingsOfItsPersonAtItsField) {
  const TSettingsCase c = GetParam();
  TFixture fx;
  auto record = std::make_shared<TZeznawikMessagesOtherFormul>(DataTransfer::err_High, fwtNull, 0, kogo_podatnika,
                                                               fwtNull, 0, kogo_podatnika,
                                                               QStringLiteral("Suma składek niezgodna"), c.Code);
  // Set by hand because this record was not produced by the controller's refresh, and ShowError
  // needs the controller to reach the host.
  record->Zeznawik = fx.Z;
  const TZeznawikMessage m = MakeZeznawikMessage(record);
  // A record given its own text shows that text, not the sentence about errors on a form.
  EXPECT_EQ(m.Text, QStringLiteral("Suma składek niezgodna"));
  EXPECT_EQ(m.Weight, err_High);
  m.ZeznawikMessagesOtherFormul->ShowError();
  ASSERT_EQ(static_cast<int>(fx.Host.Settings.size()), c.Calls);
  // With no call expected the list is empty and has no first entry to read.
  if (c.Calls) {
    EXPECT_EQ(fx.Host.Settings[0].first, c.Kogo);
    EXPECT_EQ(fx.Host.Settings[0].second, int(c.Code));
  }
  // These messages lead to the settings and never to a form in the tree, whatever the code.
  EXPECT_TRUE(fx.Tree.Shown.empty());
}

// oeUndef opens nothing; of the other codes, two lead to kogo_podatnika and two to kogo_malzonka,
// and each is passed on to the host as the field to open at.
INSTANTIATE_TEST_SUITE_P(
    Table, SharedAmountClick,
    ::testing::Values(TSettingsCase{oeUndef, 0, kogo_podatnika},
                      TSettingsCase{oePodRazemKwOdliczenOdDochPrzychPITWejsc, 1, kogo_podatnika},
                      TSettingsCase{oePodKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, 1, kogo_podatnika},
                      TSettingsCase{oeMalRazemKwOdliczenOdDochPrzychPITWejsc, 1, kogo_malzonka},
                      TSettingsCase{oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28, 1, kogo_malzonka}));

}  // namespace uZeznawikMessages_test
