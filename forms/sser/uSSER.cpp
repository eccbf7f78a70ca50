/*
 * Builds the SSE-R annex as a tree of boxes, computes its derived boxes and checks what was
 * entered. Each box type wraps a base box class and, after the base work, passes itself to the
 * annex, whose Oblicz sets the value of that one box and whose Sprawdz adds its messages.
 * InitializeChilds has to run before either, because it creates the boxes and fills FObliczane,
 * the list that decides which boxes are computed at all. Results flow from aid and costs to the
 * available aid, then to zone income and its tax, and last to the amount for the zone fund. Blank
 * and zero are kept apart throughout, so a result with no input behind it usually stays blank.
 */
#include "forms/sser/uSSER.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/TError.h"
#include "engine/TFormularz.h"
#include "engine/TPFLogiczne.h"
#include "engine/uMRVarithmetic.h"
#include "platform/DayNumber.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;
using Tq2017::Opcja;

namespace {

// Decodes the literal as UTF-8 so that Polish letters survive, and leaves the second part of the
// message empty.
TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// A text box can hold an empty string without being flagged as empty, so both cases count as not
// filled in.
bool Pusty(TPFTekst* pPole) { return pPole->Empty() || pPole->GetValue().isEmpty(); }

// No option of the choice is chosen.
bool BrakWyboru(TPFEnum* pWybor) {
  for (int i = 0; i < pWybor->EnumCount(); ++i) {
    if (pWybor->GetItems(i)->GetValue()) return false;
  }
  // A choice that has no options at all also ends here and counts as not made.
  return true;
}

// The amount as read, 0 for an empty box.
Currency Z(TPFKwotowe* pPole) { return Wartosc(Kwota(pPole)); }

// One filled box is enough. Callers need this test next to Z, because Z turns a blank box into 0
// and would otherwise make an untouched group look like a computed zero.
bool Wypelnione(std::initializer_list<TPFKwotowe*> pPola) {
  for (TPFKwotowe* p : pPola) {
    if (!p->Empty()) return true;
  }
  return false;
}

// Works in long double and rounds once at the end, so products and quotients are passed in
// unrounded.
Currency Grosze(long double x) { return RoundByTypeCurr(rtNearest, x, 0.01); }

// Gives 0 for a negative amount. Paired results such as income and loss use it so that the side
// that does not apply shows 0.
Currency Max0(Currency a) { return a < Currency() ? Currency() : a; }

// a × b / c exactly on the stored values, rounded to the grosz.
Currency Proporcja(Currency a, Currency b, Currency c) {
  // The raw values carry a factor of 10000, and a × b / c leaves one such factor in the result,
  // which the last division removes. For 19 × 200 / 38 the raw values give 190000 × 2000000 /
  // 380000 = 1000000, and dividing by 10000 gives 100.00. The caller must make sure that c is not
  // zero.
  return Grosze(static_cast<long double>(a.Raw()) * static_cast<long double>(b.Raw()) /
                static_cast<long double>(c.Raw()) / 10000.0L);
}

// Shared by the checks of both taxation choices, so that the two boxes report the same text.
const char* kBrakSposobu = "Nie wybrano sposobu opodatkowania.";

}  // namespace

// --- the boxes ----------------------------------------------------------------------------

namespace sser {

// Finds the annex a box belongs to. The callers below test the result for null, so a box used
// outside an SSE-R keeps just the behaviour of its base class.
TSSER* Zalacznik(const TFormNode* pNode) { return pNode->GetContextClass<TSSER>(); }

template <class Base>
void TPole<Base>::DoCalculate() {
  // The base class goes first, so a value that the annex sets for this box is the last one written
  // in the pass.
  Base::DoCalculate();
  if (TSSER* s = Zalacznik(this)) s->Oblicz(this);
}

template <class Base>
void TPole<Base>::DoCheck() {
  // Messages of the base class are added before those of the annex, and both apply to the box.
  Base::DoCheck();
  if (TSSER* s = Zalacznik(this)) s->Sprawdz(this);
}

// The bodies of the template methods are in this source file, so each base class used for a box
// must be instantiated here. A box built on a new base needs its own line, or the program will not
// link.
template class TPole<TKwota2>;
template class TPole<TKwota2Nieujemna>;
template class TPole<TKwotaCNieujemna>;
template class TPole<TPFData>;
template class TPole<TPFDouble>;
template class TPole<TPFProcent>;
template class TPole<TPFTekst>;
template class TPole<TPFEnum>;
template class TPole<TABSLiczba>;
template class TPole<TPoleLogiczneTakNie>;

// The box passes itself along, which lets one annex method word the message for both count boxes.
// Without an annex there is no message to give.
std::unique_ptr<TError> TIlosc::ValueNotEqualMessage() {
  TSSER* s = Zalacznik(this);
  return s ? s->KomunikatIlosci(this) : nullptr;
}

// ObliczPodatek reads these options by index, 0 as the tax scale and 1 as the 19% rate, and Oblicz
// selects index 0 for an owner filing PIT-36. The options therefore have to be added in this
// order. The third one, for legal persons, has no formula and leaves the tax to be typed in.
void TSposobOpodatkowania::InitializeChilds() {
  TPole<TPFEnum>::InitializeChilds();
  FormaOpodatPodatekWgSkaliPodatkowej = Opcja<TFormaOpodatPodatekWgSkaliPodatkowej>(
      this, "FormaOpodatPodatekWgSkaliPodatkowej",
      "Podatnik podatku dochodowego od osób fizycznych wg skali podatkowej");
  FormaOpodatPodatekLiniowy = Opcja<TFormaOpodatPodatekLiniowy>(
      this, "FormaOpodatPodatekLiniowy",
      "Podatnik podatku dochodowego od osób fizycznych - stawka 19% \"podatek liniowy\" ");
  FormaOpodatPodatekOsPrawnych = Opcja<TFormaOpodatPodatekOsPrawnych>(this, "FormaOpodatPodatekOsPrawnych",
                                                                      "Podatnik podatku dochodowego od osób prawnych");
}

}  // namespace sser

// Oblicz selects index 0 when the main form is PIT-36, so the option for natural persons must stay
// first.
void TSSER_InformacjaOSkaladajacym::InitializeChilds() {
  sser::TPole<TPFEnum>::InitializeChilds();
  Fizycznych = Opcja<TFizycznych>(this, "Fizycznych", "fizycznych");
  Prawnych = Opcja<TPrawnych>(this, "Prawnych", "prawnych");
}

// The calculations reach these options through their member pointers and not by index. The chosen
// size decides which income enters the settlement for the zone fund.
void TSSER_InformacjaOPrzedsiebiorcy::InitializeChilds() {
  sser::TPole<TPFEnum>::InitializeChilds();
  Malym = Opcja<TMalym>(this, "Malym", "małym przedsiębiorcą");
  Srednim = Opcja<TSrednim>(this, "Srednim", "średnim przedsiębiorcą");
  Duzym = Opcja<TDuzym>(this, "Duzym", "dużym przedsiębiorcą");
}

void TSSER_DaneSpolkiIAdresSiedziby::InitializeChilds() {
  sse::TBlokSpolki::InitializeChilds();
  KOLTAR_MEMBER(SSER_NIPSpolki, TSSER_NIPSpolki, this, QStringLiteral("Identyfikator podatkowy NIP spółki"), true);
  KOLTAR_MEMBER(SSER_Udzial, TSSER_Udzial, this, QStringLiteral("Udział w %"), true);
  KOLTAR_MEMBER(SSER_NazwaPelnaSpolki, TSSER_NazwaPelnaSpolki, this, QStringLiteral("Nazwa pełna"), true);
  KOLTAR_MEMBER(SSER_KodStrefyDGSpolki, TSSER_KodStrefyDGSpolki, this,
                QStringLiteral("Kod strefy, na której terenie spółka prowadzi działalność gospodarczą na "
                               "podstawie zezwolenia wydanego przed dniem 01.01.2001 r."),
                true);
  KOLTAR_MEMBER(SSER_AdresSiedzibySpolki, TSSER_AdresSiedzibySpolki, this, QStringLiteral("Adres siedziby spółki"),
                true);
  // The pointers are handed over after the five boxes have been created, since before that they
  // would not point to anything usable.
  UstawPola(SSER_NIPSpolki, SSER_Udzial, SSER_NazwaPelnaSpolki, SSER_KodStrefyDGSpolki, SSER_AdresSiedzibySpolki);
}

// --- the annex: tree ----------------------------------------------------------------------

void TSSER::InitializeChilds() {
  // Creates the whole tree after the base class has set up its own part. A box that serves as the
  // parent of another must be created earlier, as SSER_PodatekOdDochodu is before its choice of
  // taxation, because the macro takes the parent pointer as it is at that moment.
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("SSE-R"));
  SetVersion(QStringLiteral("5"));
  auto u = [](const char* p) { return QString::fromUtf8(p); };

  KOLTAR_MEMBER(SSER_DaneSkladajacego, TSSER_DaneSkladajacego, this,
                u("Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia"), true);
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, u("Nr dokumentu"), true);
  KOLTAR_MEMBER(SSER_ZaRokPodatkowyOd, TSSER_ZaRokPodatkowyOd, this, u("Od"), true);
  KOLTAR_MEMBER(SSER_ZaRokPodatkowyDo, TSSER_ZaRokPodatkowyDo, this, u("Do"), true);
  KOLTAR_MEMBER(SSER_InformacjaOSkaladajacym, TSSER_InformacjaOSkaladajacym, this,
                u("Składający informację jest podatnikiem podatku dochodowego od osób"), true);
  KOLTAR_MEMBER(SSER_InformacjaOPrzedsiebiorcy, TSSER_InformacjaOPrzedsiebiorcy, this,
                u("Składana informacja dotyczy przedsiębiorcy będącego w dniu wejścia w życie ustawy"), true);
  KOLTAR_MEMBER(SSER_KodStrefyEkonomicznejDG, TSSER_KodStrefyEkonomicznejDG, this,
                u("Kod strefy ekonomicznej, na której terenie podatnik prowadzi działalność gospodarczą"), true);
  KOLTAR_MEMBER(SSER_NumerZezwolenia, TSSER_NumerZezwolenia, this, u("Numer zezwolenia"), true);
  KOLTAR_MEMBER(SSER_DataWydaniaZezwolenia, TSSER_DataWydaniaZezwolenia, this, u("Data wydania zezwolenia"), true);
  KOLTAR_MEMBER(SSER_DataRozpoczeciaDzialalnosci, TSSER_DataRozpoczeciaDzialalnosci, this,
                u("Data rozpoczęcia działalności"), true);
  KOLTAR_MEMBER(SSER_DataZmianyZezwolenia, TSSER_DataZmianyZezwolenia, this, u("Data zmiany zezwolenia"), true);
  KOLTAR_MEMBER(SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5, TSSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5, this,
                u("Podatnik prowadzi działalność w sektorze motoryzacyjnym w rozumieniu art. 5 ust. 5 ustawy"), true);

  // Aid received by kind and period.
  const QString p1 = u(" W okresie od 01.01.2001 r. do końca roku poprzedzającego rok podatkowy");
  // The aid captions join a kind of aid with one of three period endings. Income tax reliefs have
  // boxes for the first two periods and none for the third, which is why the total for the third
  // period in Oblicz adds two amounts and not three.
  const QString p2 = u(" W roku podatkowym");
  const QString p3 = u(" W roku, w którym składana jest informacja, do dnia jej złożenia");
  const QString zw = u("Zwolnienia i preferencje w podatku dochodowym.");
  const QString ul =
      u("Ulgi w podatku od nieruchomości, zgodnie z przepisami ustawy o podatkach i opłatach lokalnych.");
  const QString in = u("Inne.");
  const QString la = u("Łączna wartość pomocy.");
  KOLTAR_MEMBER(SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo, TSSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo, this,
                zw + p1, true);
  KOLTAR_MEMBER(SSER_ZwolnienieWPodatkuDochodowymRokPodatkowy, TSSER_ZwolnienieWPodatkuDochodowymRokPodatkowy, this,
                zw + p2, true);
  KOLTAR_MEMBER(SSER_UlgaPodatekOdNieruchomosciWOkresieOdDo, TSSER_UlgaPodatekOdNieruchomosciWOkresieOdDo, this,
                ul + p1, true);
  KOLTAR_MEMBER(SSER_UlgaPodatekOdNieruchomosciRokPodatkowy, TSSER_UlgaPodatekOdNieruchomosciRokPodatkowy, this,
                ul + p2, true);
  KOLTAR_MEMBER(SSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji,
                TSSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji, this, ul + p3, true);
  KOLTAR_MEMBER(SSER_InnaPomocWOkresieOdDo, TSSER_InnaPomocWOkresieOdDo, this, in + p1, true);
  KOLTAR_MEMBER(SSER_InnaPomocRokPodatkowy, TSSER_InnaPomocRokPodatkowy, this, in + p2, true);
  KOLTAR_MEMBER(SSER_InnaPomocRokZlozeniaInformacji, TSSER_InnaPomocRokZlozeniaInformacji, this, in + p3, true);
  KOLTAR_MEMBER(SSER_InnaPomoc, TSSER_InnaPomoc, this, u("Inne (podać jakie):"), true);
  KOLTAR_MEMBER(SSER_LacznaWartoscPomocyWOkresieOdDo, TSSER_LacznaWartoscPomocyWOkresieOdDo, this, la + p1, true);
  KOLTAR_MEMBER(SSER_LacznaWartoscPomocyRokPodatkowy, TSSER_LacznaWartoscPomocyRokPodatkowy, this, la + p2, true);
  KOLTAR_MEMBER(SSER_LacznaWartoscPomocyRokZlozeniaInformacji, TSSER_LacznaWartoscPomocyRokZlozeniaInformacji, this,
                la + p3, true);

  // Qualifying costs.
  const QString ko = u("Wielkość poniesionych kosztów. ");
  // The four cost boxes that follow are entries. Their sum is the base for both the intensity
  // reached and the maximum value of aid.
  KOLTAR_MEMBER(SSER_KosztZakupSrodkowTrwalych, TSSER_KosztZakupSrodkowTrwalych, this,
                ko + u("Zakup albo wytworzenie we własnym zakresie środków trwałych lub ich spłata określona w umowie "
                       "leasingu  lub innej umowie o podobnym charakterze, z wyłączeniem środków transportu "
                       "nabywanych przez przedsiębiorcę prowadzącego działalność gospodarczą w sektorze transportu, "
                       "pod warunkiem zaliczenia ich - zgodnie z odrębnymi przepisami - do składników majątku "
                       "podatnika"),
                true);
  KOLTAR_MEMBER(SSER_KosztRozbudowaSrodkowTrwalych, TSSER_KosztRozbudowaSrodkowTrwalych, this,
                ko + u("Rozbudowa lub modernizacja istniejących środków trwałych, zaliczonych do wartości "
                       "początkowej tych środków trwałych zgodnie z przepisami o podatku dochodowym"),
                true);
  KOLTAR_MEMBER(SSER_KosztWytworzenieWartNiematerialnych, TSSER_KosztWytworzenieWartNiematerialnych, this,
                ko + u("Wytworzenie lub zakup wartości niematerialnych i prawnych związanych z uzyskaniem patentów, "
                       "licencji operacyjnych bądź opatentowanych licencji typu know-how"),
                true);
  KOLTAR_MEMBER(SSER_KosztWniesionyWklad, TSSER_KosztWniesionyWklad, this,
                ko + u("Wkłady niepieniężne wniesione do przedsiębiorstwa przed dniem 01.05.2004 r., spełniające "
                       "kryteria kosztów kwalifikujących się do objęcia pomocą - zgodnie z odrębnymi przepisami"),
                true);
  KOLTAR_MEMBER(SSER_LacznaWartoscKosztow, TSSER_LacznaWartoscKosztow, this, u("Łączna wartość kosztów"), true);

  // Intensity and available aid.
  KOLTAR_MEMBER(SSER_IntensywnoscPomocy, TSSER_IntensywnoscPomocy, this, u("Osiągnięta intensywność pomocy"), true);
  // A typed percentage, in contrast to the intensity reached, which Oblicz works out. Multiplied
  // by the total costs it gives the maximum value of aid.
  KOLTAR_MEMBER(SSER_MaxIntensywnoscPomocy, TSSER_MaxIntensywnoscPomocy, this,
                u("Maksymalna intensywność pomocy właściwa dla danego przedsiębiorcy, którego dotyczy informacja, "
                  "określona w art. 5 ust. 2 i 8 ustawy"),
                true);
  KOLTAR_MEMBER(SSER_MaxWartoscPomocy, TSSER_MaxWartoscPomocy, this, u("Maksymalna wartość pomocy"), true);
  // This box is an entry and is not listed in FObliczane. The sub-box created next holds the
  // result of the formula, and Sprawdz asks for an entry here when the formula has a result and
  // this box is blank. The tax split in Oblicz reads this box and not the sub-box.
  KOLTAR_MEMBER(SSER_WartoscPomocyDoWykorzystania, TSSER_WartoscPomocyDoWykorzystania, this,
                u("Wartość pomocy do wykorzystania"), true);
  KOLTAR_MEMBER(SSER_ppWartoscPomocyDoWykorzystania, TSSER_ppWartoscPomocyDoWykorzystania,
                SSER_WartoscPomocyDoWykorzystania, u("Wartość pomocy do wykorzystania wyliczana wg wzoru"), true);

  // Zone income under a permit issued before 2001.
  const QString strat =
      u("Równowartość strat poniesionych na tej działalności nieodliczonych w informacjach SSE-R "
        "składanych za poprzednie lata podatkowe");
  KOLTAR_MEMBER(SSER_DochodSSENaPodstZezwolenia, TSSER_DochodSSENaPodstZezwolenia, this,
                u("Dochód osiągnięty z działalności w SSE na podstawie zezwolenia wydanego przed dniem 01.01.2001 r. "
                  "w okresie, za który składana jest niniejsza informacja"),
                true);
  // Here the parent is computed and the sub-box is typed. The sub-box keeps the full loss as
  // entered, and this box gets the part of it that fits within the zone income.
  KOLTAR_MEMBER(SSER_PoniesioneStratyNieodliczoneWSSER, TSSER_PoniesioneStratyNieodliczoneWSSER, this,
                strat + u(" - możliwa do odliczenia"), true);
  KOLTAR_MEMBER(SSER_ppPoniesioneStratyNieodliczoneWSSER, TSSER_ppPoniesioneStratyNieodliczoneWSSER,
                SSER_PoniesioneStratyNieodliczoneWSSER, strat, true);
  KOLTAR_MEMBER(SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty, TSSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty,
                this,
                u("Dochód osiągnięty w roku objętym informacją, z działalności w SSE na podstawie zezwolenia wydanego "
                  "przed dniem 01.01.2001 r. po odliczeniu straty, ustalony w celu określenia wielkości pomocy"),
                true);
  KOLTAR_MEMBER(SSER_PodatekOdDochodu, TSSER_PodatekOdDochodu, this,
                u("Podatek od dochodu wykazanego w poz. SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty wyliczony "
                  "w celu ustalenia wielkości pomocy publicznej"),
                true);
  const QString sposob = u("Oznaczenie sposobu opodatkowania (proszę wybrać z listy)");
  KOLTAR_MEMBER(SSER_pp1PodatekOdDochodu, TSSER_pp1PodatekOdDochodu, SSER_PodatekOdDochodu, sposob, true);
  // This box is not in FObliczane. ObliczPodatek writes it as a side result while it computes the
  // tax of the parent box by the scale.
  KOLTAR_MEMBER(SSER_KwZmniejszajacaPodatekDlaDochodu, TSSER_KwZmniejszajacaPodatekDlaDochodu, SSER_PodatekOdDochodu,
                QString(), true);
  KOLTAR_MEMBER(SSER_DopuszczalnaPomoc, TSSER_DopuszczalnaPomoc, this,
                u("Dopuszczalna kwota udzielenia pomocy po uwzględnieniu rozliczenia podatku za dany rok podatkowy"),
                true);
  KOLTAR_MEMBER(SSER_PodatekPrzekrIntensywnoscPomocy, TSSER_PodatekPrzekrIntensywnoscPomocy, this,
                u("Kwota podatku przekraczająca dopuszczalną intensywność pomocy"), true);
  KOLTAR_MEMBER(SSER_PodatekOdDochoduZwolnionego, TSSER_PodatekOdDochoduZwolnionego, this,
                u("Podatek od dochodu zwolnionego z tytułu prowadzenia działalności w SSE na podstawie zezwolenia "
                  "wydanego przed dniem 01.01.2001 r."),
                true);
  KOLTAR_MEMBER(SSER_DochodZwolniony, TSSER_DochodZwolniony, this,
                u("Kwota dochodu zwolnionego z tytułu prowadzenia działalności na terenie strefy na podstawie "
                  "zezwolenia wydanego przed dniem 01.01.2001 r."),
                true);

  // Settlement for the zone fund.
  const QString rozl =
      u("w zakresie nieobjętym rozliczeniem pomocy publicznej (zwolnieniem), o którym mowa w części "
        "\"Rozliczenie podatku stanowiącego źródło finansowania przedsiębiorców, o których mowa w "
        "art. 5 ust. 2 ustawy\"");
  KOLTAR_MEMBER(SSER_DochodNieobjetyRozliczeniem, TSSER_DochodNieobjetyRozliczeniem, this,
                u("Dochód osiągnięty w roku podatkowym, ") + rozl +
                    u(". W przypadku małego lub średniego przedsiębiorcy należy wpisać kwotę dochodu osiągniętego z "
                      "działalności w SSE na podstawie zezwolenia wydanego przed dniem 01.01.2001 r., w okresie, za "
                      "który składana jest niniejsza informacja"),
                true);
  // The parent takes its amount from one of two sub-boxes, depending on the size of the
  // enterprise. This one, for a large enterprise, is computed, while the next one, for a small or
  // medium enterprise, is typed.
  KOLTAR_MEMBER(SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds, TSSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds,
                SSER_DochodNieobjetyRozliczeniem,
                u("Dochód osiągnięty w roku podatkowym przez dużego przedsiębiorcę, ") + rozl, true);
  KOLTAR_MEMBER(SSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds,
                TSSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds, SSER_DochodNieobjetyRozliczeniem,
                u("Dochód osiągnięty w roku podatkowym przez małego lub średniego przedsiębiorcę, ") + rozl, true);
  KOLTAR_MEMBER(SSER_StrataRokPodatkowy, TSSER_StrataRokPodatkowy, this, u("Strata poniesiona w roku podatkowym"),
                true);
  const QString wielk =
      u("Wielkość zwolnienia dochodu, jaka przysługiwałaby podatnikowi na podstawie przepisów o "
        "specjalnych strefach ekonomicznych w brzmieniu obowiązującym w dniu 31 grudnia 2000 r. ");
  // The exemption can be given as a percentage here or as an amount in the next box. A percentage
  // above 0 takes precedence in Oblicz, and Sprawdz reports when both boxes are filled.
  KOLTAR_MEMBER(SSER_WielkoscZwolnieniaProcentowo, TSSER_WielkoscZwolnieniaProcentowo, this,
                wielk + u("Podać procentowo"), true);
  KOLTAR_MEMBER(SSER_WielkoscZwolnieniaKwotowo, TSSER_WielkoscZwolnieniaKwotowo, this, wielk + u("Podać kwotowo"),
                true);
  KOLTAR_MEMBER(SSER_DochodJakiBylbyMozliwyDoZwolnienia, TSSER_DochodJakiBylbyMozliwyDoZwolnienia, this,
                u("Dochód, jaki byłby zwolniony od podatku na podstawie przepisów o specjalnych strefach "
                  "ekonomicznych w brzmieniu obowiązującym w dniu 31 grudnia 2000 r."),
                true);
  KOLTAR_MEMBER(SSER_DochodJakiNiePodlegalbyZwolnieniu, TSSER_DochodJakiNiePodlegalbyZwolnieniu, this,
                u("Dochód, jaki nie podlegałby zwolnieniu od podatku"), true);
  KOLTAR_MEMBER(SSER_StrataNiePrzypisanaDoDochodu, TSSER_StrataNiePrzypisanaDoDochodu, this,
                u("Strata nieprzypisana do części źródła dochodu zwolnionej od podatku"), true);
  const QString inna =
      u(" z działalności innej niż wymieniona w części  \"Dane dotyczące działalności w SSE "
        "wymienionej w zezwoleniu wydanym przed dniem 1 stycznia 2001 r.\"");
  KOLTAR_MEMBER(SSER_DochodInnaDzialalnosc, TSSER_DochodInnaDzialalnosc, this, u("Dochody") + inna, true);
  KOLTAR_MEMBER(SSER_StrataInnaDzialalnosc, TSSER_StrataInnaDzialalnosc, this, u("Straty") + inna, true);
  KOLTAR_MEMBER(SSER_Dochod, TSSER_Dochod, this, u("Dochód"), true);
  KOLTAR_MEMBER(SSER_StrataPrzedZmniejszeniamiZwiekszeniami, TSSER_StrataPrzedZmniejszeniamiZwiekszeniami, this,
                u("Strata przed zmniejszeniami i zwiększeniami"), true);
  KOLTAR_MEMBER(SSER_UlgaOdDochodu, TSSER_UlgaOdDochodu, this, u("Ulgi od dochodu/przychodu - do wysokości dochodu"),
                true);
  // Keeps the relief as typed, while the parent box shows it limited to the income. Sprawdz needs
  // the typed figure to tell that a reduction took place. The deductions from tax below use the
  // same pair of boxes.
  KOLTAR_MEMBER(SSER_ppUlgaOdDochodu, TSSER_ppUlgaOdDochodu, SSER_UlgaOdDochodu, u("Ulgi od dochodu/przychodu"), true);
  KOLTAR_MEMBER(SSER_KwotaZwiekszajacaPodstOpodatkowania, TSSER_KwotaZwiekszajacaPodstOpodatkowania, this,
                u("Kwota zwiększająca podstawę opodatkowania/zmniejszająca stratę"), true);
  KOLTAR_MEMBER(SSER_PodstawaOpodatkowania, TSSER_PodstawaOpodatkowania, this, u("Podstawa opodatkowania"), true);
  KOLTAR_MEMBER(SSER_Strata, TSSER_Strata, this, u("Strata"), true);
  KOLTAR_MEMBER(SSER_Podatek, TSSER_Podatek, this,
                u("Podatek obliczony od podstawy opodatkowania z poz. SSER_PodstawaOpodatkowania"), true);
  KOLTAR_MEMBER(SSER_pp1Podatek, TSSER_pp1Podatek, SSER_Podatek, sposob, true);
  KOLTAR_MEMBER(SSER_KwZmniejszajacaPodatek, TSSER_KwZmniejszajacaPodatek, SSER_Podatek, QString(), true);
  KOLTAR_MEMBER(SSER_OdliczeniaOdPodatku, TSSER_OdliczeniaOdPodatku, this,
                u("Odliczenia od podatku - do wysokości podatku"), true);
  KOLTAR_MEMBER(SSER_ppOdliczeniaOdPodatku, TSSER_ppOdliczeniaOdPodatku, SSER_OdliczeniaOdPodatku,
                u("Odliczenia od podatku"), true);
  KOLTAR_MEMBER(SSER_NaleznyPodatek, TSSER_NaleznyPodatek, this,
                u("Kwota należnego i zapłaconego podatku dochodowego w terminie złożenia deklaracji o wysokości "
                  "osiągniętego dochodu, do której informacja stanowi załącznik"),
                true);
  KOLTAR_MEMBER(SSER_PodatekPrzyUwzglZwolnien, TSSER_PodatekPrzyUwzglZwolnien, this,
                u("Kwota podatku, która podlegałaby zapłacie przy uwzględnieniu zwolnień podatkowych wynikających z "
                  "art. 12 ustawy o SSE w brzmieniu obowiązującym w dniu 31 grudnia 2000 r."),
                true);
  KOLTAR_MEMBER(SSER_PodatekNaRachFunduszuStrefowego, TSSER_PodatekNaRachFunduszuStrefowego, this,
                u("Kwota podatku podlegająca zgromadzeniu na rachunku Funduszu Strefowego za rok podatkowy"), true);

  // Companies, annex counts and the annex lists.
  KOLTAR_MEMBER(SSER_DaneSpolkiIAdresSiedziby1, TSSER_DaneSpolkiIAdresSiedziby, this, u("Dane spółki i adres siedziby"),
                true);
  KOLTAR_MEMBER(SSER_DaneSpolkiIAdresSiedziby2, TSSER_DaneSpolkiIAdresSiedziby, this, u("Dane spółki i adres siedziby"),
                true);
  KOLTAR_MEMBER(SSER_IloscSSEA, TSSER_IloscSSEA, this, u("SSE/A"), true);
  KOLTAR_MEMBER(SSER_IloscSSERA, TSSER_IloscSSERA, this, u("SSE-R/A"), true);
  // RecreateZalaczniki adds the loaded annexes to these two lists, and the count boxes take their
  // values from the length of the lists.
  KOLTAR_MEMBER(SSEAy, TSSEAy, this, QString(), true);
  KOLTAR_MEMBER(SSERAy, TSSERAy, this, QString(), true);

  // Oblicz leaves at once for a box that is not in this list, so a new branch there has no effect
  // until its box is added here. The list copies pointers, which is why it is filled after the
  // last box has been created. Oblicz searches it for membership, so the order of the entries does
  // not affect the result.
  FObliczane = {SSER_InformacjaOSkaladajacym,
                SSER_pp1PodatekOdDochodu,
                SSER_pp1Podatek,
                SSER_LacznaWartoscPomocyWOkresieOdDo,
                SSER_LacznaWartoscPomocyRokPodatkowy,
                SSER_LacznaWartoscPomocyRokZlozeniaInformacji,
                SSER_LacznaWartoscKosztow,
                SSER_IntensywnoscPomocy,
                SSER_MaxWartoscPomocy,
                SSER_ppWartoscPomocyDoWykorzystania,
                SSER_PoniesioneStratyNieodliczoneWSSER,
                SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty,
                SSER_PodatekOdDochodu,
                SSER_DopuszczalnaPomoc,
                SSER_PodatekPrzekrIntensywnoscPomocy,
                SSER_PodatekOdDochoduZwolnionego,
                SSER_DochodZwolniony,
                SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds,
                SSER_DochodNieobjetyRozliczeniem,
                SSER_DochodJakiBylbyMozliwyDoZwolnienia,
                SSER_DochodJakiNiePodlegalbyZwolnieniu,
                SSER_StrataNiePrzypisanaDoDochodu,
                SSER_Dochod,
                SSER_StrataPrzedZmniejszeniamiZwiekszeniami,
                SSER_UlgaOdDochodu,
                SSER_PodstawaOpodatkowania,
                SSER_Strata,
                SSER_Podatek,
                SSER_OdliczeniaOdPodatku,
                SSER_PodatekPrzyUwzglZwolnien,
                SSER_PodatekNaRachFunduszuStrefowego,
                SSER_IloscSSEA,
                SSER_IloscSSERA};
}

// --- the annex: the value pass ------------------------------------------------------------

bool TSSER::WlascicielPIT36() const {
  // The class of the main form is tested before the option is looked up, because the path of the
  // option belongs to that form. Without a main form the answer is false.
  const TFormularz* form = FindContextMainForm();
  return form && form->ClassName() == Klasa::PITSkala &&
         Zaznaczone(form, QStringLiteral("PITSkala_CzymJestem.JestemPIT36"));
}

// Tax by the scale with two rates, less the reducing amount, rounded to pKrok. The reducing amount
// also goes back through pZmniejszajaca, in full even when it is larger than the tax, so that the
// caller can show it in its own box.
Currency TSSER::PodatekWgSkali(Currency pPodstawa, Currency& pZmniejszajaca, double pKrok) {
  pZmniejszajaca = KwotaZmniejszajacaPodatekRoczny(pPodstawa);
  const long double prog = LimitPodatkowyEx(lpPierwszyProgPodatkowy, RokPodatkowy);
  const long double s1 = LimitPodatkowyEx(lpSkalaPodatkowaPierwszyPrzedzial, RokPodatkowy);
  const long double s2 = LimitPodatkowyEx(lpSkalaPodatkowaDrugiPrzedzial, RokPodatkowy);
  const long double podstawa = pPodstawa.ToExtended();
  // The part of the base above the threshold is taxed at the second rate and the rest at the
  // first. With a threshold of 1000 and rates of 10 and 20, a base of 1500 gives 500 × 20 / 100 +
  // 1000 × 10 / 100 = 200. A base equal to the threshold is taxed wholly at the first rate.
  const long double podatek = podstawa > prog ? (podstawa - prog) * s2 / 100 + prog * s1 / 100 : podstawa * s1 / 100;
  // The reduction is taken off before rounding, so the amount is rounded once. A reduction larger
  // than the tax gives 0 and not a negative tax.
  return Max0(RoundByTypeCurr(rtNearest, podatek - pZmniejszajaca.ToExtended(), pKrok));
}

// Serves both taxes of the annex, and the caller supplies the choice of taxation and the rounding
// step. With the 19% rate a base of 1000.30 gives 190.057, which becomes 190.06 with a step of
// 0.01 and 190 with a step of 1.
void TSSER::ObliczPodatek(TPFKwotowe* pPodatek, TPFEnum* pWybor, TPFKwotowe* pZmniejszajaca, TPFKwotowe* pPodstawa,
                          double pKrok) {
  // A blank base clears the tax whatever the choice is. This comes before the test for a typed
  // value, so a typed tax is cleared here as well.
  if (pPodstawa->Empty()) {
    pPodatek->SetEmpty(true);
    return;
  }
  const Currency podstawa = Z(pPodstawa);
  // Indexes 0 and 1 rely on the order in which TSposobOpodatkowania adds its options.
  if (Zaznaczone(pWybor->GetItems(0))) {
    Currency zmniejszajaca;
    const Currency podatek = PodatekWgSkali(podstawa, zmniejszajaca, pKrok);
    pZmniejszajaca->SetValue(zmniejszajaca);
    pPodatek->SetValue(podatek);
  } else if (Zaznaczone(pWybor->GetItems(1))) {
    pPodatek->SetValue(RoundByTypeCurr(rtNearest, podstawa.ToExtended() * 0.19L, pKrok));
  } else if (pPodatek->GetLastUpdateBy() != lubExternal) {
    // Legal persons or no choice: only a typed value stays.
    pPodatek->SetEmpty(true);
    pPodatek->SetIsResultField(false);
  }
}

// Computes the one box it is given and returns. Values shared by several branches are read below
// the branches of the boxes they come from, so that no box reads its own value while it is being
// computed. Keep that order when adding a branch or moving a shared value.
void TSSER::Oblicz(TFormNode* pPole) {
  // Entries compute nothing (and read nothing).
  if (std::find(FObliczane.begin(), FObliczane.end(), pPole) == FObliczane.end()) return;
  // The choices that PIT-36 fixes.
  if (pPole == SSER_InformacjaOSkaladajacym || pPole == SSER_pp1PodatekOdDochodu || pPole == SSER_pp1Podatek) {
    // Index 0 means natural persons in the first box and the tax scale in the other two. For any
    // other main form the choice made by the user is left alone.
    if (WlascicielPIT36()) static_cast<TPFEnum*>(pPole)->SetValue(0);
    return;
  }
  // Passing std::nullopt asks for a blank box and passing an amount for that amount. The cast is
  // not checked at run time, so this helper may be used just in branches whose box holds an
  // amount.
  auto ustaw = [pPole](const KwotaPola& k) { UstawKwote(static_cast<TPFKwotowe*>(pPole), k); };

  // Aid and costs.
  if (pPole == SSER_LacznaWartoscPomocyWOkresieOdDo) {
    return ustaw(Suma({Kwota(SSER_ZwolnienieWPodatkuDochodowymWOkresieOdDo),
                       Kwota(SSER_UlgaPodatekOdNieruchomosciWOkresieOdDo), Kwota(SSER_InnaPomocWOkresieOdDo)}));
  }
  if (pPole == SSER_LacznaWartoscPomocyRokPodatkowy) {
    return ustaw(Suma({Kwota(SSER_ZwolnienieWPodatkuDochodowymRokPodatkowy),
                       Kwota(SSER_UlgaPodatekOdNieruchomosciRokPodatkowy), Kwota(SSER_InnaPomocRokPodatkowy)}));
  }
  if (pPole == SSER_LacznaWartoscPomocyRokZlozeniaInformacji) {
    return ustaw(
        Suma(Kwota(SSER_UlgaPodatekOdNieruchomosciRokZlozeniaInformacji), Kwota(SSER_InnaPomocRokZlozeniaInformacji)));
  }
  // Total aid over the three periods, used by the intensity and by the aid still available. It
  // stands below the branches of the three totals because it reads them. It may hold no value, and
  // the branches below test for that.
  const KwotaPola pomoc =
      Suma({Kwota(SSER_LacznaWartoscPomocyWOkresieOdDo), Kwota(SSER_LacznaWartoscPomocyRokPodatkowy),
            Kwota(SSER_LacznaWartoscPomocyRokZlozeniaInformacji)});
  if (pPole == SSER_LacznaWartoscKosztow) {
    return ustaw(Suma({Kwota(SSER_KosztZakupSrodkowTrwalych), Kwota(SSER_KosztRozbudowaSrodkowTrwalych),
                       Kwota(SSER_KosztWytworzenieWartNiematerialnych), Kwota(SSER_KosztWniesionyWklad)}));
  }
  if (pPole == SSER_IntensywnoscPomocy) {
    const Currency koszty = Z(SSER_LacznaWartoscKosztow);
    long double intensywnosc = 0;
    if (pomoc && koszty > Currency()) {
      // The percentage is scaled by a further 100 before rounding to keep two decimal places. Aid
      // of 1000 on costs of 3000 gives 3333.33, rounded to 3333 and divided to 33.33. Without aid
      // or with costs not above 0 the division is skipped and the intensity is 0 rather than
      // blank.
      intensywnosc = std::round(pomoc->ToExtended() * 100 / koszty.ToExtended() * 100) / 100;
    }
    SSER_IntensywnoscPomocy->SetValue(intensywnosc);
    return;
  }
  if (pPole == SSER_MaxWartoscPomocy) {
    // The result stays blank when both inputs are blank, and one of them is enough to produce a
    // figure. Costs of 200000 with an intensity of 50 give 100000.
    if (SSER_LacznaWartoscKosztow->Empty() && SSER_MaxIntensywnoscPomocy->Empty()) return ustaw(std::nullopt);
    return ustaw(Grosze(Z(SSER_LacznaWartoscKosztow).ToExtended() * SSER_MaxIntensywnoscPomocy->GetValue() / 100));
  }
  if (pPole == SSER_ppWartoscPomocyDoWykorzystania) {
    if (!pomoc && SSER_MaxWartoscPomocy->Empty()) return ustaw(std::nullopt);
    // Aid already received is taken off the maximum and the result stops at 0. With a maximum of
    // 100000, aid of 30000 leaves 70000 and aid of 120000 leaves 0.
    return ustaw(Max0(Z(SSER_MaxWartoscPomocy) - Wartosc(pomoc)));
  }

  // Zone income and the aid it uses.
  if (pPole == SSER_PoniesioneStratyNieodliczoneWSSER) {
    const KwotaPola wpis = Kwota(SSER_ppPoniesioneStratyNieodliczoneWSSER);
    if (!wpis) return ustaw(std::nullopt);
    const Currency dochod = Z(SSER_DochodSSENaPodstZezwolenia);
    // The message is added here in the value pass, where the typed loss and the income that limits
    // it are both at hand. It quotes the typed amount and the number of the income box.
    if (*wpis > dochod && CheckAllErrors()) {
      SSER_PoniesioneStratyNieodliczoneWSSER->AddErr(
          errInfo,
          Msg("Równowartość strat poniesionych na tej działalności nieodliczonych w informacjach SSE-R składanych "
              "za poprzednie lata podatkowe (tj. kwota %f zł) została ograniczona do wartości wykazanej w poz. %s."),
          {wpis->ToExtended(), SSER_DochodSSENaPodstZezwolenia->NumerPola()});
    }
    // The loss can be deducted up to the zone income: a typed loss of 800 with an income of 500
    // gives 500.
    return ustaw(std::min(*wpis, dochod));
  }
  if (pPole == SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty) {
    if (!Wypelnione({SSER_DochodSSENaPodstZezwolenia, SSER_PoniesioneStratyNieodliczoneWSSER})) {
      return ustaw(std::nullopt);
    }
    // The loss read here is the one already limited to the income by the branch above, not the
    // typed one.
    return ustaw(Max0(Z(SSER_DochodSSENaPodstZezwolenia) - Z(SSER_PoniesioneStratyNieodliczoneWSSER)));
  }
  if (pPole == SSER_PodatekOdDochodu) {
    // This tax is rounded to 0.01, unlike the tax on the settlement for the zone fund, which is
    // rounded to whole units.
    return ObliczPodatek(SSER_PodatekOdDochodu, SSER_pp1PodatekOdDochodu, SSER_KwZmniejszajacaPodatekDlaDochodu,
                         SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty, 0.01);
  }
  // The next three branches compare the entered available aid with the tax on zone income. Aid of
  // 100 and tax of 80 leave 20 of aid, no excess and 80 of exempt tax. Aid of 100 and tax of 130
  // leave no aid, an excess of 30 and 100 of exempt tax.
  const Currency b34 = Z(SSER_WartoscPomocyDoWykorzystania), b38 = Z(SSER_PodatekOdDochodu);
  // Without this flag two blank inputs would read as 0 and 0 and fill the three boxes with zeros.
  const bool brak34i38 = !Wypelnione({SSER_WartoscPomocyDoWykorzystania, SSER_PodatekOdDochodu});
  if (pPole == SSER_DopuszczalnaPomoc) {
    if (brak34i38) return ustaw(std::nullopt);
    return ustaw(b38 <= b34 ? b34 - b38 : Currency());
  }
  if (pPole == SSER_PodatekPrzekrIntensywnoscPomocy) {
    if (brak34i38) return ustaw(std::nullopt);
    // Equal aid and tax give 0 both here and in the remaining aid, and the whole tax is then
    // exempt.
    return ustaw(b34 <= b38 ? b38 - b34 : Currency());
  }
  if (pPole == SSER_PodatekOdDochoduZwolnionego) {
    if (brak34i38) return ustaw(std::nullopt);
    return ustaw(b38 <= b34 ? b38 : b34);
  }
  if (pPole == SSER_DochodZwolniony) {
    if (!Wypelnione({SSER_WartoscPomocyDoWykorzystania, SSER_DochodSSENaPodstZezwolenia,
                     SSER_PoniesioneStratyNieodliczoneWSSER, SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty,
                     SSER_PodatekOdDochodu, SSER_DopuszczalnaPomoc, SSER_PodatekOdDochoduZwolnionego})) {
      return ustaw(std::nullopt);
    }
    const Currency b35 = Z(SSER_DochodSSENaPodstZezwolenia), b37 = Z(SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty);
    const Currency b41 = Z(SSER_PodatekOdDochoduZwolnionego);
    // The order of the cases matters. No available aid means no exempt income. If some aid is left
    // after the tax, the aid covers that tax in full and the whole zone income is exempt, with the
    // part offset by the loss included.
    if (b34 == Currency()) return ustaw(Currency());
    if (Z(SSER_DopuszczalnaPomoc) > Currency()) return ustaw(b35);
    // Reached when the tax uses up the aid. The three tests also keep a zero tax out of the
    // division in Proporcja.
    if (b41 > Currency() && b38 > Currency() && b37 > Currency()) {
      // The exempt part of the tax is turned back into income, the deducted loss is added, and the
      // sum is limited to the zone income. With income of 250, a loss of 50, tax of 38 on the
      // remaining 200 and exempt tax of 19, it gives 19 × 200 / 38 + 50 = 150.
      return ustaw(std::min(Proporcja(b41, b37, b38) + Z(SSER_PoniesioneStratyNieodliczoneWSSER), b35));
    }
    return ustaw(Currency());
  }

  // Settlement for the zone fund.
  const bool duzy = Zaznaczone(SSER_InformacjaOPrzedsiebiorcy->Duzym);
  if (pPole == SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds) {
    // Stays blank for a small or medium enterprise and when no size is chosen.
    if (!duzy || !Wypelnione({SSER_DochodSSENaPodstZezwolenia, SSER_DochodZwolniony})) return ustaw(std::nullopt);
    const Currency b35 = Z(SSER_DochodSSENaPodstZezwolenia), b42 = Z(SSER_DochodZwolniony);
    // What is left of the zone income after the exempt part: 250 less 150 gives 100.
    return ustaw(b42 <= b35 ? b35 - b42 : Currency());
  }
  if (pPole == SSER_DochodNieobjetyRozliczeniem) {
    // A large enterprise takes the computed sub-box and a small or medium one takes the typed one.
    // When no size is chosen the box stays blank, even if one of the sub-boxes holds an amount.
    if (duzy) return ustaw(Kwota(SSER_ppDochodNieobjetyRozliczeniemDuzyPrzeds));
    if (Zaznaczone(SSER_InformacjaOPrzedsiebiorcy->Malym) || Zaznaczone(SSER_InformacjaOPrzedsiebiorcy->Srednim)) {
      return ustaw(Kwota(SSER_ppDochodNieobjetyRozliczeniemMalyLubSredniPrzeds));
    }
    return ustaw(std::nullopt);
  }
  const KwotaPola b43 = Kwota(SSER_DochodNieobjetyRozliczeniem);
  // Needed because a typed 0% and a blank percentage would otherwise be treated alike in the
  // branch for the unassigned loss.
  const bool jest45 = !SSER_WielkoscZwolnieniaProcentowo->Empty();
  const long double b45 = SSER_WielkoscZwolnieniaProcentowo->GetValue();
  if (pPole == SSER_DochodJakiBylbyMozliwyDoZwolnienia) {
    if (!b43 || *b43 == Currency()) return ustaw(std::nullopt);
    // With no percentage above 0 the amount is used instead, limited to the income. For an income
    // of 1000, a percentage of 60 gives 600, while a blank percentage and an amount of 1200 give
    // 1000. If neither is above 0 the result is blank.
    if (!(b45 > 0)) {
      const Currency b46 = Z(SSER_WielkoscZwolnieniaKwotowo);
      if (!(b46 > Currency())) return ustaw(std::nullopt);
      return ustaw(std::min(*b43, b46));
    }
    return ustaw(Grosze(b43->ToExtended() * b45 / 100));
  }
  if (pPole == SSER_DochodJakiNiePodlegalbyZwolnieniu) {
    if (!Wypelnione({SSER_DochodNieobjetyRozliczeniem, SSER_DochodJakiBylbyMozliwyDoZwolnienia})) {
      return ustaw(std::nullopt);
    }
    // Income of 1000 with 600 exempt leaves 400. An exempt part larger than the income gives 0.
    return ustaw(Max0(Wartosc(b43) - Z(SSER_DochodJakiBylbyMozliwyDoZwolnienia)));
  }
  if (pPole == SSER_StrataNiePrzypisanaDoDochodu) {
    const KwotaPola b44 = Kwota(SSER_StrataRokPodatkowy);
    // The loss is split by the same percentage as the income: a loss of 500 at 60% leaves 200
    // unassigned to the exempt part. A typed 0% leaves the whole loss, whereas a blank percentage
    // or 100% leaves the box blank.
    if (b44 && *b44 > Currency() && jest45 && b45 < 100) return ustaw(Grosze(b44->ToExtended() * (1 - b45 / 100)));
    return ustaw(std::nullopt);
  }
  // Covers the four boxes that are netted below, so the income and the loss become blank or filled
  // together.
  const bool brak48do51 = !Wypelnione({SSER_DochodJakiNiePodlegalbyZwolnieniu, SSER_StrataNiePrzypisanaDoDochodu,
                                       SSER_DochodInnaDzialalnosc, SSER_StrataInnaDzialalnosc});
  // Other income is joined with the non-exempt zone income, and other losses with the unassigned
  // zone loss. The two boxes that follow show the two sides of the difference, so at most one of
  // them is above 0. Income of 500 and losses of 200 give an income of 300 and a loss of 0.
  const Currency dochody = Z(SSER_DochodInnaDzialalnosc) + Z(SSER_DochodJakiNiePodlegalbyZwolnieniu);
  const Currency straty = Z(SSER_StrataInnaDzialalnosc) + Z(SSER_StrataNiePrzypisanaDoDochodu);
  if (pPole == SSER_Dochod) return ustaw(brak48do51 ? KwotaPola() : KwotaPola(Max0(dochody - straty)));
  if (pPole == SSER_StrataPrzedZmniejszeniamiZwiekszeniami) {
    return ustaw(brak48do51 ? KwotaPola() : KwotaPola(Max0(straty - dochody)));
  }
  if (pPole == SSER_UlgaOdDochodu) {
    const KwotaPola wpis = Kwota(SSER_ppUlgaOdDochodu);
    // A relief of 500 with an income of 300 is entered as 300. The message about the reduction
    // comes from Sprawdz.
    return ustaw(wpis ? KwotaPola(std::min(*wpis, Z(SSER_Dochod))) : KwotaPola());
  }
  const bool brak52do55 = !Wypelnione({SSER_Dochod, SSER_StrataPrzedZmniejszeniamiZwiekszeniami, SSER_UlgaOdDochodu,
                                       SSER_KwotaZwiekszajacaPodstOpodatkowania});
  const Currency b52 = Z(SSER_Dochod), b53 = Z(SSER_StrataPrzedZmniejszeniamiZwiekszeniami);
  const Currency b54 = Z(SSER_UlgaOdDochodu), b55 = Z(SSER_KwotaZwiekszajacaPodstOpodatkowania);
  if (pPole == SSER_PodstawaOpodatkowania) {
    if (brak52do55) return ustaw(std::nullopt);
    // With income present the relief lowers the base and the increasing amount raises it: 300 −
    // 300 + 50 gives 50.
    if (b52 > Currency()) return ustaw(Max0(b52 - b54 + b55));
    // With no income the increasing amount has to cover the loss and the relief first, and the
    // base is what remains of it. An increase of 100 against a loss of 60 gives 40, and against a
    // loss of 120 it gives 0.
    const Currency reszta = b55 - (b54 + b53);
    return ustaw(b55 >= b53 && reszta >= Currency() ? reszta : Currency());
  }
  // The opposite side of the base: a loss of 60 with an increase of 20 leaves 40, and a positive
  // base leaves no loss.
  if (pPole == SSER_Strata) return ustaw(brak52do55 ? KwotaPola() : KwotaPola(Max0(b54 + b53 - (b55 + b52))));
  if (pPole == SSER_Podatek) {
    // The step of 1 rounds this tax to whole units.
    return ObliczPodatek(SSER_Podatek, SSER_pp1Podatek, SSER_KwZmniejszajacaPodatek, SSER_PodstawaOpodatkowania, 1);
  }
  if (pPole == SSER_OdliczeniaOdPodatku) {
    const KwotaPola wpis = Kwota(SSER_ppOdliczeniaOdPodatku);
    // Deductions are limited to the tax, so that they cannot turn it negative in the next branch.
    return ustaw(wpis ? KwotaPola(std::min(*wpis, Z(SSER_Podatek))) : KwotaPola());
  }
  if (pPole == SSER_PodatekPrzyUwzglZwolnien) {
    if (!Wypelnione({SSER_Podatek, SSER_OdliczeniaOdPodatku})) return ustaw(std::nullopt);
    // Needs no lower limit of its own, since the deductions were limited to the tax in the branch
    // above.
    return ustaw(Z(SSER_Podatek) - Z(SSER_OdliczeniaOdPodatku));
  }
  if (pPole == SSER_PodatekNaRachFunduszuStrefowego) {
    if (!Wypelnione({SSER_NaleznyPodatek, SSER_PodatekPrzyUwzglZwolnien})) return ustaw(std::nullopt);
    // The tax due and paid, less the tax that would be due with the exemptions: 1000 less 700
    // gives 300. If the second amount is the larger one the result is 0.
    return ustaw(Max0(Z(SSER_NaleznyPodatek) - Z(SSER_PodatekPrzyUwzglZwolnien)));
  }

  // Annex counts.
  if (pPole == SSER_IloscSSEA || pPole == SSER_IloscSSERA) {
    // The first operand is cast to the common base class so that both arms of the conditional have
    // a usable common type.
    TFormulDataList* lista = pPole == SSER_IloscSSEA ? static_cast<TFormulDataList*>(SSEAy) : SSERAy;
    auto* ilosc = static_cast<TPFNumeryczne*>(pPole);
    const int n = lista->Count();
    if (n == 0) {
      // With no annexes attached the box is left blank instead of showing 0.
      ilosc->SetEmpty(true);
    } else {
      ilosc->SetValue(n);
    }
  }
}

// Words the message for a count that does not match the list. The comparison itself is left to the
// caller, and this method just tells apart the case with annexes attached and the case with none.
// The caller receives ownership of the error.
std::unique_ptr<TError> TSSER::KomunikatIlosci(TFormNode* pPole) {
  const bool a = pPole == SSER_IloscSSEA;
  TFormulDataList* lista = a ? static_cast<TFormulDataList*>(SSEAy) : SSERAy;
  const QString symbol = a ? QStringLiteral("SSE/A") : QStringLiteral("SSE-R/A");
  QString tekst;
  if (lista->Count() > 0) {
    tekst = QStringLiteral("Podano liczbę załączników niezgodną z ilością faktycznie załączonych ") + symbol +
            QStringLiteral(" do tego SSE-R.");
  } else if (static_cast<TPFNumeryczne*>(pPole)->GetValue() > 0) {
    tekst = QStringLiteral("Podano liczbę załączników ") + symbol +
            QStringLiteral(" a faktycznie nie załączono do zestawu żadnego załącznika ") + symbol + QLatin1Char('.');
  } else {
    // With no annexes and no positive count there is nothing to report, so the caller must accept
    // a null result.
    return nullptr;
  }
  return std::make_unique<TError>(errHigh, TUserMsg{tekst, QString()});
}

// --- the annex: the check pass ------------------------------------------------------------

void TSSER::Sprawdz(TFormNode* pPole) {
  const bool all = CheckAllErrors();
  // Adds a message of low severity to the box being checked when the condition holds. The
  // condition is evaluated by the caller even if CheckAllErrors is off, so it has to be valid to
  // evaluate at any time.
  auto brak = [pPole, all](bool pWarunek, const char* pTekst) {
    if (all && pWarunek) pPole->AddErr(errLow, Msg(pTekst));
  };
  if (pPole == SSER_ZaRokPodatkowyOd) return brak(SSER_ZaRokPodatkowyOd->Empty(), "Nie podano daty \"Od\".");
  if (pPole == SSER_ZaRokPodatkowyDo) {
    brak(SSER_ZaRokPodatkowyDo->Empty(), "Nie podano daty \"Do\".");
    // Dates are compared as whole days, so a time of day held in a value cannot make two equal
    // dates look reversed. The same day in both boxes is accepted. With either date blank there is
    // nothing to compare.
    if (all && !SSER_ZaRokPodatkowyOd->Empty() && !SSER_ZaRokPodatkowyDo->Empty() &&
        std::floor(SSER_ZaRokPodatkowyOd->GetValue()) > std::floor(SSER_ZaRokPodatkowyDo->GetValue())) {
      pPole->AddErr(errMid, Msg("Data \"Do\" jest wcześniejsza od daty \"Od\" - popraw wprowadzone dane."));
    }
    return;
  }
  if (pPole == SSER_InformacjaOSkaladajacym) {
    return brak(BrakWyboru(SSER_InformacjaOSkaladajacym),
                "Nie podano czy składający informację jest podatnikiem podatku dochodowego od osób fizycznych / "
                "prawnych.");
  }
  if (pPole == SSER_InformacjaOPrzedsiebiorcy) {
    // The size of the enterprise is asked for when the option for natural persons is chosen, and a
    // missing size is not reported otherwise.
    return brak(BrakWyboru(SSER_InformacjaOPrzedsiebiorcy) && Zaznaczone(SSER_InformacjaOSkaladajacym->Fizycznych),
                "Nie podano czy składana informacja dotyczy przedsiębiorcy będącego w dniu wejścia w życie ustawy "
                "małym / średnim / dużym przedsiębiorcą.");
  }
  if (pPole == SSER_KodStrefyEkonomicznejDG) {
    return brak(Pusty(SSER_KodStrefyEkonomicznejDG),
                "Nie podano kodu strefy ekonomicznej, na której terenie podatnik prowadzi działalność gospodarczą.");
  }
  if (pPole == SSER_NumerZezwolenia) return brak(Pusty(SSER_NumerZezwolenia), "Nie podano numeru zezwolenia.");
  if (pPole == SSER_DataWydaniaZezwolenia) {
    return brak(SSER_DataWydaniaZezwolenia->Empty(), "Nie podano daty wydania zezwolenia.");
  }
  if (pPole == SSER_DataRozpoczeciaDzialalnosci) {
    return brak(SSER_DataRozpoczeciaDzialalnosci->Empty(), "Nie podano daty rozpoczęcia działalności.");
  }
  if (pPole == SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5) {
    return brak(BrakWyboru(SSER_DzialalnoscSektorMotoryzacyjnyArt5Ust5),
                "Nie podano czy podatnik prowadzi działalność w sektorze motoryzacyjnym w rozumieniu art. 5 ust. 5 "
                "ustawy.");
  }
  // Shared by two opposite checks. Amounts without a description are reported on the description
  // box, and a description without amounts is reported on the last of the three amount boxes.
  const bool inneKwoty =
      Wypelnione({SSER_InnaPomocWOkresieOdDo, SSER_InnaPomocRokPodatkowy, SSER_InnaPomocRokZlozeniaInformacji});
  if (pPole == SSER_InnaPomoc) return brak(inneKwoty && Pusty(SSER_InnaPomoc), "Nie wymieniono innych form pomocy.");
  if (pPole == SSER_InnaPomocRokZlozeniaInformacji) {
    // Attached to one amount box so that the message appears once and not three times. Its text
    // names the range from the first amount box to the last.
    if (all && !inneKwoty && !Pusty(SSER_InnaPomoc)) {
      pPole->AddErr(errLow, Msg("Wymieniono inne formy pomocy a nie podano kwot w poz. %s - %s."),
                    {SSER_InnaPomocWOkresieOdDo->NumerPola(), SSER_InnaPomocRokZlozeniaInformacji->NumerPola()});
    }
    return;
  }
  if (pPole == SSER_WartoscPomocyDoWykorzystania) {
    // Asks for the entry when the formula has produced a value, including 0. If the formula box is
    // blank there is nothing to copy and no message.
    return brak(!SSER_ppWartoscPomocyDoWykorzystania->Empty() && SSER_WartoscPomocyDoWykorzystania->Empty(),
                "Nie wpisano wartości pomocy do wykorzystania.");
  }
  if (pPole == SSER_pp1PodatekOdDochodu) {
    // A missing choice matters once there is an income to tax, so the message waits until the base
    // is filled.
    return brak(!SSER_DochodSSENaPodstZezwoleniaPoOdliczeniuStraty->Empty() && BrakWyboru(SSER_pp1PodatekOdDochodu),
                kBrakSposobu);
  }
  if (pPole == SSER_pp1Podatek) {
    return brak(!SSER_PodstawaOpodatkowania->Empty() && BrakWyboru(SSER_pp1Podatek), kBrakSposobu);
  }
  if (pPole == SSER_WielkoscZwolnieniaKwotowo) {
    // Unlike the other messages in this method, this one does not depend on CheckAllErrors. A
    // typed 0 still counts as filled, so it can take part in the conflict.
    if (!SSER_WielkoscZwolnieniaKwotowo->Empty() && !SSER_WielkoscZwolnieniaProcentowo->Empty()) {
      pPole->AddErr(errLow, Msg("Podano wielkość zwolnienia dochodu, jaka przysługiwałaby podatnikowi na podstawie "
                                "przepisów o specjalnych strefach ekonomicznych w brzmieniu obowiązującym w dniu 31 "
                                "grudnia 2000 r. zarówno kwotowo jak i procentowo. Nie wypełnia się jednocześnie obu "
                                "pozycji."));
    }
    return;
  }
  if (pPole == SSER_ppUlgaOdDochodu) {
    const KwotaPola wpis = Kwota(SSER_ppUlgaOdDochodu);
    // Repeats the comparison behind the limit applied in Oblicz. The typed amount is quoted
    // because the parent box shows just the reduced one. A relief equal to the income passes
    // without a message.
    if (all && wpis && *wpis > Z(SSER_Dochod)) {
      pPole->AddErr(errInfo,
                    Msg("Kwotę ulgi od dochodu/przychodu (tj. kwotę %f zł) skorygowano do wysokości "
                        "dochodu."),
                    {wpis->ToExtended()});
    }
    return;
  }
  if (pPole == SSER_ppOdliczeniaOdPodatku) {
    const KwotaPola wpis = Kwota(SSER_ppOdliczeniaOdPodatku);
    // Works like the check of the relief above, with the tax as the limit in place of the income.
    if (all && wpis && *wpis > Z(SSER_Podatek)) {
      pPole->AddErr(errInfo,
                    Msg("Kwotę odliczeń od podatku (tj. kwotę %f zł) skorygowano do wysokości podatku "
                        "obliczonego od podstawy opodatkowania."),
                    {wpis->ToExtended()});
    }
    return;
  }
}

// --- rebuilding the annexes -----------------------------------------------------------------

void TSSER::RecreateZalaczniki(TXmlElement pNode) {
  // The annex elements are collected first and then rebuilt one by one, each in the list that
  // matches its element name. Every new annex is created before its content is loaded into it.
  std::vector<TXmlElement> elementy;
  GetZalacznikiNodes(pNode, elementy);
  for (const TXmlElement& e : elementy) {
    const QString nazwa = e.NodeName();
    TFormNode* zalacznik = nullptr;
    if (nazwa == Klasa::SSEA) {
      zalacznik = SSEAy->AddSSEA();
    } else if (nazwa == Klasa::SSERA) {
      zalacznik = SSERAy->AddSSERA();
    } else {
      // Elements with other names are skipped, so they neither create an annex nor stop the loop.
      continue;
    }
    // Nothing is loaded when the list gave back no annex to load into.
    if (zalacznik) zalacznik->LoadFromNode(e, 0);
  }
}

// Registers the annex class together with the two annexes that can be attached to it, so that one
// call makes the whole group known to the set. A null set is ignored.
void RejestrujSSER(TZestawFormularzy* pZestaw) {
  if (!pZestaw) return;
  pZestaw->RegisterFormularzClass(ZalacznikClass<TSSER>());
  RejestrujSSEA(pZestaw);
  RejestrujSSERA(pZestaw);
}
