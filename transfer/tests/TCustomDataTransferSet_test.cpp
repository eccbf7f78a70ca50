/*
 * Exercises the set of transfer forms and the tables around it: box references expanded in message
 * texts, engine errors turned into transfer errors, searches over the forms, and who frees a form
 * when the set is cleared. Most tests use the shared fixture, whose form binds fields of the
 * calculation form pit and belongs to set, while calc holds the calculation forms. The last tests
 * cover two program-wide lists and the yearly parameters, which differ in how they treat a
 * repeated key: the first value stays, the last one wins, or the call throws.
 */
#include "transfer/tests/TransferTestForms.h"

#include <gtest/gtest.h>

namespace TCustomDataTransferSet_test {

using namespace transfer_test;

namespace {

// A text with the engine's box references: {45}, {7_1} and {6_1} stand for
// the references of the fields bound under those symbols.
struct ExpandCase {
  const char* text;
  bool withCaptions;
  bool separate;  // the spouses settle separately
  const char* expected;
};

class ExpandBoxReferencesTest : public TransferTest, public ::testing::WithParamInterface<ExpandCase> {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    form->Add(45, pit->Kwota, QStringLiteral("E.Kwota"));
    // Kratka1 is a loose check box and Opcja1 an option of a choice, and the two expand
    // differently. With captions the loose box keeps its full symbol, 7_1, while the option is
    // named by its choice, 6; without captions both are cut to the number before the underscore.
    form->Add(QStringLiteral("7_1"), pit->Kratka1, QStringLiteral("E.K1"));
    form->Add(QStringLiteral("6_1"), pit->Wybor->Opcja1, QStringLiteral("E.W1"));
  }
  // The real references come from the live fields, so the constant table of cases cannot contain
  // them. The text is taken by value because replace changes it in place.
  QString WithReferences(QString text) const {
    return text.replace(QStringLiteral("{45}"), pit->Kwota->NumerPola())
        .replace(QStringLiteral("{7_1}"), pit->Kratka1->NumerPola())
        .replace(QStringLiteral("{6_1}"), pit->Wybor->Opcja1->NumerPola());
  }
};

}  // namespace

TEST_P(ExpandBoxReferencesTest, ReferencesBecomeBoxLabels) {
  pit->osobne = GetParam().separate;
  EXPECT_EQ(ExpandBoxReferences(set.get(), GetParam().withCaptions, WithReferences(QString::fromUtf8(GetParam().text))),
            QString::fromUtf8(GetParam().expected));
}

// The less obvious cases: in "45-50" the number opens a range and gets no caption, while a dash
// with no digit after it does not prevent one. A form name already in the text is replaced, so "w
// PIT-36" becomes "w PIT-37" and is not doubled. A reference to an unknown field turns into "<poz:
// TBrak_id1>", and one without its closing bracket stays as it was. The spouses' separate
// settlement shows up only when captions are asked for.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExpandBoxReferencesTest,
    ::testing::Values(
        ExpandCase{"Uzupełnij poz. {45} zeznania.", false, false, "Uzupełnij poz. 45 zeznania."},
        ExpandCase{"Uzupełnij poz. {45} zeznania.", true, false, "Uzupełnij poz. 45 w PIT-37 zeznania."},
        ExpandCase{"Uzupełnij poz. {45} zeznania.", true, true, "Uzupełnij poz. 45 w PIT-37 podatnika zeznania."},
        ExpandCase{"Uzupełnij poz. {45} zeznania.", false, true, "Uzupełnij poz. 45 zeznania."},
        ExpandCase{"Poz. {45}-50 są puste.", true, true, "Poz. 45-50 są puste."},
        ExpandCase{"Suma {45}-", true, false, "Suma 45 w PIT-37-"},
        ExpandCase{"Poz. {45} w PIT-36 jest błędna.", true, false, "Poz. 45 w PIT-37 jest błędna."},
        ExpandCase{"Poz. {45} w PIT-37 jest błędna.", true, false, "Poz. 45 w PIT-37 jest błędna."},
        ExpandCase{"<poz_TBrak_id1> i {45}", false, false, "<poz: TBrak_id1> i 45"},
        ExpandCase{"Zaznacz {7_1}.", false, false, "Zaznacz 7."},
        ExpandCase{"Zaznacz {7_1}.", true, false, "Zaznacz 7_1 w PIT-37."},
        ExpandCase{"Wybierz {6_1}.", false, false, "Wybierz 6."},
        ExpandCase{"Wybierz {6_1}.", true, false, "Wybierz 6 w PIT-37."},
        ExpandCase{"Bez końca <poz_TKwota2_id1", true, false, "Bez końca <poz_TKwota2_id1"},
        ExpandCase{"{45}{45}", false, false, "4545"}));

TEST_F(TransferTest, ExpansionWithoutASetLeavesTheText) {
  const QString text = QStringLiteral("Poz. ") + pit->Kwota->NumerPola();
  EXPECT_EQ(ExpandBoxReferences(nullptr, true, text), text);
}

TEST_F(TransferTest, TheSpousesBoxesNameTheSpouse) {
  TFormularzTestowy* mal = calc->Dodaj(kdMal);
  // Separate settlement is set on the spouse's own calculation form, the one that owns the field
  // referred to; pit is left alone.
  mal->osobne = true;
  TIntf<TTestTransferForm> spouse(new TTestTransferForm(set.get(), mal, 1));
  spouse->Add(45, mal->Kwota, QStringLiteral("M.Kwota"));
  EXPECT_EQ(ExpandBoxReferences(set.get(), true, QStringLiteral("Poz. ") + mal->Kwota->NumerPola()),
            QStringLiteral("Poz. 45 w PIT-37 małżonka"));
}

TEST_F(TransferTest, EngineMessagesBecomeDataTransferMessages) {
  form->Add(45, pit->Kwota, QStringLiteral("M.Kwota"));
  // The error carries two wordings. The first flag of the conversion picks the second wording, and
  // the second flag adds form captions to the box references.
  const TError high2(errHigh2, TUserMsg{QStringLiteral("Pole ") + pit->Kwota->NumerPola(), QStringLiteral("Pytanie")});
  TIntf<IDataTransferError> e = MakeDataTransferError(set.get(), &high2, false, false);
  EXPECT_EQ(e->GetText(), QStringLiteral("Pole 45"));
  EXPECT_EQ(e->GetWeight(), DataTransfer::err_High);
  EXPECT_EQ(MakeDataTransferError(set.get(), &high2, true, false)->GetText(), QStringLiteral("Pytanie"));
  EXPECT_EQ(MakeDataTransferError(set.get(), &high2, false, true)->GetText(), QStringLiteral("Pole 45 w PIT-37"));
  const TError sys(errSys, TUserMsg{QStringLiteral("systemowy"), QString()});
  EXPECT_EQ(MakeDataTransferError(set.get(), &sys, false, false)->GetWeight(), DataTransfer::err_Info);
  // Without a set the caller still gets an error object, with an empty text and the lowest weight
  // used here, so it can be read without a null check.
  TIntf<IDataTransferError> none = MakeDataTransferError(nullptr, &high2, false, false);
  EXPECT_EQ(none->GetText(), QString());
  EXPECT_EQ(none->GetWeight(), DataTransfer::err_Info);
}

TEST_F(TransferTest, ItemsOfAnInternalSetUseTheQuestionnaireWording) {
  TIntf<TDataTransferItem> loose(CreateItemForField(pit->Kwota));
  // This item belongs to no form and knows the set only through SetZestawInternal. The bound item
  // below uses the same field and the same error, so the binding alone decides which wording is
  // shown.
  loose->SetZestawInternal(set.get());
  pit->Kwota->Errors()->Add(std::make_unique<TError>(errLow, TUserMsg{QStringLiteral("widok"), QStringLiteral("pytanie")}));
  ASSERT_EQ(loose->ErrorCount(), 1);
  EXPECT_EQ(loose->GetError(0)->GetText(), QStringLiteral("pytanie"));
  TDataTransferItem* bound = form->Add(45, pit->Kwota, QStringLiteral("M.Kwota"));
  EXPECT_EQ(bound->GetError(0)->GetText(), QStringLiteral("widok"));
}

TEST_F(TransferTest, FindersSearchTheFormsInOrder) {
  TFormularzTestowy* mal = calc->Dodaj(kdMal);
  TIntf<TTestTransferForm> spouse(new TTestTransferForm(set.get(), mal, 1));
  TDataTransferItem* a = form->Add(45, pit->Kwota, QStringLiteral("S.Kwota"));
  // The same identifier may be used once on each form. The single search answers the item of the
  // form registered first, the search for all of them returns both in form order.
  TDataTransferItem* b = spouse->Add(45, mal->Kwota, QStringLiteral("S.Kwota"));
  EXPECT_EQ(set->FindItemByAnalyticObj(QStringLiteral("s.kwota")), a);
  std::vector<TIntf<IDataTransferItem>> all;
  EXPECT_TRUE(set->FindAllItemsByAnalytic(QStringLiteral("S.Kwota"), all));
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[1].get(), static_cast<IDataTransferItem*>(b));
  EXPECT_FALSE(set->FindAllItemsByAnalytic(QStringLiteral("S.Brak"), all));
  // Item identifiers contain the node's own ID, so this search tells apart two fields that share
  // an analytic identifier.
  EXPECT_EQ(set->FindItemByItemIDObj(mal->Kwota->ClassName() + QStringLiteral("_id") + QString::number(mal->Kwota->ID())),
            b);
  EXPECT_FALSE(set->GetForms(2));
  EXPECT_EQ(set->GetForms(1).get(), static_cast<IDataTransferForm*>(spouse.get()));
  // Registering again moves a form to the end.
  set->RegisterForm(form.get());
  // The order was form, spouse and is now spouse, form, so index 1 answers the fixture's form.
  EXPECT_EQ(set->Form(1), form.get());
  QString symbol;
  QString formClass;
  EXPECT_TRUE(set->FindByAnalytic(QStringLiteral("S.KWOTA"), symbol, formClass));
  EXPECT_EQ(symbol, QStringLiteral("45"));
  EXPECT_FALSE(set->FindByAnalytic(QStringLiteral("S.Nigdzie"), symbol, formClass));
  // A failed search empties both results; symbol still held "45" from the search before.
  EXPECT_TRUE(symbol.isEmpty() && formClass.isEmpty());
}

TEST_F(TransferTest, ClearFreesAReturnAndItsAnnexesNothingElseHolds) {
  int destroyed = 0;
  struct Return : TTestTransferForm {
    Return(TCustomDataTransferSet* s, TFormularz* f, int* d) : TTestTransferForm(s, f, 0), d_(d) {}
    ~Return() override { ++*d_; }
    int* d_;
  };
  struct Annex : TTestAnnexTransferForm {
    Annex(TDataTransferForm* p, TFormularz* f, int* d) : TTestAnnexTransferForm(p, f, 1), d_(d) {}
    ~Annex() override { ++*d_; }
    int* d_;
  };
  // Drops the fixture's own form first, so that the count of 3 below is the new return and its two
  // annexes.
  form.reset();
  // No counted reference is taken here, so clearing the set destroys the return. The plain pointer
  // must not be used after that.
  auto* ret = new Return(set.get(), pit, &destroyed);
  ret->Zalaczniki.emplace_back(new Annex(ret, pit, &destroyed));
  ret->Zalaczniki.emplace_back(new Annex(ret, pit, &destroyed));
  ret->Add(45, pit->Kwota, QStringLiteral("C.Kwota"));
  EXPECT_EQ(set->FormCount(), 3);
  set->Clear();
  EXPECT_EQ(destroyed, 3);
  EXPECT_EQ(set->FormCount(), 0);
}

TEST_F(TransferTest, ClearLeavesAFormSomeoneStillHolds) {
  set->Clear();
  EXPECT_EQ(set->FormCount(), 0);
  EXPECT_EQ(form->Zestaw(), nullptr);
  // The fixture's reference is the only one left: the set has let go of the form and the form no
  // longer points to the set.
  EXPECT_EQ(form->_RefCount(), 1);
}

TEST_F(TransferTest, DestroyingAFormRemovesItsCalculationFormUnlessTold) {
  // With this flag off, a dying transfer form takes its calculation form out of calc. For that
  // reason pit is not touched after the reset.
  set->SetNoRemoveForms(false);
  const int before = calc->Count();
  form->Add(45, pit->Kwota, QStringLiteral("R.Kwota"));
  form.reset();
  EXPECT_EQ(calc->Count(), before - 1);
}

TEST(GlobalAnalyticListTest, TheFirstRegistrationOfAnIdentifierStays) {
  TGlobalAnalyticAndSymbolList& list = GlobalAnalyticAndSymbolList();
  // The list is shared by the whole program, so the test needs identifiers that nothing else
  // registers; otherwise this first Add would already be refused.
  EXPECT_TRUE(list.Add(QStringLiteral("Lista.Pierwsza.Kwota"), QStringLiteral("45"), QStringLiteral("TPierwszy")));
  EXPECT_FALSE(list.Add(QStringLiteral("LISTA.pierwsza.KWOTA"), QStringLiteral("46"), QStringLiteral("TDrugi")));
  QString symbol;
  QString formClass;
  ASSERT_TRUE(list.FindByAnalytic(QStringLiteral("lista.pierwsza.kwota"), symbol, formClass));
  EXPECT_EQ(symbol, QStringLiteral("45"));
  EXPECT_EQ(formClass, QStringLiteral("TPierwszy"));
  EXPECT_EQ(list.FindSymbolByAnalytic(QStringLiteral("Lista.Nieznana")), QString());
}

TEST(IntegerValuesListTest, ALaterValueReplacesAnEarlierOne) {
  TIntegerValuesList& list = IntegerValuesList();
  // Starts at -1 so that the zero written by a failed search can be seen.
  std::int32_t v = -1;
  EXPECT_FALSE(list.Find(QStringLiteral("Lista.Liczba.Brak"), v));
  EXPECT_EQ(v, 0);
  list.Add(QStringLiteral("Lista.Sekcje"), 3);
  list.Add(QStringLiteral("LISTA.SEKCJE"), 5);
  EXPECT_TRUE(list.Find(QStringLiteral("lista.sekcje"), v));
  EXPECT_EQ(v, 5);
}

TEST(DataTransferParamsTest, ParametersLiveUnderNameAndYear) {
  TIntf<TCustomDataTransferParams> params(new TCustomDataTransferParams());
  params->Add(3091.0L, QStringLiteral("KwotaWolna"), 2017);
  params->Add(QStringLiteral("tekst"), QStringLiteral("Opis"), 2017);
  EXPECT_DOUBLE_EQ(params->GetDouble(QStringLiteral("KwotaWolna"), 2017), 3091.0);
  EXPECT_DOUBLE_EQ(params->GetDouble(QStringLiteral("kwotawolna"), 2017), 3091.0);
  // A name known only for another year reads as zero, just as an unknown text reads as empty.
  // Exceptions are kept for a repeated name within a year and for reading a value as the wrong
  // type.
  EXPECT_DOUBLE_EQ(params->GetDouble(QStringLiteral("KwotaWolna"), 2016), 0.0);
  EXPECT_EQ(params->GetString(QStringLiteral("Opis"), 2017), QStringLiteral("tekst"));
  EXPECT_EQ(params->GetString(QStringLiteral("Brak"), 2017), QString());
  EXPECT_THROW(params->Add(1.0L, QStringLiteral("KwotaWolna"), 2017), EStringListError);
  EXPECT_THROW(params->GetDouble(QStringLiteral("Opis"), 2017), EInvalidCast);
  EXPECT_THROW(params->GetString(QStringLiteral("KwotaWolna"), 2017), EInvalidCast);
}

}  // namespace TCustomDataTransferSet_test
