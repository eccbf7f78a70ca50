// The field rules of the flat-rate, lump-sum and capital-gains returns:
// PIT-36L, PIT-28 with PIT-28/A and PIT-28/B, PIT-38, PIT-39, PIT-CFC,
// PIT-16A and PIT-19A. Each belongs to one person, so no rule here looks at
// the settlement kind.

#include "document/forms/UPITFormuls.h"
#include "document/rules/UFormulRules.h"

namespace dokumenty {

namespace {

// Used for the filter tables here: a field put there makes FilterChar answer true without asking
// the base. NumerID("PIT28A") gives "PIT28A.DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst".
QString NumerID(const QString& Form) { return Form + u".DaneIdentyfikacyjneOsobyFizycznej.NumerID.Tekst"; }

// A return with the person's address and the organisation pair: PIT-28,
// PIT-38, PIT-39 and PIT-CFC.
void AddressedReturn(TTableRules& T, const QString& P) {
  // The indices below rest on the order AddressFields returns: 0 country, 1 voivodeship, 2
  // district, 3 commune. Changing that order would tie fields to the wrong lists with no error at
  // compile time.
  const QStringList a = AddressFields(P + u".AdresOsobyFizycznej");
  const QStringList opp{P + u".KRSOPP.Tekst", P + u".KRSOPP.NazwaOPP.Tekst"};
  // T is changed in place, so callers can go on adding to it afterwards. The address and the
  // organisation pair are two separate groups: asking for the linked fields of the district gives
  // the four address fields but not the organisation.
  T.Filter({NumerID(P)})
      .List(ltKraj, {a[0]})
      .List(ltWojewodztwo, {a[1]})
      .List(ltPowiat, {a[2]})
      .List(ltGmina, {a[3]})
      .List(ltOPP, opp)
      .Group(a)
      .Group(opp);
}

TTableRules MakePIT36L() {
  TTableRules t;
  const QStringList opp{QStringLiteral("PIT36L.KRSOPP.Tekst"), QStringLiteral("PIT36L.KRSOPP.NazwaOPP.Tekst")};
  t.Filter({NumerID(QStringLiteral("PIT36L"))})
      .List(ltUS, {QStringLiteral("PIT36L.UrzadAdresowaniaZeznRocznPIT.Tekst")})
      .List(ltOPP, opp)
      .Group(opp)
      .Blocks({"A627A0B8-0B10-4f26-AF6A-EE207021E89D"});
  return t;
}

TTableRules MakePIT28() {
  TTableRules t;
  AddressedReturn(t, QStringLiteral("PIT28"));
  t.List(ltUS, {QStringLiteral("PIT28.UrzadAdresowaniaZeznRocznPIT.Tekst"),
                QStringLiteral("PIT28.PIT28_InforOZalacznikachDaneMalzonka.PIT28_ppUSMalzonka.Tekst")});
  // No fixed blocks are set for PIT-28, so this function supplies the whole order, and it reads
  // the boxes again at each request. With the exemption ticked and no spouse box, four blocks come
  // out; with neither ticked, five, because the EBBCE36A block joins before A3494F08. A missing
  // item counts as not ticked.
  t.Order([](TPITFormul& F, QStringList& V) {
    V << QStringLiteral("72CF7CA6-BF8C-49c3-9752-0343CBA80132") << QStringLiteral("C5CCB77A-2F5A-49a1-B59C-44CCC9932D0C");
    if (!TFormulRules::Checked(F, QStringLiteral("PIT28.PIT28_CzyZwolnienie.TakKorzystZwolnienieOdCalosciPrzychPrzyRyczal.Logiczny"))) {
      V << QStringLiteral("EBBCE36A-5DF3-4e25-88FE-D8BA64BE64C5");
    }
    V << QStringLiteral("A3494F08-C402-4ef7-95F3-0503D550E55C");
    if (TFormulRules::Checked(F, QStringLiteral("PIT28.PIT28_ZalacznikPITDDolacza.Malzonek.Logiczny"))) {
      V << QStringLiteral("67900106-0FB3-4e9f-A33E-6B24676E6304");
    }
    V << QStringLiteral("7E49306F-5764-4aa9-A55A-F311EB2FD0B1");
  });
  return t;
}

TTableRules MakeCapital(const QString& P, const char* Block) {
  TTableRules t;
  AddressedReturn(t, P);
  t.List(ltUS, {P + u".UrzadAdresowaniaZeznRocznPIT.Tekst"}).Blocks({Block});
  return t;
}

TTableRules MakePITCFC() {
  // Starts from the capital-gains table and adds to it. List stores one entry per field, so the
  // second ltKraj field joins the address country and does not replace it.
  TTableRules t = MakeCapital(QStringLiteral("PITCFC"), "2A0FAB2E-9891-497f-881F-D8A46272B1A5");
  t.List(ltKodKraju, {QStringLiteral("PITCFC.PITCFC_ZagrSpolkaKontrolowana.PITCFC_KodKrajuWydaniaNrIdentZagrSpKontrolow.Tekst")})
      .List(ltKraj, {QStringLiteral("PITCFC.PITCFC_ZagrSpolkaKontrolowana.Kraj.Tekst")});
  return t;
}

TTableRules MakePIT19A() {
  TTableRules t;
  // The address sits under its own node and there is no organisation pair, so AddressedReturn does
  // not fit and the lists are set one by one.
  const QStringList a = AddressFields(QStringLiteral("PIT19A.PIT19A_AdresWykonywFunkcjiOCharaktDuszpasterskim"));
  t.Filter({NumerID(QStringLiteral("PIT19A"))})
      .List(ltUS, {QStringLiteral("PIT19A.PIT19A_US.Tekst")})
      .List(ltKraj, {a[0]})
      .List(ltWojewodztwo, {a[1]})
      .List(ltPowiat, {a[2]})
      .List(ltGmina, {a[3]})
      .Group(a)
      .Blocks({"18EE18C6-82CF-446f-85BE-768274314301"});
  return t;
}

}  // namespace

// The registry keeps bare pointers, so the tables must outlive it. Function-local statics do: they
// are built at the first call and stay until the program ends. An automatic variable here would
// leave a dangling pointer in R.
void RegisterFlatRateRules(TRulesRegistry& R) {
  static const TTableRules pit36l = MakePIT36L();
  static const TTableRules pit28 = MakePIT28();
  // The chained calls return a reference to the temporary TTableRules, and the static copies it
  // before the temporary dies at the end of the statement. Declaring the static as a reference
  // would leave it dangling.
  static const TTableRules pit28a = TTableRules()
                                        .Filter({NumerID(QStringLiteral("PIT28A"))})
                                        .Blocks({"757A07C3-DABE-48bf-9A1C-C5226D46C701"});
  // The look-up compares whole identifiers, not patterns, so the indexed entries [1] and [2] each
  // need a line of their own.
  static const TTableRules pit28b =
      TTableRules()
          .Filter({NumerID(QStringLiteral("PIT28B")),
                   QStringLiteral("PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[1].PIT28B_NIPSP.Tekst"),
                   QStringLiteral("PIT28B.PIT28B_DaneDotyczaceSpolkiIDaneDotyczacePrzychodowSpolki[2].PIT28B_NIPSP.Tekst")})
          .Blocks({"B70EDCE1-E22B-4202-A57C-4C8157C576F5"});
  static const TTableRules pit38 = MakeCapital(QStringLiteral("PIT38"), "20A359A3-1F02-4046-9755-E4F0EC550218");
  static const TTableRules pit39 = MakeCapital(QStringLiteral("PIT39"), "E3D256BD-6431-4387-BBE2-CF74F02A4B2A");
  static const TTableRules pitcfc = MakePITCFC();
  static const TTableRules pit16a = TTableRules()
                                        .Filter({NumerID(QStringLiteral("PIT16A"))})
                                        .List(ltUS, {QStringLiteral("PIT16A.PIT16A_US.Tekst")})
                                        .Blocks({"F767EC0A-2DF5-4f90-9285-49B3F24F1FE5"});
  static const TTableRules pit19a = MakePIT19A();
  R.insert(&TPIT36L::kInfo, &pit36l);
  R.insert(&TPIT28::kInfo, &pit28);
  R.insert(&TPIT28A::kInfo, &pit28a);
  R.insert(&TPIT28B::kInfo, &pit28b);
  R.insert(&TPIT38::kInfo, &pit38);
  R.insert(&TPIT39::kInfo, &pit39);
  R.insert(&TPITCFC::kInfo, &pitcfc);
  R.insert(&TPIT16A::kInfo, &pit16a);
  R.insert(&TPIT19A::kInfo, &pit19a);
}

}  // namespace dokumenty
