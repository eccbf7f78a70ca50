/*
 * Offers the ways a set of forms can be settled and carries the chosen one over to the tax-scale
 * returns of that set. InitializeChilds builds the options; DoCalculate then reads the chosen
 * position, walks the set and, on each matching return, selects the taxation method and enables
 * only the methods that fit. The set is found through the context, so without one the field
 * changes no form.
 */
#include "taxyear/Tq2017_RodzajRozliczenia.h"

#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"

void TRodzajRozliczenia::InitializeChilds() {
  TCustomRodzajRozliczenia::InitializeChilds();
  // The order of these AddEnum calls fixes the option positions, which DoCalculate compares with
  // the rro constants; a reordering would select wrong methods.
  RozliczeniePodatnika = AddEnum<TRozliczeniePodatnika>();
  RozliczeniePodatnika->SetCaption(QStringLiteral("RozliczeniePodatnika"));
  RozliczenieOsobySamotnieWychowujacejDziecko = AddEnum<TRozliczenieOsobySamotnieWychowujacejDziecko>();
  RozliczenieOsobySamotnieWychowujacejDziecko->SetCaption(QStringLiteral("RozliczenieOsobySamotnieWychowujacejDziecko"));
  RozliczenieMalzonkowRazem = AddEnum<TRozliczenieMalzonkowRazem>();
  RozliczenieMalzonkowRazem->SetCaption(QStringLiteral("RozliczenieMalzonkowRazem"));
  RozliczenieMalzonkowOsobno = AddEnum<TRozliczenieMalzonkowOsobno>();
  RozliczenieMalzonkowOsobno->SetCaption(QStringLiteral("RozliczenieMalzonkowOsobno"));
}

void TRodzajRozliczenia::SetDeepEmpty(bool pValue) { (void)pValue; }

void TRodzajRozliczenia::DoCalculate() {
  TCustomRodzajRozliczenia::DoCalculate();
  if (Empty()) return;
  auto* set = GetContextClass<TZestawFormularzy>();
  if (!set) return;
  const int kind = GetValue();
  // Counting with the read bookkeeping: a new form brings the field back.
  for (int i = 0; i < set->Count(); ++i) {
    auto* form = dynamic_cast<TFormularzKogoData*>(set->GetItem(i));
    if (!form || !TZestawFormularzy::IsPITSkala(form)) continue;
    const TSposOpodatkowaniaOptions m = form->SposOpodatkowania();
    // A return lacking the field or one of the four options is skipped whole, so the code below
    // needs no null checks.
    if (!m.Field || !m.OpodatkowIndywidualne || !m.OpodatkowWspolnieZMalzonkiemZyjacym ||
        !m.OpodatkowWspolnieZMalzonkiemZmarlym || !m.OpodatkowJakoOsSamotnieWychowDzieci) {
      continue;
    }
    TEnumItem* const options[] = {m.OpodatkowIndywidualne, m.OpodatkowWspolnieZMalzonkiemZyjacym,
                                  m.OpodatkowWspolnieZMalzonkiemZmarlym, m.OpodatkowJakoOsSamotnieWychowDzieci};
    // One ShortLock on the field or an option leaves this return untouched in this run; the other
    // returns are still handled.
    bool editing = m.Field->ShortLock();
    for (TEnumItem* o : options) editing = editing || o->ShortLock();
    if (editing) continue;
    // An earlier run with another kind may have disabled the option chosen below, so all are
    // enabled first and narrowed again after the choice.
    for (TEnumItem* o : options) o->SetEnabled(true);
    switch (kind) {
      case rroPodatnika:
      case rroMalzonkowOsobno:
        m.OpodatkowIndywidualne->SetValue(true);
        break;
      case rroOsobySamotnieWychowujacejDziecko:
        m.OpodatkowJakoOsSamotnieWychowDzieci->SetValue(true);
        break;
      case rroMalzonkowRazem:
        // Both joint methods fit this kind, so a choice of the deceased-spouse method survives
        // recalculation; the living spouse is only the default.
        if (!m.OpodatkowWspolnieZMalzonkiemZyjacym->GetValue() && !m.OpodatkowWspolnieZMalzonkiemZmarlym->GetValue()) {
          m.OpodatkowWspolnieZMalzonkiemZyjacym->SetValue(true);
        }
        break;
      default:
        break;
    }
    // Individual taxation stays enabled for a single parent too: that kind leaves two options
    // enabled, the joint settlement its two spouse options, the other kinds just the individual
    // one.
    const bool individual = kind != rroMalzonkowRazem;
    m.OpodatkowIndywidualne->SetEnabled(individual);
    m.OpodatkowWspolnieZMalzonkiemZyjacym->SetEnabled(kind == rroMalzonkowRazem);
    m.OpodatkowWspolnieZMalzonkiemZmarlym->SetEnabled(kind == rroMalzonkowRazem);
    m.OpodatkowJakoOsSamotnieWychowDzieci->SetEnabled(kind == rroOsobySamotnieWychowujacejDziecko);
  }
}
