// The field rules of the income annexes (PIT/B, PIT/Z, PIT/ZG, PIT/M,
// PIT/DS, PIT/BR, PIT/TP, SPR/MT, ORD-ZU, SSE-R with SSE/A and SSE-R/A), of
// the payers' information forms and of ZAP-3, with the after-import step of
// PIT/BR.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/rules/UFormulRules.h"

namespace dokumenty {

namespace {

using R = TFormulRules;

// Both helpers put the form's prefix in front of a fixed path: NumerID("PITB") gives
// "PITB.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst". They fit only forms that keep the number
// directly under the prefix. SSER, SSEA and SSERA have a further level, and ORDZU has one path per
// person, so their tables spell the names out.
QString NumerID(const QString& Form) { return Form + u".DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst"; }
QString PESELLubNIP(const QString& Form) { return Form + u".DaneIdentOsFiz.IdPESELLubNIP.Tekst"; }

// Builds the 16 country field names of PIT/B: 2 business rows with 2 fields each, then 3
// partnership rows with 4 each. Row numbers in these paths start at 1, so both loops do too. If
// the form gains a row, the loop bound here has to follow, or the new row's fields get no country
// list.
QStringList PITBCountries() {
  QStringList r;
  for (int i = 1; i <= 2; ++i) {
    const QString p = u"PITB.PITB_DaneDotyczaceDzialalnosciGospodarczej[" + QString::number(i) + u"].PITB_PrzychDG.";
    r << p + u"PITB_ppZagrKraj.Tekst" << p + u"PITB_ppZagrKraj_koszty.Tekst";
  }
  for (int i = 1; i <= 3; ++i) {
    const QString p = u"PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce[" + QString::number(i) +
                      u"].PITB_PrzychPodatnika.";
    r << p + u"PITB_ppZagrPrzychIKosztPodatnikaKraj.Tekst" << p + u"PITB_ppZagrPrzychIKosztPodatnikaKraj_SP.Tekst"
      << p + u"PITB_ppZagrPrzychIKosztPodatnikaKraj_koszty.Tekst"
      << p + u"PITB_ppZagrPrzychIKosztPodatnikaKraj_kosztySP.Tekst";
  }
  return r;
}

// Expands the table below into one country-code field name per transaction, 35 in all. The names
// are grouped by section only to avoid repeating it; a transaction listed under the wrong section
// would yield a path that matches no field.
QStringList PITTPCountryCodes() {
  static const struct {
    const char16_t* Section;
    std::vector<const char16_t*> Transactions;
  } kSections[] = {
      {u"PITTP_TransLubInneZdarz",
       {u"PITTP_SprzedTowar", u"PITTP_NabycTowar", u"PITTP_OtrzWynKom", u"PITTP_OtrzWynProd", u"PITTP_OtrzWynKontr",
        u"PITTP_WyplWynKom", u"PITTP_WyplWynProd", u"PITTP_WyplWynKontr", u"PITTP_OtrzWynNajem", u"PITTP_WyplWynNajem",
        u"PITTP_OtrzWynUslug", u"PITTP_WyplWynUslug"}},
      {u"PITTP_TransakcjeFinansowe",
       {u"PITTP_PrzychZTytNalezn", u"PITTP_KosztyZTytZobow", u"PITTP_PrzychZTytUdzielGwaran",
        u"PITTP_KosztyOtrzymGwaran"}},
      {u"PITTP_TransakcjeDotAktywow",
       {u"PITTP_SprzedRzeczAktywTrwalych", u"PITTP_NabycRzeczAktywTrwalych", u"PITTP_SprzedAktywNiematerialn",
        u"PITTP_NabycAktywNiematerialn", u"PITTP_OtrzymNaleznLicenc", u"PITTP_WyplacNaleznLicenc",
        u"PITTP_ZbycieUdzialowAkcji", u"PITTP_NabycZorganizCzesciPrzedsieb", u"PITTP_SprzedZorganizCzesciPrzedsieb",
        u"PITTP_ObjecUdzialowAkcjiWPodm", u"PITTP_SprzedDlugotermAktywFinans", u"PITTP_NabycDlugotermAktywFinans"}},
      {u"PITTP_UmowOPodzKosztWytwWartNiemat",
       {u"PITTP_WartoscCCA", u"PITTP_WysWkladPodatnDoCCA", u"PITTP_PrzychZTytUczestWCCA",
        u"PITTP_WysWyplPrzezPodatDoplatCCA", u"PITTP_WysOtrzymPrzezPodatDoplatCCA"}},
      {u"PITTP_PozostTransak",
       {u"PITTP_OtrzymWynagrZTytInnychNizPowyzsze", u"PITTP_WyplacWynagrZTytInnychNizPowyzsze"}},
  };
  QStringList r;
  for (const auto& s : kSections) {
    for (const char16_t* t : s.Transactions) {
      // In the path the transaction comes before its section, the reverse of the table's nesting:
      // the first name is
      // "PITTP.PITTP_SprzedTowar.PITTP_TransLubInneZdarz.PITTP_KodyPanstw.Tekst".
      r << u"PITTP." + QString::fromUtf16(t) + u'.' + QString::fromUtf16(s.Section) + u".PITTP_KodyPanstw.Tekst";
    }
  }
  return r;
}

QStringList ResearchUnit(int i) {
  // The address field names of research unit i, which counts from 1. Callers rely on the order of
  // the result: 0 is the country, 1 the voivodeship, 2 the powiat and 3 the gmina.
  return AddressFields(u"PITBR.PITBR_DaneJednostkiNaukowej[" + QString::number(i) +
                       u"].PITBR_AdresSiedzibyJednostkiNaukowej");
}

// The PIT/BR collection of the annex's owner; nil for other owners.
TPITBRCollection* PITBRsOf(TPITFormul* Owner) {
  // The two classes are siblings, neither derived from the other, so the order of the casts does
  // not matter. A nil owner fails both casts and ends in the nil return.
  if (auto* p = dynamic_cast<TPIT36*>(Owner)) return p->PITBRCollection;
  if (auto* p = dynamic_cast<TPIT36L*>(Owner)) return p->PITBRCollection;
  return nullptr;
}

// The first document of the person in the owner's PIT/BR collection.
bool FirstPITBROfPerson(TPITFormul& F) {
  // Decides whether F carries the block that appears once per person. The scan stops at the first
  // document of F's person and compares addresses: with documents taxpayer, spouse, taxpayer, the
  // first two answer true and the third false. An owner without such a collection, or a collection
  // with no document of that person, also gives true, so the block is not lost.
  TPITBRCollection* c = PITBRsOf(R::Owner(F));
  if (!c) return true;
  for (int i = 0; i < c->Count(); ++i) {
    TPITFormul* f = c->GetFormul(i);
    if (f->Kogo() == F.Kogo()) return f == &F;
  }
  return true;
}

TTableRules MakePITB() {
  // The 1 to 3 range of partnership tax numbers must stay in step with the second loop of
  // PITBCountries, which covers the same three rows.
  return TTableRules()
      .Filter({NumerID(QStringLiteral("PITB"))})
      .Filter(IndexRange(QStringLiteral("PITB.PITB_DaneDotyczaceDochodowStratPodatnikaZUdzialuWSpolce["), 1, 3,
                         QStringLiteral("].PITB_NIPSP.Tekst")))
      .List(ltKrajWithoutPolska, PITBCountries())
      .Blocks({"96E432C6-1D26-45eb-A669-DE4B4ECDEB0A"});
}

TTableRules MakePITZ() {
  // The order is worked out by a function because it depends on the document asked about, while
  // the table itself is built once and shared by all PIT/Z documents. The middle block is left out
  // only under a PIT-36L; any other owner, or none, keeps it.
  return TTableRules().Filter({NumerID(QStringLiteral("PITZ"))}).Order([](TPITFormul& F, QStringList& V) {
    V << QStringLiteral("2A072A36-3D83-416d-BD43-68E68BDBD86D");
    if (!dynamic_cast<TPIT36L*>(R::Owner(F))) V << QStringLiteral("EFA45FD4-F5EC-43da-84EB-0828B2949C1E");
    V << QStringLiteral("E13F72A2-411F-4588-92A8-5057297EA0B8");
  });
}

TTableRules MakePITZG() {
  return TTableRules()
      .Filter({NumerID(QStringLiteral("PITZG"))})
      .List(ltKrajWithoutPolska, {QStringLiteral("PITZG.PITZG_Panstwo.Tekst")})
      .Blocks({"BAAC3EDE-E06D-4034-B0D5-92EE7F04CD52"})
      .Order([](TPITFormul& F, QStringList& V) {
        // The owner's class picks at most one further block; PIT-36 and PIT-37 share theirs. An
        // owner of any other class, or a nil one, adds nothing here. A new top-level form that
        // holds PIT/ZG needs its own branch.
        TPITFormul* o = R::Owner(F);
        if (dynamic_cast<TPIT36*>(o) || dynamic_cast<TPIT37*>(o)) V << QStringLiteral("55176962-1761-48ca-8D40-049AA4233A0F");
        else if (dynamic_cast<TPIT36L*>(o)) V << QStringLiteral("5F43AD2A-2233-42e2-9993-202045091186");
        else if (dynamic_cast<TPIT38*>(o)) V << QStringLiteral("DB62BAE3-6349-4f20-B837-8DD94B83D47F");
        else if (dynamic_cast<TPIT39*>(o)) V << QStringLiteral("B81A7AFA-8A3E-4123-BE70-5AC09AAAE14C");
      });
}

TTableRules MakePITDS() {
  // Two groups of three rows, individual and partnership, are joined into one list because both
  // take the same kind of account-number choice.
  QStringList numbers =
      IndexRange(QStringLiteral("PITDS.PITDS_DaneDotyczaceDSPRIndywid["), 1, 3, QStringLiteral("].PITDS_NrDSPRIndywid.Tekst"));
  numbers << IndexRange(QStringLiteral("PITDS.PITDS_DaneDotyczaceDSPRWspolLubSp["), 1, 3,
                        QStringLiteral("].PITDS_NrDSPRWspolLubSp.Tekst"));
  return TTableRules()
      .Filter({NumerID(QStringLiteral("PITDS"))})
      .List(ltNumerWyboruDSPR, numbers)
      .Blocks({"C92AA924-0AF5-4523-A240-8FDA56F47E63"});
}

TTableRules MakePITBR() {
  // The table is built in steps rather than in one chain because the rows of the three research
  // units come from a loop.
  TTableRules t;
  t.Filter({NumerID(QStringLiteral("PITBR"))});
  for (int i = 1; i <= 3; ++i) {
    const QStringList a = ResearchUnit(i);
    // Each address part gets its own list type by position, and the whole address is then passed
    // as one group per unit, so the fields of unit 1 are never grouped with those of unit 2.
    t.List(ltKraj, {a[0]}).List(ltWojewodztwo, {a[1]}).List(ltPowiat, {a[2]}).List(ltGmina, {a[3]}).Group(a);
  }
  t.Order([](TPITFormul& F, QStringList& V) {
    V << QStringLiteral("E888362C-DAB4-4c49-BF1B-A9935FD9CCA1");
    // This block sits between the two fixed ones and appears only on the person's first PIT/BR, so
    // a second annex of the same person has two blocks instead of three. The question is asked
    // anew at each call, since adding or removing an annex can change which one is first.
    if (FirstPITBROfPerson(F)) V << QStringLiteral("B0A6539D-FBF9-49d9-982B-1407A79DA364");
    V << QStringLiteral("DF62EE6C-F8FB-48d4-98CB-CAD76A4EB842");
  });
  return t;
}

TTableRules MakeSPRMT() {
  // The address names are computed once and used both for the lists and for the group, which keeps
  // the two in agreement.
  const QStringList a = AddressFields(QStringLiteral("SPRMT.SPRMT_PodmiotPowiazany"));
  return TTableRules()
      .Filter({NumerID(QStringLiteral("SPRMT")), QStringLiteral("SPRMT.SPRMT_PodmiotPowiazany.SPRMT_IdPodatkNIPPodmPowiaz.Tekst")})
      .List(ltKodKraju, {QStringLiteral("SPRMT.SPRMT_PodmiotPowiazany.SPRMT_KodKrajuIdentPodatPodmPowiaz.Tekst")})
      .List(ltKraj, {a[0]})
      .List(ltWojewodztwo, {a[1]})
      .List(ltPowiat, {a[2]})
      .List(ltGmina, {a[3]})
      .Group(a)
      .Blocks({"DCBF8356-3163-4fb7-8B89-84FCD2AEC1E9"});
}

TTableRules MakePITTP() {
  return TTableRules()
      .Filter({NumerID(QStringLiteral("PITTP"))})
      .List(ltKodKrajuPITTP, PITTPCountryCodes())
      .Order([](TPITFormul& F, QStringList& V) {
        V << QStringLiteral("F90E0666-9E96-4a1e-8686-55AB0BFB3609");
        // The middle block disappears only when the "Nie" box is ticked. With neither answer
        // chosen yet it stays in the order.
        if (!R::Checked(F, QStringLiteral("PITTP.PITTP_ZmianWFunkcjachRyzykachAktywach.Nie.Logiczny"))) {
          V << QStringLiteral("9EE258BD-A6F4-4986-8A85-895819371942");
        }
        V << QStringLiteral("A5F232DB-30A9-4809-A144-2E7F56667C4E");
      });
}

TTableRules MakeORDZU() {
  return TTableRules()
      .Filter({QStringLiteral("ORDZU.Podatnik.ORDZU_NumerID.Tekst"), QStringLiteral("ORDZU.Malzonek.ORDZU_NumerID.Tekst")})
      .Order([](TPITFormul& F, QStringList& V) {
        TPITFormul* o = R::Owner(F);
        // The choice of joint taxation is read from the owner, not from the ORD-ZU itself; either
        // kind, with a living or a deceased spouse, counts. The test for a nil owner must come
        // first because the owner is dereferenced right after it; without an owner the order is
        // the separate one.
        const bool W = o && (R::ScaleChoice(*o, QStringLiteral("OpodatkowWspolnieZMalzonkiemZyjacym")) ||
                             R::ScaleChoice(*o, QStringLiteral("OpodatkowWspolnieZMalzonkiemZmarlym")));
        V << QStringLiteral("B85C2460-6F31-4964-B5BB-9A8F82BF6724");
        // The two conditional blocks are interleaved with the fixed ones: a joint settlement gives
        // five blocks, with these in second and fourth place, and a separate one gives three.
        // Moving the lines changes the order of the form.
        if (W) V << QStringLiteral("CA91CB3F-DCC3-48ab-A671-194325EFBCF8");
        V << QStringLiteral("4797C817-A059-417c-B514-D3F0B1FEF422");
        if (W) V << QStringLiteral("2C079970-F800-4974-959C-2A4223830B74");
        V << QStringLiteral("9640F5D8-8875-4a8d-B4AD-C38DB6AB16CE");
      });
}

TTableRules MakeSSER() {
  return TTableRules()
      .Filter({QStringLiteral("SSER.SSER_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst")})
      .Filter(IndexRange(QStringLiteral("SSER.SSER_DaneSpolkiIAdresSiedziby["), 1, 2, QStringLiteral("].SSER_NIPSpolki.Tekst")))
      .List(ltSSE, {QStringLiteral("SSER.SSER_KodStrefyEkonomicznejDG.Tekst")})
      .List(ltSSE, IndexRange(QStringLiteral("SSER.SSER_DaneSpolkiIAdresSiedziby["), 1, 2,
                              QStringLiteral("].SSER_KodStrefyDGSpolki.Tekst")))
      .Blocks({"E8DE4242-3503-4f61-A8AC-B10F51ED1DE4"});
}

TTableRules MakeSSEA() {
  return TTableRules()
      .Filter({QStringLiteral("SSEA.SSEA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst")})
      .Filter(IndexRange(QStringLiteral("SSEA.SSEA_DaneSpolkiIAdresSiedziby["), 1, 7, QStringLiteral("].SSEA_NIPSpolki.Tekst")))
      .List(ltSSE, IndexRange(QStringLiteral("SSEA.SSEA_DaneSpolkiIAdresSiedziby["), 1, 7,
                              QStringLiteral("].SSEA_KodStrefyDGSpolki.Tekst")))
      .Blocks({"8B422216-5378-4664-9C06-A07DB968E341"});
}

TTableRules MakeSSERA() {
  // The prefix ends in an open bracket and the suffixes begin with the closing one, so the row
  // number falls between them, as in "...Kosztow[1].SSERA_RodzajKosztu.Liczba". The cost kind and
  // the month cover the same 26 rows.
  const QString p = QStringLiteral("SSERA.SSERA_RozliczenieZdyskontowanejWartosciKosztow[");
  return TTableRules()
      .Filter({QStringLiteral("SSERA.SSERA_DaneSkladajacego.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst")})
      .List(ltSSERodzajKosztu, IndexRange(p, 1, 26, QStringLiteral("].SSERA_RodzajKosztu.Liczba")))
      .Tooltip(fttMonth, IndexRange(p, 1, 26, QStringLiteral("].SSERA_OkresObjeciaPomocaMiesiac.Liczba")))
      .Blocks({"2105DFC7-E052-4dae-979F-5156C59E495B"});
}

TTableRules MakePIT40A11A() {
  return TTableRules()
      .Filter({PESELLubNIP(QStringLiteral("PIT40A11A"))})
      .Disabled({QStringLiteral("PIT40A11A.PIT40A11A_SkreslenieRoczneObliczPodatku.Logiczny"),
                 QStringLiteral("PIT40A11A.PIT40A11A_SkreslenieInforOdOrgRentowego.Logiczny")})
      .Order([](TPITFormul& F, QStringList& V) {
        // The two form boxes decide between two alternative blocks, and exactly one of them is
        // added. PIT-11A ticked alone gives the last block, after the fixed one. Every other
        // state, including both boxes or neither, gives the one before it, so PIT-40A is the
        // default.
        const bool pit40a = R::Checked(F, QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny"));
        const bool pit11a = R::Checked(F, QStringLiteral("PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny"));
        V << QStringLiteral("05FFC1A7-D28B-46ce-8777-125AE6C53EEF");
        if (pit40a || !pit11a) V << QStringLiteral("DBC30579-A8A8-4e69-AD85-53E962017852");
        V << QStringLiteral("210ACF99-4973-4831-BCAB-E1CAB79293BA");
        if (!pit40a && pit11a) V << QStringLiteral("BF04F711-6893-4282-A3AB-24C22AB11019");
      });
}

TTableRules MakeZAP3() {
  // The form has two complete addresses. Each list takes the same position from both, while the
  // groups are kept apart so that the home and the correspondence fields are not linked together.
  const QStringList home = AddressFields(QStringLiteral("ZAP3.AdresOsobyFizycznej"));
  const QStringList mail = AddressFields(QStringLiteral("ZAP3.ZAP3_AdresDoKorespondencji"));
  return TTableRules()
      .Filter({QStringLiteral("ZAP3.ZAP3_NumerIDOsReprezentujacej.Tekst")})
      .List(ltUSNaczelnik, {QStringLiteral("ZAP3.NaczelnikAdresowaniaZgloszenia.Tekst")})
      .List(ltKrajWithoutPolska, {QStringLiteral("ZAP3.ZAP3_KrajSiedzibyBanku.Tekst")})
      .List(ltKraj, {home[0], mail[0]})
      .List(ltWojewodztwo, {home[1], mail[1]})
      .List(ltPowiat, {home[2], mail[2]})
      .List(ltGmina, {home[3], mail[3]})
      .Group(home)
      .Group(mail)
      .Blocks({"2D745760-0009-474e-8F10-957C7CD847B3"});
}

}  // namespace

void RegisterAnnexRules(TRulesRegistry& Registry) {
  // The tables are static because the registry receives their addresses: they must outlive this
  // call. They are built on the first call; calling again inserts the same addresses. Since one
  // table serves every document of its class, nothing about a single document may be stored in it.
  static const TTableRules pitb = MakePITB();
  static const TTableRules pitz = MakePITZ();
  static const TTableRules pitzg = MakePITZG();
  static const TTableRules pitm =
      TTableRules().Filter({NumerID(QStringLiteral("PITM"))}).Blocks({"10C76917-B6D1-4d45-AE13-E90921772AFA"});
  static const TTableRules pitds = MakePITDS();
  static const TTableRules pitbr = MakePITBR();
  static const TTableRules pittp = MakePITTP();
  static const TTableRules sprmt = MakeSPRMT();
  static const TTableRules ordzu = MakeORDZU();
  static const TTableRules sser = MakeSSER();
  static const TTableRules ssea = MakeSSEA();
  static const TTableRules ssera = MakeSSERA();
  static const TTableRules pit11 =
      TTableRules().Filter({PESELLubNIP(QStringLiteral("PIT11"))}).Blocks({"99527303-F170-45db-BEDA-A3D009E870D7"});
  static const TTableRules pitr =
      TTableRules().Filter({PESELLubNIP(QStringLiteral("PITR"))}).Blocks({"96AE1F6D-FBDC-477c-890D-138296878FE7"});
  static const TTableRules pit40a11a = MakePIT40A11A();
  static const TTableRules pit8c =
      TTableRules().Filter({PESELLubNIP(QStringLiteral("PIT8C"))}).Blocks({"712AE599-AE2E-466c-BCFB-72F1E22D9568"});
  static const TTableRules zap3 = MakeZAP3();
  // The key is the address of the class's kInfo, not its contents, so a copy of the record would
  // be a different key. A new annex class needs both a table above and a row here.
  Registry.insert(&TPITB::kInfo, &pitb);
  Registry.insert(&TPITZ::kInfo, &pitz);
  Registry.insert(&TPITZG::kInfo, &pitzg);
  Registry.insert(&TPITM::kInfo, &pitm);
  Registry.insert(&TPITDS::kInfo, &pitds);
  Registry.insert(&TPITBR::kInfo, &pitbr);
  Registry.insert(&TPITTP::kInfo, &pittp);
  Registry.insert(&TSPRMT::kInfo, &sprmt);
  Registry.insert(&TORDZU::kInfo, &ordzu);
  Registry.insert(&TSSER::kInfo, &sser);
  Registry.insert(&TSSEA::kInfo, &ssea);
  Registry.insert(&TSSERA::kInfo, &ssera);
  Registry.insert(&TPIT11::kInfo, &pit11);
  Registry.insert(&TPITR::kInfo, &pitr);
  // The annex form of PIT/R shares the table of the top-level one, whose field names start with
  // "PITR" in both cases.
  Registry.insert(&TPITRZal::kInfo, &pitr);
  Registry.insert(&TPIT40A11A::kInfo, &pit40a11a);
  Registry.insert(&TPIT8C::kInfo, &pit8c);
  Registry.insert(&TZAP3::kInfo, &zap3);
}

// The research-relief carry-over of an imported settlement: the owner's
// amount of the annex's person, only when the imported settlement had this
// one PIT/BR. In a joint settlement the spouse's annex takes the spouse's
// amount alone, and nothing when that is empty (never the taxpayer's).
void TPITBR::AfterImportFormul() {
  TRozliczenie* r = Rozliczenie();
  // Both conditions must hold before anything is written, so outside an import, or with a file of
  // another year, an amount already in the target field stays as it is.
  if (!r->Importing() || !r->IsCurrentYearFile()) return;
  // Only a count of exactly 1 goes on. With 2 annexes the owner's single amount could not be
  // assigned to one of them, so nothing is carried over.
  if (FieldInteger(*this, QStringLiteral("PITBR.PITBR_LacznaLiczbaPITBR.Liczba"), -1) != 1) return;
  const QString target = QStringLiteral("PITBR.PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8.Kwota");
  TPITFormul* o = OwnerFormul();
  if (dynamic_cast<TPIT36*>(o)) {
    // Both parts are needed: in separate settlements the spouse's annex belongs to an owner whose
    // own figure is in the "Podatnik" field, so it reads that one. Only a joint PIT-36 has a
    // "Malzonek" figure to take.
    const bool spouse = r->RodzajRozliczenia() == rrMalzonkowRazem && Kogo() == kogo_malzonka;
    const QString source = spouse
                               ? QStringLiteral("PIT36.PIT36PIT37.Malzonek.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota")
                               : QStringLiteral("PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota");
    R::SetAmount(*this, R::ImportedAmount(*o, source), target);
  } else if (dynamic_cast<TPIT36L*>(o)) {
    const auto k = r->RodzajRozliczenia();
    // PIT-36L has one amount field with no split by person, so the carry-over is limited to a
    // single taxpayer and to spouses settling separately. Any other kind of settlement leaves the
    // target untouched, as does an owner that is neither form.
    if (k != rrPodatnika && k != rrMalzonkowOsobno) return;
    R::SetAmount(*this, R::ImportedAmount(*o, QStringLiteral("PIT36L.PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota")),
                 target);
  }
}

}  // namespace dokumenty
