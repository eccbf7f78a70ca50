/*
 * Keeps the name of the tax office a form is addressed to and holds the office's code as a child
 * field. The type key and the per-person context from GetContextData mark which office fields are
 * alike, while DoCalculate decides whether this one takes part in the synchronisation. A name read
 * from saved data is also written into the office field of the person's buffer, found through the
 * same key.
 */
#include "taxyear/Tq2017_UrzadSkarbowy.h"

#include "engine/IKogoDane.h"
#include "engine/TEnumItem.h"
#include "engine/TFormularz.h"
#include "engine/TPFEnum.h"
#include "taxyear/Tq2017_CalcPodatnik.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

namespace Klasa = Tq2017::Klasa;

namespace {

const QString kTypeKey = QStringLiteral("{6163B8DE-9B33-4EB4-A01A-8DB7D4F1961A}");

// The node itself when it is a text field with the key, else the first such
// field below it.
TPFTekst* PoleOKluczu(TFormNode* pNode, const QString& pKey) {
  if (!pNode) return nullptr;
  if (auto* t = dynamic_cast<TPFTekst*>(pNode); t && t->SynchroTypes() == pKey) return t;
  for (int i = 0; i < pNode->ChildCount(); ++i) {
    if (TPFTekst* found = PoleOKluczu(pNode->GetChilds(i), pKey)) return found;
  }
  return nullptr;
}

}  // namespace

void TKodUS::InitializeChilds() {
  TPFTekst240::InitializeChilds();
  if (FCaption.isEmpty()) SetCaption(QStringLiteral("Kod urz\u0119du skarbowego"));
}

void TUrzadSkarbowy::InitializeChilds() {
  TPFTekst240::InitializeChilds();
  if (FCaption.isEmpty()) SetCaption(QStringLiteral("Nazwa Urz\u0119du Skarbowego"));
  KOLTAR_MEMBER(KodUS, TKodUS, this, QString(), true);
}

void TUrzadSkarbowy::DoCalculate() {
  TPFTekst240::DoCalculate();
  bool synchro = true;
  auto* form = dynamic_cast<TFormularzKogoData*>(GetContextForm());
  if (form && form->ClassName() == Klasa::PIT16A) {
    synchro = false;
  } else if (form && TZestawFormularzy::IsPITSkala(form)) {
    TEnumItem* wspolnie = form->SposOpodatkowania().OpodatkowWspolnieZMalzonkiemZyjacym;
    // A joint return with a living spouse stands apart; the switch is set anew on every run, so
    // clearing the option brings the field back.
    if (wspolnie && wspolnie->GetValue()) synchro = false;
  }
  SetSynchronization(synchro);
}

void TUrzadSkarbowy::DoCheck() {
  TPFTekst240::DoCheck();
  if (Empty() && CheckAllErrors() && GetKomunikatyDanychIdentyfikacyjnychAktywne()) {
    AddErr(errLow, TUserMsg{QStringLiteral("Nie podano urz\u0119du, do kt\u00f3rego jest adresowane zeznanie."), QString()});
  }
}

QString TUrzadSkarbowy::GetContextData() {
  auto* osoba = GetContextInterface<IKogoDane>();
  switch (osoba ? osoba->GetKogoDane() : kdUndef) {
    case kdPod:
      return QStringLiteral("{D6E6207C-286C-44E8-9CA1-F43EF77A0F5D}");
    case kdMal:
      return QStringLiteral("{7DFE8B52-8F1D-426B-B12E-18ADF556493F}");
    default:
      return QString();
  }
}

QString TUrzadSkarbowy::SynchroTypes() { return kTypeKey; }

void TUrzadSkarbowy::SetValue(const QString& v) {
  TPFTekst240::SetValue(v);
  // Copying happens only while saved data is loading, and an empty name leaves the buffer as it
  // is.
  if (!GlobalSettings()->LoadingData() || v.isEmpty()) return;
  auto* set = GetContextClass<TZestawFormularzy>();
  if (!set || !set->Podatnicy) return;
  TCalcPodatnik* osoba = set->Podatnicy->GetPodatnik(KogoDane());
  if (!osoba) return;
  // The person's office field answers the same type key.
  if (TPFTekst* bufor = PoleOKluczu(osoba->UrzadSkarbowy, kTypeKey); bufor && bufor != this) bufor->SetValue(v);
}
