// The field rules of the tax-scale returns PIT-36 and PIT-37 and of their
// deduction annexes PIT/O, PIT/D and PIT-2K.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/rules/UFormulRules.h"

namespace dokumenty {

namespace {

using R = TFormulRules;

const QString kNrZalacznika = QStringLiteral("PITO.PITO_NrZalacznika.Liczba");

bool Choice(TPITFormul& Return, const char16_t* Option) { return R::ScaleChoice(Return, QString::fromUtf16(Option)); }

// The taxation choice individual or single parent.
bool IndividualChoice(TPITFormul& Return) {
  // Also false when the document is neither PIT-36 nor PIT-37, because ScaleChoice is then false
  // for both options.
  return Choice(Return, u"OpodatkowIndywidualne") || Choice(Return, u"OpodatkowJakoOsSamotnieWychowDzieci");
}

// True also when nothing is ticked yet, so it must not be read as "taxed jointly with the spouse".
// Whenever IndividualChoice is true, this is false.
bool NoChoiceOfThree(TPITFormul& Return) {
  return !Choice(Return, u"OpodatkowIndywidualne") && !Choice(Return, u"OpodatkowWspolnieZMalzonkiemZmarlym") &&
         !Choice(Return, u"OpodatkowJakoOsSamotnieWychowDzieci");
}

// The condition is an argument so that the calls below can be read from top to bottom as the tab
// order itself.
void Add(QStringList& V, const char* Guid, bool When = true) {
  if (When) V.append(QString::fromLatin1(Guid));
}

// --- PIT-36 and PIT-37 ------------------------------------------------------------------------------

class TScaleRules : public TTableRules {
 public:
  // Prefix comes in without its closing point, which is added here. Identifiers are built as
  // FPrefix + "KRSOPP.Tekst", so a prefix passed with the point would give a double one and match
  // nothing.
  TScaleRules(const QString& Prefix, bool Pit36) : FPrefix(Prefix + u'.'), FPit36(Pit36) {
    const QString& p = FPrefix;
    Filter({p + u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
            p + u"Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst"});
    List(ltUS, {p + u"UrzadAdresowaniaZeznRocznPIT.Tekst",
                p + u"PIT36PIT37_InforOZalacznikachDaneMalzonka.PIT36PIT37_ppUSMalzonka.Tekst"});
    // Each person gets an address group of their own: the linked fields of the taxpayer's district
    // are the taxpayer's four fields, not the spouse's.
    for (const char16_t* person : {u"Podatnik", u"Malzonek"}) {
      const QStringList a = AddressFields(p + QString::fromUtf16(person) + u".AdresOsobyFizycznej");
      List(ltKraj, {a[0]}).List(ltWojewodztwo, {a[1]}).List(ltPowiat, {a[2]}).List(ltGmina, {a[3]});
      Group(a);
    }
    List(ltOPP, {p + u"KRSOPP.Tekst", p + u"KRSOPP.NazwaOPP.Tekst"});
    Group({p + u"KRSOPP.Tekst", p + u"KRSOPP.NazwaOPP.Tekst"});
  }

  bool SubFieldsIsVisible(TPITFormul& F, const QString& A) const override {
    // The surname sub-fields are hidden in both spouse settlements, joint and separate, while the
    // spouse's address sub-fields below are shown in the joint one only.
    if (Same(A, FPrefix + u"Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")) return !SpouseKind(F);
    if (Same(A, FPrefix + u"Malzonek.AdresOsobyFizycznej.Kraj.Tekst")) return Kind(F) == rrMalzonkowRazem;
    return TTableRules::SubFieldsIsVisible(F, A);
  }

  TIMGRecord IMGHelp(TPITFormul& F, const QString& A) const override {
    // Compared in exact case, unlike the other identifiers of this class. PIT-37 always falls
    // through to the base answer here.
    if (FPit36 && A == u"PIT36.PIT36PIT37.PIT36PIT37_ObliczonyPodatek.Kwota") {
      return {QStringLiteral("Pismo wyjaśniające zasady obliczania podatku dochodowego z zastosowaniem  stopy "
                             "procentowej"),
              {QStringLiteral("ObliczonyPodatekHELP1_PNG"), QStringLiteral("ObliczonyPodatekHELP2_PNG"),
               QStringLiteral("ObliczonyPodatekHELP3_PNG")}};
    }
    return TTableRules::IMGHelp(F, A);
  }

  void GetFieldsOrder(TPITFormul& F, QStringList& V) const override {
    const bool I = IndividualChoice(F);
    const bool S = SpouseKind(F);
    const bool J = Kind(F) == rrMalzonkowRazem;
    const bool spousePITD = Checked(F, FPrefix + u"PIT36PIT37_ZalacznikPITDDolacza.Malzonek.Logiczny");
    if (!FPit36) {
      // An individual PIT-37 outside the spouse settlements, with no PIT/D of the spouse, gets ten
      // blocks, from 06FBC973 to FC4595C5. In a joint settlement with none of the three choices
      // ticked and no such PIT/D, the other branch gives thirteen: the block for !S drops out,
      // while the one for J and F5AD3E4E come in.
      if (I) {
        Add(V, "06FBC973-6BC1-4222-85E3-D0E2F31454E6");
        Add(V, "DAA9C4B2-E06E-46f8-A09E-BC998F93B9F9", !S);
        Add(V, "C975664A-08CC-4d9f-AF32-4BE6EAFEB003");
      } else {
        Add(V, "608C0E18-FFD4-4a58-887A-AB630D00F8AE");
        // J implies S, so this block and the one guarded by J below cannot both appear. A separate
        // settlement of spouses gets neither.
        Add(V, "58844E97-94D8-43cf-B5BA-02CEACF03825", !S);
        Add(V, "BDD82124-2602-4536-849D-77624173D971");
        Add(V, "8C4F8E95-8C99-4e43-93BD-901E294C39D2", J);
        Add(V, "CB2FDB84-1163-43a2-82ED-0A4E8E89DD24");
      }
      Add(V, "87533F53-B5AA-49f5-9931-C705B00BB737");
      if (I) {
        Add(V, "7DE8805A-B20F-41ec-9DC2-AD03B93040E1");
      } else {
        Add(V, "0DB8CCC6-465E-4bb0-8593-CA0EAEEE1B08");
        Add(V, "B7916689-4DDA-43cd-A965-403DEC019674");
      }
      Add(V, "BA7386D3-7291-4057-A98B-90061C2C893C");
      Add(V, I ? "CAAB86AC-825F-474f-81EF-A3DF41A5C6FC" : "16D9B10A-96FC-4a83-BF26-92D5E1082743");
      Add(V, "72F54F34-0EE3-4aad-8B17-95DEDDE82C50");
      Add(V, "C6A5CE2D-9ED6-490f-9214-52820A3FCE1A", spousePITD);
      Add(V, "C493B93F-7BA3-479b-BE8E-7F52AA8579A7");
      Add(V, "F5AD3E4E-BB58-4911-8DC2-FAA1C9A4CA24", NoChoiceOfThree(F));
      Add(V, "FC4595C5-CB1E-4387-A965-A92B74D48767");
      return;
    }
    // PIT-36 follows the same plan as PIT-37 above but has its own GUIDs, so a change of
    // conditions in one sequence usually has to be weighed for the other too.
    if (I) {
      Add(V, "B8C47864-96AC-432a-9C75-496433280F42");
      Add(V, "5B4DB2CF-A1C6-47dc-941D-C442EC12B633", !S);
      Add(V, "A17665D5-3BF7-46f5-A9B9-5CC28DA9EBFB");
    } else {
      Add(V, "236371F9-52AD-4ba4-A93A-9B4126423946");
      Add(V, "622DAF92-3558-4732-9734-63FDB3751ECB", !S);
      Add(V, "1E171659-4FA9-4a48-B3F0-946252805F1A");
      Add(V, "3EF26799-D0EE-48a0-A320-A83468AA8986", J);
      Add(V, "C148444D-8A2E-49e8-A462-8B788BED950B");
    }
    Add(V, "1D6FEDDD-7A11-4497-A378-91C4BDFCAE72");
    if (I) {
      Add(V, "B2513FED-250F-4b47-B4BE-9C2FBDDC9A8C");
    } else {
      Add(V, "3CBCC25D-D507-433e-9280-59440E6DC1ED");
      Add(V, "F2464025-28AE-421f-A778-96896954E3C6");
    }
    Add(V, "34B6AB18-A1A1-47de-A220-61CAE2E17537");
    // From here the blocks run in pairs, the second of each tied to !I. With the individual choice
    // 34B6AB18, 456122AB, B20BB33D, 64BF8498 and A178ABAA follow one another directly; otherwise
    // each of the first four is followed by its partner.
    Add(V, "A4B9D03D-7D10-4764-A7D4-AED704D07100", !I);
    Add(V, "456122AB-AE79-4cfe-9A7A-3D3C5A71090C");
    Add(V, "0E0E0BF0-63F5-4ef2-8E8C-C70346F7B05F", !I);
    Add(V, "B20BB33D-7E91-48c2-9D69-3B75FB902C01");
    Add(V, "C79B9947-4EB2-4c35-A63D-AC046A6B62C2", !I);
    Add(V, "64BF8498-3D9C-4357-AE3B-C3D9E5C5DAF1");
    Add(V, "3E04FAED-DF1B-4e61-B49E-3CF2A916BF7E", !I);
    Add(V, "A178ABAA-66BF-4ea9-BC63-CC974919B364");
    Add(V, "29BF510A-6FAF-471c-9EFE-3E46B6D0ED7A", spousePITD);
    Add(V, "EE1556C0-5BF8-4297-B87A-62718A5D3249");
    Add(V, "FEEC0763-A529-427c-A7A5-E9DA139D488E", NoChoiceOfThree(F));
    Add(V, "55D1A157-25C2-452d-95EF-A9F602E36BEB");
  }

 private:
  QString FPrefix;
  bool FPit36;
};

// --- PIT/D and PIT-2K --------------------------------------------------------------------------------

class THousingRules : public TTableRules {
 public:
  // Form is kept without a closing point, so the identifiers here add it themselves, in contrast
  // to FPrefix of TScaleRules.
  explicit THousingRules(const QString& Form) : FForm(Form) {
    Filter({Form + u".Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst",
            Form + u".Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst"});
  }
  bool SubFieldsIsVisible(TPITFormul& F, const QString& A) const override {
    if (Same(A, FForm + u".Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst")) return !SpouseKind(F);
    return TTableRules::SubFieldsIsVisible(F, A);
  }
  void GetFieldsOrder(TPITFormul& F, QStringList& V) const override {
    const bool S = SpouseKind(F);
    // Tells the two annexes apart by the exact name given to the constructor. Any name other than
    // "PITD" would get the PIT-2K sequence below.
    if (FForm == u"PITD") {
      Add(V, "22E43645-AEC4-4b3d-B36C-5B0C7BA26128");
      Add(V, "DA6F283C-688D-408a-8613-F0F940133309", !S);
      Add(V, "64D755FB-AD7F-4435-8D8C-D7255C76366A");
      return;
    }
    // The taxation choice is on the owning return, not on the annex, so it is read through the
    // owner. Without an owner, or with one that is neither PIT-36 nor PIT-37, deceased is false
    // and the 4A73B08E block is added.
    TPITFormul* owner = Owner(F);
    const bool deceased = owner && Choice(*owner, u"OpodatkowWspolnieZMalzonkiemZmarlym");
    Add(V, "614C00D2-ACA1-41b9-BA7E-A8329539D671");
    Add(V, "681B2F5B-9020-469c-8063-35C09678304D", !S);
    Add(V, "3B5B8AE6-574D-4e0e-B650-5767A388734E");
    Add(V, "4A73B08E-2E5C-496e-B09E-837BF6997683", !deceased);
    Add(V, "A620ABBD-8D46-44f7-BE32-ED936830BAAB");
  }

 private:
  QString FForm;
};

// --- PIT/O ------------------------------------------------------------------------------------------------

// The child-relief mode of the taxpayer, as the rule names it, and the box
// that holds it on the bound form.
const QString kChildModeNamed =
    QStringLiteral("PITO.Podatnik.PITO_UlgaNaDzieci.Kwota/PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.Wyliczeniowy");
// The same path as the part of kChildModeNamed after the slash. FirstPITOComputesChildRelief tries
// the named form first and falls back to this one.
const QString kChildModeBound = QStringLiteral("PITO.PITO_pp1UlgaNaDzieci.PITO_pp1UlgaNaDzieci_pod.Wyliczeniowy");

// Only the middle part of each identifier. The TPITORules constructor joins it with the person and
// ".Kwota", such as "PITO.Podatnik.PITO_Technologie.Kwota"; fifteen names for two persons make
// thirty entries. They are looked up in exact case, so the spelling must match the form's.
const char16_t* const kDeductions[] = {
    u"PITO_WplatyNaIKZE",
    u"PITO_ZwrotSwiadczen",
    u"PITO_DarowiznaOdrebneUstawy",
    u"PITO_DarowiznaLimitowanaPozytekPubliczny",
    u"PITO_DarowiznaLimitowanaKrwiodawstwo",
    u"PITO_DarowiznaLimitowanaKultReligijny",
    u"PITO_InneUlgiOdDochodu",
    u"PITO_InneUlgiOdPodatku",
    u"PITO_Technologie",
    u"PITO_UlgaArt27g",
    u"PITO_Rehabilitacyjne",
    u"PITO_SkladkiZUSAktywiz",
    u"PITO_UlgaInternetowa",
    u"PITO_UlgaZaWyszkolenieUczniow",
    u"PITO_UlgaNaDzieci",
};

// The PIT/O collection of a tax-scale return; nil for other owners.
TPITOCollection* PITOsOf(TPITFormul* Return) {
  // A null Return also ends in nullptr, since both casts fail. Callers use a non-null result as
  // the test that the owner is a PIT-36 or PIT-37, not only to reach the collection.
  if (auto* p = dynamic_cast<TPIT37*>(Return)) return p->PITOCollection;
  if (auto* p = dynamic_cast<TPIT36*>(Return)) return p->PITOCollection;
  return nullptr;
}

// Missing is -1, so an unbound PIT/O, or one without a readable number, does not count as the
// first.
bool IsFirstPITO(TPITFormul& F) { return FieldInteger(F, kNrZalacznika, -1) == 1; }

// The owner's first PIT/O has the first child-relief mode chosen.
bool FirstPITOComputesChildRelief(TPITFormul* Return) {
  TPITOCollection* pitos = PITOsOf(Return);
  if (!pitos) return false;
  for (int i = 0; i < pitos->Count(); ++i) {
    TPITFormul* o = pitos->GetFormul(i);
    // The first PIT/O is found by the number written in it, not by its place in the collection.
    // Unbound ones are passed over before their fields are read.
    if (!o->DataTransferForm() || !IsFirstPITO(*o)) continue;
    IDataTransferForm* form = o->DataTransferForm().get();
    TIntf<IDataTransferItem> mode = FindItemByAnalyticText(form, kChildModeNamed);
    if (!mode) mode = form->FindItemByAnalytic(kChildModeBound);
    // Bit 0 stands for the first option of the choice. The answer comes from the first match and
    // the loop goes no further; a mode item found under neither name gives false.
    return mode && mode->GetAsBits().test(0);
  }
  return false;
}

// In a separate settlement: the other person's returns carry no PIT/O.
bool OtherPersonHasNoPITO(TPITFormul& F) {
  TRozliczenie* r = F.Rozliczenie();
  // Whatever is not marked as the spouse's is treated as the taxpayer's, so the other person is
  // then the spouse.
  const TKogoDanePIT other = F.Kogo() == kogo_malzonka ? kogo_podatnika : kogo_malzonka;
  // Both kinds of return are searched, since the two persons need not file the same one. The casts
  // to the common base class give the list a single element type.
  for (TFormulCollection* c : {static_cast<TFormulCollection*>(r->PIT36Collection()),
                               static_cast<TFormulCollection*>(r->PIT37Collection())}) {
    for (int i = 0; i < c->Count(); ++i) {
      TPITFormul* f = c->GetFormul(i);
      if (f->Kogo() != other) continue;
      TPITOCollection* pitos = PITOsOf(f);
      // One PIT/O on any return of the other person is enough for false. If that person has no
      // PIT-36 or PIT-37 at all, the loops find nothing and the answer is true.
      if (pitos && pitos->Count() > 0) return false;
    }
  }
  return true;
}

// One entry of a PIT/O tab order. The steps are kept in pairs, the common block followed by the
// spouse's, so the order of the entries is the order of the fields.
struct TGuidStep {
  const char* Guid;
  bool Spouse;  // only when the owner takes no individual choice
};

void AddSteps(QStringList& V, std::initializer_list<TGuidStep> Steps, bool O) {
  // A step without the Spouse mark is added in every case, a marked one only while O is false. The
  // first list of the PIT/O order has sixteen steps: all of them go in when O is false, eight when
  // it is true.
  for (const TGuidStep& s : Steps) Add(V, s.Guid, !s.Spouse || !O);
}

class TPITORules : public TTableRules {
 public:
  TPITORules() {
    Filter({QStringLiteral("PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst"),
            QStringLiteral("PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst")});
    // Gives five identifiers, with indices [1] to [5]; a further donation entry on the form would
    // need the upper limit raised.
    List(ltKraj, IndexRange(QStringLiteral("PITO.PITO_InformacjaOObdarowanymIDarowiznie["), 1, 5,
                            QStringLiteral("].PITO_KrajObdarowanego.Tekst")));
    for (const char16_t* person : {u"Podatnik", u"Malzonek"}) {
      const QString p = QStringLiteral("PITO.") + QString::fromUtf16(person);
      // Child entries are numbered from 1. Six for each of two persons make twelve identifiers,
      // against which SubFieldsIsVisible checks the child amounts.
      for (int child = 1; child <= 6; ++child) {
        FChildAmounts.insert(p + u".PITO_DaneIdentyfikacyjneDziecka[" + QString::number(child) +
                             u"].PITO_OdliczeniePITOsobaFizyczna.PITO_PrzyslugOdliczenieZTytUlgiNaDzieci.Kwota");
      }
      for (const char16_t* d : kDeductions) FDeductions.insert(p + u'.' + QString::fromUtf16(d) + u".Kwota");
    }
  }

  bool FieldIsVisible(TPITFormul& F, const QString& A) const override {
    // The box as the rule has always named it, and as it is bound.
    if (Same(A, QStringLiteral("PITO.NieWypelniamDanychMalzonka.Logiczny")) ||
        Same(A, QStringLiteral("PITO.PITO_NieWypelniamDanychMalzonkaNaPITO.Logiczny"))) {
      // Shown in the settlement of a single taxpayer only. Both names lead to the same answer, so
      // it holds whichever one the view asks with.
      return Kind(F) == rrPodatnika;
    }
    return TTableRules::FieldIsVisible(F, A);
  }

  bool SubFieldsIsVisible(TPITFormul& F, const QString& A) const override {
    // The tests run from the strongest downwards. A first PIT/O of the owner set to the first mode
    // hides the child sub-fields for every settlement kind, so this must come before the kinds
    // that answer true. A joint settlement falls to the last line and gets false.
    if (FChildAmounts.contains(A)) {
      TPITFormul* owner = Owner(F);
      const bool scaleOwner = PITOsOf(owner) != nullptr;
      if (scaleOwner && FirstPITOComputesChildRelief(owner)) return false;
      const auto k = Kind(F);
      if (k == rrPodatnika || k == rrOsobySamotnieWychowujacejDziecko) return true;
      // In a separate settlement the sub-fields open only on an annex of a PIT-36 or PIT-37, and
      // only while the other person's returns carry no PIT/O. The short circuit keeps the search
      // through the collections for this one case.
      return k == rrMalzonkowOsobno && scaleOwner && OtherPersonHasNoPITO(F);
    }
    // Later copies of the annex do not open the deduction sub-fields; only the one numbered 1
    // does.
    if (FDeductions.contains(A)) return IsFirstPITO(F);
    if (Same(A, QStringLiteral("PITO.Podatnik.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"))) {
      return !SpouseKind(F) && IsFirstPITO(F);
    }
    // Unlike the taxpayer's surname above, the settlement kind plays no part here.
    if (Same(A, QStringLiteral("PITO.Malzonek.DaneIdentyfikacyjneOsobyFizycznej.Nazwisko.Tekst"))) return IsFirstPITO(F);
    return TTableRules::SubFieldsIsVisible(F, A);
  }

  void GetFieldsOrder(TPITFormul& F, QStringList& V) const override {
    TPITFormul* owner = Owner(F);
    // A missing number reads as -1 and so does not count as a later copy: such a PIT/O gets the
    // long sequence, though IsFirstPITO is false for it.
    const bool L = FieldInteger(F, kNrZalacznika, -1) > 1;
    const bool S = SpouseKind(F);
    const bool C = dynamic_cast<TPIT28*>(owner) != nullptr;
    // O drops the spouse's steps. A PIT-28 owner sets it at once; for a scale return the taxation
    // choice decides. The PITOsOf test also guards the dereference, since it is null when there is
    // no owner. Without an owner O is false, so the spouse's steps are kept.
    const bool O = C || (PITOsOf(owner) != nullptr && IndividualChoice(*owner));
    Add(V, "69E001FB-EFD2-4660-9C04-BD94E169FE1C");
    Add(V, "2DE087C4-6244-439d-A365-41FA9079CE5C", !L);
    Add(V, "F1E9DD08-A5EA-4e0f-9386-56EB9C9A80C8");
    // Only a PIT/O that is not a later copy has this middle part. A second one goes from F1E9DD08
    // straight to the FE712B7E list.
    if (!L) {
      Add(V, "1CCB4628-8FB2-4054-88A2-D92092782C9D");
      Add(V, "23F03F52-2487-4548-AC22-AE463D0B7648", !S);
      Add(V, "9392F6B4-EFF5-4873-B09C-6B3849DC4894");
      Add(V, O ? "8AFA0A07-B129-446d-B865-AF3979B2595E" : "6BE2434D-AC22-4a71-9E33-09F460DF517D");
      AddSteps(V,
               {{"3C654E14-10DC-444d-8855-B5D36882C1A0", false}, {"25246022-0493-4812-8704-0B7F22156DD0", true},
                {"ECCBAC93-FCB2-4039-9F5E-DB15969BA2DF", false}, {"5FB90E62-68D4-44e6-A0FE-9C09EADF231E", true},
                {"02AB85BA-177C-4ef5-8FEE-683997DC2BB9", false}, {"9E6A6FA3-FA76-4b4c-88AB-2097D76ADBDA", true},
                {"0942470B-219A-49d5-852C-08AC0B585B59", false}, {"C100EBFE-9C68-42c1-8FC3-4F19530D85F4", true},
                {"6FC2EDCB-57C0-4a1f-9944-B69ACE84A2A2", false}, {"DCD34DB8-E42D-44ab-8E77-6D9E37B35232", true},
                {"929EC8A7-EBEA-4f6a-A57C-FB670F65B6D1", false}, {"CB2F9C8F-6494-4f86-B9CB-9771418439E0", true},
                {"2B10D03F-12A0-45a4-A542-90989ABB3E3B", false}, {"E878C015-0F6A-4c29-A720-BB2F8EBBC080", true},
                {"2D5E06DC-DF72-466a-8784-089DE83826A0", false}, {"EDF3D7D0-7784-4d43-B5E9-4D9E8FD7F99D", true}},
               O);
      // Left out under a PIT-28. The list is split in three around these pairs so that they keep
      // their place in the order for the other owners.
      if (!C) {
        AddSteps(V, {{"8DF70951-26B0-4534-B78C-0F82FDD9D3C0", false}, {"B0A7D8DD-57A2-4b8f-9F27-B529EACA9931", true}},
                 O);
      }
      AddSteps(V,
               {{"7263CFC6-3A0E-4e33-A237-9528C81461A2", false}, {"43ABC26B-8494-4cbd-AD61-4FCFC4154844", true},
                {"87C6DC60-2CBD-4c8b-9BD9-4E94B69F14CB", false}, {"1AE2D47D-1647-4030-BA87-0D3D17C07731", true},
                {"C1CA33EA-53D4-4662-9F98-0BCF30D21AA8", false}, {"1C83EFEB-A698-41bf-98B8-1CDA2C6D4F6B", true},
                {"F29D8DE4-1D7E-4e82-A494-5D379AAAB814", false}, {"E888BF81-8F99-4aa3-A52C-70E79650CD43", true},
                {"5E3AA33B-4F9D-432c-966B-D7E366001AE0", false}, {"52E222B6-B311-43c5-9873-1839B4AE3CE9", true}},
               O);
      if (!C) {
        AddSteps(V, {{"4C589B39-E471-4824-8F95-FF581A15319C", false}, {"10A805F3-D2C3-40a5-88F5-AC2AF80D7265", true}},
                 O);
      }
      AddSteps(V,
               {{"3ED983C2-A34B-4d88-B103-06D8267B0D89", false}, {"2572D51E-EE46-4666-9DA5-136F5C61BD72", true},
                {"57F11324-98C4-41a8-A3AF-98AFF6DDA35F", false}, {"699E0C18-ADF2-42c8-9B51-CF7ED66D9696", true},
                {"AC2A62DC-2134-4712-B6F9-DA387FD77AC4", false}, {"7F98A286-FB3A-46df-AB0D-9C3A2435D0EC", true}},
               O);
    }
    // Added for later copies too. A second PIT/O of an individual PIT-37 has two opening blocks,
    // five from here and twelve from the next list, nineteen in all; under a PIT-28 it ends after
    // these five, with seven.
    AddSteps(V,
             {{"FE712B7E-2226-40c0-A214-7B2E9E3D4881", false}, {"17EE6FA1-D053-466f-AA9D-A512E798E5C3", true},
              {"7CA667DC-3ED6-47d8-898F-476ABD9FAE8E", false}, {"A63239A5-62CD-4fcc-A685-DF2E86110B73", true},
              {"D1D6A5A9-F670-4298-8E04-174A8F065228", false}, {"A230AA6F-2D34-4c85-A35A-8160941A6120", true},
              {"B7B9CC2B-596E-4fd2-800D-D10922455225", false}, {"AD0FE25B-9B9D-4d1c-A284-D91F596A3938", true},
              {"9C6FDAF1-7367-4a82-B6F6-F263FCC197F9", false}, {"E4E2078F-CA1E-4e05-A63F-995811A63F35", true}},
             O);
    if (!C) {
      AddSteps(V,
               {{"6AD19B33-E025-40aa-A0C1-BF0384294689", false}, {"EA370324-8EBB-4c40-85D6-5E87A6C45946", true},
                {"D3386152-2BFA-47c0-8D0B-29AF47BDE247", false}, {"9B64CB3E-B5DA-4add-8871-8E59F084417D", true},
                {"AE2DA4BB-A00C-4c71-9FB5-B00748931986", false}, {"71D5D6B9-44BD-47b3-A483-75BD9D6CF562", true},
                {"3EBBDC23-83AF-41de-930D-65E526861614", false}, {"7CB36B9B-D5D9-4ca1-BBB1-CE39041E8AC3", true},
                {"4C5D9DC7-483A-4dd8-9A1C-2561AC612917", false}, {"BF9F8701-ABAC-4147-920E-2C5B00FDCAC3", true},
                {"D5E587F8-16A8-43ba-9C9F-C735E7478B0E", false}, {"614481C5-8BBC-4929-BE3B-D590D9273D1C", true},
                {"B0EF3E7E-F2B5-4690-988D-CBBEB514AD46", false}, {"1D41B529-8DB8-4608-B867-1D1B67FB6222", true},
                {"6A8082B0-DE71-4741-9372-E55E8B6D97AC", false}, {"0D0B2184-527F-4fd0-BD16-4667F03249EF", true},
                {"4366926C-B201-4002-8E26-F2BE74624958", false}, {"B6043C6C-71FA-4dd0-BCFF-B98E3AC34C25", true},
                {"EF29279A-7E9A-400d-8E41-6EA6B3F4F172", false}, {"DA468838-6286-4fa0-BFB2-9D9569CA4F3C", true},
                {"57C7121A-2CD2-45fa-893B-7E6124119D88", false}, {"8E0586FE-665F-4254-9BBE-ECE20B234445", true},
                {"A0D970A0-C9F5-45e6-B6D2-2037E6309FA2", false}, {"2FBDBB5C-D5D1-44f8-A465-78D0182E9CA8", true}},
               O);
    }
  }

 private:
  // Compared in exact case.
  QSet<QString> FChildAmounts;
  QSet<QString> FDeductions;
};

}  // namespace

// Inside this function R is the registry parameter and hides the file's alias R for TFormulRules.
void RegisterReturnRules(TRulesRegistry& R) {
  // The prefix and the flag must agree: the prefix decides which identifiers the object knows, the
  // flag which block sequence it gives. That is why PIT-37 and PIT-36 need an object each although
  // they share a class.
  static const TScaleRules pit37(QStringLiteral("PIT37.PIT36PIT37"), false);
  static const TScaleRules pit36(QStringLiteral("PIT36.PIT36PIT37"), true);
  static const TPITORules pito;
  static const THousingRules pitd(QStringLiteral("PITD"));
  static const THousingRules pit2k(QStringLiteral("PIT2K"));
  R.insert(&TPIT37::kInfo, &pit37);
  R.insert(&TPIT36::kInfo, &pit36);
  R.insert(&TPITO::kInfo, &pito);
  R.insert(&TPITD::kInfo, &pitd);
  R.insert(&TPIT2K::kInfo, &pit2k);
}

}  // namespace dokumenty
