/*
 * Checks how the TPITSkala calculation form is bound into transfer forms, and checks the binding
 * and analytic tables as plain data. The form tests make a set with NowyZestaw, get a PIT-36 or
 * PIT-37 form from it through Nowy or GetPITSkala, and then look up items by symbol or by analytic
 * identifier. Values live in the calculation form, so two transfer forms over one calculation form
 * have separate items but see the same answers. The table tests need no form: they walk
 * kBindingForms and kAnalyticTable and compare them with fixed counts, which must change together
 * with the tables.
 */
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFTekst.h"
#include "forms/pit36/TPITSkala.h"
#include "transfer/TAnalyticFieldNumbers.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/binding/TBinder.h"
#include "transfer/tests/BindFormTestHelpers.h"
#include "transfer/tests/PITTransferTesting.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <map>
#include <QSet>
#include <QTextStream>

namespace BindPITSkala_test {

using namespace pit_transfer_test;

namespace {

// pHold receives the interface and keeps the form alive; the returned pointer is only a view of
// the same object, so callers declare pHold beside the set and keep it to the end of the test.
TDataTransferForm* Nowy(const TIntf<TDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia, TPITSkalaRodzajPowiazan r,
                        TIntf<IDataTransferPITSkala>& pHold) {
  pHold = pSet->GetPITSkala(kogo_podatnika, true, r);
  return Forma(pHold);
}

// Gives null when the form has no such symbol. Tests that dereference the result directly rely on
// the symbol being bound.
TDataTransferItem* Item(TDataTransferForm* f, const char* pSymbol) { return f->FindItemObj(QString::fromUtf8(pSymbol)); }

// True for operations that bring in a new symbol. The test depends on the order of the enum:
// whatever stands at bo_Alias or after it is skipped, so a new creating operation must come before
// bo_Alias to be covered.
bool Tworzy(TBindingOpKind op) { return op != bo_Self && op != bo_SelfUser && op < bo_Alias; }

// An invariant of every form's data: within one variant no symbol is bound
// twice (aliases and self entries name items bound before).
TEST(BindingTablesTest, NoSymbolTwiceInAnyForm) {
  // With an empty table the loops below would run zero times and the test would pass without
  // checking anything.
  ASSERT_GT(kBindingFormCount, 0);
  for (int f = 0; f < kBindingFormCount; ++f) {
    for (int v = 0; v < kBindingForms[f].VariantCount; ++v) {
      const TBindingVariant& w = kBindingForms[f].Variants[v];
      // A fresh set for each variant, because two variants of one form may bind the same symbol.
      QSet<QString> symbole;
      for (int c = 0; c < w.CallCount; ++c) {
        const TBindingCall& d = w.Calls[c];
        if (!Tworzy(d.Op)) continue;
        // Lower-cased, so two symbols that differ only in case count as a duplicate.
        const QString s = QString::fromUtf8(d.Symbol).toLower();
        EXPECT_FALSE(symbole.contains(s)) << kBindingForms[f].File << ":" << d.Line << " " << d.Symbol;
        symbole.insert(s);
      }
    }
  }
}

// Rodzaj and Inicjuj are the input; Podatnik and Malzonek are the expected states of 2038_1 and
// 2069_1.
struct InitCase {
  TDataTransfer_RodzajRozliczenia Rodzaj;
  bool Inicjuj;
  bool Podatnik;
  bool Malzonek;
};

class BindPITSkalaInitTest : public ::testing::TestWithParam<InitCase> {};

TEST_P(BindPITSkalaInitTest, TheUsualAnswerIsPreselectedOnlyWhileInitialising) {
  const InitCase& p = GetParam();
  TIntf<TDataTransferSet> set = NowyZestaw(p.Rodzaj);
  // Must come before Nowy: the start values are given while the form is being made and bound, so a
  // later change of the flag would not reach them.
  set->SetinitializingValues(p.Inicjuj);
  TIntf<IDataTransferPITSkala> hold;
  TDataTransferForm* f = Nowy(set, p.Rodzaj, rp_PIT37, hold);
  TDataTransferItem* pod = Item(f, "2038_1");
  TDataTransferItem* mal = Item(f, "2069_1");
  ASSERT_TRUE(pod && mal);
  EXPECT_EQ(pod->GetAsBool(), p.Podatnik);
  EXPECT_EQ(mal->GetAsBool(), p.Malzonek);
  // The contribution choice starts true for both persons, joint or not.
  EXPECT_EQ(Item(f, "1130_1")->GetAsBool(), p.Inicjuj);
  EXPECT_EQ(Item(f, "1131_1")->GetAsBool(), p.Inicjuj);
}

// While initialising, a joint settlement presets both persons and a single one only the taxpayer.
// The third case is joint as well, but with the flag off nothing is preset.
INSTANTIATE_TEST_SUITE_P(Kinds, BindPITSkalaInitTest,
                         ::testing::Values(InitCase{rrMalzonkowRazem, true, true, true},
                                           InitCase{rrPodatnika, true, true, false},
                                           InitCase{rrMalzonkowRazem, false, false, false}));

TEST(BindPITSkalaTest, AFilledItemKeepsItsValue) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> hold;
  TDataTransferForm* f = Nowy(set, rrMalzonkowRazem, rp_PIT37, hold);
  // Ticks the second option before the set starts initialising, so the later binding meets a
  // choice that is already answered and must not preselect 2038_1.
  Item(f, "2038_2")->SetAsBool(true);
  set->SetinitializingValues(true);
  // Built over the calculation form that f already uses, which is how the tick made through f
  // becomes visible through drugi.
  auto* drugi = new TDataTransferPITSkala(set.get(), static_cast<TFormularz*>(f->Form()), 0);
  TIntf<IDataTransferForm> trzymaj(drugi);
  BindPITSkalaTransfer(static_cast<TFormularz*>(f->Form()), drugi);
  EXPECT_FALSE(Item(drugi, "2038_1")->GetAsBool());
  EXPECT_TRUE(Item(drugi, "2038_2")->GetAsBool());
  // Taken out of the set while trzymaj still holds it. Locals are destroyed in reverse order, so
  // trzymaj lets go before the set does.
  set->RemoveChildForm(drugi);
}

// A box of a group reads the state of its group, and of a choice's options
// only the ticked one holds a value: what reading the choice back sets, so a
// settlement's text reads back as it was written.
TEST(BindPITSkalaTest, BoxesOfAGroupCarryTheGroupsStateAndAChoicesUntickedOptionsAreEmpty) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  set->SetinitializingValues(true);
  TIntf<IDataTransferPITSkala> pit = set->GetPITSkala(kogo_podatnika, true, rp_PIT37);
  auto* f = dynamic_cast<TDataTransferForm*>(pit.get());
  ASSERT_TRUE(f);
  // The choice starts on its first option, ticked as an initial value.
  TDataTransferItem* option1 = Item(f, "2038_1");
  TDataTransferItem* option2 = Item(f, "2038_2");
  ASSERT_TRUE(option1->AsBool() && option1->AsBool()->Group());
  TDataTransferBits* choice = option1->AsBool()->Group();
  EXPECT_TRUE(option1->GetAsBool());
  EXPECT_FALSE(option1->GetIsEmpty());
  EXPECT_TRUE(option2->GetIsEmpty());
  // The state belongs to the group, so the ticked option and the empty one report the same state.
  EXPECT_EQ(option1->GetValueState(), choice->GetValueState());
  EXPECT_EQ(option2->GetValueState(), choice->GetValueState());
  // Ticking one option clears the other, and the cleared one then counts as empty rather than as
  // holding false.
  option2->SetAsBool(true);
  EXPECT_TRUE(option1->GetIsEmpty());
  EXPECT_FALSE(option2->GetIsEmpty());
  TDataTransferItem* box = Item(f, "201_1");
  ASSERT_TRUE(box->AsBool() && box->AsBool()->Group());
  // Each state is written through one box and read back through the group and, for the choice,
  // through the other option. Going through three states rules out a match that comes only from
  // the start value.
  for (TDataTransferValueState state : {vs_user, vs_default, vs_undefined}) {
    option1->SetValueState(state);
    EXPECT_EQ(choice->GetValueState(), state);
    EXPECT_EQ(option2->GetValueState(), state);
    box->SetValueState(state);
    EXPECT_EQ(box->AsBool()->Group()->GetValueState(), state);
    EXPECT_EQ(box->GetValueState(), state);
  }
}

TEST(BindPITSkalaTest, SliceLabelsAndOwnSymbols) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> hold;
  TDataTransferForm* f = Nowy(set, rrMalzonkowRazem, rp_PIT37, hold);
  // A null Id limits the row to the lookup by symbol; User is then not compared either.
  struct {
    const char* Symbol;
    const char* User;
    const char* Id;
  } const przypadki[] = {
      {"2038_1", "38b_1",
       "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_KosztySP.PIT36PIT37_ppKosztySPBezAutorskDodatkInf."
       "PIT36PIT37_ppKosztySPIloscSP.ZJednegoSP.Logiczny"},
      {"201_1", "skr.1/1", "PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny"},
      {"600", "3. Nr dok", "PIT37.PIT36PIT37.NrDokumentu.Tekst"},
      {"37", "", "PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota"},
      {"1038", "38a", nullptr},
  };
  for (const auto& p : przypadki) {
    TDataTransferItem* i = Item(f, p.Symbol);
    ASSERT_TRUE(i) << p.Symbol;
    EXPECT_EQ(i->Symbol(), QString::fromUtf8(p.Symbol));
    if (p.Id) {
      EXPECT_EQ(i->UserSymbol(), QString::fromUtf8(p.User)) << p.Symbol;
      // The identifier is upper-cased first, so this also shows that the lookup ignores case. It
      // must return the very item found by symbol, not an equal one.
      EXPECT_EQ(f->FindItemByAnalyticObj(QString::fromUtf8(p.Id).toUpper()), i) << p.Id;
    }
  }
  // The choice of box 10 answers to its alias only on a PIT-37; aliases.
  EXPECT_EQ(f->FindItemObj(QStringLiteral("CelZlozenia")), f->FindItemObj(QStringLiteral("10")));
  EXPECT_TRUE(f->FindItemObj(QStringLiteral("CelZlozenia")));
  EXPECT_EQ(f->FindItemObj(QStringLiteral("NazwiskoMalzonka")), f->FindItemObj(QStringLiteral("24")));
  // Called for its effect on the form f already points to: the set's return becomes a PIT-36, the
  // alias CelZlozenia stops resolving, and box 10 itself stays.
  set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  EXPECT_FALSE(f->FindItemObj(QStringLiteral("CelZlozenia")));
  EXPECT_TRUE(f->FindItemObj(QStringLiteral("10")));
}

TEST(BindPITSkalaTest, PIT36IdentifiersWithoutATypeWordOnlyAsWritten) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> hold;
  TDataTransferForm* f = Nowy(set, rrMalzonkowRazem, rp_PIT36, hold);
  const QString id = QStringLiteral(
      "PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk."
      "PIT36_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan");
  EXPECT_TRUE(f->FindItemByAnalyticObj(id));
  for (const char* typ : {".Wyliczeniowy", ".Logiczny", ".Kwota"}) {
    EXPECT_FALSE(f->FindItemByAnalyticObj(id + QString::fromUtf8(typ))) << typ;
  }
  // The first part of an identifier follows the kind of return: the same document number box
  // answers to PIT36 here and not to PIT37.
  EXPECT_FALSE(f->FindItemByAnalyticObj(QStringLiteral("PIT37.PIT36PIT37.NrDokumentu.Tekst")));
  EXPECT_TRUE(f->FindItemByAnalyticObj(QStringLiteral("PIT36.PIT36PIT37.NrDokumentu.Tekst")));
}

TEST(BindPITSkalaTest, OneCalculationFormInTwoTransferFormsGivesTwoItemSets) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> hold;
  TDataTransferForm* f = Nowy(set, rrMalzonkowRazem, rp_PIT36, hold);
  // Made without a set and bound straight from the table, so the items can come only from the
  // table and the calculation form. Members the table names but the form lacks would be collected
  // in braki.
  auto* drugi = new TDataTransferPITSkala(nullptr, static_cast<TFormularz*>(f->Form()), 0);
  TIntf<IDataTransferForm> trzymaj(drugi);
  std::vector<TBrakCzlonu> braki;
  PowiazZTabeli(*ZnajdzTabelePowiazan(QStringLiteral("TPITSkala")), static_cast<TFormularz*>(f->Form()), drugi,
                &braki);
  EXPECT_TRUE(braki.empty());
  // Has to be an ASSERT, since the loop uses one index for both forms. Equal symbols at equal
  // positions also show that binding order is repeatable.
  ASSERT_EQ(drugi->ItemCount(), f->ItemCount());
  for (int i = 0; i < f->ItemCount(); ++i) {
    TDataTransferItem* a = f->Item(i);
    TDataTransferItem* b = drugi->Item(i);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->Symbol(), b->Symbol());
    EXPECT_EQ(a->GetAnalytic(), b->GetAnalytic());
  }
}

TEST(BindingTablesTest, TheAnalyticTableAnswersBoxLabels) {
  const auto numbers = AnalyticFieldNumbers();
  // The second row starts in lower case and still finds its label, so case does not matter. The
  // last row names no record and must give an empty string.
  struct {
    const char* Id;
    const char* Label;
  } const przypadki[] = {
      {"PIT37.PIT36PIT37.Podatnik.PIT36PIT37_PrzychSP.PIT36PIT37_ppPrzychSPKraj.Kwota", "37"},
      {"pit37.pit36pit37.NrDokumentu.Tekst", "3. Nr dok"},
      {"PIT37.PIT36PIT37.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.SkreslenieNIP.Logiczny", "skr.1/1"},
      {"PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny", "6_1"},
      {"PIT37.PIT36PIT37.Nic.Kwota", ""},
  };
  for (const auto& p : przypadki) {
    EXPECT_EQ(numbers->ConvertAnalyticToFieldNumber(QString::fromUtf8(p.Id)), QString::fromUtf8(p.Label)) << p.Id;
  }
  // The tax-scale return's slice: every identifier once.
  const TBindingFormData* t = ZnajdzTabelePowiazan(QStringLiteral("TPITSkala"));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->SliceSize, 879);
  QSet<QString> ids;
  // Covers the whole analytic table, not just one slice. The set reaches the table's size only if
  // no two identifiers are equal when case is ignored.
  for (int i = 0; i < kAnalyticTableSize; ++i) ids.insert(QString::fromUtf8(kAnalyticTable[i].AnalyticID).toLower());
  EXPECT_EQ(ids.size(), kAnalyticTableSize);
}

// The slice of each form bound from its table has the size of its part of
// the analytic table; the forms without a slice put nothing in it.
TEST(BindingTablesTest, SliceSizesOfTheTabledForms) {
  // Keyed by CalcClass. A form that gains a slice needs an entry here, otherwise it is expected to
  // have start -1 and size 0.
  const std::map<QString, int> rozmiary{
      {"TORDZU", 15},   {"TPIT11", 108},  {"TPIT16A", 36}, {"TPIT19A", 32},   {"TPIT28", 301},  {"TPIT28A", 68},
      {"TPIT28B", 256}, {"TPIT2K", 26},   {"TPIT36L", 151}, {"TPIT39", 73},   {"TPIT40A11A", 25}, {"TPIT8C", 45},
      {"TPITBR", 75},   {"TPITCFC", 57},  {"TPITD", 53},    {"TPITDS", 70},   {"TPITM", 55},    {"TPITO", 466},
      {"TPITOP", 16},   {"TPITR", 57},    {"TPITSkala", 879}, {"TPITTP", 255}, {"TPITZ", 51},    {"TPITZG", 137},
      {"TSPRMT", 38},   {"TSSEA", 42},    {"TSSERA", 167},  {"TUSPW", 22},    {"TZAP3", 46},    {"TZAP3Old", 46}};
  // Both the running total and the start expected of the next slice: if the first slice has 15
  // records, the second must start at 15. Slices therefore follow the order of kBindingForms
  // without gaps or overlaps.
  int razem = 0;
  for (int f = 0; f < kBindingFormCount; ++f) {
    const TBindingFormData& d = kBindingForms[f];
    const QString klasa = QString::fromUtf8(d.CalcClass);
    auto it = rozmiary.find(klasa);
    if (it == rozmiary.end()) {
      EXPECT_EQ(d.SliceStart, -1) << d.CalcClass;
      EXPECT_EQ(d.SliceSize, 0) << d.CalcClass;
      continue;
    }
    EXPECT_EQ(d.SliceSize, it->second) << d.CalcClass;
    EXPECT_EQ(d.SliceStart, razem) << d.CalcClass;
    razem += d.SliceSize;
  }
  // The sizes listed above add up to 3668, so a listed class that is absent from kBindingForms
  // leaves the total short.
  EXPECT_EQ(razem, kAnalyticTableSize);
  EXPECT_LE(razem, 3668);
}

// The analytic table derived from the tables: its size, the type words of
// its identifiers, the repeated sections and no identifier twice.
TEST(BindingTablesTest, TheAnalyticTableCounts) {
  ASSERT_EQ(kAnalyticTableSize, 3668);
  std::map<QString, int> typy;
  int nawiasy = 0;
  int wybory = 0;
  QSet<QString> ids;
  std::map<QString, int> ksztalty;  // number, symbol, label: which are filled
  for (int i = 0; i < kAnalyticTableSize; ++i) {
    const TAnalyticRecordData& r = kAnalyticTable[i];
    // Builds a key from the filled columns: a record with a number and a label but no symbol
    // counts under "NL". Symbol and UserSymbol are dereferenced, so an unfilled one must be an
    // empty string, never null.
    ++ksztalty[QStringLiteral("%1%2%3")
                   .arg(r.nrPola ? "N" : "")
                   .arg(*r.Symbol ? "S" : "")
                   .arg(*r.UserSymbol ? "L" : "")];
    const QString id = QString::fromUtf8(kAnalyticTable[i].AnalyticID);
    const QString ostatni = id.section(u'.', -1);
    static const QSet<QString> slowa{"Kwota", "Logiczny", "Tekst", "Liczba", "Data", "Rok", "Wyliczeniowy", "Procent"};
    // An identifier whose last part is not a type word, such as one ending in DodatkDzialan, is
    // counted under the empty key.
    ++typy[slowa.contains(ostatni) ? ostatni : QString()];
    if (id.contains(u'[')) ++nawiasy;
    // Matches the symbol of a choice's option, such as 2038_1, but not a plain 600 or a name.
    static const QRegularExpression wybor(QStringLiteral("^[0-9]+_[0-9]+$"));
    if (wybor.match(QString::fromUtf8(kAnalyticTable[i].Symbol)).hasMatch()) ++wybory;
    ids.insert(id.toLower());
  }
  // The nine counts by type word, including the empty key, add up to 3668, so moving a record from
  // one type to another changes two of them.
  EXPECT_EQ(typy["Kwota"], 2029);
  EXPECT_EQ(typy["Logiczny"], 696);
  EXPECT_EQ(typy["Tekst"], 602);
  EXPECT_EQ(typy["Liczba"], 96);
  EXPECT_EQ(typy["Data"], 58);
  EXPECT_EQ(typy["Rok"], 57);
  EXPECT_EQ(typy["Wyliczeniowy"], 56);
  EXPECT_EQ(typy["Procent"], 47);
  EXPECT_EQ(typy[QString()], 27);
  EXPECT_EQ(nawiasy, 832);
  EXPECT_EQ(wybory, 508);
  EXPECT_EQ(ids.size(), kAnalyticTableSize);
  const std::map<QString, int> oczekiwane{{"N", 1769}, {"S", 1444}, {"SL", 229}, {"NL", 224}, {"NSL", 2}};
  // Compares whole maps, so a combination not listed, such as a record with none of the three
  // columns filled, fails too.
  EXPECT_EQ(ksztalty, oczekiwane);
}

// The member manifest against the landed class: every member the tables
// walk exists with the kind its type word asks, apart from the listed gaps,
// and a listed gap that is no longer one must leave the list.
TEST(BindingContractTest, TheLandedTaxScaleReturnHasEveryMember) {
  TIntf<TDataTransferSet> set = NowyZestaw(rrMalzonkowRazem);
  TIntf<IDataTransferPITSkala> hold = set->GetPITSkala(kogo_podatnika, true, rp_PIT36);
  // Receives the number of members checked. The lower bound of 600 makes the test fail if the walk
  // covers only a small part of the form.
  int sprawdzone = 0;
  bind_test::SprawdzCzlony(Forma(hold)->Form(), QStringLiteral("TPITSkala"), &sprawdzone);
  EXPECT_GT(sprawdzone, 600);
}

}  // namespace

}  // namespace BindPITSkala_test
