#pragma once

// The PIT-OP statement: a pensioner asks the tax office to pass 1% of the
// tax to a public-benefit organisation. TOP_Form is the statement's logic
// with its controls' models; the window (opwz/ui) shows it and forwards the
// user's actions. The statement keeps its data as one text of numbered keys
// (Data), is saved through the host's save event, printed as a PIT-OP bis,
// sent through the sending library as the one-form text "PITOP_1", and
// reads its gateway status and prints its official receipt.
//
// Main thread only.

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "engine/uBazaKRSOPP.h"
#include "opwz/UOPWZControls.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

inline const QString kOPTitle = QStringLiteral("Oświadczenie PIT-OP");

// The keys of a key typed into the office edit that the form treats itself.
enum class TOPOfficeKey { Backspace, Delete, F2, Other };

class TOP_Form {
 public:
  // The host's save event: asks for a file name when FileName has no
  // folder, stores the statement and says whether it saved.
  using TOnSave = std::function<bool(TOP_Form& Sender, QString& FileName)>;

  // `services` outlives the form; `register_` is the OPP list the KRS
  // number is looked up in.
  TOP_Form(IOPWZServices* services, const TBazaKRS& register_ = GetBazaKRS());
  ~TOP_Form();
  TOP_Form(const TOP_Form&) = delete;
  TOP_Form& operator=(const TOP_Form&) = delete;

  // ---- controls ------------------------------------------------------------------
  TEditModel eNumerIdent, eRok, eUS, eNazwisko, eImie, eDataUr, eKRS, eCel, eKontakt;
  TEditModel eNrRef, eStatus, eStatusTx;
  TCheckBoxModel cZgoda;
  bool r_nip = false;
  bool r_pesel = false;

  // The NIP/PESEL choice: shown while an identifier is typed, open to the
  // user only for an identifier of neither shape; its label tells of
  // checksum problems.
  bool NIPPESELVisible() const;
  bool NIPPESELEnabled() const;
  const QString& lNipPeselError() const { return FNipPeselError; }
  // The organisation's name and town, or "Nie rozpoznane OPP".
  const QString& lNazwaOPP() const { return FNazwaOPP; }
  // The search picture beside the KRS edit.
  bool KRSSearchPictureVisible() const { return eKRS.Text().isEmpty() && !eKRS.Focused(); }
  // The panel of the data received from the gateway.
  bool eDekLayoutEnabled() const { return !eNrRef.Text().isEmpty(); }

  // ---- data --------------------------------------------------------------------------
  QString GetData() const;
  void SetData(const QString& text);
  bool IsChanged() const { return GetData() != FDataOrg; }
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& value) { FFileName = value; }
  const QString& KodUS() const { return FKodUS; }
  void SetKodUS(const QString& value) { FKodUS = value; }
  void SetOnSave(TOnSave value) { FOnSave = std::move(value); }
  // The send-entry list of the last sending.
  const QString& UPO() const { return FUPO; }

  // ---- the user's steps ------------------------------------------------------------
  // The deadline warning when the form is shown.
  void Shown();
  // Leaving the identifier edit (or Enter in it); a radio button changed.
  void IdentLeave();
  void RadioChanged();
  // Leaving the KRS edit (or Enter in it); the organisation chooser (F2, "wybierz").
  void KRSLeave();
  void ChooseOPP();
  // The office chooser ("wybierz", F2), and a key typed into the office
  // edit: true when the form consumed it.
  void ChooseOffice(const QString& startText = QString());
  bool OfficeKey(TOPOfficeKey key, const QString& typed = QString(), bool shift = false);

  bool ValidateData(bool showMsg);
  bool Save();
  // Whether the form may close now (asking about unsaved changes).
  bool CloseQuery();
  // The PIT-OP bis print text; printing with its checks.
  QString PrintText() const;
  void Print();
  // The one-form text the sending hands to the library.
  QString SendText() const;
  void Send(TEkspedonWindowHandle parent = 0);
  // The library's save callback during a send or a status read.
  void OnSaveData(const QString& ID, const QString& Data);
  void GetStatus(TEkspedonWindowHandle parent = 0);
  void PrintUPO();

 private:
  class TOnSaveDataAdapter;

  void IdentCheck(bool changed);
  void KRSCheck(bool changed);
  QString SendRecordText() const;
  static QString CaptionName(const TOP_Form& f);

  IOPWZServices* FServices;
  TBazaKRS FBazaKRS;
  QString FDataOrg;
  QString FUPO;
  TOnSave FOnSave;
  QString FFileName;
  QString FKodUS;
  QString FNipPeselError;
  QString FNazwaOPP;
  std::shared_ptr<TOnSaveDataAdapter> FAdapter;
};

// The office pick list titled "Urząd Skarbowy", started with the text: a
// choice puts the office's code into kodUS and its name (its address text
// for a choice on a single office) into the edit. False without a choice.
bool ChooseUrzadSkarbowy(IOPWZServices* services, const QString& startText, TEditModel& edit, QString& kodUS);
// A key in a statement's tax-office edit: Backspace or Delete empty the edit
// and the office code, F2 opens the chooser with the edit's text, another key
// typed into the empty edit becomes its text (upper case with Shift) and opens
// the chooser with it. True: the key was used.
bool UrzadSkarbowyKey(IOPWZServices* services, TOPOfficeKey key, const QString& typed, bool shift, TEditModel& edit,
                      QString& kodUS);

// The items of the first send entry of a send-entry list (name=value texts).
QStringList FirstSendEntryItems(const QString& entries);
// The value of a name=value item (name compared without regard to case).
QString SendEntryValue(const QStringList& items, const QString& name);
// The lines of a stored send record section for a form sent once, as the
// library reads them back before a status read: "Type=01", the states and
// reference numbers of the entries, "zip=0" and the whole record.
QStringList SendRecordLines(const QString& entries);
