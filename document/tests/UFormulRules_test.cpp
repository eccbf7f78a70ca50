/*
 * Checks the rules that each kind of tax document applies to its form: the order of blocks, the
 * list and filter of a field, linked fields, visibility, text formatting, and the carry-over after
 * import. The usual path is that NewRozliczenie gives a settlement of some kind, Make adds the
 * document under test with the owners it needs, Tick sets boxes through the form's bound items,
 * and the document is then asked about a field by its analytic name. The documents are raw
 * pointers obtained from the settlement's collections, so the tests keep the settlement in a local
 * variable while they use them. The import tests start from a settlement text instead and look at
 * the documents Recreate builds from it.
 */
#include "document/tests/DocumentTesting.h"

#include <gtest/gtest.h>

#include <map>

namespace UFormulRules_test {

using namespace document_test;
using namespace dokumenty;

namespace {

// GoogleTest accepts only letters, digits and underscores in a parameter's name, so other
// characters become underscores: "PIT/O of a PIT-28" gives "PIT_O_of_a_PIT_28". Names must also be
// unique within a suite, so two descriptions may not differ in punctuation alone.
std::string TestName(const char* what) {
  std::string n = what;
  // The cast is needed because isalnum has undefined behaviour for a negative char, which a byte
  // outside ASCII can be.
  for (char& c : n) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return n;
}

// A document of the named kind in the settlement, with the owners it needs
// ("PITZ@PIT36L": a PIT/Z on a PIT-36L; "PITBR*": the spouse's).
TPITFormul* Make(TRozliczenie& r, const std::string& key) {
  // The key must not be empty, since back() is called on it. A trailing star selects the spouse
  // and is cut off before the names are compared: "PITO*" gives kogo_malzonka and the name "PITO",
  // while "PITO" gives kogo_podatnika.
  const TKogoDanePIT k = key.back() == '*' ? kogo_malzonka : kogo_podatnika;
  const std::string name = key.back() == '*' ? key.substr(0, key.size() - 1) : key;
  // Takes the first PIT-36 whoever it belongs to, and creates one for the taxpayer if there is
  // none. So "PITBR*" puts the spouse's annexes on the taxpayer's return, and repeated calls
  // within one branch reach the same document.
  auto pit36 = [&]() -> TPIT36* {
    if (r.PIT36Collection()->Count() > 0) return r.PIT36Collection()->Get(0);
    return r.PIT36Collection()->Add(kogo_podatnika);
  };
  // Unlike pit36, this looks for the return of the person in the key. After "PITO", a call with
  // "PITO*" on the same settlement finds no PIT-37 of the spouse and adds one, so each person's
  // PIT/O hangs on a return of their own.
  auto pit37 = [&]() -> TPIT37* {
    for (int i = 0; i < r.PIT37Collection()->Count(); ++i) {
      if (r.PIT37Collection()->Get(i)->Kogo() == k) return r.PIT37Collection()->Get(i);
    }
    return r.PIT37Collection()->Add(k);
  };
  if (name == "PIT37") return pit37();
  // Adds a new PIT-36 at every call, whereas "PIT37" above goes through the lambda and returns the
  // person's existing return if there is one.
  if (name == "PIT36") return r.PIT36Collection()->Add(k);
  if (name == "PITO") return pit37()->PITOCollection->Add(k);
  // The part after @ names the owner when it differs from the usual one. This PIT/O hangs on a new
  // PIT-28 rather than on the person's PIT-37, which the block order and child relief tests depend
  // on.
  if (name == "PITO@PIT28") return r.PIT28Collection()->Add(k)->PITOCollection->Add(k);
  if (name == "PITD") return pit37()->PITDCollection->Add(k);
  if (name == "PIT2K") {
    TPIT37* p = pit37();
    // The PIT/D goes onto the same PIT-37 before the PIT-2K. The PIT/Z and PIT/BR branches below
    // add a PIT/B in the same way, so the supporting annex is in place before the one that is
    // returned.
    p->PITDCollection->Add(k);
    return p->PIT2KCollection->Add(k);
  }
  if (name == "PIT36L") return r.PIT36LCollection()->Add(k);
  if (name == "PIT28") return r.PIT28Collection()->Add(k);
  if (name == "PIT28A") return r.PIT28Collection()->Add(k)->PIT28ACollection->Add(k);
  if (name == "PIT28B") return r.PIT28Collection()->Add(k)->PIT28BCollection->Add(k);
  if (name == "PIT38") return r.PIT38Collection()->Add(k);
  if (name == "PIT39") return r.PIT39Collection()->Add(k);
  if (name == "PITCFC") return r.PITCFCCollection()->Add(k);
  if (name == "PIT16A") return r.PIT16ACollection()->Add(k);
  if (name == "PIT19A") return r.PIT19ACollection()->Add(k);
  if (name == "ZAP3") return r.ZAP3Collection()->Add(k);
  if (name == "PITB") return pit36()->PITBCollection->Add(k);
  if (name == "PITZ") {
    pit36()->PITBCollection->Add(k);
    return pit36()->PITZCollection->Add(k);
  }
  if (name == "PITZ@PIT36L") {
    TPIT36L* o = r.PIT36LCollection()->Add(k);
    o->PITBCollection->Add(k);
    return o->PITZCollection->Add(k);
  }
  if (name == "PITZG") return pit36()->PITZGCollection->Add(k);
  if (name == "PITZG@PIT38") return r.PIT38Collection()->Add(k)->PITZGCollection->Add(k);
  if (name == "PITM") return pit36()->PITMCollection->Add(k);
  if (name == "PITDS") return pit36()->PITDSCollection->Add(k);
  if (name == "PITBR") {
    pit36()->PITBCollection->Add(k);
    return pit36()->PITBRCollection->Add(k);
  }
  // This key names both persons itself and pays no heed to k. pit36() returns the same PIT-36 each
  // time, so the two PIT/BR end up in one collection, the spouse's second, and that one is
  // returned.
  if (name == "PITBR@after") {
    // The spouse's PIT/BR behind the taxpayer's.
    pit36()->PITBCollection->Add(kogo_podatnika);
    pit36()->PITBRCollection->Add(kogo_podatnika);
    pit36()->PITBCollection->Add(kogo_malzonka);
    return pit36()->PITBRCollection->Add(kogo_malzonka);
  }
  if (name == "PITTP") return pit36()->PITTPCollection->Add(k);
  if (name == "SPRMT") return pit36()->SPRMTCollection->Add(k);
  if (name == "ORDZU") return pit37()->ORDZUCollection->Add(k);
  if (name == "SSER") return pit36()->SSERCollection->Add(k);
  // The annex lies two levels below the return: PIT-36, then a new SSER, then the SSEA.
  // OwnerFormul on such a document is therefore the SSER and not the PIT-36.
  if (name == "SSEA") return pit36()->SSERCollection->Add(k)->SSEACollection->Add(k);
  if (name == "SSERA") return pit36()->SSERCollection->Add(k)->SSERACollection->Add(k);
  if (name == "PIT11") return r.PIT11Collection()->Add(k);
  if (name == "PITR") return r.PITRCollection()->Add(k);
  // A PIT-R attached to a PIT-11, as opposed to "PITR" above, which is added to the settlement's
  // own collection.
  if (name == "PITRZal") return r.PIT11Collection()->Add(k)->PITRCollection->Add(k);
  if (name == "PIT40A11A") return r.PIT40A11ACollection()->Add(k);
  if (name == "PIT8C") return r.PIT8CACollection()->Add(k);
  if (name == "USPW1") return pit37()->USPW1Collection->Add(k);
  if (name == "USPW2") return r.PIT38Collection()->Add(k)->USPW2Collection->Add(k);
  if (name == "UPO") return pit37()->UPOCollection->Add(k);
  if (name == "PITOP") return r.PITOPCollection()->Add(k);
  if (name == "PITOPBIS") return r.PITOPBISCollection()->Add(k);
  if (name == "PITWZ") return r.PITWZCollection()->Add(k);
  // An unknown key is reported with ADD_FAILURE because the fatal ASSERT macros return without a
  // value and cannot be used in a function that returns one. The null pointer lets the caller stop
  // with its own ASSERT_NE.
  ADD_FAILURE() << "no document kind " << key;
  return nullptr;
}

// Ticks a check box of the document's form; the box must be bound.
void Tick(TPITFormul* f, const char* analytic, bool value = true) {
  TIntf<IDataTransferItem> item = f->DataTransferForm()->FindItemByAnalytic(QString::fromLatin1(analytic));
  // A fatal assertion leaves only this function, not the test that called it. A name that is not
  // bound is thus recorded as a failure and the item is never dereferenced, but the calling test
  // goes on.
  ASSERT_TRUE(item) << analytic;
  item->SetAsBool(value);
}

// The cast is unchecked, so f must really be an annex. Passing a return that stands on its own,
// such as the result of Make with "PIT37", would be undefined behaviour.
TPITFormul* OwnerOf(TPITFormul* f) { return static_cast<TPITFormulZal*>(f)->OwnerFormul(); }

// --- field order -----------------------------------------------------------------------------------------

struct OrderCase {
  const char* what;
  // The kind of settlement the document is made in. The block order depends on it as well as on
  // the boxes, so a case has to state both.
  TDataTransfer_RodzajRozliczenia kind;
  std::string doc;
  // Runs after the document exists and before its order is asked for; null leaves the document as
  // Make built it. It is given the document itself, so a case that needs a box on the return above
  // goes through OwnerOf.
  std::function<void(TPITFormul*)> setup;
  std::vector<const char*> expected;  // the whole list, or its start with `prefix`
  // With prefix set, blocks beyond the expected ones are allowed, and `absent` is then the only
  // check on the rest of the list.
  bool prefix = false;
  // Identifiers that may not occur at any position. They are checked whether or not prefix is set.
  std::vector<const char*> absent = {};
};

class FieldsOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Builds the settlement and document, applies the setup, then compares the identifiers one by one
// in order. The comparison is case-sensitive, so the mixed-case identifiers in the table must keep
// their spelling. The whole list is printed on failure, which shows a block that moved as well as
// one that is missing.
TEST_P(FieldsOrderTest, TheBlocksFollowTheDocumentsState) {
  auto r = NewRozliczenie(GetParam().kind);
  TPITFormul* f = Make(*r, GetParam().doc);
  ASSERT_NE(f, nullptr);
  if (GetParam().setup) GetParam().setup(f);
  QStringList order;
  f->GetFieldsOrder(order);
  QStringList expected;
  for (const char* g : GetParam().expected) expected << QString::fromLatin1(g);
  if (GetParam().prefix) {
    // The length is asserted first, so a list that is too short is reported as such before its
    // start is compared.
    ASSERT_GE(order.size(), expected.size()) << order.join(u' ').toStdString();
    EXPECT_EQ(order.mid(0, expected.size()), expected) << order.join(u' ').toStdString();
  } else {
    EXPECT_EQ(order, expected) << order.join(u' ').toStdString();
  }
  for (const char* g : GetParam().absent) EXPECT_FALSE(order.contains(QString::fromLatin1(g))) << g;
}

// Clears the four ways of taxation on a PIT-37, so that the order is computed with none chosen.
// The names begin with "PIT37.", so the function finds nothing to clear on a PIT-36.
void NoChoice(TPITFormul* f) {
  for (const char* c : {"OpodatkowIndywidualne", "OpodatkowWspolnieZMalzonkiemZyjacym",
                        "OpodatkowWspolnieZMalzonkiemZmarlym", "OpodatkowJakoOsSamotnieWychowDzieci"}) {
    const QString a = QStringLiteral("PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.") + QString::fromLatin1(c) +
                      QStringLiteral(".Logiczny");
    // A box that is not bound is skipped here, while Tick would report it as a failure.
    if (auto item = f->DataTransferForm()->FindItemByAnalytic(a)) item->SetAsBool(false);
  }
}

// A second PIT/O on the same return, of an owner taking the individual
// choice.
TPITFormul* SecondPITO(TPITFormul* first) {
  // The cast requires that the first PIT/O belongs to a PIT-37, as the one from Make with "PITO"
  // does. The individual choice is ticked on that return before the second annex is added.
  auto* owner = static_cast<TPIT37*>(OwnerOf(first));
  Tick(owner, "PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny");
  // The calculation numbers the annexes.
  TPITFormul* second = owner->PITOCollection->Add(kogo_podatnika);
  // Makes sure the new annex really carries number 2. The tests that use it expect the behaviour
  // of a second PIT/O, and without this check a wrong number would show up only as a puzzling
  // failure later.
  EXPECT_EQ(second->DataTransferForm()->FindItemByAnalytic(QStringLiteral("PITO.PITO_NrZalacznika.Liczba"))->GetAsInt(), 2);
  return second;
}

// Identifiers that must be missing from the second PIT/O of an individual. The first of them is
// also used in the table for a PIT/O on a PIT-28.
const char* const kPITOSpouseBlocks[] = {"25246022-0493-4812-8704-0B7F22156DD0", "17EE6FA1-D053-466f-AA9D-A512E798E5C3",
                                         "2FBDBB5C-D5D1-44f8-A465-78D0182E9CA8"};

// Several cases differ in one condition. PIT/Z gives E13F72A2 right after 2A072A36 under a
// PIT-36L, but has EFA45FD4 between them under a PIT-36, so the owner's kind decides. PIT-40A/11A
// drops DBC30579 and gains BF04F711 at the end once the PIT-11A part is struck out. The empty
// lists for UPO and PIT-WZ are real expectations: these documents must add no block at all.
INSTANTIATE_TEST_SUITE_P(
    Documents, FieldsOrderTest,
    ::testing::Values(
        OrderCase{"joint PIT-37 without a taxation choice",
                  rrMalzonkowRazem,
                  "PIT37",
                  NoChoice,
                  {"608C0E18-FFD4-4a58-887A-AB630D00F8AE", "BDD82124-2602-4536-849D-77624173D971",
                   "8C4F8E95-8C99-4e43-93BD-901E294C39D2", "CB2FDB84-1163-43a2-82ED-0A4E8E89DD24",
                   "87533F53-B5AA-49f5-9931-C705B00BB737", "0DB8CCC6-465E-4bb0-8593-CA0EAEEE1B08",
                   "B7916689-4DDA-43cd-A965-403DEC019674", "BA7386D3-7291-4057-A98B-90061C2C893C",
                   "16D9B10A-96FC-4a83-BF26-92D5E1082743", "72F54F34-0EE3-4aad-8B17-95DEDDE82C50",
                   "C493B93F-7BA3-479b-BE8E-7F52AA8579A7", "F5AD3E4E-BB58-4911-8DC2-FAA1C9A4CA24",
                   "FC4595C5-CB1E-4387-A965-A92B74D48767"}},
        OrderCase{"individual PIT-37 taxed individually with the spouse's PIT/D box",
                  rrPodatnika,
                  "PIT37",
                  [](TPITFormul* f) {
                    Tick(f, "PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny");
                    // This box is ticked on top of the individual choice, so the expected list
                    // reflects the two boxes together and not the choice alone.
                    Tick(f, "PIT37.PIT36PIT37.PIT36PIT37_ZalacznikPITDDolacza.Malzonek.Logiczny");
                  },
                  {"06FBC973-6BC1-4222-85E3-D0E2F31454E6", "DAA9C4B2-E06E-46f8-A09E-BC998F93B9F9",
                   "C975664A-08CC-4d9f-AF32-4BE6EAFEB003", "87533F53-B5AA-49f5-9931-C705B00BB737",
                   "7DE8805A-B20F-41ec-9DC2-AD03B93040E1", "BA7386D3-7291-4057-A98B-90061C2C893C",
                   "CAAB86AC-825F-474f-81EF-A3DF41A5C6FC", "72F54F34-0EE3-4aad-8B17-95DEDDE82C50",
                   "C6A5CE2D-9ED6-490f-9214-52820A3FCE1A", "C493B93F-7BA3-479b-BE8E-7F52AA8579A7",
                   "FC4595C5-CB1E-4387-A965-A92B74D48767"}},
        OrderCase{"separate PIT-36 taxed individually",
                  rrMalzonkowOsobno,
                  "PIT36",
                  [](TPITFormul* f) {
                    // On a PIT-36 only the first part of the name changes: the middle part stays
                    // PIT36PIT37, as it does on a PIT-37.
                    Tick(f, "PIT36.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowIndywidualne.Logiczny");
                  },
                  {"B8C47864-96AC-432a-9C75-496433280F42", "A17665D5-3BF7-46f5-A9B9-5CC28DA9EBFB",
                   "1D6FEDDD-7A11-4497-A378-91C4BDFCAE72", "B2513FED-250F-4b47-B4BE-9C2FBDDC9A8C",
                   "34B6AB18-A1A1-47de-A220-61CAE2E17537", "456122AB-AE79-4cfe-9A7A-3D3C5A71090C",
                   "B20BB33D-7E91-48c2-9D69-3B75FB902C01", "64BF8498-3D9C-4357-AE3B-C3D9E5C5DAF1",
                   "A178ABAA-66BF-4ea9-BC63-CC974919B364", "EE1556C0-5BF8-4297-B87A-62718A5D3249",
                   "55D1A157-25C2-452d-95EF-A9F602E36BEB"}},
        OrderCase{"PIT/O of a PIT-28",
                  rrPodatnika,
                  "PITO@PIT28",
                  nullptr,
                  {"69E001FB-EFD2-4660-9C04-BD94E169FE1C", "2DE087C4-6244-439d-A365-41FA9079CE5C",
                   "F1E9DD08-A5EA-4e0f-9386-56EB9C9A80C8", "1CCB4628-8FB2-4054-88A2-D92092782C9D",
                   "23F03F52-2487-4548-AC22-AE463D0B7648", "9392F6B4-EFF5-4873-B09C-6B3849DC4894",
                   "8AFA0A07-B129-446d-B865-AF3979B2595E", "3C654E14-10DC-444d-8855-B5D36882C1A0"},
                  true,
                  {kPITOSpouseBlocks[0], "8DF70951-26B0-4534-B78C-0F82FDD9D3C0", "6AD19B33-E025-40aa-A0C1-BF0384294689"}},
        OrderCase{"PIT-2K of a PIT-37 taxed jointly with a deceased spouse",
                  rrMalzonkowRazem,
                  "PIT2K",
                  [](TPITFormul* f) {
                    // The way of taxation is a box of the PIT-37, not of the PIT-2K, so it is
                    // ticked on the owner.
                    Tick(OwnerOf(f), "PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZmarlym.Logiczny");
                  },
                  {"614C00D2-ACA1-41b9-BA7E-A8329539D671", "3B5B8AE6-574D-4e0e-B650-5767A388734E",
                   "A620ABBD-8D46-44f7-BE32-ED936830BAAB"}},
        OrderCase{"PIT/D of an individual",
                  rrPodatnika,
                  "PITD",
                  nullptr,
                  {"22E43645-AEC4-4b3d-B36C-5B0C7BA26128", "DA6F283C-688D-408a-8613-F0F940133309",
                   "64D755FB-AD7F-4435-8D8C-D7255C76366A"}},
        OrderCase{"PIT-28 with the whole exemption",
                  rrPodatnika,
                  "PIT28",
                  [](TPITFormul* f) {
                    // With this box the list has four blocks. The next case, with the spouse's
                    // PIT/D box instead, has the same four in the same order, with EBBCE36A after
                    // the second and 67900106 before the last.
                    Tick(f, "PIT28.PIT28_CzyZwolnienie.TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal.Logiczny");
                  },
                  {"72CF7CA6-BF8C-49c3-9752-0343CBA80132", "C5CCB77A-2F5A-49a1-B59C-44CCC9932D0C",
                   "A3494F08-C402-4ef7-95F3-0503D550E55C", "7E49306F-5764-4aa9-A55A-F311EB2FD0B1"}},
        OrderCase{"PIT-28 with the spouse's PIT/D box",
                  rrPodatnika,
                  "PIT28",
                  [](TPITFormul* f) { Tick(f, "PIT28.PIT28_ZalacznikPITDDolacza.Malzonek.Logiczny"); },
                  {"72CF7CA6-BF8C-49c3-9752-0343CBA80132", "C5CCB77A-2F5A-49a1-B59C-44CCC9932D0C",
                   "EBBCE36A-5DF3-4e25-88FE-D8BA64BE64C5", "A3494F08-C402-4ef7-95F3-0503D550E55C",
                   "67900106-0FB3-4e9f-A33E-6B24676E6304", "7E49306F-5764-4aa9-A55A-F311EB2FD0B1"}},
        OrderCase{"PIT/Z under PIT-36L",
                  rrPodatnika,
                  "PITZ@PIT36L",
                  nullptr,
                  {"2A072A36-3D83-416d-BD43-68E68BDBD86D", "E13F72A2-411F-4588-92A8-5057297EA0B8"}},
        OrderCase{"PIT/Z under PIT-36",
                  rrPodatnika,
                  "PITZ",
                  nullptr,
                  {"2A072A36-3D83-416d-BD43-68E68BDBD86D", "EFA45FD4-F5EC-43da-84EB-0828B2949C1E",
                   "E13F72A2-411F-4588-92A8-5057297EA0B8"}},
        OrderCase{"PIT/ZG under PIT-38",
                  rrPodatnika,
                  "PITZG@PIT38",
                  nullptr,
                  {"BAAC3EDE-E06D-4034-B0D5-92EE7F04CD52", "DB62BAE3-6349-4f20-B837-8DD94B83D47F"}},
        OrderCase{"spouse's first PIT/BR after the taxpayer's",
                  rrMalzonkowRazem,
                  "PITBR@after",
                  nullptr,
                  {"E888362C-DAB4-4c49-BF1B-A9935FD9CCA1", "B0A6539D-FBF9-49d9-982B-1407A79DA364",
                   "DF62EE6C-F8FB-48d4-98CB-CAD76A4EB842"}},
        OrderCase{"PIT/TP without changes in functions",
                  rrPodatnika,
                  "PITTP",
                  [](TPITFormul* f) { Tick(f, "PITTP.PITTP_ZmianWFunkcjachRyzykachAktywach.Nie.Logiczny"); },
                  {"F90E0666-9E96-4a1e-8686-55AB0BFB3609", "A5F232DB-30A9-4809-A144-2E7F56667C4E"}},
        OrderCase{"ORD-ZU of a joint PIT-37",
                  rrMalzonkowRazem,
                  "ORDZU",
                  [](TPITFormul* f) {
                    // As with the PIT-2K, the box belongs to the owning PIT-37. Ticking it on the
                    // ORD-ZU would fail in Tick or leave the return without a choice.
                    Tick(OwnerOf(f), "PIT37.PIT36PIT37.PIT36PIT37_SposOpodatkowania.OpodatkowWspolnieZMalzonkiemZyjacym.Logiczny");
                  },
                  {"B85C2460-6F31-4964-B5BB-9A8F82BF6724", "CA91CB3F-DCC3-48ab-A671-194325EFBCF8",
                   "4797C817-A059-417c-B514-D3F0B1FEF422", "2C079970-F800-4974-959C-2A4223830B74",
                   "9640F5D8-8875-4a8d-B4AD-C38DB6AB16CE"}},
        OrderCase{"PIT-40A/11A with neither part struck out",
                  rrPodatnika,
                  "PIT40A11A",
                  nullptr,
                  {"05FFC1A7-D28B-46ce-8777-125AE6C53EEF", "DBC30579-A8A8-4e69-AD85-53E962017852",
                   "210ACF99-4973-4831-BCAB-E1CAB79293BA"}},
        OrderCase{"PIT-40A/11A with the PIT-11A part struck out",
                  rrPodatnika,
                  "PIT40A11A",
                  [](TPITFormul* f) { Tick(f, "PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny"); },
                  {"05FFC1A7-D28B-46ce-8777-125AE6C53EEF", "210ACF99-4973-4831-BCAB-E1CAB79293BA",
                   "BF04F711-6893-4282-A3AB-24C22AB11019"}},
        OrderCase{"bank transfer order",
                  rrPodatnika,
                  "USPW1",
                  [](TPITFormul* f) { Tick(f, "USPW.USPW_Kwota.USPW_ppFormaPlatnosci.PrzelewKwotyDoOrganuPodatk.Logiczny"); },
                  {"314B0C63-5E83-41e1-9FD4-C1DDBB61A082USP1_3S1", "98A0BF36-E408-499e-94F3-6623AF9473ABUSP1_3S1",
                   "E9E14132-C901-4cab-964D-84C13ECAB448USP1_3S1"}},
        OrderCase{"cash order of the second variant",
                  rrPodatnika,
                  "USPW2",
                  [](TPITFormul* f) {
                    // The transfer box is cleared before the cash box is ticked, so the document
                    // ends with cash alone. Compared with the transfer case above, the middle
                    // block is another one and the suffix is USP5_3S1 instead of USP1_3S1.
                    Tick(f, "USPW.USPW_Kwota.USPW_ppFormaPlatnosci.PrzelewKwotyDoOrganuPodatk.Logiczny", false);
                    Tick(f, "USPW.USPW_Kwota.USPW_ppFormaPlatnosci.WplataKwotyDoOrganuPodatk.Logiczny");
                  },
                  {"314B0C63-5E83-41e1-9FD4-C1DDBB61A082USP5_3S1", "3A7749B6-855C-41b9-862F-C2BE863610A7USP5_3S1",
                   "E9E14132-C901-4cab-964D-84C13ECAB448USP5_3S1"}},
        OrderCase{"PIT-OP", rrPodatnika, "PITOP", nullptr, {"A633B688-0D20-420b-B08C-1E1F4CC5B16A"}},
        OrderCase{"PIT-OP second copy", rrPodatnika, "PITOPBIS", nullptr, {"A633B688-0D20-420b-B08C-1E1F4CC5B16A"}},
        OrderCase{"PIT-R of a PIT-11", rrPodatnika, "PITRZal", nullptr, {"96AE1F6D-FBDC-477c-890D-138296878FE7"}},
        OrderCase{"UPO", rrPodatnika, "UPO", nullptr, {}},
        OrderCase{"PIT-WZ", rrPodatnika, "PITWZ", nullptr, {}}),
    [](const auto& i) { return TestName(i.param.what); });

// Only the first three blocks and the absence of the spouse's are fixed; what follows is left
// open. In the table, the PIT/O of a PIT-28 has 2DE087C4 in second place, while here F1E9DD08
// comes straight after the first block.
TEST(FieldsOrderTest, ASecondPitOOfAnIndividualHasNoSpouseBlocks) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* second = SecondPITO(Make(*r, "PITO"));
  QStringList order;
  second->GetFieldsOrder(order);
  ASSERT_GE(order.size(), 3);
  EXPECT_EQ(order.mid(0, 3), (QStringList{"69E001FB-EFD2-4660-9C04-BD94E169FE1C", "F1E9DD08-A5EA-4e0f-9386-56EB9C9A80C8",
                                          "FE712B7E-2226-40c0-A214-7B2E9E3D4881"}));
  for (const char* g : kPITOSpouseBlocks) EXPECT_FALSE(order.contains(QString::fromLatin1(g))) << g;
}

// The annexes are counted per person and not per return. In the table, the spouse's first PIT/BR
// keeps block B0A6539D although the taxpayer's stands before it; here the same person has two, and
// the second one loses that block.
TEST(FieldsOrderTest, TheSpousesSecondPitBRLacksTheFirstsBlock) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPITFormul* first = Make(*r, "PITBR*");
  auto* owner = static_cast<TPIT36*>(OwnerOf(first));
  // Added through the first one's owner so that both stand in the same collection. Make with
  // "PITBR*" would reach the same PIT-36 but add another PIT/B as well.
  TPITFormul* second = owner->PITBRCollection->Add(kogo_malzonka);
  ASSERT_NE(second, nullptr);
  QStringList order;
  second->GetFieldsOrder(order);
  EXPECT_EQ(order, (QStringList{"E888362C-DAB4-4c49-BF1B-A9935FD9CCA1", "DF62EE6C-F8FB-48d4-98CB-CAD76A4EB842"}));
}

// --- per-field answers ------------------------------------------------------------------------------

struct ListCase {
  std::string doc;
  const char* field;
  // ltNull is the answer expected where no list rule of the document fits the field name.
  TListType expected;
};

class ListTypeTest : public ::testing::TestWithParam<ListCase> {};

// All cases run in a joint settlement, so fields of the spouse are asked about in the kind of
// settlement that has one. Only the document and the field name vary.
TEST_P(ListTypeTest, TheFieldOffersItsList) {
  auto r = NewRozliczenie(rrMalzonkowRazem);
  TPITFormul* f = Make(*r, GetParam().doc);
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->GetListType(QString::fromLatin1(GetParam().field)), GetParam().expected);
}

// The cases with indexes mark where a rule ends: PIT/O offers countries at index 5 but not at 6,
// and SSERA offers cost kinds at 26 but not at 27. A PIT-37 asked about a name beginning with
// "PIT36." gives ltNull, so the document's own prefix counts. The lower-case PIT-38 name still
// finds its list, so these names are compared without regard to case. PITOPBIS does not share the
// list of PITOP, though the field name is the same.
INSTANTIATE_TEST_SUITE_P(
    Fields, ListTypeTest,
    ::testing::Values(
        ListCase{"PIT37", "PIT37.PIT36PIT37.PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_ppUSMalzonka.Tekst", ltUS},
        ListCase{"PIT36", "PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Gmina.Tekst", ltGmina},
        ListCase{"PIT37", "PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Gmina.Tekst", ltNull},
        ListCase{"PITO", "PITO.PITO_InformacjaOObdarowanymIDarowiznie[5].PITO_KrajObdarowanego.Tekst", ltKraj},
        ListCase{"PITO", "PITO.PITO_InformacjaOObdarowanymIDarowiznie[6].PITO_KrajObdarowanego.Tekst", ltNull},
        ListCase{"PIT28", "PIT28.PIT28_InforOZalacznikachDaneMalzonka.PIT28_ppUSMalzonka.Tekst", ltUS},
        ListCase{"PIT38", "pit38.krsopp.tekst", ltOPP},
        ListCase{"PIT38", "PIT38.AdresOsobyFizycznej.Gmina.Tekst", ltGmina},
        ListCase{"PITCFC", "PITCFC.PITCFC_ZagrSpolkaKontrolowana.PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow.Tekst", ltKodKraju},
        ListCase{"PIT19A", "PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim.Powiat.Tekst", ltPowiat},
        ListCase{"PIT28A", "PIT28.AdresOsobyFizycznej.Kraj.Tekst", ltNull},
        ListCase{"PITB", "PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[3].PITB_PrzychPodatnika.PITB_ppZagrPrzychIKosztPodatnikaKraj_kosztySP.Tekst", ltKrajWithoutPolska},
        ListCase{"PITB", "PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[3].PITB_PrzychDG.PITB_ppZagrKraj.Tekst", ltNull},
        ListCase{"PITDS", "PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp[3].PITDS_NrDSPRWspolLubSp.Tekst", ltNumerWyboruDSPR},
        ListCase{"PITBR", "PITBR.PITBR_DaneJednostkiNaukowej[3].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo.Tekst", ltWojewodztwo},
        ListCase{"PITTP", "PITTP.PITTP_WyplacWynagrZTytInnychNizPowyzsze.PITTP_PozostTransak.PITTP_KodyPanstw.Tekst", ltKodKrajuPITTP},
        ListCase{"PITTP", "PITTP.PITTP_WartoscCCA.PITTP_UmowOPodzKosztWytwWartNiemat.PITTP_KodyPanstw.Tekst", ltKodKrajuPITTP},
        ListCase{"SPRMT", "SPRMT.SPRMT_PodmiotPowiazany.SPRMT_KodKrajuIdentPodatPodmPowiaz.Tekst", ltKodKraju},
        ListCase{"SSER", "SSER.SSER_DaneSpolkiIAdresSiedziby[2].SSER_KodStrefyDGSpolki.Tekst", ltSSE},
        ListCase{"SSEA", "SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_KodStrefyDGSpolki.Tekst", ltSSE},
        ListCase{"SSERA", "SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[26].SSERA_RodzajKosztu.Liczba", ltSSERodzajKosztu},
        ListCase{"SSERA", "SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[27].SSERA_RodzajKosztu.Liczba", ltNull},
        ListCase{"ZAP3", "ZAP3.NaczelnikAdresowaniaZgloszenia.Tekst", ltUSNaczelnik},
        ListCase{"ZAP3", "ZAP3.ZAP3_AdresDoKorespondencji.Wojewodztwo.Tekst", ltWojewodztwo},
        ListCase{"USPW1", "USPW.USPW_TypIdentyfikatora.Tekst", ltTypIdentyfikatoraOsoby},
        ListCase{"PITOP", "PITOP.DaneOPP.NazwaOPP.Tekst", ltOPP},
        ListCase{"PITOPBIS", "PITOP.DaneOPP.NazwaOPP.Tekst", ltNull}));

struct FilterCase {
  std::string doc;
  const char* field;
  // Whether separators are dropped from the text of this field in this document.
  bool expected;
};

class FilterCharTest : public ::testing::TestWithParam<FilterCase> {};

// FilterChar tells whether a field is filtered and FilterFieldText does the filtering, so the two
// must agree. For a filtered field "123-456 78" becomes "12345678", losing both the hyphen and the
// space; for another field it comes back unchanged.
TEST_P(FilterCharTest, IdentifierFieldsLoseTheirSeparators) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* f = Make(*r, GetParam().doc);
  ASSERT_NE(f, nullptr);
  const QString a = QString::fromLatin1(GetParam().field);
  EXPECT_EQ(f->FilterChar(a), GetParam().expected);
  EXPECT_EQ(f->FilterFieldText(a, QStringLiteral("123-456 78")),
            GetParam().expected ? QStringLiteral("12345678") : QStringLiteral("123-456 78"));
}

// A rule belongs to one document: the PIT-2K identifier is filtered on a PIT-2K but not when a
// PIT/D is asked about the same name. SSEA filters index 7 and leaves index 8 alone, and the
// lower-case PIT/B name shows that case does not matter here.
INSTANTIATE_TEST_SUITE_P(
    Fields, FilterCharTest,
    ::testing::Values(FilterCase{"PIT37", "PIT37.PIT36PIT37.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst", true},
                      FilterCase{"PIT2K", "PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst", true},
                      FilterCase{"PITD", "PIT2K.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst", false},
                      FilterCase{"PIT28B", "PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_NIPSP.Tekst", true},
                      FilterCase{"PITB", "pitb.pitb_danedotyczacedochodowstratpodatnikazudzialuwspolce[3].pitb_nipsp.tekst", true},
                      FilterCase{"SSEA", "SSEA.SSEA_DaneSpolkiIAdresSiedziby[7].SSEA_NIPSpolki.Tekst", true},
                      FilterCase{"SSEA", "SSEA.SSEA_DaneSpolkiIAdresSiedziby[8].SSEA_NIPSpolki.Tekst", false},
                      FilterCase{"ORDZU", "ORDZU.Malzonek.ORDZU_NumerID.Tekst", true},
                      FilterCase{"PITRZal", "PITR.DaneIdentOsFiz.IdPESELLubNIP.Tekst", true},
                      FilterCase{"ZAP3", "ZAP3.ZAP3_NumerIDOsReprezentujacej.Tekst", true},
                      FilterCase{"USPW2", "USPW.USPW_Identyfikator.Tekst", true},
                      FilterCase{"PITOP", "PITOP.DaneIdentOsFiz.IdPESELLubNIP.Tekst", true},
                      FilterCase{"UPO", "PITOP.DaneIdentOsFiz.IdPESELLubNIP.Tekst", false}));

struct LinkedCase {
  std::string doc;
  const char* field;
  // The whole group in its fixed order, including the field that was asked about. An empty list
  // means that the field belongs to no group.
  std::vector<const char*> expected;
};

class LinkedFieldsTest : public ::testing::TestWithParam<LinkedCase> {};

// Any member may be the starting point, and the answer does not begin with it. Asked about Powiat,
// the PIT-36 returns Kraj, Wojewodztwo, Powiat and Gmina, with the field itself in third place.
TEST_P(LinkedFieldsTest, AFieldOfAGroupBringsTheWholeGroupInOrder) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* f = Make(*r, GetParam().doc);
  ASSERT_NE(f, nullptr);
  QStringList expected;
  for (const char* e : GetParam().expected) expected << QString::fromLatin1(e);
  EXPECT_EQ(f->GetAdresRefFields(QString::fromLatin1(GetParam().field)), expected);
}

// The payment order is asked in lower case and answers in the usual mixed case, so the names come
// from the rule and not from the caller's text. An index is carried over: a PIT/BR field at [2]
// brings the other three at [2]. The PIT-36L address gives an empty list although a PIT-36 address
// of the same shape forms a group.
INSTANTIATE_TEST_SUITE_P(
    Fields, LinkedFieldsTest,
    ::testing::Values(
        LinkedCase{"PIT36",
                   "PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Powiat.Tekst",
                   {"PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Kraj.Tekst",
                    "PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Wojewodztwo.Tekst",
                    "PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Powiat.Tekst",
                    "PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Gmina.Tekst"}},
        LinkedCase{"PIT37", "PIT37.PIT36PIT37.KRSOPP.NazwaOPP.Tekst",
                   {"PIT37.PIT36PIT37.KRSOPP.Tekst", "PIT37.PIT36PIT37.KRSOPP.NazwaOPP.Tekst"}},
        LinkedCase{"PIT36L", "PIT36L.AdresOsobyFizycznej.Gmina.Tekst", {}},
        LinkedCase{"PITCFC", "PITCFC.AdresOsobyFizycznej.Kraj.Tekst",
                   {"PITCFC.AdresOsobyFizycznej.Kraj.Tekst", "PITCFC.AdresOsobyFizycznej.Wojewodztwo.Tekst",
                    "PITCFC.AdresOsobyFizycznej.Powiat.Tekst", "PITCFC.AdresOsobyFizycznej.Gmina.Tekst"}},
        LinkedCase{"PITBR", "PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina.Tekst",
                   {"PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Kraj.Tekst",
                    "PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Wojewodztwo.Tekst",
                    "PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Powiat.Tekst",
                    "PITBR.PITBR_DaneJednostkiNaukowej[2].PITBR_AdresSiedzibyJednostkiNaukowej.Gmina.Tekst"}},
        LinkedCase{"ZAP3", "ZAP3.ZAP3_AdresDoKorespondencji.Kraj.Tekst",
                   {"ZAP3.ZAP3_AdresDoKorespondencji.Kraj.Tekst", "ZAP3.ZAP3_AdresDoKorespondencji.Wojewodztwo.Tekst",
                    "ZAP3.ZAP3_AdresDoKorespondencji.Powiat.Tekst", "ZAP3.ZAP3_AdresDoKorespondencji.Gmina.Tekst"}},
        LinkedCase{"USPW1", "uspw.uspw_nrrachunku.tekst", {"USPW.USPW_US1.Tekst", "USPW.USPW_NrRachunku.Tekst"}},
        LinkedCase{"PITOP", "PITOP.DaneOPP.KRSOPP.Tekst", {"PITOP.DaneOPP.KRSOPP.Tekst", "PITOP.DaneOPP.NazwaOPP.Tekst"}},
        LinkedCase{"PIT16A", "PIT16A.PIT16A_US.Tekst", {}}));

// Shown in the listed kinds only: taxpayer-alone box of PIT/O (under both
// the name the rule always had and the name it is bound by), the spouse's
// country sub-fields and the taxpayer's surname sub-fields.
struct VisibilityCase {
  const char* what;
  std::string doc;
  const char* field;
  bool subFields;  // SubFieldsIsVisible, else FieldIsVisible
  // The expected answer for each kind of settlement. A kind left out of the map is not tested.
  std::map<TDataTransfer_RodzajRozliczenia, bool> shown;
};

class VisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

// Every kind gets a new settlement and a new document, so no state passes from one to the next.
// The kind is printed as a number on failure, as the loop would otherwise not show which entry was
// wrong.
TEST_P(VisibilityTest, ShownInTheListedKindsOnly) {
  for (const auto& [kind, shown] : GetParam().shown) {
    auto r = NewRozliczenie(kind);
    TPITFormul* f = Make(*r, GetParam().doc);
    ASSERT_NE(f, nullptr);
    const QString a = QString::fromLatin1(GetParam().field);
    EXPECT_EQ(GetParam().subFields ? f->SubFieldsIsVisible(a) : f->FieldIsVisible(a), shown) << int(kind);
  }
}

// These maps name all four kinds, so a rule is checked where it hides a field as well as where it
// shows one. They are defined above the table because it copies them into its cases, and variables
// in one file are initialised in order.
const std::map<TDataTransfer_RodzajRozliczenia, bool> kIndividualOnly = {
    {rrPodatnika, true}, {rrOsobySamotnieWychowujacejDziecko, false}, {rrMalzonkowRazem, false}, {rrMalzonkowOsobno, false}};
const std::map<TDataTransfer_RodzajRozliczenia, bool> kNotSpouses = {
    {rrPodatnika, true}, {rrOsobySamotnieWychowujacejDziecko, true}, {rrMalzonkowRazem, false}, {rrMalzonkowOsobno, false}};
const std::map<TDataTransfer_RodzajRozliczenia, bool> kJointOnly = {
    {rrPodatnika, false}, {rrOsobySamotnieWychowujacejDziecko, false}, {rrMalzonkowRazem, true}, {rrMalzonkowOsobno, false}};

// The child relief case has a map of its own because it fits none of the shared ones: only the
// joint settlement hides the field, while kNotSpouses would hide it for separate spouses too. Its
// name is written as two adjacent literals, which the compiler joins into one. The lower-case
// PIT-37 surname shows that this document compares names without regard to case.
INSTANTIATE_TEST_SUITE_P(
    Fields, VisibilityTest,
    ::testing::Values(
        VisibilityCase{"PITO alone box as named", "PITO", "PITO.NieWypelniamDanychMalzonka.Logiczny", false, kIndividualOnly},
        VisibilityCase{"PITO alone box as bound", "PITO", "PITO.PITO_NieWypelniamDanychMalzonkaNaPITO.Logiczny", false,
                       kIndividualOnly},
        VisibilityCase{"PIT37 surname", "PIT37", "pit37.pit36pit37.podatnik.daneidentyfikacyjneosobyfizycznej.nazwisko.tekst",
                       true, kNotSpouses},
        VisibilityCase{"PIT36 spouse country", "PIT36", "PIT36.PIT36PIT37.Malzonek.AdresOsobyFizycznej.Kraj.Tekst", true,
                       kJointOnly},
        VisibilityCase{"PIT2K surname", "PIT2K", "PIT2K.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst", true,
                       kNotSpouses},
        VisibilityCase{"first PITO surname", "PITO", "PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst", true,
                       kNotSpouses},
        VisibilityCase{"child relief", "PITO",
                       "PITO.Malzonek.PITO_DaneIdentyfikacyjneDziecka[6].PITO_OdliczeniePITOsobaFizyczna."
                       "PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota",
                       true,
                       {{rrPodatnika, true}, {rrOsobySamotnieWychowujacejDziecko, true}, {rrMalzonkowRazem, false},
                        {rrMalzonkowOsobno, true}}}),
    [](const auto& i) { return TestName(i.param.what); });

// The same field name is put to the first and the second PIT/O of one return. SecondPITO makes
// sure that the second one carries number 2, so the difference in the answers comes from the
// annex's place.
TEST(PitOSubFieldsTest, DeductionsShowOnTheFirstPitOOnlyComparedInExactCase) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* first = Make(*r, "PITO");
  TPITFormul* second = SecondPITO(first);
  const QString ikze = QStringLiteral("PITO.Podatnik.PITO_WplatyNaIKZE.Kwota");
  EXPECT_TRUE(first->SubFieldsIsVisible(ikze));
  EXPECT_FALSE(second->SubFieldsIsVisible(ikze));
  // The lower-cased name misses the rule and gets the default answer, which is visible. Code that
  // changes the case of a name before asking would therefore show the field again.
  EXPECT_TRUE(second->SubFieldsIsVisible(ikze.toLower()));
  EXPECT_FALSE(second->SubFieldsIsVisible(QStringLiteral("PITO.Malzonek.PITO_UlgaNaDzieci.Kwota")));
  EXPECT_FALSE(second->SubFieldsIsVisible(QStringLiteral("PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")));
}

// Here the second annex is added directly and not through SecondPITO, so the return's way of
// taxation is left as it was. The details are visible at first, which proves that the later change
// comes from the box ticked on the first PIT/O.
TEST(PitOSubFieldsTest, ChildReliefDetailsHideWhenTheFirstPitOTakesTheFirstMode) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* first = Make(*r, "PITO");
  TPITFormul* second = static_cast<TPIT37*>(OwnerOf(first))->PITOCollection->Add(kogo_podatnika);
  ASSERT_NE(second, nullptr);
  const QString child = QStringLiteral(
      "PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[2].PITO_OdliczeniePITOsobaFizyczna."
      "PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota");
  EXPECT_TRUE(second->SubFieldsIsVisible(child));
  Tick(first, "PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.UlgaNaDzieciObliczanaSamodzielnie.Logiczny");
  // Confirms that ticking the box has set bit 0 of the group's enumerated item. Without this
  // check, a box that failed to reach the item would look like a fault in the visibility rule.
  ASSERT_TRUE(first->DataTransferForm()
                  ->FindItemByAnalytic(QStringLiteral("PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.Wyliczeniowy"))
                  ->GetAsBits()
                  .test(0));
  // The mode of the first PIT/O rules every PIT/O of the return.
  EXPECT_FALSE(first->SubFieldsIsVisible(child));
  EXPECT_FALSE(second->SubFieldsIsVisible(child));
}

// The answer is worked out at each query from the settlement as it then is: `mine` is not touched
// between the first two checks, yet adding the other person's PIT/O turns its answer from visible
// to hidden.
TEST(PitOSubFieldsTest, ChildReliefSeparatelyOnlyWhileTheOtherPersonHasNoPitO) {
  auto r = NewRozliczenie(rrMalzonkowOsobno);
  TPITFormul* mine = Make(*r, "PITO");
  const QString child = QStringLiteral(
      "PITO.Podatnik.PITO_DaneIdentyfikacyjneDziecka[1].PITO_OdliczeniePITOsobaFizyczna."
      "PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota");
  EXPECT_TRUE(mine->SubFieldsIsVisible(child));
  // The star makes Make look for a PIT-37 of the spouse. There is none yet, so it adds one and
  // hangs the PIT/O on it, apart from the taxpayer's return.
  TPITFormul* theirs = Make(*r, "PITO*");
  ASSERT_NE(theirs, nullptr);
  EXPECT_FALSE(mine->SubFieldsIsVisible(child));
  // The exact-case comparison: another spelling gets the base answer.
  EXPECT_TRUE(mine->SubFieldsIsVisible(child.toUpper()));
  // On a PIT-28 the other person's returns are not looked at.
  auto r28 = NewRozliczenie(rrMalzonkowOsobno);
  // This settlement is new and holds no PIT/O of the other person, yet the details are hidden. The
  // same situation on a PIT-37 shows them, as the first check of this test does.
  EXPECT_FALSE(Make(*r28, "PITO@PIT28")->SubFieldsIsVisible(child));
}

// Goes through several queries that need only a few checks each. The indexes 1, 26 and 27 mark
// both ends of the month tooltip's range and the first place past it.
TEST(OtherQueriesTest, TooltipsEnablingHelpPicturesAndTheBaseAnswers) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* ssera = Make(*r, "SSERA");
  // The %1 stands for the index and is filled in by arg(), so one pattern serves all three checks.
  const QString month = QStringLiteral("SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[%1].SSERA_OkresObjeciaPomocaMiesiac.Liczba");
  EXPECT_EQ(ssera->GetTooltipType(month.arg(1)), fttMonth);
  EXPECT_EQ(ssera->GetTooltipType(month.arg(26)), fttMonth);
  EXPECT_EQ(ssera->GetTooltipType(month.arg(27)), fttNull);

  TPITFormul* pit40 = Make(*r, "PIT40A11A");
  // The lower-case prefix still finds the rule, so enabling ignores case. The other box, which
  // strikes out the PIT-40A part, stays enabled.
  EXPECT_FALSE(pit40->GetIsFieldEnabled(QStringLiteral("pit40a11a.PIT40A11A_SkreslenieInforOdOrgRentowego.Logiczny")));
  EXPECT_TRUE(pit40->GetIsFieldEnabled(QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny")));

  auto r36 = NewRozliczenie(rrPodatnika);
  TPITFormul* pit36 = Make(*r36, "PIT36");
  ASSERT_NE(pit36, nullptr);
  // The help is compared in full: the title, including its two spaces before "stopy", and the
  // three picture names in order. The same field name in capitals finds no pictures, so this query
  // depends on exact case, unlike the enabling rule above.
  const TIMGRecord help = pit36->IMGHelp(QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_ObliczonyPodatek.Kwota"));
  EXPECT_EQ(help.Title, u"Pismo wyjaśniające zasady obliczania podatku dochodowego z zastosowaniem  stopy procentowej");
  EXPECT_EQ(help.IMGFiles, (QStringList{"ObliczonyPodatekHELP1_PNG", "ObliczonyPodatekHELP2_PNG", "ObliczonyPodatekHELP3_PNG"}));
  EXPECT_TRUE(pit36->IMGHelp(QStringLiteral("PIT36.PIT36PIT37.PIT36PIT37_OBLICZONYPODATEK.KWOTA")).IMGFiles.isEmpty());
  EXPECT_TRUE(pit36->IMGHelp(QStringLiteral("PIT36.PIT36PIT37.KRSOPP.Tekst")).Title.isEmpty());

  // A class without rules of its own keeps every base answer.
  TPITFormul* wz = Make(*r, "PITWZ");
  // The field names asked about below are partly ones that other documents do have rules for, such
  // as the payment order's length. The PIT-WZ must not pick those up: it gives no filter, no list,
  // a visible field and no length limit.
  EXPECT_FALSE(wz->FilterChar(QStringLiteral("PITWZ.x")));
  EXPECT_EQ(wz->GetListType(QStringLiteral("PITOP.UrzadSkarbowy.Tekst")), ltNull);
  EXPECT_TRUE(wz->FieldIsVisible(QStringLiteral("x")));
  EXPECT_TRUE(wz->GetFieldMaxLength(QStringLiteral("USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst")).Empty);
}

// Takes the rules of the payment order that concern appearance. The two fields asked about first
// must hide their background, and the checks that follow show which rules depend on the spelling
// of the name.
TEST(PaymentOrderTest, BackgroundLengthAndAlignment) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* uspw = Make(*r, "USPW1");
  EXPECT_FALSE(uspw->VisibleBackgroundField(QStringLiteral("USPW.USPW_Kwota.Kwota")));
  EXPECT_FALSE(uspw->VisibleBackgroundField(QStringLiteral("USPW.USPW_IdentyfikacjaZobowiazania.Tekst")));
  // Lower case: the background rule compares exact case, alignment does not.
  EXPECT_TRUE(uspw->VisibleBackgroundField(QStringLiteral("uspw.uspw_kwota.kwota")));
  // Left alignment applies when the second argument is false. With true, the same field gets the
  // default alignment, even in its exact spelling.
  EXPECT_EQ(uspw->TextAlign(QStringLiteral("uspw.uspw_kwota.kwota"), false), ftaLeft);
  EXPECT_EQ(uspw->TextAlign(QStringLiteral("USPW.USPW_Kwota.Kwota"), true), ftaDefault);
  const TIntegerRecord len = uspw->GetFieldMaxLength(QStringLiteral("USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst"));
  // A limit of 0 with Empty false is an answer in its own right and differs from having no limit,
  // which is Empty true, as for the account field two lines below. A caller has to look at Empty
  // before it uses Value.
  EXPECT_FALSE(len.Empty);
  EXPECT_EQ(len.Value, 0);
  EXPECT_TRUE(uspw->GetFieldMaxLength(QStringLiteral("USPW.USPW_NrRachunku.Tekst")).Empty);

  TPITFormul* upo = Make(*r, "UPO");
  // The centred name has no ".Tekst" at its end. The rule compares the whole name without regard
  // to case, so adding that ending gives the default alignment.
  EXPECT_EQ(upo->TextAlign(QStringLiteral("upoa.OkresZeznania"), false), ftaCenter);
  EXPECT_EQ(upo->TextAlign(QStringLiteral("UPOA.OkresZeznania.Tekst"), false), ftaDefault);
}

struct FormatCase {
  const char* what;
  const char* field;
  // Sets or clears the transfer box before formatting. It matters for the field that holds either
  // an account number or an amount in words.
  bool transfer;
  const char* typed;
  const char* shown;
  // The text after removing the formatting again. It need not equal `typed`, because spaces the
  // user entered are not restored.
  const char* back;
};

class FormatTextTest : public ::testing::TestWithParam<FormatCase> {};

// Formats the typed text with faAdd, then feeds that result, and not the typed text, to faRemove.
// This checks the round trip a user's entry makes: typed, shown, and taken back.
TEST_P(FormatTextTest, ShownAndTakenBack) {
  auto r = NewRozliczenie(rrPodatnika);
  TPITFormul* uspw = Make(*r, "USPW2");
  // Tick gets the case's value, so the box is cleared for a cash order and set for a transfer.
  Tick(uspw, "USPW.USPW_Kwota.USPW_ppFormaPlatnosci.PrzelewKwotyDoOrganuPodatk.Logiczny", GetParam().transfer);
  const QString field = QString::fromLatin1(GetParam().field);
  const QString shown = uspw->FormatText(field, QString::fromUtf8(GetParam().typed), false, faAdd);
  EXPECT_EQ(shown, QString::fromUtf8(GetParam().shown));
  EXPECT_EQ(uspw->FormatText(field, shown, false, faRemove), QString::fromUtf8(GetParam().back));
  // Sub-fields are not formatted.
  EXPECT_EQ(uspw->FormatText(field, QString::fromUtf8(GetParam().typed), true, faAdd), QString::fromUtf8(GetParam().typed));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, FormatTextTest,
    ::testing::Values(
        FormatCase{"amount with separators", "USPW.USPW_Kwota.Kwota", true, "1 234\u00A0567,89", "**1234567,89", "1234567,89"},
        FormatCase{"amount shown again", "USPW.USPW_Kwota.Kwota", true, "**12,00", "**12,00", "12,00"},
        FormatCase{"26-digit account", "USPW.USPW_NrRachunku.Tekst", true, "12345678901234567890123456",
                   "12 3456 7890 1234 5678 9012 3456", "12345678901234567890123456"},
        FormatCase{"20-digit account typed with spaces", "usPW.USPW_NrRachunku.Tekst", true, "1234 5678 9012 3456 7890",
                   "12 3456 7890 1234 5678 90", "12345678901234567890"},
        FormatCase{"short text", "USPW.USPW_NrRachunku.Tekst", true, "1 23", "123", "123"},
        FormatCase{"four characters", "USPW.USPW_NrRachunku.Tekst", true, "1234", "12 34", "1234"},
        FormatCase{"transfer account in the second field", "USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst", true,
                   "12345678901234567890123456", "12 3456 7890 1234 5678 9012 3456", "12345678901234567890123456"},
        FormatCase{"amount in words of a cash order", "USPW.USPW_NrRachunkuLubKwotaSlownie.Tekst", false,
                   "sto dwadzieścia zł", "sto dwadzieścia zł", "sto dwadzieścia zł"},
        FormatCase{"other field", "USPW.USPW_Nazwa1.Tekst", true, "Jan * Kowalski", "Jan * Kowalski", "Jan * Kowalski"}),
    [](const auto& i) { return TestName(i.param.what); });

// --- after import ----------------------------------------------------------------------------------------

// A settlement text with a PIT-36 carrying both persons' research-relief
// carry-over and the PIT/BR annexes of the given persons (the calculation
// counts each person's PIT/BR annexes on the first of them).
QString PitBRSettlement(const char* kind, const char* podAmount, const char* malAmount, const std::vector<int>& persons) {
  // A null amount leaves the FIELD element out altogether, so the imported text says nothing about
  // that field, which differs from giving it as zero. Values are inserted without escaping, so
  // they must not contain quotes or markup.
  auto field = [](const QString& a, const char* v) -> QString {
    return v ? u"<FIELD ANALYTIC=\"" + a + u"\" VALUE=\"" + QString::fromLatin1(v) + u"\"/>" : QString();
  };
  QString pitb, pitbr;
  // Each person gets a PIT/B together with each PIT/BR. They are collected in two strings because
  // the text keeps one collection per kind, with all PIT/B documents before the first PIT/BR.
  for (int kogo : persons) {
    pitb += u"<FORMUL NAME=\"PB_15\" KOGO=\"" + QString::number(kogo) + u"\"/>";
    pitbr += u"<FORMUL NAME=\"PBR_2\" KOGO=\"" + QString::number(kogo) + u"\"/>";
  }
  // The amounts are written on the PIT-36 only and the PIT/BR elements are left empty. Any amount
  // found on a PIT/BR afterwards must therefore have been carried over during the import.
  return u"<ROZLICZENIE VERSION=\"0.4\" RODZAJROZLICZENIA=\"" + QString::fromLatin1(kind) +
         u"\"><ROZLICZENIEDATA><FORMULCOLLECTION NAME=\"P36_25\"><FORMUL NAME=\"P36_25\" KOGO=\"0\"><FORMULDATA>" +
         field(QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota"),
               podAmount) +
         field(QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota"),
               malAmount) +
         u"</FORMULDATA><SUBFORMULS><FORMULCOLLECTION NAME=\"PB_15\">" + pitb +
         u"</FORMULCOLLECTION><FORMULCOLLECTION NAME=\"PBR_2\">" + pitbr +
         u"</FORMULCOLLECTION></SUBFORMULS></FORMUL></FORMULCOLLECTION></ROZLICZENIEDATA></ROZLICZENIE>";
}

struct PitBRImportCase {
  const char* what;
  // Written as it stands into the RODZAJROZLICZENIA attribute, so it is the kind's number in the
  // text and not the enum used by the other tests.
  const char* kind;
  // The amounts on the PIT-36 for the taxpayer and, in the next field, for the spouse. Null means
  // that the field is missing from the text.
  const char* pod;
  const char* mal;
  // One entry per PIT/BR in document order, 0 for the taxpayer and 1 for the spouse. `expected`
  // must have as many entries.
  std::vector<int> persons;
  std::vector<int> expected;  // per PIT/BR document in order; -1: nothing carried over
};

class PitBRImportTest : public ::testing::TestWithParam<PitBRImportCase> {};

// Recreate reads the text and carries the amounts over, and the test then looks at each PIT/BR in
// turn. The assertion on the count also protects the loop, which uses the same index for the
// documents and for the expected values.
TEST_P(PitBRImportTest, EachPersonsPitBRTakesThatPersonsCarryOver) {
  const auto& c = GetParam();
  auto r = TRozliczenie::Recreate(PitBRSettlement(c.kind, c.pod, c.mal, c.persons), true, nullptr, Services());
  ASSERT_EQ(r->PIT36Collection()->Count(), 1);
  TPIT36* pit36 = r->PIT36Collection()->Get(0);
  ASSERT_EQ(pit36->PITBRCollection->Count(), int(c.expected.size()));
  const QString target = QStringLiteral("PITBR.PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8.Kwota");
  for (int i = 0; i < pit36->PITBRCollection->Count(); ++i) {
    TIntf<IDataTransferItem> item = pit36->PITBRCollection->GetFormul(i)->DataTransferForm()->FindItemByAnalytic(target);
    ASSERT_TRUE(item);
    if (c.expected[size_t(i)] >= 0) {
      // The text gives whole units, so "100" must arrive as Currency::FromUnits(100).
      EXPECT_EQ(item->GetAsCurr(), Currency::FromUnits(c.expected[size_t(i)])) << i;
    } else {
      // Nothing carried over may appear either as an empty item or as a zero amount, and both are
      // accepted.
      EXPECT_TRUE(item->GetIsEmpty() || item->GetAsCurr() == Currency()) << i << " " << item->GetAsText().toStdString();
    }
  }
}

// In the first case the PIT-36 holds 100 for the taxpayer and 40 for the spouse, and the two
// annexes must show 100 and 40 in that order. With the spouse's amount missing, the second annex
// must stay without one.
INSTANTIATE_TEST_SUITE_P(
    Settlements, PitBRImportTest,
    ::testing::Values(PitBRImportCase{"joint both amounts", "3", "100", "40", {0, 1}, {100, 40}},
                      // The spouse's annex never takes the taxpayer's amount.
                      PitBRImportCase{"joint spouse without an amount", "3", "100", nullptr, {0, 1}, {100, -1}},
                      PitBRImportCase{"individual", "1", "100", nullptr, {0}, {100}},
                      // The first of two counts two: nothing is carried over.
                      PitBRImportCase{"two annexes of the taxpayer", "1", "100", nullptr, {0, 0}, {-1, -1}}),
    [](const auto& i) { return TestName(i.param.what); });

}  // namespace

}  // namespace UFormulRules_test
