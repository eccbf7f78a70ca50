/*
 * Fills one person's business section: child boxes take amounts from the annexes, the revenue,
 * cost and advance boxes add their children, and WynikDG works out the income and the loss. With
 * no art. 44 ust. 7a flag set, domestic amounts come from the first PIT/B and the result is
 * revenue against costs. With a flag set, they come from the first PIT/Z, whose own result is
 * combined with the add-back. Parent boxes and WynikDG read stored values, so the boxes they read
 * must be calculated first. On a PIT-37 the calculated amounts are emptied.
 */
#include "forms/pit36/TPIT36_DGMalzonkow.h"

#include "engine/TFormulDataList.h"
#include "forms/pit36/TPIT36_NajemMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace {
// Puts the section's name on the first line of a caption and the word for the box on the second.
QString Pole(const QString& pSlowo) { return DochodyDGCaption() + QStringLiteral("\r\n") + pSlowo; }
}  // namespace

QString DochodyDGCaption() { return QStringLiteral("Pozarolnicza działalność gospodarcza"); }

void TPIT36_PrzychDG::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  auto* kolumna = GetContextClass<TFormulKogoData>();
  const QString p = dochody::SlowoOsoby(kolumna);
  KOLTAR_MEMBER(PIT36_pp1PrzychDG, TPIT36_pp1PrzychDG, this,
                QStringLiteral("Przychód z pozarolniczej działalności gospodarczej uzyskany na terytorium RP "
                               "wykazany w informacji PIT/B"),
                true);
  // This caption is built again in TPIT36_pp2PrzychDG::DoCalculate, so a change of wording has to
  // be made in both places.
  KOLTAR_MEMBER(PIT36_pp2PrzychDG, TPIT36_pp2PrzychDG, this,
                QStringLiteral("Kwoty zwiększające przychód z tytułu utraty przez ") + p +
                    QStringLiteral(" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia "
                                   "9 listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)"),
                true);
  KOLTAR_MEMBER(PIT36_pp3PrzychDG, TPIT36_pp3PrzychDG, this,
                QStringLiteral("Przychód z pozarolniczej działalności gospodarczej uzyskany z zagranicy (z metodą "
                               "proporcjonalną) wykazany w informacji PIT/ZG (te same kwoty wykazane w PIT/B)"),
                true);
  KOLTAR_MEMBER(PIT36_DochodPITZArt44Ust7A, TPIT36_DochodPITZArt44Ust7A, this,
                QStringLiteral("Dochód wynikający z zeznania PIT/Z pomniejszony o różnicę przychodu z zagranicy i "
                               "kosztów z zagranicy wykazanych na PIT/B"),
                true);
}

void TPIT36_KosztyDG::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36_pp1KosztyDG, TPIT36_pp1KosztyDG, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                               "uzyskanych na terytorium RP wykazane w informacji PIT/B"),
                true);
  KOLTAR_MEMBER(PIT36_pp2KosztyDG, TPIT36_pp2KosztyDG, this,
                QStringLiteral("Kwota kosztów uzyskania przychodu - poniesionych w celu osiągnięcia przychodów "
                               "uzyskanych z zagranicy wykazanych w informacji PIT/ZG (te same kwoty wykazane w "
                               "PIT/B)"),
                true);
  KOLTAR_MEMBER(PIT36_StrataPITZArt44Ust7A, TPIT36_StrataPITZArt44Ust7A, this,
                QStringLiteral("Strata wynikająca z zeznania PIT/Z pomniejszona o różnicę przychodu z zagranicy i "
                               "kosztów z zagranicy wykazanych na PIT/B"),
                true);
}

void TPIT36_ZalDG::InitializeChilds() {
  TKwotaCNieujemna::InitializeChilds();
  auto* kolumna = GetContextClass<TFormulKogoData>();
  // The word is the subject of "obliczał" in the second caption, hence the nominative. Without a
  // column PersonWord gets false, the same as for the spouse.
  const QString p = TFormulKogoData::PersonWord(kolumna && kolumna->PodatnikOnForm(), dekMianKtoCo);
  KOLTAR_MEMBER(PIT36_pp1ZalDG, TPIT36_pp1ZalDG, this,
                QStringLiteral("Suma należnych zaliczek\r\nUWAGA! Zaliczki z najmu i działalności gosp. należy "
                               "wpisać jako jedną kwotę w poz. Suma należnych zaliczek lub poz. Najem lub "
                               "dzierżawa-Należna zaliczka, w tym zaliczka pobrana przez płatnika - patrz "
                               "objaśnienia.\r\n(wybierz właściwe podpole)"),
                true);
  KOLTAR_MEMBER(PIT36_pp2ZalDG, TPIT36_pp2ZalDG, this,
                QStringLiteral("Kwota zaliczek, jeśli ") + p +
                    QStringLiteral(" obliczał zaliczkę metodą uproszczoną lub korzystał w roku podatkowym ze "
                                   "zwolnienia (art. 44 ust. 7a ustawy)\r\n(wybierz właściwe podpole)"),
                true);
}

// WynikDG and the checks go straight through these pointers to the boxes and their children, so
// each box has to be created here before any calculation runs.
void TPIT36_DG::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36_PrzychDG, TPIT36_PrzychDG, this, Pole(QStringLiteral("Przychód")), true);
  KOLTAR_MEMBER(PIT36_KosztyDG, TPIT36_KosztyDG, this, Pole(QStringLiteral("Koszty uzyskania przychodów")), true);
  KOLTAR_MEMBER(PIT36_DochodDG, TPIT36_DochodDG, this, Pole(QStringLiteral("Dochód")), true);
  // Has the same caption as PIT36_DochodDG above, so tell the two apart by member or box number,
  // not by caption.
  KOLTAR_MEMBER(PIT36_DochodDGZwol, TPIT36_DochodDGZwol, this, Pole(QStringLiteral("Dochód")), true);
  KOLTAR_MEMBER(PIT36_StrataDG, TPIT36_StrataDG, this, Pole(QStringLiteral("Strata")), true);
  KOLTAR_MEMBER(PIT36_ZalDG, TPIT36_ZalDG, this,
                Pole(QStringLiteral("Należna zaliczka, w tym zaliczka pobrana przez płatnika")), true);
}

// --- rules ------------------------------------------------------------------------------------


namespace Klasa = Tq2017::Klasa;

using namespace PITSkala;
using namespace Tq2017;

namespace {

// Finds the section from any box inside it. The result can be null when the node lies outside a
// section, which WynikDG and the checks that use the section test for.
TPIT36_DG* SekcjaDG(const TFormNode* pNode) { return pNode->GetContextClass<TPIT36_DG>(); }

// The boxes of the annexes, by their member paths.
const QString kPITB_KrajPrzych = QStringLiteral("PITB_LaczneKwoty.PITB_LacznyPrzych.PITB_ppKrajLacznyPrzych");
const QString kPITB_ZagrPrzych = QStringLiteral("PITB_LaczneKwoty.PITB_LacznyPrzych.PITB_ppZagrLacznyPrzych");
const QString kPITB_KrajKoszty = QStringLiteral("PITB_LaczneKwoty.PITB_LaczneKoszty.PITB_ppKrajLaczneKoszty");
const QString kPITB_ZagrKoszty = QStringLiteral("PITB_LaczneKwoty.PITB_LaczneKoszty.PITB_ppZagrLaczneKoszty");
// The two PIT/ZG paths go to zalaczniki::Suma, while the PIT/B paths above are read with
// zalaczniki::Kwota from the first PIT/B.
const QString kPITZG_Przych = QStringLiteral("PIT36.DG.PITZG_BDochodDG.PITZG_ppBPrzychDG");
const QString kPITZG_Koszty = QStringLiteral("PIT36.DG.PITZG_BDochodDG.PITZG_ppBKosztyDG");

// The person's first PIT/Z: its part with the exempt income separated and
// its art. 44 ust. 7f part.
struct TPITZOsoby {
  TFormNode* Zalacznik = nullptr;
  TFormNode* CzescZwolnienia = nullptr;
  TFormNode* CzescDoliczenia = nullptr;
  // The flag picks the part and pCzlon is looked up inside that part, so the two must always
  // change together: a name from one part does not belong with the other. Inside this struct the
  // method hides the caption helper of the same name.
  KwotaPola Pole(bool pDoliczenie, const char* pCzlon) const {
    return zalaczniki::KwotaPod(pDoliczenie ? CzescDoliczenia : CzescZwolnienia, QLatin1String(pCzlon));
  }
  // Income and loss of the part the flags select (the exemption year before
  // the five years after it).
  KwotaPola Dochod(bool pPiecLat) const {
    return Pole(pPiecLat, pPiecLat ? "PITZ_LacznyDochodArt44Ust7f" : "PITZ_LacznyDochod");
  }
  KwotaPola Strata(bool pPiecLat) const {
    return Pole(pPiecLat, pPiecLat ? "PITZ_LacznaStrataArt44Ust7f" : "PITZ_LacznaStrata");
  }
};
// Looks the annex up afresh on each call, so nothing goes stale when annexes are added or removed.
// The pointers are borrowed from the form tree and must not be deleted or kept. Without a PIT/Z
// all three stay null, and callers test Zalacznik where that matters.
TPITZOsoby PITZ(const TFormNode* pPole) {
  TPITZOsoby z;
  z.Zalacznik = zalaczniki::Pierwszy(pPole, Klasa::PITZ);
  if (z.Zalacznik) {
    z.CzescZwolnienia = z.Zalacznik->FindMember(QStringLiteral("PITZ_DaneDotyczacePozarolniczejDzialalnosciGospodarczej"));
    z.CzescDoliczenia = z.Zalacznik->FindMember(QStringLiteral("PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy"));
  }
  return z;
}

// An empty amount and a filled 0 both count as not positive; code that has to tell them apart uses
// has_value() instead.
bool Dodatnia(const KwotaPola& a) { return a && a->Raw() > 0; }

// A carried box on a PIT-37, or in a column whose data the return does not
// take: the box is emptied on a PIT-37 and left alone in the closed column.
bool Pomin(TPFKwotowe* pPole) {
  // True means that the box has just been emptied and the caller must return at once, or it would
  // fill the box again. False means that nothing was touched and the caller goes on. Only the form
  // kind is tested here; UstawWynikPITZArt44Ust7A tests the column itself.
  if (JestPIT37(pPole)) {
    UstawKwote(pPole, std::nullopt);
    return true;
  }
  return false;
}

void Komunikat(TFormNode* pNa, TErrorWeight pWaga, const char* pTekst, std::initializer_list<TFormatArg> pArgs) {
  // The texts hold Polish letters, so they are decoded as UTF-8; the QLatin1String used for member
  // names would garble them.
  pNa->AddErr(pWaga, TUserMsg{QString::fromUtf8(pTekst), QString()}, pArgs);
}

}  // namespace

// Works out income and loss together from one set of inputs. The income box and the loss box each
// call it and keep their own half, so a rule changed here reaches both. A null section or a PIT-37
// gives two empty amounts. Otherwise the path depends on the flags: the PIT/Z result with the
// add-back, or plain revenue against costs.
TWynikDG WynikDG(TPIT36_DG* s) {
  TWynikDG w;
  if (!s || JestPIT37(s)) return w;
  const zalaczniki::FlagiArt44Ust7a f = zalaczniki::Flagi(s);
  // The add-back is kept in two forms: p2 can be empty and is passed on as it is, p2v is a plain
  // number for comparing and subtracting.
  const KwotaPola p2 = Kwota(s->PIT36_PrzychDG->PIT36_pp2PrzychDG);
  const Currency p2v = Wartosc(p2);
  if (f.Jakakolwiek()) {
    const TPITZOsoby z = PITZ(s);
    // In the five years after the exemption a missing PIT/Z leaves income and loss empty, even
    // when there is an add-back. The exemption year has no such early exit.
    if (f.PiecLat && !z.Zalacznik) return w;
    const KwotaPola i = z.Dochod(f.PiecLat), l = z.Strata(f.PiecLat);
    if (f.PiecLat) {
      // A PIT/Z income of 1000 with an add-back of 200 gives 1200. Without a positive income the
      // add-back becomes the income by itself, but only when there is no loss; a loss is netted
      // with it further down.
      if (Dodatnia(i)) w.Dochod = Suma(i, p2);
      else if (Dodatnia(p2) && Wartosc(l).Raw() == 0) w.Dochod = p2;
    } else {
      if (i) {
        // Here a filled income counts even at 0: 0 with an add-back of 500 gives 500. When neither
        // amount is above 0 the income stays empty instead of showing 0.
        if (!(i->Raw() <= 0 && p2v.Raw() <= 0)) w.Dochod = Suma(i, p2);
      } else if (Dodatnia(p2) && !l) {
        w.Dochod = p2;
      }
    }
    // The PIT/Z loss: kept whole beside a PIT/Z income, else netted with the
    // add-back (an add-back above the loss is an income).
    const bool strata = f.PiecLat ? Dodatnia(l) : l.has_value();
    if (strata) {
      const bool zDochodem = f.PiecLat ? Dodatnia(i) : i.has_value();
      if (zDochodem) w.Strata = l;
      else if (*l < p2v) w.Dochod = p2v - *l;
      else if (*l > p2v) w.Strata = *l - p2v;
    }
    return w;
  }
  // Without the flags the totals of the section decide. The add-back needs no separate step here
  // because the revenue total already contains it.
  const KwotaPola r = Kwota(s->PIT36_PrzychDG), c = Kwota(s->PIT36_KosztyDG);
  // Revenue of 1000 and costs of 400 give an income of 600 and no loss.
  if (Wartosc(c) < Wartosc(r)) w.Dochod = Wartosc(r) - Wartosc(c);
  // Equal amounts fall on the loss side: 500 against 500 gives a loss of 0 and an empty income.
  // The test for a filled amount keeps a section with no entries from showing that 0.
  if ((r || c) && Wartosc(c) >= Wartosc(r)) w.Strata = Wartosc(c) - Wartosc(r);
  return w;
}

// --- revenue ----------------------------------------------------------------------------------

void TPIT36_pp1PrzychDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Comes before the annexes are read, so that a PIT-37 ends with an empty box whatever is
  // attached.
  if (Pomin(this)) return;
  const zalaczniki::FlagiArt44Ust7a f = zalaczniki::Flagi(this);
  if (!f.Jakakolwiek()) {
    UstawKwote(this, zalaczniki::Kwota(zalaczniki::Pierwszy(this, Klasa::PITB), kPITB_KrajPrzych));
  } else {
    const TPITZOsoby z = PITZ(this);
    // The exemption year takes precedence when f.Rok is set; otherwise the five-year part is read.
    // The first argument and the member name follow the same flag because the name exists under
    // its own part.
    UstawKwote(this, z.Pole(!f.Rok, f.Rok ? "PITZ_ppKrajLacznyPrzych" : "PITZ_ppKrajLacznyPrzychArt44Ust7f"));
  }
}
void TPIT36_pp1PrzychDG::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_pp1PrzychDG::ValueNotEqualMessage() {
  // Repeats the choice made in DoCalculate, so that the message speaks of the annex the amount was
  // taken from. Change both together.
  if (zalaczniki::Flagi(this).Jakakolwiek()) {
    return zalaczniki::KomunikatZalacznika(this, Klasa::PITZ, zalaczniki::TekstBrakuZalacznika("PIT/Z", false),
                                           zalaczniki::TekstPrzychoduZZalacznika("PIT/Z", false));
  }
  return zalaczniki::KomunikatZalacznika(this, Klasa::PITB, zalaczniki::TekstBrakuZalacznika("PIT/B", true),
                                         zalaczniki::TekstPrzychoduZZalacznika("PIT/B", true));
}

void TPIT36_pp2PrzychDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  // Only the caption is refreshed, so that it carries the current word for the person. No amount
  // is set here: the box is not filled from an annex.
  SetCaption(QStringLiteral("Kwoty zwiększające przychód z tytułu utraty przez ") +
             dochody::SlowoOsoby(GetContextClass<TFormulKogoData>()) +
             QStringLiteral(" prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia 9 listopada "
                            "2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.)"));
}
void TPIT36_pp2PrzychDG::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_pp2PrzychDG::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

void TPIT36_pp3PrzychDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  UstawKwote(this, zalaczniki::Suma(this, Klasa::PITZG, kPITZG_Przych));
}
void TPIT36_pp3PrzychDG::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  // The comparison makes sense only for a full check of an open column on a form that has these
  // annexes.
  if (!CheckAllErrors() || JestPIT37(this) || !KolumnaOtwarta(SekcjaDG(this))) return;
  // The box is compared with the foreign revenue of the first PIT/B, because the same money is
  // declared in both annexes. Both sides can be empty, and two empty amounts match, so a person
  // without foreign revenue gets no message.
  if (Kwota(this) != zalaczniki::Kwota(zalaczniki::Pierwszy(this, Klasa::PITB), kPITB_ZagrPrzych)) {
    Komunikat(this, errHigh,
              "Sumy przychodów uzyskanych z zagranicy, o których mowa w art. 27 ust. 9 i 9a ustawy wykazane na PIT/B i "
              "PIT/ZG nie są sobie równe - popraw wprowadzone dane.",
              {});
  }
}
std::unique_ptr<TError> TPIT36_pp3PrzychDG::ValueNotEqualMessage() {
  return zalaczniki::KomunikatZalacznika(this, Klasa::PITZG, zalaczniki::TekstBrakuZalacznika("PIT/ZG", true),
                                         zalaczniki::TekstPrzychoduZZalacznika("PIT/ZG", true));
}

namespace {

// The exempt business result of the PIT/Z under art. 44 ust. 7a with the PIT/B's
// foreign amounts: income plus foreign costs against loss plus foreign revenue.
// The income box takes the excess of the first side, the loss box that of the
// second; the other stays empty, and both are empty without the exemption flags.
void UstawWynikPITZArt44Ust7A(TPFKwotowe* pPole, bool pDochod) {
  // The order matters: a PIT-37 has to empty the box first, while a closed column on another form
  // returns with the stored value unchanged.
  if (Pomin(pPole) || !KolumnaOtwarta(SekcjaDG(pPole))) return;
  const zalaczniki::FlagiArt44Ust7a f = zalaczniki::Flagi(pPole);
  if (!f.Jakakolwiek()) {
    UstawKwote(pPole, std::nullopt);
    return;
  }
  const TPITZOsoby z = PITZ(pPole);
  TFormNode* pitb = zalaczniki::Pierwszy(pPole, Klasa::PITB);
  // The box shows the PIT/Z result less foreign revenue net of foreign costs. Moving the
  // subtracted terms to the other side avoids negative steps, which is why costs join the income
  // and revenue joins the loss. With an income of 1000, no loss, foreign revenue of 500 and
  // foreign costs of 200, the sides are 1200 and 500.
  const Currency dochod = Wartosc(z.Dochod(!f.Rok)) + Wartosc(zalaczniki::Kwota(pitb, kPITB_ZagrKoszty));
  const Currency strata = Wartosc(z.Strata(!f.Rok)) + Wartosc(zalaczniki::Kwota(pitb, kPITB_ZagrPrzych));
  // Swapping the sides lets one formula serve both boxes. In the example the income box gets 1200
  // - 500 = 700.
  const Currency lewa = pDochod ? dochod : strata;
  const Currency prawa = pDochod ? strata : dochod;
  // The strict test means that at most one of the two boxes is filled for the same inputs, and
  // that equal sides leave both empty.
  UstawKwote(pPole, lewa > prawa ? KwotaPola(lewa - prawa) : std::nullopt);
}

}  // namespace

void TPIT36_DochodPITZArt44Ust7A::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawWynikPITZArt44Ust7A(this, true);
}
void TPIT36_DochodPITZArt44Ust7A::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_DochodPITZArt44Ust7A::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

void TPIT36_PrzychDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  // Adds the domestic revenue, the add-back and the foreign revenue. The PIT/Z income box is a
  // child of this box as well but stays outside the sum.
  UstawKwote(this, Suma({Kwota(PIT36_pp1PrzychDG), Kwota(PIT36_pp2PrzychDG), Kwota(PIT36_pp3PrzychDG)}));
}

// --- costs -------------------------------------------------------------------------------------

void TPIT36_pp1KosztyDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  const zalaczniki::FlagiArt44Ust7a f = zalaczniki::Flagi(this);
  if (!f.Jakakolwiek()) {
    // The costs use the same source and the same flags as the domestic revenue; if the two drifted
    // apart, the section would set revenue from one annex against costs from another.
    UstawKwote(this, zalaczniki::Kwota(zalaczniki::Pierwszy(this, Klasa::PITB), kPITB_KrajKoszty));
  } else {
    const TPITZOsoby z = PITZ(this);
    UstawKwote(this, z.Pole(!f.Rok, f.Rok ? "PITZ_ppKrajLaczneKoszty" : "PITZ_ppKrajLaczneKosztyArt44Ust7f"));
  }
}
void TPIT36_pp1KosztyDG::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_pp1KosztyDG::ValueNotEqualMessage() {
  if (zalaczniki::Flagi(this).Jakakolwiek()) {
    return zalaczniki::KomunikatZalacznika(this, Klasa::PITZ, zalaczniki::TekstBrakuZalacznika("PIT/Z", false),
                                           zalaczniki::TekstKosztowZZalacznika("PIT/Z", false));
  }
  return zalaczniki::KomunikatZalacznika(this, Klasa::PITB, zalaczniki::TekstBrakuZalacznika("PIT/B", true),
                                         zalaczniki::TekstKosztowZZalacznika("PIT/B", true));
}

void TPIT36_pp2KosztyDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  UstawKwote(this, zalaczniki::Suma(this, Klasa::PITZG, kPITZG_Koszty));
}
void TPIT36_pp2KosztyDG::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  if (!CheckAllErrors() || JestPIT37(this) || !KolumnaOtwarta(SekcjaDG(this))) return;
  // The cost side of the comparison made for foreign revenue: the amount taken from PIT/ZG has to
  // equal the foreign costs of the first PIT/B.
  if (Kwota(this) != zalaczniki::Kwota(zalaczniki::Pierwszy(this, Klasa::PITB), kPITB_ZagrKoszty)) {
    Komunikat(this, errHigh,
              "Sumy kosztów uzyskania przychodów z zagranicy, o których mowa w art. 27 ust. 9 i 9a ustawy wykazane na "
              "PIT/B i PIT/ZG nie są sobie równe - popraw wprowadzone dane.",
              {});
  }
}
std::unique_ptr<TError> TPIT36_pp2KosztyDG::ValueNotEqualMessage() {
  return zalaczniki::KomunikatZalacznika(this, Klasa::PITZG, zalaczniki::TekstBrakuZalacznika("PIT/ZG", true),
                                         zalaczniki::TekstKosztowZZalacznika("PIT/ZG", true));
}

void TPIT36_StrataPITZArt44Ust7A::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawWynikPITZArt44Ust7A(this, false);
}
void TPIT36_StrataPITZArt44Ust7A::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_StrataPITZArt44Ust7A::ValueNotEqualMessage() {
  return TKwota2Nieujemna::ValueNotEqualMessage();
}

void TPIT36_KosztyDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  // As with revenue, the PIT/Z loss box is a child that does not enter the sum.
  UstawKwote(this, Suma(Kwota(PIT36_pp1KosztyDG), Kwota(PIT36_pp2KosztyDG)));
}

// --- income, exempt income, loss -------------------------------------------------------------------

void TPIT36_DochodDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  // Reads the stored revenue and cost totals through WynikDG, so those boxes have to be up to date
  // before this one is calculated.
  UstawKwote(this, WynikDG(SekcjaDG(this)).Dochod);
}
void TPIT36_DochodDG::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_DochodDG::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

void TPIT36_StrataDG::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  UstawKwote(this, WynikDG(SekcjaDG(this)).Strata);
}
void TPIT36_StrataDG::DoCheck() { TKwota2Nieujemna::DoCheck(); }
std::unique_ptr<TError> TPIT36_StrataDG::ValueNotEqualMessage() { return TKwota2Nieujemna::ValueNotEqualMessage(); }

void TPIT36_DochodDGZwol::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (Pomin(this)) return;
  // Exempt income exists only in the exemption year. In other years an empty TPITZOsoby stands in,
  // so the single test of Zalacznik below empties the box both without the flag and without the
  // annex.
  const TPITZOsoby z = zalaczniki::Flagi(this).Rok ? PITZ(this) : TPITZOsoby{};
  UstawKwote(this, z.Zalacznik ? z.Pole(false, "PITZ_LacznyDochodObjetyZwolnieniem") : std::nullopt);
}
void TPIT36_DochodDGZwol::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT36_DG* s = SekcjaDG(this);
  if (!s || JestPIT37(this) || !KolumnaOtwarta(s) || !zalaczniki::Flagi(this).Rok ||
      !zalaczniki::Pierwszy(this, Klasa::PITZ)) {
    return;
  }
  // The notice concerns foreign income only, so it is left out when both the foreign revenue and
  // the foreign cost box are empty. One filled box is enough to show it.
  if (s->PIT36_PrzychDG->PIT36_pp3PrzychDG->Empty() && s->PIT36_KosztyDG->PIT36_pp2KosztyDG->Empty()) return;
  AddInfo(TUserMsg{QStringLiteral("W tej wersji program nie obsługuje przypadku korzystania ze zwolnienia na "
                                  "podstawie art. 44 ust. 7a ustawy w stosunku do dochodów z zagranicy - przy "
                                  "obliczaniu wartości w poz. %s, %s i %s program przyjmuje, że nie wystąpiła taka "
                                  "sytuacja."),
                   QString()},
          {s->PIT36_DochodDG->NumerPola(), s->PIT36_StrataDG->NumerPola(), NumerPola()});
}
std::unique_ptr<TError> TPIT36_DochodDGZwol::ValueNotEqualMessage() {
  return zalaczniki::KomunikatZalacznika(this, Klasa::PITZ, zalaczniki::TekstBrakuZalacznika("PIT/Z", false),
                                         QStringLiteral("Do poz. %s zostanie przeniesiona kwota dochodu objętego "
                                                        "zwolnieniem z załącznika PIT/Z %s - proszę załączyć PIT/Z "
                                                        "%s i wypełnić na nim odpowiednie pozycje."),
                                         true);
}

// --- advance -------------------------------------------------------------------------------------

void TPIT36_ZalDG::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  if (JestPIT37(this)) {
    UstawKwote(this, std::nullopt);
    return;
  }
  // The sum takes both methods of reckoning the advance; DoCheck reports the case where both are
  // filled, so a correct entry has one of them.
  UstawKwote(this, Suma(Kwota(PIT36_pp1ZalDG), Kwota(PIT36_pp2ZalDG)));
}

void TPIT36_ZalDG::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  TPIT36_DG* s = SekcjaDG(this);
  if (!s || JestPIT37(this)) return;
  // Tested before CheckAllErrors(), so the clash is reported in partial checks too. The message is
  // attached to the first of the two boxes.
  if (!PIT36_pp1ZalDG->Empty() && !PIT36_pp2ZalDG->Empty()) {
    Komunikat(PIT36_pp1ZalDG, errMid,
              "Wpisano kwoty zaliczek obliczonych metodą \"zwykłą\" i metodą uproszczoną. Należy usunąć jedną z kwot!",
              {});
    return;
  }
  // From here on the check looks for a forgotten advance, so any entry in either box ends it,
  // including the 0 that the message asks for.
  if (!CheckAllErrors() || !PIT36_pp1ZalDG->Empty() || !PIT36_pp2ZalDG->Empty()) return;
  TPITSkala* form = PITSkalaZKontekstu(this);
  TPIT36_Najem* najem = form && form->DochodyNajem ? form->DochodyNajem->DochodyOsoby(s->GetKogoDane()) : nullptr;
  // Rental and business advances are entered as one amount in either section, as the caption of
  // PIT36_pp1ZalDG explains. An advance filled in the same person's rental section therefore
  // answers for this one too.
  if (najem && !najem->PIT36_ZalNajem->Empty()) return;
  // Only domestic or foreign revenue calls for an advance; an add-back alone does not raise the
  // message.
  if (s->PIT36_PrzychDG->PIT36_pp1PrzychDG->Empty() && s->PIT36_PrzychDG->PIT36_pp3PrzychDG->Empty()) return;
  const QString t = QStringLiteral("należnej zaliczki");
  PIT36_pp1ZalDG->AddErr(
      errLow, TUserMsg{QStringLiteral("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."), QString()},
      {t, t});
}
