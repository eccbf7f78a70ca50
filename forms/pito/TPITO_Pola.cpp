/*
 * Builds the field tree of the PITO annex form and gives its nodes their Polish captions, together
 * with a few calculations, checks and lookups. Each InitializeChilds runs its base class first,
 * then creates the named child nodes, and then words the captions that depend on the person or on
 * sibling rows. The person comes from the TFormulKogoData column a node lies in, so the same
 * classes serve taxpayer and spouse. Calculations and checks ask Bramka before touching many of
 * the fields, and reach annex-wide state through the TPITO found as context form. Limits named in
 * captions are text: no amounts are computed here.
 */
#include "forms/pito/TPITO_Pola.h"

#include "engine/TError.h"
#include "engine/TUserMsg.h"
#include "forms/pito/TPITO.h"

#include <QStringList>

namespace UPITO {

namespace {

// The cast gives null when the context form is not a TPITO, so callers have to test the result
// before using it. The node itself is dereferenced at once and must not be null.
TPITO* AneksPola(const TFormNode* pNode) { return dynamic_cast<TPITO*>(pNode->GetContextForm()); }

// A pointer that was never filled counts the same as an empty field, which lets callers pass child
// members without testing them first.
bool Puste(TFormNode* pNode) { return !pNode || pNode->Empty(); }

// The person word of the column a node lies in: "podatnika" in the annex
// owner's column, "małżonka" in the other.
QString P(const TFormNode* pNode) {
  // The search starts at the node itself, so a column node finds itself and a field inside it
  // finds the enclosing column. When nothing is found the word falls back to the taxpayer's. The
  // result is in the genitive, so captions needing another case choose their own word.
  auto* osoba = pNode->GetSelfOrContextClass<TFormulKogoData>();
  return osoba && !osoba->PodatnikOnForm() ? QStringLiteral("ma\u0142\u017conka") : QStringLiteral("podatnika");
}

}  // namespace

// Asks the calculation gate belonging to the field. A field without a gate passes, so false comes
// back only when a gate exists and refuses. Asking can itself have effects, which is why some
// callers make the call and drop the answer.
bool Bramka(TFormNode* pPole) {
  ICzyWykonacObliczenia* bramka = BramkaObliczenFormularza(pPole);
  return !bramka || bramka->CzyWykonacObliczenia(pPole);
}

// Forwards to the method of the same name on the annex the field lies in, and does nothing when
// the field is not inside a TPITO. The comparison between children needs the annex, since one
// field knows only its own block.
void SprawdzPowtorzenieDziecka(TFormNode* pPole) {
  if (TPITO* pito = AneksPola(pPole)) pito->SprawdzPowtorzenieDziecka(pPole);
}

// --- identification -------------------------------------------------------------------

void TPITO_DaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
  // The inherited calculation runs first, so the clearing and the defaults below work on its
  // outcome and are not overwritten by it.
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
  // The number computes nothing itself; the gate may have its placement
  // messages.
  Bramka(NrIdent->NumerIdentyfikacyjnyOsobyFizycznej);
  // This test stands after the gate call above on purpose: with calculation switched off the gate
  // is still asked, but nothing below may change the data.
  if (!GlobalSettings()->Calculation()) return;
  TPITO* pito = AneksPola(this);
  // Applies to the spouse's column only. With the annex's box for leaving out the spouse ticked,
  // the block is emptied; without an annex the flag cannot be read and the block is treated as
  // wanted.
  if (!PodatnikOnForm() && pito && Zaznaczone(pito->PITO_NieWypelniamDanychMalzonkaNaPITO)) {
    // The annex leaves the spouse out.
    WyczyscDaneOsoby();
    // Leaving here keeps the default strike-outs and birth date below from filling the block that
    // has just been cleared.
    return;
  }
  // The two strike-out boxes are set together, so both gates have to be open. If the first one
  // refuses, the second is not asked at all.
  if (Bramka(NrIdent->SkreslenieNIP) && Bramka(NrIdent->SkresleniePESEL)) NrIdent->SetDefaultSkreslenia();
  // The default birth date is given only in the annex numbered 1. In annex 2 and later ones, or
  // with no annex found, the field stays as the base class left it.
  if (pito && pito->NrZalacznikaPITO() == 1 && Bramka(DataUrodzenia)) SetDefaultDataUrodzenia();
}

// The taxpayer's column is checked in any case. The spouse's column is checked only when the
// spouse is not left out and at least one item was given, so an untouched spouse block raises
// nothing here. As soon as one item is present, the whole block is checked: a surname alone also
// brings the checks of the number, the first name and the birth date.
void TPITO_DaneIdentyfikacyjneOsobyFizycznej::DoCheck() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCheck();
  TPITO* pito = AneksPola(this);
  if (!PodatnikOnForm()) {
    // The flag is read from the first annex of the list, so ticking the box there silences the
    // spouse's checks in the later annexes as well. With no first annex found, the checks go on.
    TPITO* pierwszy = pito ? pito->PierwszyZalacznik() : nullptr;
    if (pierwszy && Zaznaczone(pierwszy->PITO_NieWypelniamDanychMalzonkaNaPITO)) return;
    // Tells whether an item counts as given. A field whose gate is closed counts as not given,
    // whatever it holds. The second argument picks the test: a strike-out box has to be ticked,
    // while other fields just have to be non-empty.
    auto podano = [](TFormNode* pole, bool pZnacznik) {
      if (!Bramka(pole)) return false;
      return pZnacznik ? Zaznaczone(pole) : !pole->Empty();
    };
    // The chain stops at the first item found, so the gates of the items after it are not asked
    // here.
    const bool cos = podano(NrIdent->NumerIdentyfikacyjnyOsobyFizycznej, false) ||
                     podano(NrIdent->SkreslenieNIP, true) || podano(NrIdent->SkresleniePESEL, true) ||
                     podano(Nazwisko, false) || podano(PierwszeImie, false) || podano(DataUrodzenia, false);
    if (!cos) return;
  }
  // The number is checked without asking its gate in this method, unlike the three fields below,
  // each of which is checked only when its own gate is open.
  NrIdent->CheckNumerIdentyfikacyjny();
  if (Bramka(Nazwisko)) CheckNazwisko();
  if (Bramka(PierwszeImie)) CheckPierwszeImie();
  if (Bramka(DataUrodzenia)) CheckDataUrodzenia();
}

// --- year and number ------------------------------------------------------------------

void TPITO_Rok::DoCalculate() { TRok::DoCalculate(); }

// With the gate closed the year's own check is bypassed, but the general field check still has to
// run, hence the direct call to TPoleFormularza. Calling TRok::DoCheck in both branches would
// bring the year's messages back for a closed field.
void TPITO_Rok::DoCheck() {
  if (Bramka(this)) {
    TRok::DoCheck();
  } else {
    TPoleFormularza::DoCheck();
  }
}

// Keeps the box equal to the annex's number. Outside an annex, or in an annex that has no list,
// there is no number to take and the present value is kept.
void TPITO_NrZalacznika::DoCalculate() {
  TABSLiczba::DoCalculate();
  TPITO* pito = AneksPola(this);
  if (!pito || !pito->Lista()) return;
  const int nr = pito->NrZalacznikaPITO();
  // Writes only on a real difference: a box holding 1 in an annex that has become number 2 is set
  // to 2, while a box already holding 2 is left alone. The test for empty comes first, so a blank
  // box is filled without its value being compared.
  if (Empty() || GetValue() != nr) SetValue(nr);
}

// Supplies the message for a box whose content differs from the computed number. The text is built
// once and shared, while the error object is new on every call and belongs to the caller.
std::unique_ptr<TError> TPITO_NrZalacznika::ValueNotEqualMessage() {
  static const TUserMsg msg{QStringLiteral("Zawarto\u015b\u0107 pola jest niezgodna z obliczonym numerem."), {}};
  return std::make_unique<TError>(errMid, msg);
}

void TPITO_NrZalacznika::DoCheck() {
  TABSLiczba::DoCheck();
  static const TUserMsg msg{QStringLiteral("Nie podano numeru za\u0142\u0105cznika."), {}};
  // A missing number is reported at the low level, and only when all errors are asked for. A wrong
  // number is graded higher, as errMid, in ValueNotEqualMessage.
  if (CheckAllErrors() && Empty()) AddErr(errLow, msg);
}

// --- deductions from income ---------------------------------------------------------------

void TPITO_pp1Rehabilitacyjne::InitializeChilds() {
  TPolePITO::InitializeChilds();
// The month is passed twice because the two forms do different work. The plain number indexes the
// array and picks the field name, and the two-digit token is pasted into the class name, so (8,
// 08) fills PITO_ppLeki[7] with a TPITO_ppLeki08. The token could not serve as the number too,
// since 08 and 09 are not valid integer literals in C++.
#define UPITO_LEKI(i, m) \
  PITO_ppLeki[i - 1] = TFormNode::CreateNamedObj<TPITO_ppLeki##m>(Tq2017::NazwaPolaLekow(i, false), this, QString(), true);
  UPITO_LEKI(1, 01) UPITO_LEKI(2, 02) UPITO_LEKI(3, 03) UPITO_LEKI(4, 04) UPITO_LEKI(5, 05) UPITO_LEKI(6, 06)
  UPITO_LEKI(7, 07) UPITO_LEKI(8, 08) UPITO_LEKI(9, 09) UPITO_LEKI(10, 10) UPITO_LEKI(11, 11) UPITO_LEKI(12, 12)
#undef UPITO_LEKI
  KOLTAR_MEMBER(PITO_PiesAsystujacy, TPITO_PiesAsystujacy, this, QString(), true);
  KOLTAR_MEMBER(PITO_SamochodOsobowy, TPITO_SamochodOsobowy, this, QString(), true);
  KOLTAR_MEMBER(PITO_Przewodnik, TPITO_Przewodnik, this, QString(), true);
  // This entry has no "DoOdliczenia" twin among the fields below, unlike the medicines, the dog,
  // the car and the guide, because these expenses are deductible without a limit.
  KOLTAR_MEMBER(PITO_OdliczeniaRehabilitacyjneBezLimitu, TPITO_OdliczeniaRehabilitacyjneBezLimitu, this, QString(), true);
// The same macro name is defined anew for the deductible twins of the monthly medicine fields. The
// #undef above is needed for that, and the true passed to NazwaPolaLekow selects the twin's field
// name instead of the entry's.
#define UPITO_LEKI(i, m) \
  PITO_ppLekiDoOdliczenia[i - 1] = \
      TFormNode::CreateNamedObj<TPITO_ppLeki##m##DoOdliczenia>(Tq2017::NazwaPolaLekow(i, true), this, QString(), true);
  UPITO_LEKI(1, 01) UPITO_LEKI(2, 02) UPITO_LEKI(3, 03) UPITO_LEKI(4, 04) UPITO_LEKI(5, 05) UPITO_LEKI(6, 06)
  UPITO_LEKI(7, 07) UPITO_LEKI(8, 08) UPITO_LEKI(9, 09) UPITO_LEKI(10, 10) UPITO_LEKI(11, 11) UPITO_LEKI(12, 12)
#undef UPITO_LEKI
  KOLTAR_MEMBER(PITO_PiesAsystujacyDoOdliczenia, TPITO_PiesAsystujacyDoOdliczenia, this,
                QStringLiteral("Do odliczenia"), true);
  KOLTAR_MEMBER(PITO_SamochodOsobowyDoOdliczenia, TPITO_SamochodOsobowyDoOdliczenia, this,
                QStringLiteral("Do odliczenia"), true);
  KOLTAR_MEMBER(PITO_PrzewodnikDoOdliczenia, TPITO_PrzewodnikDoOdliczenia, this, QStringLiteral("Do odliczenia"),
                true);
  KOLTAR_MEMBER(PITO_ppRehabNieObliczajAutomatem, TPITO_ppRehabNieObliczajAutomatem, this,
                QStringLiteral("Nie obliczaj automatycznie"), true);
  static const char16_t* const kMiesiace[12] = {
      u"stycze\u0144", u"luty",   u"marzec",   u"kwiecie\u0144", u"maj",      u"czerwiec",
      u"lipiec",       u"sierpie\u0144", u"wrzesie\u0144", u"pa\u017adziernik", u"listopad", u"grudzie\u0144"};
  // The person's word is worked out now and stored inside the caption texts, so the column must
  // already know whether it is the taxpayer's when the children are created.
  const QString wydana = QStringLiteral("Kwota (") + P(this) + QStringLiteral(") wydana na ");
  for (int m = 0; m < 12; ++m) {
    const QString miesiac = QStringLiteral("(") + QString::fromUtf16(kMiesiace[m]) + QStringLiteral(")");
    PITO_ppLeki[m]->SetCaption(wydana + QStringLiteral("leki ") + miesiac);
    PITO_ppLekiDoOdliczenia[m]->SetCaption(QStringLiteral("Kwota do odliczenia ") + miesiac);
  }
  PITO_PiesAsystujacy->SetCaption(wydana + QStringLiteral("utrzymanie psa asystuj\u0105cego, o kt\u00f3rym mowa w "
                                                          "ustawie o rehabilitacji zawodowej"));
  PITO_SamochodOsobowy->SetCaption(
      wydana + QStringLiteral("u\u017cywanie samochodu osobowego, stanowi\u0105cego w\u0142asno\u015b\u0107 "
                              "(wsp\u00f3\u0142w\u0142asno\u015b\u0107) osoby niepe\u0142nosprawnej lub podatnika "
                              "maj\u0105cego na utrzymaniu osob\u0119 niepe\u0142nosprawn\u0105 albo dziecko "
                              "niepe\u0142nosprawne, kt\u00f3re nie uko\u0144czy\u0142o 16 roku \u017cycia"));
  PITO_Przewodnik->SetCaption(
      wydana + QStringLiteral("op\u0142acenie przewodnik\u00f3w os\u00f3b niewidomych I lub II grupy inwalidztwa oraz "
                              "os\u00f3b z niepe\u0142nosprawno\u015bci\u0105 narz\u0105du ruchu zaliczonych do I grupy "
                              "inwalidztwa"));
  // The kinds of expenses deductible without a limit, one a line. The first
  // and the last line are fixed; the lines between are this program's own
  // summary of the kinds the act lists.
  static const char16_t* const kBezLimitu[] = {
      u"- adaptacj\u0119 i wyposa\u017cenie mieszka\u0144 oraz budynk\u00f3w mieszkalnych stosownie do potrzeb "
      u"wynikaj\u0105cych z niepe\u0142nosprawno\u015bci;",
      // The program's own wording from here ...
      u"- przystosowanie pojazd\u00f3w mechanicznych do potrzeb wynikaj\u0105cych z niepe\u0142nosprawno\u015bci;",
      u"- zakup lub napraw\u0119 wyrob\u00f3w medycznych, sprz\u0119tu rehabilitacyjnego i urz\u0105dze\u0144 "
      u"technicznych u\u0142atwiaj\u0105cych wykonywanie czynno\u015bci \u017cyciowych, z wyj\u0105tkiem "
      u"sprz\u0119tu gospodarstwa domowego;",
      u"- turnusy rehabilitacyjne oraz pobyt na leczeniu w zak\u0142adach lecznictwa uzdrowiskowego, w zak\u0142adach "
      u"rehabilitacji leczniczej i w zak\u0142adach opieki;",
      u"- odp\u0142atne zabiegi rehabilitacyjne i leczniczo-rehabilitacyjne;",
      u"- op\u0142acenie opiekuna lub t\u0142umacza j\u0119zyka migowego;",
      u"- kolonie i obozy dla dzieci i m\u0142odzie\u017cy niepe\u0142nosprawnej oraz dla dzieci "
      u"niepe\u0142nosprawnych rodzic\u00f3w (do uko\u0144czenia 25 roku \u017cycia);",
      u"- odp\u0142atny konieczny przew\u00f3z na zabiegi rehabilitacyjne karetk\u0105 transportu sanitarnego oraz "
      u"przez osob\u0119 niepe\u0142nosprawn\u0105 zaliczon\u0105 do I lub II grupy inwalidztwa lub dziecko "
      u"niepe\u0142nosprawne do uko\u0144czenia 16 roku \u017cycia innymi \u015brodkami transportu;",
      // ... to here.
      u"- odp\u0142atne przejazdy \u015brodkami transportu publicznego zwi\u0105zane z pobytem na turnusie "
      u"rehabilitacyjnym, w zak\u0142adach lecznictwa uzdrowiskowego, w zak\u0142adach rehabilitacji leczniczej, na "
      u"koloniach i obozach dla dzieci i m\u0142odzie\u017cy niepe\u0142nosprawnej oraz dla dzieci "
      u"niepe\u0142nosprawnych rodzic\u00f3w do uko\u0144czenia 25 roku \u017cycia."};
  QString bezLimitu = QStringLiteral("Kwota (") + P(this) + QStringLiteral(") wydana na:");
  // Each kind goes on a line of its own after the heading that ends in a colon. The entries of the
  // table are separated by commas alone, and long ones consist of several adjacent literals, so a
  // dropped comma would compile and silently join two kinds into one line.
  for (const char16_t* linia : kBezLimitu) bezLimitu += QStringLiteral("\r\n") + QString::fromUtf16(linia);
  PITO_OdliczeniaRehabilitacyjneBezLimitu->SetCaption(bezLimitu);
}

// Names the field that holds the amount entered for this row, as distinct from the row itself,
// which holds the deductible amount. The pointer is usable once InitializeChilds below has created
// the field.
TPFKwotowe* TPITO_Rehabilitacyjne::PoleWpisu() const { return PITO_pp1Rehabilitacyjne; }

void TPITO_Rehabilitacyjne::InitializeChilds() {
  TWierszPITO::InitializeChilds();
  // The entry field gets an empty caption here. The column words it later, in
  // TOdliczeniaOdDochodu::InitializeChilds, together with the caption of the row.
  KOLTAR_MEMBER(PITO_pp1Rehabilitacyjne, TPITO_pp1Rehabilitacyjne, this, QString(), true);
}

void TPITO_OkresKorzystZUlgiInternet::InitializeChilds() {
  TPolePITO::InitializeChilds();
  // Marks the field as a set before its members are added. The other choice fields built here do
  // not do this; in this one the two periods, last year and the years before it, do not exclude
  // each other.
  SetIsSet(true);
  OkresKorzystZUlgiInternetZaRokUbiegly = AddEnum<TOkresKorzystZUlgiInternetZaRokUbiegly>();
  OkresKorzystZUlgiInternetZaRokUbiegly->SetCaption(QStringLiteral("1. za rok ubieg\u0142y"));
  OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly = AddEnum<TOkresKorzystZUlgiInternetZaLataPoprzRokUbiegly>();
  OkresKorzystZUlgiInternetZaLataPoprzRokUbiegly->SetCaption(
      QStringLiteral("2. za rok (lata) poprzedzaj\u0105cy(e) rok ubieg\u0142y"));
}

// Builds one person's column of deductions from income in three passes: first the rows, then the
// captions of their entry fields, then the captions of the rows. The rows start with empty
// captions because their final texts quote the box numbers of sibling rows, which have to exist by
// then.
void TOdliczeniaOdDochodu::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PITO_Limit6ProcDarowizn, TPITO_Limit6ProcDarowizn, this, QString(), true);
  KOLTAR_MEMBER(PITO_DarowiznaLimitowanaPozytekPubliczny, TPITO_DarowiznaLimitowanaPozytekPubliczny, this, QString(),
                true);
  KOLTAR_MEMBER(PITO_DarowiznaLimitowanaKultReligijny, TPITO_DarowiznaLimitowanaKultReligijny, this, QString(), true);
  KOLTAR_MEMBER(PITO_DarowiznaLimitowanaKrwiodawstwo, TPITO_DarowiznaLimitowanaKrwiodawstwo, this, QString(), true);
  KOLTAR_MEMBER(PITO_DarowiznaOdrebneUstawy, TPITO_DarowiznaOdrebneUstawy, this, QString(), true);
  KOLTAR_MEMBER(PITO_Rehabilitacyjne, TPITO_Rehabilitacyjne, this, QString(), true);
  KOLTAR_MEMBER(PITO_ZwrotSwiadczen, TPITO_ZwrotSwiadczen, this, QString(), true);
  // This caption makes the person the subject of the sentence and so needs the nominative; P would
  // give the genitive.
  const QString kto = PodatnikOnForm() ? QStringLiteral("Podatnik") : QStringLiteral("Ma\u0142\u017conek");
  KOLTAR_MEMBER(PITO_OkresKorzystZUlgiInternet, TPITO_OkresKorzystZUlgiInternet, this,
                kto + QStringLiteral(" korzysta\u0142 z ulgi internetowej w rozliczeniach"), true);
  KOLTAR_MEMBER(PITO_UlgaInternetowa, TPITO_UlgaInternetowa, this, QString(), true);
  KOLTAR_MEMBER(PITO_Technologie, TPITO_Technologie, this, QString(), true);
  KOLTAR_MEMBER(PITO_WplatyNaIKZE, TPITO_WplatyNaIKZE, this, QString(), true);
  KOLTAR_MEMBER(PITO_InneUlgiOdDochodu, TPITO_InneUlgiOdDochodu, this, QString(), true);
  KOLTAR_MEMBER(PITO_RazemOdliczeniaOdDochodu, TPITO_RazemOdliczeniaOdDochodu, this,
                QStringLiteral("Razem odliczenia od dochodu (przychodu)"), true);
  KOLTAR_MEMBER(PITO_MaxKwOdliczeniaOdDochodu, TPITO_MaxKwOdliczeniaOdDochodu, this,
                QStringLiteral("Maksymalna kwota odlicze\u0144 od dochodu/przychodu"), true);
  // The captions of the entry fields.
  const QString p = P(this);
  const QString przez = QStringLiteral("Darowizny przekazane przez ") + p + QStringLiteral(":");
  // Reaches through the row to its entry field without a null test, so this relies on every row
  // having created its own children by the time its KOLTAR_MEMBER line is done. The same holds for
  // the entry captions that follow.
  PITO_DarowiznaLimitowanaPozytekPubliczny->PITO_pp1DarowiznaLimitowanaPozytekPubliczny->SetCaption(
      przez + QStringLiteral("- organizacjom na prowadzon\u0105 przez nie dzia\u0142alno\u015b\u0107 po\u017cytku "
                             "publicznego w sferze zada\u0144 publicznych, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 "
                             "lit. a ustawy"));
  PITO_DarowiznaLimitowanaKultReligijny->PITO_pp1DarowiznaLimitowanaKultReligijny->SetCaption(
      przez + QStringLiteral("- na cele kultu religijnego, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 lit. b ustawy"));
  PITO_DarowiznaLimitowanaKrwiodawstwo->PITO_pp1DarowiznaLimitowanaKrwiodawstwo->SetCaption(
      przez + QStringLiteral("- na cele krwiodawstwa, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 lit. c ustawy"));
  PITO_DarowiznaOdrebneUstawy->PITO_pp1DarowiznaOdrebneUstawy->SetCaption(
      QStringLiteral("Darowizny ") + p + QStringLiteral(" wynikaj\u0105ce z odr\u0119bnych ustaw"));
  PITO_Rehabilitacyjne->PITO_pp1Rehabilitacyjne->SetCaption(
      QStringLiteral("Wydatki ") + p +
      QStringLiteral(" na cele rehabilitacyjne oraz wydatki zwi\u0105zane z u\u0142atwieniem wykonywania "
                     "czynno\u015bci \u017cyciowych"));
  PITO_ZwrotSwiadczen->PITO_pp1ZwrotSwiadczen->SetCaption(
      QStringLiteral("Zwrot nienale\u017cnie pobranych \u015bwiadcze\u0144, kt\u00f3re uprzednio zwi\u0119kszy\u0142y "
                     "doch\u00f3d ") +
      p +
      QStringLiteral(" podlegaj\u0105cy opodatkowaniu (w kwotach uwzgl\u0119dniaj\u0105cych podatek), je\u017celi nie "
                     "zosta\u0142y one potr\u0105cone przez p\u0142atnika"));
  PITO_UlgaInternetowa->PITO_pp1UlgaInternetowa->SetCaption(QStringLiteral("Wydatki ") + p +
                                                            QStringLiteral(" z tytu\u0142u u\u017cytkowania sieci Internet"));
  PITO_Technologie->PITO_pp1Technologie->SetCaption(QStringLiteral("Wydatki ") + p +
                                                    QStringLiteral(" na nabycie nowych technologii"));
  PITO_WplatyNaIKZE->PITO_ppWplatyNaIKZE->SetCaption(
      QStringLiteral("Wp\u0142aty ") + p +
      QStringLiteral(" na indywidualne konto zabezpieczenia emerytalnego (IKZE)"));
  PITO_InneUlgiOdDochodu->PITO_pp1InneUlgiOdDochodu->SetCaption(QStringLiteral("Inne ulgi ") + p +
                                                                QStringLiteral(", niewymienione w wierszach powy\u017cszych"));
  // The captions of the rows: the limit each row is capped by, naming the
  // boxes of the rows above it.
  TPoleFormularza* const wiersze[] = {PITO_DarowiznaLimitowanaPozytekPubliczny, PITO_DarowiznaLimitowanaKultReligijny,
                                      PITO_DarowiznaLimitowanaKrwiodawstwo,     PITO_DarowiznaOdrebneUstawy,
                                      PITO_Rehabilitacyjne,                     PITO_ZwrotSwiadczen,
                                      PITO_UlgaInternetowa,                     PITO_Technologie,
                                      PITO_WplatyNaIKZE,                        PITO_InneUlgiOdDochodu};
  // Lists the box numbers of the first pIle rows of the array, with commas between them and " i "
  // before the last. The count must be at least 1, because last() needs a non-empty list. The
  // array order therefore decides the texts: after inserting or moving a row, the counts passed to
  // this lambda and the direct uses of wiersze[0] and wiersze[1] have to be adjusted by hand.
  auto powyzej = [&](int pIle) -> QString {
    QStringList numery;
    for (int i = 0; i < pIle; ++i) numery << wiersze[i]->NumerPola();
    QString t = numery.mid(0, numery.size() - 1).join(QStringLiteral(", "));
    if (numery.size() > 1) t += QStringLiteral(" i ");
    return QStringLiteral(" po odliczeniach z poz. ") + t + numery.last();
  };
  const QString nieWiecej = QStringLiteral(" mo\u017cliwe do odliczenia - nie wi\u0119cej ni\u017c kwota dochodu ") + p;
  // This is the first row of the order, so it has no earlier box to quote, and its text carries no
  // box number.
  PITO_DarowiznaLimitowanaPozytekPubliczny->SetCaption(
      przez + QStringLiteral("- organizacjom na prowadzon\u0105 przez nie dzia\u0142alno\u015b\u0107 po\u017cytku "
                             "publicznego w sferze zada\u0144 publicznych, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 "
                             "lit. a ustawy mo\u017cliwe do odliczenia - nie wi\u0119cej ni\u017c 6% dochodu / kwota "
                             "dochodu ... po odliczeniach"));
  // The three kinds of donation draw on one common limit of 6% of income, so this second row
  // states the limit less the box of the first row, and the third row less the boxes of the first
  // two.
  PITO_DarowiznaLimitowanaKultReligijny->SetCaption(
      przez + QStringLiteral("- na cele kultu religijnego, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 lit. b ustawy "
                             "mo\u017cliwe do odliczenia - nie wi\u0119cej ni\u017c 6% dochodu / kwota dochodu ") +
      p + QStringLiteral(" po odliczeniach, pomniejszone o kwot\u0119 z poz. ") + wiersze[0]->NumerPola());
  PITO_DarowiznaLimitowanaKrwiodawstwo->SetCaption(
      przez + QStringLiteral("- na cele krwiodawstwa, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 lit. c ustawy "
                             "mo\u017cliwe do odliczenia - nie wi\u0119cej ni\u017c 6% dochodu / kwota dochodu ") +
      p + QStringLiteral(" po odliczeniach, pomniejszone o kwoty z poz. ") + wiersze[0]->NumerPola() +
      QStringLiteral(" i ") + wiersze[1]->NumerPola());
  PITO_DarowiznaOdrebneUstawy->SetCaption(QStringLiteral("Darowizny ") + p +
                                          QStringLiteral(" wynikaj\u0105ce z odr\u0119bnych ustaw mo\u017cliwe do "
                                                         "odliczenia - nie wi\u0119cej ni\u017c kwota dochodu ") +
                                          p + powyzej(4));
  PITO_Rehabilitacyjne->SetCaption(
      QStringLiteral("Wydatki ") + p +
      QStringLiteral(" na cele rehabilitacyjne oraz wydatki zwi\u0105zane z u\u0142atwieniem wykonywania "
                     "czynno\u015bci \u017cyciowych") +
      nieWiecej + powyzej(5));
  PITO_ZwrotSwiadczen->SetCaption(QStringLiteral("Zwrot nienale\u017cnie pobranych \u015bwiadcze\u0144 ") + p +
                                  QStringLiteral(" mo\u017cliwy do odliczenia - nie wi\u0119cej ni\u017c kwota "
                                                 "dochodu ") +
                                  p + powyzej(6));
  PITO_UlgaInternetowa->SetCaption(QStringLiteral("Wydatki ") + p +
                                   QStringLiteral(" z tytu\u0142u u\u017cytkowania sieci Internet mo\u017cliwe do "
                                                  "odliczenia (do wysoko\u015bci 760 z\u0142 rocznie) - nie "
                                                  "wi\u0119cej ni\u017c kwota dochodu ") +
                                   p + powyzej(6));
  PITO_Technologie->SetCaption(QStringLiteral("Wydatki ") + p + QStringLiteral(" na nabycie nowych technologii") +
                               nieWiecej + powyzej(7));
  PITO_WplatyNaIKZE->SetCaption(QStringLiteral("Wp\u0142aty ") + p +
                                QStringLiteral(" na indywidualne konto zabezpieczenia emerytalnego (IKZE)") + nieWiecej +
                                powyzej(8));
  // As the last row it quotes the nine rows at indexes 0 to 8, that is, the whole array apart from
  // itself.
  PITO_InneUlgiOdDochodu->SetCaption(QStringLiteral("Inne ulgi ") + p + nieWiecej + powyzej(9));
}

// --- deductions from tax --------------------------------------------------------------------

void TPITO_UlgaNaDzieci::InitializeChilds() {
  TPolePITO::InitializeChilds();
  KOLTAR_MEMBER(PITO_ppUlgaNaDzieci, TPITO_ppUlgaNaDzieci, this, QString(), true);
  KOLTAR_MEMBER(PITO_DochodWarunkujacyOdliczUlgiNaDzieci, TPITO_DochodWarunkujacyOdliczUlgiNaDzieci, this, QString(),
                true);
  // Unlike its siblings this field has its caption from the start, since the text about halving
  // the common amount names neither the person nor another row.
  KOLTAR_MEMBER(PITO_pp2UlgaNaDzieci, TPITO_pp2UlgaNaDzieci, this,
                QStringLiteral("Wsp\u00f3ln\u0105 kwot\u0119 ulgi dziel pomi\u0119dzy ma\u0142\u017conk\u00f3w PO "
                               "PO\u0141OWIE"),
                true);
}

void TPITO_UlgaArt27g::InitializeChilds() {
  TWierszOdPodatku::InitializeChilds();
  KOLTAR_MEMBER(PITO_pp1UlgaArt27g, TPITO_pp1UlgaArt27g, this, QString(), true);
  // A second entry beside the relief itself: the social contributions paid in the countries the
  // relief applies to. Both get their captions from the column, in
  // TOdliczeniaOdPodatku::InitializeChilds.
  KOLTAR_MEMBER(PITO_ppSkladkSpolecznDotUlgArt27g, TPITO_ppSkladkSpolecznDotUlgArt27g, this, QString(), true);
}

// Builds one person's column of deductions from tax. The captions state an order of deduction that
// differs from the order of the rows: row 1, then 2, 4 and 5, and the relief for children in row 3
// last, as its text subtracts rows 1, 2, 4 and 5. The row numbers are written into the texts here,
// not taken from NumerPola, so moving a row means rewording its neighbours.
void TOdliczeniaOdPodatku::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PITO_UlgaZaWyszkolenieUczniow, TPITO_UlgaZaWyszkolenieUczniow, this, QString(), true);
  KOLTAR_MEMBER(PITO_SkladkiZUSAktywiz, TPITO_SkladkiZUSAktywiz, this, QString(), true);
  KOLTAR_MEMBER(PITO_UlgaNaDzieci, TPITO_UlgaNaDzieci, this, QString(), true);
  KOLTAR_MEMBER(PITO_UlgaArt27g, TPITO_UlgaArt27g, this, QString(), true);
  KOLTAR_MEMBER(PITO_InneUlgiOdPodatku, TPITO_InneUlgiOdPodatku, this, QString(), true);
  KOLTAR_MEMBER(PITO_RazemOdliczeniaOdPodatku, TPITO_RazemOdliczeniaOdPodatku, this,
                QStringLiteral("Razem odliczenia od podatku"), true);
  const QString p = P(this);
  const QString limit = QStringLiteral(" mo\u017cliwa do odliczenia - nie wi\u0119cej ni\u017c kwota podatku po "
                                       "odliczeniu sk\u0142adki zdrowotnej");
  const QString wyszkolenie = QStringLiteral("Ulga ") + p +
                              QStringLiteral(" za wyszkolenie uczni\u00f3w lub z tytu\u0142u zatrudnienia pracownik\u00f3w "
                                             "w celu przygotowania zawodowego");
  PITO_UlgaZaWyszkolenieUczniow->SetCaption(wyszkolenie + limit);
  // Row and entry field share the same beginning; only the row adds the limit, because the entry
  // takes the full granted amount before any cap.
  PITO_UlgaZaWyszkolenieUczniow->PITO_pp1UlgaZaWyszkolenieUczniow->SetCaption(
      wyszkolenie + QStringLiteral(", przyznana na podstawie decyzji"));
  const QString aktywiz = QStringLiteral("Sk\u0142adki ") + p +
                          QStringLiteral(" na ubezpieczenia spo\u0142eczne op\u0142acone przez osob\u0119 prowadz\u0105c\u0105 "
                                         "gospodarstwo domowe z tytu\u0142u zawarcia umowy aktywizacyjnej z osob\u0105 "
                                         "bezrobotn\u0105");
  PITO_SkladkiZUSAktywiz->SetCaption(aktywiz +
                                     QStringLiteral(" mo\u017cliwe do odliczenia - nie wi\u0119cej ni\u017c kwota podatku po "
                                                    "odliczeniu sk\u0142adki zdrowotnej i odlicze\u0144 z wiersza 1"));
  PITO_SkladkiZUSAktywiz->PITO_pp1SkladkiZUSAktywiz->SetCaption(aktywiz);
  PITO_UlgaNaDzieci->SetCaption(QStringLiteral("Ulga ") + p + QStringLiteral(" na dzieci") + limit +
                                QStringLiteral(" i odlicze\u0144 z wierszy 1, 2, 4 i 5"));
  PITO_UlgaNaDzieci->PITO_ppUlgaNaDzieci->SetCaption(
      QStringLiteral("Max kwota ulgi prorodzinnej przys\u0142uguj\u0105ca ") +
      (PodatnikOnForm() ? QStringLiteral("podatnikowi") : QStringLiteral("ma\u0142\u017conkowi")) +
      QStringLiteral(" obliczona na podst. danych z cz\u0119\u015bci E"));
  const QString art27g = QStringLiteral("Ulga ") + p + QStringLiteral(", o kt\u00f3rej mowa w art. 27g ustawy");
  PITO_UlgaArt27g->SetCaption(art27g + limit + QStringLiteral(" i odlicze\u0144 z wierszy 1 i 2"));
  PITO_UlgaArt27g->PITO_pp1UlgaArt27g->SetCaption(art27g);
  PITO_UlgaArt27g->PITO_ppSkladkSpolecznDotUlgArt27g->SetCaption(
      QStringLiteral("Sk\u0142adki na ubezpieczenia spo\u0142eczne odprowadzone w pa\u0144stwach, do kt\u00f3rych stosuje "
                     "si\u0119 ulg\u0119 (tzw. \"ulg\u0119 na powr\u00f3t\")"));
  PITO_InneUlgiOdPodatku->SetCaption(QStringLiteral("Inne ulgi ") + p +
                                     QStringLiteral(" mo\u017cliwe do odliczenia - nie wi\u0119cej ni\u017c kwota podatku po "
                                                    "odliczeniu sk\u0142adki zdrowotnej i odlicze\u0144 z wierszy 1, 2 i 4"));
  PITO_InneUlgiOdPodatku->PITO_pp1InneUlgiOdPodatku->SetCaption(
      QStringLiteral("Inne ulgi ") + p + QStringLiteral(" od podatku, niewymienione w wierszach od 1 do 4"));
}

// Offers three ways of getting the children's amounts: worked out by the user, by the program from
// the months in part E, or by the program on the assumption that all the returns of the spouses or
// guardians are included. Each choice repeats the common lead, so its caption can be read alone.
void TPITO_pp1UlgaNaDzieci_pod::InitializeChilds() {
  TPolePITO::InitializeChilds();
  const QString lead = QStringLiteral("Kwoty przys\u0142uguj\u0105cych odlicze\u0144 w cz\u0119\u015bci E b\u0119d\u0105 "
                                      "obliczone: ");
  UlgaNaDzieciObliczanaSamodzielnie = AddEnum<TUlgaNaDzieciObliczanaSamodzielnie>();
  UlgaNaDzieciObliczanaSamodzielnie->SetCaption(lead + QStringLiteral("1. samodzielnie"));
  UlgaNaDzieciObliczanaPrzezProgram = AddEnum<TUlgaNaDzieciObliczanaPrzezProgram>();
  UlgaNaDzieciObliczanaPrzezProgram->SetCaption(
      lead + QStringLiteral("2. przez program na podst. ilo\u015bci pe\u0142nych miesi\u0119cy wykazanych w "
                            "cz\u0119\u015bci E"));
  UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane = AddEnum<TUlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane>();
  UlgaNaDzieciObliczanaPrzezProgramWszystkiePITZnane->SetCaption(
      lead + QStringLiteral("3. przez program na podst. ilo\u015bci pe\u0142nych miesi\u0119cy wykazanych w "
                            "cz\u0119\u015bci E z za\u0142o\u017ceniem, \u017ce wszystkie \"PIT-y\" "
                            "ma\u0142\u017conk\u00f3w / opiekun\u00f3w do\u0142\u0105czono do tego rozliczenia"));
}

// Running the initialization of the _pod class first gives this field the three choices itself,
// and the two members then add one field for each spouse. The _pod child must stay of that plainer
// class: were it of this class, it would create a child of its own kind again, without end.
void TPITO_pp1UlgaNaDzieci::InitializeChilds() {
  TPITO_pp1UlgaNaDzieci_pod::InitializeChilds();
  KOLTAR_MEMBER(PITO_pp1UlgaNaDzieci_pod, TPITO_pp1UlgaNaDzieci_pod, this, QString(), true);
  KOLTAR_MEMBER(PITO_pp1UlgaNaDzieci_mal, TPITO_pp1UlgaNaDzieci_mal, this, QString(), true);
}

void TPITO_pp3UlgaNaDzieci_pod::InitializeChilds() {
  TPolePITO::InitializeChilds();
  DochodMalzonkowWZwiazkuPrzezCalyRok = AddEnum<TDochodMalzonkowWZwiazkuPrzezCalyRok>();
  DochodMalzonkowWZwiazkuPrzezCalyRok->SetCaption(
      QStringLiteral("\"\u0142\u0105czny\" - ma\u0142\u017conk\u00f3w b\u0119d\u0105cych w zwi\u0105zku ma\u0142\u017c. "
                     "przez ca\u0142y rok nie przekracza kwoty 112 tys. z\u0142"));
  DochodOsSamotnieWychowujacejDziecko = AddEnum<TDochodOsSamotnieWychowujacejDziecko>();
  DochodOsSamotnieWychowujacejDziecko->SetCaption(
      QStringLiteral("os. samotnie wychowuj\u0105cej dziecko nie przekracza 112 tys. z\u0142."));
  DochodOsNiePozostajacejWZwiazku = AddEnum<TDochodOsNiePozostajacejWZwiazku>();
  DochodOsNiePozostajacejWZwiazku->SetCaption(
      QStringLiteral("os. nieb\u0119d\u0105cej w zwi\u0105zku ma\u0142\u017c., (tak\u017ce przez cz\u0119\u015b\u0107 "
                     "roku) nie przekracza kwoty 56 tys. z\u0142"));
}

void TPITO_pp3UlgaNaDzieci::InitializeChilds() {
  TPITO_pp3UlgaNaDzieci_pod::InitializeChilds();
  // A caption that is already present is kept, and the standard text is only a fallback. Setting
  // it without the test would overwrite a caption passed in on creation.
  if (Caption().isEmpty()) {
    SetCaption(QStringLiteral("Dodatkowe warunki odliczenia ulgi na jedno dziecko: Doch\u00f3d po odliczeniu "
                              "sk\u0142adek ZUS/KRUS:"));
  }
  KOLTAR_MEMBER(PITO_pp3UlgaNaDzieci_pod, TPITO_pp3UlgaNaDzieci_pod, this, QString(), true);
  // Both spouses' fields are of the same _pod class here, whereas the field for choosing how the
  // relief is worked out has a separate _mal class. A change to the _pod class therefore affects
  // both columns.
  KOLTAR_MEMBER(PITO_pp3UlgaNaDzieci_mal, TPITO_pp3UlgaNaDzieci_pod, this, QString(), true);
}

// Not to be confused with TOdliczeniaOdPodatku, which is one person's column. This node starts
// from TFormNode and holds what stands outside the columns, with both spouses' choices side by
// side in its _pod and _mal fields.
void TPITO_OdliczeniaOdPodatku::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITO_MaxKwOdliczeniaOdPodatku, TPITO_MaxKwOdliczeniaOdPodatku, this,
                QStringLiteral("Maksymalna kwota odlicze\u0144 od podatku/rycza\u0142tu"), true);
  KOLTAR_MEMBER(PITO_pp1UlgaNaDzieci, TPITO_pp1UlgaNaDzieci, this, QString(), true);
  KOLTAR_MEMBER(PITO_pp3UlgaNaDzieci, TPITO_pp3UlgaNaDzieci, this, QString(), true);
  KOLTAR_MEMBER(PITO_LiczbaDzieci, TPITO_LiczbaDzieci, this, QString(), true);
  KOLTAR_MEMBER(PITO_InneUlgiOdPodatku_opis, TPITO_InneUlgiOdPodatku_opis, this, QStringLiteral("Poda\u0107 rodzaj:"),
                true);
}

void TPITO_ppSposobObliczeniaUlgaArt27g_pod::InitializeChilds() {
  TPolePITO::InitializeChilds();
  UlgaArt27gObliczanaPrzezProgram = AddEnum<TUlgaArt27gObliczanaPrzezProgram>();
  UlgaArt27gObliczanaPrzezProgram->SetCaption(
      QStringLiteral("Kwota b\u0119dzie obliczona automatycznie na podstawie danych z za\u0142\u0105cznika(-\u00f3w) "
                     "PIT/ZG"));
  UlgaArt27gObliczanaSamodzielnie = AddEnum<TUlgaArt27gObliczanaSamodzielnie>();
  UlgaArt27gObliczanaSamodzielnie->SetCaption(QStringLiteral("Kwota b\u0119dzie obliczona samodzielnie"));
}

// Follows the same pattern as TPITO_pp1UlgaNaDzieci: the field carries the two choices itself and
// adds one _pod field for each spouse, both of the plainer class, so the nesting ends there.
void TPITO_ppSposobObliczeniaUlgaArt27g::InitializeChilds() {
  TPITO_ppSposobObliczeniaUlgaArt27g_pod::InitializeChilds();
  KOLTAR_MEMBER(PITO_ppSposobObliczeniaUlgaArt27g_pod, TPITO_ppSposobObliczeniaUlgaArt27g_pod, this, QString(), true);
  KOLTAR_MEMBER(PITO_ppSposobObliczeniaUlgaArt27g_mal, TPITO_ppSposobObliczeniaUlgaArt27g_pod, this, QString(), true);
}

// --- donee blocks -------------------------------------------------------------------------

void TPITO_KwotaDarowizny::InitializeChilds() {
  TPolePITO::InitializeChilds();
  KOLTAR_MEMBER(PITO_ppDarowiznaLimitowanaPozytekPublicznyKw, TPITO_ppDarowiznaLimitowanaPozytekPublicznyKw, this,
                QString(), true);
  KOLTAR_MEMBER(PITO_ppDarowiznaLimitowanaKultReligijnyKw, TPITO_ppDarowiznaLimitowanaKultReligijnyKw, this, QString(),
                true);
  KOLTAR_MEMBER(PITO_ppDarowiznaLimitowanaKrwiodawstwoKw, TPITO_ppDarowiznaLimitowanaKrwiodawstwoKw, this, QString(),
                true);
  KOLTAR_MEMBER(PITO_ppDarowiznaOdrebneUstawyKw, TPITO_ppDarowiznaOdrebneUstawyKw, this, QString(), true);
  // The node is not a person's column itself, so P finds the word through the enclosing
  // TPITO_KwotaDarowiznyOsoby. The four captions thus follow the column the amounts lie in.
  const QString kwota = QStringLiteral("Kwota ") + P(this) + QStringLiteral(" przekazanej darowizny");
  PITO_ppDarowiznaLimitowanaPozytekPublicznyKw->SetCaption(
      kwota + QStringLiteral(" organizacjom na prowadzon\u0105 przez nie dzia\u0142alno\u015b\u0107 po\u017cytku "
                             "publicznego w sferze zada\u0144 publicznych, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 "
                             "lit. a ustawy"));
  PITO_ppDarowiznaLimitowanaKultReligijnyKw->SetCaption(
      kwota + QStringLiteral(" na cele kultu religijnego, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 lit. b ustawy"));
  PITO_ppDarowiznaLimitowanaKrwiodawstwoKw->SetCaption(
      kwota + QStringLiteral(" na cele krwiodawstwa, o kt\u00f3rych mowa w art. 26 ust. 1 pkt 9 lit. c ustawy"));
  PITO_ppDarowiznaOdrebneUstawyKw->SetCaption(kwota + QStringLiteral(" wynikaj\u0105cej z odr\u0119bnych ustaw"));
}

void TPITO_KwotaDarowiznyOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  const QString p = PodatnikOnForm() ? QStringLiteral("podatnika") : QStringLiteral("ma\u0142\u017conka");
  KOLTAR_MEMBER(PITO_KwotaDarowizny, TPITO_KwotaDarowizny, this,
                QStringLiteral("Kwota ") + p + QStringLiteral(" przekazanej darowizny"), true);
}

// Describes one donee: name and address once, and the donated amounts in a part split between the
// spouses, since both may have given to the same donee.
void TPITO_InformacjaOObdarowanymIDarowiznie::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(PITO_NazwaObdarowanego, TPITO_NazwaObdarowanego, this, QStringLiteral("Nazwa pe\u0142na"), true);
  KOLTAR_MEMBER(PITO_KrajObdarowanego, TPITO_KrajObdarowanego, this, QStringLiteral("Kraj"), true);
  KOLTAR_MEMBER(PITO_MiejscObdarowanego, TPITO_MiejscObdarowanego, this, QStringLiteral("Miejscowo\u015b\u0107"),
                true);
  KOLTAR_MEMBER(PITO_UlicaObdarowanego, TPITO_UlicaObdarowanego, this, QStringLiteral("Ulica"), true);
  KOLTAR_MEMBER(PITO_NrDomuObdarowanego, TPITO_NrDomuObdarowanego, this, QStringLiteral("Nr domu"), true);
  KOLTAR_MEMBER(PITO_NrLokObdarowanego, TPITO_NrLokObdarowanego, this, QStringLiteral("Nr lokalu"), true);
  KOLTAR_MEMBER(PITO_KodPocztObdarowanego, TPITO_KodPocztObdarowanego, this, QStringLiteral("Kod pocztowy"), true);
  KOLTAR_MEMBER(PITO_PocztaObdarowanego, TPITO_PocztaObdarowanego, this, QStringLiteral("Poczta"), true);
  auto* pito = dynamic_cast<TPITO*>(GetContextForm());
  // The annex says whose data it holds, and that decides how the spouses' amounts are set up.
  // Without a TPITO as context form, kdPod is used, so the block can still be built.
  KOLTAR_MEMBER(PITO_KwotaDarowiznyMalzonkow, TPITO_KwotaDarowiznyMalzonkow, this, pito ? pito->KogoDane() : kdPod,
                true, QStringLiteral("Kwota przekazanej darowizny ma\u0142\u017conk\u00f3w"), true);
}

// --- child blocks ---------------------------------------------------------------------------

void TPITO_OdliczenieMiesiacami::InitializeChilds() {
  TFormNode::InitializeChilds();
  // Months run from 1 to 12 for names and captions, while the array starts at 0, so March (3) is
  // stored in FMiesiace[2]. The array order is what makes FirstCheckedMounth go through the months
  // by calendar.
  for (int m = 1; m <= 12; ++m) {
    // Named by the month's number, as the month boxes' identifiers write it.
    FMiesiace[m - 1] = TFormNode::CreateNamedObj<TPITO_Miesiac>(Tq2017::NumerMiesiaca(m), this,
                                                               Tq2017::PodpisMiesiacaPITO(m), true);
  }
}

// Defined through FirstCheckedMounth, so the two cannot disagree about what counts as ticked.
bool TPITO_OdliczenieMiesiacami::AtLestOneChecked() { return FirstCheckedMounth() != nullptr; }

// Returns the earliest ticked month, or null when none is ticked. With March and May ticked the
// result is March. The pointer refers to a child of this node, so the caller must not delete it.
TPITO_Miesiac* TPITO_OdliczenieMiesiacami::FirstCheckedMounth() {
  for (TPITO_Miesiac* m : FMiesiace) {
    if (Zaznaczone(m)) return m;
  }
  return nullptr;
}

void TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci::InitializeChilds() {
  TPolePITO::InitializeChilds();
  KOLTAR_MEMBER(PITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci, TPITO_ppPrzyslugOdliczenieZTytUlgiNaDzieci, this, QString(),
                true);
}

// Sets up one person's deduction for one child. The period is given either by the box for the
// whole year or by the twelve month boxes, and FirstCheckedYearOrMonth looks at both.
void TPITO_OdliczeniePITOsoby::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PITO_OdliczenieCalyRok, TPITO_OdliczenieCalyRok, this, QStringLiteral("ca\u0142y rok albo"), true);
  KOLTAR_MEMBER(PITO_OdliczenieMiesiacami, TPITO_OdliczenieMiesiacami, this, QString(), true);
  KOLTAR_MEMBER(PITO_MaxKwUlgiNaDzieckoZSekcji, TPITO_MaxKwUlgiNaDzieckoZSekcji, this, QString(), true);
  KOLTAR_MEMBER(PITO_PrzyslugOdliczenieZTytUlgiNaDzieci, TPITO_PrzyslugOdliczenieZTytUlgiNaDzieci, this,
                QStringLiteral("Przys\u0142uguj\u0105ce odliczenie z tytu\u0142u ulgi na dzieci"), true);
  KOLTAR_MEMBER(PITO_MaxKwUlgiNaDzieckoMiesiacami, TPITO_MaxKwUlgiNaDzieckoMiesiacami, this, QString(), true);
  KOLTAR_MEMBER(PITO_NrDzieckaMiesiacami, TPITO_NrDzieckaMiesiacami, this, QString(), true);
}

// The whole-year box has precedence: if it is ticked, the months are not looked at, even when some
// of them are ticked too. With nothing ticked the result is null. The month block is used without
// a null test, so InitializeChilds must have run before.
TPFLogiczne* TPITO_OdliczeniePITOsoby::FirstCheckedYearOrMonth() {
  if (Zaznaczone(PITO_OdliczenieCalyRok)) return PITO_OdliczenieCalyRok;
  return PITO_OdliczenieMiesiacami->FirstCheckedMounth();
}

void TPITO_DaneIdentyfikacyjneDziecka::InitializeChilds() {
  TPoleFormularza::InitializeChilds();
  // The caption simply repeats the field's own name, unlike the Polish labels given to the fields
  // for the child's data below.
  KOLTAR_MEMBER(PITO_MaxKwUlgiNaDzieckoWspolna, TPITO_MaxKwUlgiNaDzieckoWspolna, this,
                QStringLiteral("PITO_MaxKwUlgiNaDzieckoWspolna"), true);
  KOLTAR_MEMBER(PITO_WymaganeDaneDziecka, TPITO_WymaganeDaneDziecka, this, QString(), true);
  KOLTAR_MEMBER(PITO_NazwiskoDziecka, TPITO_NazwiskoDziecka, this, QStringLiteral("Nazwisko"), true);
  KOLTAR_MEMBER(PITO_PESELDziecka, TPITO_PESELDziecka, this, QStringLiteral("PESEL"), true);
  KOLTAR_MEMBER(PITO_DataUrDziecka, TPITO_DataUrDziecka, this, QStringLiteral("Data urodzenia"), true);
  KOLTAR_MEMBER(PITO_ImieDziecka, TPITO_ImieDziecka, this, QStringLiteral("Pierwsze imi\u0119"), true);
  KOLTAR_MEMBER(PITO_DefDataUrodzeniaDziecka, TPITO_DefDataUrodzeniaDziecka, this, QString(), true);
  auto* pito = dynamic_cast<TPITO*>(GetContextForm());
  // As with the donee's amounts, the annex decides whose parts are set up, and kdPod is the
  // fallback when the context form is not a TPITO.
  KOLTAR_MEMBER(PITO_OdliczeniePITMalzonkow, TPITO_OdliczeniePITMalzonkow, this, pito ? pito->KogoDane() : kdPod, true,
                QString(), true);
}

void TPITO_DaneIdentyfikacyjneDziecka::DoCalculate() {
  TPoleFormularza::DoCalculate();
  // The answer is dropped on purpose: the block computes nothing itself, and the gate is asked for
  // what it may do while being asked.
  Bramka(this);
}

// The variant carries the result of DeepNull() and none of the child's data, so code reading this
// node's value learns about its emptiness and has to go to the fields for the contents.
QVariant TPITO_DaneIdentyfikacyjneDziecka::GetAsVariant() { return QVariant(DeepNull()); }

// One filled field out of the four is enough; whether the content is correct plays no part. The
// result is true exactly when FirstNotEmptyIdentyficationField finds a field, so a new identifying
// field has to be added to both methods.
bool TPITO_DaneIdentyfikacyjneDziecka::PodanoDaneDziecka() {
  return !Puste(PITO_PESELDziecka) || !Puste(PITO_NazwiskoDziecka) || !Puste(PITO_ImieDziecka) ||
         !Puste(PITO_DataUrDziecka);
}

// Picks the field that stands for the child, in a fixed order: PESEL, first name, surname, birth
// date. With the PESEL blank and both names filled, the first name is returned. Null means that no
// identifying data was given, and callers have to expect it.
TPoleFormularza* TPITO_DaneIdentyfikacyjneDziecka::FirstNotEmptyIdentyficationField() {
  // The list type is spelled out because the four members are pointers to different classes, and a
  // plain braced list could not deduce a common element type from them.
  for (TPoleFormularza* pole : std::initializer_list<TPoleFormularza*>{PITO_PESELDziecka, PITO_ImieDziecka,
                                                                       PITO_NazwiskoDziecka, PITO_DataUrDziecka}) {
    if (!Puste(pole)) return pole;
  }
  return nullptr;
}

}  // namespace UPITO
