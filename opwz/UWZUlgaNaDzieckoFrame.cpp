/*
 * Models one child's entry in the child relief request: the child's identity, the months claimed
 * and the amounts, plus a separate row of number buttons. In the paired arrays index 0 is the
 * taxpayer and index 1 the spouse, who takes part only in a joint settlement. A user's change
 * lands in the controls, Updatecontrols brings the dependent ones into line, SaveToUlgaNaDziecko
 * writes the result into the request and the main form refreshes the child frames. Amounts come
 * back through LoadFromUlgaNaDziecko unless the request works without calculation.
 */
#include "opwz/UWZUlgaNaDzieckoFrame.h"

#include "engine/CheckCRC.h"
#include "opwz/UDataLoader.h"
#include "platform/DayNumber.h"
#include "platform/Deferred.h"
#include "taxyear/Tq2017_Limity.h"

#include <QDate>

namespace {

// Sets a permanent error only where a control carries none of its own;
// clears it only where it is that error.
void ClearError(TEditModel& e, const QString& text) {
  if (e.ErrorText() == text) e.SetErrorText(QString());
}

}  // namespace

// A tax year of zero or less means the year of the limits module. Without a main form the controls
// are not brought into line here; a later Load does that.
TUlgaNaDziecko_Frame::TUlgaNaDziecko_Frame(IMainForm* MainForm, int taxYear)
    : FMainForm(MainForm), FTaxYear(taxYear > 0 ? taxYear : Tq2017::GetRokPodatkowy()) {
  lMiesiaceEnabled.fill(true);
  ePESEL.SetFilterChar(QStringLiteral("0123456789-"));
  ePESEL.SetIntLabelText(QStringLiteral("PESEL"));
  eNazwiskoDziecka.SetIntLabelText(QStringLiteral("nazwisko"));
  eImieDziecka.SetIntLabelText(QStringLiteral("pierwsze imię"));
  eDataUrDziecka.SetIntLabelText(QStringLiteral("data urodzenia"));
  eDataUrDziecka.SetDateSeparator(QLatin1Char('-'));
  eDataUrDziecka.SetShortDateFormat(QStringLiteral("dd-MM-yyyy"));
  eDataUrDziecka.SetIsCalendarEnabled(true);
  for (TEditModel& e : eKwota) {
    e.SetEditStyle(es_curr);
    e.SetIsSumatorEnabled(true);
  }
  StartTimer1 = [this] {
    // The queued call may run after the frame is gone, so it tests a weak reference before it
    // touches a member; testing FMainForm first would read a destroyed object.
    std::weak_ptr<int> alive = FAlive;
    CallLater(nullptr, [this, alive] {
      if (!alive.expired() && FMainForm) FMainForm->UpdateDzieckiKominikat();
    });
  };
  if (FMainForm) Updatecontrols();
}

// The bool serves directly as the array index: false is 0, the taxpayer, and true is 1, the
// spouse.
bool TUlgaNaDziecko_Frame::Ticked(bool mal) const {
  if (cCalyRok[mal].Checked) return true;
  for (const TWZCheckBox& c : cMiesiace[mal])
    if (c.Checked) return true;
  return false;
}

TMiesiace TUlgaNaDziecko_Frame::Months(bool mal) const {
  TMiesiace m;
  // The set numbers months from 1, the boxes from 0: the March box has index 2 and sets element 3.
  for (int i = 0; i < 12; ++i) m.set(std::size_t(i + 1), cMiesiace[mal][std::size_t(i)].Checked);
  return m;
}

bool TUlgaNaDziecko_Frame::IsDaneMalzonkaExists() const {
  if (Ticked(true)) return true;
  // A copy is asked for the amount, so this const method does not touch the frame's own edit.
  TEditModel e = eKwota[1];
  return !e.Curr().IsZero();
}

// More than a test: each call also sets the PESEL error, the checksum label and the "albo" label.
// An empty field is not valid but carries no error either.
bool TUlgaNaDziecko_Frame::ValidPesel() {
  const QString t = ePESEL.Text().trimmed();
  if (t.isEmpty()) {
    ePESEL.SetErrorText(QString());
    lPESELStatusVisible = false;
    lAlboVisible = true;
    return false;
  }
  if (RozpoznajRodzajIdentyfikatora(t) == 3) {
    ePESEL.SetErrorText(QString());
    lAlboVisible = false;
    // A wrong checksum is only reported: the number still counts as valid, hides the name fields
    // and supplies the birth date.
    lPESELStatusVisible = !CheckPESEL(t);
    lPESELStatusText = lPESELStatusVisible ? QStringLiteral("PESEL ma nieprawidłową sumę kontrolną") : QString();
    return true;
  }
  ePESEL.SetErrorText(QStringLiteral("błędny PESEL"));
  lPESELStatusVisible = false;
  lAlboVisible = true;
  return false;
}

// Each name needs at least two characters, so a single initial does not yet hide the PESEL field.
bool TUlgaNaDziecko_Frame::ValidDane() {
  return eNazwiskoDziecka.Text().trimmed().size() >= 2 && eImieDziecka.Text().trimmed().size() >= 2 &&
         eDataUrDziecka.Date() != 0;
}

// A valid PESEL wins over a typed date.
double TUlgaNaDziecko_Frame::GetDataUR() {
  if (ValidPesel()) return DataUrodzeniaZPESEL(ePESEL.Text().trimmed());
  return eDataUrDziecka.Date();
}

// The order matters: identity comes first because the birth date drives the months, and the
// amounts come last because they depend on the final ticks.
void TUlgaNaDziecko_Frame::Updatecontrols() {
  const bool wspolne = FMainForm && FMainForm->CzyRozliczenieWspolne();
  if (ValidPesel()) {
    lyDaneVisible = false;
    // Emptying the names makes ValidDane false below, so at most one of the two groups is hidden
    // at a time.
    for (TEditModel* e : {&eNazwiskoDziecka, &eImieDziecka, &eDataUrDziecka}) {
      e->SetText(QString());
      e->SetErrorTextTemp(QString());
    }
  } else {
    lyDaneVisible = true;
  }
  if (ValidDane()) {
    lyPeselVisible = false;
    ePESEL.SetErrorTextTemp(QString());
  } else {
    lyPeselVisible = true;
  }

  lyMiesMalzonkaEnabled = wspolne;

  // For a child born in the tax year the months before birth are closed and unticked. Born in May,
  // pierwszy is 5: January to April are unavailable, May to December stay open. With another year
  // or an invalid date it is 1 and no month is closed.
  const QDate urodzony = DayNumberToDate(GetDataUR());
  const bool urodzonyWRoku = urodzony.isValid() && urodzony.year() == FTaxYear;
  const int pierwszy = urodzonyWRoku ? urodzony.month() : 1;
  for (int m = 1; m <= 12; ++m) {
    const bool dostepny = m >= pierwszy;
    lMiesiaceEnabled[std::size_t(m - 1)] = dostepny;
    for (int mal = 0; mal < 2; ++mal) {
      TWZCheckBox& c = cMiesiace[std::size_t(mal)][std::size_t(m - 1)];
      c.Enabled = dostepny && (mal == 0 || wspolne);
      if (!dostepny) c.Checked = false;
    }
  }
  // A child born during the year cannot have the whole year, so that tick is turned into months:
  // born in May, boxes 5 to 12 are ticked, eight in all. The spouse's row is converted only in a
  // joint settlement; otherwise it is cleared just below.
  if (urodzonyWRoku) {
    for (int mal = 0; mal < (wspolne ? 2 : 1); ++mal) {
      if (!cCalyRok[std::size_t(mal)].Checked) continue;
      cCalyRok[std::size_t(mal)].Checked = false;
      for (int m = pierwszy; m <= 12; ++m) cMiesiace[std::size_t(mal)][std::size_t(m - 1)].Checked = true;
    }
  }
  if (!wspolne) {
    cCalyRok[1].Checked = false;
    for (TWZCheckBox& c : cMiesiace[1]) c.Checked = false;
    eKwota[1].SetText(QString());
  }
  cCalyRok[1].Enabled = wspolne;
  for (int mal = 0; mal < 2; ++mal) {
    // With the whole year ticked, Tab passes over the twelve months, but they are not disabled for
    // it: clicking one replaces the whole-year tick.
    const bool tab = !cCalyRok[std::size_t(mal)].Checked && (mal == 0 || wspolne);
    for (TWZCheckBox& c : cMiesiace[std::size_t(mal)]) c.TabStop = tab;
  }

  const bool bez = FMainForm && FMainForm->CzyBezObliczen();
  for (int mal = 0; mal < 2; ++mal) {
    TEditModel& e = eKwota[std::size_t(mal)];
    const bool pusty = e.Text().trimmed().isEmpty();
    // An amount is open when the request does no calculation and the person has a tick, and also
    // while it holds text, so that a leftover amount can be deleted. The spouse's needs a joint
    // settlement as well.
    eKwotaEnabled[std::size_t(mal)] = ((bez && Ticked(mal)) || !pusty) && (mal == 0 || wspolne);
    if (!eKwotaEnabled[std::size_t(mal)] && pusty) ClearError(e, kErrZbednaKwota);
  }
}

// Writes identity and ticks, not amounts. With a valid PESEL the name and date are blanked, so the
// entry carries one kind of identity.
void TUlgaNaDziecko_Frame::SaveToUlgaNaDziecko() {
  if (!FMainForm) return;
  TWZUlgaNaDziecko& u = FMainForm->GetUlgaNaDzieckoFrame(this);
  const bool wspolne = FMainForm->CzyRozliczenieWspolne();
  u.SetPesel(ePESEL.Text());
  if (ValidPesel()) {
    u.SetNazwisko(QString());
    u.SetImie(QString());
    u.SetDataUr(0);
  } else {
    const QString nazwisko = eNazwiskoDziecka.Text().trimmed();
    const QString imie = eImieDziecka.Text().trimmed();
    // A nameless child still gets a name in the entry: in section 2 it becomes "Dziecko" "2". The
    // edits stay empty, so ValidateData can still report the gap.
    u.SetNazwisko(nazwisko.isEmpty() ? QStringLiteral("Dziecko") : nazwisko);
    u.SetImie(imie.isEmpty() ? QString::number(u.NrSekcjiUlgi()) : imie);
    u.SetDataUr(eDataUrDziecka.Date());
  }
  u.SetCalyRok(false, cCalyRok[0].Checked);
  // The spouse's ticks are masked here too, whatever the boxes show, so outside a joint settlement
  // none reach the entry.
  u.SetCalyRok(true, cCalyRok[1].Checked && wspolne);
  u.SetMiesiace(false, Months(false));
  u.SetMiesiace(true, wspolne ? Months(true) : TMiesiace());
}

void TUlgaNaDziecko_Frame::LoadFromUlgaNaDziecko() {
  if (!FMainForm) return;
  // Without calculation the amounts are the user's own and stay editable; otherwise they come from
  // the entry and are read-only.
  if (FMainForm->CzyBezObliczen()) {
    eKwotaReadOnly = {false, false};
  } else {
    eKwotaReadOnly = {true, true};
    TWZUlgaNaDziecko& u = FMainForm->GetUlgaNaDzieckoFrame(this);
    eKwota[0].SetCurr(u.GetKwota(false));
    if (FMainForm->CzyRozliczenieWspolne())
      eKwota[1].SetCurr(u.GetKwota(true));
    else
      eKwota[1].SetText(QString());
  }
  // Clicks January with the state it already has: the month does not change, but the click's
  // saving and refresh run.
  if (!FLockOnChange) MiesiacClick(false, 1, cMiesiace[0][0].Checked);
}

// Returns how many marks it set. Missing data become temporary errors; a superfluous amount gets a
// permanent one, which is not counted.
int TUlgaNaDziecko_Frame::ValidateData() {
  int n = 0;
  const bool wspolne = FMainForm && FMainForm->CzyRozliczenieWspolne();
  const bool bez = FMainForm && FMainForm->CzyBezObliczen();
  auto mark = [&n](TEditModel& e, const char* text) {
    e.SetErrorTextTemp(QString::fromUtf8(text));
    ++n;
  };
  const bool peselPusty = ePESEL.Text().trimmed().isEmpty();
  const bool nazwiskoPuste = eNazwiskoDziecka.Text().trimmed().isEmpty();
  const bool imiePuste = eImieDziecka.Text().trimmed().isEmpty();
  const bool dataPusta = eDataUrDziecka.Text().trimmed().isEmpty();
  // With nothing entered, the four texts read as one sentence across the fields. Otherwise only
  // gaps are marked: a surname alone gives two marks, for first name and date. A typed PESEL skips
  // both branches, as ValidPesel sets its error.
  if (peselPusty && nazwiskoPuste && imiePuste && dataPusta) {
    mark(ePESEL, "Brak PESEL");
    mark(eNazwiskoDziecka, "lub brak nazwiska");
    mark(eImieDziecka, "i imienia");
    mark(eDataUrDziecka, "i daty urodzenia");
  } else if (peselPusty) {
    if (nazwiskoPuste) mark(eNazwiskoDziecka, "Brak nazwiska dziecka");
    if (imiePuste) mark(eImieDziecka, "Brak imienia dziecka");
    if (dataPusta) mark(eDataUrDziecka, "Brak daty");
  }

  for (int mal = 0; mal < 2; ++mal) {
    TEditModel& e = eKwota[std::size_t(mal)];
    // Cleared before the test, so the error goes away once the person has a tick or the amount is
    // deleted.
    ClearError(e, kErrZbednaKwota);
    if (!Ticked(mal) && eKwotaEnabled[std::size_t(mal)] && !e.Text().trimmed().isEmpty() && bez)
      e.SetErrorText(kErrZbednaKwota);
  }
  for (int mal = 0; mal < (wspolne ? 2 : 1); ++mal) {
    TEditModel& e = eKwota[std::size_t(mal)];
    // Only this check's own text is removed; another temporary error stays unless the amount is
    // missing.
    if (e.ErrorTextTemp() == QStringLiteral("Brak kwoty")) e.SetErrorTextTemp(QString());
    if (Ticked(mal) && e.Text().trimmed().isEmpty()) mark(e, "Brak kwoty");
  }

  for (int mal = 0; mal < 2; ++mal) {
    cCalyRok[std::size_t(mal)].ErrorTextTemp.clear();
    for (TWZCheckBox& c : cMiesiace[std::size_t(mal)]) c.ErrorTextTemp.clear();
  }
  // One tick by either person is enough. With none, each box of those taking part is marked: 1 +
  // 12 = 13 marks for one person, 26 in a joint settlement.
  if (!Ticked(false) && !Ticked(true)) {
    for (int mal = 0; mal < (wspolne ? 2 : 1); ++mal) {
      cCalyRok[std::size_t(mal)].ErrorTextTemp = QStringLiteral("Brak zaznaczania");
      ++n;
      for (TWZCheckBox& c : cMiesiace[std::size_t(mal)]) {
        c.ErrorTextTemp = QStringLiteral("Brak zaznaczenia");
        ++n;
      }
    }
  }
  return n;
}

// Counts the controls that carry an error now, whichever check set it, without checking anew; a
// control counts once even with both kinds.
int TUlgaNaDziecko_Frame::MarkedCount() const {
  int n = 0;
  for (const TEditModel* e : {&ePESEL, &eNazwiskoDziecka, &eImieDziecka, &eDataUrDziecka, &eKwota[0], &eKwota[1]})
    if (!e->EffectiveError().isEmpty()) ++n;
  for (int mal = 0; mal < 2; ++mal) {
    if (cCalyRok[std::size_t(mal)].HasError()) ++n;
    for (const TWZCheckBox& c : cMiesiace[std::size_t(mal)])
      if (c.HasError()) ++n;
  }
  return n;
}

void TUlgaNaDziecko_Frame::ClearErrors() {
  for (TEditModel* e : {&ePESEL, &eNazwiskoDziecka, &eImieDziecka, &eDataUrDziecka, &eKwota[0], &eKwota[1]}) {
    e->SetErrorText(QString());
    e->SetErrorTextTemp(QString());
  }
  for (int mal = 0; mal < 2; ++mal) {
    cCalyRok[std::size_t(mal)].ErrorText.clear();
    cCalyRok[std::size_t(mal)].ErrorTextTemp.clear();
    for (TWZCheckBox& c : cMiesiace[std::size_t(mal)]) {
      c.ErrorText.clear();
      c.ErrorTextTemp.clear();
    }
  }
}

// The loader has one current section, so the caller's is remembered and set again at the end;
// otherwise the caller's next keys would land in the child's section. Load does the same.
void TUlgaNaDziecko_Frame::Save(const QString& name, TDataLoader& ini) {
  const QString sekcja = ini.CurrentSectionName();
  ini.SetCurrentSectionName(name);
  ini.Add(QStringLiteral("PESEL"), ePESEL.Text());
  ini.Add(QStringLiteral("Nazwisko"), eNazwiskoDziecka.Text());
  ini.Add(QStringLiteral("Imie"), eImieDziecka.Text());
  ini.Add(QStringLiteral("DataUr"), eDataUrDziecka);
  ini.Add(QStringLiteral("CalyRokPod"), cCalyRok[0].Checked);
  ini.Add(QStringLiteral("CalyRokMal"), cCalyRok[1].Checked);
  // Keys count months from 1: December is MiesPod12, held in box 11.
  for (int m = 1; m <= 12; ++m)
    ini.Add(QStringLiteral("MiesPod%1").arg(m), cMiesiace[0][std::size_t(m - 1)].Checked);
  for (int m = 1; m <= 12; ++m)
    ini.Add(QStringLiteral("MiesMal%1").arg(m), cMiesiace[1][std::size_t(m - 1)].Checked);
  ini.Add(QStringLiteral("KwotaPod"), eKwota[0].Text());
  ini.Add(QStringLiteral("KwotaMal"), eKwota[1].Text());
  ini.SetCurrentSectionName(sekcja);
}

void TUlgaNaDziecko_Frame::Load(const QString& name, TDataLoader& ini) {
  const QString sekcja = ini.CurrentSectionName();
  ini.SetCurrentSectionName(name);
  ini.ReadString(QStringLiteral("PESEL"), ePESEL);
  ini.ReadString(QStringLiteral("Nazwisko"), eNazwiskoDziecka);
  ini.ReadString(QStringLiteral("Imie"), eImieDziecka);
  ini.ReadDate(QStringLiteral("DataUr"), eDataUrDziecka);
  cCalyRok[0].Checked = ini.ReadBool(QStringLiteral("CalyRokPod"));
  cCalyRok[1].Checked = ini.ReadBool(QStringLiteral("CalyRokMal"));
  for (int m = 1; m <= 12; ++m) {
    cMiesiace[0][std::size_t(m - 1)].Checked = ini.ReadBool(QStringLiteral("MiesPod%1").arg(m));
    cMiesiace[1][std::size_t(m - 1)].Checked = ini.ReadBool(QStringLiteral("MiesMal%1").arg(m));
  }
  ini.ReadString(QStringLiteral("KwotaPod"), eKwota[0]);
  ini.ReadString(QStringLiteral("KwotaMal"), eKwota[1]);
  ini.SetCurrentSectionName(sekcja);
  // Runs only after everything is read, because it unticks months by the birth date and looks at
  // the amounts. The request's entry is not written here.
  Updatecontrols();
}

// Whole year and single months exclude each other, so a tick here clears the months.
// Updatecontrols precedes the saving because it may turn the tick back into months for a child
// born in the tax year.
void TUlgaNaDziecko_Frame::CalyRokClick(bool mal, bool checked) {
  cCalyRok[mal].Checked = checked;
  if (checked)
    for (TWZCheckBox& c : cMiesiace[mal]) c.Checked = false;
  Updatecontrols();
  SaveToUlgaNaDziecko();
  if (FMainForm) FMainForm->UpdateChildFrames();
}

void TUlgaNaDziecko_Frame::MiesiacClick(bool mal, int m, bool checked) {
  // m runs from 1 to 12 and is not checked. The box takes its state even under the lock; only the
  // follow-up work is skipped.
  cMiesiace[mal][std::size_t(m - 1)].Checked = checked;
  if (FLockOnChange || !FMainForm) return;
  // The guard object releases the lock on each way out, exceptions included, and holds it until
  // UpdateChildFrames has returned.
  struct TLock {
    IMainForm* f;
    explicit TLock(IMainForm* form) : f(form) { f->LockOnChangeChildFrames(true); }
    ~TLock() { f->LockOnChangeChildFrames(false); }
  } lock(FMainForm);
  if (checked) {
    // Dropped before Updatecontrols, which would otherwise spread a whole-year tick over the
    // months of a child born in the tax year.
    cCalyRok[mal].Checked = false;
    Updatecontrols();
  }
  SaveToUlgaNaDziecko();
  FMainForm->UpdateChildFrames();
}

void TUlgaNaDziecko_Frame::DaneChanged() {
  Updatecontrols();
  SaveToUlgaNaDziecko();
  if (FMainForm) FMainForm->UpdateChildFrames();
  // The refresh may have altered amounts or ticks, on which the enabled states depend, hence the
  // second pass.
  Updatecontrols();
}

void TUlgaNaDziecko_Frame::DaneExit() { DaneChanged(); }

// While the user types, only the text and the host's message follow; the checks that may empty the
// name fields wait for PeselEnter or PeselExit.
void TUlgaNaDziecko_Frame::PeselChange(const QString& text) {
  ePESEL.SetText(text);
  if (FMainForm) FMainForm->UpdateDzieckiKominikat();
}

void TUlgaNaDziecko_Frame::PeselEnter() { DaneChanged(); }

void TUlgaNaDziecko_Frame::PeselExit() {
  DaneChanged();
  // A hidden name group means that DaneChanged has just accepted the PESEL. The message is then
  // updated twice, at once below and again through the deferred call.
  if (!lyDaneVisible && StartTimer1) StartTimer1();
  if (FMainForm) FMainForm->UpdateDzieckiKominikat();
}

void TUlgaNaDziecko_Frame::ControlEnter() {
  if (OnChangeControl) OnChangeControl();
}

// ---- TButtonsTrackBarFrame ------------------------------------------------------------------------

void TButtonsTrackBarFrame::SetMin(int value) {
  if (value == FMin) return;
  FMin = value;
  Rebuild();
}

void TButtonsTrackBarFrame::SetMax(int value) {
  if (value == FMax) return;
  FMax = value;
  Rebuild();
}

// Both bounds are included: 2 to 5 gives four buttons tagged 2, 3, 4 and 5. With the maximum below
// the minimum there are none. FValue is not fitted to the range, so a value outside it leaves
// every button up.
void TButtonsTrackBarFrame::Rebuild() {
  FButtons.clear();
  if (FMax < FMin) return;
  for (int n = FMin; n <= FMax; ++n) FButtons.push_back({n, QString::number(n), n == FValue});
}

// Setting the value from code presses the matching button but does not call OnTracking; only Click
// does.
void TButtonsTrackBarFrame::SetValue(int value) {
  if (value == FValue) return;
  FValue = value;
  for (TButton& b : FButtons) b.Down = b.Tag == value;
}

// With 3 selected, a click on 3 sets the value to -1 while button 3 stays down; the next click on
// 3 selects it again and does call OnTracking.
void TButtonsTrackBarFrame::Click(int number) {
  if (number == FValue) {
    // The click released the current button: it is pressed again and the
    // selection dropped, without a tracking event.
    FValue = -1;
    for (TButton& b : FButtons) b.Down = b.Tag == number;
    return;
  }
  FValue = number;
  for (TButton& b : FButtons) b.Down = b.Tag == number;
  if (OnTracking) OnTracking();
}
