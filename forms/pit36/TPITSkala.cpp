/*
 * Implements one return that serves as either PIT-36 or PIT-37, the kind being read from
 * PITSkala_CzymJestem whenever caption, version or symbol is asked. InitializeChilds creates the
 * sections and annex lists first and only then writes the captions that quote box numbers of those
 * sections. The chosen taxation method decides whether the spouse's column counts, and the checks
 * of spouse data and of the art. 44 ust. 7a boxes read it. Saved annexes are gathered from the XML
 * and rebuilt in passes, so that an annex that needs another one finds it.
 */
#include "forms/pit36/TPITSkala.h"

#include "engine/TFormulDataList.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFNumeryczne.h"
#include "forms/pit36/TDaneIdentyfikacyjneMalzonkow.h"
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"
#include "forms/pit36/TDodatkoweInformacjeMalzonkow.h"
#include "forms/pit36/TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow.h"
#include "forms/pit36/TObliczeniePodatku.h"
#include "forms/pit36/TObliczeniePodatkuMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochodu.h"
#include "forms/pit36/TOdliczeniaOdDochoduMalzonkow.h"
#include "forms/pit36/TOdliczeniaOdDochoduStratMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_DzialOsobMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_EmerMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_Ilosc.h"
#include "forms/pit36/TPIT36PIT37_InneZrodlaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_RazemDochodyMalzonkow.h"
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"
#include "forms/pit36/TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy.h"
#include "forms/pit36/TPIT36_DGMalzonkow.h"
#include "forms/pit36/TPIT36_DSPRMalzonkow.h"
#include "forms/pit36/TPIT36_DochodMaloletnichDzieciMalzonkow.h"
#include "forms/pit36/TPIT36_KwDoZaplaty.h"
#include "forms/pit36/TPIT36_KwotaDoZaplatyMalzonkow.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPIT36_NalezneZalArt44Ust1Malzonkow.h"
#include "forms/pit36/TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow.h"
#include "forms/pit36/TPIT36_ObliczenieZobowiazaniaPodatkowego.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatku.h"
#include "forms/pit36/TPIT36_OdliczeniaOdPodatkuMalzonkow.h"
#include "forms/pit36/TPIT36_OdplatZbycInnychRzeczyMalzonkow.h"
#include "forms/pit36/TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow.h"
#include "forms/pit36/TPIT36_PITy.h"
#include "forms/pit36/TPIT36_StratyZLatUbieglychOpis.h"
#include "forms/pit36/TPIT36_ZryczPodDochArt44Ust1bMalzonkow.h"
#include "forms/pit36/TPITSkalaPodatnik.h"
#include "forms/pit36/TPITSkalaUrzadSkarbowy.h"
#include "forms/pit36/TPITSkala_CzymJestem.h"
#include "forms/pit36/TPITSkala_Pola.h"
#include "forms/pit36/TPITSkala_Pomocnicze.h"
#include "forms/pit36/TPITSkala_ZalacznikPITD.h"
#include "forms/pit36/TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_CelZlozeniaFormularza.h"
#include "taxyear/Tq2017_OPP.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <array>

namespace Klasa = Tq2017::Klasa;

namespace {

const QString kCRLF = QStringLiteral("\r\n");

// A null node and a node that is not a form box both fail the cast and give an empty string, so a
// caption built from the result loses only the number.
QString NumerPola(TFormNode* pNode) {
  auto* field = dynamic_cast<TPoleFormularza*>(pNode);
  return field ? field->NumerPola() : QString();
}

// Skips a null node, which lets the caption code below pass search results on without testing each
// one.
void UstawCaption(TFormNode* pNode, const QString& pCaption) {
  if (pNode) pNode->SetCaption(pCaption);
}

// The annex element names that a saved return holds, in addition to those of
// the tax year's list: the PIT/DS, PIT/BR and PIT/TP annexes.
bool JestElementemZalacznika(const QString& pName) {
  return ZalacznikiClassNames().contains(pName) || pName == Klasa::PITDS ||
         pName == Klasa::PITBR || pName == Klasa::PITTP;
}

// Depth-first walk that gathers annex elements in document order; the list is appended to, not
// cleared, so the caller passes an empty one.
void ZbierzZalaczniki(TXmlElement pNode, std::vector<TXmlElement>& pList) {
  if (!pNode) return;
  for (TXmlElement e = pNode.FirstChildElement(); e; e = e.NextSiblingElement()) {
    if (JestElementemZalacznika(e.NodeName())) {
      // A matched element is taken whole and not searched further, so an annex element nested
      // inside another annex is not listed separately.
      pList.push_back(e);
    } else {
      ZbierzZalaczniki(e, pList);
    }
  }
}

}  // namespace

TPITSkala::TPITSkala(TFormNode* AParent, TKogoDane AKogoDane, const QString& ACaption, bool AEnable, TXmlElement pNode)
    : TFormularzKogoData(AParent, AKogoDane, ACaption, AEnable, pNode) {}

// Defaulted here rather than inline because the two column objects are held by unique_ptr, which
// needs the complete TPITSkalaPodatnik type to delete them.
TPITSkala::~TPITSkala() = default;

// --- life cycle ----------------------------------------------------------------------

void TPITSkala::AfterConstruction() {
  // The column objects exist while the tree is built and loaded.
  FPitPodatnik = std::make_unique<TPITSkalaPodatnik>(this, true);
  // The flag tells the two objects apart: true was passed for the taxpayer's column, false is for
  // the spouse's. PitPodatnik relies on this pairing.
  FPitMalznek = std::make_unique<TPITSkalaPodatnik>(this, false);
  TFormularzKogoData::AfterConstruction();
}

// Creates the children after those of the base class, then does the work that needs them all:
// captions with box numbers, the default kind and the default choices for foreign income. The
// numbers at the line ends are a running count of the members (Rok is the 5th, DodatkoweInformacje
// the 10th), so a member inserted in between shifts the later ones.
void TPITSkala::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  PopFormPod = pfUndef;
  PopFormMal = pfUndef;
  // A joint name for the two kinds the form can take. GetCaption and GetVersion do not return what
  // is set here but work out their answer from the chosen kind.
  SetCaption(QStringLiteral("PIT-36 (25) i PIT-37 (24)"));
  SetVersion(QStringLiteral("25"));
  const TKogoDane kd = KogoDane();
  const QString none;

  KOLTAR_MEMBER(PITSkala_CzymJestem, TPITSkala_CzymJestem, this, QStringLiteral("Czym jestem"), true);  // 1
  KOLTAR_MEMBER(PITSkala_AktualizacjaPolPIT36PIT37, TPITSkala_AktualizacjaPolPIT36PIT37, this, none, true);
  KOLTAR_MEMBER(DaneIdentyfikacyjneOsobyFizycznej, TPITSkala_DaneIdentyfikacyjneMalzonkowZAdresemZamieszkania, this,
                kd, true, QStringLiteral("Dane identyfikacyjne ma\u0142\u017conk\u00f3w"), true);
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(Rok, TPITSkala_Rok, this, QStringLiteral("Rok"), true);  // 5
  KOLTAR_MEMBER(PIT36PIT37_SposOpodatkowania, TPIT36PIT37_SposOpodatkowania, this,
                QStringLiteral("Wyb\u00f3r sposobu opodatkowania"), true);
  KOLTAR_MEMBER(PIT36PIT37_WsposobPrzewidzianyArt29ust4ustawy, TPIT36PIT37_WsposobPrzewidzianyArt29ust4ustawyMalzonkow,
                this, kd, true, QStringLiteral("w spos\u00f3b przewidziany w art. 29 ust. 4 ustawy"), true);
  KOLTAR_MEMBER(UrzadSkarbowy, TPITSkalaUrzadSkarbowy, this, PITSkalaUrzadSkarbowyCaption(), true);
  KOLTAR_MEMBER(CelZlozenia, TCelZlozeniaFormularza, this, QStringLiteral("Cel z\u0142o\u017cenia formularza"), true);
  KOLTAR_MEMBER(DodatkoweInformacje, TDodatkoweInformacjeMalzonkow, this, kd, true,
                QStringLiteral("Dodatkowe informacje"), true);  // 10
  KOLTAR_MEMBER(DochodyStosunekPracy, TDochodyStosunekPracyMalzonkow, this, kd, true,
                QStringLiteral("Nale\u017cno\u015bci ze stosunku: pracy, s\u0142u\u017cbowego, "
                               "sp\u00f3\u0142dzielczego i z pracy nak\u0142adczej, a tak\u017ce zasi\u0142ki "
                               "pieni\u0119\u017cne z ubezpieczenia spo\u0142ecznego wyp\u0142acone przez zak\u0142ad "
                               "pracy"),
                true);
  KOLTAR_MEMBER(DochodyEmerytura, TPIT36PIT37_EmerMalzonkow, this, kd, true, none, true);
  KOLTAR_MEMBER(DochodyDG, TPIT36_DGMalzonkow, this, kd, true, none, true);
  KOLTAR_MEMBER(DochodyDSPR, TPIT36_DSPRMalzonkow, this, kd, true, none, true);
  KOLTAR_MEMBER(DochodyDzialOsob, TPIT36PIT37_DzialOsobMalzonkow, this, kd, true, none, true);  // 15
  KOLTAR_MEMBER(DochodyNajem, TPIT36_NajemMalzonkow, this, kd, true, none, true);
  KOLTAR_MEMBER(DochodyPrawa, TPIT36PIT37_PrawaMalzonkow, this, kd, true, none, true);
  KOLTAR_MEMBER(DochodyOdplatZbycInnychRzeczy, TPIT36_OdplatZbycInnychRzeczyMalzonkow, this, kd, true, none, true);
  KOLTAR_MEMBER(DochodyInneZrodla, TPIT36PIT37_InneZrodlaMalzonkow, this, kd, true, none, true);
  KOLTAR_MEMBER(RazemDochodyMalzonkow, TPIT36PIT37_RazemDochodyMalzonkow, this, none, true);  // 20
  KOLTAR_MEMBER(DochodMaloletnichDzieciMalzonkow, TPIT36_DochodMaloletnichDzieciMalzonkow, this, none, true);
  KOLTAR_MEMBER(PIT36_StratyZLatUbieglychOpis, TPIT36_StratyZLatUbieglychOpis, this,
                QStringLiteral("Straty z lat ubieg\u0142ych (wymieni\u0107 \u017ar\u00f3d\u0142a):"), true);
  KOLTAR_MEMBER(OdliczeniaOdDochoduStratMalzonkow, TOdliczeniaOdDochoduStratMalzonkow, this, none, true);
  KOLTAR_MEMBER(OdliczeniaOdDochodu, TOdliczeniaOdDochodu, this, none, true);
  KOLTAR_MEMBER(OdliczeniaOdDochoduMalzonkow, TOdliczeniaOdDochoduMalzonkow, this, none, true);  // 25
  KOLTAR_MEMBER(KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow, TKwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow, this,
                none, true);
  KOLTAR_MEMBER(ObliczeniePodatku, TObliczeniePodatku, this, none, true);
  KOLTAR_MEMBER(ObliczeniePodatkuMalzonkow, TObliczeniePodatkuMalzonkow, this, none, true);
  KOLTAR_MEMBER(OdliczeniaOdPodatku, TPIT36_OdliczeniaOdPodatku, this, none, true);
  KOLTAR_MEMBER(OdliczeniaOdPodatkuMalzonkow, TPIT36_OdliczeniaOdPodatkuMalzonkow, this, none, true);  // 30
  KOLTAR_MEMBER(ObliczenieZobowiazaniaPodatkowego, TPIT36_ObliczenieZobowiazaniaPodatkowego, this, none, true);
  KOLTAR_MEMBER(DodatkowyZwrotZTytuluUlgiNaDzieci, TSkalaDodatkowyZwrotZTytuluUlgiNaDzieci, this, none, true);
  KOLTAR_MEMBER(KwDoZaplaty, TPIT36_KwDoZaplaty, this, none, true);
  KOLTAR_MEMBER(KwotaDoZaplatyMalzonkow, TPIT36_KwotaDoZaplatyMalzonkow, this, none, true);
  KOLTAR_MEMBER(ZryczPodDochArt44Ust1bMalzonkow, TPIT36_ZryczPodDochArt44Ust1bMalzonkow, this, none, true);  // 35
  KOLTAR_MEMBER(OdsetkiArt22eUst1Pkt4IUst2Malzonkow, TPIT36_OdsetkiArt22eUst1Pkt4IUst2Malzonkow, this, none, true);
  KOLTAR_MEMBER(NalezneZalArt44Ust1Malzonkow, TPIT36_NalezneZalArt44Ust1Malzonkow, this, none, true);
  KOLTAR_MEMBER(NalezneZalArt44Ust1a1cI7UstawyMalzonkow, TPIT36_NalezneZalArt44Ust1a1cI7UstawyMalzonkow, this, none,
                true);
  KOLTAR_MEMBER(PIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c, TPIT36PIT37_DochPrzychWykazNaPodstArt45Ust3c, this,
                QStringLiteral("Kwota dochod\u00f3w (przychod\u00f3w)"), true);
  KOLTAR_MEMBER(PITSkala_OPP, TOPP, this, none, true);  // 40
  KOLTAR_MEMBER(PITSkala_InneInformacje, TPITSkala_InneInformacje, this,
                QStringLiteral("... dodatkowe informacje, np. u\u0142atwiaj\u0105ce kontakt z podatnikiem (telefon, "
                               "e-mail)"),
                true);
  KOLTAR_MEMBER(PIT36_IloscPITB, TPIT36_IloscPITB, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/B")), true);
  KOLTAR_MEMBER(PIT36PIT37_IloscPITD, TPIT36PIT37_IloscPITD, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/D")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_IloscPIT2K, TPIT36PIT37_IloscPIT2K, this,
                TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT-2K")), true);
  KOLTAR_MEMBER(PIT36_IloscPITM, TPIT36_IloscPITM, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/M")), true);  // 45
  KOLTAR_MEMBER(PIT36PIT37_IloscPITO, TPIT36PIT37_IloscPITO, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/O")),
                true);
  KOLTAR_MEMBER(PIT36_IloscPITZG, TPIT36_IloscPITZG, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/ZG")), true);
  KOLTAR_MEMBER(PIT36_IloscPITZ, TPIT36_IloscPITZ, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/Z")), true);
  KOLTAR_MEMBER(PIT36_IloscPITBR, TPIT36_IloscPITBR, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/BR")), true);
  KOLTAR_MEMBER(PIT36_IloscPITDS, TPIT36_IloscPITDS, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/DS")),
                true);  // 50
  KOLTAR_MEMBER(PIT36_IloscSSER, TPIT36_IloscSSER, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("SSE-R")), true);
  KOLTAR_MEMBER(PIT36_IloscPITTP, TPIT36_IloscPITTP, this, TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("PIT/TP")), true);
  KOLTAR_MEMBER(PIT36_IloscSprOUstalaniuCeny, TPIT36_IloscSprOUstalaniuCeny, this,
                TPITSkala_Ilosc::CaptionIlosci(
                    QStringLiteral("Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_CertyfikatRezydencji, TPIT36PIT37_CertyfikatRezydencji, this,
                TPITSkala_Ilosc::CaptionIlosci(QStringLiteral("Certyfikat rezydencji")), true);
  KOLTAR_MEMBER(PIT36PIT37_ZalacznikPITDDolacza, TPIT36PIT37_ZalacznikPITDDolacza, this,
                QStringLiteral("Za\u0142\u0105cznik PIT/D do\u0142\u0105cza do swojego zeznania"), true);  // 55
  KOLTAR_MEMBER(PIT36PIT37_KodFormularzaDlaPITD, TPIT36PIT37_KodFormularzaDlaPITD, this,
                QStringLiteral("Kod formularza, do kt\u00f3rego zosta\u0142 do\u0142\u0105czony za\u0142\u0105cznik PIT/D"),
                true);
  KOLTAR_MEMBER(PIT36PIT37_InforOZalacznikachDaneMalzonka, TPIT36PIT37_InforOZalacznikachDaneMalzonka, this,
                QStringLiteral("Identyfikator podatkowy, nazwisko i imi\u0119 ma\u0142\u017conka oraz urz\u0105d, do "
                               "kt\u00f3rego zosta\u0142 z\u0142o\u017cony za\u0142\u0105cznik PIT/D"),
                true);
  KOLTAR_MEMBER(PITSkala_PodpisMalzonkow, TPITSkala_PodpisMalzonkow, this, none, true);
  KOLTAR_MEMBER(PITSkala_ImieINazwiskoPelnomocnika, TPITSkala_ImieINazwiskoPelnomocnika, this,
                QStringLiteral("Imi\u0119 i nazwisko oraz podpis pe\u0142nomocnika"), true);
  KOLTAR_MEMBER(PITyB, TPIT36_PITyBMalzonkow, this, kd, true, QStringLiteral("PITy B"), true);  // 60
  KOLTAR_MEMBER(PITyZ, TPIT36_PITyZMalzonkow, this, QStringLiteral("PITy Z"), true);
  KOLTAR_MEMBER(PITyD, TPIT36_PITyD, this, kd, false, QStringLiteral("PITy D"), true);
  KOLTAR_MEMBER(PITy2K, TPIT36_PITy2K, this, kd, false, QStringLiteral("PITy 2K"), true);
  KOLTAR_MEMBER(PITyM, TPIT36_PITyMMalzonkow, this, QStringLiteral("PITy M"), true);
  KOLTAR_MEMBER(PITyO, TPIT36_TPITyO, this, QStringLiteral("PITy O"), true);  // 65
  KOLTAR_MEMBER(PITyZG, TPIT36_PITyZGMalzonkow, this, QStringLiteral("PITy ZG"), true);
  KOLTAR_MEMBER(SPRMTy, TPIT36_SPRMTyMalzonkow, this, QStringLiteral("SPR/MTy"), true);
  KOLTAR_MEMBER(SSERy, TSSERyMalzonkow, this, QStringLiteral("SSE-Ry"), true);
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, QStringLiteral("ORD-ZUy"), true);
  KOLTAR_MEMBER(USPWy, TUSPWy, this, QStringLiteral("USPWy"), true);  // 70
  KOLTAR_MEMBER(PITyDS, TPIT36_PITyDSMalzonkow, this, QStringLiteral("PITy DS"), true);
  KOLTAR_MEMBER(PITyBR, TPIT36_PITyBRMalzonkow, this, QStringLiteral("PITy BR"), true);
  KOLTAR_MEMBER(PITyTP, TPIT36_PITyTPMalzonkow, this, QStringLiteral("PITy TP"), true);

  // Must follow the creation of the children: the captions quote boxes from several sections, and
  // a section that does not exist yet has no number to give.
  UstawCaptionyZNumeramiPol();
  // The return starts as a PIT-36: JestPIT37 recognises its kind by the value 0, so 1 selects the
  // other option.
  PITSkala_CzymJestem->SetValue(1);
  UstawDomyslneZagranicy(1);
  auto* set = GetContextClass<TZestawFormularzy>();
  // The second column gets the defaults only when the set is settled for both spouses together;
  // without a set just the first column is prepared.
  if (set && set->_RodzajRozliczenia() == rroMalzonkowRazem) UstawDomyslneZagranicy(2);
}

// Writes the captions whose text depends on the numbers of other boxes or on the person. The
// numbers are copied into plain strings, so a caption shows those valid at the time of the call
// and does not follow a later renumbering. Boxes are searched by name within one column at a time,
// because both columns hold boxes of the same names.
void TPITSkala::UstawCaptionyZNumeramiPol() {
  using PITSkala::KolumnaPary;
  using PITSkala::ZnajdzPierwszePola;
  using PITSkala::ZnajdzPole;
  // Flat-rate taxes of each column and the transfer question of the paid
  // advances; each column quotes its own boxes. The boxes of a column are
  // found by one walk.
  static const std::array<QString, 5> kZryczaltowane = {
      QStringLiteral("PIT36_ZryczPodObliczonyOdDochArt30aUst1Pkt1_5"),
      QStringLiteral("PIT36_PodZaplaconyZaGranicaArt30aUst9"), QStringLiteral("PIT36_ZryczPodDochArt29_30_30a"),
      QStringLiteral("PIT36_pp1ZryczPodDochArt29_30_30a"), QStringLiteral("PIT36_pp2ZryczPodDochArt29_30_30a")};
  // Here and in the loops below, 1 is the taxpayer's column and 2 the spouse's.
  for (int k : {1, 2}) {
    TFormNode* column = KolumnaPary(KwotaDoZaplatyMalzonkow, k);
    std::array<TFormNode*, 5> pola{};
    // Each slot of pola belongs to the name at the same index of the name array, so the two must
    // be reordered together. The slots start as null, and the helpers above accept null.
    ZnajdzPierwszePola(column, kZryczaltowane.data(), pola.size(), pola.data());
    // The first two boxes are only quoted, not captioned: if they were numbered 200 and 201, the
    // three captions below would read "w poz. 200, 201".
    const QString numery = NumerPola(pola[0]) + QStringLiteral(", ") + NumerPola(pola[1]);
    UstawCaption(pola[2],
                 QStringLiteral("Zrycza\u0142towany podatek dochodowy, o kt\u00f3rym mowa w art. 29, 30 i 30a ustawy, "
                                "je\u017celi podatek ten nie zosta\u0142 pobrany przez p\u0142atnika, z wyj\u0105tkiem "
                                "podatku wykazanego w poz. ") +
                     numery + QStringLiteral(" i w cz\u0119\u015bci L"));
    // The next two captions split the tax of the box above by its legal basis: this part is stated
    // in złote and grosze, the other after rounding to full złote.
    UstawCaption(pola[3],
                 QStringLiteral("Zrycza\u0142towany podatek dochodowy, o kt\u00f3rym mowa w art. 30a ust. 1 pkt 1-3 "
                                "ustawy, je\u017celi podatek ten nie zosta\u0142 pobrany przez p\u0142atnika, z "
                                "wyj\u0105tkiem podatku wykazanego w poz. ") +
                     numery + QStringLiteral(" i w cz\u0119\u015bci L (w z\u0142 i gr - zgodnie z przypisem \"8)\")"));
    UstawCaption(pola[4],
                 QStringLiteral("Zrycza\u0142towany podatek dochodowy, o kt\u00f3rym mowa w art. 29, 30 i 30a (Z "
                                "WYJ\u0104TKIEM art. 30a ust. 1 pkt 1-3) ustawy, je\u017celi podatek ten nie zosta\u0142 "
                                "pobrany przez p\u0142atnika, z wyj\u0105tkiem podatku wykazanego w poz. ") +
                     numery + QStringLiteral(" i w cz\u0119\u015bci L (po zaokr\u0105gleniu do pe\u0142nych z\u0142otych)"));
  }
  static const std::array<QString, 2> kZaliczki = {QStringLiteral("PIT36_SumaWplaconychZaliczek_DodatkDzialan"),
                                                   QStringLiteral("PIT36_SumaWplaconychZaliczek")};
  // The sum of the advances due is the form's only box of that name.
  std::array<TFormNode*, 2> zaliczki{};
  // Unlike the taxes above, the payment section is searched as a whole and not by column, so one
  // question serves both persons.
  ZnajdzPierwszePola(KwDoZaplaty, kZaliczki.data(), zaliczki.size(), zaliczki.data());
  // The question quotes two boxes: the target is the sum of advances paid, found in the same
  // section, and the source is the sum of advances due from the tax liability section. If that
  // section is absent, its number stays empty and the question is still set.
  UstawCaption(
      zaliczki[0],
      QStringLiteral("Czy kwota zaliczek FAKTYCZNIE ZAP\u0141ACONYCH i pobranych przez p\u0142atnik\u00f3w jest r\u00f3wna "
                     "kwocie zaliczek NALE\u017bNYCH?\r\nJe\u015bli tak, to do poz. ") +
          NumerPola(zaliczki[1]) + QStringLiteral(" mo\u017cna przenie\u015b\u0107 kwot\u0119 z poz. ") +
          NumerPola(ObliczenieZobowiazaniaPodatkowego ? ObliczenieZobowiazaniaPodatkowego->PIT36PIT37_SumaNaleznychZaliczek
                                                      : nullptr) +
          QStringLiteral(".\r\n\r\nCzy przenie\u015b\u0107 t\u0119 kwot\u0119?"));
  // Foreign health contributions of each column (positional).
  static const std::array<QString, 2> kSkladki = {QStringLiteral("PIT36PIT37_ZagraniczneSkladkaZdrowotna"),
                                                  QStringLiteral("PIT36PIT37_SkladkaZdrowotna")};
  // The box of foreign contributions is a part of the box of all contributions, so its caption
  // quotes the number of the latter as the upper bound, taken from the same column.
  for (int k : {1, 2}) {
    TFormNode* column = KolumnaPary(OdliczeniaOdPodatkuMalzonkow, k);
    std::array<TFormNode*, 2> pola{};
    ZnajdzPierwszePola(column, kSkladki.data(), pola.size(), pola.data());
    UstawCaption(pola[0], QStringLiteral("w tym zagraniczne ") + PITSkala::OsobaDopelniacz(k == 1) +
                              QStringLiteral(", o kt\u00f3rych mowa w art. 27b ust. 1 pkt 2 ustawy - w wysoko\u015bci "
                                             "nieprzekraczaj\u0105cej kwoty z poz. ") +
                              NumerPola(pola[1]));
  }
  // The additional reduction and the zone-exempt income of each column.
  const QString obnizka = QStringLiteral(
      "Dodatkowa obni\u017cka - na podstawie rozporz\u0105dzenia Rady Ministr\u00f3w z dnia 24 stycznia 1995 r. w "
      "sprawie odlicze\u0144 od dochodu wydatk\u00f3w inwestycyjnych oraz obni\u017cek podatku dochodowego w gminach "
      "zagro\u017conych szczeg\u00f3lnie wysokim bezrobociem strukturalnym (Dz. U. poz. 63, z p\u00f3\u017an. zm.) - "
      "zgodnie z art. 5 ust. 2 ustawy z dnia 21 listopada 1996 r. o zmianie ustawy o podatku dochodowym od os\u00f3b "
      "fizycznych (Dz. U. poz. 638, z p\u00f3\u017an. zm.) - ");
  // The legal texts are built once outside the loop because they are the same for both persons;
  // just the person and the limit clause are added per column.
  const QString strefa = QStringLiteral(
      "Doch\u00f3d zwolniony od podatku - na podstawie przepis\u00f3w wykonawczych do ustawy z dnia 20 "
      "pa\u017adziernika 1994 r. o specjalnych strefach ekonomicznych (Dz. U. z 2015 r. poz. 282, z p\u00f3\u017an. "
      "zm.)");
  const QString limit = QStringLiteral(" - w wysoko\u015bci nieprzekraczaj\u0105cej limitu");
  static const std::array<QString, 4> kObnizki = {
      QStringLiteral("PIT36_DodatkowaObnizkaDochod"), QStringLiteral("PIT36_ppDodatkowaObnizkaDochod"),
      QStringLiteral("PIT36_DochodZwolnionyOdPodatku"), QStringLiteral("PIT36_ppDochodZwolnionyOdPodatku")};
  // The four boxes form two couples: indexes 0 and 1 are the reduction, 2 and 3 the exempt income.
  // Within a couple the first box is the amount capped by the limit and the second the amount
  // before it, hence the limit clause on 0 and 2 only.
  for (int k : {1, 2}) {
    TFormNode* column = KolumnaPary(OdliczeniaOdDochoduMalzonkow, k);
    const QString osoba = PITSkala::OsobaDopelniacz(k == 1);
    std::array<TFormNode*, 4> pola{};
    ZnajdzPierwszePola(column, kObnizki.data(), pola.size(), pola.data());
    UstawCaption(pola[0], obnizka + osoba + limit);
    UstawCaption(pola[1], obnizka + osoba);
    UstawCaption(pola[2], strefa + QStringLiteral(" - ") + osoba + limit);
    UstawCaption(pola[3], strefa + QLatin1Char(' ') + osoba);
  }
  // The research-and-development question of each column (not for a mirror
  // set: its captions are never shown).
  auto* set = GetContextClass<TZestawFormularzy>();
  // Leaves the whole method, so captions added below this point are not written for a mirror set
  // or for a form outside a set. Captions needed in those cases belong above it.
  if (!set || set->Mirror) return;
  // Turns a dotted box identifier into the number printed on the form, with this return as the
  // starting node.
  auto nr = [this](const char* pAnalytic) { return ConvertAnalyticToFieldNumber(this, QLatin1String(pAnalytic)); };
  // Identifiers of the lookup's shape: form, section, person, box, type.
  const QString R = nr("PITBR.PITBR_KwDoZwrotu.Kwota");
  // The four PIT/BR identifiers carry no person part, so their numbers are looked up once and
  // shared by both captions; the two PIT-36 boxes differ by person and are looked up inside the
  // loop.
  const QString K = nr("PITBR.PITBR_KwKosztKwalifikPodlegOdlicz.Kwota");
  const QString P = nr("PITBR.PITBR_KwKosztKwalifikPozostDoOdliczZPoprzednLatArt26eUst8.Kwota");
  const QString L = nr("PITBR.PITBR_LacznaKwOdliczZaRokPodatk.Kwota");
  for (int k : {1, 2}) {
    // The box the question is about, where the amount to deduct in later years goes. The path
    // names the person, so the caption of the second column quotes the spouse's box.
    const QString A = nr(k == 1 ? "PIT36.PIT36PIT37.Podatnik.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota"
                                : "PIT36.PIT36PIT37.Malzonek.PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8.Kwota");
    // The deduction already used in the tax year, which each variant of the formula subtracts or
    // compares with.
    const QString D = nr(k == 1 ? "PIT36.PIT36PIT37.Podatnik.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota"
                                : "PIT36.PIT36PIT37.Malzonek.PIT36_OdliczZTytKosztKwalifikWRokuPodatk.Kwota");
    const QString W = PITSkala::OsobaDopelniacz(k == 1);
    // Two grammatical forms are needed: W is the genitive used after "PIT/BR", V the nominative
    // used as the subject of "chce skorzystać".
    const QString V = PITSkala::OsobaMianownik(k == 1);
    // Only the wording of the question is built here. It explains the formula by cases: with no
    // refund in R, K = 100 and D = 30 give A = 70; with a refund in R, P = 20 and D = 30 give
    // 0,00, while P = 50 and D = 30 give 20. A change to the calculation of this box has to be
    // repeated in this text.
    const QString caption =
        QStringLiteral("Czy program ma obliczy\u0107 kwot\u0119 w poz. ") + A + QStringLiteral(" wg poni\u017cszego wzoru:") +
        kCRLF + QStringLiteral("a) je\u015bli nie wype\u0142niono poz. ") + R + QStringLiteral(" na PIT/BR ") + W +
        QStringLiteral(": poz. ") + A + QStringLiteral(" na PIT-36 = poz. ") + K + QStringLiteral(" z PIT/BR ") + W +
        QStringLiteral(" - poz. ") + D + QStringLiteral(" z PIT-36,") + kCRLF +
        QStringLiteral("b) je\u015bli wype\u0142niono poz. ") + R + QStringLiteral(" na PIT/BR ") + W +
        QStringLiteral(" i:") + kCRLF + QStringLiteral("- je\u015bli poz. ") + P + QStringLiteral(" z PIT/BR ") + W +
        QStringLiteral(" =< poz. ") + D + QStringLiteral(" z PIT-36: poz. ") + A + QStringLiteral(" na PIT-36 = 0,00,") +
        kCRLF + QStringLiteral("- je\u015bli poz. ") + P + QStringLiteral(" z PIT/BR ") + W + QStringLiteral(" > poz. ") +
        D + QStringLiteral(" z PIT-36: poz. ") + A + QStringLiteral(" na PIT-36 = poz. ") + P +
        QStringLiteral(" z PIT/BR ") + W + QStringLiteral(" - poz. ") + D + QStringLiteral(" z PIT-36?") + kCRLF + kCRLF +
        QStringLiteral("Uwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w art. 26e i art. 26ea ustawy "
                       "mo\u017cliwo\u015bci zastosowania tego sposobu oblicze\u0144.") +
        kCRLF + kCRLF + QStringLiteral("W przypadku gdy ") + V +
        QStringLiteral(" chce skorzysta\u0107 ze zwrotu na podstawie art. 26ea ustawy (wykazywanego w poz. ") + R +
        QStringLiteral(" na PIT/BR) i dodatkowo wype\u0142niono jednocze\u015bnie na PIT/BR poz. ") + L +
        QStringLiteral(" i poz. ") + P +
        QStringLiteral(" to program w obliczeniach w pierwszej kolejno\u015bci uwzgl\u0119dnia kwot\u0119 z poprzednich "
                       "lat wykazan\u0105 w poz. ") +
        P +
        QStringLiteral(" na PIT/BR a dopiero p\u00f3\u017aniej kwot\u0119 z roku podatkowego, za kt\u00f3ry dokonywane "
                       "jest rozliczenie wykazan\u0105 w poz. ") +
        L +
        QStringLiteral(" na PIT/BR. Je\u015bli chcesz zastosowa\u0107 inny spos\u00f3b oblicze\u0144, zaznacz \"nie\" i "
                       "oblicz kwot\u0119 samodzielnie.");
    // The question sits in the "_DodatkDzialan" box beside the amount, not in the amount itself;
    // if the column has no such box, the caption is dropped silently.
    UstawCaption(ZnajdzPole(KolumnaPary(OdliczeniaOdDochoduMalzonkow, k),
                            QStringLiteral("PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan")),
                 caption);
  }
}

// Presets one column so that the program works out the foreign income and the foreign tax by
// itself, the latter by the proportional method. It needs the children to exist and is called for
// column 2 only for a joint settlement.
void TPITSkala::UstawDomyslneZagranicy(int k) {
  TFormNode* column = PITSkala::KolumnaPary(ObliczeniePodatkuMalzonkow, k);
  // Finds the option by its class name and not by its position, so the presets survive a
  // reordering of the options. A choice or option that is not found leaves the column as it was.
  auto wybierz = [column](const char* pChoice, const char* pOption) {
    auto* choice = PITSkala::ZnajdzPoleTypu<TPFEnum>(column, QLatin1String(pChoice));
    if (!choice) return;
    for (int i = 0; i < choice->EnumCount(); ++i) {
      TEnumItem* item = choice->GetItems(i);
      if (item->ClassName() == QLatin1String(pOption)) {
        item->Check();
        // Called right after Check so that the preset is recorded as the starting value of the
        // choice and not as an update.
        choice->SetInitialValueAndSetLastUpdateToUndef();
        return;
      }
    }
  };
  wybierz("PIT36_ppDochodyOsiagnieteZaGranica", "TDochodyOsiagnieteZaGranicaPrzezProgram");
  wybierz("PIT36_pp1aPodatekZaplaconyZaGranica", "TDochodyOsiagnieteZaGranicaMetProporcjonPrzezProgram");
  // Marks the foreign tax box as a result, in line with the preset above that has the program
  // compute it. KomunikatDanychMalzonka also looks at this flag and passes over results that are
  // not locked.
  if (auto* box = PITSkala::ZnajdzPoleTypu<TPoleFormularza>(column, QStringLiteral("PIT36_pp1PodatekZaplaconyZaGranica"))) {
    box->SetIsResultField(true);
  }
}

// Runs the checks of the base class first, then those that look across sections and so cannot sit
// in a single box.
void TPITSkala::DoCheck() {
  TFormularzKogoData::DoCheck();
  SprawdzZwolnienieArt44Ust7a();
  // Without joint taxation the spouse's birth date alone is tested from here; AddMessages applies
  // the same test to a whole subtree.
  if (!WypelnianiePolMalzonkaDozwolone()) {
    KomunikatDanychMalzonka(DaneIdentyfikacyjneOsobyFizycznej->GetDaneIdentyfikacyjne(2)->DataUrodzenia);
  }
}

// --- the kind -------------------------------------------------------------------------

bool TPITSkala::BrakRodzajuFormularza() { return PITSkala_CzymJestem->Empty(); }

// The emptiness test has to come first: 0 is the value of a PIT-37, and an unanswered question
// must not be taken for one.
bool TPITSkala::JestPIT37() { return !PITSkala_CzymJestem->Empty() && PITSkala_CzymJestem->GetValue() == 0; }

bool TPITSkala::JestWybranyPIT36() { return PITSkala_CzymJestem->JestemPIT36->GetValue(); }

QString TPITSkala::GetCaption() const {
  // The cast is needed because JestWybranyPIT36 is not const; it only reads the option. There are
  // just two answers, so a return for which PIT-36 is not selected is called PIT-37, even if the
  // kind is still unanswered.
  return const_cast<TPITSkala*>(this)->JestWybranyPIT36() ? QStringLiteral("PIT-36") : QStringLiteral("PIT-37");
}

// Versions go with the kind: 25 for PIT-36 and 24 for PIT-37. This must agree with the pair of
// versions named in the caption set by InitializeChilds.
QString TPITSkala::GetVersion() { return JestWybranyPIT36() ? QStringLiteral("25") : QStringLiteral("24"); }

// The symbol is the caption itself, so a change to the texts of GetCaption changes the form symbol
// as well.
QString TPITSkala::SymbolFormularza() { return GetCaption(); }

bool TPITSkala::IsKorekta() { return CelZlozenia->KorektaZeznania->GetValue(); }

bool TPITSkala::BrakDanychUzytkownika() { return TFormularzKogoData::BrakDanychUzytkownika(); }

// --- taxation method and spouse data ---------------------------------------------------

TSposOpodatkowaniaOptions TPITSkala::SposOpodatkowania() {
  // The result is filled by position: the whole choice, then individual, joint with a living
  // spouse, joint with a deceased spouse, single parent. Swapped options would compile if their
  // types match, so keep the order of the structure.
  TPIT36PIT37_SposOpodatkowania* m = PIT36PIT37_SposOpodatkowania;
  return {m, m->OpodatkowIndywidualne, m->OpodatkowWspolnieZMalzonkiemZyjacym, m->OpodatkowWspolnieZMalzonkiemZmarlym,
          m->OpodatkowJakoOsSamotnieWychowDzieci};
}

bool TPITSkala::OpodatkowanieIndywidualne() {
  // No choice yet counts as individual taxation, so for an empty choice this is true while
  // OpodatkowanieWspolne is false.
  return PIT36PIT37_SposOpodatkowania->Empty() || PIT36PIT37_SposOpodatkowania->OpodatkowIndywidualne->GetValue();
}

bool TPITSkala::OpodatkowanieWspolne() {
  TPIT36PIT37_SposOpodatkowania* m = PIT36PIT37_SposOpodatkowania;
  // Settling with a living and with a deceased spouse both count as joint, and an unanswered
  // choice does not.
  return !m->Empty() &&
         (m->OpodatkowWspolnieZMalzonkiemZyjacym->GetValue() || m->OpodatkowWspolnieZMalzonkiemZmarlym->GetValue());
}

bool TPITSkala::OsobaSamotnieWychowujaca() {
  return PIT36PIT37_SposOpodatkowania->OpodatkowJakoOsSamotnieWychowDzieci->GetValue();
}

// Spouse data are allowed exactly under joint taxation; individual taxation and the single-parent
// method both make them reportable.
bool TPITSkala::WypelnianiePolMalzonkaDozwolone() { return OpodatkowanieWspolne(); }

void TPITSkala::KomunikatDanychMalzonka(TFormNode* box) {
  // Messages are for the checking stage, so nothing is added while a calculation is running.
  if (!box || GlobalSettings()->Calculation()) return;
  auto* field = dynamic_cast<TPoleFormularza*>(box);
  bool wypelniono;
  // A tick box counts as filled only when ticked: an explicit "no" is not spouse data. Other boxes
  // count as soon as they are not empty.
  if (auto* check = dynamic_cast<TPFLogiczne*>(box)) {
    wypelniono = check->GetValue();
  } else {
    wypelniono = !box->Empty();
  }
  if (!wypelniono) return;
  // A result box with neither lock set is passed over, so the user is not told to delete an amount
  // that was not typed in. With either lock set, the value is reported like an entered one.
  if (field && field->IsResultField() && !field->ShortLock() && !field->CalcLock()) return;
  // The text has one placeholder: it takes the box number, or the caption if the node is not a
  // form box.
  box->AddErr(errMid,
              TUserMsg{QStringLiteral("Wpisano dane ma\u0142\u017conka w poz. %s. Nale\u017cy zmieni\u0107 spos\u00f3b "
                                      "rozliczenia (na rozliczenie ma\u0142\u017conk\u00f3w razem) lub usun\u0105\u0107 "
                                      "dane ma\u0142\u017conka."),
                       QString()},
              {field ? field->NumerPola() : box->Caption()});
}

// Reports filled spouse boxes in a whole subtree. The starting node itself is not tested, only
// what lies below it.
void TPITSkala::AddMessages(TFormNode* node) {
  if (!node || GlobalSettings()->Calculation()) return;
  for (int i = 0; i < node->ChildCount(); ++i) {
    TFormNode* child = node->GetChilds(i);
    // A box is tested and then searched as well, because boxes can hold further boxes. A choice is
    // not descended into, so its options do not each add a message of their own.
    if (dynamic_cast<TPoleFormularza*>(child)) KomunikatDanychMalzonka(child);
    if (!dynamic_cast<TPFEnum*>(child)) AddMessages(child);
  }
}

// --- art. 44 ust. 7a -----------------------------------------------------------------------

void TPITSkala::SprawdzZwolnienieArt44Ust7a() {
  // Compares the two art. 44 ust. 7a exemption boxes with the attached PIT/Z, person by person. A
  // PIT-37 is left out entirely.
  if (PITSkala_CzymJestem->JestemPIT37->GetValue()) return;
  const bool wspolne = OpodatkowanieWspolne();
  for (int k : {1, 2}) {
    // The spouse's column is checked only under joint taxation; otherwise the loop ends after the
    // taxpayer.
    if (k == 2 && !wspolne) break;
    TDodatkoweInformacjePodatnika* info = DodatkoweInformacje->GetDodatkoweInformacje(k);
    TPIT36_PITyZ* pityZ = PITyZ->GetPITyZ(k);
    const QString osoba = PITSkala::OsobaDopelniacz(k == 1);
    TPFLogiczne* rok = info->PIT36_InfDodat_RokZwolnienieArt44Ust7a;
    TPFLogiczne* piecLat = info->PIT36_InfDodat_5LatZwolnienieArt44Ust7a;
    // First mismatch: a box is ticked but the person has no PIT/Z. Each ticked box gets its own
    // low-level message, so ticking both gives two.
    if (pityZ->Count() == 0) {
      const TUserMsg msg{QStringLiteral("Zaznaczono kwadrat w poz. %s a nie do\u0142\u0105czono do zestawu PIT/Z %s."),
                         QString()};
      if (rok->GetValue()) rok->AddErr(errLow, msg, {rok->NumerPola(), osoba});
      if (piecLat->GetValue()) piecLat->AddErr(errLow, msg, {piecLat->NumerPola(), osoba});
      // The test below reads the first PIT/Z of the list, so a person without one must not reach
      // it.
      continue;
    }
    // The opposite mismatch, a PIT/Z without a ticked box, is looked for only when all errors are
    // asked for.
    if (!CheckAllErrors()) continue;
    // Only the first PIT/Z of the person is examined; further ones do not affect the message.
    TFormNode* pitz = pityZ->GetItem(0);
    // A section that the annex does not have counts as empty, just like one with nothing filled in
    // at any depth.
    auto pusta = [pitz](const char* pSection) {
      TFormNode* section = pitz->FindMember(QLatin1String(pSection));
      return !section || section->DeepEmpty();
    };
    // All four conditions must hold: with data in either section the PIT/Z has a reason of its
    // own, and with either box ticked it is explained by the exemption.
    if (pusta("PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej") &&
        pusta("PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy") && !rok->GetValue() && !piecLat->GetValue()) {
      // The message names both boxes but is attached to one of them, so it appears once.
      rok->AddErr(errLow,
                  TUserMsg{QStringLiteral("Nie zaznaczono kwadratu w poz. %s lub %s, lub niepotrzebnie do\u0142\u0105czono "
                                          "do zestawu PIT/Z %s."),
                           QString()},
                  {rok->NumerPola(), piecLat->NumerPola(), osoba});
    }
  }
}

// --- data of the columns -------------------------------------------------------------------

bool TPITSkala::BrakDanychPIT36(TKogoDane pKogo) {
  using PITSkala::KolumnaPary;
  using PITSkala::ZnajdzPole;
  // Answers whether the person has no user data in the parts listed below. The enum value doubles
  // as the column number, so the values of TKogoDane must match the numbering used by KolumnaPary
  // and the annex getters.
  const int k = pKogo;
  std::vector<TFormNode*> nodes;
  // This description is taken whole and not per person, so a text entered for either spouse makes
  // the answer false for both. The same goes for KwDoZaplaty below.
  nodes.push_back(PIT36_StratyZLatUbieglychOpis);
  TFormNode* straty = KolumnaPary(OdliczeniaOdDochoduStratMalzonkow, k);
  for (const char* name : {"PIT36_DochodZwolnionyOdPodatkuArt21Ust1pkt63a", "PIT36_StratyZLatUbieglych"}) {
    // Single boxes are picked here, since the rest of the column does not count as data of a
    // PIT-36. A name that is not found adds a null, which the final loop skips.
    nodes.push_back(ZnajdzPole(straty, QLatin1String(name)));
  }
  TFormNode* odliczenia = KolumnaPary(OdliczeniaOdDochoduMalzonkow, k);
  for (const char* name :
       {"PIT36_KwKosztKwalifikWykazNaPITBR", "PIT36_OdliczZTytKosztKwalifikWRokuPodatk",
        "PIT36_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8", "PIT36_DodatkowaObnizkaDochod",
        "PIT36_DochodZwolnionyOdPodatku", "PIT36_ppOdsetkiOdKredytu", "PIT36_ppWydatkiMieszkDoOdliczOdDochodu"}) {
    nodes.push_back(ZnajdzPole(odliczenia, QLatin1String(name)));
  }
  // From here on whole columns are added, so one filled box anywhere in them is enough.
  nodes.push_back(KolumnaPary(KwotyZwiekszajacePodstaweOpodatkowaniaMalzonkow, k));
  nodes.push_back(KolumnaPary(ObliczeniePodatkuMalzonkow, k));
  nodes.push_back(KwDoZaplaty);
  for (TFormNode* pair : std::initializer_list<TFormNode*>{KwotaDoZaplatyMalzonkow, ZryczPodDochArt44Ust1bMalzonkow,
                                                           OdsetkiArt22eUst1Pkt4IUst2Malzonkow,
                                                           NalezneZalArt44Ust1Malzonkow,
                                                           NalezneZalArt44Ust1a1cI7UstawyMalzonkow}) {
    nodes.push_back(KolumnaPary(pair, k));
  }
  // The annex lists of the person count too: a return with empty sections but with user data in an
  // annex is not without data.
  nodes.push_back(PITyB->GetPITyB(k));
  nodes.push_back(PITyM->GetPITyM(k));
  nodes.push_back(PITyZG->GetPITyZG(k));
  nodes.push_back(PITyBR->GetPITyBR(k));
  nodes.push_back(PITyDS->GetPITyDS(k));
  nodes.push_back(PITyZ->GetPITyZ(k));
  nodes.push_back(SSERy->GetSSERy(k));
  nodes.push_back(SPRMTy->GetSPRMTy(k));
  // The first node with user data settles the answer; a new section or annex takes part only if it
  // is pushed to the list above.
  for (TFormNode* node : nodes) {
    if (node && !node->BrakDanychUzytkownika()) return false;
  }
  return true;
}

// The PIT/O list is not split by person, so each annex is asked whether it holds data of this one.
// An annex that does not implement the interface counts as holding none.
bool TPITSkala::PITyOZawierajaDaneOsoby(TKogoDane pKogo) {
  for (int i = 0; i < PITyO->Count(); ++i) {
    auto* annex = dynamic_cast<IZawieraDaneOsoby*>(PITyO->GetItem(i));
    if (annex && annex->ZawieraDaneOsoby(pKogo)) return true;
  }
  return false;
}

// Finds the PIT/O whose own number box says 1, which need not be the first in the list: with
// annexes numbered 2 and 1 the second is returned. The result is null if none has that number.
TFormularz* TPITSkala::PierwszyPITONr1() {
  TFormulDataList* lista = AnnexList(Klasa::PITO);
  if (!lista) return nullptr;
  for (int i = 0; i < lista->Count(); ++i) {
    auto* pito = dynamic_cast<TFormularz*>(lista->GetItem(i));
    if (!pito) continue;
    auto* numer = dynamic_cast<TPFNumeryczne*>(pito->FindMember(QStringLiteral("PITO_NrZalacznika")));
    // The emptiness test keeps an annex that has no number yet from being compared by value.
    if (numer && !numer->Empty() && numer->GetValue() == 1) return pito;
  }
  return nullptr;
}

TPITSkalaPodatnik* TPITSkala::PitPodatnik(TKogoDane pKD) const {
  // Picks by column of the form: any value other than kdPod gives the spouse's object. The pointer
  // stays owned by the form, so callers must not delete it.
  return pKD == kdPod ? FPitPodatnik.get() : FPitMalznek.get();
}

TPITSkalaPodatnik* TPITSkala::Podatnik(TKogoDane pKD) const {
  // Picks by person rather than by column: on a form that does not belong to kdPod the person is
  // first turned into the spouse, and then the column is taken.
  return KogoDane() == kdPod ? PitPodatnik(pKD) : PitPodatnik(TZestawFormularzy::Malzonek(pKD));
}

TPIT36PIT37_PrzyslugKwRoznicy* TPITSkala::PIT36PIT37_PrzyslugKwRoznicy() const {
  // Null when the section of the child relief refund is absent, so callers test the result, as
  // ClearFields does.
  return DodatkowyZwrotZTytuluUlgiNaDzieci ? DodatkowyZwrotZTytuluUlgiNaDzieci->PIT36PIT37_PrzyslugKwRoznicy : nullptr;
}

TPIT36PIT37_ppPrzyslugKwRoznicy* TPITSkala::PIT36PIT37_ppPrzyslugKwRoznicy() const {
  TPIT36PIT37_PrzyslugKwRoznicy* box = PIT36PIT37_PrzyslugKwRoznicy();
  // Goes through the getter above and passes its null on, which makes one test enough for the
  // caller.
  return box ? box->PIT36PIT37_ppPrzyslugKwRoznicy : nullptr;
}

// Empties the two boxes of the relief difference, which belong to the return as a whole, and then
// lets both column objects clear their own. It needs AfterConstruction to have created those
// objects.
void TPITSkala::ClearFields() {
  if (TPIT36PIT37_PrzyslugKwRoznicy* box = PIT36PIT37_PrzyslugKwRoznicy()) box->SetEmpty(true);
  if (TPIT36PIT37_ppPrzyslugKwRoznicy* box = PIT36PIT37_ppPrzyslugKwRoznicy()) box->SetEmpty(true);
  FPitPodatnik->ClearFields();
  FPitMalznek->ClearFields();
}

// --- what the set of forms asks ----------------------------------------------------------

TFormulDataList* TPITSkala::AnnexList(const QString& pAnnexClass) { return AnnexListOfPerson(pAnnexClass, KogoDane()); }

// Maps an annex class name to the list that holds its kind. The first five kinds have one list for
// the whole return and ignore the person; the others have a list for each person.
TFormulDataList* TPITSkala::AnnexListOfPerson(const QString& pAnnexClass, TKogoDane pKogoDane) {
  const QString& c = pAnnexClass;
  if (c == Klasa::PITO) return PITyO;
  if (c == Klasa::PITD) return PITyD;
  if (c == Klasa::PIT2K) return PITy2K;
  if (c == Klasa::ORDZU) return ORDZUy;
  if (c == Klasa::USPW) return USPWy;
  if (c == Klasa::PITB) return PITyB->PITyBOsoby(pKogoDane);
  if (c == Klasa::PITZ) return PITyZ->PITyZOsoby(pKogoDane);
  if (c == Klasa::PITZG) return PITyZG->PITyZGOsoby(pKogoDane);
  if (c == Klasa::PITM) return PITyM->PITyMOsoby(pKogoDane);
  if (c == Klasa::SPRMT) return SPRMTy->SPRMTyOsoby(pKogoDane);
  if (c == Klasa::SSER) return SSERy->SSERyOsoby(pKogoDane);
  if (c == Klasa::PITDS) return PITyDS->PITyDSOsoby(pKogoDane);
  if (c == Klasa::PITBR) return PITyBR->PITyBROsoby(pKogoDane);
  if (c == Klasa::PITTP) return PITyTP->PITyTPOsoby(pKogoDane);
  // A kind this return does not hold gives null, so callers have to test the result before using
  // it, as PierwszyPITONr1 does.
  return nullptr;
}

TAdresZamieszkaniaOsoby TPITSkala::AdresZamieszkania(TKogoDane pKogoDane) {
  TAdresZamieszkaniaOsoby result;
  auto* osoba = DaneIdentyfikacyjneOsobyFizycznej->DaneIdentyfikacyjneOsoby(pKogoDane);
  // A person who is missing or has no address gives the empty result, so its parts must be tested
  // before use.
  if (!osoba || !osoba->AdresZamieszkania) return result;
  TAdresZKrajem* a = osoba->AdresZamieszkania;
  // The parts are given by position, from the country to the post office. Users of the result
  // depend on this order, so a new part must not be slipped in between.
  result.Parts = {a->Kraj,   a->Wojewodztwo, a->Powiat,   a->Gmina,       a->Ulica,
                  a->Miejscowosc, a->NrDomu, a->NrLokalu, a->KodPocztowy, a->Poczta};
  // The "same address as the taxpayer" box is handed over only for the person who is not the
  // taxpayer on this form; for the taxpayer it keeps its default.
  if (!osoba->PodatnikOnForm()) result.AdresZamieszMalzonkTakiSamJakPodatn = a->AdresZamieszMalzonkTakiSamJakPodatn;
  return result;
}

void TPITSkala::GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) { ZbierzZalaczniki(pNode, pList); }

void TPITSkala::RecreateZalaczniki() {
  // All elements are gathered before the first annex is rebuilt, so the passes below work on one
  // fixed list and keep the document order within a pass.
  std::vector<TXmlElement> elements;
  GetZalacznikiNodes(FNode, elements);
  // PIT-2K needs the PIT/D and PIT/Z and PIT/BR need the PIT/B of the person:
  // they come in the second pass.
  static const QStringList kPierwsze = {Klasa::PITB,  Klasa::PITD,  Klasa::PITM,
                                        Klasa::PITO,  Klasa::PITZG, Klasa::SPRMT,
                                        Klasa::ORDZU, Klasa::USPW,  Klasa::SSER,
                                        Klasa::PITDS, Klasa::PITTP};
  // A kind belongs in this list if it refers to an annex of the first list. With PIT/Z saved
  // before PIT/B, the PIT/B is still rebuilt first and the PIT/Z can find it.
  static const QStringList kDrugie = {Klasa::PIT2K, Klasa::PITZ, Klasa::PITBR};
  // Every element left out (no list for it, refused, beyond the PIT/O limit,
  // or of a kind this return does not hold) is recorded on the form base.
  ZacznijOdtwarzanie();
  // Walks the full list once per group, so the groups set the order between kinds. The two lists
  // must not share a name, or such an annex would be rebuilt twice.
  for (const QStringList* pass : {&kPierwsze, &kDrugie}) {
    for (const TXmlElement& e : elements) {
      if (pass->contains(e.NodeName())) OdtworzZalacznik(e);
    }
  }
  // The last pass hands over the kinds found in neither list. They go through the same call so
  // that they are recorded as left out and do not vanish unnoticed.
  for (const TXmlElement& e : elements) {
    if (!kPierwsze.contains(e.NodeName()) && !kDrugie.contains(e.NodeName())) OdtworzZalacznik(e);
  }
}

// Finds the return a node belongs to, and the node may be the return itself. A null node gives
// null, so callers need to test only the result.
TPITSkala* PITSkalaZKontekstu(const TFormNode* node) { return node ? node->GetSelfOrContextClass<TPITSkala>() : nullptr; }
