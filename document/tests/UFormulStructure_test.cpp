/*
 * Checks which forms and annexes a settlement offers for adding and whether each offer is open.
 * Build runs BuildFormulStructure and returns an array with two entries, the taxpayer's list first
 * and the spouse's second. Without a form the lists hold the forms of the settlement; with a form
 * they hold the annexes of that form. Menus and Offer read those lists, and the tests compare
 * texts, persons and the Enabled and AlreadyExists flags. The array is a snapshot, so a test that
 * adds or deletes a document builds it again before it looks at the flags.
 */
#include "document/UFormulStructure.h"
#include "document/tests/DocumentTesting.h"

#include <gtest/gtest.h>

namespace UFormulStructure_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// A null form asks for the settlement's own form offers. Assigning a new result over an old array
// ends the life of the references Offer took from it, so they must be fetched again after each
// rebuild.
TFormulStructureArray Build(TRozliczenie& r, TPITFormul* f = nullptr) {
  TFormulStructureArray s;
  BuildFormulStructure(&r, f, s);
  return s;
}

// The menu texts of a person's list; a group as "name{sub,sub}".
std::vector<QString> Menus(const TFormulStructureArray& s, int person) {
  std::vector<QString> r;
  for (const TFormulStructure& e : s[size_t(person)].SubFormuls) {
    QString t = e.MenuCaption;
    // A non-empty group must hold two entries, because both are read by index; a third would not
    // show in the text. A joint PIT-38 becomes "PIT-38{Podatnika,Małżonka}".
    if (!e.SubFormuls.empty()) t += u"{" + e.SubFormuls[0].MenuCaption + u"," + e.SubFormuls[1].MenuCaption + u"}";
    r.push_back(t);
  }
  return r;
}

// Searches the top level of one person's list and returns the first entry with that text; entries
// inside a group have to be reached through SubFormuls.
const TFormulStructure& Offer(const TFormulStructureArray& s, int person, const QString& menu) {
  for (const TFormulStructure& e : s[size_t(person)].SubFormuls) {
    if (e.MenuCaption == menu) return e;
  }
  // The function returns a reference, so the fallback has to outlive the call; a plain local would
  // leave the caller with a dangling one.
  static const TFormulStructure none;
  // ADD_FAILURE marks the test as failed but lets it run on. The ASSERT macros return without a
  // value and would not compile in a function that returns a reference.
  ADD_FAILURE() << "no offer " << menu.toStdString();
  return none;
}

// Reads the taxpayer's list, which is enough where the spouse's list is empty or not in question.
const TFormulStructure& Offer(const TFormulStructureArray& s, const QString& menu) { return Offer(s, 0, menu); }

// --- form offers ---------------------------------------------------------------------------------------

struct FormOffersCase {
  // Becomes part of the test's name, so two cases must still differ after every character other
  // than a letter or digit has been replaced by an underscore.
  const char* what;
  TDataTransfer_RodzajRozliczenia kind;
  // The full expected list in menu order, UTF-8 encoded, with groups written the way Menus writes
  // them. A missing, extra or moved offer fails the case.
  std::vector<const char*> pod;
  // An empty list means that the spouse's entry has no offers; the entry itself is still expected
  // in the array.
  std::vector<const char*> mal;
};

// Parameterised cases register under the prefix "Kinds/", so they do not clash with the plain
// tests below that use the same suite name.
class FormOffersTest : public ::testing::TestWithParam<FormOffersCase> {};

TEST_P(FormOffersTest, EachKindOffersItsFormsInTheMenusOrder) {
  auto r = NewRozliczenie(GetParam().kind);
  const TFormulStructureArray s = Build(*r);
  // Has to stop the test on failure, since entries 0 and 1 are read by index from here on.
  ASSERT_EQ(s.size(), 2u);
  EXPECT_EQ(s[0].MenuCaption, u"Podatnika");
  EXPECT_EQ(s[1].MenuCaption, u"Małżonka");
  std::vector<QString> pod, mal;
  for (const char* c : GetParam().pod) pod.push_back(QString::fromUtf8(c));
  for (const char* c : GetParam().mal) mal.push_back(QString::fromUtf8(c));
  EXPECT_EQ(Menus(s, 0), pod);
  EXPECT_EQ(Menus(s, 1), mal);
  // In an empty settlement everything may be added.
  for (int p = 0; p < 2; ++p) {
    // Visits the top level only. For a joint settlement this checks the flags and the person of
    // each group, not those of its two entries.
    for (const TFormulStructure& e : s[size_t(p)].SubFormuls) {
      EXPECT_TRUE(e.Enabled) << e.MenuCaption.toStdString();
      EXPECT_FALSE(e.AlreadyExists);
      EXPECT_EQ(e.Kogo, p == 0 ? kogo_podatnika : kogo_malzonka);
    }
  }
  EXPECT_TRUE(AnySubFormulEnabled(s));
}

// Shared by the individual case and by both persons of the separate one, so a change here moves
// three expected lists at once.
const std::vector<const char*> kAllForms = {
    "PIT-37", "PIT-36",  "PIT-36L", "PIT-38", "PIT-39", "PIT-28",      "PIT-16A",    "PIT-19A",
    "PIT-CFC", "ZAP-3", "PIT-OP", "PIT-11 (przychody z Polski)", "PIT-R", "PIT-40A/11A", "PIT-8C"};

// A single parent and a joint couple are not offered PIT-36L, PIT-16A and PIT-19A, which leaves
// twelve of the fifteen texts. Jointly, everything sits in the first list: PIT-37 and PIT-36 stay
// single entries, and the other ten become groups with one entry per person.
INSTANTIATE_TEST_SUITE_P(
    Kinds, FormOffersTest,
    ::testing::Values(
        FormOffersCase{"individual", rrPodatnika, kAllForms, {}},
        FormOffersCase{"single parent",
                       rrOsobySamotnieWychowujacejDziecko,
                       {"PIT-37", "PIT-36", "PIT-38", "PIT-39", "PIT-28", "PIT-CFC", "ZAP-3", "PIT-OP",
                        "PIT-11 (przychody z Polski)", "PIT-R", "PIT-40A/11A", "PIT-8C"},
                       {}},
        FormOffersCase{"separately", rrMalzonkowOsobno, kAllForms, kAllForms},
        FormOffersCase{"jointly",
                       rrMalzonkowRazem,
                       {"PIT-37", "PIT-36", "PIT-38{Podatnika,Małżonka}", "PIT-39{Podatnika,Małżonka}",
                        "PIT-28{Podatnika,Małżonka}", "PIT-CFC{Podatnika,Małżonka}", "ZAP-3{Podatnika,Małżonka}",
                        "PIT-OP{Podatnika,Małżonka}", "PIT-11 (przychody z Polski){Podatnika,Małżonka}",
                        "PIT-R{Podatnika,Małżonka}", "PIT-40A/11A{Podatnika,Małżonka}", "PIT-8C{Podatnika,Małżonka}"},
                       {}}),
    [](const auto& i) {
      // Googletest accepts only ASCII letters, digits and underscores in a parameter name, so
      // "single parent" turns into "single_parent".
      std::string n = i.param.what;
      // The cast keeps the argument of isalnum in range; a negative char would be undefined
      // behaviour.
      for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

// PIT-37 and PIT-36 exclude each other. One PIT-37 shuts both offers, but AlreadyExists is set on
// PIT-37 alone, so the flags tell "already there" from "blocked by another form".
TEST(FormOffersTest, APit37ShutsBothScaleReturnsUntilItIsRemoved) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit37, nullptr);
  TFormulStructureArray s = Build(*r);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT-37")).Enabled);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT-37")).AlreadyExists);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT-36")).Enabled);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT-36")).AlreadyExists);
  // A shut offer still names the collection it belongs to.
  EXPECT_EQ(Offer(s, QStringLiteral("PIT-36")).FormulCollection, r->PIT36Collection());
  // Payers' forms stay open however many there are.
  r->PIT11Collection()->Add(kogo_podatnika);
  s = Build(*r);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT-11 (przychody z Polski)")).Enabled);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT-11 (przychody z Polski)")).AlreadyExists);

  // Removing the PIT-37 from its collection is enough to reopen both offers in the next build;
  // nothing else has to be reset.
  r->PIT37Collection()->Delete(pit37);
  s = Build(*r);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT-37")).Enabled);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT-37")).AlreadyExists);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT-36")).Enabled);
}

// The taxpayer's PIT-37 shuts PIT-37 and PIT-36 in list 0 only. List 1 stays open, and its offers
// carry the spouse as their person.
TEST(FormOffersTest, SeparatelyEachPersonCountsOnlyTheirOwnForms) {
  auto r = NewRozliczenie(rrMalzonkowOsobno);
  ASSERT_NE(r->PIT37Collection()->Add(kogo_podatnika), nullptr);
  const TFormulStructureArray s = Build(*r);
  EXPECT_FALSE(Offer(s, 0, QStringLiteral("PIT-37")).Enabled);
  EXPECT_FALSE(Offer(s, 0, QStringLiteral("PIT-36")).Enabled);
  EXPECT_TRUE(Offer(s, 1, QStringLiteral("PIT-37")).Enabled);
  EXPECT_FALSE(Offer(s, 1, QStringLiteral("PIT-37")).AlreadyExists);
  EXPECT_TRUE(Offer(s, 1, QStringLiteral("PIT-36")).Enabled);
  EXPECT_EQ(Offer(s, 1, QStringLiteral("PIT-36")).Kogo, kogo_malzonka);
}

TEST(FormOffersTest, JointlyAGroupStaysOpenWhileOnePersonMayStillAdd) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  ASSERT_NE(r->PIT38Collection()->Add(kogo_podatnika), nullptr);
  ASSERT_NE(r->PIT37Collection()->Add(kogo_podatnika), nullptr);
  TFormulStructureArray s = Build(*r);
  // MenuCaption is the plain "PIT-37" used for the lookup, while FormulCaption adds the joint
  // marker. This reference and the one to the group point into s and must not be used after the
  // rebuild further down.
  const TFormulStructure& pit37 = Offer(s, QStringLiteral("PIT-37"));
  EXPECT_EQ(pit37.FormulCaption, u"PIT-37 wspólny");
  EXPECT_FALSE(pit37.Enabled);
  EXPECT_TRUE(pit37.AlreadyExists);
  const TFormulStructure& g = Offer(s, QStringLiteral("PIT-38"));
  // A group has no collection of its own; the collections are on its two entries.
  EXPECT_EQ(g.FormulCollection, nullptr);
  EXPECT_TRUE(g.Enabled);
  // The taxpayer already has a PIT-38, yet the group does not report it. Existence is told per
  // person, by the entries, while Enabled of the group is true as long as one entry is enabled.
  EXPECT_FALSE(g.AlreadyExists);
  ASSERT_EQ(g.SubFormuls.size(), 2u);
  EXPECT_EQ(g.SubFormuls[0].FormulCaption, u"PIT-38 podatnika");
  EXPECT_FALSE(g.SubFormuls[0].Enabled);
  EXPECT_TRUE(g.SubFormuls[0].AlreadyExists);
  EXPECT_EQ(g.SubFormuls[1].FormulCaption, u"PIT-38 małżonka");
  EXPECT_EQ(g.SubFormuls[1].Kogo, kogo_malzonka);
  EXPECT_TRUE(g.SubFormuls[1].Enabled);
  EXPECT_EQ(g.SubFormuls[1].FormulCollection, r->PIT38Collection());
  // Once both persons have one the group closes.
  ASSERT_NE(r->PIT38Collection()->Add(kogo_malzonka), nullptr);
  // With both entries shut the group has nothing left to offer, so its own flag has to follow.
  s = Build(*r);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT-38")).Enabled);
}

// --- annex offers --------------------------------------------------------------------------------------

TEST(AnnexOffersTest, OneTransferOrderOfEitherVariantPerForm) {
  auto r = NewRozliczenie(rrPodatnika);
  auto* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  TFormulStructureArray s = Build(*r, pit37);
  EXPECT_EQ(Menus(s, 0), (std::vector<QString>{"PIT/O", "PIT/D", "PIT-2K", "ORD-ZU", "Przelew podatkowy (1 odc.)",
                                                "Przelew podatkowy (1x2 odc.)", "UPO"}));
  EXPECT_TRUE(Offer(s, QStringLiteral("Przelew podatkowy (1 odc.)")).Enabled);
  // One order of the first variant is enough to shut both. Only the variant that was added reports
  // AlreadyExists; the other is shut with an empty collection.
  ASSERT_NE(pit37->USPW1Collection->Add(kogo_podatnika), nullptr);
  s = Build(*r, pit37);
  const TFormulStructure& one = Offer(s, QStringLiteral("Przelew podatkowy (1 odc.)"));
  const TFormulStructure& two = Offer(s, QStringLiteral("Przelew podatkowy (1x2 odc.)"));
  EXPECT_FALSE(one.Enabled);
  EXPECT_TRUE(one.AlreadyExists);
  EXPECT_FALSE(two.Enabled);
  EXPECT_FALSE(two.AlreadyExists);
  EXPECT_EQ(two.FormulCollection, pit37->USPW2Collection);
  // In an individual settlement this caption gets no person and no joint marker, so it equals the
  // menu text.
  EXPECT_EQ(two.FormulCaption, two.MenuCaption);
  // Other offers keep the add button.
  EXPECT_TRUE(AnySubFormulEnabled(s));
}

// PIT/Z and PIT/BR both depend on a PIT/B. The test goes through three states: no PIT/B shuts
// both, a PIT/B opens both, and a PIT/Z then shuts only itself.
TEST(AnnexOffersTest, PitZOnceBesideAPitBAndPitBROnlyBesideAPitB) {
  auto r = NewRozliczenie(rrPodatnika);
  auto* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  TFormulStructureArray s = Build(*r, pit36);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT/Z")).Enabled);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT/BR")).Enabled);
  ASSERT_NE(pit36->PITBCollection->Add(kogo_podatnika), nullptr);
  s = Build(*r, pit36);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT/Z")).Enabled);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT/BR")).Enabled);
  ASSERT_NE(pit36->PITZCollection->Add(kogo_podatnika), nullptr);
  s = Build(*r, pit36);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT/Z")).Enabled);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT/Z")).AlreadyExists);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT/BR")).Enabled);
}

// The PIT-2K offer on a form, before and after the form gets its own PIT/D.
struct Pit2KCase {
  const char* what;
  TDataTransfer_RodzajRozliczenia kind;
  // Creates the form under test in the given settlement; a null result stops the test before the
  // form is used.
  std::function<TPITFormul*(TRozliczenie&)> make;
  // PITDCollection is reached through the concrete form class, so each case brings the cast that
  // fits the form its make function creates. The two must be changed together.
  std::function<TFormulCollection*(TPITFormul*)> pitd;
  // Index of the list to look at, 0 for the taxpayer and 1 for the spouse. It need not match the
  // form's owner: the joint PIT-36 is added for the taxpayer and checked in list 1.
  int person;
};

class Pit2KTest : public ::testing::TestWithParam<Pit2KCase> {};

// PIT/D and PIT-2K change places: first PIT/D is open and PIT-2K shut, then the form's own PIT/D
// shuts the first and opens the second.
TEST_P(Pit2KTest, NeverEnabledWithoutTheFormsOwnPitD) {
  auto r = NewRozliczenie(GetParam().kind);
  TPITFormul* f = GetParam().make(*r);
  ASSERT_NE(f, nullptr);
  const int p = GetParam().person;
  TFormulStructureArray s = Build(*r, f);
  EXPECT_FALSE(Offer(s, p, QStringLiteral("PIT-2K")).Enabled);
  EXPECT_TRUE(Offer(s, p, QStringLiteral("PIT/D")).Enabled);
  // The call goes through the base collection type, because the cases use different form classes.
  // The person comes from the form, so the spouse's PIT-28 asks for a document of the spouse.
  GetParam().pitd(f)->AddExternal(f->Kogo());
  s = Build(*r, f);
  EXPECT_TRUE(Offer(s, p, QStringLiteral("PIT-2K")).Enabled);
  EXPECT_FALSE(Offer(s, p, QStringLiteral("PIT/D")).Enabled);
  EXPECT_TRUE(Offer(s, p, QStringLiteral("PIT/D")).AlreadyExists);
}

INSTANTIATE_TEST_SUITE_P(
    Returns, Pit2KTest,
    ::testing::Values(
        Pit2KCase{"individual PIT-37", rrPodatnika,
                  [](TRozliczenie& r) -> TPITFormul* { return r.PIT37Collection()->Add(kogo_podatnika); },
                  [](TPITFormul* f) -> TFormulCollection* { return static_cast<TPIT37*>(f)->PITDCollection; }, 0},
        Pit2KCase{"single parent PIT-28", rrOsobySamotnieWychowujacejDziecko,
                  [](TRozliczenie& r) -> TPITFormul* { return r.PIT28Collection()->Add(kogo_podatnika); },
                  [](TPITFormul* f) -> TFormulCollection* { return static_cast<TPIT28*>(f)->PITDCollection; }, 0},
        Pit2KCase{"joint PIT-36", rrMalzonkowRazem,
                  [](TRozliczenie& r) -> TPITFormul* { return r.PIT36Collection()->Add(kogo_podatnika); },
                  [](TPITFormul* f) -> TFormulCollection* { return static_cast<TPIT36*>(f)->PITDCollection; }, 1},
        Pit2KCase{"spouse's PIT-28 separately", rrMalzonkowOsobno,
                  [](TRozliczenie& r) -> TPITFormul* { return r.PIT28Collection()->Add(kogo_malzonka); },
                  [](TPITFormul* f) -> TFormulCollection* { return static_cast<TPIT28*>(f)->PITDCollection; }, 1}),
    [](const auto& i) {
      // "spouse's PIT-28 separately" turns into "spouse_s_PIT_28_separately", which keeps the name
      // within the characters googletest allows.
      std::string n = i.param.what;
      for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

TEST(AnnexOffersTest, ThePitDOfTheFirstPit28ClosesTheHousingAnnexesOfAPit37) {
  auto r = NewRozliczenie(rrPodatnika);
  auto* pit28 = r->PIT28Collection()->Add(kogo_podatnika);
  auto* pit37 = r->PIT37Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit28->PITDCollection->Add(kogo_podatnika), nullptr);
  TFormulStructureArray s = Build(*r, pit37);
  // The PIT-37 has no PIT/D of its own; the one on the PIT-28 counts for it too, so the offer is
  // shut and marked as existing.
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT/D")).Enabled);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT/D")).AlreadyExists);
  // PIT-2K needs a PIT/D on the same form, and the one on the PIT-28 does not open it here. Built
  // for the PIT-28 itself, the same offer is open.
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT-2K")).Enabled);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT-2K")).AlreadyExists);
  s = Build(*r, pit28);
  EXPECT_FALSE(Offer(s, QStringLiteral("PIT/D")).Enabled);
  EXPECT_TRUE(Offer(s, QStringLiteral("PIT-2K")).Enabled);
}

TEST(AnnexOffersTest, SpousesOnlyTheFirstReturnOfEachCollectionIsLookedAt) {
  auto r = NewRozliczenie(rrMalzonkowOsobno);
  auto* pod = r->PIT37Collection()->Add(kogo_podatnika);
  auto* mal = r->PIT37Collection()->Add(kogo_malzonka);
  ASSERT_TRUE(pod && mal);
  // The spouse's PIT-37 is the second document: its PIT/D is not seen.
  ASSERT_NE(mal->PITDCollection->Add(kogo_malzonka), nullptr);
  // The start value of -1 shows that the call writes both results; a zero left over from the
  // caller could not be told from a real one.
  int d = -1, k = -1;
  // The only PIT/D hangs on the second PIT-37 of the collection, so it is not counted and d comes
  // back as 0.
  EXPECT_TRUE(HousingAnnexesAllowed(r.get(), pod, d, k));
  EXPECT_EQ(d, 0);
  EXPECT_EQ(k, 0);
  TFormulStructureArray s = Build(*r, pod);
  EXPECT_TRUE(Offer(s, 0, QStringLiteral("PIT/D")).Enabled);
  EXPECT_EQ(Offer(s, 0, QStringLiteral("PIT/D")).FormulCaption, u"PIT/D wspólny");
  // The spouse's list carries the taxpayer as the person here, because the form the annexes are
  // offered for is the taxpayer's.
  EXPECT_EQ(Offer(s, 1, QStringLiteral("PIT/D")).Kogo, kogo_podatnika);
  // The taxpayer's (first) PIT-37 with a PIT/D keeps them on itself.
  ASSERT_NE(pod->PITDCollection->Add(kogo_podatnika), nullptr);
  // Now the first PIT-37 holds a PIT/D, so d is 1 and the spouse's return is refused, although it
  // has a PIT/D of its own.
  EXPECT_FALSE(HousingAnnexesAllowed(r.get(), mal, d, k));
  EXPECT_EQ(d, 1);
  // In the same state the answer is true for the form that holds the counted PIT/D. A null form is
  // refused.
  EXPECT_TRUE(HousingAnnexesAllowed(r.get(), pod, d, k));
  EXPECT_FALSE(HousingAnnexesAllowed(r.get(), nullptr, d, k));
}

TEST(AnnexOffersTest, JointPit36GroupsThePersonalAnnexesPerPerson) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  auto* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit36->PITBCollection->Add(kogo_podatnika), nullptr);
  const TFormulStructureArray s = Build(*r, pit36);
  // Annexes of a joint return appear in both persons' lists with identical texts, unlike the form
  // offers, where the spouse's list stays empty. Annexes that belong to one person become groups;
  // the shared ones, such as PIT/O and PIT/D, stay single entries.
  const std::vector<QString> menus = {"PIT/O",  "PIT/D",  "PIT-2K", "PIT/B{Podatnika,Małżonka}",
                                      "PIT/Z{Podatnika,Małżonka}", "PIT/BR{Podatnika,Małżonka}",
                                      "PIT/ZG{Podatnika,Małżonka}", "PIT/DS{Podatnika,Małżonka}",
                                      "PIT/M{Podatnika,Małżonka}", "SPR/MT{Podatnika,Małżonka}",
                                      "PIT/TP{Podatnika,Małżonka}", "SSE-R{Podatnika,Małżonka}", "ORD-ZU",
                                      "Przelew podatkowy (1 odc.)", "Przelew podatkowy (1x2 odc.)", "UPO"};
  EXPECT_EQ(Menus(s, 0), menus);
  EXPECT_EQ(Menus(s, 1), menus);
  // The need for a PIT/B is judged per person. Only the taxpayer has one, so entry 0 is open and
  // entry 1 is shut, and the single open entry keeps the group enabled.
  const TFormulStructure& br = Offer(s, QStringLiteral("PIT/BR"));
  EXPECT_TRUE(br.Enabled);
  EXPECT_TRUE(br.SubFormuls[0].Enabled);
  EXPECT_FALSE(br.SubFormuls[1].Enabled);
  EXPECT_EQ(br.SubFormuls[1].FormulCollection, pit36->PITBRCollection);
  EXPECT_EQ(Offer(s, QStringLiteral("UPO")).FormulCaption, u"UPO wspólny");
  // The transfer order uses a shortened text here, so its caption cannot be derived by adding the
  // marker to the menu text.
  EXPECT_EQ(Offer(s, QStringLiteral("Przelew podatkowy (1 odc.)")).FormulCaption, u"Przelew podat. wspólny");
}

TEST(AnnexOffersTest, JointPersonalReturnsQualifyTheirOffersByPerson) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  auto* pit38 = r->PIT38Collection()->Add(kogo_malzonka);
  auto* pit28 = r->PIT28Collection()->Add(kogo_podatnika);
  TFormulStructureArray s = Build(*r, pit38);
  // Both lists describe the same PIT-38 of the spouse, but the caption follows the list it stands
  // in. The capital letter in the second text is part of the expected value.
  EXPECT_EQ(Offer(s, 0, QStringLiteral("PIT/ZG")).FormulCaption, u"PIT/ZG podatnika");
  EXPECT_EQ(Offer(s, 1, QStringLiteral("PIT/ZG")).FormulCaption, u"PIT/ZG Małżonka");
  EXPECT_EQ(Offer(s, 1, QStringLiteral("UPO")).FormulCaption, u"UPO wspólny");
  // The person comes from the form and not from the list: the form is the spouse's, so even the
  // taxpayer's list carries the spouse.
  EXPECT_EQ(Offer(s, 0, QStringLiteral("PIT/ZG")).Kogo, kogo_malzonka);
  s = Build(*r, pit28);
  // Without the PIT-28/B offer in a joint settlement.
  EXPECT_EQ(Menus(s, 1), (std::vector<QString>{"PIT-28/A", "PIT/O", "PIT/D", "PIT-2K", "SPR/MT", "ORD-ZU",
                                                "Przelew podatkowy (1 odc.)", "Przelew podatkowy (1x2 odc.)", "UPO"}));
  // A joint PIT-28 belongs to one person, so its PIT/O is worded per person, while PIT/D keeps the
  // joint marker even there.
  EXPECT_EQ(Offer(s, 1, QStringLiteral("PIT/O")).FormulCaption, u"PIT/O małżonka");
  EXPECT_EQ(Offer(s, 1, QStringLiteral("PIT/D")).FormulCaption, u"PIT/D wspólny");
}

// Forms whose class has no annexes in the settlement's kind.
struct NoOffersCase {
  const char* what;
  TDataTransfer_RodzajRozliczenia kind;
  // May return an annex as well as a form, since BuildFormulStructure takes any TPITFormul.
  std::function<TPITFormul*(TRozliczenie&)> make;
};

class NoOffersTest : public ::testing::TestWithParam<NoOffersCase> {};

// The two person entries must be present even when there is nothing to offer, so callers can index
// them without asking first.
TEST_P(NoOffersTest, EmptyListsAndNoAddButton) {
  auto r = NewRozliczenie(GetParam().kind);
  TPITFormul* f = GetParam().make(*r);
  ASSERT_NE(f, nullptr);
  const TFormulStructureArray s = Build(*r, f);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(s[0].SubFormuls.empty());
  EXPECT_TRUE(s[1].SubFormuls.empty());
  EXPECT_FALSE(AnySubFormulEnabled(s));
}

// The single parent's PIT-36L can be created through its collection although that kind of
// settlement does not offer it, and it then has no annexes to offer either.
INSTANTIATE_TEST_SUITE_P(
    Forms, NoOffersTest,
    ::testing::Values(
        NoOffersCase{"PIT-40A/11A", rrPodatnika, [](TRozliczenie& r) -> TPITFormul* { return r.PIT40A11ACollection()->Add(kogo_podatnika); }},
        NoOffersCase{"PIT-R", rrMalzonkowRazem, [](TRozliczenie& r) -> TPITFormul* { return r.PITRCollection()->Add(kogo_malzonka); }},
        NoOffersCase{"PIT-8C", rrMalzonkowOsobno, [](TRozliczenie& r) -> TPITFormul* { return r.PIT8CACollection()->Add(kogo_podatnika); }},
        NoOffersCase{"single parent's PIT-36L", rrOsobySamotnieWychowujacejDziecko,
                     [](TRozliczenie& r) -> TPITFormul* { return r.PIT36LCollection()->Add(kogo_podatnika); }},
        NoOffersCase{"an annex", rrPodatnika,
                     [](TRozliczenie& r) -> TPITFormul* {
                       // The new PIT-37 serves only as the owner; the PIT/O added to it is the
                       // document under test.
                       return r.PIT37Collection()->Add(kogo_podatnika)->PITOCollection->Add(kogo_podatnika);
                     }}),
    [](const auto& i) {
      std::string n = i.param.what;
      for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return n;
    });

// SSE-R is itself an annex and still has annexes of its own, in contrast to the PIT/O in the cases
// above.
TEST(AnnexOffersTest, AnSSERAndAPit11OfferTheirOwnAnnexes) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  auto* pit36 = r->PIT36Collection()->Add(kogo_podatnika);
  auto* sser = pit36->SSERCollection->Add(kogo_malzonka);
  ASSERT_NE(sser, nullptr);
  TFormulStructureArray s = Build(*r, sser);
  EXPECT_EQ(Menus(s, 0), (std::vector<QString>{"SSE/A", "SSE-R/A"}));
  EXPECT_EQ(Offer(s, 1, QStringLiteral("SSE/A")).FormulCaption, u"SSE/A małżonka");
  EXPECT_EQ(Offer(s, 1, QStringLiteral("SSE/A")).Kogo, kogo_malzonka);
  auto* pit11 = r->PIT11Collection()->Add(kogo_podatnika);
  ASSERT_NE(pit11->PITRCollection->Add(kogo_podatnika), nullptr);
  s = Build(*r, pit11);
  EXPECT_EQ(Menus(s, 1), (std::vector<QString>{"PIT-R"}));
  // PIT-R may be attached to a PIT-11 once. It is the only offer of that form, so with it shut no
  // enabled offer is left in either list.
  EXPECT_FALSE(Offer(s, 1, QStringLiteral("PIT-R")).Enabled);
  EXPECT_TRUE(Offer(s, 1, QStringLiteral("PIT-R")).AlreadyExists);
  EXPECT_FALSE(AnySubFormulEnabled(s));
}

TEST(FormulStructureTest, TheCaptionFallsBackToTheMenuTextAndAnUndefinedKindOffersNothing) {
  // A caption made of blanks counts as missing, so the two spaces give way to the menu text "A".
  const TFormulStructure e =
      TFormulStructure::Create(QStringLiteral("A"), QStringLiteral("  "), kogo_malzonka, true, nullptr, {}, true);
  EXPECT_EQ(e.FormulCaption, u"A");
  EXPECT_EQ(e.Kogo, kogo_malzonka);
  EXPECT_TRUE(e.AlreadyExists);
  // Even an undefined kind yields the two person entries, both with empty lists.
  auto r = NewRozliczenie(rrUndefined);
  TFormulStructureArray s = Build(*r);
  ASSERT_EQ(s.size(), 2u);
  EXPECT_TRUE(s[0].SubFormuls.empty());
  EXPECT_TRUE(s[1].SubFormuls.empty());
  EXPECT_FALSE(AnySubFormulEnabled(s));
  // Sub-entries of a group are not visited.
  TFormulStructureArray g = {TFormulStructure::Create(QStringLiteral("Podatnika"), {}, kogo_podatnika, true, nullptr,
                                                      {TFormulStructure::Create(QStringLiteral("G"), {}, kogo_podatnika, false, nullptr,
                                                                                {e}, false)},
                                                      false),
                             TFormulStructure::Create(QStringLiteral("Małżonka"), {}, kogo_podatnika, true, nullptr, {}, false)};
  // Entry e is enabled but lies inside the disabled group G, and only the flag of G counts. The
  // enabled flags of the two person entries are ignored too; otherwise the answer would be true.
  EXPECT_FALSE(AnySubFormulEnabled(g));
}

}  // namespace

}  // namespace UFormulStructure_test
