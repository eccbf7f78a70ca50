// The foreign parts of the income boxes summed from part B of the person's
// PIT/ZG annexes, their fate on a PIT-37 and in a column that is not open,
// the texts of a value typed over them; the foreign contributions capped by
// the domestic ones; the foreign-pension box and the residence certificates.

#include <gtest/gtest.h>

#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/tests/Base_Fixture.h"
#include "platform/TextFormat.h"

namespace Income_Zagranica_test {

using namespace base_test;

namespace {

using Kw = std::optional<Currency>;
const Kw brak = std::nullopt;

class ZagranicaFixture : public BaseFixture {
 public:
  explicit ZagranicaFixture(TEnumRodzajRozliczenia rodzaj = rroPodatnika, TKogoDane wlasciciel = kdPod)
      : BaseFixture(rodzaj, wlasciciel) {
    UstawRodzaj(false);
    if (rodzaj == rroMalzonkowRazem) UstawMetode("OpodatkowWspolnieZMalzonkiemZyjacym");
  }
  static TPFKwotowe* PoleZG(TPITZG* zg, const char* sciezka) {
    auto* p = dynamic_cast<TPFKwotowe*>(zg->FindMember(QStringLiteral("PIT36.") + QLatin1String(sciezka)));
    EXPECT_NE(p, nullptr) << sciezka;
    return p;
  }
  TPFKwotowe* Pole(const char* sekcja, const char* czlon, int k = 1) const {
    auto* p = dynamic_cast<TPFKwotowe*>(PITSkala::PoleKolumny(skala, QLatin1String(sekcja), k, QLatin1String(czlon)));
    EXPECT_NE(p, nullptr) << czlon;
    return p;
  }
};

struct PodpoleCase {
  const char* sekcja;
  const char* czlon;    // the sub-box of the return
  const char* sciezka;  // the PIT/ZG box of part B it sums
  bool pit37Oproznia;   // a PIT-37 empties it (else it is left as it is)
};

class Podpole : public ::testing::TestWithParam<PodpoleCase> {};

// Each sub-box sums its PIT/ZG box over the annexes (an annex without a
// value adds nothing, no value at all leaves it empty) and a PIT-37 empties
// it or leaves it.
TEST_P(Podpole, SumsItsAnnexBoxAndFollowsTheReturnKind) {
  const PodpoleCase& c = GetParam();
  ZagranicaFixture f;
  TPITZG* a = f.DodajPITZG();
  TPITZG* b = f.DodajPITZG();
  f.Przelicz();
  TPFKwotowe* pole = f.Pole(c.sekcja, c.czlon);
  EXPECT_EQ(Wartosc(pole), brak);
  BaseFixture::Wpisz(ZagranicaFixture::PoleZG(a, c.sciezka), Zl(1000));
  BaseFixture::Wpisz(ZagranicaFixture::PoleZG(b, c.sciezka), Zl(2500));
  f.Przelicz();
  EXPECT_EQ(Wartosc(pole), Zl(3500));
  BaseFixture::Wpisz(ZagranicaFixture::PoleZG(a, c.sciezka), brak);
  f.Przelicz();
  EXPECT_EQ(Wartosc(pole), Zl(2500));
  f.UstawRodzaj(true);
  // Off a PIT-36 the sub-box is not offered; what it keeps is read as stored.
  EXPECT_EQ(pole->GetIsEmptyWithoutCalculation(), c.pit37Oproznia);
}

#define SP_B "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc."
#define SP50_B "StosunekPracy.PITZG_BDochodSP.PITZG_ppBSPZAutors50Proc."
#define DO_B "DzialOsob.PITZG_BDochodDzialOsob."
#define PR_B "Prawa.PITZG_BDochodPrawa."
#define IN_B "InneZrodla.PITZG_BDochodInneZrodlaIEmer."

INSTANTIATE_TEST_SUITE_P(
    Tabela, Podpole,
    ::testing::Values(
        PodpoleCase{"DochodyStosunekPracy", "PIT36_ppPrzychSPZagr", SP_B "PrzychSP", false},
        PodpoleCase{"DochodyStosunekPracy", "PIT36_ppKosztySPKwZagr", SP_B "KosztySPKw", true},
        PodpoleCase{"DochodyStosunekPracy", "PIT36PIT37_ppKosztySPZagrBilety", SP_B "KosztySPBilety", false},
        PodpoleCase{"DochodyStosunekPracy", "PIT36_ppKosztySPAutorskieZagr", SP_B "KosztySPAutorskie", false},
        PodpoleCase{"DochodyStosunekPracy", "PIT36_ppPrzychSP50ProcKosztyZagr", SP50_B "PrzychSP50ProcKoszty", false},
        PodpoleCase{"DochodyStosunekPracy", "PIT36_ppKosztySP50ProcZagr", SP50_B "KosztySP50Proc", false},
        PodpoleCase{"DochodyDzialOsob", "PIT36_ppZagrPrzychDzialOsob", DO_B "PITZG_ppBPrzychDzialOsob", false},
        PodpoleCase{"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt2i4i6i8KwZagr",
                    DO_B "PITZG_ppBKosztyDzialOsob_Art13Pkt2i4i6i8Kw", false},
        PodpoleCase{"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt5KwZagr",
                    DO_B "PITZG_ppBKosztyDzialOsob_Art13Pkt5Kw", false},
        PodpoleCase{"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt7KwZagr",
                    DO_B "PITZG_ppBKosztyDzialOsob_Art13Pkt7Kw", false},
        PodpoleCase{"DochodyDzialOsob", "PIT36_ppKosztyDzialOsob_Art13Pkt9KwZagr",
                    DO_B "PITZG_ppBKosztyDzialOsob_Art13Pkt9Kw", false},
        PodpoleCase{"DochodyPrawa", "PIT36_ppZagrPrzychPrawa", PR_B "PITZG_ppBPrzychPrawa", false},
        PodpoleCase{"DochodyPrawa", "PIT36_ppZagrKosztyPrawa", PR_B "PITZG_ppBKosztyPrawa", false},
        PodpoleCase{"DochodyPrawa", "PIT36_ppZagrPrzychPrawa50ProcKoszty", PR_B "PITZG_ppBPrzychPrawa50ProcKoszty",
                    false},
        PodpoleCase{"DochodyPrawa", "PIT36_ppZagrKosztyPrawa50Proc", PR_B "PITZG_ppBKosztyPrawa50Proc", false},
        PodpoleCase{"DochodyOdplatZbycInnychRzeczy", "PIT36_ppZagrPrzychOdplatZbycInnychRzeczy",
                    IN_B "PITZG_pp5BInneZrodla", true},
        PodpoleCase{"DochodyOdplatZbycInnychRzeczy", "PIT36_ppZagrKosztyOdplatZbycInnychRzeczy",
                    IN_B "PITZG_pp6BInneZrodla", true},
        PodpoleCase{"DochodyInneZrodla", "PIT36_ppZagrPrzychInneZrodla", IN_B "PITZG_pp7BInneZrodla", false},
        PodpoleCase{"DochodyInneZrodla", "PIT36_ppZagrKosztyInneZrodla", IN_B "PITZG_pp8BInneZrodla", false}),
    [](const ::testing::TestParamInfo<PodpoleCase>& i) { return std::string(i.param.czlon); });

// The spouse's column under separate taxation: 64b is not computed (a typed
// value stays, with the spouse-data message), 44b is computed and 81b
// emptied (typed values give way); under joint taxation all three follow the
// spouse's annex.
TEST(PodpolaZagraniczne, ColumnThatIsNotOpen) {
  for (const bool wspolnie : {false, true}) {
    SCOPED_TRACE(wspolnie ? "joint" : "separate");
    ZagranicaFixture f(wspolnie ? rroMalzonkowRazem : rroMalzonkowOsobno);
    if (wspolnie) {
      TPITZG* zg = f.DodajPITZG(kdMal);
      ASSERT_NE(zg, nullptr);
      BaseFixture::Wpisz(ZagranicaFixture::PoleZG(zg, DO_B "PITZG_ppBPrzychDzialOsob"), Zl(700));
      BaseFixture::Wpisz(ZagranicaFixture::PoleZG(zg, SP_B "KosztySPKw"), Zl(300));
      BaseFixture::Wpisz(ZagranicaFixture::PoleZG(zg, IN_B "PITZG_pp5BInneZrodla"), Zl(90));
    }
    TPFKwotowe* p44b = f.Pole("DochodyStosunekPracy", "PIT36_ppKosztySPKwZagr", 2);
    TPFKwotowe* p64b = f.Pole("DochodyDzialOsob", "PIT36_ppZagrPrzychDzialOsob", 2);
    TPFKwotowe* p81b = f.Pole("DochodyOdplatZbycInnychRzeczy", "PIT36_ppZagrPrzychOdplatZbycInnychRzeczy", 2);
    BaseFixture::Wpisz(p44b, Zl(1));
    BaseFixture::Wpisz(p64b, Zl(10));
    BaseFixture::Wpisz(p81b, Zl(5));
    // The edit in progress (the last typed box) is kept; the user moves on.
    BaseFixture::Wpisz(f.Pole("DochodyStosunekPracy", "PIT36PIT37_ppPrzychSPKraj"), Zl(1));
    f.Przelicz();
    EXPECT_EQ(Wartosc(p44b), wspolnie ? Zl(300) : brak);
    EXPECT_EQ(Wartosc(p64b), wspolnie ? Zl(700) : Zl(10));
    EXPECT_EQ(Wartosc(p81b), wspolnie ? Zl(90) : brak);
    const QStringList m = Komunikaty(p64b, errMid);
    EXPECT_EQ(m.size(), wspolnie ? 0 : 1) << m.join(QLatin1Char('|')).toStdString();
  }
}

// Under separate taxation the spouse's own return sums her own PIT/ZG into
// her column, and its other column, which is not open, takes nothing from
// it.
TEST(PodpolaZagraniczne, TheSpousesOwnReturnSumsHerAnnexesIntoHerColumn) {
  ZagranicaFixture f(rroMalzonkowOsobno, kdMal);
  TPITZG* zg = f.DodajPITZG(kdMal);
  ASSERT_NE(zg, nullptr);
  BaseFixture::Wpisz(ZagranicaFixture::PoleZG(zg, DO_B "PITZG_ppBPrzychDzialOsob"), Zl(700));
  BaseFixture::Wpisz(ZagranicaFixture::PoleZG(zg, SP_B "KosztySPKw"), Zl(300));
  BaseFixture::Wpisz(ZagranicaFixture::PoleZG(zg, IN_B "PITZG_pp5BInneZrodla"), Zl(90));
  f.Przelicz();
  int jej = 0;
  for (int k = 1; k <= 2; ++k) {
    const auto* kolumna = f.Pole("DochodyStosunekPracy", "PIT36_ppKosztySPKwZagr", k)->GetContextClass<TFormulKogoData>();
    if (kolumna && kolumna->KogoDane() == kdMal) jej = k;
  }
  ASSERT_NE(jej, 0);
  const int druga = 3 - jej;
  EXPECT_EQ(Wartosc(f.Pole("DochodyStosunekPracy", "PIT36_ppKosztySPKwZagr", jej)), Zl(300));
  EXPECT_EQ(Wartosc(f.Pole("DochodyDzialOsob", "PIT36_ppZagrPrzychDzialOsob", jej)), Zl(700));
  EXPECT_EQ(Wartosc(f.Pole("DochodyOdplatZbycInnychRzeczy", "PIT36_ppZagrPrzychOdplatZbycInnychRzeczy", jej)), Zl(90));
  for (const auto& [sekcja, czlon] : {std::pair{"DochodyStosunekPracy", "PIT36_ppKosztySPKwZagr"},
                                      std::pair{"DochodyDzialOsob", "PIT36_ppZagrPrzychDzialOsob"},
                                      std::pair{"DochodyOdplatZbycInnychRzeczy", "PIT36_ppZagrPrzychOdplatZbycInnychRzeczy"}}) {
    EXPECT_EQ(Wartosc(f.Pole(sekcja, czlon, druga)), brak) << czlon;
  }
}

// A value typed over a sub-box the annexes fill: the revenue or cost text
// naming the box and the person, the missing-annex text without an annex,
// no such text on a PIT-37.
TEST(PodpolaZagraniczne, TypedValueNamesTheAnnex) {
  ZagranicaFixture f;
  TPFKwotowe* p43b = f.Pole("DochodyStosunekPracy", "PIT36_ppPrzychSPZagr");
  TPFKwotowe* p49b = f.Pole("DochodyStosunekPracy", "PIT36_ppKosztySP50ProcZagr");
  BaseFixture::Trzymaj(p43b, Zl(100));
  BaseFixture::Trzymaj(p49b, Zl(40));
  f.Przelicz();
  const QString brakZG = QString::fromUtf8(
      "Nie załączono załącznika(-ów) PIT/ZG podatnika. Do poz. %1 zostanie przeniesiona kwota z załącznika PIT/ZG "
      "podatnika - proszę załączyć PIT/ZG podatnika i wypełnić na nim odpowiednie pozycje.");
  EXPECT_EQ(Komunikaty(p43b, errHigh), QStringList{brakZG.arg(p43b->NumerPola())});

  TPITZG* zg = f.DodajPITZG();
  BaseFixture::Wpisz(ZagranicaFixture::PoleZG(zg, SP_B "PrzychSP"), Zl(250));
  f.Przelicz();
  EXPECT_EQ(Wartosc(p43b), Zl(100));
  EXPECT_EQ(Komunikaty(p43b, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota przychodu z załącznika(-ów) PIT/ZG "
                                          "podatnika. Proszę wypełnić odpowiednie pozycje w załączniku(-ach) PIT/ZG "
                                          "podatnika.")
                            .arg(p43b->NumerPola())});
  EXPECT_EQ(Komunikaty(p49b, errHigh),
            QStringList{QString::fromUtf8("Do poz. %1 zostanie przeniesiona kwota kosztów uzyskania przychodu z "
                                          "załącznika(-ów) PIT/ZG podatnika. Proszę wpisać kwotę kosztów uzyskania "
                                          "przychodu w załączniku(-ach) PIT/ZG podatnika.")
                            .arg(p49b->NumerPola())});

  f.UstawRodzaj(true);
  EXPECT_EQ(Komunikaty(p49b, errHigh), QStringList{});
}

#undef SP_B
#undef SP50_B
#undef DO_B
#undef PR_B
#undef IN_B

// ---------------------------------------------------------------- contributions

struct SkladkaCase {
  const char* nazwa;
  bool zdrowotna;
  bool pit37;
  Kw wpis, razem, razemWpis;  // the foreign entry, the domestic box (held), the domestic entry
  Kw wynik;
  bool korekta;
  Kw nadwyzka;  // the full check's excess, none for no message
};

class Skladka : public ::testing::TestWithParam<SkladkaCase> {};

// The foreign contributions take their entry capped by the domestic box; the
// full check compares the entry with the domestic entry.
TEST_P(Skladka, CappedByTheDomesticBox) {
  const SkladkaCase& c = GetParam();
  ZagranicaFixture f;
  f.set->SetCheckAllErrors(true);
  if (c.pit37) f.UstawRodzaj(true);
  TPFKwotowe *pole, *wpis, *razem, *razemWpis;
  const char* korekta;
  const char* nadwyzka;
  if (c.zdrowotna) {
    TPIT36_OdliczeniaOdPodatkuOsoby* o = f.skala->OdliczeniaOdPodatkuMalzonkow->GetOdliczeniaOdPodatku(1);
    pole = o->PIT36PIT37_ZagraniczneSkladkaZdrowotna;
    wpis = o->PIT36PIT37_ZagraniczneSkladkaZdrowotna->PIT36PIT37_ppZagraniczneSkladkaZdrowotna;
    razem = o->PIT36PIT37_SkladkaZdrowotna;
    razemWpis = o->PIT36PIT37_SkladkaZdrowotna->PIT36PIT37_ppSkladkaZdrowotna;
    korekta =
        "Kwotę zagranicznych składek na ubezpieczenie zdrowotne podatnika (tj. kwotę %1) skorygowano do "
        "wysokości kwoty z poz. %2.";
    nadwyzka =
        "Kwota zagranicznych składek na ubezpieczenie zdrowotne podatnika przekracza kwotę składek na "
        "ubezpieczenie zdrowotne z poz. %1 o %2.";
  } else {
    TOdliczeniaOdDochoduStratOsoby* o = f.Straty(1);
    pole = o->PIT36PIT37_ZagranicznaSkladkaZUS;
    wpis = o->PIT36PIT37_ZagranicznaSkladkaZUS->PIT36PIT37_ppZagranicznaSkladkaZUS;
    razem = o->PIT36PIT37_SkladkaZUS;
    razemWpis = o->PIT36PIT37_SkladkaZUS->PIT36PIT37_ppSkladkaZUS;
    korekta =
        "Kwotę zagranicznych składek na ubezpieczenia społeczne podatnika (tj. kwotę %1) skorygowano do "
        "wysokości kwoty z poz. %2.";
    nadwyzka =
        "Kwota zagranicznych składek na ubezpieczenia społeczne podatnika przekracza kwotę składek na "
        "ubezpieczenia społeczne z poz. %1 o %2.";
  }
  BaseFixture::Wpisz(razemWpis, c.razemWpis);
  BaseFixture::Trzymaj(razem, c.razem);
  BaseFixture::Wpisz(wpis, c.wpis);
  f.Przelicz();
  auto kwota = [](Currency v) { return Format(QStringLiteral("%m"), {v}); };
  EXPECT_EQ(Wartosc(pole), c.wynik);
  EXPECT_EQ(
      Komunikaty(wpis, errInfo),
      c.korekta ? QStringList{QString::fromUtf8(korekta).arg(kwota(*c.wpis), razem->NumerPola())} : QStringList{});
  EXPECT_EQ(Komunikaty(wpis, errHigh),
            c.nadwyzka ? QStringList{QString::fromUtf8(nadwyzka).arg(razemWpis->NumerPola(), kwota(*c.nadwyzka))}
                       : QStringList{});
}

INSTANTIATE_TEST_SUITE_P(
    Tabela, Skladka,
    ::testing::Values(
        // health, PIT-37 | entry, domestic box, domestic entry | box, cut, excess
        SkladkaCase{"SpoleczneObciete", false, false, Zl(1200), Zl(1000), Zl(900), Zl(1000), true, Zl(300)},
        SkladkaCase{"SpoleczneWLimicie", false, false, Zl(800), Zl(1000), Zl(900), Zl(800), false, brak},
        SkladkaCase{"SpoleczneBezWpisu", false, false, brak, Zl(1000), Zl(900), brak, false, brak},
        SkladkaCase{"SpoleczneNaPIT37", false, true, Zl(1200), Zl(1000), Zl(1000), Zl(1000), true, Zl(200)},
        SkladkaCase{"ZdrowotneObciete", true, false, Zl(500), Zl(300), Zl(300), Zl(300), true, Zl(200)},
        SkladkaCase{"ZdrowotneBezKrajowych", true, true, Zl(50), brak, brak, Zl(0), true, Zl(50)},
        SkladkaCase{"ZdrowotneRowne", true, false, Zl(300), Zl(300), Zl(300), Zl(300), false, brak}),
    [](const ::testing::TestParamInfo<SkladkaCase>& i) { return std::string(i.param.nazwa); });

// ---------------------------------------------------------------- box 37 and certificates

// Box 37 ticked beside other revenue is reported in every check pass; left
// unticked while a foreign pension is the only revenue, in the full check.
TEST(InformacjeZagraniczne, OnlyAForeignPension) {
  ZagranicaFixture f;
  TPIT36_InfDodat_PrzychWylacznieZEmerZagr* box =
      f.skala->DodatkoweInformacje->DodatkoweInformacjeOsoby(kdPod)->PIT36_InfDodat_PrzychWylacznieZEmerZagr;
  const QString zbedny = QString::fromUtf8(
                             "Niepotrzebnie zaznaczono kwadrat w poz. %1 podatnika. Przychody z "
                             "emerytury - renty zagr. nie są jedynymi uzyskanymi przychodami.")
                             .arg(box->NumerPola());
  const QString brakuje = QString::fromUtf8(
                              "Nie zaznaczono kwadratu w poz. %1 podatnika chociaż wpisana kwota "
                              "emerytury - renty zagr. jest jedynym przychodem.")
                              .arg(box->NumerPola());
  TPFKwotowe* p43 = f.Pole("DochodyStosunekPracy", "PIT36PIT37_ppPrzychSPKraj");
  BaseFixture::Wpisz(p43, Zl(1000));
  box->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(box, errLow), QStringList{zbedny});

  BaseFixture::Wpisz(p43, brak);
  box->SetValue(false);
  BaseFixture::Trzymaj(f.Pole("DochodyInneZrodla", "PIT36_ppE3PrzychInneZrodla"), Zl(2000));
  f.Przelicz();
  EXPECT_EQ(Komunikaty(box, errLow), QStringList{});
  f.set->SetCheckAllErrors(true);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(box, errLow), QStringList{brakuje});
  box->SetValue(true);
  f.Przelicz();
  EXPECT_EQ(Komunikaty(box, errLow), QStringList{});
}

struct CertyfikatCase {
  const char* nazwa;
  bool wspolnie;
  bool art29Pod, art29Mal;
  int liczba;  // 0 for an empty box
  bool pelne;
  int komunikat;  // 0 none, 1 only one certificate, 2 the duty of a certificate
};

class Certyfikat : public ::testing::TestWithParam<CertyfikatCase> {};

TEST_P(Certyfikat, AgainstTheArt29Boxes) {
  const CertyfikatCase& c = GetParam();
  ZagranicaFixture f(c.wspolnie ? rroMalzonkowRazem : rroPodatnika);
  f.set->SetCheckAllErrors(c.pelne);
  auto art29 = [&](int k) {
    return f.skala->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy->GetPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy(k)
        ->PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy;
  };
  if (c.art29Pod) art29(1)->SetValue(true);
  if (c.art29Mal) art29(2)->SetValue(true);
  TPIT36PIT37_CertyfikatRezydencji* box = f.skala->PIT36PIT37_CertyfikatRezydencji;
  if (c.liczba > 0) box->SetValue(c.liczba);
  f.Przelicz();
  QStringList m;
  if (c.komunikat == 1) {
    m << QString::fromUtf8("Zaznaczono poz. %1 i %2 a wpisano tylko 1 certyfikat rezydencji w poz. %3.")
             .arg(art29(1)->NumerPola(), art29(2)->NumerPola(), box->NumerPola());
  } else if (c.komunikat == 2) {
    m << QString::fromUtf8(
        "Obowiązek złożenia certyfikatu rezydencji ciąży na podatnikach mających miejsce "
        "zamieszkania w innym niż RP państwie UE lub państwie należącym do EOG, lub Konfederacji "
        "Szwajcarskiej.");
  }
  EXPECT_EQ(Komunikaty(box, errLow), m);
}

INSTANTIATE_TEST_SUITE_P(Tabela, Certyfikat,
                         ::testing::Values(
                             // joint, art. 29 both columns, count, full check | message
                             CertyfikatCase{"JedenNaDwoje", true, true, true, 1, false, 1},
                             CertyfikatCase{"DwaNaDwoje", true, true, true, 2, false, 0},
                             CertyfikatCase{"JedenNaJednego", true, true, false, 1, false, 0},
                             CertyfikatCase{"BrakPrzyZaznaczeniu", false, true, false, 0, true, 2},
                             CertyfikatCase{"BrakBezPelnegoSprawdzenia", false, true, false, 0, false, 0},
                             CertyfikatCase{"BrakBezZaznaczenia", false, false, false, 0, true, 0}),
                         [](const ::testing::TestParamInfo<CertyfikatCase>& i) { return std::string(i.param.nazwa); });

}  // namespace

}  // namespace Income_Zagranica_test
