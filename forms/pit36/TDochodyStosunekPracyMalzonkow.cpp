/*
 * Fills and checks the employment section of a tax-scale return for one person. In the value pass
 * the domestic and foreign parts are summed into totals, the stated costs are capped by the
 * commuting and employment choices, and income, loss and advance follow. In the check pass the
 * boxes compare themselves with their neighbours, the PIT/ZG annexes and the PIT-11 forms, and
 * attach messages to the box the user should correct. Boxes find each other through their section,
 * so they share its state and read whatever the neighbour holds at that moment; a total must be
 * calculated before the boxes that read it.
 */
#include "forms/pit36/TDochodyStosunekPracyMalzonkow.h"

#include "engine/TError.h"
#include "engine/TPFLogiczne.h"
#include "forms/pit36/TPIT36PIT37_PrawaMalzonkow.h"
#include "forms/pit36/TPITSkala.h"
#include "taxyear/Tq2017_Limity.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

using namespace dochody;
using namespace PITSkala;
using namespace Tq2017;

namespace {

QString Pole(const QString& pSlowo) { return DochodyStosunekPracyCaption() + QStringLiteral("\r\n") + pSlowo; }

// Gives the section a box belongs to, which is how a box reaches its siblings. The result can be
// null, so code that goes on to read sibling boxes tests it first.
TDochodyStosunekPracy* Sekcja(const TFormNode* pNode) { return pNode->GetContextClass<TDochodyStosunekPracy>(); }

// The rule functions return an optional message; without one the box gets nothing, so callers can
// pass the result straight on without testing it.
void Komunikat(TFormNode* pNa, const std::optional<BoxMessage>& pKomunikat) {
  if (pKomunikat) pNa->AddErr(pKomunikat->Weight, TUserMsg{pKomunikat->Text, QString()});
}

// --- PIT-11 forms -----------------------------------------------------------------------

bool Wypelnione(TFormNode* pPIT11, const QString& pSciezka) {
  // A path that does not exist on the form counts the same as an empty field, so a misspelt path
  // gives false and no error.
  TFormNode* pole = pPIT11->FindMember(pSciezka);
  return pole && !pole->Empty();
}
// The PIT-11 carries employment data in its domestic block SPKraj.
bool ZDanymiSP(TFormNode* pPIT11) {
  // One of the three amounts is enough. A form with only an advance or a ticked choice does not
  // count, and its choices then have no say in the predicates below.
  return Wypelnione(pPIT11, QStringLiteral("SPKraj.PrzychodSP")) ||
         Wypelnione(pPIT11, QStringLiteral("SPKraj.KosztUstawaSP")) ||
         Wypelnione(pPIT11, QStringLiteral("SPKraj.KosztBiletySP"));
}
// The employment data and the condition must be met by the same form. If one PIT-11 has revenue
// but no ticked option and another has the option but no employment amounts, the result is false.
// Null entries are passed over and an empty list gives false.
template <class P>
bool JakisPIT11(const TListaPIT11& pPIT11, P pWarunek) {
  for (TFormNode* f : pPIT11) {
    if (f && ZDanymiSP(f) && pWarunek(f)) return true;
  }
  return false;
}
// True when at least one of the named options is ticked. The names are joined to the path as text,
// so they must match the PIT-11 member names exactly.
bool IloscJest(TFormNode* f, std::initializer_list<const char*> pOpcje) {
  for (const char* o : pOpcje) {
    if (Zaznaczone(f, QStringLiteral("SPKraj.IloscStosPracaSP.") + QLatin1String(o))) return true;
  }
  return false;
}

// --- PIT/ZG annexes ---------------------------------------------------------------------


// The choice pPole of the first of the person's PIT/ZG annexes on which its
// option pOpcja is ticked; nullptr when there is none.
TPoleFormularza* PierwszyPITZGZOpcja(TFormulKogoData* pKolumna, const QString& pPole, const QString& pOpcja) {
  // The annex list is taken for the person of this column, so the other spouse's PIT/ZG forms
  // cannot cause a message here.
  TPITSkala* form = PITSkalaZKontekstu(pKolumna);
  if (!form) return nullptr;
  TFormulDataList* lista = form->AnnexListOfPerson(Klasa::PITZG, pKolumna->GetKogoDane());
  if (!lista) return nullptr;
  for (int i = 0; i < lista->Count(); ++i) {
    TFormNode* zalacznik = lista->GetItem(i);
    if (!zalacznik) continue;
    // The choices lie in the annex's PIT-36 part, section StosunekPracy.
    auto* wybor = dynamic_cast<TPoleFormularza*>(zalacznik->FindMember(QStringLiteral("PIT36.StosunekPracy.") + pPole));
    if (!wybor) continue;
    auto* opcja = dynamic_cast<TPFLogiczne*>(wybor->FindMember(pOpcja));
    // Returns the choice and not the ticked option, because the caller needs the choice's box
    // number for its message.
    if (opcja && opcja->GetValue()) return wybor;
  }
  return nullptr;
}

// The check against the PIT/ZG annexes of a cost choice: on a PIT-36, with
// the choice filled and saying pMowi, the first PIT/ZG whose part-B choice
// says pZG gives the message with its box and this one.
void SprawdzZPITZG(TPFEnum* pWybor, TEnumItem* pMowi, const char* pPoleZG, const char* pOpcjaZG,
                   const QString& pTekst) {
  // The comparison goes one way only. "One employment" here against "several" in an annex is
  // reported, while "several" here against "one" in an annex is not, since several employments can
  // be spread over several forms. PIT-37 is left out, as is an empty choice.
  if (JestPIT37(pWybor) || pWybor->Empty() || !pMowi->GetValue()) return;
  TDochodyStosunekPracy* kolumna = Sekcja(pWybor);
  if (!kolumna) return;
  if (TPoleFormularza* zg = PierwszyPITZGZOpcja(kolumna, QLatin1String(pPoleZG), QLatin1String(pOpcjaZG))) {
    // The two %s of the text are filled in this order, the annex's box first and this box second,
    // so each text passed in must name them in that order.
    pWybor->AddErr(errMid, TUserMsg{pTekst, QString()}, {zg->NumerPola(), pWybor->NumerPola()});
  }
}

}  // namespace

QString DochodyStosunekPracyCaption() {
  return QStringLiteral("Należności ze stosunku: pracy, służbowego, spółdzielczego i z pracy nakładczej, a także zasiłki pieniężne z "
   "ubezpieczenia społecznego wypłacone przez zakład pracy");
}

// --- revenue ------------------------------------------------------------------------------

void TPIT36PIT37_PrzychSP::InitializeChilds() {
  // The two parts are created here, and the value and check passes use their pointers without
  // testing them. A part added to the class must therefore also be created here.
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppPrzychSPKraj, TPIT36PIT37_ppPrzychSPKraj, this,
                QStringLiteral("Przychód - uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PIT36_ppPrzychSPZagr, TPIT36_ppPrzychSPZagr, this,
                QStringLiteral("Przychód - uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36PIT37_PrzychSP::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, KrajIZagranica(this, PIT36PIT37_ppPrzychSPKraj, PIT36_ppPrzychSPZagr));
}

// Gives the spouse-data message first, whatever the extent of the check, and then, in a full check
// only, looks for costs or an advance stated without revenue. It is the counterpart of the
// section's own check, which looks for revenue without an advance.
void TPIT36PIT37_PrzychSP::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TDochodyStosunekPracy* s = Sekcja(this);
  if (!s) return;
  if (!s->PodatnikOnForm() && !PolaMalzonkaDozwolone(this)) KomunikatDanychMalzonka(this);
  if (!CheckAllErrors()) return;
  // Either kind of revenue is enough to end the check. The test is on emptiness and not on the
  // amount, because the messages ask for 0,00 when there was no revenue, and that entry has to
  // satisfy them.
  const bool bezPrzychodu = Empty() && s->PIT36PIT37_PrzychSP50ProcKoszty->Empty();
  if (!bezPrzychodu) return;
  const bool zKosztami = !s->PIT36PIT37_KosztySP->Empty() || !s->PIT36PIT37_KosztySP50Proc->Empty();
  // Costs go before the advance, so a column with both but no revenue gets one message and not
  // two. The messages are put on the domestic part, since the total is calculated from its parts.
  if (zKosztami) {
    PIT36PIT37_ppPrzychSPKraj->AddErr(
        errLow, TUserMsg{QStringLiteral("Podano koszty uzyskania przychodu, a nie podano kwoty przychodu. Jeśli "
                                        "przychodu nie było, wpisz 0,00."),
                         QString()});
  } else if (!s->PIT36PIT37_ZalSP->Empty()) {
    PIT36PIT37_ppPrzychSPKraj->AddErr(
        errLow,
        TUserMsg{QStringLiteral("Podano kwotę %s, a nie podano kwoty przychodu. Jeśli przychodu nie było, wpisz 0,00."),
                 QString()},
        {SlowoZaliczki(this)});
  }
}

void TPIT36PIT37_PrzychSP50ProcKoszty::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  const QString p = QStringLiteral("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 ustawy");
  KOLTAR_MEMBER(PIT36PIT37_ppPrzychSP50ProcKosztyKraj, TPIT36PIT37_ppPrzychSP50ProcKosztyKraj, this,
                p + QStringLiteral(" - uzyskany na terytorium RP"), true);
  KOLTAR_MEMBER(PIT36_ppPrzychSP50ProcKosztyZagr, TPIT36_ppPrzychSP50ProcKosztyZagr, this,
                p + QStringLiteral(" - uzyskany z zagranicy wykazany w informacji PIT/ZG"), true);
}

void TPIT36PIT37_PrzychSP50ProcKoszty::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, KrajIZagranica(this, PIT36PIT37_ppPrzychSP50ProcKosztyKraj, PIT36_ppPrzychSP50ProcKosztyZagr));
}

// --- the cost choices -------------------------------------------------------------------------

void TPIT36PIT37_ppKosztySPIloscSP::InitializeChilds() {
  // The order of the AddEnum calls fixes the option indexes: one employment is 0 and several is 1.
  // Wybory() passes these numbers to the limit routines as constants, so swapping the calls would
  // select the wrong cost limit without an error.
  TPFEnum::InitializeChilds();
  ZJednegoSP = AddEnum<dochody_sp::TZJednegoSP>();
  ZJednegoSP->SetCaption(QStringLiteral("Z jednego stosunku pracy"));
  ZWieluSP = AddEnum<dochody_sp::TZWieluSP>();
  ZWieluSP->SetCaption(QStringLiteral("Z wielu stosunków pracy"));
}

bool TPIT36PIT37_ppKosztySPIloscSP::PIT11ZIlosciaSP(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11, [](TFormNode* f) { return Wypelnione(f, QStringLiteral("SPKraj.IloscStosPracaSP")); });
}
// The PIT-11 holds the number of employments and commuting in one field with four options, which
// this form splits into two boxes. JedenZDojazdem, for example, answers "one employment" here and
// "with commuting" in PIT11ZDojazdem. With several forms this predicate and PIT11ZJednymSP can
// both be true, so neither is the negation of the other.
bool TPIT36PIT37_ppKosztySPIloscSP::PIT11ZWielomaSP(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11, [](TFormNode* f) { return IloscJest(f, {"WiecejNizJeden", "WiecejNizJedenZDojazdem"}); });
}
bool TPIT36PIT37_ppKosztySPIloscSP::PIT11ZJednymSP(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11, [](TFormNode* f) { return IloscJest(f, {"Jeden", "JedenZDojazdem"}); });
}

// Always false outside the check pass. It looks at the stated costs before the limit, since those
// are what the choice is needed for.
bool TPIT36PIT37_ppKosztySPIloscSP::BrakWyboruIlosciSP() {
  if (!InCheckPass() || !CheckAllErrors()) return false;
  TDochodyStosunekPracy* s = Sekcja(this);
  return s && !s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw->Empty() && Empty();
}

void TPIT36PIT37_ppKosztySPIloscSP::DoCalculate() {
  TPFEnum::DoCalculate();
  kolektory::WybierzIloscSP(this);
}

// The choice is tested against three sources in turn: the stated costs of this column, the PIT/ZG
// annexes, and last the collector's own check. They add messages independently, so one box can get
// more than one.
void TPIT36PIT37_ppKosztySPIloscSP::DoCheck() {
  TPFEnum::DoCheck();
  TDochodyStosunekPracy* s = Sekcja(this);
  if (!s) return;
  Komunikat(this, SprawdzIloscStosunkowPracy(CheckAllErrors(), Kwota(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw),
                                         Wybor(this)));
  SprawdzZPITZG(this, ZJednegoSP, "PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.KosztySPIloscSP", "ZWieluSP",
                QStringLiteral("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"wiele\" stosunków "
                               "pracy a w poz. %s zaznaczono \"jeden\" stosunek pracy - popraw zaznaczenia."));
  kolektory::SprawdzIloscSP(this);
}

void TPIT36PIT37_ppKosztySPInfoDojazd::InitializeChilds() {
  TPFEnum::InitializeChilds();
  // The order matters here too: without commuting is 0 and with commuting is 1, the numbers used
  // in Wybory() and in the check of the separation allowance.
  BezDojazdu = AddEnum<dochody_sp::TBezDojazdu>();
  BezDojazdu->SetCaption(QStringLiteral("Bez dojazdu z innej miejscowości"));
  ZDojazdem = AddEnum<dochody_sp::TZDojazdem>();
  ZDojazdem->SetCaption(QStringLiteral("Dojazd z innej miejscowości"));
}

// The allowance is asked about in the commuting choice because the two are tied: KosztySP refuses
// commuting together with a paid allowance.
bool TPIT36PIT37_ppKosztySPInfoDojazd::PIT11ZDodatkiemZaRozlake(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11,
                    [](TFormNode* f) { return Zaznaczone(f, QStringLiteral("SPKraj.KosztDodatekRozlakaSP.ZDodatkiem")); });
}
bool TPIT36PIT37_ppKosztySPInfoDojazd::PIT11BezDojazdu(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11, [](TFormNode* f) { return IloscJest(f, {"Jeden", "WiecejNizJeden"}); });
}
bool TPIT36PIT37_ppKosztySPInfoDojazd::PIT11ZDojazdem(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11, [](TFormNode* f) { return IloscJest(f, {"JedenZDojazdem", "WiecejNizJedenZDojazdem"}); });
}

void TPIT36PIT37_ppKosztySPInfoDojazd::DoCalculate() {
  TPFEnum::DoCalculate();
  kolektory::WybierzDojazd(this);
}

void TPIT36PIT37_ppKosztySPInfoDojazd::DoCheck() {
  TPFEnum::DoCheck();
  TDochodyStosunekPracy* s = Sekcja(this);
  if (!s) return;
  Komunikat(this, SprawdzInfoDojazd(CheckAllErrors(), Kwota(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw), Wybor(this)));
  SprawdzZPITZG(this, BezDojazdu, "PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.KosztySPInfoDojazd", "ZDojazdem",
                QStringLiteral("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"z dojazdem\" z "
                               "innej miejscowości a w poz. %s zaznaczono \"bez dojazdu\" z innej miejscowości - "
                               "popraw zaznaczenia."));
}

void TPIT36PIT37_ppKosztySPDodatekZaRozlake::InitializeChilds() {
  TPFEnum::InitializeChilds();
  NieBylWyplDodatekZaRozlake = AddEnum<dochody_sp::TNieBylWyplDodatekZaRozlake>();
  NieBylWyplDodatekZaRozlake->SetCaption(QStringLiteral("Nie był wypłacany dodatek za rozłąkę"));
  BylWyplDodatekZaRozlake = AddEnum<dochody_sp::TBylWyplDodatekZaRozlake>();
  BylWyplDodatekZaRozlake->SetCaption(QStringLiteral("Był wypłacany dodatek za rozłąkę"));
}

bool TPIT36PIT37_ppKosztySPDodatekZaRozlake::PIT11ZDodatkiemZaRozlake(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11,
                    [](TFormNode* f) { return Zaznaczone(f, QStringLiteral("SPKraj.KosztDodatekRozlakaSP.ZDodatkiem")); });
}
// Tells an unanswered question from a negative one. A PIT-11 with the allowance choice left empty
// makes this predicate false as well as PIT11ZDodatkiemZaRozlake and PIT11BezDodatku, so false
// from PIT11ZDodatkiemZaRozlake alone does not mean that no allowance was paid.
bool TPIT36PIT37_ppKosztySPDodatekZaRozlake::PIT11ZWyboremDodatku(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11, [](TFormNode* f) { return Wypelnione(f, QStringLiteral("SPKraj.KosztDodatekRozlakaSP")); });
}
bool TPIT36PIT37_ppKosztySPDodatekZaRozlake::PIT11BezDodatku(const TListaPIT11& pPIT11) const {
  return JakisPIT11(pPIT11,
                    [](TFormNode* f) { return Zaznaczone(f, QStringLiteral("SPKraj.KosztDodatekRozlakaSP.BezDodatku")); });
}

void TPIT36PIT37_ppKosztySPDodatekZaRozlake::DoCalculate() {
  TPFEnum::DoCalculate();
  kolektory::WybierzDodatek(this);
}

void TPIT36PIT37_ppKosztySPDodatekZaRozlake::DoCheck() {
  TPFEnum::DoCheck();
  TDochodyStosunekPracy* s = Sekcja(this);
  if (!s) return;
  TPIT36PIT37_ppKosztySPInfoDojazd* dojazd =
      s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPInfoDojazd;
  // The rule also takes the commuting choice. The literal 1 equals the index of ZDojazdem, the
  // second option created there, and must change with it if the options are reordered.
  Komunikat(this, SprawdzDodatekZaRozlake(CheckAllErrors(), Kwota(s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPKw),
                                      Wybor(dojazd), 1, Wybor(this)));
  SprawdzZPITZG(this, NieBylWyplDodatekZaRozlake, "PITZG_BDochodSP.PITZG_ppBSPBezAutors50Proc.PITZG_ppBKosztySPBezAutorskDodatkInf.KosztySPDodatekZaRozlake", "BylWyplDodatekZaRozlake",
                QStringLiteral("Przynajmniej na jednym załączniku PIT/ZG w poz. %s zaznaczono \"był wypłacany\" "
                               "dodatek za rozłąkę a w poz. %s zaznaczono \"nie był wypłacany\" dodatek za rozłąkę "
                               "- popraw zaznaczenia."));
}

void TPIT36PIT37_ppKosztySPBezAutorskDodatkInf::InitializeChilds() {
  TFormNode::InitializeChilds();
  SetCaption(QStringLiteral("Informacje (łącznie z Polski i zagranicy) dotyczące kosztów uzyskania przychodów"));
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPIloscSP, TPIT36PIT37_ppKosztySPIloscSP, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPInfoDojazd, TPIT36PIT37_ppKosztySPInfoDojazd, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPDodatekZaRozlake, TPIT36PIT37_ppKosztySPDodatekZaRozlake, this, QString(), true);
}

void TPIT36PIT37_ppKosztySPBezAutorskDodatkInf::DoCalculate() {
  TFormNode::DoCalculate();
  // The caption depends on the kind of return, so it is set again in each value pass; the text
  // given at creation is the PIT-36 wording.
  SetCaption(JestPIT37(this)
                 ? QStringLiteral("Informacje dotyczące kosztów uzyskania przychodów")
                 : QStringLiteral("Informacje (łącznie z Polski i zagranicy) dotyczące kosztów uzyskania przychodów"));
}

// --- the cost sums ------------------------------------------------------------------------------

void TPIT36PIT37_ppKosztySPAutorskie::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  const QString p = QStringLiteral(" (art. 22 ust. 9 pkt 3 ustawy) z tytułu korzystania przez twórców z praw autorskich i artystów wykonawców z "
   "praw pokrewnych, w rozumieniu odrębnych przepisów, lub rozporządzania przez nich tymi prawami");
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPAutorskieKraj, TPIT36PIT37_ppKosztySPAutorskieKraj, this,
                QStringLiteral("Faktycznie poniesione koszty uzyskania przychodów z Polski") + p, true);
  KOLTAR_MEMBER(PIT36_ppKosztySPAutorskieZagr, TPIT36_ppKosztySPAutorskieZagr, this,
                QStringLiteral("Faktycznie poniesione koszty uzyskania przychodów z zagranicy") + p, true);
}

void TPIT36PIT37_ppKosztySPAutorskie::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, KrajIZagranica(this, PIT36PIT37_ppKosztySPAutorskieKraj, PIT36_ppKosztySPAutorskieZagr));
}

void TPIT36PIT37_ppKosztySPBilety::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  const QString p = QStringLiteral(" (udokumentowane wyłącznie imiennymi biletami okresowymi) na dojazd do zakładu lub zakładów pracy środkami "
   "transportu autobusowego, kolejowego, promowego lub komunikacji miejskiej");
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPKrajBilety, TPIT36PIT37_ppKosztySPKrajBilety, this,
                QStringLiteral("Wydatki z Polski") + p, true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPZagrBilety, TPIT36PIT37_ppKosztySPZagrBilety, this,
                QStringLiteral("Wydatki z zagranicy") + p, true);
}

void TPIT36PIT37_ppKosztySPBilety::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, KrajIZagranica(this, PIT36PIT37_ppKosztySPKrajBilety, PIT36PIT37_ppKosztySPZagrBilety));
}

void TPIT36PIT37_ppKosztySPKw::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPKwKraj, TPIT36PIT37_ppKosztySPKwKraj, this,
                QStringLiteral("Koszty uzyskania przychodów z Polski"), true);
  KOLTAR_MEMBER(PIT36_ppKosztySPKwZagr, TPIT36_ppKosztySPKwZagr, this,
                QStringLiteral("Koszty uzyskania przychodów z zagranicy"), true);
}

void TPIT36PIT37_ppKosztySPKw::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, KrajIZagranica(this, PIT36PIT37_ppKosztySPKwKraj, PIT36_ppKosztySPKwZagr));
}

// Keeps the capped amount in a box of its own and leaves the stated costs as they were entered, so
// that the check in KosztySP can compare the two. It finds the choices and the stated costs
// through its parent and must stay a direct child of KosztySP; under another parent it sets no
// value.
void TPIT36PIT37_ppKosztySPKwPoLimicie::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  auto* koszty = dynamic_cast<TPIT36PIT37_KosztySP*>(Parent());
  if (!koszty) return;
  UstawKwote(this, ObliczKosztySPWLimicie(koszty->Wybory(), Kwota(koszty->PIT36PIT37_ppKosztySPKw)));
}

// --- the costs taken ------------------------------------------------------------------------------

void TPIT36PIT37_KosztySP::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPBezAutorskDodatkInf, TPIT36PIT37_ppKosztySPBezAutorskDodatkInf, this, QString(),
                true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPAutorskie, TPIT36PIT37_ppKosztySPAutorskie, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPBilety, TPIT36PIT37_ppKosztySPBilety, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPKw, TPIT36PIT37_ppKosztySPKw, this, QString(), true);
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySPKwPoLimicie, TPIT36PIT37_ppKosztySPKwPoLimicie, this, QString(), true);
}

// Translates the two choices into the form the limit routines take: the selected options together
// with the numbers that stand for each option. The separation allowance is not passed, so it does
// not alter the limit; its conflict with commuting is only reported in DoCheck.
EmployeeCostChoices TPIT36PIT37_KosztySP::Wybory() {
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
  EmployeeCostChoices w;
  w.Commuting = Wybor(inf->PIT36PIT37_ppKosztySPInfoDojazd);
  w.Employments = Wybor(inf->PIT36PIT37_ppKosztySPIloscSP);
  w.WithoutCommuting = 0;  // BezDojazdu
  w.WithCommuting = 1;     // ZDojazdem
  w.OneEmployment = 0;     // ZJednegoSP
  w.SeveralEmployments = 1;  // ZWieluSP
  return w;
}

// Takes the higher of the tickets and the capped costs, never both, and adds the author's costs.
// With tickets of 1500, capped costs of 1300 and author's costs of 200 the result is 1700; with
// tickets of 1000 it is 1500. The ticket amount is not subject to the limit.
void TPIT36PIT37_KosztySP::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  if (!KolumnaOtwarta(Sekcja(this))) return;  // the spouse's costs keep their value
  const KwotaPola bilety = Kwota(PIT36PIT37_ppKosztySPBilety);
  const KwotaPola wLimicie = Kwota(PIT36PIT37_ppKosztySPKwPoLimicie);
  const KwotaPola autorskie = Kwota(PIT36PIT37_ppKosztySPAutorskie);
  // A tie takes the capped costs.
  const KwotaPola podstawa = Wartosc(bilety) <= Wartosc(wLimicie) ? wLimicie : bilety;
  UstawKwote(this, Suma(podstawa, autorskie));
}

// Reports commuting chosen together with a paid separation allowance, in an open column only. The
// message goes to the commuting box, and the value pass does not correct the choice: the costs
// stay calculated with commuting until the user changes one of the two.
void TPIT36PIT37_KosztySP::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TPIT36PIT37_ppKosztySPInfoDojazd* dojazd = PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPInfoDojazd;
  TPIT36PIT37_ppKosztySPDodatekZaRozlake* dodatek =
      PIT36PIT37_ppKosztySPBezAutorskDodatkInf->PIT36PIT37_ppKosztySPDodatekZaRozlake;
  if (KolumnaOtwarta(Sekcja(this)) && dojazd->ZDojazdem->GetValue() && dodatek->BylWyplDodatekZaRozlake->GetValue()) {
    dojazd->AddErr(
        errHigh,
        TUserMsg{QStringLiteral("Ponieważ był wypłacany dodatek za rozłąkę, nie można zastosować podwyższonych kosztów z tytułu "
                  "dojazdów! Zmień zaznaczenie na \"bez dojazdu\" z innej miejscowości (tj. program nie uwzględni "
                  "dojazdu z innej miejscowości) lub zaznacz kwadrat \"nie był wypłacany\" dodatek za rozłąkę "
                  "(jeśli chcesz skorzystać z podwyższenia limitu kosztów ze względu na dojazd)."),
                 QString()});
  }
  // This message sits on the domestic stated costs, the place where the user sees an amount
  // different from the one taken. It needs the tickets too, because they may replace the capped
  // costs.
  Komunikat(PIT36PIT37_ppKosztySPKw->PIT36PIT37_ppKosztySPKwKraj,
        InfoKosztySPOgraniczoneDoLimitu(Wybory(), Kwota(PIT36PIT37_ppKosztySPKw), Kwota(PIT36PIT37_ppKosztySPBilety),
                                        Kwota(PIT36PIT37_ppKosztySPKwPoLimicie)));
}

void TPIT36PIT37_KosztySP50Proc::InitializeChilds() {
  TKwota2Nieujemna::InitializeChilds();
  const QString p = QStringLiteral("Koszty uzyskania przychodu odliczane na podstawie art. 22 ust. 9 pkt 3 ustawy - poniesione w celu osiągnięcia "
   "przychodów z ");
  KOLTAR_MEMBER(PIT36PIT37_ppKosztySP50ProcKraj, TPIT36PIT37_ppKosztySP50ProcKraj, this, p + QStringLiteral("kraju"),
                true);
  KOLTAR_MEMBER(PIT36_ppKosztySP50ProcZagr, TPIT36_ppKosztySP50ProcZagr, this,
                p + QStringLiteral("zagranicy wykazanych w informacji PIT/ZG"), true);
}

void TPIT36PIT37_KosztySP50Proc::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  UstawKwote(this, KrajIZagranica(this, PIT36PIT37_ppKosztySP50ProcKraj, PIT36_ppKosztySP50ProcZagr));
}

// Applies two rules to filled 50% costs: they may not stand beside the author's costs inside
// KosztySP, and they may not pass the yearly limit without a message.
void TPIT36PIT37_KosztySP50Proc::DoCheck() {
  TKwota2Nieujemna::DoCheck();
  TDochodyStosunekPracy* s = Sekcja(this);
  if (!s || Empty()) return;
  TPIT36PIT37_ppKosztySPAutorskie* autorskie = s->PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPAutorskie;
  // Both amounts reduce the income, one through KosztySP and the other directly in Odczytaj, so a
  // cost entered in both places would be deducted twice.
  if (!autorskie->Empty()) {
    PIT36PIT37_ppKosztySP50ProcKraj->AddErr(
        errLow,
        TUserMsg{QStringLiteral("Należy wypełnić tylko jedną pozycję dot. kosztów uzyskania przychodów z tytułu "
                                "praw autorskich w ramach stosunku pracy, tj. podpole %s lub pole %s."),
                 QString()},
        {autorskie->PIT36PIT37_ppKosztySPAutorskieKraj->NumerPola(), NumerPola()});
  }
  // The joint cap with the author's rights is tested by their 50% costs.
  TPITSkala* form = PITSkalaZKontekstu(this);
  if (!form || !form->DochodyPrawa) return;
  TPIT36PIT37_Prawa* prawa = form->DochodyPrawa->DochodyOsoby(s->GetKogoDane());
  // When the person's author's-rights section has 50% costs of its own, the limit is left to that
  // section, which avoids a second message about the same limit.
  if (!prawa || !prawa->PIT36PIT37_KosztyPrawa50Proc->Empty()) return;
  const Currency limit = LimitPodatkowyAsCurrency(lpLimitRocznyKUPPrawaAutorskieIPokrewne, RokPodatkowy);
  // Costs equal to the limit pass; only a higher amount is reported. The amount itself is not
  // reduced, since actual costs may stay in the box. In the text 50%% stands for a literal percent
  // sign, as the string is a format with %s places.
  if (Value() > limit) {
    PIT36PIT37_ppKosztySP50ProcKraj->AddErr(
        errLow,
        TUserMsg{QStringLiteral("Przekroczono limit %s zł dla kosztów uzyskania przychodów, dla których można "
                                "zastosować 50%% koszty uzyskania przychodów na podstawie art. 22 ust. 9 pkt 3 "
                                "ustawy - wpisana kwota może pozostać w poz. %s, jeśli są to koszty uzyskania "
                                "przychodów faktycznie poniesione."),
                 QString()},
        {GlobalSettings()->LimitPodatkowyAsText(lpLimitRocznyKUPPrawaAutorskieIPokrewne, RokPodatkowy), NumerPola()});
  }
}

// --- income, loss, advance ------------------------------------------------------------------------

namespace {
// Revenue and costs of the person's employment: R = revenue + revenue with
// 50% costs, C = costs + 50% costs; nothing when all four are empty.
struct PrzychodIKoszty {
  // Keeps "nothing entered" apart from sums that happen to be zero: the first leaves income and
  // loss without an amount, the second gives 0 in both.
  bool Puste = true;
  Currency R, C;
};
// Income and loss both read through this function, so they work from the same sums. An empty box
// among filled ones counts as zero: costs of 100 with nothing else give R = 0 and C = 100.
PrzychodIKoszty Odczytaj(TDochodyStosunekPracy* s) {
  const KwotaPola r1 = Kwota(s->PIT36PIT37_PrzychSP), r2 = Kwota(s->PIT36PIT37_PrzychSP50ProcKoszty);
  const KwotaPola c1 = Kwota(s->PIT36PIT37_KosztySP), c2 = Kwota(s->PIT36PIT37_KosztySP50Proc);
  PrzychodIKoszty w;
  w.Puste = !r1 && !r2 && !c1 && !c2;
  w.R = Wartosc(r1) + Wartosc(r2);
  w.C = Wartosc(c1) + Wartosc(c2);
  return w;
}
}  // namespace

// Revenue of 5000 and costs of 1300 give an income of 3700, and the loss gets no amount. Equal
// sums satisfy the condition here and in the loss, so both boxes then show 0.
void TPIT36PIT37_DochodSP::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TDochodyStosunekPracy* s = Sekcja(this);
  if (!s) return;
  const PrzychodIKoszty w = Odczytaj(s);
  UstawKwote(this, !w.Puste && w.R >= w.C ? KwotaPola(w.R - w.C) : std::nullopt);
}

// The mirror of the income: revenue of 1000 and costs of 1300 give a loss of 300. The amount is
// never negative, because the opposite case passes no amount at all.
void TPIT36PIT37_StrataSP::DoCalculate() {
  TKwota2Nieujemna::DoCalculate();
  TDochodyStosunekPracy* s = Sekcja(this);
  if (!s) return;
  const PrzychodIKoszty w = Odczytaj(s);
  UstawKwote(this, !w.Puste && w.C >= w.R ? KwotaPola(w.C - w.R) : std::nullopt);
}

void TPIT36PIT37_ZalSP::DoCalculate() {
  TKwotaCNieujemna::DoCalculate();
  SetCaption(ZaliczkaCaption(JestPIT37(this)));
  // The advance is read from the SP block of the PIT-11, while the employment amounts and choices
  // above come from SPKraj.
  kolektory::Zbierz(this, {kolektory::ZPIT11(this, {"SP.ZaliczkaSP"})});
}

// --- the section ----------------------------------------------------------------------------------

TWyboryKosztowSP TDochodyStosunekPracy::WyboryKosztowSP() const {
  // The result holds pointers to the boxes themselves, not copies of their state, so whoever
  // receives it can change the choices of this column even though the method is const. The boxes
  // stay part of the section.
  TPIT36PIT37_ppKosztySPBezAutorskDodatkInf* inf = PIT36PIT37_KosztySP->PIT36PIT37_ppKosztySPBezAutorskDodatkInf;
  return {inf->PIT36PIT37_ppKosztySPIloscSP, inf->PIT36PIT37_ppKosztySPInfoDojazd,
          inf->PIT36PIT37_ppKosztySPDodatekZaRozlake};
}

void TDochodyStosunekPracy::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(PIT36PIT37_PrzychSP, TPIT36PIT37_PrzychSP, this, Pole(QStringLiteral("Przychód")), true);
  KOLTAR_MEMBER(PIT36PIT37_PrzychSP50ProcKoszty, TPIT36PIT37_PrzychSP50ProcKoszty, this,
                Pole(QStringLiteral("Przychód, do którego stosuje się 50% koszty uzyskania przychodów na podstawie "
                                    "art. 22 ust. 9 pkt 3 ustawy")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztySP, TPIT36PIT37_KosztySP, this, Pole(QStringLiteral("Koszty uzyskania przychodów")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_KosztySP50Proc, TPIT36PIT37_KosztySP50Proc, this,
                Pole(QStringLiteral("Koszty uzyskania przychodu odliczane na podstawie art. 22 ust. 9 pkt 3 ustawy, "
                                    "tj. z tytułu korzystania przez twórców z praw autorskich i artystów wykonawców "
                                    "z praw pokrewnych, w rozumieniu odrębnych przepisów, lub rozporządzania przez "
                                    "nich tymi prawami")),
                true);
  KOLTAR_MEMBER(PIT36PIT37_DochodSP, TPIT36PIT37_DochodSP, this, Pole(QStringLiteral("Dochód")), true);
  KOLTAR_MEMBER(PIT36PIT37_StrataSP, TPIT36PIT37_StrataSP, this, Pole(QStringLiteral("Strata")), true);
  // The caption is provisional; the value pass of the advance replaces it with the wording for the
  // kind of return.
  KOLTAR_MEMBER(PIT36PIT37_ZalSP, TPIT36PIT37_ZalSP, this, ZaliczkaCaption(false), true);
}

// In a full check, asks for the advance when domestic revenue of either kind is filled. Foreign
// revenue alone does not call for it, which is why the parts are tested and not the totals. An
// advance entered as 0 ends the check, as the message itself suggests.
void TDochodyStosunekPracy::DoCheck() {
  TFormulKogoData::DoCheck();
  if (!CheckAllErrors() || !PIT36PIT37_ZalSP->Empty()) return;
  TPIT36PIT37_PrzychSP* przych = PIT36PIT37_PrzychSP;
  if (!przych->PIT36PIT37_ppPrzychSPKraj->Empty() ||
      !PIT36PIT37_PrzychSP50ProcKoszty->PIT36PIT37_ppPrzychSP50ProcKosztyKraj->Empty()) {
    const QString t = SlowoZaliczki(this);
    // The text uses the word for the advance twice, so the same word is passed for both places.
    PIT36PIT37_ZalSP->AddErr(
        errLow, TUserMsg{QStringLiteral("Podano przychód, a nie podano kwoty %s. Jeśli %s nie było, wpisz 0."), QString()},
        {t, t});
  }
}
