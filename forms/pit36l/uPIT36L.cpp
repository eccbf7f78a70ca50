/*
 * Sets up the PIT-36L return and keeps its boxes consistent with its annex lists.
 * TPIT36L::InitializeChilds creates the boxes, their parts, the annex lists and finally the rules.
 * After that, each box class finds the return through its context and reads sibling boxes and
 * lists from it. Calculation methods write values such as annex counts, ticks and the footnote
 * sentence, while check methods only attach messages. A PIT/Z or PIT/BR needs a PIT/B, so the
 * lists enforce that order when annexes are added or removed, and rebuilding a saved set follows
 * it too.
 */
#include "forms/pit36l/uPIT36L.h"


#include "engine/TEnumItem.h"
#include "engine/TUserMsg.h"
#include "engine/uMRVarithmetic.h"
#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_Kwoty.h"
#include "taxyear/Tq2017_NotaPrzypisu.h"
#include "taxyear/Tq2017_TekstStaly.h"
#include "taxyear/Tq2017_TekstyMiesiecy.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

using namespace Tq2017;

namespace {

// The narrow literals in this code contain Polish letters, so they have to be decoded as UTF-8;
// another decoding would garble the messages.
QString U8(const char* p) { return QString::fromUtf8(p); }
TUserMsg Msg(const char* p) { return TUserMsg{U8(p), QString()}; }
// Builds an error without attaching it to a box; the caller hands it back as a return value. The
// count boxes have a member of the same name, which is why they call this one as ::Komunikat.
std::unique_ptr<TError> Komunikat(TErrorWeight pWaga, const char* pTekst) {
  return std::make_unique<TError>(pWaga, Msg(pTekst));
}
const QString kCRLF = QStringLiteral("\r\n");

// The result may be null when no PIT-36L is found as context. The box and list methods test for
// that and skip their work on other boxes and lists, while the base class behaviour still runs.
TPIT36L* Zeznanie(const TFormNode* p) { return p->GetContextClass<TPIT36L>(); }

// A part of a box (or a variable of the form) with its member name.
template <class T>
T* Czesc(T*& pPole, const char* pNazwa, TFormNode* pRodzic, const char* pCaption) {
  // The pointer is stored through the reference in the caller's own field, so the field is usable
  // as soon as the call returns. T is deduced from that field's declared type, which means the
  // declaration alone decides which class is created.
  pPole = TFormNode::CreateNamedObj<T>(Tq2017::NazwaStala(pNazwa), pRodzic, Tq2017::TekstStaly(pCaption), true);
  return pPole;
}

// A null list counts as zero, so the add checks below treat it like a return without any PIT/B.
int Liczba(TFormulDataList* l) { return l ? l->GetCountWithoutCalcInvok() : 0; }

}  // namespace

// --- the lists ------------------------------------------------------------------------

bool TPIT36L_PITyB::RemoveItem(int index) {
  // Clears the result of an earlier call, so that a refusal read after this method belongs to this
  // attempt.
  SetLastError(0, QString());
  TPIT36L* f = Zeznanie(this);
  // Only the removal of the last PIT/B is restricted. With two PIT/B annexes one can go freely,
  // because the other still supports any PIT/Z or PIT/BR. With one left, a single PIT/Z or PIT/BR
  // is enough to refuse, and PIT/Z is named first when both are present.
  if (f && GetCountWithoutCalcInvok() == 1) {
    if (Liczba(f->PIT36L_PITyZ) > 0) {
      // The value returned by Odmowa is dropped because this method signals refusal with false. In
      // the Dodaj methods the same call supplies the returned node pointer.
      Odmowa(2, QStringLiteral("Załącznik PIT/Z nie może istnieć bez załącznika PIT/B."));
      return false;
    }
    if (Liczba(f->PIT36L_PITyBR) > 0) {
      Odmowa(2, QStringLiteral("Załącznik PIT/BR nie może istnieć bez załącznika PIT/B."));
      return false;
    }
  }
  return TPITyB::RemoveItem(index);
}

// Adds a PIT/Z only if a PIT/B is already there and no other PIT/Z exists. The PIT/B test comes
// first, so its message wins when both conditions fail. Without a return as context that test is
// skipped, but the limit of one PIT/Z still applies. Together with TPIT36L_PITyB::RemoveItem this
// keeps PIT/Z from standing without PIT/B.
TFormNode* TPIT36L_PITyZ::Dodaj() {
  SetLastError(0, QString());
  TPIT36L* f = Zeznanie(this);
  if (f && Liczba(f->PIT36L_PITyB) == 0) {
    return Odmowa(2, QStringLiteral("Przed dodaniem załącznika PIT/Z należy dodać załącznik PIT/B."));
  }
  if (GetCountWithoutCalcInvok() >= 1) return Odmowa(2, QStringLiteral("Możliwe jest dodanie tylko jednego załącznika PIT/Z."));
  return TPITyZ::Dodaj();
}

// Applies the same PIT/B precondition as PIT/Z, but sets no limit of one here, so several PIT/BR
// annexes can be added. Checks that need a refund amount therefore have to choose one of them, and
// they use the first.
TFormNode* TPIT36L_PITyBR::Dodaj() {
  SetLastError(0, QString());
  TPIT36L* f = Zeznanie(this);
  if (f && Liczba(f->PIT36L_PITyB) == 0) {
    return Odmowa(2, QStringLiteral("Przed dodaniem załącznika PIT/BR należy dodać załącznik PIT/B."));
  }
  return TPITyBR::Dodaj();
}

// --- boxes 10 to 12 ------------------------------------------------------------------------

void TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f::DoCalculate() {
  TPFLogiczne::DoCalculate();
  // The tick is derived from the list on each calculation: one PIT/Z sets it to true, an empty
  // list sets it to false. Writing false as well is what clears the box after the last PIT/Z has
  // been removed.
  if (TPIT36L* f = Zeznanie(this)) SetValue(f->PIT36L_PITyZ->Count() > 0);
}

void TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f::DoCheck() {
  TPFLogiczne::DoCheck();
  TPIT36L* f = Zeznanie(this);
  if (!f) return;
  TFormulDataList* lista = f->PIT36L_PITyZ;
  // Read once for both tests below. A count of 1 can lead to the first warning and 0 to the
  // second; any higher count leads to neither.
  const int aktywne = lista->CountEnabled();
  if (aktywne == 1 && CheckAllErrors() && !GetValue()) {
    TFormNode* z = nullptr;
    // Stops at the first enabled item. If item 0 is disabled and item 1 is enabled, z points to
    // item 1.
    for (int i = 0; i < lista->Count() && !z; ++i) {
      if (lista->GetItem(i)->Enabled()) z = lista->GetItem(i);
    }
    // The section is looked up by its member name as text, so renaming it in PIT/Z requires the
    // same change here. Otherwise the lookup would yield null and the section would be treated as
    // not filled in.
    TFormNode* c = z ? z->FindMember(QStringLiteral("PITZ_DaneDotyczaceDoliczeniaNaPodstawieArt44Ust7fUstawy")) : nullptr;
    if (!c || c->DeepEmpty()) {
      AddErr(errLow, Msg("Nie zaznaczono kwadratu w poz. %s lub niepotrzebnie dołączono do zestawu PIT/Z."),
             {NumerPola()});
    }
  }
  // Unlike the test above, this one does not wait for CheckAllErrors, so a tick without any
  // enabled PIT/Z is reported in either mode.
  if (aktywne == 0 && GetValue()) {
    AddErr(errLow, Msg("Zaznaczono kwadrat w poz. %s a nie dołączono do zestawu PIT/Z."), {NumerPola()});
  }
}

// Compares the tick with the refund amount on the first PIT/BR, in both directions. Ticked without
// a PIT/BR gives one warning, and ticked with a PIT/BR lacking the amount gives another. Not
// ticked although the amount is greater than zero gives the third. At most one of them is added,
// and nothing is checked at all unless CheckAllErrors holds.
void TPIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea::DoCheck() {
  TPFLogiczne::DoCheck();
  TPIT36L* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  TFormulDataList* lista = f->PIT36L_PITyBR;
  // Only item 0 is examined, which is why the messages speak of the first PIT/BR. The Count test
  // has to precede GetItem(0). The cast yields null both when the member is not found and when it
  // is of another type, and the code below handles the two cases alike.
  TPFKwotowe* zwrot = lista->Count() > 0
                          ? dynamic_cast<TPFKwotowe*>(lista->GetItem(0)->FindMember(QStringLiteral("PITBR_KwDoZwrotu")))
                          : nullptr;
  // Left empty when the amount box was not found, so that building the message does not go through
  // a null pointer.
  const QString nrZwrotu = zwrot ? zwrot->NumerPola() : QString();
  if (GetValue()) {
    if (lista->Count() == 0) {
      AddErr(errLow, Msg("Zaznaczono kwadrat w poz. %s a nie dołączono do zestawu PIT/BR."), {NumerPola()});
    } else if (!zwrot || zwrot->Empty()) {
      AddErr(errLow, Msg("Zaznaczono kwadrat w poz. %s a na pierwszym PIT/BR nie podano kwoty w poz. %s."),
             {NumerPola(), nrZwrotu});
    }
  } else if (zwrot && Wartosc(Kwota(zwrot)) > Currency()) {
    AddErr(errLow, Msg("Nie zaznaczono kwadratu w poz. %s a na pierwszym PIT/BR podano kwotę w poz. %s."),
           {NumerPola(), nrZwrotu});
  }
}

void TPIT36L_RokZwolnieniaArt44Ust7a::AfterCalculate() {
  TPFNumeryczne::AfterCalculate();
  // Has to follow the base call, so that the flag ends up false whatever the base class set it to.
  SetIsResultField(false);
}

// Requires the year and the tick in PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f to appear together,
// then tests the range of the year. All findings are low weight and are added only when
// CheckAllErrors holds.
void TPIT36L_RokZwolnieniaArt44Ust7a::DoCheck() {
  TPFNumeryczne::DoCheck();
  TPIT36L* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  TPFLogiczne* p11 = f->PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f;
  // An empty year can only conflict with a tick. The return below applies whether or not a warning
  // was added, so the range test never sees an empty box.
  if (Empty()) {
    if (p11->GetValue()) {
      AddErr(errLow,
             Msg("Nie podano roku, w którym podatnik korzystał ze zwolnienia na podstawie art. 44 ust. 7a ustawy albo "
                 "niepotrzebnie zaznaczono kwadrat w poz. %s."),
             {p11->NumerPola()});
    }
    return;
  }
  // This does not end the method. A year of 2010 without the tick produces this warning and the
  // range warning as well.
  if (!p11->GetValue()) {
    AddErr(errLow,
           Msg("Nie zaznaczono kwadratu w poz. %s albo niepotrzebnie podano rok, w którym podatnik korzystał ze "
               "zwolnienia na podstawie art. 44 ust. 7a ustawy."),
           {p11->NumerPola()});
  }
  // The additions run for the five years after the exemption, so the accepted years are those from
  // which 2017 can still be reached: 2012 + 5 = 2017 is the earliest and 2016 + 1 = 2017 the
  // latest. 2011 and 2017 are both reported. The limits are literals bound to the tax year and
  // have to move together with it.
  if (GetValue() < 2012 || GetValue() > 2016) {
    AddErr(errLow, Msg("Zwolnienie, o którym mowa w art. 44 ust. 7a ustawy, można doliczać przez 5 lat "
                       "następujących bezpośrednio po roku, w którym podatnik korzystał ze zwolnienia."));
  }
}

// --- box 99 and box 107 -------------------------------------------------------------------------

QString TPIT36L::ZdaniePrzypisu4() {
  // The box is given by its member path and converted to its printed number, so the sentence
  // follows the numbering of the form. The marker must be the same one that
  // TPIT36L_InneInformacje::DoCalculate passes when it removes old notes; with a different marker
  // the earlier sentence would stay and a new one would be added next to it on each pass.
  return NotaPrzypisu(
      ConvertAnalyticToFieldNumber(this, QStringLiteral("PIT36L.PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica.Kwota")),
      QStringLiteral("4)"));
}

// Maintains one generated footnote sentence inside a box that also holds the user's own text. Old
// notes with the marker are stripped first, then the sentence is appended again if it is still
// needed. Repeated calculation therefore does not pile up copies, and the rest of the text is
// carried over.
void TPIT36L_InneInformacje::DoCalculate() {
  TPFTekst::DoCalculate();
  TPIT36L* f = Zeznanie(this);
  // The text is touched only in the value pass and only when neither lock is set. In other cases
  // the box keeps what it has, including a sentence from an earlier pass.
  if (!f || !InValuePass() || CalcLock() || ShortLock()) return;
  const bool pusty = Empty();
  const QString teraz = pusty ? QString() : GetValue();
  // Every sentence of the footnote goes, whatever box label it names.
  QString tekst = UsunNotyPrzypisu(teraz, QStringLiteral("4)"));
  const KwotaPola k55 = Kwota(f->PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica);
  const long double zl = Rzeczywista(k55);
  // The sentence is needed only for a positive amount that is not in whole units. 120.40 rounds to
  // 120, which differs, so the sentence is added; 120.00 rounds to itself and gets none. An absent
  // amount, zero or a negative one gets none either.
  if (k55 && zl > 0 && static_cast<long double>(RoundByTypeToInt(rtNearest, static_cast<double>(zl))) != zl) {
    const QString zdanie = f->ZdaniePrzypisu4();
    // One space separates the sentence from the user's text; with no text left, the sentence
    // stands alone and without a leading space.
    tekst = tekst.isEmpty() ? zdanie : tekst + QLatin1Char(' ') + zdanie;
  }
  // Writes only on a real change. Text that came out as before is not set again, and a box that
  // was already empty is not cleared again. If the generated sentence was the only content and is
  // no longer needed, the box becomes empty.
  if (tekst.isEmpty()) {
    if (!pusty) SetEmpty(true);
  } else if (tekst != teraz) {
    SetValue(tekst);
  }
  // Both flags are reset after the writes above, so they end up false regardless of what SetEmpty
  // or SetValue did to them.
  SetIsResultField(false);
  FAddErrorValueNotEqual = false;
}

void TPIT36L_PodpisPodatnika::DoCheck() {
  TPFTekst240::DoCheck();
  // The box is meant to stay blank in the program, because the signature is made by hand on the
  // printed form. Any content at all is reported.
  if (!Empty()) AddErr(errMid, Msg("Na formularzu papierowym podatnik powinien złożyć własnoręczny podpis."));
}

// --- boxes 100 to 106 ---------------------------------------------------------------------------------

int TPIT36L_Ilosc::Ilosc() {
  // Gives the actual number of attached annexes, as opposed to the number typed into the box. The
  // subclass supplies the list through Lista and the counting mode through Wszystkie. With three
  // annexes of which one is disabled, the result is 3 if Wszystkie is true and 2 otherwise. No
  // return or no list gives 0.
  TPIT36L* f = Zeznanie(this);
  TFormulDataList* l = f ? Lista(f) : nullptr;
  if (!l) return 0;
  return Wszystkie() ? l->Count() : l->CountEnabled();
}

// Fills the box with the actual number of annexes. Zero is stored as an empty box and not as the
// figure 0, and a box that is already empty is left alone. Outside a PIT-36L only the base
// calculation takes place.
void TPIT36L_Ilosc::DoCalculate() {
  TABSLiczba::DoCalculate();
  if (!Zeznanie(this)) return;
  const int n = Ilosc();
  if (n == 0) {
    if (!GetIsEmptyWithoutCalculation()) SetEmpty(true);
  } else {
    SetValue(n);
  }
}

// Null means there is nothing to report. With no annexes attached, an empty box, 0 and a negative
// number are all accepted as agreeing with that. In other cases the subclass words the message,
// and it receives the actual count, not the entered one.
std::unique_ptr<TError> TPIT36L_Ilosc::ValueNotEqualMessage() {
  if (!Zeznanie(this)) return nullptr;
  const int n = Ilosc();
  if (n == 0 && (Empty() || GetValue() <= 0)) return nullptr;
  return Komunikat(n);
}

// Generates the two small overrides that tell TPIT36L_Ilosc::Ilosc which list to count and how.
// ListaPola must be the name of a TPIT36L field. The Komunikat overrides differ in wording and are
// therefore written out separately below.
#define PIT36L_ILOSC_DEF(Name, ListaPola, Wszyst)                                 \
  TFormulDataList* Name::Lista(TPIT36L* pForm) const { return pForm->ListaPola; } \
  bool Name::Wszystkie() const { return Wszyst; }

// The last argument is the result of Wszystkie. PIT/Z and the SPR/MT reports count all their
// items; the other five kinds count only enabled ones.
PIT36L_ILOSC_DEF(TPIT36L_IloscPITB, PIT36L_PITyB, false)
PIT36L_ILOSC_DEF(TPIT36L_IloscPITZ, PIT36L_PITyZ, true)
PIT36L_ILOSC_DEF(TPIT36L_IloscPITZG, PIT36L_PITyZG, false)
PIT36L_ILOSC_DEF(TPIT36L_IloscPITBR, PIT36L_PITyBR, false)
PIT36L_ILOSC_DEF(TPIT36L_IloscPITDS, PIT36L_PITyDS, false)
PIT36L_ILOSC_DEF(TPIT36L_IloscPITTP, PIT36L_PITyTP, false)
PIT36L_ILOSC_DEF(TPIT36L_IloscSprOUstalaniuCeny, PIT36L_SPRMTy, true)
#undef PIT36L_ILOSC_DEF

namespace {

// Wording shared by the count boxes that follow the usual pattern. pIlosc is the number really
// attached: if 3 was entered and 2 are attached, it is 2 and the text says that the numbers
// disagree. If 3 was entered and nothing is attached, it is 0 and the text says that no such annex
// is there. pZadnego inserts one extra word into the second text only.
std::unique_ptr<TError> KomunikatIlosci(int pIlosc, const char* pSymbol, bool pZadnego) {
  if (pIlosc > 0) {
    return std::make_unique<TError>(
        errHigh, TUserMsg{QStringLiteral("Podano liczbę załączników niezgodną z ilością faktycznie załączonych ") + U8(pSymbol) +
                              QStringLiteral(" do tego PIT-36L."),
                          QString()});
  }
  return std::make_unique<TError>(
      errHigh, TUserMsg{QStringLiteral("Podano liczbę załączników ") + U8(pSymbol) +
                            QStringLiteral(" a faktycznie nie załączono do zestawu ") + (pZadnego ? QStringLiteral("żadnego ") : QString()) +
                            QStringLiteral("załącznika ") + U8(pSymbol) + QStringLiteral("."),
                        QString()});
}

}  // namespace

std::unique_ptr<TError> TPIT36L_IloscPITB::Komunikat(int pIlosc) { return KomunikatIlosci(pIlosc, "PIT/B", true); }
std::unique_ptr<TError> TPIT36L_IloscPITZG::Komunikat(int pIlosc) { return KomunikatIlosci(pIlosc, "PIT/ZG", true); }
std::unique_ptr<TError> TPIT36L_IloscPITBR::Komunikat(int pIlosc) { return KomunikatIlosci(pIlosc, "PIT/BR", true); }
std::unique_ptr<TError> TPIT36L_IloscPITDS::Komunikat(int pIlosc) { return KomunikatIlosci(pIlosc, "PIT/DS", true); }
// The only one of these five that passes false, so its text for a zero count lacks the word that
// the other four contain.
std::unique_ptr<TError> TPIT36L_IloscPITTP::Komunikat(int pIlosc) { return KomunikatIlosci(pIlosc, "PIT/TP", false); }

// A positive count is handled as a breach of the limit of one PIT/Z, so it gets a low weight
// message of its own instead of the general mismatch text. It quotes the number of the box and the
// value entered there. With nothing attached the weight is high, as for the other annexes.
std::unique_ptr<TError> TPIT36L_IloscPITZ::Komunikat(int pIlosc) {
  if (pIlosc > 0) {
    // The list type is spelled out because make_unique forwards its arguments and cannot deduce a
    // type from a bare braced list.
    return std::make_unique<TError>(errLow, Msg("W poz. %s wpisano %d. Można załączyć tylko jeden PIT/Z."),
                                    std::initializer_list<TFormatArg>{NumerPola(), GetValue()});
  }
  // The leading :: is required. Inside the class the member Komunikat hides the helper of the same
  // name, and an unqualified call would not compile with these arguments.
  return ::Komunikat(errHigh, "Podano liczbę załączników PIT/Z a faktycznie nie załączono do zestawu załącznika PIT/Z.");
}

// Stays silent unless CheckAllErrors holds, and uses low weight for both texts, which makes it
// milder than the other count boxes. As elsewhere, pIlosc is the number actually attached and
// selects the text.
std::unique_ptr<TError> TPIT36L_IloscSprOUstalaniuCeny::Komunikat(int pIlosc) {
  if (!CheckAllErrors()) return nullptr;
  return ::Komunikat(errLow, pIlosc > 0 ? "Podano liczbę załączników niezgodną z ilością faktycznie załączonych "
                                          "sprawozdań o realizacji uznanej metody ustalania ceny transakcyjnej do tego "
                                          "PIT-36L."
                                        : "Podano liczbę załączników sprawozdań o realizacji uznanej metody ustalania "
                                          "ceny transakcyjnej a faktycznie nie załączono do zestawu żadnego załącznika "
                                          "SPR/MT.");
}

// --- monthly sections ------------------------------------------------------------------------------------

void TPIT36L_Miesiace::InitializeChilds() {
  // The base class prepares the node before the month boxes are created as its children.
  TFormNode::InitializeChilds();
  for (int m = 0; m < 12; ++m) {
    // The calendar month is m + 1 while the slot is m, so January goes to slot 0 and December to
    // slot 11. The prefixes and UtworzMiesiac are overridden by the concrete sections. Creating
    // the boxes here and not in a constructor matters, because a call from the base constructor
    // would not reach those overrides.
    FKwotyWMiesiacach[static_cast<std::size_t>(m)] =
        UtworzMiesiac(m + 1, PrzedrostekNazwy() + Tq2017::NumerMiesiacaDwucyfrowy(m + 1),
                      Przedrostek() + Tq2017::RzymskiNumerMiesiaca(m + 1));
  }
}

// Default way to make a month box. The month number is left unnamed because it makes no difference
// here; an override can use it to choose another class for a particular month.
TKwotaCNieujemna* TPIT36L_Miesiace::UtworzMiesiac(int, const QString& pNazwa, const QString& pCaption) {
  return TFormNode::CreateNamedObj<TKwotaCNieujemna>(pNazwa, this, pCaption, true);
}

// Takes months numbered from 1, so 1 gives slot 0 and 12 gives slot 11. The number goes through
// SprawdzMiesiac before it is used, since a month of 0 would become -1 and turn into a huge index
// in the unsigned cast.
TKwotaCNieujemna* TPIT36L_Miesiace::GetKwotyWMiesiacach(int miesiac) const {
  Tq2017::SprawdzMiesiac(miesiac);
  return FKwotyWMiesiacach[static_cast<std::size_t>(miesiac - 1)];
}

// January gets its own class so that one box of the section can run the check for all twelve. The
// result is still returned as the common type, so code that uses the month array does not notice
// the difference.
TKwotaCNieujemna* TPIT36L_ZalArt44Ust1Pkt1::UtworzMiesiac(int m, const QString& pNazwa, const QString& pCaption) {
  if (m != 1) return TPIT36L_Miesiace::UtworzMiesiac(m, pNazwa, pCaption);
  return TFormNode::CreateNamedObj<TPIT36L_ZaliczkaStyczen>(pNazwa, this, pCaption, true);
}

void TPIT36L_ZaliczkaStyczen::DoCheck() {
  TKwotaCNieujemna::DoCheck();
  // Passes itself to the section, which attaches its messages to this box. With a parent of
  // another type the cast gives null and only the ordinary check of the box remains.
  if (auto* s = dynamic_cast<TPIT36L_ZalArt44Ust1Pkt1*>(Parent())) s->SprawdzMiesiace(this);
}

// The months against 17a: run in the January box's own check, so the
// messages live and go with that box.
void TPIT36L_ZalArt44Ust1Pkt1::SprawdzMiesiace(TFormNode* pStyczen) {
  // Compares the twelve months with the yearly sum in PIT36L_pp1ZaliczkaDG. The cases are tested
  // from the missing sum onwards, and one run adds at most one message.
  TPIT36L* f = Zeznanie(this);
  if (!f || !CheckAllErrors()) return;
  // Starts as an absent amount and not as zero, so that the test of suma below can tell months
  // without any amount from months that add up to zero.
  KwotaPola suma;
  for (int m = 1; m <= 12; ++m) suma = Suma(suma, Kwota(GetKwotyWMiesiacach(m)));
  // The box numbers of January and December, used in the messages to name the whole section as a
  // range.
  const QString od = GetKwotyWMiesiacach(1)->NumerPola(), doM = GetKwotyWMiesiacach(12)->NumerPola();
  const KwotaPola a = Kwota(f->PIT36L_pp1ZaliczkaDG);
  // Without the yearly sum, empty months are fine and the check ends. If there are monthly
  // amounts, the text depends on PIT36L_pp2ZaliczkaDG: when that is filled, advances were paid in
  // the simplified form and should not be split into months; otherwise the yearly sum itself is
  // missing.
  if (!a) {
    if (!suma) return;
    if (Kwota(f->PIT36L_pp2ZaliczkaDG)) {
      pStyczen->AddErr(errMid,
                       Msg("Wykazano należne zaliczki podatnika w części zawierającej poz. %s-%s a podano kwotę w poz. "
                           "%s - podatnicy nie wykazują w rozbiciu na miesiące należnych zaliczek uiszczanych w "
                           "uproszczonej formie na podstawie art. 44 ust. 6b ustawy."),
                       {od, doM, f->PIT36L_pp2ZaliczkaDG->NumerPola()});
    } else {
      pStyczen->AddErr(errMid,
                       Msg("Wykazano należne zaliczki podatnika w części zawierającej poz. %s-%s a nie podano kwoty w "
                           "poz. %s."),
                       {od, doM, f->PIT36L_pp1ZaliczkaDG->NumerPola()});
    }
    return;
  }
  // True only if all twelve boxes are empty. One filled month is enough to move on to comparing
  // the sums.
  bool pusta = true;
  for (int m = 1; m <= 12; ++m) pusta = pusta && GetKwotyWMiesiacach(m)->Empty();
  // A yearly sum with no months at all is only a low weight warning, whereas months that add up to
  // something else are of medium weight. The comparison is exact: twelve months of 100.00 agree
  // with 1200.00, and 1199.99 in the yearly sum would be reported.
  if (pusta) {
    pStyczen->AddErr(errLow, Msg("Nie wypełniono części zawierającej poz. %s-%s - należnych zaliczek "
                                 "miesięcznych/kwartalnych z pozarolniczej działalności gospodarczej."),
                     {od, doM});
  } else if (Wartosc(suma) != *a) {
    pStyczen->AddErr(errMid,
                     Msg("Suma należnych zaliczek podatnika z części zawierającej poz. %s-%s różni się od kwoty "
                         "wykazanej w poz. %s."),
                     {od, doM, f->PIT36L_pp1ZaliczkaDG->NumerPola()});
  }
}

// The prefix has to end with a space, because TPIT36L_Miesiace::InitializeChilds appends the text
// for the month directly to it. The same holds for the two sections below.
QString TPIT36L_ZryczPodDochArt44Ust1b::Przedrostek() const {
  return QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy - Kwota podatku ");
}
QString TPIT36L_OdsetkiArt22eUst1Pkt4IUst2::Przedrostek() const {
  return QStringLiteral("Odsetki naliczone zgodnie z art. 22e ust. 1 pkt 4 i ust. 2 ustawy - Kwota odsetek ");
}
QString TPIT36L_ZalArt44Ust1Pkt1::Przedrostek() const {
  return QStringLiteral("Należne zaliczki, o których mowa w art. 44 ust. 1 pkt 1 ustawy - Należna zaliczka ");
}

// --- the return ---------------------------------------------------------------------------------------------

bool TPIT36L::IsKorekta() { return CelZlozenia && Zaznaczone(CelZlozenia->KorektaZeznania); }

// Maps the class name of an annex to the list that holds such annexes. An unknown name gives null,
// so the caller has to be ready for it. A new kind of annex needs an entry here in addition to its
// list in InitializeChilds.
TFormulDataList* TPIT36L::AnnexList(const QString& pAnnexClass) {
  const QString& c = pAnnexClass;
  if (c == Klasa::PITB) return PIT36L_PITyB;
  if (c == Klasa::PITZ) return PIT36L_PITyZ;
  if (c == Klasa::PITZG) return PIT36L_PITyZG;
  if (c == Klasa::SPRMT) return PIT36L_SPRMTy;
  if (c == Klasa::ORDZU) return ORDZUy;
  if (c == Klasa::USPW) return USPWy;
  if (c == Klasa::PITDS) return PIT36L_PITyDS;
  if (c == Klasa::PITBR) return PIT36L_PITyBR;
  if (c == Klasa::PITTP) return PIT36L_PITyTP;
  return nullptr;
}

// The collecting itself is done by CollectZalacznikiNodes; this return contributes the class names
// PITDS, PITBR and PITTP. The order of pList matters, because RecreateZalaczniki replays it.
void TPIT36L::GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) {
  CollectZalacznikiNodes(pNode, pList, {QString(Klasa::PITDS), QString(Klasa::PITBR), QString(Klasa::PITTP)});
}

void TPIT36L::RecreateZalaczniki() {
  // Has to come before the first annex is rebuilt.
  ZacznijOdtwarzanie();
  std::vector<TXmlElement> elements;
  GetZalacznikiNodes(FNode, elements);
  // Saved order, but PIT/Z and PIT/BR after every PIT/B they need.
  auto druga = [](const TXmlElement& e) {
    // Picks the kinds whose Dodaj refuses to work while the PIT/B list is empty. A further annex
    // with the same dependency would have to be added to this condition.
    const QString n = e.NodeName();
    return n == Klasa::PITZ || n == Klasa::PITBR;
  };
  // A saved order of PIT/Z, PIT/ZG, PIT/B, PIT/BR is rebuilt as PIT/ZG, PIT/B and then, in the
  // second loop, PIT/Z, PIT/BR. Two passes over the same vector keep the saved order within each
  // group.
  for (const TXmlElement& e : elements) {
    if (!druga(e)) OdtworzZalacznik(e);
  }
  for (const TXmlElement& e : elements) {
    if (druga(e)) OdtworzZalacznik(e);
  }
}

// Order matters throughout. A box must exist before its parts, since its pointer is passed to them
// as the parent, and the box identifiers follow the order of creation, so moving a line renumbers
// what comes after it. The lists and rules are set up after the boxes.
void TPIT36L::InitializeChilds() {
  TFormularzKogoData::InitializeChilds();
  SetCaption(QStringLiteral("PIT-36L"));
  SetVersion(QStringLiteral("14"));
  // Here and below the macro sets the named field, which is why the next statements can already
  // use it.
  KOLTAR_MEMBER(NrDokumentu, TPFTekst, this, QStringLiteral("Nr dokumentu"), true);
  KOLTAR_MEMBER(PIT36L_Rok, TPIT36L_Rok, this, QStringLiteral("Rok"), true);
  PIT36L_Rok->SetRequired(true);
  KOLTAR_MEMBER(UrzadSkarbowy, TUrzadSkarbowy, this,
                QStringLiteral("Urząd ...") + kCRLF +
                    QStringLiteral("(ustalony według miejsca zamieszkania w ostatnim dniu roku podatkowego, a gdy zamieszkanie na "
                                   "terytorium Rzeczypospolitej Polskiej ustało przed tym dniem - według ostatniego miejsca "
                                   "zamieszkania na jej terytorium; urząd skarbowy właściwy w sprawach opodatkowania osób "
                                   "zagranicznych)"),
                true);
  KOLTAR_MEMBER(CelZlozenia, TCelZlozeniaFormularza, this, QStringLiteral("Cel złożenia formularza"), true);
  KOLTAR_MEMBER(DaneIdentyfikacyjne, TDaneIdentyfikacyjneOsobyFizycznej, this, QStringLiteral("Dane identyfikacyjne"),
                true);
  // This return is filed under the NIP, so the general identification block is narrowed: the
  // caption names the NIP, NIP entry is enabled and PESEL entry disabled. The block must already
  // have created NrIdent by this point.
  DaneIdentyfikacyjne->NrIdent->SetCaption(QStringLiteral("Identyfikator podatkowy NIP"));
  DaneIdentyfikacyjne->NrIdent->SetNIPEnabled(true);
  DaneIdentyfikacyjne->NrIdent->SetPESELEnabled(false);
  KOLTAR_MEMBER(PIT36L_InfDodatDokumentacjaArt25aUst1, TPIT36L_InfDodatDokumentacjaArt25aUst1, this,
                QStringLiteral("podatnik był obowiązany do sporządzania dokumentacji, o której mowa w art. 25a ust. 1 ustawy"),
                true);
  KOLTAR_MEMBER(PIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f, TPIT36L_InfDodat_5LatZwolnienieArt44Ust7a7f, this,
                QStringLiteral("podatnik korzystał w jednym z pięciu lat poprzedzających rok, za który składane jest zeznanie, ze "
                               "zwolnienia na podstawie art. 44 ust. 7a ustawy i w roku podatkowym, za który składane jest "
                               "zeznanie, dokonuje doliczenia na podstawie art. 44 ust. 7f ustawy"),
                true);
  KOLTAR_MEMBER(PIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea, TPIT36L_InfDodatZwrotNiewykorzystOdliczArt26ea, this,
                QStringLiteral("podatnik występuje o zwrot niewykorzystanego odliczenia na podstawie art. 26ea ustawy"), true);
  KOLTAR_MEMBER(PIT36L_RokZwolnieniaArt44Ust7a, TPIT36L_RokZwolnieniaArt44Ust7a, this,
                QStringLiteral("Rok (w którym podatnik korzystał ze zwolnienia na podstawie art. 44 ust. 7a ustawy)"), true);
  KOLTAR_MEMBER(PIT36L_PrzychDG, TPIT36L_PrzychDG, this, QStringLiteral("Pozarolnicza działalność gospodarcza - przychód"), true);
  // The field and its name are given separately and should stay identical, since other code finds
  // members by their name as text. The third argument makes the part a child of the box it belongs
  // to, not of the return.
  Czesc(PIT36L_ppPrzychDG, "PIT36L_ppPrzychDG", PIT36L_PrzychDG, "Przychód z pozarolniczej działalności gospodarczej uzyskany na terytorium RP wykazany w informacji PIT/B");
  Czesc(PIT36L_ppPrzychDGUtrataPrawIDoliczen, "PIT36L_ppPrzychDGUtrataPrawIDoliczen", PIT36L_PrzychDG, "Kwoty zwiększające przychód z tytułu utraty przez podatnika prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia 9 listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.) - jeśli tej kwoty nie wykazano w przychodzie w załączniku PIT/B - i doliczenia do dochodu z tytułów wymienionych w art. 45 ust. 3a ustawy (tj. otrzymania zwrotu uprzednio odliczonych od dochodu kwot), w wysokości uprzednio odliczonej od źródła przychodów");
  Czesc(PIT36L_ppPrzychDGZZagr, "PIT36L_ppPrzychDGZZagr", PIT36L_PrzychDG, "Przychód uzyskany z zagranicy, o którym mowa w art. 30c ust. 4 i 5 ustawy wykazany w informacji PIT/ZG (te same kwoty wykazane w PIT/B)");
  Czesc(PIT36L_LacznyDochodPITZArt44Ust7F, "PIT36L_LacznyDochodPITZArt44Ust7F", PIT36L_PrzychDG, "Łączny dochód na podstawie art. 44 ust. 7f ustawy wynikający z zeznania PIT/Z pomniejszony o różnicę przychodu z zagranicy i kosztów z zagranicy wykazanych na PIT/B");
  KOLTAR_MEMBER(PIT36L_KosztyDG, TPIT36L_KosztyDG, this,
                QStringLiteral("Pozarolnicza działalność gospodarcza - koszty uzyskania przychodów"), true);
  Czesc(PIT36L_ppKosztyDG, "PIT36L_ppKosztyDG", PIT36L_KosztyDG, "Koszty uzyskania przychodów z pozarolniczej działalności gospodarczej prowadzonej na terytorium RP wykazane w informacji PIT/B");
  Czesc(PIT36L_ppKosztyDGZZagr, "PIT36L_ppKosztyDGZZagr", PIT36L_KosztyDG, "Koszty uzyskania przychodów z zagranicy, o których mowa w art. 30c ust. 4 i 5 ustawy wykazanych w informacji PIT/ZG (te same kwoty wykazane w PIT/B)");
  // Counterpart of PIT36L_LacznyDochodPITZArt44Ust7F: the income from PIT/Z is kept as a part of
  // the revenue box, and the loss as a part of the costs box.
  Czesc(PIT36L_LacznaStrataPITZArt44Ust7F, "PIT36L_LacznaStrataPITZArt44Ust7F", PIT36L_KosztyDG, "Łączna strata na podstawie art. 44 ust. 7f ustawy wynikająca z zeznania PIT/Z pomniejszona o różnicę przychodu z zagranicy i kosztów z zagranicy wykazanych na PIT/B");
  KOLTAR_MEMBER(PIT36L_DochodDG, TPIT36L_DochodDG, this, QStringLiteral("Pozarolnicza działalność gospodarcza - dochód"), true);
  KOLTAR_MEMBER(PIT36L_StrataDG, TPIT36L_StrataDG, this, QStringLiteral("Pozarolnicza działalność gospodarcza - strata"), true);
  KOLTAR_MEMBER(PIT36L_ZaliczkaDG, TPIT36L_ZaliczkaDG, this,
                QStringLiteral("Pozarolnicza działalność gospodarcza - należna zaliczka"), true);
  // The sum that SprawdzMiesiace compares with the monthly advances. The simplified advances in
  // the next part are not broken down by month, and there they only influence which message is
  // chosen.
  Czesc(PIT36L_pp1ZaliczkaDG, "PIT36L_pp1ZaliczkaDG", PIT36L_ZaliczkaDG, "Suma należnych zaliczek (bez uiszczanych w uproszczonej formie na podstawie art. 44 ust. 6b ustawy)");
  Czesc(PIT36L_pp2ZaliczkaDG, "PIT36L_pp2ZaliczkaDG", PIT36L_ZaliczkaDG, "Suma należnych zaliczek, jeśli podatnik obliczał zaliczkę metodą uproszczoną (tj. uiszczanych w uproszczonej formie na podstawie art. 44 ust. 6b ustawy)");
  KOLTAR_MEMBER(PIT36L_PrzychDSPR, TPIT36L_PrzychDSPR, this, QStringLiteral("Działy specjalne produkcji rolnej - przychód"), true);
  Czesc(PIT36L_ppPrzychDSPR, "PIT36L_ppPrzychDSPR", PIT36L_PrzychDSPR, "Przychód z działów specjalnych produkcji rolnej wykazany w informacji PIT/DS");
  Czesc(PIT36L_ppPrzychDSPRUtrataPrawIDoliczen, "PIT36L_ppPrzychDSPRUtrataPrawIDoliczen", PIT36L_PrzychDSPR, "Kwoty zwiększające przychód z tytułu utraty przez podatnika prawa do ulg inwestycyjnych, w związku z art. 7 ust. 19 i 20 ustawy z dnia 9 listopada 2000 r. (Dz. U. Nr 104, poz. 1104, z późn. zm.) - jeśli tej kwoty nie wykazano w przychodzie w załączniku PIT/DS - i doliczenia do dochodu z tytułów wymienionych w art. 45 ust. 3a ustawy (tj. otrzymania zwrotu uprzednio odliczonych od dochodu kwot), w wysokości uprzednio odliczonej od źródła przychodów");
  KOLTAR_MEMBER(PIT36L_KosztyDSPR, TPIT36L_KosztyDSPR, this,
                QStringLiteral("Działy specjalne produkcji rolnej - koszty uzyskania przychodów"), true);
  KOLTAR_MEMBER(PIT36L_DochodDSPR, TPIT36L_DochodDSPR, this, QStringLiteral("Działy specjalne produkcji rolnej - dochód"), true);
  KOLTAR_MEMBER(PIT36L_StrataDSPR, TPIT36L_StrataDSPR, this, QStringLiteral("Działy specjalne produkcji rolnej - strata"), true);
  KOLTAR_MEMBER(PIT36L_ZaliczkaDSPR, TPIT36L_ZaliczkaDSPR, this,
                QStringLiteral("Działy specjalne produkcji rolnej - należna zaliczka"), true);
  KOLTAR_MEMBER(PIT36L_StratyZLatUbieglych_zrodla, TPIT36L_StratyZLatUbieglych_zrodla, this,
                QStringLiteral("Straty z lat ubiegłych (wymienić źródła):"), true);
  KOLTAR_MEMBER(PIT36L_StratyZLatUbieglych, TPIT36L_StratyZLatUbieglych, this, QStringLiteral("Straty z lat ubiegłych"), true);
  Czesc(PIT36L_ppStratyZLatUbieglychDG, "PIT36L_ppStratyZLatUbieglychDG", PIT36L_StratyZLatUbieglych, "Straty z lat ubiegłych z pozarolniczej działalności gospodarczej");
  Czesc(PIT36L_ppStratyZLatUbieglychDSPR, "PIT36L_ppStratyZLatUbieglychDSPR", PIT36L_StratyZLatUbieglych, "Straty z lat ubiegłych z działów specjalnych produkcji rolnej");
  KOLTAR_MEMBER(PIT36L_SkladkiZUS, TPIT36L_SkladkiZUS, this,
                QStringLiteral("Składki na ubezpieczenia społeczne - w wysokości nieprzekraczającej dochodu pomniejszonego o "
                               "straty z lat ubiegłych"),
                true);
  Czesc(PIT36L_pp1SkladkiZUS, "PIT36L_pp1SkladkiZUS", PIT36L_SkladkiZUS, "Składki na ubezpieczenia społeczne");
  // The caption refers to the other box by member name and not by number, so renaming
  // PIT36L_SkladkiZUS means changing this text as well. The caption of
  // PIT36L_ZagranicznaSkladkaZdrowotna does the same.
  KOLTAR_MEMBER(PIT36L_ZagraniczneSkladkiZUS, TPIT36L_ZagraniczneSkladkiZUS, this,
                QStringLiteral("w tym zagraniczne, o których mowa w art. 26 ust. 1 pkt 2a ustawy - w wysokości "
                               "nieprzekraczającej kwoty z poz. PIT36L_SkladkiZUS"),
                true);
  Czesc(PIT36L_ppZagraniczneSkladkiZUS, "PIT36L_ppZagraniczneSkladkiZUS", PIT36L_ZagraniczneSkladkiZUS, "w tym zagraniczne, o których mowa w art. 26 ust. 1 pkt 2a ustawy");
  KOLTAR_MEMBER(PIT36L_WplatyNaKontoIKZE, TPIT36L_WplatyNaKontoIKZE, this,
                QStringLiteral("Wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE) - w wysokości nieprzekraczającej "
                               "dochodu pomniejszonego o straty z lat ubiegłych i o składki na ubezpieczenia społeczne"),
                true);
  Czesc(PIT36L_ppWplatyNaKontoIKZE, "PIT36L_ppWplatyNaKontoIKZE", PIT36L_WplatyNaKontoIKZE, "Wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE)");
  Czesc(PIT36L_WplatyNaKontoIKZEPrzedLimitem, "PIT36L_WplatyNaKontoIKZEPrzedLimitem", PIT36L_WplatyNaKontoIKZE, "");
  KOLTAR_MEMBER(PIT36L_DochodPoOdliczeniach, TPIT36L_DochodPoOdliczeniach, this, QStringLiteral("Dochód po odliczeniach"), true);
  KOLTAR_MEMBER(PIT36L_KwKosztKwalifikWykazNaPITBR, TPIT36L_KwKosztKwalifikWykazNaPITBR, this,
                QStringLiteral("Kwota kosztów kwalifikowanych wykazana w poz. 18 załącznika PIT/BR"), true);
  KOLTAR_MEMBER(PIT36L_OdliczZTytKosztKwalifikWRokuPodatk, TPIT36L_OdliczZTytKosztKwalifikWRokuPodatk, this,
                QStringLiteral("Odliczenie z tytułu kosztów kwalifikowanych w roku podatkowym"), true);
  // Box numbers 27, 28 and 29 are typed into this question as plain text. They do not follow the
  // form by themselves and have to be corrected by hand if the boxes are renumbered.
  Czesc(PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan, "PIT36L_OdliczZTytKosztKwalifikWRokuPodatk_DodatkDzialan", PIT36L_OdliczZTytKosztKwalifikWRokuPodatk, "Czy program ma obliczyć kwotę w poz. 29 (tj. przepisać kwotę z poz. 28 ewentualnie przyciętą do limitu z poz. 27)?\r\nUwaga: zweryfikuj stan faktyczny z warunkami wymienionymi w art. 26e ustawy możliwości zastosowania tego sposobu obliczeń.");
  KOLTAR_MEMBER(PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8,
                TPIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8, this,
                QStringLiteral("Kwota kosztów kwalifikowanych do odliczenia w latach następnych zgodnie z art. 26e ust. 8 ustawy"),
                true);
  Czesc(PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan, "PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8_DodatkDzialan", PIT36L_KwKosztKwalifikDoOdliczWLatachNastepArt26eUst8, "");
  KOLTAR_MEMBER(PIT36L_OdliczeniaDoKtorychUtraconoPrawo, TPIT36L_OdliczeniaDoKtorychUtraconoPrawo, this,
                QStringLiteral("Utrata prawa do odliczeń z tytułu ulg inwestycyjnych lub utrata prawa do odliczeń związanych z "
                               "nabyciem nowych technologii albo utrata prawa do zwolnienia na podstawie przepisów wykonawczych "
                               "do ustawy z dnia 20 października 1994 r. o specjalnych strefach ekonomicznych (Dz. U. z 2017 r. "
                               "poz. 1010) lub art. 21 ust. 5b-5c ustawy"),
                true);
  Czesc(PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG, "PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDG", PIT36L_OdliczeniaDoKtorychUtraconoPrawo, "Utrata prawa do odliczeń z pozarolniczej działalności gospodarczej albo utrata prawa do zwolnienia na podst. przepisów wykonawcz. do ustawy o SSE lub art. 21 ust. 5b-5c ustawy");
  Czesc(PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR, "PIT36L_ppOdliczeniaDoKtorychUtraconoPrawoDSPR", PIT36L_OdliczeniaDoKtorychUtraconoPrawo, "Utrata prawa do odliczeń z działów specjalnych produkcji rolnej");
  KOLTAR_MEMBER(PIT36L_ZwiekszeniePodstOpodatkowania, TPIT36L_ZwiekszeniePodstOpodatkowania, this,
                QStringLiteral("Kwoty wpływające na zwiększenie podstawy opodatkowania"), true);
  Czesc(PIT36L_ZwiekszeniePodstOpodatkowaniaDG, "PIT36L_ZwiekszeniePodstOpodatkowaniaDG", PIT36L_ZwiekszeniePodstOpodatkowania, "Kwoty wpływające na zwiększenie podstawy opodatkowania z pozarolniczej dział. gospodarczej");
  Czesc(PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR, "PIT36L_ZwiekszeniePodstOpodatkowaniaDSPR", PIT36L_ZwiekszeniePodstOpodatkowania, "Kwoty wpływające na zwiększenie podstawy opodatkowania z działów spec. prod. rolnej");
  KOLTAR_MEMBER(PIT36L_ZmniejszenieStratyDG, TPIT36L_ZmniejszenieStratyDG, this,
                QStringLiteral("Kwoty wpływające na zmniejszenie straty z pozarolniczej działalności gospodarczej"), true);
  KOLTAR_MEMBER(PIT36L_ZmniejszenieStratyDSPR, TPIT36L_ZmniejszenieStratyDSPR, this,
                QStringLiteral("Kwoty wpływające na zmniejszenie straty z działów specjalnych produkcji rolnej"), true);
  KOLTAR_MEMBER(PIT36L_StrataDGPoZmniejszeniach, TPIT36L_StrataDGPoZmniejszeniach, this,
                QStringLiteral("Strata z pozarolniczej działalności gospodarczej po zmniejszeniach"), true);
  KOLTAR_MEMBER(PIT36L_StrataDSPRPoZmniejszeniach, TPIT36L_StrataDSPRPoZmniejszeniach, this,
                QStringLiteral("Strata z działów specjalnych produkcji rolnej po zmniejszeniach"), true);
  KOLTAR_MEMBER(PIT36L_DochodDoOpodatkowania, TPIT36L_DochodDoOpodatkowania, this, QStringLiteral("Dochód do opodatkowania"), true);
  KOLTAR_MEMBER(PIT36L_PodstawaObliczeniaPodatku, TPIT36L_PodstawaObliczeniaPodatku, this,
                QStringLiteral("Podstawa obliczenia podatku"), true);
  // The 19% is part of the caption only. Changing it here alters the label and not the way the tax
  // is calculated; the same goes for the 7,75% in the health contribution caption.
  KOLTAR_MEMBER(PIT36L_ObliczonyPodatek, TPIT36L_ObliczonyPodatek, this,
                QStringLiteral("Obliczony podatek - zgodnie z art. 30c ust. 1 ustawy przy zastosowaniu stawki 19%"), true);
  KOLTAR_MEMBER(PIT36L_DoliczeniaDoPodatku, TPIT36L_DoliczeniaDoPodatku, this, QStringLiteral("Doliczenia do podatku"), true);
  KOLTAR_MEMBER(PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5, TPIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5, this,
                QStringLiteral("Podatek zapłacony za granicą - zgodnie z art. 30c ust. 4 i 5 ustawy"), true);
  Czesc(PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5, "PIT36L_ppPodatekZaplaconyZaGranicaArt30cUst4i5", PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5, "Podatek zapłacony za granicą przeliczony na złote");
  Czesc(PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5, "PIT36L_LimitPodatkuZaplaconZaGranicaArt30cUst4i5", PIT36L_PodatekZaplaconyZaGranicaArt30cUst4i5, "");
  KOLTAR_MEMBER(PIT36L_Podatek, TPIT36L_Podatek, this, QStringLiteral("Podatek"), true);
  KOLTAR_MEMBER(PIT36L_SkladkaZdrowotna, TPIT36L_SkladkaZdrowotna, this, QStringLiteral("Składki na ubezpieczenie zdrowotne"),
                true);
  Czesc(PIT36L_ppSkladkaZdrowotna, "PIT36L_ppSkladkaZdrowotna", PIT36L_SkladkaZdrowotna, "Składki na ubezpieczenie zdrowotne\r\nKwota składki na ubezpieczenie zdrowotne, o którą zmniejsza się podatek, nie może przekroczyć 7,75% podstawy wymiaru tej składki.");
  KOLTAR_MEMBER(PIT36L_ZagranicznaSkladkaZdrowotna, TPIT36L_ZagranicznaSkladkaZdrowotna, this,
                QStringLiteral("w tym zagraniczne, o których mowa w art. 27b ust. 1 pkt 2 ustawy - w wysokości "
                               "nieprzekraczającej kwoty z poz. PIT36L_SkladkaZdrowotna"),
                true);
  Czesc(PIT36L_ppZagranicznaSkladkaZdrowotna, "PIT36L_ppZagranicznaSkladkaZdrowotna", PIT36L_ZagranicznaSkladkaZdrowotna, "w tym zagraniczne, o których mowa w art. 27b ust. 1 pkt 2 ustawy");
  KOLTAR_MEMBER(PIT36L_UlgaArt27g, TPIT36L_UlgaArt27g, this, QStringLiteral("Ulga, o której mowa w art. 27g ustawy"), true);
  Czesc(PIT36L_ppUlgaArt27g, "PIT36L_ppUlgaArt27g", PIT36L_UlgaArt27g, "Maksymalna kwota ulgi");
  Czesc(PIT36L_pp1UlgaArt27g, "PIT36L_pp1UlgaArt27g", PIT36L_UlgaArt27g, "Sposób obliczenia ulgi");
  Czesc(PIT36L_LimitUlgaArt27g, "PIT36L_LimitUlgaArt27g", PIT36L_UlgaArt27g, "");
  Czesc(PIT36L_ppSkladkSpolecznDotUlgArt27g, "PIT36L_ppSkladkSpolecznDotUlgArt27g", PIT36L_UlgaArt27g, "Składki na ubezpieczenia społeczne odprowadzone w państwach, do których stosuje się ulgę (tzw. \"ulgę na powrót\")");
  KOLTAR_MEMBER(PIT36L_PodatekPoOdliczeniu, TPIT36L_PodatekPoOdliczeniu, this, QStringLiteral("Podatek po odliczeniach"), true);
  KOLTAR_MEMBER(PIT36L_PodatekNalezny, TPIT36L_PodatekNalezny, this, QStringLiteral("Podatek należny"), true);
  KOLTAR_MEMBER(PIT36L_SumaNaleznychZaliczekZaRok, TPIT36L_SumaNaleznychZaliczekZaRok, this,
                QStringLiteral("Suma należnych zaliczek za rok podatkowy"), true);
  KOLTAR_MEMBER(PIT36L_RoznicaPomPodatkiemNalASumaZaliczek, TPIT36L_RoznicaPomPodatkiemNalASumaZaliczek, this,
                QStringLiteral("Różnica pomiędzy podatkiem należnym a sumą należnych zaliczek za rok podatkowy"), true);
  KOLTAR_MEMBER(PIT36L_RoznicaPomSumaZaliczekAPodatkiemNal, TPIT36L_RoznicaPomSumaZaliczekAPodatkiemNal, this,
                QStringLiteral("Różnica pomiędzy sumą należnych zaliczek za rok podatkowy a podatkiem należnym"), true);
  KOLTAR_MEMBER(PIT36L_SumaZaliczekWplaconych, TPIT36L_SumaZaliczekWplaconych, this,
                QStringLiteral("Suma zaliczek wpłaconych przez podatnika"), true);
  Czesc(PIT36L_SumaZaliczekWplaconych_DodatkDzialan, "PIT36L_SumaZaliczekWplaconych_DodatkDzialan", PIT36L_SumaZaliczekWplaconych, "");
  KOLTAR_MEMBER(PIT36L_ZryczPodDochArt29_30_30a, TPIT36L_ZryczPodDochArt29_30_30a, this, QString(), true);
  Czesc(PIT36L_pp1ZryczPodDochArt29_30_30a, "PIT36L_pp1ZryczPodDochArt29_30_30a", PIT36L_ZryczPodDochArt29_30_30a, "");
  Czesc(PIT36L_pp2ZryczPodDochArt29_30_30a, "PIT36L_pp2ZryczPodDochArt29_30_30a", PIT36L_ZryczPodDochArt29_30_30a, "");
  KOLTAR_MEMBER(PIT36L_ZryczPodObliczOdPrzychPozaRP, TPIT36L_ZryczPodObliczOdPrzychPozaRP, this,
                QStringLiteral("Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a ust. 1 pkt "
                               "1-5 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej"),
                true);
  // The tax on foreign income is split into points 1-3 and the remainder of points 1-5, that is 4
  // and 5. The tax paid abroad is split along the same line in the next box, so the parts can be
  // matched pair by pair.
  Czesc(PIT36L_pp1ZryczPodObliczOdPrzychPozaRP, "PIT36L_pp1ZryczPodObliczOdPrzychPozaRP", PIT36L_ZryczPodObliczOdPrzychPozaRP, "Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a ust. 1 pkt 1-3 ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej");
  Czesc(PIT36L_pp2ZryczPodObliczOdPrzychPozaRP, "PIT36L_pp2ZryczPodObliczOdPrzychPozaRP", PIT36L_ZryczPodObliczOdPrzychPozaRP, "Zryczałtowany podatek obliczony od przychodów (dochodów), o których mowa w art. 30a ust. 1 pkt 1-5 (Z WYJĄTKIEM art. 30a ust. 1 pkt 1-3) ustawy, uzyskanych poza granicami Rzeczypospolitej Polskiej");
  KOLTAR_MEMBER(PIT36L_PodatekZaplZaGranicaArt30aUst9, TPIT36L_PodatekZaplZaGranicaArt30aUst9, this,
                QStringLiteral("Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy - możliwy do odliczenia "
                               "przeliczony na złote"),
                true);
  Czesc(PIT36L_pp1PodatekZaplZaGranicaArt30aUst9, "PIT36L_pp1PodatekZaplZaGranicaArt30aUst9", PIT36L_PodatekZaplZaGranicaArt30aUst9, "Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) dotyczący przychodów (dochodów) wymienionych w art. 30a ust. 1 pkt 1-3 ustawy");
  Czesc(PIT36L_pp2PodatekZaplZaGranicaArt30aUst9, "PIT36L_pp2PodatekZaplZaGranicaArt30aUst9", PIT36L_PodatekZaplZaGranicaArt30aUst9, "Podatek zapłacony za granicą, o którym mowa w art. 30a ust. 9 ustawy (przeliczony na złote) dotyczący przychodów (dochodów) INNYCH NIŻ wymienione w art. 30a ust. 1 pkt 1-3 ustawy");
  // This amount decides whether TPIT36L_InneInformacje adds its footnote sentence. The member name
  // also appears as text in the path used by ZdaniePrzypisu4, so the two must be renamed together.
  KOLTAR_MEMBER(PIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica, TPIT36L_RoznicaPomZryczPodatkiemAPodZaplZaGranica,
                this, QStringLiteral("Różnica pomiędzy zryczałtowanym podatkiem a podatkiem zapłaconym za granicą"), true);
  KOLTAR_MEMBER(PIT36L_KwotaDoZaplaty, TPIT36L_KwotaDoZaplaty, this, QStringLiteral("KWOTA DO ZAPŁATY"), true);
  KOLTAR_MEMBER(PIT36L_Nadplata, TPIT36L_Nadplata, this, QStringLiteral("NADPŁATA"), true);
  // This section and the two after it create twelve month boxes each while they are being
  // initialised. Only the last one, with the advances, has the special January box.
  KOLTAR_MEMBER(PIT36L_ZryczPodDochArt44Ust1b, TPIT36L_ZryczPodDochArt44Ust1b, this,
                QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w art. 44 ust. 1b ustawy"), true);
  KOLTAR_MEMBER(PIT36L_OdsetkiArt22eUst1Pkt4IUst2, TPIT36L_OdsetkiArt22eUst1Pkt4IUst2, this,
                QStringLiteral("Odsetki naliczone zgodnie z art. 22e ust. 1 pkt 4 i ust. 2 ustawy"), true);
  KOLTAR_MEMBER(PIT36L_ZalArt44Ust1Pkt1, TPIT36L_ZalArt44Ust1Pkt1, this,
                QStringLiteral("Należne zaliczki, o których mowa w art. 44 ust. 1 pkt 1 ustawy"), true);
  KOLTAR_MEMBER(PIT36L_DochPrzychWykazNaPodstArt45Ust3c, TPIT36L_DochPrzychWykazNaPodstArt45Ust3c, this,
                QStringLiteral("Kwota dochodów (przychodów)"), true);
  KOLTAR_MEMBER(OPP, TOPP, this,
                QStringLiteral("Wniosek o przekazanie 1% podatku należnego na rzecz organizacji pożytku publicznego (OPP)"), true);
  KOLTAR_MEMBER(PIT36L_InneInformacje, TPIT36L_InneInformacje, this,
                QStringLiteral("... dodatkowe informacje, np. ułatwiające kontakt z podatnikiem (telefon, e-mail)"), true);
  // Common ending for the captions of the seven count boxes. PIT/BR, PIT/DS and PIT/TP put a line
  // break before it, the others a space.
  const QString liczba = QStringLiteral("... należy podać liczbę załączników");
  KOLTAR_MEMBER(PIT36L_IloscPITB, TPIT36L_IloscPITB, this, QStringLiteral("PIT/B ") + liczba, true);
  KOLTAR_MEMBER(PIT36L_IloscPITZ, TPIT36L_IloscPITZ, this, QStringLiteral("PIT/Z ") + liczba, true);
  KOLTAR_MEMBER(PIT36L_IloscPITZG, TPIT36L_IloscPITZG, this, QStringLiteral("PIT/ZG ") + liczba, true);
  KOLTAR_MEMBER(PIT36L_IloscPITBR, TPIT36L_IloscPITBR, this, QStringLiteral("PIT/BR") + kCRLF + liczba, true);
  KOLTAR_MEMBER(PIT36L_IloscPITDS, TPIT36L_IloscPITDS, this, QStringLiteral("PIT/DS") + kCRLF + liczba, true);
  // Box 106 is created before box 105: the box identifiers follow this order.
  KOLTAR_MEMBER(PIT36L_IloscPITTP, TPIT36L_IloscPITTP, this, QStringLiteral("PIT/TP") + kCRLF + liczba, true);
  KOLTAR_MEMBER(PIT36L_IloscSprOUstalaniuCeny, TPIT36L_IloscSprOUstalaniuCeny, this,
                QStringLiteral("Sprawozdanie o realizacji uznanej metody ustalania ceny transakcyjnej ") + liczba, true);
  KOLTAR_MEMBER(PIT36L_PodpisPodatnika, TPIT36L_PodpisPodatnika, this, QStringLiteral("Podpis podatnika"), true);
  KOLTAR_MEMBER(PIT36L_ImieINazwiskoPelnomocnika, TPIT36L_ImieINazwiskoPelnomocnika, this,
                QStringLiteral("Imię i nazwisko oraz podpis pełnomocnika"), true);
  // The boxes above read these list pointers in their calculations and checks, so neither may run
  // before this method has finished. PIT/B, PIT/Z, PIT/ZG and SPR/MT also receive the value of
  // KogoDane(), which the remaining lists do not.
  KOLTAR_MEMBER(PIT36L_PITyB, TPIT36L_PITyB, this, KogoDane(), false, QStringLiteral("PIT/B"), true);
  KOLTAR_MEMBER(PIT36L_PITyZ, TPIT36L_PITyZ, this, KogoDane(), false, QStringLiteral("PIT/Z"), true);
  KOLTAR_MEMBER(PIT36L_PITyZG, TPITyZG, this, KogoDane(), false, QStringLiteral("PIT/ZG"), true);
  KOLTAR_MEMBER(PIT36L_SPRMTy, TSPRMTy, this, KogoDane(), false, QStringLiteral("SPR/MTy"), true);
  KOLTAR_MEMBER(ORDZUy, TORDZUy, this, QString(), true);
  KOLTAR_MEMBER(USPWy, TUSPWy, this, QStringLiteral("USPWy"), true);
  KOLTAR_MEMBER(PIT36L_PITyDS, TPITyDS, this, QStringLiteral("PIT/DS"), true);
  KOLTAR_MEMBER(PIT36L_PITyBR, TPIT36L_PITyBR, this, QStringLiteral("PIT/BR"), true);
  KOLTAR_MEMBER(PIT36L_PITyTP, TPITyTP, this, QStringLiteral("PIT/TP"), true);
  KOLTAR_MEMBER(PIT36L_Progresja, TPIT36L_Progresja, this, QString(), true);
  // The value has to be set before the next call, so that false is what gets recorded as the
  // initial value.
  PIT36L_Progresja->SetValue(false);
  PIT36L_Progresja->SetInitialValueAndSetLastUpdateToUndef();
  // Comes last, so that every box, part and list created above already exists when the rules are
  // set.
  UstawReguly();
}

// Registers the return first and then hands the same set to the registration functions for PIT/B,
// PIT/Z, PIT/DS and PIT/BR. A null set is ignored, so nothing is registered then.
void RejestrujPIT36L(TZestawFormularzy* pZestaw) {
  if (!pZestaw) return;
  pZestaw->RegisterFormularzClass(FormularzClass<TPIT36L>());
  RejestrujPITB(pZestaw);
  RejestrujPITZ(pZestaw);
  RejestrujPITDS(pZestaw);
  RejestrujPITBR(pZestaw);
}
