/*
 * Runs the PIT-WZ request window: it holds the fields, checks them, stores them as sectioned text,
 * and sends the request and reads its status through the e-Deklaracje library. The chosen
 * settlement kind drives the rest, deciding the reachable tabs, whether the spouse is required and
 * how the children are computed. Each child has a frame in FListaDzieci and an entry in FWZZestaw
 * at the same position, so both must be changed together. Checks leave error texts on the fields,
 * which navigation then counts per tab. Data() gives the text that is saved and also compared with
 * FDataOrg to detect unsaved changes.
 */
#include "opwz/UWZ_Form.h"

#include "engine/CheckCRC.h"
#include "opwz/UDataLoader.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"
#include "opwz/UOP_Form.h"
#include "sending/UEkspedonLibFile.h"
#include "sending/UOneFormText.h"
#include "sending/UWypelnijUPO.h"
#include "taxyear/Tq2017_Limity.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"

#include <QByteArray>
#include <QDate>

#include <algorithm>
#include <cstdlib>

namespace {

const QString kRokText = QStringLiteral("2017");

const char* const kKolory[12] = {"D3D3D3", "ADD8E6", "F08080", "E0FFFF", "FAFAD2", "90EE90",
                                 "FFB6C1", "FFA07A", "20B2AA", "87CEFA", "778899", "B0C4DE"};

// Blanks alone count as empty, but a typed "0" does not. The checks rely on this where zero is a
// valid answer that must be given explicitly.
bool Empty(const TEditModel& e) { return e.Text().trimmed().isEmpty(); }

// Runs on leaving: clears a temporary error first when asked.
void Mark(TEditModel& e, const QString& text, int& n) {
  // The message goes into the temporary slot, so a lasting error set by a field handler is not
  // overwritten. n counts marks, not problems: one missing choice between two boxes adds 2.
  e.SetErrorTextTemp(text);
  ++n;
}
void Mark(TWZCheckBox& c, const QString& text, int& n) {
  c.ErrorTextTemp = text;
  ++n;
}

// An amount field as a send text value: empty while the field is empty.
QString SendAmount(TEditModel& e) { return Empty(e) ? QString() : TOneFormText::AmountText(e.Curr()); }

// A date field as a send text value: "" unless it holds a "dd-MM-yyyy" date.
QString SendDate(const TEditModel& e) {
  // The text must parse under OneFormTextFormat. A half-typed date therefore gives a null string,
  // and SendText leaves the item out.
  QDate d;
  if (!TryStrToDate(e.Text().trimmed(), d, OneFormTextFormat())) return QString();
  return TOneFormText::DateText(d);
}

const QString kSymbol = QStringLiteral("PITWZ_1A");

}  // namespace

// Reads from the first entry of a send record; values in later entries are not looked at.
QString WZRecordValue(const QString& record, const QString& name) {
  return SendEntryValue(FirstSendEntryItems(record), name);
}

// ---- creation -------------------------------------------------------------------------------------------

TWZ_Form::TWZ_Form(IOPWZServices* services, TWZFormHooks hooks, TWZSetFactory setFactory)
    : FServices(services), FHooks(std::move(hooks)), FWZZestaw(std::make_unique<TWZZestaw>(std::move(setFactory))) {
  // Hooks the caller left empty get the real library calls, so a caller can replace any one of
  // them. FindOPP, OnSave, Kalkulator and ShellOpen get no default here and are tested for null
  // where they are used.
  if (!FHooks.SendInterface) FHooks.SendInterface = [] { return GetSendToEDeklaracjeInt(); };
  if (!FHooks.WypelnijUPO)
    FHooks.WypelnijUPO = [](QStringList& out, const QString& xml, const QString& upo, const QString& kody) {
      return ::WypelnijUPO(out, xml, upo, kody, QString(), 0);
    };
  if (!FHooks.KodyUS) FHooks.KodyUS = [] { return KodyUrzedowSkarbowychText(); };

  eRok.SetText(QString::number(Tq2017::GetRokPodatkowy()));
  eUS.SetIntLabelText(QStringLiteral("urząd skarbowy, do którego adresowany jest wniosek"));
  eUS.SetIntFocusedText(QStringLiteral("wybierz urząd skarbowy z listy =>"));
  for (int mal = 0; mal < 2; ++mal) {
    eNumerIdent[mal].SetIntLabelText(QStringLiteral("PESEL lub NIP"));
    eNumerIdent[mal].SetFilterChar(QStringLiteral("0123456789-"));
    eNumerIdent[mal].SetSlownikSymbol(QStringLiteral("nip,pesel,nip_pesel"), FServices);
    eNazwisko[mal].SetIntLabelText(QStringLiteral("nazwisko"));
    eNazwisko[mal].SetSlownikSymbol(QStringLiteral("nazwisko"), FServices);
    eImie[mal].SetIntLabelText(QStringLiteral("pierwsze imię"));
    eImie[mal].SetSlownikSymbol(QStringLiteral("imie"), FServices);
    eDataUr[mal].SetIntLabelText(QStringLiteral("data urodzenia"));
    eDataUr[mal].SetDateSeparator(QLatin1Char('-'));
    eDataUr[mal].SetShortDateFormat(QStringLiteral("dd-MM-yyyy"));
    eDataUr[mal].SetIsCalendarEnabled(true);
    eDataUr[mal].SetSlownikSymbol(QStringLiteral("data_ur"), FServices);
    // Ties the date to the same person's number, which ComparePESELToDate needs when that person's
    // tab is opened.
    eDataUr[mal].SetPESELField(&eNumerIdent[mal]);
    TWZKoszty& k = Koszty[mal];
    k.eIleSPpodstawowe.SetEditStyle(es_int);
    k.eIleSPpodwyzszone.SetEditStyle(es_int);
    k.eKwotaZaBilety.SetEditStyle(es_curr);
    k.eKwotaZaBilety.SetIsSumatorEnabled(true);
    k.eKwotaUlgiReh.SetEditStyle(es_curr);
    eKwotaSkladek[mal].SetEditStyle(es_curr);
    eKwotaSkladek[mal].SetIsSumatorEnabled(true);
  }
  eKwotaSkladek[0].SetIntLabelText(QStringLiteral("podatnika"));
  eKwotaSkladek[1].SetIntLabelText(QStringLiteral("małżonka"));
  // The captions here and the dictionary symbols in symbole are matched by index, so both lists
  // must keep the same ten entries in the same order.
  const std::pair<TEditModel*, const char*> adres[] = {
      {&eKraj, "kraj"}, {&eWoj, "województwo"}, {&ePow, "powiat"},    {&eGmi, "gmina"},        {&eUli, "ulica"},
      {&eNrD, "nr domu"}, {&eNrL, "nr lokalu"}, {&eMie, "miejscowość"}, {&eKodP, "kod pocztowy"}, {&ePoc, "poczta"}};
  const char* const symbole[] = {"kraj", "woj", "powiat", "gmina", "ulica", "nr_domu", "nr_lok", "miejsc", "kod_p", "poczta"};
  for (std::size_t i = 0; i < 10; ++i) {
    adres[i].first->SetIntLabelText(QString::fromUtf8(adres[i].second));
    adres[i].first->SetSlownikSymbol(QString::fromUtf8(symbole[i]), FServices);
  }
  eKRS.SetIntLabelText(QStringLiteral("numer KRS"));
  eKRS.SetFilterChar(QStringLiteral("0123456789"));
  eCel.SetIntLabelText(QStringLiteral("cel szczegółowy 1%"));
  eCel.SetIntFocusedText(QStringLiteral("... można wpisać na co OPP ma przeznaczyć 1% podatku"));
  eEmail.SetIntLabelText(QStringLiteral("Adres e-mail"));
  eEmail.SetIntFocusedText(QStringLiteral("Wpisz adres ______@_____._____"));

  tbNumerDziecka.SetMin(1);
  // The handler captures this, so the window must stay at one address for as long as the slider
  // can call it.
  tbNumerDziecka.OnTracking = [this] { SelectChild(tbNumerDziecka.Value()); };
  CheckIdent(false, false);
  CheckKRS(false);
  // Both rehabilitation windows keep a raw pointer to the set in FWZZestaw, so the set has to
  // exist before them and outlive them.
  FWZRehabilitacjaPod_Form = std::make_unique<TWZRehabilitacja_Form>(FWZZestaw.get(), kogo_podatnika, FServices);
  FWZRehabilitacjaMal_Form = std::make_unique<TWZRehabilitacja_Form>(FWZZestaw.get(), kogo_malzonka, FServices);
}

TWZ_Form::~TWZ_Form() {
  // The rehabilitation windows and the child frames go first because they work on the set that
  // FWZZestaw owns; the set is released last.
  FWZRehabilitacjaPod_Form.reset();
  FWZRehabilitacjaMal_Form.reset();
  FListaDzieci.clear();
  FWZZestaw.reset();
}

// ---- kind and view --------------------------------------------------------------------------------------

TWZRodzajRozliczenia TWZ_Form::RodzajRozliczenia() const {
  // The four radio buttons are themselves the stored kind; no separate field holds it. With none
  // of them ticked the kind is wzrr_nieOkreslono.
  if (r_ind.Checked) return wzrr_podatnika;
  if (r_wsp.Checked) return wzrr_maloznkow;
  if (r_WspZm.Checked) return wzrr_maloznkowZmarl;
  if (r_samotnie.Checked) return wzrr_osobySamotnieWychDziecko;
  return wzrr_nieOkreslono;
}

// Sets all four buttons from one value, so at most one is ticked; wzrr_nieOkreslono clears them
// all.
void TWZ_Form::SetRodzajRozliczenia(TWZRodzajRozliczenia value) {
  r_ind.Checked = value == wzrr_podatnika;
  r_wsp.Checked = value == wzrr_maloznkow;
  r_WspZm.Checked = value == wzrr_maloznkowZmarl;
  r_samotnie.Checked = value == wzrr_osobySamotnieWychDziecko;
}

// The order matters: the buttons are set first, then the set learns the kind, and after that the
// children are rewritten. Rewriting earlier would compute their amounts for the previous kind.
void TWZ_Form::KindClick(TWZRodzajRozliczenia value) {
  SetRodzajRozliczenia(value);
  ViewUpdate();
  FWZZestaw->SetRodzajRozliczenia(RodzajRozliczenia());
  // The frames write their children again for the new kind (the spouse's
  // months count only in a joint settlement) and show the new amounts.
  RewriteChildren();
}

bool TWZ_Form::CzyRozliczenieWspolne() {
  const TWZRodzajRozliczenia k = RodzajRozliczenia();
  return k == wzrr_maloznkow || k == wzrr_maloznkowZmarl;
}

// Tells whether the spouse's share of the child relief goes into the request. Joint kinds give
// true even without children, an individual settlement gives true from the first child on, and a
// person raising a child alone gives false.
bool TWZ_Form::CzyUlgaProrodzinnaMalzonka() const {
  const TWZRodzajRozliczenia k = RodzajRozliczenia();
  return k == wzrr_maloznkow || k == wzrr_maloznkowZmarl || (k == wzrr_podatnika && IleDzieci() > 0);
}

bool TWZ_Form::CzyKrajPolska() const { return UpperCasePL(eKraj.Text().trimmed()) == QStringLiteral("POLSKA"); }

int TWZ_Form::IleSPPodstawowe(bool mal) { return Koszty[mal].eIleSPpodstawowe.Int(); }
int TWZ_Form::IleSPPodwyzszone(bool mal) { return Koszty[mal].eIleSPpodwyzszone.Int(); }

// Reads the amount from a copy of the edit, which lets this const method leave the field itself
// untouched.
Currency TWZ_Form::KosztBiletow(bool mal) const {
  TEditModel e = Koszty[mal].eKwotaZaBilety;
  return e.Curr();
}

Currency TWZ_Form::KwotaUlgiReh(bool mal) const {
  TEditModel e = Koszty[mal].eKwotaUlgiReh;
  return e.Curr();
}

// The order of this list is the order in which Dalej walks the tabs. Until a kind is chosen the
// first tab is the only one, so the user cannot get past it.
std::vector<TWZTab> TWZ_Form::VisibleTabs() const {
  const TWZRodzajRozliczenia k = RodzajRozliczenia();
  if (k == wzrr_nieOkreslono) return {tWniosek};
  return {tWniosek, tDanePodatnika, tDaneMalzonka, tUlgaNaDzieci, tOPP, tWysylanie};
}

// Opening a person's tab compares the birth date with the PESEL again, since either may have
// changed while another tab was shown.
void TWZ_Form::SetActiveTab(TWZTab tab) {
  FActiveTab = tab;
  if (tab == tDanePodatnika) eDataUr[0].ComparePESELToDate();
  if (tab == tDaneMalzonka) eDataUr[1].ComparePESELToDate();
}

// Brings the controls in line with the number of children and the settlement kind. SpouseCheck has
// to run before lyKosztyMalzonkaVisible is set, because that line reads the Panel2Visible it
// computes.
void TWZ_Form::ViewUpdate() {
  tbNumerDziecka.SetMin(1);
  tbNumerDziecka.SetMax(IleDzieci());
  for (auto& f : FListaDzieci) f->Updatecontrols();
  ChildPanelVisible = IleDzieci() > 0;
  QuickChoiceVisible = IleDzieci() == 0;
  RemoveEnabled = tbNumerDziecka.Value() > 0;
  SpouseCheck();
  lyKosztyMalzonkaVisible = Panel2Visible || !(CzyRozliczeniePodatnika() || CzyRozliczenieSamotne());
  // A change of kind can take the active tab away; the window then falls back to the first one.
  const std::vector<TWZTab> tabs = VisibleTabs();
  if (std::find(tabs.begin(), tabs.end(), FActiveTab) == tabs.end()) FActiveTab = tWniosek;
}

// ---- field checks ------------------------------------------------------------------------------------------

void TWZ_Form::CheckIdent(bool mal, bool onExit) {
  // The index is the person: false is the taxpayer, true the spouse. With onExit false this just
  // refreshes the display, while leaving the field also resets the NIP/PESEL choice and may fill
  // in the birth date.
  TEditModel& e = eNumerIdent[mal];
  const bool modified = e.Text() != FIdentOrg[mal];
  // A changed number makes the earlier NIP or PESEL choice worthless, so both buttons are cleared
  // before the new text is recognised. An unchanged number keeps the user's choice.
  if (onExit && modified) {
    r_nip[mal].Checked = false;
    r_pesel[mal].Checked = false;
  }
  const QString t = e.Text().trimmed();
  e.SetErrorText(QString());
  // Blank text is sent to case 0 without asking the recogniser. Cases 2 and 3 are a clear NIP and
  // a clear PESEL, where the buttons are set and locked; anything else leaves the choice open to
  // the user.
  switch (t.isEmpty() ? 0 : RozpoznajRodzajIdentyfikatora(t)) {
    case 0:
      lyNipPeselVisible[mal] = false;
      lIdentError[mal].clear();
      break;
    case 2:
      lyNipPeselVisible[mal] = true;
      lyNipPeselEnabled[mal] = false;
      r_nip[mal].Checked = true;
      r_pesel[mal].Checked = false;
      // A wrong checksum is reported in the separate label, not in the field's own error text.
      lIdentError[mal] = CheckNIP(t) ? QString() : QStringLiteral("Wpisany numer NIP ma nieprawidłową sumę kontrolną.");
      break;
    case 3:
      lyNipPeselVisible[mal] = true;
      lyNipPeselEnabled[mal] = false;
      r_pesel[mal].Checked = true;
      r_nip[mal].Checked = false;
      lIdentError[mal] =
          CheckPESEL(t) ? QString() : QStringLiteral("Wpisany numer PESEL ma nieprawidłową sumę kontrolną.");
      // The birth date is taken from the PESEL just when a changed number is left, so that a plain
      // recheck does not overwrite a date typed by hand. A result of 0 means no date could be
      // read, and the field stays as it is.
      if (modified && onExit) {
        const double d = DataUrodzeniaZPESEL(t);
        if (d != 0) eDataUr[mal].SetDate(d);
      }
      break;
    default:
      lyNipPeselVisible[mal] = true;
      lyNipPeselEnabled[mal] = true;
      lIdentError[mal].clear();
      if (!r_nip[mal].Checked && !r_pesel[mal].Checked) e.SetErrorText(QStringLiteral("NIP czy PESEL? ->"));
      break;
  }
  // Remembers the number as seen at this exit, which is what the next call compares with to tell
  // whether it was modified.
  if (onExit) FIdentOrg[mal] = e.Text();
  // The duplicate message gives way to an error already set above, and two blank fields do not
  // count as equal. The mark goes on the field being checked, so both persons' fields need their
  // own call.
  if (e.ErrorText().isEmpty() && !t.isEmpty() && e.Text() == eNumerIdent[!mal].Text())
    e.SetErrorText(QStringLiteral("Identyfikator jest taki sam dla dwóch osób"));
}

// Compares the two first names exactly as typed. When they differ, just this method's own message
// is removed, so another error on the field survives.
void TWZ_Form::CheckImiona() {
  const QString same = QStringLiteral("Imię jest takie samo dla dwóch osób.");
  if (!eImie[0].Text().isEmpty() && eImie[0].Text() == eImie[1].Text()) {
    eImie[0].SetErrorText(same);
    eImie[1].SetErrorText(same);
  } else {
    for (TEditModel& e : eImie)
      if (e.ErrorText() == same) e.SetErrorText(QString());
  }
}

// With modified set, the typed number may first be brought to ten digits; after that the length
// and the list of organisations decide the message. Without the FindOPP hook every number counts
// as unknown.
void TWZ_Form::CheckKRS(bool modified) {
  auto known = [this](const QString& krs) { return FHooks.FindOPP ? FHooks.FindOPP(krs) : QString(); };
  if (modified) {
    QString t = eKRS.Text();
    // Restores or strips leading zeros: "00012345" becomes "0000012345", and "000000123456"
    // becomes "0000123456". The field is rewritten just when the result is a known organisation,
    // so a number still being typed is not altered under the user's hands.
    if (t.size() <= 9 && t.startsWith(QLatin1Char('0'))) t = t.rightJustified(10, QLatin1Char('0'));
    while (t.size() > 10 && t.startsWith(QLatin1Char('0'))) t.remove(0, 1);
    if (t != eKRS.Text() && !known(t).isEmpty()) eKRS.SetText(t);
  }
  const QString t = eKRS.Text().trimmed();
  if (t.isEmpty()) {
    eKRS.SetErrorText(QString());
    lNazwaOPP.clear();
  } else if (t.size() == 10) {
    const QString opp = known(t);
    if (!opp.isEmpty()) {
      lNazwaOPP = opp;
      eKRS.SetErrorText(QString());
    } else {
      lNazwaOPP = QStringLiteral("Nie rozpoznane OPP");
      eKRS.SetErrorText(QStringLiteral("??????????"));
    }
  } else {
    eKRS.SetErrorText(t.size() > 10 ? QStringLiteral("KRS jest za długi") : QStringLiteral("KRS jest za krótki"));
  }
}

// These six fields are the ones ValidateData requires for Poland alone, so for another country
// their errors are dropped. The two lists must be kept in step.
void TWZ_Form::KrajChange() {
  if (CzyKrajPolska()) return;
  for (TEditModel* e : {&eWoj, &ePow, &eGmi, &eNrD, &eKodP, &ePoc}) {
    e->SetErrorText(QString());
    e->SetErrorTextTemp(QString());
  }
}

// The box is given as a member pointer, so one handler serves all four boxes of both persons.
// Ticking a box clears its partner in the same pair, while the basic pair and the commuting pair
// do not affect each other.
void TWZ_Form::KosztyClick(bool mal, TWZCheckBox TWZKoszty::*box, bool checked) {
  TWZKoszty& k = Koszty[mal];
  (k.*box).Checked = checked;
  if (checked) {
    if (box == &TWZKoszty::cJedenSP) k.cWieleSP.Checked = false;
    if (box == &TWZKoszty::cWieleSP) k.cJedenSP.Checked = false;
    if (box == &TWZKoszty::cJedenSPdojazd) k.cWieleSPdojazd.Checked = false;
    if (box == &TWZKoszty::cWieleSPdojazd) k.cJedenSPdojazd.Checked = false;
  }
  // For the spouse the recheck is put off to RefreshTick; for the taxpayer it happens at once.
  if (mal) {
    RestartRefresh();
  } else {
    UpdateWarnings();
    MessageRefresh();
  }
}

// True as soon as any spouse cost box is ticked or any cost field holds text. It ignores the
// spouse's identity fields and contributions.
bool TWZ_Form::SpouseHasAdditional() {
  const TWZKoszty& k = Koszty[1];
  return k.cJedenSP.Checked || k.cWieleSP.Checked || k.cJedenSPdojazd.Checked || k.cWieleSPdojazd.Checked ||
         !Empty(k.eIleSPpodstawowe) || !Empty(k.eIleSPpodwyzszone) || !Empty(k.eKwotaZaBilety) ||
         !Empty(k.eKwotaUlgiReh);
}

// Warns when spouse costs are filled in although the settlement covers one person. It also sets
// Panel4Visible, the warning about tickets given together with months or boxes.
void TWZ_Form::SpouseCheck() {
  TWZKoszty& k = Koszty[1];
  const bool extra = SpouseHasAdditional();
  // A single blank serves as a marker: the error is not empty, so the field stands out, yet it
  // shows no words. It also lets the other branch remove just these marks and leave real messages
  // alone.
  const QString blank = QStringLiteral(" ");
  std::vector<TEditModel*> edits{&k.eIleSPpodstawowe, &k.eIleSPpodwyzszone, &k.eKwotaZaBilety, &k.eKwotaUlgiReh};
  std::vector<TWZCheckBox*> boxes{&k.cJedenSP, &k.cWieleSP, &k.cJedenSPdojazd, &k.cWieleSPdojazd};
  if ((CzyRozliczeniePodatnika() || CzyRozliczenieSamotne()) && extra) {
    Panel2Visible = true;
    for (TEditModel* e : edits)
      if (!Empty(*e)) e->SetErrorText(blank);
    for (TWZCheckBox* c : boxes)
      if (c->Checked) c->ErrorText = blank;
  } else {
    Panel2Visible = false;
    for (TEditModel* e : edits)
      if (e->ErrorText() == blank) e->SetErrorText(QString());
    for (TWZCheckBox* c : boxes)
      if (c->ErrorText == blank) c->ErrorText.clear();
  }
  // Depends on Panel2Visible as set just above, so the two spouse warnings are not shown at the
  // same time.
  Panel4Visible = !Empty(k.eKwotaZaBilety) && !Panel2Visible &&
                  (k.cJedenSP.Checked || k.cWieleSP.Checked || k.cJedenSPdojazd.Checked || k.cWieleSPdojazd.Checked ||
                   !Empty(k.eIleSPpodstawowe) || !Empty(k.eIleSPpodwyzszone));
}

// The taxpayer's counterpart of Panel4Visible: a ticket amount was entered next to months or
// boxes. For example, tickets of 500 with 12 basic months show the panel, while either one alone
// does not.
void TWZ_Form::UpdateWarnings() {
  const TWZKoszty& k = Koszty[0];
  Panel3Visible = !Empty(k.eKwotaZaBilety) &&
                  (k.cJedenSP.Checked || k.cWieleSP.Checked || k.cJedenSPdojazd.Checked || k.cWieleSPdojazd.Checked ||
                   !Empty(k.eIleSPpodstawowe) || !Empty(k.eIleSPpodwyzszone));
}

// Requests one refresh instead of running it, so several quick changes end in a single pass.
// Requests made during a recheck or during Dalej are dropped, because the errors are being rebuilt
// there anyway.
void TWZ_Form::RestartRefresh() {
  if (FLockUsuwanieKomunikatow || FNextClicked) return;
  FRefreshPending = true;
}

// The flag is cleared before the work starts, so a request lodged during the refresh is not wiped
// out at its end.
void TWZ_Form::RefreshTick() {
  if (!FRefreshPending) return;
  FRefreshPending = false;
  SpouseCheck();
  MessageRefresh();
  UpdateWarnings();
}

// The error handling runs over this list: clearing, counting and finding the tab. A new edit has
// to be added here, and in TabOf unless it belongs to the taxpayer's tab. The children's fields
// are not in it and are handled through their frames.
std::vector<TEditModel*> TWZ_Form::AllEdits() {
  std::vector<TEditModel*> v{&eUS, &eKraj, &eWoj, &ePow, &eGmi, &eUli, &eNrD, &eNrL, &eMie, &eKodP, &ePoc,
                             &eKRS, &eCel, &eEmail, &eKwotaSkladek[0], &eKwotaSkladek[1]};
  for (int mal = 0; mal < 2; ++mal) {
    for (TEditModel* e : {&eNumerIdent[mal], &eNazwisko[mal], &eImie[mal], &eDataUr[mal]}) v.push_back(e);
    TWZKoszty& k = Koszty[mal];
    for (TEditModel* e : {&k.eIleSPpodstawowe, &k.eIleSPpodwyzszone, &k.eKwotaZaBilety, &k.eKwotaUlgiReh})
      v.push_back(e);
  }
  return v;
}

std::vector<TWZCheckBox*> TWZ_Form::AllChecks() {
  std::vector<TWZCheckBox*> v{&cBezObliczen, &cZgoda};
  for (TWZKoszty& k : Koszty)
    for (TWZCheckBox* c : {&k.cJedenSP, &k.cWieleSP, &k.cJedenSPdojazd, &k.cWieleSPdojazd}) v.push_back(c);
  return v;
}

// Finds the tab by comparing addresses, so it takes the member itself and not a copy. Whatever is
// not named here counts as the taxpayer's tab, which covers the personal data, the address and the
// taxpayer's costs.
TWZTab TWZ_Form::TabOf(const void* c) const {
  auto is = [c](const void* p) { return c == p; };
  if (is(&eUS)) return tWniosek;
  if (is(&eKRS) || is(&eCel) || is(&cZgoda)) return tOPP;
  if (is(&eEmail)) return tWysylanie;
  if (is(&eKwotaSkladek[0]) || is(&eKwotaSkladek[1]) || is(&cBezObliczen)) return tUlgaNaDzieci;
  const TWZKoszty& s = Koszty[1];
  for (const void* p : {static_cast<const void*>(&eNumerIdent[1]), static_cast<const void*>(&eNazwisko[1]),
                        static_cast<const void*>(&eImie[1]), static_cast<const void*>(&eDataUr[1]),
                        static_cast<const void*>(&s.cJedenSP), static_cast<const void*>(&s.cWieleSP),
                        static_cast<const void*>(&s.cJedenSPdojazd), static_cast<const void*>(&s.cWieleSPdojazd),
                        static_cast<const void*>(&s.eIleSPpodstawowe), static_cast<const void*>(&s.eIleSPpodwyzszone),
                        static_cast<const void*>(&s.eKwotaZaBilety), static_cast<const void*>(&s.eKwotaUlgiReh)})
    if (is(p)) return tDaneMalzonka;
  return tDanePodatnika;
}

// Runs the checks as a plain refresh, with onExit and modified false, so no number is reformatted
// and no birth date replaced. The child frames are locked meanwhile, to keep their change handling
// from running in the middle.
void TWZ_Form::FireAllHandlers() {
  LockOnChangeChildFrames(true);
  CheckIdent(false, false);
  CheckIdent(true, false);
  CheckImiona();
  CheckKRS(false);
  KrajChange();
  UpdateWarnings();
  SpouseCheck();
  UpdateDzieckiKominikat();
  LockOnChangeChildFrames(false);
}

// Every control's error texts cleared, then every field's handler run again
// so the checks put back what still holds.
void TWZ_Form::ClearErrorsAndRecheck() {
  for (TEditModel* e : AllEdits()) {
    e->SetErrorText(QString());
    e->SetErrorTextTemp(QString());
  }
  for (TWZCheckBox* c : AllChecks()) {
    c->ErrorText.clear();
    c->ErrorTextTemp.clear();
  }
  FireAllHandlers();
}

// Rebuilds the messages after a change without showing the user errors on tabs not currently open.
// It does nothing during Dalej, where the fresh marks must stay.
void TWZ_Form::MessageRefresh() {
  if (FLockUsuwanieKomunikatow || FNextClicked) return;
  // The lock covers the recheck, so that handlers fired by it cannot start another refresh from
  // inside this one.
  FLockUsuwanieKomunikatow = true;
  ClearErrorsAndRecheck();
  FLockUsuwanieKomunikatow = false;
  // Validation marks the whole form, so the temporary marks on other tabs are taken off again.
  // Lasting errors from the field handlers stay.
  if (ValidateData() > 0) {
    for (TEditModel* e : AllEdits())
      if (TabOf(e) != FActiveTab) e->SetErrorTextTemp(QString());
    for (TWZCheckBox* c : AllChecks())
      if (TabOf(c) != FActiveTab) c->ErrorTextTemp.clear();
    if (FActiveTab != tUlgaNaDzieci)
      for (auto& f : FListaDzieci)
        for (TEditModel* e : {&f->ePESEL, &f->eNazwiskoDziecka, &f->eImieDziecka, &f->eDataUrDziecka,
                              &f->eKwota[0], &f->eKwota[1]})
          e->SetErrorTextTemp(QString());
  }
}

// ---- validation ---------------------------------------------------------------------------------------------

int TWZ_Form::ValidateData() {
  // Marks missing or unusable data on all tabs, visible or not, and returns the number of marks.
  // It does not clear old marks; callers that need a fresh start run ClearErrorsAndRecheck first.
  int n = 0;
  if (Empty(eUS)) Mark(eUS, QStringLiteral("Nie wpisano urzędu skarbowego"), n);
  else if (!UrzadSkarbowyRozpoznany(FKodUS, UpperCasePL(eUS.Text().trimmed()),
                                    FServices ? FServices->UrzedySkarbowe() : std::vector<TUrzadSkarbowyRecord>{}))
    Mark(eUS, QStringLiteral("Nie można rozpoznać nazwy urzędu skarbowego"), n);
  if (Empty(eNumerIdent[0])) Mark(eNumerIdent[0], QStringLiteral("Brak numeru"), n);
  if (Empty(eImie[0])) Mark(eImie[0], QStringLiteral("Brak imienia"), n);
  if (Empty(eNazwisko[0])) Mark(eNazwisko[0], QStringLiteral("Brak nazwiska"), n);
  if (Empty(eDataUr[0])) Mark(eDataUr[0], QStringLiteral("Brak daty"), n);
  if (Empty(eKraj)) Mark(eKraj, QStringLiteral("Brak nazwy kraju"), n);
  // Province, district, commune, house number, postal code and post office are required for Poland
  // alone, the town for every country. Street and flat number are not checked, since an address
  // may lack them.
  const bool polska = CzyKrajPolska();
  if (polska && Empty(eWoj)) Mark(eWoj, QStringLiteral("Brak nazwy województwa"), n);
  if (polska && Empty(ePow)) Mark(ePow, QStringLiteral("Brak nazwy powiatu"), n);
  if (polska && Empty(eGmi)) Mark(eGmi, QStringLiteral("Brak nazwy gminy"), n);
  if (polska && Empty(eNrD)) Mark(eNrD, QStringLiteral("nr domu"), n);
  if (Empty(eMie)) Mark(eMie, QStringLiteral("Brak nazwy miejscowości"), n);
  if (polska && Empty(eKodP)) Mark(eKodP, QStringLiteral("kod poczt."), n);
  if (polska && Empty(ePoc)) Mark(ePoc, QStringLiteral("Brak nazwy poczty"), n);

  // Checks months against boxes both ways. With 12 basic months and neither box ticked, both boxes
  // are marked and n grows by 2. With a box ticked, the months are required unless a ticket amount
  // is given.
  auto koszty = [&](bool mal) {
    TWZKoszty& k = Koszty[mal];
    const QString brak = QStringLiteral("Nie zaznaczono żadnego kwadratu");
    const int podst = IleSPPodstawowe(mal);
    const int podw = IleSPPodwyzszone(mal);
    if (podst + podw > 0 && podst > 0 && !k.cJedenSP.Checked && !k.cWieleSP.Checked) {
      Mark(k.cJedenSP, brak, n);
      Mark(k.cWieleSP, brak, n);
    }
    if (podst + podw > 0 && podw > 0 && !k.cJedenSPdojazd.Checked && !k.cWieleSPdojazd.Checked) {
      Mark(k.cJedenSPdojazd, brak, n);
      Mark(k.cWieleSPdojazd, brak, n);
    }
    if ((k.cJedenSP.Checked || k.cWieleSP.Checked) && Empty(k.eKwotaZaBilety) && Empty(k.eIleSPpodstawowe))
      Mark(k.eIleSPpodstawowe, QStringLiteral("Ile?"), n);
    if ((k.cJedenSPdojazd.Checked || k.cWieleSPdojazd.Checked) && Empty(k.eKwotaZaBilety) &&
        Empty(k.eIleSPpodwyzszone))
      Mark(k.eIleSPpodwyzszone, QStringLiteral("Ile?"), n);
  };
  koszty(false);

  const bool indywidualnie = CzyRozliczeniePodatnika() || CzyRozliczenieSamotne();
  if (IleDzieci() > 0) {
    // A blank is an error but a typed 0 is not, because the relief needs an explicit answer about
    // contributions. The spouse's field is required just in a joint settlement where some child
    // has spouse data.
    if (Empty(eKwotaSkladek[0])) Mark(eKwotaSkladek[0], QStringLiteral("Brak kwoty lub 0"), n);
    bool malDane = false;
    for (auto& f : FListaDzieci) malDane = malDane || f->IsDaneMalzonkaExists();
    if (Empty(eKwotaSkladek[1]) && !indywidualnie && malDane)
      Mark(eKwotaSkladek[1], QStringLiteral("Brak kwoty lub 0"), n);
    for (auto& f : FListaDzieci) n += f->ValidateData();
  }
  auto malzonek = [&] {
    if (Empty(eNumerIdent[1])) Mark(eNumerIdent[1], QStringLiteral("Brak numeru"), n);
    if (Empty(eImie[1])) Mark(eImie[1], QStringLiteral("Brak imienia"), n);
    if (Empty(eNazwisko[1])) Mark(eNazwisko[1], QStringLiteral("Brak nazwiska"), n);
    if (Empty(eDataUr[1])) Mark(eDataUr[1], QStringLiteral("Brak daty"), n);
  };
  // In a settlement for one person the spouse is optional. The four identity fields become
  // required once one of them is filled and the taxpayer claims a rehabilitation or a child
  // amount; a wholly blank spouse passes.
  if (indywidualnie) {
    bool kwotaDziecka = false;
    for (auto& f : FListaDzieci) {
      // The amount is read from a copy, so parsing it here cannot touch the frame's own field.
      TEditModel e = f->eKwota[0];
      kwotaDziecka = kwotaDziecka || !e.Curr().IsZero();
    }
    const bool cosMalzonka = !Empty(eNumerIdent[1]) || !Empty(eImie[1]) || !Empty(eNazwisko[1]) || !Empty(eDataUr[1]);
    if ((!Empty(Koszty[0].eKwotaUlgiReh) || kwotaDziecka) && cosMalzonka) malzonek();
  }
  if (CzyRozliczenieWspolne()) {
    malzonek();
    koszty(true);
  }
  // A purpose or a consent makes no sense without an organisation, so either one makes the KRS
  // number required.
  if (Empty(eKRS) && (!Empty(eCel) || cZgoda.Checked)) Mark(eKRS, QStringLiteral("Brak KRS"), n);
  const QString mail = eEmail.Text().trimmed();
  if (!mail.isEmpty() && !mail.contains(QLatin1Char('@'))) Mark(eEmail, QStringLiteral("Nieprawidłowy adres e-mail."), n);
  if (mail.isEmpty()) Mark(eEmail, QStringLiteral("brak adresu e-mail"), n);
  return n;
}

// Moves to the next tab if the current one has no errors, and returns the message shown, or a null
// string if there was nothing to report. Errors on other tabs do not hold the user back.
QString TWZ_Form::Dalej() {
  FNextClicked = true;
  // Resets the flag on every way out, including the early returns. If it stayed set,
  // MessageRefresh and RestartRefresh would do nothing from then on.
  struct TEnd {
    bool& f;
    ~TEnd() { f = false; }
  } end{FNextClicked};
  ClearErrorsAndRecheck();
  QString message;
  if (FActiveTab == tWniosek && RodzajRozliczenia() == wzrr_nieOkreslono) {
    message = QStringLiteral("Nie wybrano sposobu opodatkowania!");
    if (FServices) FServices->ShowMessage(message);
    return message;
  }
  // The returned count covers the whole form, so it is ignored here; the marks are counted again
  // below for the active tab.
  ValidateData();
  int marks = 0;
  if (FActiveTab == tUlgaNaDzieci)
    for (auto& f : FListaDzieci) marks += f->MarkedCount();
  for (TEditModel* e : AllEdits())
    if (TabOf(e) == FActiveTab && !e->EffectiveError().isEmpty()) ++marks;
  for (TWZCheckBox* c : AllChecks())
    if (TabOf(c) == FActiveTab && c->HasError()) ++marks;
  // The cost warnings are panels without an error text of their own, so each visible one is added
  // as a mark.
  if (FActiveTab == tDanePodatnika && Panel3Visible) ++marks;
  if (FActiveTab == tDaneMalzonka) marks += int(Panel2Visible) + int(Panel4Visible);
  if (marks == 0) {
    const std::vector<TWZTab> tabs = VisibleTabs();
    auto it = std::find(tabs.begin(), tabs.end(), FActiveTab);
    // On the last tab there is nowhere to go; the call still ends without a message.
    if (it != tabs.end() && it + 1 != tabs.end()) SetActiveTab(*(it + 1));
    return QString();
  }
  message = marks == 1 ? QStringLiteral("Jest błąd. Uzupełnij lub popraw dane w wyróżnionym polu!")
                       : QStringLiteral("Są błędy. Uzupełnij lub popraw dane w wyróżnionych polach!");
  if (FServices) FServices->ShowMessage(message);
  return message;
}

// Checks the whole request at once and opens the tab with the lowest number that has a marked
// field, so the user meets the problems from the front.
int TWZ_Form::SprawdzAll() {
  const int problems = ValidateData();
  if (problems == 0) {
    if (FServices)
      FServices->MessageBox(QStringLiteral("Wniosek o rozliczenie"), QStringLiteral("Nie znaleziono błędów."),
                            TMessagePicture::Information, {{QStringLiteral("Ok")}});
    return 0;
  }
  int marks = 0;
  // One past the highest tab number stands for "nothing marked yet", so any real tab replaces it.
  int lowest = kWZTabCount;
  for (TEditModel* e : AllEdits())
    if (!e->EffectiveError().isEmpty()) {
      ++marks;
      lowest = std::min(lowest, int(TabOf(e)));
    }
  for (TWZCheckBox* c : AllChecks())
    if (c->HasError()) {
      ++marks;
      lowest = std::min(lowest, int(TabOf(c)));
    }
  for (auto& f : FListaDzieci) {
    const int m = f->MarkedCount();
    marks += m;
    if (m > 0) lowest = std::min(lowest, int(tUlgaNaDzieci));
  }
  if (lowest < kWZTabCount) SetActiveTab(TWZTab(lowest));
  if (FServices)
    FServices->ShowMessage(marks == 1 ? QStringLiteral("Jest błąd! Uzupełnij lub popraw dane w wyróżnionym polu.")
                                      : QStringLiteral("Są błędy! Uzupełnij lub popraw dane w wyróżnionych polach."));
  return problems;
}

// ---- children ----------------------------------------------------------------------------------------------

void TWZ_Form::AddFrame(int p) {
  // Adds a frame and its entry in the set as a pair. p counts from 0 and an unusable p means the
  // end, while the set counts from 1, hence p + 1.
  auto frame = std::make_unique<TUlgaNaDziecko_Frame>(this, Tq2017::GetRokPodatkowy());
  frame->OnChangeControl = [this] { ViewUpdate(); };
  TUlgaNaDziecko_Frame* f = frame.get();
  if (p < 0 || p >= IleDzieci()) {
    FListaDzieci.push_back(std::move(frame));
    p = IleDzieci() - 1;
  } else {
    FListaDzieci.insert(FListaDzieci.begin() + p, std::move(frame));
  }
  FWZZestaw->InsertDziecko(p + 1);
  // Must come last: saving looks the frame up by its position in the list, so both the frame and
  // its entry have to be in place.
  f->SaveToUlgaNaDziecko();
}

void TWZ_Form::Recolour() {
  // Colours follow the position, not the child, so they are assigned anew after each insertion or
  // removal. The list repeats after 12, giving the 13th child the colour of the first.
  for (std::size_t i = 0; i < FListaDzieci.size(); ++i)
    FListaDzieci[i]->BackgroundColor = QString::fromLatin1(kKolory[i % 12]);
}

// Every frame is saved before any is loaded, so the amounts shown come from a set that already
// knows all the children. The lock keeps the frames' change handling quiet while they write.
void TWZ_Form::RewriteChildren() {
  LockOnChangeChildFrames(true);
  for (auto& f : FListaDzieci) f->SaveToUlgaNaDziecko();
  LockOnChangeChildFrames(false);
  UpdateChildFrames();
}

// Brings the number of children up to n by adding at the end; it does not remove any if there are
// already more.
void TWZ_Form::QuickChoice(int n) {
  while (IleDzieci() < n) AddFrame(-1);
  QuickChoiceVisible = false;
  Recolour();
  ViewUpdate();
}

// Shifts all quick numbers by the same step, so their spacing stays. Shifting down stops once the
// first number is 10 or less.
void TWZ_Form::QuickShift(int by) {
  if (by < 0 && QuickNumbers[0] <= 10) return;
  for (int& q : QuickNumbers) q += by;
  QuickMinusEnabled = QuickNumbers[0] > 10;
}

// The new child goes right after the selected one. The selection counts from 1 and AddFrame from
// 0, so with child 2 of 3 selected, p = 2 places the new child third. With nothing selected it
// goes to the end.
void TWZ_Form::AddChild() {
  const int selected = tbNumerDziecka.Value();
  AddFrame(selected > 0 ? selected : -1);
  const int nowy = selected > 0 ? selected + 1 : IleDzieci();
  Recolour();
  // The maximum is raised first, because the new number can be one above the old maximum.
  tbNumerDziecka.SetMax(IleDzieci());
  tbNumerDziecka.SetValue(nowy);
  RewriteChildren();
  ViewUpdate();
}

// Deletes the entry and the frame at the same position, so the remaining pairs still match. The
// others are then rewritten, since amounts can depend on how many children there are and on their
// order.
void TWZ_Form::RemoveSelectedChild() {
  const int n = tbNumerDziecka.Value();
  if (n < 1 || n > IleDzieci()) return;
  FWZZestaw->DeleteUlgaNaDziecko(n);
  FListaDzieci.erase(FListaDzieci.begin() + (n - 1));
  // Drops the selection, because the number would now point at the child that moved up into the
  // gap.
  tbNumerDziecka.SetValue(-1);
  RewriteChildren();
  Recolour();
  ViewUpdate();
  UpdateDzieckiKominikat();
}

void TWZ_Form::SelectChild(int number) {
  if (number >= 1) tbNumerDziecka.SetValue(number);
  RemoveEnabled = tbNumerDziecka.Value() > 0;
}

// Switches the automatic computing of child amounts. The frames reload under the lock; ticking the
// box then empties both parents' amounts so the user can type them, except during a recheck or
// Dalej, when typed amounts must not be lost.
void TWZ_Form::BezObliczenClick(bool checked) {
  cBezObliczen.Checked = checked;
  LockOnChangeChildFrames(true);
  for (auto& f : FListaDzieci) f->LoadFromUlgaNaDziecko();
  LockOnChangeChildFrames(false);
  UpdateDzieckiKominikat();
  if (checked && !FNextClicked && !FLockUsuwanieKomunikatow) {
    for (auto& f : FListaDzieci) {
      f->eKwota[0].SetText(QString());
      f->eKwota[1].SetText(QString());
      f->Updatecontrols();
    }
  }
}

TWZUlgaNaDziecko& TWZ_Form::GetUlgaNaDzieckoFrame(TUlgaNaDziecko_Frame* Frame) {
  // Links a frame to its entry through its current position, so the result is right only while
  // list and set are in step. Do not keep the reference across an insertion or removal.
  for (std::size_t i = 0; i < FListaDzieci.size(); ++i)
    if (FListaDzieci[i].get() == Frame) return FWZZestaw->GetUlgaNaDziecko(int(i) + 1);
  // A frame not yet in the list is being added at the end.
  return FWZZestaw->GetUlgaNaDziecko(IleDzieci() + 1);
}

void TWZ_Form::UpdateChildFrames() {
  for (auto& f : FListaDzieci) f->LoadFromUlgaNaDziecko();
  UpdateDzieckiKominikat();
}

// Removes its own old marks first, then compares every pair, so a corrected number loses its mark.
// With three equal numbers the pairs 1-2, 1-3 and 2-3 mark all three.
void TWZ_Form::UpdateDzieckiKominikat() {
  for (auto& f : FListaDzieci)
    if (f->ePESEL.ErrorText() == kErrPESELPowtarzaSie) f->ePESEL.SetErrorText(QString());
  for (std::size_t i = 0; i < FListaDzieci.size(); ++i) {
    for (std::size_t j = i + 1; j < FListaDzieci.size(); ++j) {
      TEditModel& a = FListaDzieci[i]->ePESEL;
      TEditModel& b = FListaDzieci[j]->ePESEL;
      if (a.Text().isEmpty() || a.Text() != b.Text()) continue;
      // Another error on the field has priority and is not replaced by the duplicate message.
      for (TEditModel* e : {&a, &b})
        if (e->ErrorText().isEmpty() || e->ErrorText() == kErrPESELPowtarzaSie) e->SetErrorText(kErrPESELPowtarzaSie);
    }
  }
}

void TWZ_Form::LockOnChangeChildFrames(bool Value) {
  for (auto& f : FListaDzieci) f->SetLockOnChange(Value);
}

// ---- pickers, calculator ---------------------------------------------------------------------------------------

void TWZ_Form::WybierzUS(const QString& startText) {
  // A null startText means "start from what the field holds", while an empty but non-null text is
  // passed on as it is.
  ChooseUrzadSkarbowy(FServices, startText.isNull() ? eUS.Text() : startText, eUS, FKodUS);
}

bool TWZ_Form::OfficeKey(TOPOfficeKey key, const QString& typed, bool shift) {
  return UrzadSkarbowyKey(FServices, key, typed, shift, eUS, FKodUS);
}

// An empty answer from the picker leaves the field alone. A chosen number goes through the same
// check as a typed one, which also fills in the organisation's name.
void TWZ_Form::WybierzOPP() {
  if (!FServices) return;
  const QString krs = FServices->ChooseOPP(QStringLiteral("Wybierz"));
  if (krs.isEmpty()) return;
  eKRS.SetText(krs);
  CheckKRS(true);
}

void TWZ_Form::WybierzAdres(TAddressList list) {
  if (!FServices) return;
  struct TLevel {
    const char* caption;
    TEditModel* edit;
  };
  // Indexed by the numeric value of TAddressList, so the order here must match that enumeration.
  const TLevel levels[] = {{"Kraj", &eKraj}, {"Wojdwództwo", &eWoj}, {"Powiat", &ePow}, {"Gmina", &eGmi}};
  const TLevel& level = levels[int(list)];
  const std::optional<TAddressChoice> choice =
      FServices->ChooseAddress(list, QString::fromUtf8(level.caption), level.edit->Text());
  if (!choice) return;
  level.edit->SetText(choice->Name);
  // A choice at a lower level also fills in the levels above it: picking a commune sets the
  // district, the province and the country, so the parts cannot contradict each other.
  if (list != TAddressList::Kraj) eKraj.SetText(QStringLiteral("Polska"));
  if (list == TAddressList::Powiat || list == TAddressList::Gmina) eWoj.SetText(choice->Wojewodztwo);
  if (list == TAddressList::Gmina) ePow.SetText(choice->Powiat);
  KrajChange();
}

// Lets the calculator fill in one person's cost fields. Without the hook, or when the window
// closes with a result other than 1, nothing is changed.
void TWZ_Form::KalkulatorClick(bool mal) {
  std::unique_ptr<IObliczenieKosztowPracySP_Form> w = FHooks.Kalkulator ? FHooks.Kalkulator() : nullptr;
  if (!w) return;
  TWZKoszty& k = Koszty[mal];
  w->SetKogoPrzewodnik(mal ? pr_malzonka : pr_podatnika);
  w->CreateFirstFrame();
  w->SetKwotaBiletow_Def(KosztBiletow(mal));
  if (w->ShowModal() != 1) return;
  for (TWZCheckBox* c : {&k.cJedenSP, &k.cWieleSP, &k.cJedenSPdojazd, &k.cWieleSPdojazd}) c->Checked = false;
  const TObliczeniaKosztow o = w->GetObliczenia();
  // The flat costs win when they are at least as high as the tickets, and the ticket amount is
  // then emptied. For example, 12 months with several employers put 12 in the field and tick the
  // "wiele" box.
  if (o.obliczonokoszty && o.PrzyslugujacaKwotaKosztow >= o.KwotaKosztowBiletow) {
    k.eKwotaZaBilety.SetText(QString());
    const TObliczeniaKosztow2 o2 = w->GetObliczenia2();
    auto months = [](TEditModel& e, TWZCheckBox& jeden, TWZCheckBox& wiele, int count, bool several) {
      if (count > 0) {
        e.SetInt(count);
        (several ? wiele : jeden).Checked = true;
      } else {
        e.SetText(QString());
      }
    };
    months(k.eIleSPpodstawowe, k.cJedenSP, k.cWieleSP, o2.PodstawoweIleMie, o2.PodstawoweWieleEtatow);
    months(k.eIleSPpodwyzszone, k.cJedenSPdojazd, k.cWieleSPdojazd, o2.PodwyzszoneIleMies, o2.PodwzszoneWieleEtatow);
  } else if (o.KwotaKosztowBiletow > Currency()) {
    TFormatSettings fs = PolishFormatSettings();
    // The thousands separator is taken out so that the field gets plain digits it can read back as
    // an amount.
    fs.ThousandSeparator = QChar();
    k.eKwotaZaBilety.SetText(FormatFloat(QStringLiteral("0.00"), o.KwotaKosztowBiletow.ToExtended(), fs));
  } else {
    k.eKwotaZaBilety.SetText(QString());
  }
  if (mal) SpouseCheck(); else UpdateWarnings();
}

// ---- rehabilitation, e-mail ------------------------------------------------------------------------------------

void TWZ_Form::RehabilitacjaClick(bool mal, const std::function<void(TWZRehabilitacja_Form&)>& run) {
  // The window's result decides whether the amount can still be typed by hand. SetData sets the
  // same flag from whether the loaded rehabilitation data is empty, so both places must agree.
  TWZKoszty& k = Koszty[mal];
  k.eKwotaUlgiRehReadOnly = RehabilitacjaForm(mal).ShowModal(k.eKwotaUlgiReh, run);
  if (!mal) ViewUpdate();
}

// Requires an address with "@" and asks before anything is opened. Without services the answer
// stays empty, which counts as a refusal.
void TWZ_Form::EmailCheck() {
  const QString adres = eEmail.Text().trimmed();
  auto uwaga = [this](const QString& text) {
    if (FServices) FServices->MessageBox(QStringLiteral("UWAGA!"), text, TMessagePicture::Warning, {{QStringLiteral("Ok")}});
  };
  if (adres.isEmpty()) {
    uwaga(QStringLiteral("Adres nie został wpisany. Wpisz adres e-mail."));
    return;
  }
  if (!adres.contains(QLatin1Char('@'))) {
    uwaga(QStringLiteral("Adres \"") + adres + QStringLiteral("\" nie zawiera znaku @.\n\nWpisz prawidłowy adres e-mail."));
    return;
  }
  const QString answer =
      FServices ? FServices->MessageBox(QStringLiteral("Sprawdzenie adresu e-mail"),
                                        QStringLiteral("Na adres e-mail program wyśle list o treści: \"PIT-WZ Test "
                                                       "e-mail\".\n\nCzy wysłać?"),
                                        TMessagePicture::Question, {{QStringLiteral("Tak")}, {QStringLiteral("Nie")}})
                : QString();
  if (answer != QStringLiteral("Tak")) return;
  // The address is encoded, so that nothing typed into it adds fields to
  // the message.
  const QString url = ekspedon::MailtoAddress(adres, QStringLiteral("test"), QStringLiteral("Test e-mail"));
  QString error;
  if (!FHooks.ShellOpen || !FHooks.ShellOpen(url, error))
    uwaga(QStringLiteral("Nie udało się wysłać listu. Treść błędu: \n\n") + error);
}

// ---- data --------------------------------------------------------------------------------------------------------

// The address fields under their keys in the request's data text.
std::array<std::pair<const char*, TEditModel*>, 10> TWZ_Form::AdresKeys() {
  // One list serves both saving and loading, so a key cannot differ between the two. Changing a
  // key here would make addresses in saved requests unreadable.
  return {{{"kraj", &eKraj}, {"woj", &eWoj}, {"pow", &ePow}, {"gmi", &eGmi}, {"uli", &eUli},
           {"nrd", &eNrD}, {"nrl", &eNrL}, {"mie", &eMie}, {"kodp", &eKodP}, {"poc", &ePoc}}};
}

// Writes under the section currently chosen in d. Both persons use the same keys and are told
// apart by the section alone, so the caller must set it first.
void TWZ_Form::SaveKoszty(TDataLoader& d, bool mal) {
  TWZKoszty& k = Koszty[mal];
  d.Add(QStringLiteral("jedenSP"), k.cJedenSP.Checked);
  d.Add(QStringLiteral("wieleSP"), k.cWieleSP.Checked);
  d.Add(QStringLiteral("ileSP"), k.eIleSPpodstawowe);
  d.Add(QStringLiteral("jedenSPdojazd"), k.cJedenSPdojazd.Checked);
  d.Add(QStringLiteral("wieleSPdojazd"), k.cWieleSPdojazd.Checked);
  d.Add(QStringLiteral("ileSPdojazd"), k.eIleSPpodwyzszone);
  d.Add(QStringLiteral("kwBilety"), k.eKwotaZaBilety);
  d.Add(QStringLiteral("kwReh"), k.eKwotaUlgiReh);
  d.Add(QStringLiteral("kwZUS"), eKwotaSkladek[mal]);
}

// Reads the keys SaveKoszty writes, from the section the caller has chosen. A field added in one
// of the two must be added in the other.
void TWZ_Form::LoadKoszty(TDataLoader& d, bool mal) {
  TWZKoszty& k = Koszty[mal];
  k.cJedenSP.Checked = d.ReadBool(QStringLiteral("jedenSP"));
  k.cWieleSP.Checked = d.ReadBool(QStringLiteral("wieleSP"));
  d.ReadInt(QStringLiteral("ileSP"), k.eIleSPpodstawowe);
  k.cJedenSPdojazd.Checked = d.ReadBool(QStringLiteral("jedenSPdojazd"));
  k.cWieleSPdojazd.Checked = d.ReadBool(QStringLiteral("wieleSPdojazd"));
  d.ReadInt(QStringLiteral("ileSPdojazd"), k.eIleSPpodwyzszone);
  d.ReadCurr(QStringLiteral("kwBilety"), k.eKwotaZaBilety);
  d.ReadCurr(QStringLiteral("kwReh"), k.eKwotaUlgiReh);
  d.ReadCurr(QStringLiteral("kwZUS"), eKwotaSkladek[mal]);
}

// Builds the stored text section by section. The same text is used to detect changes, so whatever
// is left out here is neither saved nor asked about on closing.
void TWZ_Form::SaveDataTo(TDataLoader& d) {
  d.SetCurrentSectionName(QStringLiteral("Podatnik"));
  d.Add(QStringLiteral("RR"), QString::number(int(RodzajRozliczenia())));
  d.Add(QStringLiteral("kodUS"), FKodUS);
  d.Add(QStringLiteral("US"), eUS.Text());
  d.Add(QStringLiteral("nrIdent"), eNumerIdent[0].Text());
  d.Add(QStringLiteral("isPESEL"), r_pesel[0].Checked);
  d.Add(QStringLiteral("isNIP"), r_nip[0].Checked);
  d.Add(QStringLiteral("nazwisko"), eNazwisko[0].Text());
  d.Add(QStringLiteral("imie"), eImie[0].Text());
  d.Add(QStringLiteral("dataUr"), eDataUr[0]);
  for (const auto& [key, e] : AdresKeys()) d.Add(QString::fromLatin1(key), e->Text());
  // The taxpayer's costs with the contributions, then the e-mail.
  SaveKoszty(d, false);
  d.Add(QStringLiteral("email"), eEmail.Text());
  FWZRehabilitacjaPod_Form->GetRehabilitacjaData(d);

  d.SetCurrentSectionName(QStringLiteral("Malzonek"));
  d.Add(QStringLiteral("nrIdent"), eNumerIdent[1].Text());
  d.Add(QStringLiteral("isPESEL"), r_pesel[1].Checked);
  d.Add(QStringLiteral("isNIP"), r_nip[1].Checked);
  d.Add(QStringLiteral("nazwisko"), eNazwisko[1].Text());
  d.Add(QStringLiteral("imie"), eImie[1].Text());
  d.Add(QStringLiteral("dataUr"), eDataUr[1]);
  SaveKoszty(d, true);
  FWZRehabilitacjaMal_Form->GetRehabilitacjaData(d);

  d.SetCurrentSectionName(QStringLiteral("OPP"));
  d.Add(QStringLiteral("krs"), eKRS.Text());
  d.Add(QStringLiteral("cel"), eCel.Text());
  d.Add(QStringLiteral("zgoda"), cZgoda.Checked);

  d.SetCurrentSectionName(QStringLiteral("params"));
  d.Add(QStringLiteral("UlgaNaDzieciCount"), QString::number(IleDzieci()));
  d.Add(QStringLiteral("BezObliczenUlgiNaDzieci"), cBezObliczen.Checked);
  // Children are numbered from 1 in the stored text and from 0 in the list. The count is written
  // as well, because loading takes from it how many to read.
  for (int i = 0; i < IleDzieci(); ++i) FListaDzieci[std::size_t(i)]->Save(QStringLiteral("ulgaNaDziecko_%1").arg(i + 1), d);

  d.SetCurrentSectionName(QStringLiteral("UPO"));
  d.Add(QStringLiteral("NrRef"), eNrRef.Text());
  d.Add(QStringLiteral("Status"), eStatus.Text());
  d.Add(QStringLiteral("StatusTx"), eStatusTx.Text());
  // The send record has several lines, so it is stored as Base64 of its UTF-8 text, which fits
  // into one value.
  d.Add(QStringLiteral("UPO"), FUPO.isEmpty() ? QString() : QString::fromLatin1(FUPO.toUtf8().toBase64()));
}

// Besides building the text this refreshes ReceiptEnabled, so a call to DataIsModified does that
// too.
QString TWZ_Form::Data() {
  TDataLoader d;
  SaveDataTo(d);
  ReceiptEnabled = !Empty(eNrRef);
  return d.Text();
}

// Replaces the window's content with a stored text. The kind comes first, then the persons and the
// children, and the checks run at the end, when all the values they compare are in place.
void TWZ_Form::SetData(const QString& value) {
  Clear();
  TDataLoader d;
  d.SetText(value);
  d.SetCurrentSectionName(QStringLiteral("Podatnik"));
  const int rr = d.ReadInt(QStringLiteral("RR"));
  // A missing or unknown number becomes "not chosen", so no value outside the enumeration gets in.
  SetRodzajRozliczenia(rr >= 1 && rr <= 4 ? TWZRodzajRozliczenia(rr) : wzrr_nieOkreslono);
  d.ReadString(QStringLiteral("US"), eUS);
  FKodUS = d.ReadString(QStringLiteral("KodUS"));
  d.ReadString(QStringLiteral("nrIdent"), eNumerIdent[0]);
  r_pesel[0].Checked = d.ReadBool(QStringLiteral("isPESEL"));
  r_nip[0].Checked = d.ReadBool(QStringLiteral("isNIP"));
  d.ReadString(QStringLiteral("nazwisko"), eNazwisko[0]);
  d.ReadString(QStringLiteral("imie"), eImie[0]);
  d.ReadDate(QStringLiteral("dataUr"), eDataUr[0]);
  for (const auto& [key, e] : AdresKeys()) d.ReadString(QString::fromLatin1(key), *e);
  LoadKoszty(d, false);
  d.ReadString(QStringLiteral("email"), eEmail);
  FWZRehabilitacjaPod_Form->SetRehabilitacjaData(d);
  Koszty[0].eKwotaUlgiRehReadOnly = !FWZRehabilitacjaPod_Form->IsEmpty();

  d.SetCurrentSectionName(QStringLiteral("Malzonek"));
  d.ReadString(QStringLiteral("nrIdent"), eNumerIdent[1]);
  r_pesel[1].Checked = d.ReadBool(QStringLiteral("isPESEL"));
  r_nip[1].Checked = d.ReadBool(QStringLiteral("isNIP"));
  d.ReadString(QStringLiteral("nazwisko"), eNazwisko[1]);
  d.ReadString(QStringLiteral("imie"), eImie[1]);
  d.ReadDate(QStringLiteral("dataUr"), eDataUr[1]);
  LoadKoszty(d, true);
  FWZRehabilitacjaMal_Form->SetRehabilitacjaData(d);
  Koszty[1].eKwotaUlgiRehReadOnly = !FWZRehabilitacjaMal_Form->IsEmpty();

  d.SetCurrentSectionName(QStringLiteral("OPP"));
  d.ReadString(QStringLiteral("krs"), eKRS);
  d.ReadString(QStringLiteral("cel"), eCel);
  cZgoda.Checked = d.ReadBool(QStringLiteral("zgoda"));

  d.SetCurrentSectionName(QStringLiteral("Params"));
  // Bounds a count taken from the text, so a damaged value cannot create a negative or huge number
  // of frames.
  const int n = std::clamp(d.ReadInt(QStringLiteral("UlgaNaDzieciCount")), 0, 1000);
  cBezObliczen.Checked = d.ReadBool(QStringLiteral("BezObliczenUlgiNaDzieci"));
  // The loaded kind is the kind the children are computed for.
  FWZZestaw->SetRodzajRozliczenia(RodzajRozliczenia());
  for (int i = 1; i <= n; ++i) {
    // The frame and its entry are created before the child's values are read into them, as Load
    // works on a frame already in the list.
    AddFrame(-1);
    FListaDzieci.back()->Load(QStringLiteral("UlgaNaDziecko_%1").arg(i), d);
  }

  d.SetCurrentSectionName(QStringLiteral("UPO"));
  d.ReadString(QStringLiteral("NrRef"), eNrRef);
  d.ReadString(QStringLiteral("Status"), eStatus);
  d.ReadString(QStringLiteral("StatusTx"), eStatusTx);
  const QString upo = d.ReadString(QStringLiteral("UPO"));
  FUPO = upo.isEmpty() ? QString() : QString::fromUtf8(QByteArray::fromBase64(upo.toLatin1()));

  ReceiptEnabled = !Empty(eNrRef);
  Recolour();
  RewriteChildren();
  // Taken after the children have been rewritten, so amounts recomputed on loading do not count as
  // a change by the user.
  FDataOrg = Data();
  // Makes the loaded numbers the known ones. Leaving a field without editing it then keeps the
  // stored NIP/PESEL choice and the stored birth date.
  FIdentOrg = {eNumerIdent[0].Text(), eNumerIdent[1].Text()};
  CheckIdent(false, false);
  CheckIdent(true, false);
  eDataUr[0].ComparePESELToDate();
  eDataUr[1].ComparePESELToDate();
  CheckKRS(false);
  ViewUpdate();
}

void TWZ_Form::LoadEncoded(const QString& base64) {
  SetData(base64.isEmpty() ? QString() : QString::fromUtf8(QByteArray::fromBase64(base64.toLatin1())));
}

// Compares whole texts, so a value typed and then typed back counts as unchanged.
bool TWZ_Form::DataIsModified() { return Data() != FDataOrg; }

// Hands the request to the OnSave hook, building a default name from the person's names if there
// is none yet. The name and the comparison text are taken over after success alone, so a failed
// save leaves the request marked as modified.
bool TWZ_Form::Save(bool SaveAs) {
  if (!FHooks.OnSave) return false;
  QString name = FFileName;
  if (name.isEmpty()) name = QStringLiteral("PIT-WZ za 2017 - ") + eImie[0].Text() + QLatin1Char(' ') + eNazwisko[0].Text();
  if (!FHooks.OnSave(name, SaveAs)) return false;
  FFileName = name;
  FDataOrg = Data();
  return true;
}

// Returns whether the window may close. "Nie" closes without saving; "Anuluj", or having no
// services to ask, keeps it open.
bool TWZ_Form::CloseQuery() {
  if (!DataIsModified()) return true;
  const QString answer =
      FServices ? FServices->MessageBox(QStringLiteral("UWAGA!"), QStringLiteral("Dane uległy zmianie. Czy zapisać?"),
                                        TMessagePicture::Question,
                                        {{QStringLiteral("Tak")}, {QStringLiteral("Nie")}, {QStringLiteral("Anuluj")}})
                : QString();
  if (answer == QStringLiteral("Tak")) {
    Save(false);
    return true;
  }
  return answer == QStringLiteral("Nie");
}

void TWZ_Form::Show() {
  ViewUpdate();
  if (!FServices) return;
  // The last day for filing comes from the limits of the tax year as a day number. If either date
  // is invalid there is no warning; before the last day the window also opens silently.
  const QDate limit =
      DayNumberToDate(double(Tq2017::LimitPodatkowy(QStringLiteral("DataZlozeniaWnioskPITWZmax"), Tq2017::GetRokPodatkowy())));
  const QDate today = FServices->Today();
  if (!limit.isValid() || !today.isValid()) return;
  if (today > limit)
    FServices->MessageBox(QStringLiteral("Wniosek PIT-WZ"),
                          QStringLiteral("UWAGA! Termin składania wniosków PIT-WZ upłynął w dniu: ") + DateToLongStr(limit) +
                              QStringLiteral(" r.!"),
                          TMessagePicture::Warning, {{QStringLiteral("Ok")}});
  else if (today == limit)
    FServices->MessageBox(QStringLiteral("Wniosek PIT-WZ"),
                          QStringLiteral("Dzisiaj jest ") + DateToLongStr(today) +
                              QStringLiteral(" r. - ostatni dzień na złożenie wniosku PIT-WZ."),
                          TMessagePicture::Warning, {{QStringLiteral("Ok")}});
}

void TWZ_Form::Clear() {
  // Removes the children from the end, so the numbers of those still present do not shift. The
  // other fields are not emptied here.
  while (IleDzieci() > 0) {
    FWZZestaw->DeleteUlgaNaDziecko(IleDzieci());
    FListaDzieci.pop_back();
  }
}

// ---- sending --------------------------------------------------------------------------------------------------

QString TWZ_Form::SendText() {
  const int dzieci = IleDzieci();
  // One section for the main form plus one attachment for each four children begun: 0 children
  // give 1 section, 4 give 2 and 5 give 3.
  TOneFormText t((dzieci + 3) / 4 + 1);
  using C = TOneFormText;
  t.Section(QStringLiteral("Form_1"));
  t.Key(QStringLiteral("Symbol"), kSymbol);
  t.Key(QStringLiteral("ID"), kSymbol);
  t.Key(QStringLiteral("DigXName"), kSymbol);
  t.Key(QStringLiteral("name"), QStringLiteral("Wniosek PIT-WZ za 2017 - ") + eImie[0].Text().trimmed() +
                                    QLatin1Char(' ') + eNazwisko[0].Text().trimmed());
  t.Key(QStringLiteral("Type"), QStringLiteral("01"));
  auto item = [&t](int n, const QString& value) { t.Item(QString::number(n), value); };
  auto text = [&item](int n, const TEditModel& e) { item(n, e.Text().trimmed()); };
  // A blank or unreadable date is left out altogether instead of being written as an empty item.
  auto date = [&item](int n, const TEditModel& e) {
    if (const QString dt = SendDate(e); !dt.isEmpty()) item(n, dt);
  };
  item(1, OnlyDigits(eNumerIdent[0].Text()));
  item(202, C::ChoiceText({r_nip[0].Checked}));
  item(201, C::ChoiceText({r_pesel[0].Checked}));
  item(3, eRok.Text());
  item(4, C::ChoiceText({r_ind.Checked, r_wsp.Checked, r_WspZm.Checked, r_samotnie.Checked}));
  item(5, FKodUS.trimmed().isEmpty() ? eUS.Text().trimmed() : FKodUS + QLatin1Char(' ') + eUS.Text().trimmed());
  text(6, eNazwisko[0]);
  text(7, eImie[0]);
  date(8, eDataUr[0]);
  const TEditModel* const adres[] = {&eKraj, &eWoj, &ePow, &eGmi, &eUli, &eNrD, &eNrL, &eMie, &eKodP, &ePoc};
  for (int i = 0; i < 10; ++i) text(9 + i, *adres[i]);
  // The six cost items are consecutive from the given first number: the taxpayer's are 19 to 24
  // and the spouse's 29 to 34.
  auto koszty = [&](bool mal, int first) {
    TWZKoszty& k = Koszty[mal];
    item(first, C::ChoiceText({k.cJedenSP.Checked, k.cWieleSP.Checked}));
    text(first + 1, k.eIleSPpodstawowe);
    item(first + 2, C::ChoiceText({k.cJedenSPdojazd.Checked, k.cWieleSPdojazd.Checked}));
    text(first + 3, k.eIleSPpodwyzszone);
    item(first + 4, SendAmount(k.eKwotaZaBilety));
    item(first + 5, SendAmount(k.eKwotaUlgiReh));
  };
  koszty(false, 19);
  item(25, OnlyDigits(eNumerIdent[1].Text()));
  item(226, C::ChoiceText({r_nip[1].Checked}));
  item(225, C::ChoiceText({r_pesel[1].Checked}));
  text(26, eNazwisko[1]);
  text(27, eImie[1]);
  date(28, eDataUr[1]);
  if (CzyRozliczenieWspolne() || CzyUlgaProrodzinnaMalzonka()) koszty(true, 29);
  item(35, dzieci > 0 ? SendAmount(eKwotaSkladek[0]) : QString());
  item(36, dzieci > 0 ? SendAmount(eKwotaSkladek[1]) : QString());
  if (dzieci > 0) item(37, QString::number(dzieci));
  text(38, eKRS);
  text(39, eCel);
  item(40, C::ChoiceText({cZgoda.Checked}));
  text(41, eEmail);

  const bool malzonka = CzyUlgaProrodzinnaMalzonka();
  for (int dz = 1; dz <= dzieci; ++dz) {
    TUlgaNaDziecko_Frame& f = *FListaDzieci[std::size_t(dz - 1)];
    // Places child dz on attachment a, in slot q. Child 6 gives a = 2 and q = 1: the second
    // attachment, section Form_3, second slot.
    const int a = (dz + 3) / 4;
    const int q = (dz - 1) % 4;
    if (q == 0) {
      t.Section(QStringLiteral("Form_%1").arg(a + 1));
      t.Key(QStringLiteral("Symbol"), QStringLiteral("PITWZ1_1A"));
      t.Key(QStringLiteral("Alias"), QStringLiteral("PITWZ1_Z%1").arg(a));
      t.Key(QStringLiteral("MDID"), kSymbol);
      t.Key(QStringLiteral("Type"), QStringLiteral("01"));
    }
    // Each slot takes ten numbers, so in slot 1 the PESEL is item 11 rather than 1.
    auto key = [&item, q](int k, const QString& value) { item(k + 10 * q, value); };
    key(1, f.ePESEL.Text());
    key(2, f.eImieDziecka.Text());
    key(3, f.eNazwiskoDziecka.Text());
    if (const QString dt = SendDate(f.eDataUrDziecka); !dt.isEmpty()) key(4, dt);
    // The parents' items alternate: the taxpayer uses 5, 7 and 9, the spouse 6, 8 and 10, which is
    // why the step is 2.
    auto osoba = [&](std::size_t mal, int k0) {
      key(k0, C::ChoiceText({f.cCalyRok[mal].Checked}));
      // The month text starts with a fixed "0", followed by one digit per month box. With the
      // first two boxes ticked it begins "011".
      QString months = QStringLiteral("0");
      for (const TWZCheckBox& c : f.cMiesiace[mal]) months += c.Checked ? QLatin1Char('1') : QLatin1Char('0');
      key(k0 + 2, months);
      key(k0 + 4, SendAmount(f.eKwota[mal]));
    };
    osoba(0, 5);
    if (malzonka) osoba(1, 6);
  }
  return t.Text();
}

// The stored send record as the library reads it back before a status
// read, after the request's own text.
QString TWZ_Form::SendRecordText() const {
  // The record's lines need the form's symbol as a section heading in front, and are joined with
  // CRLF.
  return (QStringList{QLatin1Char('[') + kSymbol + QLatin1Char(']')} + SendRecordLines(FUPO))
      .join(QLatin1String("\r\n"));
}

// The window as the library's save callback: it lives only while the
// window sends.
class TWZOnSaveData : public IEkspedonLibOnSaveData {
 public:
  explicit TWZOnSaveData(TWZ_Form* form) : FForm(form) {}
  void OnSaveData(const QString& ID, const QString& Data) override {
    if (FForm) FForm->OnSaveData(ID, Data);
  }
  // Not owned. TUnregister sets it to null when the call ends, so a library that still holds the
  // callback can no longer reach the window.
  TWZ_Form* FForm;
};

namespace {

// Takes the library's save callback back when the call is over.
struct TUnregister {
  std::shared_ptr<IEkspedonLibMainExIntf> intf;
  std::shared_ptr<TWZOnSaveData> callback;
  // Runs on every way out of the sending methods. The window is cut off from the callback first
  // and the callback is then withdrawn. Both pointers may be null, as in Pobierz without a send
  // record.
  ~TUnregister() {
    if (callback) callback->FForm = nullptr;
    if (intf) intf->SetOnSaveData(nullptr);
  }
};

}  // namespace

// Sends the request once it is free of validation marks and saved. A refused or failed save stops
// the sending, so what goes out matches what is stored.
void TWZ_Form::Wyslij() {
  auto show = [this](const QString& text) {
    if (FServices) FServices->ShowMessage(text);
  };
  if (ValidateData() > 0) {
    show(QStringLiteral("Wystąpiły błędy.\n\nPopraw dane w wyróżnionych polach."));
    return;
  }
  if (DataIsModified()) {
    show(QStringLiteral("Przed wysłaniem wniosek zostanie zapisany."));
    if (!Save(false)) return;
  }
  const QString tekst = SendText();
  // The sending library stays loaded for the whole send.
  QString why;
  const std::shared_ptr<TLoadedLibrary> library = AcquireEkspedonLib(why);
  TIntf<ISendToEDeklaracje> bridge = FHooks.SendInterface ? FHooks.SendInterface() : TIntf<ISendToEDeklaracje>();
  std::shared_ptr<IEkspedonLibMainExIntf> lib = bridge ? bridge->Intf() : nullptr;
  if (!lib) {
    show(QStringLiteral("Wysyłanie nie powiodło się!"));
    return;
  }
  const QString digx = bridge->GetDIGX(nullptr, kSymbol);
  auto callback = std::make_shared<TWZOnSaveData>(this);
  lib->AddDigX(kSymbol, digx);
  lib->SetOnSaveData(callback);
  // Declared after library and lib, so it is destroyed before them: the callback is withdrawn
  // while the library is still loaded.
  const TUnregister unregister{lib, callback};
  lib->AddData(tekst);
  QString xml, raport;
  // During this call the library can report the send record through OnSaveData, which fills in the
  // reference number and status. Here just the failure is shown.
  if (!lib->CreateXMLAndSend(kSymbol, xml, raport, false, true, QString(), false, nullptr))
    show(QStringLiteral("Wysyłanie nie powiodło się!"));
}

// Keeps the whole record in FUPO and copies its number and status into the fields. It saves at
// once, since losing the reference number would make it impossible to ask for the status later.
void TWZ_Form::OnSaveData(const QString&, const QString& Data) {
  FUPO = Data;
  eNrRef.SetText(WZRecordValue(Data, QStringLiteral("idRef")));
  eStatus.SetText(WZRecordValue(Data, QStringLiteral("StatusNo")));
  eStatusTx.SetText(WZRecordValue(Data, QStringLiteral("StatusTx")));
  ReceiptEnabled = !Empty(eNrRef);
  Save(false);
}

// Asks for the current status of a request already sent. Status 200 is final and is not asked
// again, 400 to 499 needs the user's consent, and any other status is read straight away.
void TWZ_Form::Pobierz() {
  auto show = [this](const QString& text) {
    if (FServices) FServices->ShowMessage(text);
  };
  const QString ref = eNrRef.Text().trimmed();
  if (ref.isEmpty()) {
    show(QStringLiteral("Brak numeru referencyjnego. Oświadczenie nie zostało jeszcze wysłany!"));
    return;
  }
  bool isNum = false;
  int status = eStatus.Text().trimmed().toInt(&isNum);
  // A blank or non-numeric status counts as 0, meaning not known yet, and the status is read.
  if (!isNum) status = 0;
  if (status == 200) {
    show(QStringLiteral("Oświadczenie zostało przyjęte przez urząd. Nie ma potrzeby ponownego pobierania statusu."));
    return;
  }
  if (status >= 400 && status <= 499) {
    if (!FServices ||
        !FServices->Confirm(QStringLiteral("Oświadczenie zostało odrzucone przez e-Deklaracje. Czy sprawdzić ponownie?")))
      return;
  }
  // The library is made available as for a send, so that the status can be
  // read without a copy of it beside the program.
  QString why;
  const std::shared_ptr<TLoadedLibrary> library = AcquireEkspedonLib(why);
  TIntf<ISendToEDeklaracje> bridge = FHooks.SendInterface ? FHooks.SendInterface() : TIntf<ISendToEDeklaracje>();
  // The procedure arrives as an untyped pointer, so its signature must match TEkspedonReadStatus
  // exactly; the compiler cannot check it here.
  auto readStatus = bridge ? reinterpret_cast<TEkspedonReadStatus>(bridge->GetReadStatusProc()) : nullptr;
  if (!readStatus) {
    show(QStringLiteral("Błąd systemowy. Nie znaleziono procedury ReadStatus!"));
    return;
  }
  // While the status is read the library knows the request and its send
  // record, so that the entry it updates (with the receipt of an accepted
  // request) comes back through the save callback and is kept and saved.
  std::shared_ptr<IEkspedonLibMainExIntf> lib = FUPO.isEmpty() ? nullptr : bridge->Intf();
  auto callback = lib ? std::make_shared<TWZOnSaveData>(this) : nullptr;
  if (lib) {
    lib->AddDigX(kSymbol, bridge->GetDIGX(nullptr, kSymbol));
    lib->SetOnSaveData(callback);
    // The request's own text comes first and the stored send record after it, each with its own
    // section headings, separated by a line break.
    lib->AddData(SendText() + QStringLiteral("\r\n") + SendRecordText());
  }
  const TUnregister unregister{lib, callback};
  char16_t* raport = nullptr;
  char16_t* statusTx = nullptr;
  std::int32_t statusNo = 0;
  const bool ok = FromWordBool(readStatus(0, reinterpret_cast<const char16_t*>(ref.utf16()), &raport, &statusNo,
                                          &statusTx, ToWordBool(false), ToWordBool(false)));
  // The status text is copied before its buffer is freed. The procedure allocates both buffers and
  // this method releases them, also after a failure; freeing a null pointer does nothing.
  const QString tx = statusTx ? QString::fromUtf16(statusTx) : QString();
  std::free(raport);
  std::free(statusTx);
  // A read that brought no status (an error page, a fault) is no news: a
  // waiting request keeps its status.
  if (!ok || statusNo == 0) return;
  eStatus.SetText(QString::number(statusNo));
  eStatusTx.SetText(tx);
  // An accepted status is kept at once.
  if (statusNo == 200 && DataIsModified()) Save(false);
}

// Prints the official receipt from the stored send record. It does nothing without a record, or
// when the receipt builder is absent or returns 0.
void TWZ_Form::DrukujUPO() {
  if (FUPO.isEmpty()) return;
  QStringList out;
  const QString xml = WZRecordValue(FUPO, QStringLiteral("XML"));
  const QString upo = WZRecordValue(FUPO, QStringLiteral("UPO"));
  if (!FHooks.WypelnijUPO || FHooks.WypelnijUPO(out, xml, upo, FHooks.KodyUS ? FHooks.KodyUS() : QString()) == 0)
    return;
  QStringList lines;
  for (const QString& line : out) {
    // The name is the part before the first "=". Lines named 21 and 22 are left out of the
    // printout; the rest keep their order.
    const QString name = line.section(QLatin1Char('='), 0, 0);
    if (name == QStringLiteral("21") || name == QStringLiteral("22")) continue;
    lines << line;
  }
  if (FServices) FServices->PrintUPOFromXML(lines.join(QStringLiteral("\r\n")));
}
