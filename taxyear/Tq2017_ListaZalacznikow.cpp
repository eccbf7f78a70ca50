/*
 * Creates, refuses and removes the annexes of a return. Each typed add first clears the error
 * state, the two lists limited to one annex then check their count, and DodajZalacznik finally
 * asks the set of forms for the annex class, creates the annex, captions it and appends it.
 */
#include "taxyear/Tq2017_ListaZalacznikow.h"

#include "taxyear/Tq2017_ZestawFormularzy.h"

TZestawFormularzy* TListaZalacznikow::Zestaw() const { return GetContextClass<TZestawFormularzy>(); }

TFormNode* TListaZalacznikow::Odmowa(int pError, const QString& pMessage) {
  SetLastError(pError, pMessage);
  return nullptr;
}

TFormNode* TListaZalacznikow::Dodaj() {
  SetLastError(0, QString());
  return DodajZalacznik();
}

TFormNode* TListaZalacznikow::DodajZalacznik() {
  TZestawFormularzy* set = Zestaw();
  // Here and at the next check nullptr comes back with LastError still 0, so a caller must test
  // the returned node as well as the error.
  if (!set) return nullptr;
  const TFormularzClass cls = set->FormularzClassByName(KlasaZalacznika());
  if (!cls.CreateZalacznik) return nullptr;
  TZalacznikKogoData* annex = cls.CreateZalacznik(this, KogoDane());
  if (const QString caption = CaptionZalacznika(); !caption.isEmpty()) annex->SetCaption(caption);
  TFormulDataList::AddItem(annex);
  annex->InvalidateBranch();
  return annex;
}

bool TListaZalacznikow::RemoveItem(int index) {
  SetLastError(0, QString());
  return TFormulDataListKogoData::RemoveItem(index);
}

TFormNode* TORDZUy::Dodaj() {
  SetLastError(0, QString());
  // One annex already held gives a count of 1 and stops the add before anything is created.
  if (GetCountWithoutCalcInvok() > 0) {
    return Odmowa(2, QStringLiteral("Mo\u017cliwe jest dodanie tylko jednego za\u0142\u0105cznika ORD-ZU."));
  }
  return DodajZalacznik();
}

QString TPITyTP::TylkoJedenPITTP() {
  return QStringLiteral("Mo\u017cliwe jest dodanie tylko jednego za\u0142\u0105cznika PIT/TP.");
}

TFormNode* TPITyTP::Dodaj() {
  SetLastError(0, QString());
  if (GetCountWithoutCalcInvok() > 0) return Odmowa(2, TylkoJedenPITTP());
  return DodajZalacznik();
}
