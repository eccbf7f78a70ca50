/*
 * Builds the box tree of the SSE-R/A annex, checks it and limits how many annexes one SSE-R can
 * hold. The InitializeChilds methods create the blocks and their boxes; until they have run, the
 * box pointers are null. During a check each box looks up to its parent block to learn whether the
 * block is used, and the annex looks up to the SSE-R for the size of the enterprise, so the
 * results depend on where a node hangs in the tree. Missing-data messages and the enterprise note
 * need the check of all errors; the month range does not.
 */
#include "forms/ssera/uSSERA.h"

#include <memory>

#include "engine/TError.h"
#include "engine/TPFLogiczne.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

TUserMsg Msg(const char* pDef) { return TUserMsg{QString::fromUtf8(pDef), QString()}; }

// The SSE-R above a node (by class name).
const TFormNode* SSERNad(const TFormNode* pNode) {
  // The search starts at the parent, so the node itself is not considered, and it gives null when
  // no SSE-R stands above it.
  for (const TFormNode* n = pNode->Parent(); n; n = n->Parent()) {
    if (n->ClassName() == Tq2017::Klasa::SSER) return n;
  }
  return nullptr;
}

}  // namespace

namespace ssera {

bool TBlok::Uzywany() const {
  // A box pointer is null until InitializeChilds has created the box, so null entries are skipped
  // and a block without boxes counts as unused.
  for (TPoleFormularza* p : Pola()) {
    if (p && !p->Empty()) return true;
  }
  return false;
}

// The box itself is empty once the first test is passed, so a used block means that some other box
// in it is filled. A block left wholly empty therefore gives no message, and neither does a box
// whose parent is not a TBlok.
void SprawdzBrakWBloku(TPoleFormularza* pPole, const char* pBrak) {
  if (!pPole->CheckAllErrors() || !pPole->Empty()) return;
  const auto* blok = dynamic_cast<const TBlok*>(pPole->Parent());
  if (blok && blok->Uzywany()) pPole->AddErr(errLow, Msg(pBrak));
}

}  // namespace ssera

void TSSERA_OkresObjeciaPomocaMiesiac::DoCheck() {
  ssera::TPoleBloku<TPFNumeryczne>::DoCheck();
  // The base check has already dealt with an empty box, so only a filled one is tested here and
  // the two messages cannot appear together. 13 gives the message in either mode.
  if (!Empty() && !Tq2017::MiesiacWRoku(static_cast<long long>(GetValue()))) {
    AddErr(errMid, Msg("Wprowadzony miesiąc nie jest prawidłowy."));
  }
}

// The array is made anew from the member pointers on each call. A box missing from it could still
// report its own lack of data, but filling it would not make the block used.
std::array<TPoleFormularza*, 5> TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej::Pola() const {
  return {SSERA_PodstawaPrawnaUdzieleniaPomocy, SSERA_DzienUdzieleniaPomocy, SSERA_WartoscUdzielonejPomocy,
          SSERA_ZdyskontowanaWartoscPomocy, SSERA_RodzajPodatku};
}

void TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej::InitializeChilds() {
  ssera::TBlok::InitializeChilds();
  KOLTAR_MEMBER(SSERA_PodstawaPrawnaUdzieleniaPomocy, TSSERA_PodstawaPrawnaUdzieleniaPomocy, this,
                QStringLiteral("Podstawa prawna udzielenia pomocy"), true);
  KOLTAR_MEMBER(SSERA_DzienUdzieleniaPomocy, TSSERA_DzienUdzieleniaPomocy, this,
                QStringLiteral("Dzień udzielenia pomocy"), true);
  KOLTAR_MEMBER(SSERA_WartoscUdzielonejPomocy, TSSERA_WartoscUdzielonejPomocy, this,
                QStringLiteral("Wartość udzielonej pomocy"), true);
  KOLTAR_MEMBER(SSERA_ZdyskontowanaWartoscPomocy, TSSERA_ZdyskontowanaWartoscPomocy, this,
                QStringLiteral("Zdyskontowana wartość pomocy na dzień uzyskania zezwolenia"), true);
  KOLTAR_MEMBER(SSERA_RodzajPodatku, TSSERA_RodzajPodatku, this,
                QStringLiteral("Rodzaj podatku lub inne wsparcie objęte pomocą"), true);
}

std::array<TPoleFormularza*, 5> TSSERA_RozliczenieZdyskontowanejWartosciKosztow::Pola() const {
  return {SSERA_OkresObjeciaPomocaMiesiac, SSERA_OkresObjeciaPomocaRok, SSERA_WartoscKosztu,
          SSERA_ZdyskontowanaWartoscKosztu, SSERA_RodzajKosztu};
}

void TSSERA_RozliczenieZdyskontowanejWartosciKosztow::InitializeChilds() {
  ssera::TBlok::InitializeChilds();
  // Both period boxes share this beginning and differ only in the ending, "miesiąc" or "rok".
  const QString okres = QStringLiteral("Okres poniesienia kosztu kwalifikującego się do objęcia pomocą - ");
  KOLTAR_MEMBER(SSERA_OkresObjeciaPomocaMiesiac, TSSERA_OkresObjeciaPomocaMiesiac, this,
                okres + QStringLiteral("miesiąc"), true);
  KOLTAR_MEMBER(SSERA_OkresObjeciaPomocaRok, TSSERA_OkresObjeciaPomocaRok, this, okres + QStringLiteral("rok"), true);
  KOLTAR_MEMBER(SSERA_WartoscKosztu, TSSERA_WartoscKosztu, this, QStringLiteral("Wartość kosztu"), true);
  KOLTAR_MEMBER(SSERA_ZdyskontowanaWartoscKosztu, TSSERA_ZdyskontowanaWartoscKosztu, this,
                QStringLiteral("Zdyskontowana wartość kosztu na dzień uzyskania zezwolenia"), true);
  KOLTAR_MEMBER(SSERA_RodzajKosztu, TSSERA_RodzajKosztu, this, QStringLiteral("Rodzaj kosztu"), true);
}

// Either option is enough. An annex with no SSE-R above it gives false, so it gets no note. The
// options are found by their path as text, so renaming those members would not be noticed by the
// compiler.
bool TSSERA::MalyLubSredniPrzedsiebiorca() const {
  const TFormNode* sser = SSERNad(this);
  return sser && (Zaznaczone(sser, QStringLiteral("SSER_InformacjaOPrzedsiebiorcy.Malym")) ||
                  Zaznaczone(sser, QStringLiteral("SSER_InformacjaOPrzedsiebiorcy.Srednim")));
}

void TSSERA::InitializeChilds() {
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("SSE-R/A"));
  SetVersion(QStringLiteral("3"));
  KOLTAR_MEMBER(SSERA_DaneSkladajacego, TSSERA_DaneSkladajacego, this,
                QStringLiteral("Nazwa pełna / Nazwisko, pierwsze imię, data urodzenia"), true);
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(SSERA_NrZalacznika, TSSERA_NrZalacznika, this, QStringLiteral("Nr załącznika"), true);
  const QString pomoc = QStringLiteral("Dane dotyczące otrzymanej pomocy publicznej (%1)");
  // n numbers the member name and the caption, n - 1 the array: n = 6 creates the member ending in
  // 6 and stores it in Pomoc[5]. Lookups by member path rely on these names.
  for (int n = 1; n <= kBlokowPomocy; ++n) {
    Pomoc[static_cast<std::size_t>(n - 1)] =
        ::TFormNode::CreateNamedObj<TSSERA_DaneDotyczaceOtrzymanejPomocyPublicznej>(
            QStringLiteral("SSERA_DaneDotyczaceOtrzymanejPomocyPublicznej%1").arg(n), this, pomoc.arg(n), true);
  }
  const QString koszty = QStringLiteral("Rozliczenie zdyskontowanej wartości kosztów kwalifikujących się do objęcia pomocą, poniesionych od dnia "
   "uzyskania zezwolenia (%1)");
  for (int n = 1; n <= kBlokowKosztow; ++n) {
    Koszty[static_cast<std::size_t>(n - 1)] =
        ::TFormNode::CreateNamedObj<TSSERA_RozliczenieZdyskontowanejWartosciKosztow>(
            QStringLiteral("SSERA_RozliczenieZdyskontowanejWartosciKosztow%1").arg(n), this, koszty.arg(n), true);
  }
}

// The note is put on the annex itself and not on one of its boxes, since no single entry is wrong.
void TSSERA::DoCheck() {
  TZalacznikKogoData::DoCheck();
  if (CheckAllErrors() && MalyLubSredniPrzedsiebiorca()) {
    AddErr(errLow, Msg("Załącznik SSE-R/A nie dotyczy małych i średnich przedsiębiorców."));
  }
}

TFormNode* TSSERAy::Dodaj() {
  // The error of an earlier add is cleared first, so a successful add does not leave the code of a
  // past refusal behind.
  SetLastError(0, QString());
  // The count is taken before the add: with 98 annexes the add goes on and makes 99, with 99 it is
  // refused.
  if (GetCountWithoutCalcInvok() >= kMaxZalacznikowSSE) {
    return Odmowa(2, QStringLiteral("Możliwe jest dodanie maksymalnie 99 załączników SSE-R/A."));
  }
  return DodajZalacznik();
}

void RejestrujSSERA(TZestawFormularzy* pZestaw) {
  // A null set is ignored and nothing is registered.
  if (pZestaw) pZestaw->RegisterFormularzClass(ZalacznikClass<TSSERA>());
}
