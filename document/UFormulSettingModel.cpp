/*
 * Runs the edit session of the amount-split dialog between the person's data items and the bound
 * controls. Bind comes first: it picks the data set and the person, attaches the controls and
 * takes a snapshot of what they show. CheckPrecondition then decides whether there is anything to
 * split, and FirstActivation names the edit to focus. Since the controls write to the items during
 * editing, cancelling means writing the snapshot back: Accept, Cancel and CloseQuery only settle
 * the result and the cancel flag, and Close reads the result to restore or keep.
 */
#include "document/UFormulSettingModel.h"

#include "document/URozliczenie.h"

// Bind passes whatever view it found, so a null person is a normal case and yields an empty item.
// The switch names each enumerator and has no default label, which lets the compiler warn when a
// new edit is added without a getter.
TIntf<IDataTransferItem> FormulSettingEditItem(IPodatnik* p, TFormulSettingEdit e) {
  if (!p) return {};
  switch (e) {
    case fseRazemKwOdliczenOdDochPrzychPITWejsc: return p->GetRazemKwOdliczenOdDochPrzychPITWejsc();
    case fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37:
      return p->GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37();
    case fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28:
      return p->GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28();
    case fseRazemKwSkladekZUSPITWejsc: return p->GetRazemKwSkladekZUSPITWejsc();
    case fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37: return p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37();
    case fseKwSkladekZUSPITWejscZTegoOdliczNaPIT28: return p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28();
    case fseRazemKwSkladekZdrowotnychPITWejsc: return p->GetRazemKwSkladekZdrowotnychPITWejsc();
    case fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37:
      return p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37();
    case fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L:
      return p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L();
    case fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28:
      return p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28();
    case fseCount: break;
  }
  return {};
}

TIntf<IDataTransferItem> FormulSettingSwitchItem(IPodatnik* p, TFormulSettingSwitch s) {
  if (!p) return {};
  switch (s) {
    case fssPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto:
      return p->GetPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto();
    case fssPodzialKwSkladekZUSPITWejscObliczAuto: return p->GetPodzialKwSkladekZUSPITWejscObliczAuto();
    case fssPodzialKwSkladekZdrowotnychPITWejscObliczAuto: return p->GetPodzialKwSkladekZdrowotnychPITWejscObliczAuto();
    case fssCount: break;
  }
  return {};
}

namespace {

// A missing item counts as empty, so callers need no null test of their own.
bool NotEmpty(const TIntf<IDataTransferItem>& item) { return item && !item->GetIsEmpty(); }

}  // namespace

// Relies on the order of TOthersErrors: values 1 to 10 give the taxpayer and 11 to 20 the spouse.
// Kogo is left untouched when the result is false, so the caller must test the result before using
// it.
bool OthersErrorsKogo(TOthersErrors Field, TKogoDanePIT& Kogo) {
  if (Field == oeUndef || Field > oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28) return false;
  Kogo = Field <= oePodKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28 ? kogo_podatnika : kogo_malzonka;
  return true;
}

// The table is indexed by the enumerator, so its rows must keep the order of TFormulSettingEdit.
// fseCount and anything above it give a null string.
QString FormulSettingEditName(TFormulSettingEdit Edit) {
  static const char* const names[fseCount] = {
      "RazemKwOdliczenOdDochPrzychPITWejsc",
      "KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37",
      "KwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28",
      "RazemKwSkladekZUSPITWejsc",
      "KwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37",
      "KwSkladekZUSPITWejscZTegoOdliczNaPIT28",
      "RazemKwSkladekZdrowotnychPITWejsc",
      "KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37",
      "KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L",
      "KwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28",
  };
  return Edit < fseCount ? QString::fromLatin1(names[Edit]) : QString();
}

QString FormulSettingSwitchName(TFormulSettingSwitch Switch) {
  static const char* const names[fssCount] = {
      "PodzialKwOdliczenOdDochPrzychPITWejscObliczAuto",
      "PodzialKwSkladekZUSPITWejscObliczAuto",
      "PodzialKwSkladekZdrowotnychPITWejscObliczAuto",
  };
  return Switch < fssCount ? QString::fromLatin1(names[Switch]) : QString();
}

// The host is kept by reference and not owned, so it must outlive the model.
TFormulSettingModel::TFormulSettingModel(IFormulSettingHost& Host, TKogoDanePIT Kogo, TOthersErrors OthersErrors)
    : FHost(Host), FKogo(Kogo), FOthersErrors(OthersErrors) {}

void TFormulSettingModel::Bind(const TControls& Controls) {
  FControls = Controls;
  const bool zeznawik = FHost.ZeznawikVisible();
  if (zeznawik) {
    FDataTransferSet = FHost.ZeznawikZestaw();
  } else if (TRozliczenie* r = FHost.Rozliczenie()) {
    FDataTransferSet = r->DataTransferSet();
  }
  // Without a set the person stays empty; the controls are then bound to empty items and
  // CheckPrecondition refuses to open the dialog.
  FOsobaFizyczna = FDataTransferSet ? FDataTransferSet->GetPodatnik(FKogo) : TIntf<IPodatnik>();

  if (zeznawik) {
    // The flag goes up only when the questionnaire shows neither a form nor an open topic frame.
    // Close lowers it again.
    FHost.SetShowAllRootLayoutAfterUpdate(!FHost.ZeznawikIsFormulVisible() && FHost.ZeznawikOpenFrameCount() == 0);
  }

  FCaption = FKogo == kogo_malzonka ? QStringLiteral("Podział kwot odliczeń z PIT-ów od płatnika dla małżonka")
                                    : QStringLiteral("Podział kwot odliczeń z PIT-ów od płatnika dla podatnika");
  if (zeznawik) FCaption += FHost.ImieNazwisko0005710(FKogo == kogo_malzonka ? kdMal : kdPod, -1);

  // A borrowed pointer: FOsobaFizyczna holds the reference that keeps the view alive while the
  // controls are bound.
  IPodatnik* p = FOsobaFizyczna.get();
  auto bindSwitch = [&](TFormulSettingSwitch s) {
    // A control the window did not supply is a null entry and is skipped, here and in the other
    // loops over the controls.
    if (ISummaryBoundCheckBox* c = FControls.Switches[s]) {
      c->SetDataTransferItem(FormulSettingSwitchItem(p, s));
      // The empty handler replaces any earlier one, so a change of the box does nothing beyond the
      // box's own write.
      c->SetOnChange([] {});
    }
  };
  auto bindEdits = [&](std::initializer_list<TFormulSettingEdit> edits) {
    for (TFormulSettingEdit e : edits) {
      if (ISummaryBoundEdit* c = FControls.Edits[e]) c->SetDataTransferItem(FormulSettingEditItem(p, e));
    }
  };
  bindSwitch(fssPodzialKwSkladekZUSPITWejscObliczAuto);
  bindEdits({fseRazemKwOdliczenOdDochPrzychPITWejsc, fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37,
             fseKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28});
  bindSwitch(fssPodzialKwOdliczenOdDochPrzychPITWejscObliczAuto);
  bindEdits({fseRazemKwSkladekZUSPITWejsc, fseKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37,
             fseKwSkladekZUSPITWejscZTegoOdliczNaPIT28});
  bindSwitch(fssPodzialKwSkladekZdrowotnychPITWejscObliczAuto);
  bindEdits({fseRazemKwSkladekZdrowotnychPITWejsc, fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37,
             fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L, fseKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28});

  // The snapshot must follow the binding, because SetDataTransferItem reloads the shown text;
  // taken earlier, it would hold the values from before this person was bound.
  for (int s = 0; s < fssCount; ++s) {
    if (ISummaryBoundCheckBox* c = FControls.Switches[size_t(s)]) FInitialStates[size_t(s)] = c->IsChecked();
  }
  for (int e = 0; e < fseCount; ++e) {
    if (ISummaryBoundEdit* c = FControls.Edits[size_t(e)]) FInitialTexts[size_t(e)] = c->GetText();
  }
}

// This and the three lookups below use the set without a null test; CheckPrecondition calls them
// after it has made sure the set exists.
bool TFormulSettingModel::HasPIT37(TKogoDanePIT Kogo) const {
  return bool(FDataTransferSet->GetPITSkala(Kogo, false, rp_PIT37));
}
bool TFormulSettingModel::HasPIT36(TKogoDanePIT Kogo) const {
  return bool(FDataTransferSet->GetPITSkala(Kogo, false, rp_PIT36));
}
bool TFormulSettingModel::HasPIT36L(TKogoDanePIT Kogo) const { return bool(FDataTransferSet->GetPIT36L(Kogo, false)); }
bool TFormulSettingModel::HasPIT28(TKogoDanePIT Kogo) const { return bool(FDataTransferSet->GetPIT28(Kogo, false)); }

bool TFormulSettingModel::CheckPrecondition() {
  if (!FDataTransferSet || !FOsobaFizyczna) return false;
  // In a joint settlement the taxpayer's return is the joint one.
  const TKogoDanePIT k = FDataTransferSet->GetRodzajRozliczenia() == rrMalzonkowRazem ? kogo_podatnika : FKogo;
  // The amounts are still read from the dialog's own person, even when k was switched to the
  // taxpayer for finding the returns.
  IPodatnik* p = FOsobaFizyczna.get();
  bool passes;
  // With a health contribution total present, PIT-36L is enough, since one part of that total can
  // go to it. The branches below do not accept PIT-36L alone.
  if (NotEmpty(p->GetRazemKwSkladekZdrowotnychPITWejsc())) {
    passes = HasPIT37(k) || HasPIT36(k) || HasPIT36L(k) || HasPIT28(k);
  } else if (HasPIT37(k) || HasPIT36(k) || HasPIT28(k)) {
    passes = true;
  } else {
    // No PIT-37, PIT-36 or PIT-28 is there to take the other two totals, so the dialog opens only
    // if both are empty. For example, a person with only a PIT-36L and a social contribution
    // total, but no health total, is refused.
    passes = !NotEmpty(p->GetRazemKwSkladekZUSPITWejsc()) && !NotEmpty(p->GetRazemKwOdliczenOdDochPrzychPITWejsc());
  }
  if (!passes) {
    FHost.ShowMessage(TMessageOwner::MainWindow, QStringLiteral("Zeznawik"),
                      QString::fromUtf16(kFormulSettingNoSourcesMessage), TMessageIcon::Info,
                      {TMessageBoxButtonRec{QStringLiteral("Ok"), false, true, true}});
  }
  return passes;
}

ISummaryBoundEdit* TFormulSettingModel::FirstActivation() {
  if (!FFirstActive) return nullptr;
  // Cleared before the field is checked, so a first activation without a field also uses up the
  // single chance.
  FFirstActive = false;
  if (FOthersErrors == oeUndef || FOthersErrors > oeMalKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28) return nullptr;
  // Folds both persons onto the same ten edits: field 1 gives (1 - 1) % 10 = 0, field 11 gives 10
  // % 10 = 0 and field 20 gives 19 % 10 = 9. The entry may be null if the window has no such
  // control.
  return FControls.Edits[size_t((FOthersErrors - 1) % fseCount)];
}

void TFormulSettingModel::Accept() {
  // This value makes CloseQuery skip its question and Close skip the restore.
  FFormulSettingFormResult = fsfrPost;
  if (FHost.ZeznawikVisible()) FHost.ZeznawikUpdate();
}

// Compares what the controls show, not the items, so a value typed over and then typed back counts
// as unchanged.
bool TFormulSettingModel::Changed() const {
  for (int e = 0; e < fseCount; ++e) {
    if (ISummaryBoundEdit* c = FControls.Edits[size_t(e)]; c && c->GetText() != FInitialTexts[size_t(e)]) return true;
  }
  for (int s = 0; s < fssCount; ++s) {
    if (ISummaryBoundCheckBox* c = FControls.Switches[size_t(s)]; c && c->IsChecked() != FInitialStates[size_t(s)]) {
      return true;
    }
  }
  return false;
}

bool TFormulSettingModel::CloseQuery() {
  // No question after Accept, after Cancel or when nothing differs. In the last two cases the
  // result is still fsfrCancel, so Close restores the snapshot.
  if (FFormulSettingFormResult != fsfrCancel || FCanceled || !Changed()) return true;
  const QString answer = FHost.ShowMessage(
      TMessageOwner::Dialog, FHost.ApplicationName(), QString::fromUtf16(kFormulSettingSaveQuestion),
      TMessageIcon::Question,
      {TMessageBoxButtonRec{QStringLiteral("Tak")}, TMessageBoxButtonRec{QStringLiteral("Nie")},
       TMessageBoxButtonRec{QStringLiteral("Anuluj")}});
  if (answer == u"Tak") {
    // What is still being typed is kept too.
    FHost.ResetPodsumowanieControls();
    FFormulSettingFormResult = fsfrPost;
    return true;
  }
  if (answer == u"Nie") {
    FFormulSettingFormResult = fsfrCancel;
    return true;
  }
  // "Anuluj", or the question closed without an answer: the edits stay.
  return false;
}

void TFormulSettingModel::Close() {
  // The restore has to precede the questionnaire update below, which would otherwise run on the
  // values being discarded.
  if (FFormulSettingFormResult == fsfrCancel) RestoreInitialState();
  if (FHost.ZeznawikVisible()) {
    FHost.ZeznawikUpdate();
    if (FHost.ZeznawikIsFormulVisible()) {
      FHost.RefreshFormulControls();
    } else {
      FHost.ZeznawikUpdateControls();
    }
    FHost.SetShowAllRootLayoutAfterUpdate(false);
  }
}

void TFormulSettingModel::RestoreInitialState() {
  for (int e = 0; e < fseCount; ++e) {
    if (ISummaryBoundEdit* c = FControls.Edits[size_t(e)]) {
      // Post skips a value equal to the last written one only if that one is marked as assigned;
      // with the mark set, only edits that really changed are written again.
      c->AssignLastValue();
      c->SetText(FInitialTexts[size_t(e)]);
    }
  }
  auto postUpdate = [&](bool on) {
    for (ISummaryBoundCheckBox* c : FControls.Switches) {
      if (c) c->SetPostUpdate(on);
    }
  };
  // Each SetIsChecked writes its item at once. Refreshing is held back so that controls are not
  // redrawn from a half-restored state.
  postUpdate(false);
  try {
    for (int s = 0; s < fssCount; ++s) {
      if (ISummaryBoundCheckBox* c = FControls.Switches[size_t(s)]) c->SetIsChecked(FInitialStates[size_t(s)]);
    }
  } catch (...) {
    // The boxes must not stay muted when a write throws, so refreshing is turned on again before
    // the exception goes on.
    postUpdate(true);
    throw;
  }
  postUpdate(true);
  // The amounts are posted after the switches, so the restored texts are the last values written.
  // Neither post recalculates; that is done once below.
  for (ISummaryBoundEdit* c : FControls.Edits) {
    if (c) c->Post(false, false);
  }
  // Skipped when the questionnaire is shown without a form, where Close runs the questionnaire's
  // own update and refresh right afterwards.
  if (!(FHost.ZeznawikVisible() && !FHost.ZeznawikIsFormulVisible())) {
    if (TRozliczenie* r = FHost.Rozliczenie()) r->ToCalculate();
    FHost.RefreshFormulControls();
  }
}
