/*
 * Builds the fields of a PIT-28/A annex, totals its revenue boxes and reports missing entries. The
 * annex creates its boxes in InitializeChilds, and each box creates its own sub-boxes the same
 * way. TPIT28A_Suma::DoCalculate then adds the sub-boxes up into their box. The DoCheck methods go
 * from a field to its annex and set the descriptive text fields against the boxes returned by
 * Pola() and PolaDG(), so they depend on totals that are already calculated. Switching the annex
 * on or off marks the list that holds it for calculation.
 */
#include "forms/pit28a/TPIT28A.h"

#include "engine/TUserMsg.h"
#include "taxyear/Tq2017_Kwoty.h"

using namespace Tq2017;

namespace {

// Finds the annex that a field belongs to. Callers test the result for null and skip their check
// when there is no annex.
TPIT28A* Zalacznik(const TFormNode* pNode) { return pNode->GetContextClass<TPIT28A>(); }

// Stops at the first box that is not empty; an empty list gives false. The pointers are used
// without a null test, so the annex must have created its boxes first. It asks the boxes and not
// their sub-boxes, so an entry counts once DoCalculate has carried it up.
bool Wypelnione(const std::vector<TPIT28A_Suma*>& pPola) {
  for (TPIT28A_Suma* p : pPola) {
    if (!p->Empty()) return true;
  }
  return false;
}

// Each missing-data message goes through here at level errLow. The text is decoded as UTF-8, so
// the literals with Polish letters must be stored in that encoding.
void Brak(TFormNode* pNa, const char* pTekst) { pNa->AddErr(errLow, TUserMsg{QString::fromUtf8(pTekst), QString()}); }

QString U8(const char* p) { return QString::fromUtf8(p); }

// Both endings start with a space because DG() appends them straight after the rate.
const char* const kNieobjete = " NIEOBJĘTE ZWOLNIENIEM";
const char* const kObjete = " OBJĘTE ZWOLNIENIEM na podstawie art. 21 ust. 6-13 ustawy";

// Joins origin, rate and exemption ending into one caption. DG("z Polski", "5,5%", kNieobjete)
// gives "Przychody z Polski z działalności prowadzonej na własne nazwisko opodatkowane stawką 5,5%
// NIEOBJĘTE ZWOLNIENIEM".
QString DG(const char* pSkad, const char* pStawka, const char* pZwolnienie) {
  return QStringLiteral("Przychody ") + U8(pSkad) + QStringLiteral(" z działalności prowadzonej na własne nazwisko opodatkowane stawką ") +
         U8(pStawka) + U8(pZwolnienie);
}

QString Art17DG(const char* pSkad, const char* pStawka) {
  return QStringLiteral("Przychód ") + U8(pSkad) +
         QStringLiteral(" określony przez organ podatkowy na podstawie art. 17 ustawy według stawki ") + U8(pStawka) +
         QStringLiteral(" z działalności gospodarczej");
}

}  // namespace

// --- totals ----------------------------------------------------------------------------

void TPIT28A_Suma::DoCalculate() {
  // The base calculation runs first, so the total set at the end is the value that remains.
  TKwota2Nieujemna::DoCalculate();
  // The sum starts afresh on each pass, so repeated calculation does not add the same amounts
  // twice. Sub-boxes of 100.00 and 50.00 give 150.00 however often this runs.
  KwotaPola suma;
  for (int i = 0; i < ChildCount(); ++i) {
    // Children that are not amount fields fail the cast and are left out of the total.
    if (auto* pole = dynamic_cast<TPFKwotowe*>(GetChilds(i))) suma = Suma(suma, Kwota(pole));
  }
  UstawKwote(this, suma);
}

// K is pasted into the class and member names and must match a PIT28A_DG line in the header, while
// Stawka is only caption text. The sub-boxes are created as Polish not exempt, Polish exempt,
// foreign not exempt, foreign exempt; keep this in step with the order given in the header.
#define PIT28A_DG_INIT(K, Stawka)                                                            \
  void TPIT28A_PrzychDG##K::InitializeChilds() {                                             \
    TPIT28A_Suma::InitializeChilds();                                                        \
    KOLTAR_MEMBER(PIT28A_pp1PrzychDG##K##Polska, TPIT28A_pp1PrzychDG##K##Polska, this,       \
                  DG("z Polski", Stawka, kNieobjete), true);                                 \
    KOLTAR_MEMBER(PIT28A_pp2PrzychDG##K##Polska, TPIT28A_pp2PrzychDG##K##Polska, this,       \
                  DG("z Polski", Stawka, kObjete), true);                                    \
    KOLTAR_MEMBER(PIT28A_pp1PrzychDG##K##Zagranica, TPIT28A_pp1PrzychDG##K##Zagranica, this, \
                  DG("z zagranicy", Stawka, kNieobjete), true);                              \
    KOLTAR_MEMBER(PIT28A_pp2PrzychDG##K##Zagranica, TPIT28A_pp2PrzychDG##K##Zagranica, this, \
                  DG("z zagranicy", Stawka, kObjete), true);                                 \
  }

// The number and the text state the same rate twice, 55 beside "5,5%", and the compiler cannot
// notice a mismatch. Change both together.
PIT28A_DG_INIT(30, "3,0%")
PIT28A_DG_INIT(55, "5,5%")
PIT28A_DG_INIT(85, "8,5%")
PIT28A_DG_INIT(100, "10%")
PIT28A_DG_INIT(170, "17%")
PIT28A_DG_INIT(200, "20%")
#undef PIT28A_DG_INIT

#define PIT28A_DWA_INIT(Box, Pl, Zg, CaptionPl, CaptionZg) \
  void T##Box::InitializeChilds() {                        \
    TPIT28A_Suma::InitializeChilds();                      \
    KOLTAR_MEMBER(Pl, T##Pl, this, CaptionPl, true);       \
    KOLTAR_MEMBER(Zg, T##Zg, this, CaptionZg, true);       \
  }

PIT28A_DWA_INIT(PIT28A_PrzychNajem85, PIT28A_ppPrzychNajem85Polska, PIT28A_ppPrzychNajem85Zagranica,
                QStringLiteral("Przychody z Polski z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym "
                               "charakterze"),
                QStringLiteral("Przychody z zagranicy z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym "
                               "charakterze"))
PIT28A_DWA_INIT(PIT28A_PrzychSprzedProdRosliZwierz20, PIT28A_ppPrzychSprzedProdRosliZwierz20Polska,
                PIT28A_ppPrzychSprzedProdRosliZwierz20Zagranica,
                QStringLiteral("Przychody z Polski ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych"),
                QStringLiteral("Przychody z zagranicy ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych"))
PIT28A_DWA_INIT(PIT28A_Przych20art17, PIT28A_ppPrzych20art17Polska, PIT28A_ppPrzych20art17Zagranica,
                QStringLiteral("Przychód z Polski określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 2,0% "
                               "ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych"),
                QStringLiteral("Przychód z zagranicy określony przez organ podatkowy na podstawie art. 17 ustawy według stawki "
                               "2,0% ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych"))
PIT28A_DWA_INIT(PIT28A_Przych30art17, PIT28A_ppPrzych30art17Polska, PIT28A_ppPrzych30art17Zagranica,
                Art17DG("z Polski", "3,0%"), Art17DG("z zagranicy", "3,0%"))
PIT28A_DWA_INIT(PIT28A_Przych55art17, PIT28A_ppPrzych55art17Polska, PIT28A_ppPrzych55art17Zagranica,
                Art17DG("z Polski", "5,5%"), Art17DG("z zagranicy", "5,5%"))
PIT28A_DWA_INIT(PIT28A_Przych100art17, PIT28A_ppPrzych100art17Polska, PIT28A_ppPrzych100art17Zagranica,
                Art17DG("z Polski", "10%"), Art17DG("z zagranicy", "10%"))
PIT28A_DWA_INIT(PIT28A_Przych170art17, PIT28A_ppPrzych170art17Polska, PIT28A_ppPrzych170art17Zagranica,
                Art17DG("z Polski", "17%"), Art17DG("z zagranicy", "17%"))
PIT28A_DWA_INIT(PIT28A_Przych200art17, PIT28A_ppPrzych200art17Polska, PIT28A_ppPrzych200art17Zagranica,
                Art17DG("z Polski", "20%"), Art17DG("z zagranicy", "20%"))
#undef PIT28A_DWA_INIT

void TPIT28A_Przych85art17::InitializeChilds() {
  TPIT28A_Suma::InitializeChilds();
  // Both fragments begin with a space, so they can follow the origin directly: "Przychód z Polski"
  // + art17 + najem reads as one sentence.
  const QString najem = QStringLiteral(" z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze");
  const QString art17 = QStringLiteral(" określony przez organ podatkowy na podstawie art. 17 ustawy według stawki 8,5%");
  // This box splits business and rental revenue, each by origin. That makes four sub-boxes, so it
  // is written out here and not built with the two-sub-box macro.
  KOLTAR_MEMBER(PIT28A_ppPrzych85art17DGPolska, TPIT28A_ppPrzych85art17DGPolska, this, Art17DG("z Polski", "8,5%"),
                true);
  KOLTAR_MEMBER(PIT28A_ppPrzych85art17DGZagranica, TPIT28A_ppPrzych85art17DGZagranica, this,
                Art17DG("z zagranicy", "8,5%"), true);
  KOLTAR_MEMBER(PIT28A_ppPrzych85art17NajemPolska, TPIT28A_ppPrzych85art17NajemPolska, this,
                QStringLiteral("Przychód z Polski") + art17 + najem, true);
  KOLTAR_MEMBER(PIT28A_ppPrzych85art17NajemZagranica, TPIT28A_ppPrzych85art17NajemZagranica, this,
                QStringLiteral("Przychód z zagranicy") + art17 + najem, true);
}

// --- checks ------------------------------------------------------------------------------

void TPIT28A_Rodzaj::DoCheck() {
  TPFTekst::DoCheck();
  TPIT28A* a = Zalacznik(this);
  // The message is considered only inside an annex, while CheckAllErrors() holds and while this
  // field is empty.
  if (!a || !CheckAllErrors() || !Empty()) return;
  // Any of the fifteen revenue boxes calls for the kind of activity, rental included.
  if (Wypelnione(a->Pola())) Brak(this, "Nie podano rodzaju prowadzonej działalności.");
}

void TPIT28A_MiejsceProwadzenia::DoCheck() {
  TPFTekst::DoCheck();
  TPIT28A* a = Zalacznik(this);
  if (!a || !CheckAllErrors() || !Empty()) return;
  // Only the business-rate boxes call for a place. An annex with nothing but rental revenue in box
  // 14 gets the message about the kind of activity but not this one.
  if (Wypelnione(a->PolaDG())) Brak(this, "Nie podano miejsca prowadzenia działalności.");
}

void TPIT28A_PierwszePodpole::DoCheck() {
  // The header gives this class only to the Polish, not exempt sub-box of the 3.0% rate, so the
  // annex reports missing revenue once and not at every empty amount.
  TKwota2Nieujemna::DoCheck();
  TPIT28A* a = Zalacznik(this);
  if (!a || !CheckAllErrors()) return;
  // An annex with neither a kind nor a place of activity counts as not started, and no revenue is
  // asked for.
  if (a->PIT28A_Rodzaj->Empty() && a->PIT28A_MiejsceProwadzenia->Empty()) return;
  // The test is for emptiness and not for amount, and one filled box anywhere in the annex is
  // enough to silence the message.
  if (!Wypelnione(a->Pola())) {
    Brak(this, "Nie podano przychodu w odpowiedniej pozycji. Jeśli przychodu nie było, wpisz 0,00.");
  }
}

// --- the annex ---------------------------------------------------------------------------

std::vector<TPIT28A_Suma*> TPIT28A::PolaDG() const {
  // The vector holds plain pointers to the annex's own members and does not own them. Before
  // InitializeChilds has run they are all null.
  return {PIT28A_PrzychDG30,  PIT28A_PrzychDG55,  PIT28A_PrzychDG85,
          PIT28A_PrzychDG100, PIT28A_PrzychDG170, PIT28A_PrzychDG200};
}

std::vector<TPIT28A_Suma*> TPIT28A::Pola() const {
  // Starts from the business boxes, so a rate added to PolaDG() appears here too. The other boxes
  // are listed by hand: one left out would not be seen by the checks on the kind of activity and
  // on missing revenue.
  std::vector<TPIT28A_Suma*> v = PolaDG();
  v.insert(v.end(), {PIT28A_PrzychNajem85, PIT28A_PrzychSprzedProdRosliZwierz20, PIT28A_Przych20art17,
                     PIT28A_Przych30art17, PIT28A_Przych55art17, PIT28A_Przych85art17, PIT28A_Przych100art17,
                     PIT28A_Przych170art17, PIT28A_Przych200art17});
  return v;
}

void TPIT28A::SetEnabled(bool Value) {
  // The old state has to be compared before the base call, because afterwards it could already
  // equal Value and the change would be missed. Enabling an annex that is already enabled gives
  // false here, as does a call during a check pass.
  const bool zmiana = Value != HasState(s_Enabled) && !InCheckPass();
  TZalacznikKogoData::SetEnabled(Value);
  if (!zmiana) return;
  // With no parent, or a parent of another type, the cast gives null and nothing is marked.
  if (auto* lista = dynamic_cast<TFormulDataList*>(Parent())) lista->SetToCalculate(true);
}

void TPIT28A::InitializeChilds() {
  // The base class sets up its part before the annex adds its own fields.
  TZalacznikKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-28/A"));
  SetVersion(QStringLiteral("17"));
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QStringLiteral("Dane identyfikacyjne"),
                true);
  // NrIdent is reached through DaneIdentyfikacyjne, which is null until the step above creates it.
  // Both kinds of identifier, NIP and PESEL, are switched on.
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(true);
  KOLTAR_MEMBER(Rok, TPIT28A_Rok, this, QStringLiteral("Rok"), true);
  KOLTAR_MEMBER(PIT28A_Rodzaj, TPIT28A_Rodzaj, this,
                QStringLiteral("Rodzaj prowadzonej działalności (np. ślusarstwo, usługi budowlane, handel artykułami "
                               "spożywczymi, najem, dzierżawa)"),
                true);
  KOLTAR_MEMBER(PIT28A_MiejsceProwadzenia, TPIT28A_MiejsceProwadzenia, this, QStringLiteral("Miejsce prowadzenia działalności"),
                true);
  const QString dg = QStringLiteral("Przychód z działalności prowadzonej na własne nazwisko według stawki: ");
  // From here on the boxes are created in the same order in which Pola() returns them. A new box
  // needs a member in the header, a creation step here and an entry in Pola() or PolaDG().
  KOLTAR_MEMBER(PIT28A_PrzychDG30, TPIT28A_PrzychDG30, this, dg + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28A_PrzychDG55, TPIT28A_PrzychDG55, this, dg + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28A_PrzychDG85, TPIT28A_PrzychDG85, this, dg + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28A_PrzychDG100, TPIT28A_PrzychDG100, this, dg + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28A_PrzychDG170, TPIT28A_PrzychDG170, this, dg + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28A_PrzychDG200, TPIT28A_PrzychDG200, this, dg + QStringLiteral("20%"), true);
  KOLTAR_MEMBER(PIT28A_PrzychNajem85, TPIT28A_PrzychNajem85, this,
                QStringLiteral("Przychody z najmu, podnajmu, dzierżawy, poddzierżawy lub innych umów o podobnym charakterze "
                               "według stawki: 8,5%"),
                true);
  KOLTAR_MEMBER(PIT28A_PrzychSprzedProdRosliZwierz20, TPIT28A_PrzychSprzedProdRosliZwierz20, this,
                QStringLiteral("Przychody ze sprzedaży przetworzonych produktów roślinnych i zwierzęcych według stawki: 2,0%"),
                true);
  // The shared prefix ends in a colon and a space, so each box below adds only its rate.
  const QString art17 = QStringLiteral("Przychody określone przez organ podatkowy na podstawie art. 17 ustawy według stawki: ");
  KOLTAR_MEMBER(PIT28A_Przych20art17, TPIT28A_Przych20art17, this, art17 + QStringLiteral("2,0%"), true);
  KOLTAR_MEMBER(PIT28A_Przych30art17, TPIT28A_Przych30art17, this, art17 + QStringLiteral("3,0%"), true);
  KOLTAR_MEMBER(PIT28A_Przych55art17, TPIT28A_Przych55art17, this, art17 + QStringLiteral("5,5%"), true);
  KOLTAR_MEMBER(PIT28A_Przych85art17, TPIT28A_Przych85art17, this, art17 + QStringLiteral("8,5%"), true);
  KOLTAR_MEMBER(PIT28A_Przych100art17, TPIT28A_Przych100art17, this, art17 + QStringLiteral("10%"), true);
  KOLTAR_MEMBER(PIT28A_Przych170art17, TPIT28A_Przych170art17, this, art17 + QStringLiteral("17%"), true);
  KOLTAR_MEMBER(PIT28A_Przych200art17, TPIT28A_Przych200art17, this, art17 + QStringLiteral("20%"), true);
}
