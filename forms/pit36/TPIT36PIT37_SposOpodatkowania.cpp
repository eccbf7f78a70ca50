/*
 * Builds the four choices of the box and, when spouses settle jointly, ties the choice to the mark
 * that the spouse is deceased. InitializeChilds has to create the choices before DoCalculate uses
 * them. Data flows both ways: the mark picks the choice while the box is free, then the selected
 * choice is written back to the mark.
 */
#include "forms/pit36/TPIT36PIT37_SposOpodatkowania.h"

#include "taxyear/Tq2017_ZestawFormularzy.h"

namespace {

template <class T>
T* Opcja(TPFEnum* pEnum, const char* pName) {
  T* item = pEnum->AddEnum<T>();
  item->SetMemberName(QLatin1String(pName));
  item->SetCaption(QLatin1String(pName));
  return item;
}

}  // namespace

void TPIT36PIT37_SposOpodatkowania::InitializeChilds() {
  TPFEnum::InitializeChilds();
  OpodatkowIndywidualne = Opcja<TOpodatkowIndywidualne>(this, "OpodatkowIndywidualne");
  OpodatkowWspolnieZMalzonkiemZyjacym =
      Opcja<TOpodatkowWspolnieZMalzonkiemZyjacym>(this, "OpodatkowWspolnieZMalzonkiemZyjacym");
  OpodatkowWspolnieZMalzonkiemZmarlym =
      Opcja<TOpodatkowWspolnieZMalzonkiemZmarlym>(this, "OpodatkowWspolnieZMalzonkiemZmarlym");
  OpodatkowJakoOsSamotnieWychowDzieci =
      Opcja<TOpodatkowJakoOsSamotnieWychowDzieci>(this, "OpodatkowJakoOsSamotnieWychowDzieci");
}

void TPIT36PIT37_SposOpodatkowania::DoCalculate() {
  TPFEnum::DoCalculate();
  if (!GlobalSettings()->Calculation()) return;
  auto* set = GetContextClass<TZestawFormularzy>();
  // Outside a joint settlement neither the choice nor the mark is touched.
  if (!set || set->_RodzajRozliczenia() != rroMalzonkowRazem) return;
  TCalcPodatnik* malzonek = set->Podatnicy ? set->Podatnicy->GetPodatnik(kdMal) : nullptr;
  TPFLogiczne* zmarl =
      malzonek && malzonek->DaneIdentyfikacyjne ? malzonek->DaneIdentyfikacyjne->MalzonekZmarl : nullptr;
  // A held box keeps its choice; a missing mark counts as not deceased.
  if (!DeepUserLock() && !DeepShortLock()) {
    if (zmarl && zmarl->GetValue()) {
      OpodatkowWspolnieZMalzonkiemZmarlym->Check();
    } else {
      OpodatkowWspolnieZMalzonkiemZyjacym->Check();
    }
  }
  if (!zmarl) return;
  // Runs for a held box too, so a choice made by the user corrects the mark.
  if (OpodatkowWspolnieZMalzonkiemZmarlym->GetValue()) {
    zmarl->SetValue(true);
  } else if (OpodatkowWspolnieZMalzonkiemZyjacym->GetValue()) {
    zmarl->SetValue(false);
  }
}
