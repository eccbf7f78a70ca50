#include "taxyear/Tq2017_DaneIdentyfikacyjne.h"

#include "engine/CheckCRC.h"
#include "engine/IKogoDane.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TFormularz.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFLogiczne.h"
#include "engine/TZalacznik.h"
#include "taxyear/ICzyWykonacObliczenia.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_Funkcje.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <cmath>
#include <functional>

namespace Klasa = Tq2017::Klasa;

QString KluczOsobyPodatnika() { return QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}"); }
QString KluczOsobyMalzonka() { return QStringLiteral("{7DFE8B52-8F1D-426B-B12E-18ADF556493F}"); }

QString KluczOsobyZKontekstu(const TFormNode* pNode) {
  const IKogoDane* kogo = pNode ? pNode->GetContextInterface<IKogoDane>() : nullptr;
  if (!kogo) return QString();
  switch (kogo->GetKogoDane()) {
    case kdPod:
      return KluczOsobyPodatnika();
    case kdMal:
      return KluczOsobyMalzonka();
    default:
      return QString();
  }
}

QString TypKluczaNumerIdentyfikacyjny() { return QStringLiteral("{9469CAA6-D5A4-4EC5-832E-855B63F2D0CE}"); }
QString TypKluczaPierwszeImie() { return QStringLiteral("{3A7141AC-7675-434A-B02A-EC5D7AEBC60C}"); }
QString TypKluczaNazwisko() { return QStringLiteral("{7BB816B3-1D2C-4AD2-9CE2-15B79C4213ED}"); }
QString TypKluczaDataUrodzenia() { return QStringLiteral("{5B53E886-61D7-4BAA-886A-196FE08CF2B0}"); }
QString TypKluczaSkreslenieNIP() { return QStringLiteral("{17D9CF06-4D29-4D9E-AFC2-DC4EA5A76ABE}"); }
QString TypKluczaSkresleniePESEL() { return QStringLiteral("{9DAE5DEF-7C03-451B-ADDE-823F85C66AF2}"); }

namespace {

// Both switches of the set that let messages about missing identification
// data through.
bool BramkaDanychIdentyfikacyjnych(const TFormNode* pNode) {
  if (!pNode->CheckAllErrors()) return false;
  auto* set = pNode->GetContextClass<TCustomZestawFormularzy>();
  return set && set->KomunikatyDanychIdentyfikacyjnychAktywne();
}

TUserMsg Msg(const char* pDef, const char* pZez = "") {
  return TUserMsg{QString::fromUtf8(pDef), QString::fromUtf8(pZez)};
}

// The field of the same type key in the identity buffer of the field's
// person, or nullptr.
template <class F>
F* PoleBufora(TPoleFormularza* pField) {
  auto* set = pField->GetContextClass<TZestawFormularzy>();
  if (!set || !set->Podatnicy) return nullptr;
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(pField->KogoDane());
  if (!osoba || !osoba->DaneIdentyfikacyjne) return nullptr;
  const QString key = pField->SynchroTypes();
  std::function<F*(TFormNode*)> szukaj = [&](TFormNode* n) -> F* {
    for (int i = 0; i < n->ChildCount(); ++i) {
      TFormNode* child = n->GetChilds(i);
      if (auto* f = dynamic_cast<F*>(child); f && f != pField && f->SynchroTypes() == key) return f;
      if (F* found = szukaj(child)) return found;
    }
    return nullptr;
  };
  return szukaj(osoba->DaneIdentyfikacyjne);
}

void TekstDoBufora(TPFTekst* pField, const QString& v) {
  if (!pField->GlobalSettings()->LoadingData() || v.isEmpty()) return;
  if (TPFTekst* bufor = PoleBufora<TPFTekst>(pField)) bufor->SetValue(v);
}

}  // namespace

void TNumerIdentyfikacyjny::SetValue(const QString& v) {
  TPFTekst240::SetValue(v);
  TekstDoBufora(this, v);
}

void TPierwszeImie::SetValue(const QString& v) {
  TPFTekst240::SetValue(v);
  TekstDoBufora(this, v);
}

void TNazwisko::SetValue(const QString& v) {
  TPFTekst240::SetValue(v);
  TekstDoBufora(this, v);
}

void TDataUrodzenia::SetValue(double v) {
  TPFData::SetValue(v);
  if (!GlobalSettings()->LoadingData()) return;
  if (TPFData* bufor = PoleBufora<TPFData>(this)) bufor->SetValue(v);
}

// --- synchronisation of like fields ---------------------------------------------

namespace {


// The return an annex belongs to: the nearest form above it that is not an
// annex; nullptr when there is none.
TFormularz* ZeznanieZalacznika(const TFormularz* pZalacznik) { return pZalacznik->FindContextMainForm(); }

// The identifier on a PIT/O: on unless the field is the spouse's and the
// first PIT/O of the annex's return (a tax-scale return or a PIT-28) says the
// spouse's data are not given on PIT/O; with another return, unchanged.
std::optional<bool> NumerNaPITO(const TFormularz* pPITO, bool pPodatnik) {
  TFormularz* zeznanie = ZeznanieZalacznika(pPITO);
  if (!zeznanie) return std::nullopt;
  TFormulDataList* lista = nullptr;
  const QString klasa = zeznanie->ClassName();
  if (klasa == Klasa::PITSkala) {
    if (auto* f = dynamic_cast<TFormularzKogoData*>(zeznanie)) lista = f->AnnexList(Klasa::PITO);
  } else if (klasa == Klasa::PIT28) {
    lista = dynamic_cast<TFormulDataList*>(zeznanie->FindMember(QStringLiteral("PIT28_PITyO")));
  } else {
    return std::nullopt;
  }
  if (pPodatnik || !lista || lista->Count() == 0) return true;
  TFormNode* pierwszy = lista->GetItem(0);
  return !(pierwszy && Zaznaczone(pierwszy->FindDescendantMember(QStringLiteral("PITO_NieWypelniamDanychMalzonkaNaPITO"))));
}

}  // namespace

std::optional<bool> UdzialWSynchronizacji(const TFormNode* pField, TRodzajDanychOsoby pRodzaj) {
  const TFormularz* form = pField->GetContextForm();
  if (!form) return false;
  const QString name = form->ClassName();
  const bool ident = pRodzaj == TRodzajDanychOsoby::NumerIdentyfikacyjny;
  const bool imie = pRodzaj == TRodzajDanychOsoby::PierwszeImie;
  static const QStringList wszystkie = {
      Klasa::PIT28, Klasa::PIT28A, Klasa::PIT28B, Klasa::PITM,
      Klasa::PIT38, Klasa::PIT36L, Klasa::PIT16A, Klasa::PIT19A,
      Klasa::ZAP3,  Klasa::PIT39,  Klasa::PITCFC, Klasa::PIT2K,
      Klasa::PITB,  Klasa::PITZ,   Klasa::PITZG,  Klasa::SPRMT,
      Klasa::SSER,  Klasa::SSERA,  Klasa::SSEA,   Klasa::PITDS,
      Klasa::PITTP};
  if (wszystkie.contains(name)) return true;
  if (name == Klasa::ORDZU) return ident;
  if (name == Klasa::PITBR) return ident ? std::optional<bool>(true) : std::nullopt;
  if (name == Klasa::PIT11) return imie;
  if (name == Klasa::PITOP) return !ident;
  if (name == Klasa::PITO || name == Klasa::PITD) {
    const auto* osoba = pField->GetContextClass<TFormulKogoData>();
    const bool p = osoba && osoba->PodatnikOnForm();
    if (name == Klasa::PITD) {
      // Every datum: on unless the spouse's field of an annex with a
      // separation ruling.
      return p || !Zaznaczone(form->FindDescendantMember(QStringLiteral("PITD_OrzeczenieSeparacji")));
    }
    if (ident) return NumerNaPITO(form, p);
    // Names and birth date follow the annex's calculation gate.
    if (ICzyWykonacObliczenia* bramka = BramkaObliczenFormularza(pField)) {
      return bramka->CzyWykonacObliczenia(const_cast<TFormNode*>(pField));
    }
    return std::nullopt;
  }
  if (name == Klasa::PITSkala) {
    const auto* osoba = pField->GetContextClass<TFormulKogoData>();
    const bool p = osoba && osoba->PodatnikOnForm();
    if (ident) {
      const auto* zeznanie = dynamic_cast<const TFormularzKogoData*>(form);
      return p || (zeznanie && const_cast<TFormularzKogoData*>(zeznanie)->WypelnianiePolMalzonkaDozwolone());
    }
    auto* set = pField->GetContextClass<TCustomZestawFormularzy>();
    return p || (set && set->_IsRodzajRozliczenia(rroMalzonkowRazem));
  }
  return false;
}

// --- strike-out boxes -------------------------------------------------------

void TSkreslenieNIP::DoCalculate() {
  TPFLogiczne::DoCalculate();
  if (ICzyWykonacObliczenia* bramka = BramkaObliczenFormularza(this)) bramka->CzyWykonacObliczenia(this);
}

void TSkresleniePESEL::DoCalculate() {
  TPFLogiczne::DoCalculate();
  if (ICzyWykonacObliczenia* bramka = BramkaObliczenFormularza(this)) bramka->CzyWykonacObliczenia(this);
}

// --- identifier block -------------------------------------------------------

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::InitializeChilds() {
  TFormNode::InitializeChilds();
  KOLTAR_MEMBER(NumerIdentyfikacyjnyOsobyFizycznej, TNumerIdentyfikacyjny, 
      this, QStringLiteral("Identyfikator podatkowy NIP / numer PESEL"), true);
  KOLTAR_MEMBER(SkreslenieNIP, TSkreslenieNIP, this, QStringLiteral("Skreśl: \"NIP\""), true);
  KOLTAR_MEMBER(SkresleniePESEL, TSkresleniePESEL, this, QStringLiteral("Skreśl: \"numer PESEL\""), true);
  UpdateSkresleniaEnabled();
}

QString TCustomNumerIdenyfikacyjnyOsobyFizycznej::GetCaption() const {
  if (!FCaption.isEmpty()) return FCaption;
  if (FNIPEnabled && FPESELEnabled) return QStringLiteral("Numer podatkowy NIP / numer PESEL");
  if (FNIPEnabled) return QStringLiteral("Numer podatkowy NIP");
  if (FPESELEnabled) return QStringLiteral("Numer PESEL");
  return QString();
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::NIPEnabled() {
  if (!GlobalSettings()->LoadingData()) RegisterRead();
  return FNIPEnabled;
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::PESELEnabled() {
  if (!GlobalSettings()->LoadingData()) RegisterRead();
  return FPESELEnabled;
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetNIPEnabled(bool Value) {
  if (InCheckPass()) return;
  const bool changed = Value != FNIPEnabled;
  FNIPEnabled = Value;
  RegisterWrite(changed, 0);
  UpdateSkresleniaEnabled();
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetPESELEnabled(bool Value) {
  if (InCheckPass()) return;
  const bool changed = Value != FPESELEnabled;
  FPESELEnabled = Value;
  RegisterWrite(changed, 0);
  UpdateSkresleniaEnabled();
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::UpdateSkresleniaEnabled() {
  const bool both = FNIPEnabled && FPESELEnabled;
  if (SkreslenieNIP) SkreslenieNIP->SetEnabled(both);
  if (SkresleniePESEL) SkresleniePESEL->SetEnabled(both);
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::IsNIP() {
  if (!GlobalSettings()->LoadingData()) RegisterRead();
  return RozpoznajRodzajIdentyfikatora(NumerIdentyfikacyjnyOsobyFizycznej->Value()) == 2;
}

bool TCustomNumerIdenyfikacyjnyOsobyFizycznej::IsPESEL() {
  if (!GlobalSettings()->LoadingData()) RegisterRead();
  return RozpoznajRodzajIdentyfikatora(NumerIdentyfikacyjnyOsobyFizycznej->Value()) == 3;
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::SetDefaultSkreslenia() {
  TPFTekst240* nr = NumerIdentyfikacyjnyOsobyFizycznej;
  const QString tekst = nr->Value();
  if (NIPEnabled() && PESELEnabled() && !nr->Empty()) {
    if (JestFormatemNIP(tekst)) {
      SkresleniePESEL->SetValue(true);
    } else if (JestFormatemPESEL(tekst)) {
      SkreslenieNIP->SetValue(true);
    }
  }
  if (!JestFormatemNIP(tekst) && !SkresleniePESEL->Empty() && SkresleniePESEL->Value()) {
    SkresleniePESEL->SetValue(false);
  }
  if (!JestFormatemPESEL(tekst) && !SkreslenieNIP->Empty() && SkreslenieNIP->Value()) {
    SkreslenieNIP->SetValue(false);
  }
  SkreslenieNIP->SetIsResultField(false);
  SkresleniePESEL->SetIsResultField(false);
}

void SprawdzWypelnionyNIPLubPESEL(TPoleFormularza* nr, const QString& tekst, bool sNIP, bool sPESEL) {
  const TUserMsg bladNIP = Msg("Wpisano błędny NIP.");
  const TUserMsg bladPESEL = Msg("Wpisano błędny numer PESEL.");
  if (JestFormatemNIP(tekst)) {
    if (sNIP) {
      nr->AddErr(errMid, Msg("Przekreślono napis \"NIP\" chociaż w poz. %s wpisano NIP."), {nr->NumerPola()});
    } else if (!CheckNIP(tekst)) {
      nr->AddErr(errMid, bladNIP);
    }
  } else if (JestFormatemPESEL(tekst)) {
    if (sPESEL) {
      nr->AddErr(errMid, Msg("Przekreślono napis \"numer PESEL\" chociaż w poz. %s wpisano numer PESEL."),
                 {nr->NumerPola()});
    } else if (!CheckPESEL(tekst)) {
      nr->AddErr(errMid, bladPESEL);
    }
  } else if (!sNIP && !sPESEL) {
    nr->AddErr(errMid, Msg("Wpisany identyfikator podatkowy nie został rozpoznany jako NIP lub numer PESEL."));
  } else if (sNIP && sPESEL) {
    nr->AddErr(errMid,
               Msg("Wpisano identyfikator podatkowy oraz skreślono jednocześnie \"NIP\" i \"numer PESEL\"."));
  } else if (sNIP) {
    nr->AddErr(errMid, bladPESEL);
  } else {
    nr->AddErr(errMid, bladNIP);
  }
}

void TCustomNumerIdenyfikacyjnyOsobyFizycznej::CheckNumerIdentyfikacyjny() {
  TPFTekst240* nr = NumerIdentyfikacyjnyOsobyFizycznej;
  const bool nip = NIPEnabled();
  const bool pesel = PESELEnabled();
  const QString tekst = nr->Value();
  const bool wypelniony = !nr->Empty();
  const TUserMsg bladNIP = Msg("Wpisano błędny NIP.");
  const TUserMsg bladPESEL = Msg("Wpisano błędny numer PESEL.");

  if (nip && pesel && wypelniony) {
    SprawdzWypelnionyNIPLubPESEL(nr, tekst, !SkreslenieNIP->Empty() && SkreslenieNIP->Value(),
                                 !SkresleniePESEL->Empty() && SkresleniePESEL->Value());
  } else if (nip && !pesel && wypelniony) {
    if (!CheckNIP(tekst)) nr->AddErr(errMid, bladNIP);
  } else if (!nip && pesel && wypelniony) {
    if (!CheckPESEL(tekst)) nr->AddErr(errMid, bladPESEL);
  } else if ((nip || pesel) && !wypelniony && BramkaDanychIdentyfikacyjnych(this)) {
    if (nip && pesel) {
      nr->AddErr(errLow, Msg("Nie podano identyfikatora podatkowego NIP / numer PESEL."));
    } else if (nip) {
      nr->AddErr(errLow, Msg("Nie podano identyfikatora podatkowego NIP."));
    } else {
      nr->AddErr(errLow, Msg("Nie podano identyfikatora podatkowego numer PESEL."));
    }
  }
}

// --- fields -------------------------------------------------------------------

void TPesel::InitializeChilds() {
  TPFTekst240::InitializeChilds();
  if (FCaption.isEmpty()) SetCaption(QStringLiteral("numer PESEL"));
}

// --- personal-data section ------------------------------------------------------

void TCustomDaneIdentyfikacyjneOsobyFizycznej::InitializeChilds() {
  TFormulKogoData::InitializeChilds();
  KOLTAR_MEMBER(NrIdent, TCustomNumerIdenyfikacyjnyOsobyFizycznej, this, QStringLiteral("Numer identyfikacji podatkowej"),
                                                                 true);
  KOLTAR_MEMBER(PierwszeImie, TPierwszeImie, this, QStringLiteral("Pierwsze imię"), true);
  KOLTAR_MEMBER(Nazwisko, TNazwisko, this, QStringLiteral("Nazwisko"), true);
  KOLTAR_MEMBER(DataUrodzenia, TDataUrodzenia, this, QStringLiteral("Data urodzenia"), true);
  const QString rok = QString::number(2017);
  KOLTAR_MEMBER(PodatnBezMalzonk, TPodatnBezMalzonk, 
      this,
      QStringLiteral("przez cały ") + rok +
          QStringLiteral(" rok podatnik nie miał małżonka (był kawalerem, panną, rozwodnikiem, ") +
          QStringLiteral("wdowcem - małżonek zmarł przed ") + rok + QStringLiteral(" rokiem)"),
      true);
}

bool TCustomDaneIdentyfikacyjneOsobyFizycznej::CalkowiciePuste() {
  return NrIdent->NumerIdentyfikacyjnyOsobyFizycznej->Empty() && !Zaznaczone(NrIdent->SkreslenieNIP) &&
         !Zaznaczone(NrIdent->SkresleniePESEL) && Nazwisko->Empty() && PierwszeImie->Empty() && DataUrodzenia->Empty();
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::WyczyscDaneOsoby() {
  for (TPoleFormularza* pole : {static_cast<TPoleFormularza*>(NrIdent->NumerIdentyfikacyjnyOsobyFizycznej),
                                static_cast<TPoleFormularza*>(NrIdent->SkreslenieNIP),
                                static_cast<TPoleFormularza*>(NrIdent->SkresleniePESEL),
                                static_cast<TPoleFormularza*>(Nazwisko), static_cast<TPoleFormularza*>(PierwszeImie),
                                static_cast<TPoleFormularza*>(DataUrodzenia)}) {
    if (pole->CalcLockByUser() || pole->ShortLock()) continue;
    if (!pole->Empty()) pole->SetEmpty(true);
    pole->SetIsResultField(false);
  }
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::SetDefaultDataUrodzenia() {
  TPFTekst240* nr = NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
  if ((!NrIdent->NIPEnabled() || NrIdent->PESELEnabled()) && NrIdent->IsPESEL() && DataUrodzenia->Empty() &&
      !DataUrodzenia->CalcLock() && CheckPESEL(nr->Value()) && !DataUrodzenia->ShortLock()) {
    DataUrodzenia->SetValue(DataUrodzeniaZPESEL(nr->Value()));
    DataUrodzenia->SetIsResultField(false);
  }
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckNazwisko() {
  if (Nazwisko->Empty() && BramkaDanychIdentyfikacyjnych(this)) Nazwisko->AddErr(errLow, Msg("Nie podano nazwiska."));
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckPierwszeImie() {
  if (PierwszeImie->Empty() && BramkaDanychIdentyfikacyjnych(this)) {
    PierwszeImie->AddErr(errLow, Msg("Nie podano pierwszego imienia."));
  }
}

void TCustomDaneIdentyfikacyjneOsobyFizycznej::CheckDataUrodzenia() {
  if (!DataUrodzenia->Enabled() || !CheckAllErrors()) return;
  auto* set = GetContextClass<TCustomZestawFormularzy>();
  const bool komunikaty = set && set->KomunikatyDanychIdentyfikacyjnychAktywne();
  if (DataUrodzenia->Empty()) {
    if (komunikaty) DataUrodzenia->AddErr(errLow, Msg("Nie podano daty urodzenia."));
    return;
  }
  TPFTekst240* nr = NrIdent->NumerIdentyfikacyjnyOsobyFizycznej;
  if ((!NrIdent->NIPEnabled() || NrIdent->PESELEnabled()) && NrIdent->IsPESEL() && CheckPESEL(nr->Value())) {
    if (std::floor(DataUrodzeniaZPESEL(nr->Value())) != std::floor(DataUrodzenia->Value())) {
      DataUrodzenia->AddErr(errLow,
                            Msg("Data urodzenia i numer PESEL podany w poz. %s są niezgodne.",
                                "Data urodzenia i numer PESEL są niezgodne."),
                            {nr->NumerPola()});
    }
  }
}

void TDaneIdentyfikacyjneOsobyFizycznej::DoCalculate() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  NrIdent->SetDefaultSkreslenia();
  SetDefaultDataUrodzenia();
}

void TDaneIdentyfikacyjneOsobyFizycznej::DoCheck() {
  TCustomDaneIdentyfikacyjneOsobyFizycznej::DoCheck();
  NrIdent->CheckNumerIdentyfikacyjny();
  CheckNazwisko();
  CheckPierwszeImie();
  CheckDataUrodzenia();
}
