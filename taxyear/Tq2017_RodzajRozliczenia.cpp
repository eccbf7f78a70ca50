#include "taxyear/Tq2017_RodzajRozliczenia.h"

bool TRodzajRozliczeniaOption::GetValue() {
  RegisterRead();
  auto* field = dynamic_cast<TRodzajRozliczenia*>(Parent());
  return field && field->GetValue() == FIndex;
}

void TRodzajRozliczenia::InitializeChilds() {
  TCustomRodzajRozliczenia::InitializeChilds();
  RozliczeniePodatnika = CreateObj<TRozliczeniePodatnika>(this, QStringLiteral("RozliczeniePodatnika"), true);
  RozliczenieOsobySamotnieWychowujacejDziecko = CreateObj<TRozliczenieOsobySamotnieWychowujacejDziecko>(
      this, QStringLiteral("RozliczenieOsobySamotnieWychowujacejDziecko"), true);
  RozliczenieMalzonkowRazem =
      CreateObj<TRozliczenieMalzonkowRazem>(this, QStringLiteral("RozliczenieMalzonkowRazem"), true);
  RozliczenieMalzonkowOsobno =
      CreateObj<TRozliczenieMalzonkowOsobno>(this, QStringLiteral("RozliczenieMalzonkowOsobno"), true);
}

int TRodzajRozliczenia::GetValue() {
  RegisterRead();
  if (!Enabled()) return -1;
  return FValue;
}

bool TRodzajRozliczenia::GetEmpty() {
  RegisterRead();
  return FValue < 0 || !Enabled();
}

void TRodzajRozliczenia::SetValue(int pKind) {
  if (InCheckPass()) return;
  const int v = (pKind >= rroPodatnika && pKind <= rroMalzonkowOsobno) ? pKind : -1;
  TGlobalSettings* gs = GlobalSettings();
  const bool calculating = IsCalculatingNow();
  const bool changed = v != FValue;
  if (changed) {
    bool store = true;
    if (calculating) {
      FAddErrorValueNotEqual = FShortLock || CalcLock() || !gs->CalcEnabled();
      store = !FAddErrorValueNotEqual;
    }
    if (store) {
      FValue = v;
      SetState(s_IsEmpty, v < 0);
    }
  } else if (calculating) {
    FAddErrorValueNotEqual = false;
  }
  RegisterWrite(changed, 0);
}

void TRodzajRozliczenia::SetDeepEmpty(bool pValue) { (void)pValue; }
