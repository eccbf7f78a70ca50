/*
 * Runs a taxpayer's PIT-OP statement from typing to receipt: it holds the edit models, checks
 * them, and turns them into text for saving, printing and sending. GetData and SetData are the two
 * halves of the stored form, and the GetData text kept in FDataOrg is the mark against which later
 * edits count as changes. Send and GetStatus register an adapter with the sending library, and the
 * record it brings back enters through OnSaveData, which fills the reference and status fields and
 * saves at once. FUPO keeps that whole record, and the status request and receipt printing read it
 * again. Leaving a field leads to IdentCheck or KRSCheck, which set standing errors, while
 * ValidateData sets temporary ones.
 */
#include "opwz/UOP_Form.h"

#include "engine/CheckCRC.h"
#include "platform/DayNumber.h"
#include "platform/TextFormat.h"
#include "sending/UEkspedonLibFile.h"
#include "sending/UOneFormText.h"
#include "sending/UWypelnijUPO.h"
#include "taxyear/Tq2017_Limity.h"
#include "transfer/ISendToEDeklaracje.h"

#include <QByteArray>
#include <QDate>
#include <QHash>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// One symbol serves as form symbol, ID and definition name in SendText, as the key given to
// AddDigX and CreateXMLAndSend, and as the section name of the send record, so these places must
// keep agreeing.
const QString kSymbol = QStringLiteral("PITOP_1");

const QString kErrNIPczyPESEL = QStringLiteral("NIP czy PESEL? ->");
const QString kNIPSuma = QStringLiteral("Wpisany numer NIP ma nieprawidłową sumę kontrolną.");
const QString kPESELSuma = QStringLiteral("Wpisany numer PESEL ma nieprawidłową sumę kontrolną.");
const QString kNieRozpoznaneOPP = QStringLiteral("Nie rozpoznane OPP");
const QString kWysylanieNieUdane = QStringLiteral("Wysyłanie nie powiodło się!");

// True is written as "-1"; TextBool reads it back, taking a nonzero whole number as true and blank
// or non-numeric text as false.
QString BoolText(bool value) { return value ? QStringLiteral("-1") : QStringLiteral("0"); }

bool TextBool(const QString& value) {
  int v = 0;
  return TryStrToInt(value.trimmed(), v) && v != 0;
}

// The double quote is the quote character, so an item may itself be a comma list, which the
// two-level send record relies on.
QStringList SplitCommas(const QString& text) {
  return FromDelimitedText(text, QLatin1Char(','), QLatin1Char('"'), true);
}

}  // namespace

// The record is a comma list of entries, each again a comma list of name=value items, hence the
// two splits. For example "idRef=a,statusNo=200" in quotes is one entry at the first split and two
// items at the second. An empty record gives an empty list.
QStringList FirstSendEntryItems(const QString& entries) {
  const QStringList list = SplitCommas(entries);
  return list.isEmpty() ? QStringList() : SplitCommas(list.first());
}

// States and IdRefs are matched by position: an entry lacking one of the values still adds an
// empty string, so the two lists keep equal length. The Data line carries the entries unsplit.
QStringList SendRecordLines(const QString& entries) {
  QStringList states, refs;
  for (const QString& entry : SplitCommas(entries)) {
    const QStringList items = SplitCommas(entry);
    states << SendEntryValue(items, QStringLiteral("statusNo"));
    refs << SendEntryValue(items, QStringLiteral("idRef"));
  }
  return {QStringLiteral("Type=01"), QStringLiteral("States=") + ToCommaText(states),
          QStringLiteral("IdRefs=") + ToCommaText(refs), QStringLiteral("zip=0"), QStringLiteral("Data=") + entries};
}

// The name is matched without regard to letter case and the first match wins. Only the first
// equals sign separates, so a value such as XML with attributes keeps its own equals signs. A
// missing name gives an empty string, which callers cannot tell from an empty value.
QString SendEntryValue(const QStringList& items, const QString& name) {
  for (const QString& item : items) {
    const qsizetype eq = item.indexOf(QLatin1Char('='));
    if (eq >= 0 && QStringView(item).left(eq).compare(name, Qt::CaseInsensitive) == 0) return item.mid(eq + 1);
  }
  return {};
}

// The library keeps its save callback by shared_ptr; this one forwards to
// the form while it is registered.
class TOP_Form::TOnSaveDataAdapter : public IEkspedonLibOnSaveData {
 public:
  // The pointer does not own the form. The library may hold the adapter by shared_ptr after the
  // form is gone, so the form has to call Detach before it dies; from then on saved data is
  // dropped.
  explicit TOnSaveDataAdapter(TOP_Form* owner) : FOwner(owner) {}
  void OnSaveData(const QString& ID, const QString& Data) override {
    if (FOwner) FOwner->OnSaveData(ID, Data);
  }
  void Detach() { FOwner = nullptr; }

 private:
  TOP_Form* FOwner;
};

TOP_Form::TOP_Form(IOPWZServices* services, const TBazaKRS& register_)
    : FServices(services), FBazaKRS(register_), FAdapter(std::make_shared<TOnSaveDataAdapter>(this)) {
  eNumerIdent.SetFilterChar(QStringLiteral("0123456789-"));
  eNumerIdent.SetIntLabelText(QStringLiteral("PESEL lub NIP"));
  eNumerIdent.SetSlownikSymbol(QStringLiteral("nip,pesel,nip_pesel"), services);
  eRok.SetText(QString::number(Tq2017::GetRokPodatkowy()));
  eUS.SetIntLabelText(QStringLiteral("urząd skarbowy, do którego adresowane jest oświadczenie"));
  eUS.SetIntFocusedText(QStringLiteral("wybierz urząd skarbowy z listy =>"));
  eNazwisko.SetIntLabelText(QStringLiteral("nazwisko"));
  eNazwisko.SetSlownikSymbol(QStringLiteral("nazwisko"), services);
  eImie.SetIntLabelText(QStringLiteral("pierwsze imię"));
  eImie.SetSlownikSymbol(QStringLiteral("imie"), services);
  eDataUr.SetShortDateFormat(QStringLiteral("dd-MM-yyyy"));
  eDataUr.SetIsCalendarEnabled(true);
  eDataUr.SetIntLabelText(QStringLiteral("data urodzenia"));
  eDataUr.SetSlownikSymbol(QStringLiteral("data_ur"), services);
  // Lets ComparePESELToDate check the two fields against each other; the identifier edit may also
  // hold a NIP, as both kinds are typed into it.
  eDataUr.SetPESELField(&eNumerIdent);
  eKRS.SetFilterChar(QStringLiteral("0123456789"));
  eKRS.SetIntLabelText(QStringLiteral("numer KRS"));
  eCel.SetIntLabelText(QStringLiteral("cel szczegółowy 1%"));
  eCel.SetIntFocusedText(QStringLiteral("... można wpisać na co OPP ma przeznaczyć 1% podatku"));
  eKontakt.SetIntLabelText(QStringLiteral("dane kontaktowe dla urzędu"));
  eKontakt.SetIntFocusedText(QStringLiteral("... można wpisać informacje ułatwiające kontakt urzędu z podatnikiem"));
  cZgoda.Siblings = {&cZgoda};
  // Both checks run with false, so they set errors and names without rewriting the KRS or filling
  // in a birth date.
  IdentCheck(false);
  KRSCheck(false);
  // Taken last, so that the tax year set above and the radio state left by IdentCheck belong to
  // the starting state and do not count as the user's changes.
  FDataOrg = GetData();
}

TOP_Form::~TOP_Form() { FAdapter->Detach(); }

bool TOP_Form::NIPPESELVisible() const { return !eNumerIdent.Text().trimmed().isEmpty(); }

// Kind 1 is the one IdentCheck leaves to the user; for kinds 2 and 3 it sets the radios itself, so
// a choice there would be overwritten.
bool TOP_Form::NIPPESELEnabled() const { return RozpoznajRodzajIdentyfikatora(eNumerIdent.Text().trimmed()) == 1; }

// ---- data ------------------------------------------------------------------------------

QString TOP_Form::GetData() const {
  // The receipt record may contain line breaks, which would split its line in SetData, so it is
  // stored as Base64 of its UTF-8 bytes. The padding equals signs do no harm, because SetData cuts
  // at the first one only.
  const QString upo = FUPO.isEmpty() ? QString() : QString::fromLatin1(FUPO.toUtf8().toBase64());
  const QStringList lines{
      QStringLiteral("1=") + eNumerIdent.Text(),   QStringLiteral("4=") + eRok.Text(),
      QStringLiteral("kodUS=") + FKodUS,           QStringLiteral("5=") + eUS.Text(),
      QStringLiteral("6=") + eNazwisko.Text(),     QStringLiteral("7=") + eImie.Text(),
      QStringLiteral("8=") + eDataUr.Text(),       QStringLiteral("9=") + eKRS.Text(),
      QStringLiteral("10=") + eCel.Text(),         QStringLiteral("11_1=") + BoolText(cZgoda.IsChecked()),
      QStringLiteral("12=") + eKontakt.Text(),     QStringLiteral("101_1=") + BoolText(r_nip),
      QStringLiteral("102_1=") + BoolText(r_pesel), QStringLiteral("NrRef=") + eNrRef.Text(),
      QStringLiteral("Status=") + eStatus.Text(),  QStringLiteral("StatusTx=") + eStatusTx.Text(),
      QStringLiteral("UPO=") + upo};
  return lines.join(QLatin1String("\r\n"));
}

// Accepts lines ending in CR LF or LF alone. A key that is absent empties its field, except for
// the year, which keeps its present value.
void TOP_Form::SetData(const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  QHash<QString, QString> values;
  for (const QString& line : t.split(QLatin1Char('\n'))) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // The first line with a given key wins and later duplicates are ignored; a line without an
    // equals sign, or starting with one, is skipped.
    if (eq > 0 && !values.contains(line.left(eq))) values.insert(line.left(eq), line.mid(eq + 1));
  }
  eNumerIdent.SetText(values.value(QStringLiteral("1")));
  int year = 0;
  // Only a year from 2017 on replaces the one shown: "2018" is taken, while "2016" or blank text
  // leaves the field as it was.
  if (TryStrToInt(values.value(QStringLiteral("4")).trimmed(), year) && year > 2016)
    eRok.SetText(QString::number(year));
  FKodUS = values.value(QStringLiteral("kodUS"));
  eUS.SetText(values.value(QStringLiteral("5")));
  eNazwisko.SetText(values.value(QStringLiteral("6")));
  eImie.SetText(values.value(QStringLiteral("7")));
  eDataUr.SetText(values.value(QStringLiteral("8")));
  eKRS.SetText(values.value(QStringLiteral("9")));
  eCel.SetText(values.value(QStringLiteral("10")));
  cZgoda.SetIsChecked(TextBool(values.value(QStringLiteral("11_1"))));
  eKontakt.SetText(values.value(QStringLiteral("12")));
  r_nip = TextBool(values.value(QStringLiteral("101_1")));
  r_pesel = TextBool(values.value(QStringLiteral("102_1")));
  eNrRef.SetText(values.value(QStringLiteral("NrRef")));
  eStatus.SetText(values.value(QStringLiteral("Status")));
  eStatusTx.SetText(values.value(QStringLiteral("StatusTx")));
  const QString upo = values.value(QStringLiteral("UPO"));
  FUPO = upo.isEmpty() ? QString() : QString::fromUtf8(QByteArray::fromBase64(upo.toLatin1()));
  // Has to follow the setting of both the identifier and the birth date, since it compares the
  // two.
  eDataUr.ComparePESELToDate();
  // Loaded data counts as unchanged. The KRSCheck after it may come later because with false it
  // touches the error and the organisation's name, not the KRS text.
  FDataOrg = GetData();
  KRSCheck(false);
}

// ---- showing, identifier, KRS, office ---------------------------------------------------

void TOP_Form::Shown() {
  RodzajLimitu rodzaj{};
  QString format;
  long double day = 0;
  int rok = Tq2017::GetRokPodatkowy();
  TryStrToInt(eRok.Text(), rok);
  try {
    day = DaneLimituPodatkowego(lpDataZlozeniaZeznSkalaMax, rodzaj, format, rok);
  } catch (const ELimitPodatkowyError&) {
    return;
  }
  // The limit is a day number whose fraction is a time of day; floor drops it so that the
  // comparison with today is by whole days, 43220.75 counting as 43220.
  const QDate deadline = DayNumberToDate(static_cast<double>(std::floor(day)));
  if (!deadline.isValid() || !FServices) return;
  const QDate today = FServices->Today();
  QString text;
  if (today > deadline)
    text = QStringLiteral("UWAGA! Termin składania oświadczenia PIT-OP upłynął w dniu: ") + DateToLongStr(deadline) +
           QStringLiteral(" r.!");
  else if (today == deadline)
    text = QStringLiteral("UWAGA! Dzisiaj jest ") + DateToLongStr(today) +
           QStringLiteral(" r. - ostatni dzień na złożenie oświadczenia PIT-OP.");
  if (!text.isEmpty())
    FServices->MessageBox(kOPTitle, text, TMessagePicture::Warning, {{QStringLiteral("Ok"), false, true, true}});
}

// An edited number makes the earlier NIP or PESEL choice void. The radios must be cleared before
// IdentCheck runs, because for an ambiguous number it asks for a choice only when neither is set.
void TOP_Form::IdentLeave() {
  const bool changed = eNumerIdent.IsModified();
  if (changed) {
    r_nip = false;
    r_pesel = false;
  }
  IdentCheck(changed);
}

// Choosing a kind removes the "NIP czy PESEL?" error of an ambiguous number. For a number
// recognised as one kind, IdentCheck puts the radios back to that kind.
void TOP_Form::RadioChanged() { IdentCheck(false); }

void TOP_Form::IdentCheck(bool changed) {
  const QString text = eNumerIdent.Text().trimmed();
  // A wrong checksum is reported in this separate text, while the edit's own standing error stays
  // empty for a recognised number.
  FNipPeselError.clear();
  switch (RozpoznajRodzajIdentyfikatora(text)) {
    case 0: eNumerIdent.SetErrorText(QString()); break;
    case 2:
      r_nip = true;
      r_pesel = false;
      eNumerIdent.SetErrorText(QString());
      if (!CheckNIP(text)) FNipPeselError = kNIPSuma;
      break;
    case 3:
      r_nip = false;
      r_pesel = true;
      eNumerIdent.SetErrorText(QString());
      if (!CheckPESEL(text)) {
        FNipPeselError = kPESELSuma;
      } else if (changed && eDataUr.Text().trimmed().isEmpty()) {
        // The birth date is derived only from a PESEL with a correct checksum, after the user has
        // edited the number, and only into an empty field, so a date typed by hand is not
        // overwritten.
        eDataUr.SetDate(DataUrodzeniaZPESEL(text));
        eDataUr.ComparePESELToDate();
      }
      break;
    default: eNumerIdent.SetErrorText(r_nip || r_pesel ? QString() : kErrNIPczyPESEL); break;
  }
}

void TOP_Form::KRSLeave() { KRSCheck(eKRS.IsModified()); }

// With changed set, the typed number is first brought to ten digits if the register then knows it;
// the lookup, the name and the error follow in either case. With false the text stays as it is.
void TOP_Form::KRSCheck(bool changed) {
  QString t = eKRS.Text();
  if (changed) {
    // A short number starting with zero is padded and a long one loses leading zeros: "012345" and
    // "00000012345" both become "0000012345". "12345" is not padded, as it does not start with
    // zero, and ends as too short.
    QString candidate = t;
    if (t.size() <= 9 && t.startsWith(QLatin1Char('0')))
      candidate = t.rightJustified(10, QLatin1Char('0'));
    else
      while (candidate.size() > 10 && candidate.startsWith(QLatin1Char('0'))) candidate.remove(0, 1);
    // The user's text is replaced only by a number found in the register; otherwise it stays as
    // typed and gets the error for its own length.
    if (candidate != t && FBazaKRS.Find(candidate)) eKRS.SetText(candidate);
  }
  // Read again from the edit, because the step above may have replaced the text.
  const QString s = eKRS.Text().trimmed();
  FNazwaOPP.clear();
  if (s.isEmpty()) {
    eKRS.SetErrorText(QString());
  } else if (s.size() == 10) {
    if (auto opp = FBazaKRS.Find(s)) {
      FNazwaOPP = opp->Nazwa + QStringLiteral(", ") + opp->Miejscowosc;
      eKRS.SetErrorText(QString());
    } else {
      FNazwaOPP = kNieRozpoznaneOPP;
      eKRS.SetErrorText(QStringLiteral("??????????"));
    }
  } else {
    eKRS.SetErrorText(s.size() > 10 ? QStringLiteral("KRS jest za długi") : QStringLiteral("KRS jest za krótki"));
  }
}

void TOP_Form::ChooseOPP() {
  if (!FServices) return;
  const QString krs = FServices->ChooseOPP(QStringLiteral("Wybierz"));
  if (krs.isEmpty()) return;
  eKRS.SetText(krs);
  KRSCheck(true);
}

void TOP_Form::ChooseOffice(const QString& startText) {
  // Null and empty differ here: a null start text means the edit's present text, while an empty
  // but non-null one is passed on as it is.
  ChooseUrzadSkarbowy(FServices, startText.isNull() ? eUS.Text() : startText, eUS, FKodUS);
}

// Returns true only when an office was taken over. When the list is closed or the index does not
// fit the office list, neither the edit nor kodUS changes.
bool ChooseUrzadSkarbowy(IOPWZServices* services, const QString& startText, TEditModel& edit, QString& kodUS) {
  if (!services) return false;
  bool groupItem = true;
  const std::optional<int> chosen = services->ChooseOffice(QStringLiteral("Urząd Skarbowy"), startText, groupItem);
  if (!chosen) return false;
  const std::vector<TUrzadSkarbowyRecord> offices = services->UrzedySkarbowe();
  // The index refers to a list fetched separately from the pick list, so it is checked against the
  // size before use.
  if (*chosen < 0 || *chosen >= static_cast<int>(offices.size())) return false;
  const TUrzadSkarbowyRecord& office = offices[std::size_t(*chosen)];
  // Code and text are set together, because the validation accepts an office by its code first and
  // the sent form puts the code before the text.
  kodUS = office.KodUS;
  edit.SetText(groupItem ? office.Nazwa : office.Adres);
  return true;
}

// The result tells the caller whether the key was used up. Backspace and Delete clear the whole
// office with its code instead of single characters, so the text is never left half erased beside
// a valid code.
bool UrzadSkarbowyKey(IOPWZServices* services, TOPOfficeKey key, const QString& typed, bool shift, TEditModel& edit,
                      QString& kodUS) {
  switch (key) {
    case TOPOfficeKey::Backspace:
    case TOPOfficeKey::Delete:
      edit.SetText(QString());
      kodUS.clear();
      return true;
    case TOPOfficeKey::F2: ChooseUrzadSkarbowy(services, edit.Text(), edit, kodUS); return true;
    case TOPOfficeKey::Other:
      // A character opens the list only from an empty edit; otherwise false leaves the key to the
      // caller.
      if (typed.isEmpty() || !edit.Text().isEmpty()) return false;
      // The character goes into the edit first, as the start text of the list, and it stays there
      // when the list is closed without a choice.
      edit.SetText(shift ? typed.toUpper() : typed);
      ChooseUrzadSkarbowy(services, edit.Text(), edit, kodUS);
      return true;
  }
  return false;
}

bool TOP_Form::OfficeKey(TOPOfficeKey key, const QString& typed, bool shift) {
  return UrzadSkarbowyKey(FServices, key, typed, shift, eUS, FKodUS);
}

// ---- validation, saving, closing, printing --------------------------------------------

bool TOP_Form::ValidateData(bool showMsg) {
  bool ok = true;
  auto fail = [&ok](TEditModel& e, const QString& error) {
    e.SetErrorTextTemp(error);
    ok = false;
  };
  if (eUS.Text().trimmed().isEmpty())
    fail(eUS, QStringLiteral("Nie wpisano urzędu skarbowego"));
  else if (!UrzadSkarbowyRozpoznany(FKodUS, eUS.Text(), FServices ? FServices->UrzedySkarbowe()
                                                                  : std::vector<TUrzadSkarbowyRecord>()))
    fail(eUS, QStringLiteral("Nie można rozpoznać nazwy urzędu skarbowego"));
  if (eNumerIdent.Text().trimmed().isEmpty()) fail(eNumerIdent, QStringLiteral("Brak PESEL lub NIP"));
  if (eImie.Text().trimmed().isEmpty()) fail(eImie, QStringLiteral("Brak imienia"));
  if (eNazwisko.Text().trimmed().isEmpty()) fail(eNazwisko, QStringLiteral("Brak nazwiska"));
  if (eDataUr.Text().trimmed().isEmpty()) fail(eDataUr, QStringLiteral("Brak daty"));
  if (eKRS.Text().trimmed().isEmpty()) fail(eKRS, QStringLiteral("Brak KRS"));
  if (!ok && showMsg && FServices)
    FServices->ShowMessage(QStringLiteral("Wystąpiły błędy.\n\nPopraw dane w wyróżnionych polach."));
  return ok;
}

QString TOP_Form::CaptionName(const TOP_Form& f) { return f.eImie.Text() + QLatin1Char(' ') + f.eNazwisko.Text(); }

// Gives false when no save callback is set. The file name is built from the year and the person's
// name only while it is empty, so later saves keep using the same one.
bool TOP_Form::Save() {
  if (!FOnSave) return false;
  if (FFileName.isEmpty())
    FFileName = QStringLiteral("PIT-OP za %1 - ").arg(Tq2017::GetRokPodatkowy()) + CaptionName(*this);
  const bool saved = FOnSave(*this, FFileName);
  // Renewed only after a successful save; after a failed one the form still counts as changed.
  if (saved) FDataOrg = GetData();
  return saved;
}

// True means the window may close. A box closed without a button returns "", which matches neither
// answer and so keeps the window open, just as "Anuluj" does.
bool TOP_Form::CloseQuery() {
  if (!IsChanged() || !FServices) return true;
  const QString answer = FServices->MessageBox(
      QStringLiteral("UWAGA!"), QStringLiteral("Dane uległy zmianie. Czy zapisać?"), TMessagePicture::Question,
      {{QStringLiteral("Tak"), false, true, true},
       {QStringLiteral("Nie"), false, false, true},
       {QStringLiteral("Anuluj"), false, false, true}});
  if (answer == QLatin1String("Tak")) {
    Save();
    return true;
  }
  return answer == QLatin1String("Nie");
}

// Uses the keys of GetData, but with the identifier reduced to its digits and without the office
// code, the reference number, the status and the receipt.
QString TOP_Form::PrintText() const {
  const QStringList lines{
      QStringLiteral("1=") + OnlyDigits(eNumerIdent.Text()), QStringLiteral("4=") + eRok.Text(),
      QStringLiteral("5=") + eUS.Text(),                     QStringLiteral("6=") + eNazwisko.Text(),
      QStringLiteral("7=") + eImie.Text(),                   QStringLiteral("8=") + eDataUr.Text(),
      QStringLiteral("9=") + eKRS.Text(),                    QStringLiteral("10=") + eCel.Text(),
      QStringLiteral("11_1=") + BoolText(cZgoda.IsChecked()), QStringLiteral("12=") + eKontakt.Text(),
      QStringLiteral("101_1=") + BoolText(r_nip),            QStringLiteral("102_1=") + BoolText(r_pesel)};
  return lines.join(QLatin1String("\r\n"));
}

void TOP_Form::Print() {
  if (!ValidateData(true) || !FServices) return;
  if (FServices->PrintPITOPBISFromXML(PrintText()))
    FServices->ShowMessage(QStringLiteral("Nie zapomnij podpisać wydrukowanego oświadczenia!"));
}

// ---- sending, status, receipt ------------------------------------------------------------

QString TOP_Form::SendText() const {
  TOneFormText text;
  text.Section(QStringLiteral("Form_1"));
  text.Key(QStringLiteral("Symbol"), kSymbol);
  text.Key(QStringLiteral("ID"), kSymbol);
  text.Key(QStringLiteral("DigXName"), kSymbol);
  text.Key(QStringLiteral("name"),
           QStringLiteral("Oświadczenie PIT-OP za %1 - ").arg(Tq2017::GetRokPodatkowy()) + CaptionName(*this));
  text.Key(QStringLiteral("Type"), QStringLiteral("01"));
  text.Item(QStringLiteral("1"), OnlyDigits(eNumerIdent.Text()));
  text.Item(QStringLiteral("4"), eRok.Text());
  // The office travels as code, space and text, for example "1234 Urząd"; without a code the text
  // goes alone.
  text.Item(QStringLiteral("5"), FKodUS.isEmpty() ? eUS.Text() : FKodUS + QLatin1Char(' ') + eUS.Text());
  text.Item(QStringLiteral("6"), eNazwisko.Text());
  text.Item(QStringLiteral("7"), eImie.Text());
  text.Item(QStringLiteral("8"), eDataUr.Text());
  text.Item(QStringLiteral("9"), eKRS.Text());
  text.Item(QStringLiteral("10"), eCel.Text());
  text.Item(QStringLiteral("11"), TOneFormText::ChoiceText({cZgoda.IsChecked()}));
  text.Item(QStringLiteral("12"), eKontakt.Text());
  // The sent form numbers PESEL 101 and NIP 102, the other way round than
  // the statement's own keys.
  if (r_pesel) text.Item(QStringLiteral("101"), QStringLiteral("01"));
  if (r_nip) text.Item(QStringLiteral("102"), QStringLiteral("01"));
  return text.Text();
}

// Checks first, then saves pending changes, and gives up if that save fails, so what is sent
// matches what is stored. The outcome does not come back from the call itself but through
// OnSaveData.
void TOP_Form::Send(TEkspedonWindowHandle /*parent*/) {
  if (!ValidateData(true)) return;
  if (IsChanged()) {
    if (FServices) FServices->ShowMessage(QStringLiteral("Przed wysłaniem oświadczenie zostanie zapisane."));
    if (!Save()) return;
  }
  // The sending library stays loaded for the whole send.
  QString why;
  // Declared before bridge and intf, so it is destroyed after them: objects that come from the
  // library are released while its code is still loaded.
  const std::shared_ptr<TLoadedLibrary> library = AcquireEkspedonLib(why);
  TIntf<ISendToEDeklaracje> bridge = GetSendToEDeklaracjeInt();
  std::shared_ptr<IEkspedonLibMainExIntf> intf = bridge ? bridge->Intf() : nullptr;
  if (!intf) {
    if (FServices) FServices->ShowMessage(kWysylanieNieUdane);
    return;
  }
  const QString definition = bridge->GetDIGX(nullptr, kSymbol);
  intf->AddDigX(kSymbol, definition);
  intf->SetOnSaveData(FAdapter);
  // Takes the callback back on every way out, exceptions included. It is declared after intf and
  // so runs while that object still exists.
  struct TUnregister {
    IEkspedonLibMainExIntf* intf;
    ~TUnregister() { intf->SetOnSaveData(nullptr); }
  } unregister{intf.get()};
  intf->AddData(SendText());
  QString xml, raport;
  if (!intf->CreateXMLAndSend(kSymbol, xml, raport, false, true, QString(), false, nullptr) && FServices)
    FServices->ShowMessage(kWysylanieNieUdane);
}

// The fields show the first entry of the record, while FUPO keeps all of it. They are filled
// before Save so that the stored text already contains the new reference and status; an item
// missing from the entry empties its field.
void TOP_Form::OnSaveData(const QString& /*ID*/, const QString& Data) {
  FUPO = Data;
  const QStringList items = FirstSendEntryItems(Data);
  eNrRef.SetText(SendEntryValue(items, QStringLiteral("idRef")));
  eStatus.SetText(SendEntryValue(items, QStringLiteral("statusNo")));
  eStatusTx.SetText(SendEntryValue(items, QStringLiteral("statusTx")));
  Save();
}

QString TOP_Form::SendRecordText() const {
  return (QStringList{QLatin1Char('[') + kSymbol + QLatin1Char(']')} + SendRecordLines(FUPO)).join(QLatin1String("\r\n"));
}

// Asks for the status of a statement already sent. Status 200 is final and ends with a message,
// 400 to 499 is read again only after a Yes, and any other one, blank or non-numeric included, is
// read without asking.
void TOP_Form::GetStatus(TEkspedonWindowHandle parent) {
  if (!FServices) return;
  const QString nrRef = eNrRef.Text().trimmed();
  if (nrRef.isEmpty()) {
    FServices->ShowMessage(QStringLiteral("Brak numeru referencyjnego. Oświadczenie nie zostało jeszcze wysłany!"));
    return;
  }
  int status = 0;
  if (!TryStrToInt(eStatus.Text().trimmed(), status)) status = 0;
  if (status == 200) {
    FServices->ShowMessage(QStringLiteral(
        "Oświadczenie zostało przyjęte przez urząd. Nie ma potrzeby ponownego pobierania statusu."));
    return;
  }
  if (status >= 400 && status <= 499 &&
      !FServices->Confirm(QStringLiteral("Oświadczenie zostało odrzucone przez e-Deklaracje. Czy sprawdzić ponownie?")))
    return;

  // The library is made available as for a send, and while the status is
  // read it knows the statement and its send record, so that the entry it
  // updates (with the receipt of an accepted statement) comes back through
  // the save callback.
  QString why;
  const std::shared_ptr<TLoadedLibrary> library = AcquireEkspedonLib(why);
  TIntf<ISendToEDeklaracje> bridge = GetSendToEDeklaracjeInt();
  auto readStatus = bridge ? reinterpret_cast<TEkspedonReadStatus>(bridge->GetReadStatusProc()) : nullptr;
  if (!readStatus) {
    FServices->ShowMessage(QStringLiteral("Błąd systemowy. Nie znaleziono procedury ReadStatus!"));
    return;
  }
  std::shared_ptr<IEkspedonLibMainExIntf> intf = bridge->Intf();
  // Without an earlier record there is nothing to update, so nothing is registered; the status is
  // still read below.
  if (intf && !FUPO.isEmpty()) {
    intf->AddDigX(kSymbol, bridge->GetDIGX(nullptr, kSymbol));
    intf->SetOnSaveData(FAdapter);
    intf->AddData(SendText() + QStringLiteral("\r\n") + SendRecordText());
  }
  // Holds null when nothing was registered, so the destructor then leaves the library's callback
  // alone.
  struct TUnregister {
    IEkspedonLibMainExIntf* intf;
    ~TUnregister() {
      if (intf) intf->SetOnSaveData(nullptr);
    }
  } unregister{intf && !FUPO.isEmpty() ? intf.get() : nullptr};

  char16_t* raport = nullptr;
  char16_t* statusTx = nullptr;
  std::int32_t statusNo = 0;
  const bool ok = FromWordBool(readStatus(parent, reinterpret_cast<const char16_t*>(nrRef.utf16()), &raport,
                                          &statusNo, &statusTx, ToWordBool(false), ToWordBool(false)));
  // The text is copied into a QString before the buffers are freed below. Both are allocated on
  // the other side of the call and released here with std::free, which accepts null.
  const QString tx = statusTx ? QString::fromUtf16(statusTx) : QString();
  std::free(raport);
  std::free(statusTx);
  // A read that brought no status (an error page, a fault) is no news: a
  // waiting statement keeps its status.
  if (!ok || statusNo == 0) return;
  eStatus.SetText(QString::number(statusNo));
  eStatusTx.SetText(tx);
  // When the callback has already stored the same status during the read, nothing differs any more
  // and a second save is left out.
  if (IsChanged()) Save();
}

// Builds the receipt from the first entry's XML and UPO items. With no record yet, or when
// WypelnijUPO returns false, nothing is printed.
void TOP_Form::PrintUPO() {
  if (FUPO.isEmpty() || !FServices) return;
  const QStringList items = FirstSendEntryItems(FUPO);
  QStringList values;
  if (!WypelnijUPO(values, SendEntryValue(items, QStringLiteral("XML")), SendEntryValue(items, QStringLiteral("UPO")),
                   KodyUrzedowSkarbowychText(), QString(), 0))
    return;
  values.erase(std::remove_if(values.begin(), values.end(),
                              [](const QString& line) {
                                // The equals sign belongs to the prefix, so that only keys 21 and
                                // 22 are dropped and not, say, 210.
                                return line.startsWith(QLatin1String("21=")) || line.startsWith(QLatin1String("22="));
                              }),
               values.end());
  FServices->PrintUPOFromXML(values.join(QLatin1String("\r\n")));
}
