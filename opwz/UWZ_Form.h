#pragma once

// The PIT-WZ request window, as a model: its fields and tabs, the data text
// it is saved as, loading, saving and closing, the settlement kind and the
// view it decides, the field checks, the validation, "Dalej" and
// "sprawdź", the children's frames, the e-mail check and the deadline; the
// sending, the status and the receipt. The window (Qt Widgets) shows this
// model and forwards the user's actions; tests drive the model alone.

#include "help/uObliczenieKosztowPracySP.h"
#include "opwz/UOPWZControls.h"
#include "opwz/UOPWZServices.h"
#include "opwz/UOP_Form.h"
#include "opwz/UWZRehabilitacja.h"
#include "opwz/UWZUlgaNaDzieckoFrame.h"
#include "opwz/UWZZestaw.h"
#include "transfer/ISendToEDeklaracje.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDataLoader;

enum TWZTab { tWniosek = 0, tDanePodatnika, tDaneMalzonka, tUlgaNaDzieci, tOPP, tWysylanie, kWZTabCount };

struct TWZRadio {
  bool Checked = false;
  bool Enabled = true;
};

// One person's additional information (employee costs, tickets,
// rehabilitation).
struct TWZKoszty {
  TWZCheckBox cJedenSP, cWieleSP, cJedenSPdojazd, cWieleSPdojazd;
  TEditModel eIleSPpodstawowe, eIleSPpodwyzszone, eKwotaZaBilety, eKwotaUlgiReh;
  bool eKwotaUlgiRehReadOnly = false;
};

// What the window reaches outside itself. Every hook may be left empty.
struct TWZFormHooks {
  // The owner's save handler (it may change the file name); true when saved.
  std::function<bool(QString& FileName, bool SaveAs)> OnSave;
  // The sending object without a set (by default the bridge's).
  std::function<TIntf<ISendToEDeklaracje>()> SendInterface;
  // The desktop's handler of a web or mailto address (the shell hand-off).
  std::function<bool(const QString& url, QString& error)> ShellOpen;
  // The name and locality of the organisation of a KRS number, "" when the
  // list does not know it.
  std::function<QString(const QString& krs)> FindOPP;
  // The receipt filler and the office code lists (by default the built-in
  // ones).
  std::function<int(QStringList& Output, const QString& XML, const QString& UPO, const QString& KodyUS)> WypelnijUPO;
  std::function<QString()> KodyUS;
  // The work-cost calculator window (none: the buttons do nothing).
  std::function<std::unique_ptr<IObliczenieKosztowPracySP_Form>()> Kalkulator;
};

class TWZ_Form : public IMainForm {
 public:
  explicit TWZ_Form(IOPWZServices* services, TWZFormHooks hooks = {}, TWZSetFactory setFactory = {});
  ~TWZ_Form() override;
  TWZ_Form(const TWZ_Form&) = delete;
  TWZ_Form& operator=(const TWZ_Form&) = delete;

  // ---- fields ------------------------------------------------------------------------------------------
  TEditModel eRok, eUS;
  std::array<TEditModel, 2> eNumerIdent, eNazwisko, eImie, eDataUr;  // [mal]
  std::array<TWZRadio, 2> r_nip, r_pesel;                             // [mal]: r_nip_mal, r_Pesel_mal
  std::array<bool, 2> lyNipPeselVisible{}, lyNipPeselEnabled{};
  std::array<QString, 2> lIdentError;
  TEditModel eKraj, eWoj, ePow, eGmi, eUli, eNrD, eNrL, eMie, eKodP, ePoc;
  std::array<TWZKoszty, 2> Koszty;  // [mal]
  std::array<TEditModel, 2> eKwotaSkladek;
  TWZCheckBox cBezObliczen;
  TEditModel eKRS, eCel, eEmail;
  QString lNazwaOPP;
  TWZCheckBox cZgoda;
  TEditModel eNrRef, eStatus, eStatusTx;
  TWZRadio r_ind, r_wsp, r_WspZm, r_samotnie;
  // Warning panels 2 (superfluous spouse data), 3 (taxpayer), 4 (spouse).
  bool Panel2Visible = false, Panel3Visible = false, Panel4Visible = false;
  bool lyKosztyMalzonkaVisible = false;
  bool ReceiptEnabled = false;
  bool QuickChoiceVisible = true, ChildPanelVisible = false, RemoveEnabled = false;
  TButtonsTrackBarFrame tbNumerDziecka;
  std::array<int, 10> QuickNumbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  bool QuickMinusEnabled = false;

  // ---- tabs ----------------------------------------------------------------------------------------------
  // The tabs shown, in their order.
  std::vector<TWZTab> VisibleTabs() const;
  TWZTab ActiveTab() const { return FActiveTab; }
  void SetActiveTab(TWZTab tab);
  bool DalejVisible() const { return FActiveTab != tWysylanie; }

  // ---- state ---------------------------------------------------------------------------------------------
  TWZRodzajRozliczenia RodzajRozliczenia() const;
  void SetRodzajRozliczenia(TWZRodzajRozliczenia value);
  // A kind button chosen by the user.
  void KindClick(TWZRodzajRozliczenia value);
  bool CzyRozliczeniePodatnika() const { return RodzajRozliczenia() == wzrr_podatnika; }
  bool CzyRozliczenieSamotne() const { return RodzajRozliczenia() == wzrr_osobySamotnieWychDziecko; }
  bool CzyUlgaProrodzinnaMalzonka() const;
  bool CzyKrajPolska() const;
  int IleDzieci() const { return int(FListaDzieci.size()); }
  int IleSPPodstawowe(bool mal);
  int IleSPPodwyzszone(bool mal);
  Currency KosztBiletow(bool mal) const;
  Currency KwotaUlgiReh(bool mal) const;
  const QString& KodUS() const { return FKodUS; }
  void SetKodUS(const QString& value) { FKodUS = value; }
  const QString& FileName() const { return FFileName; }
  void SetFileName(const QString& value) { FFileName = value; }
  const QString& UPO() const { return FUPO; }
  TWZZestaw& WZZestaw() { return *FWZZestaw; }
  TUlgaNaDziecko_Frame& Dziecko(int i) { return *FListaDzieci.at(std::size_t(i)); }
  TWZRehabilitacja_Form& RehabilitacjaForm(bool mal) { return mal ? *FWZRehabilitacjaMal_Form : *FWZRehabilitacjaPod_Form; }

  // ---- data ----------------------------------------------------------------------------------------------
  QString Data();
  void SetData(const QString& value);
  // The data text as the owner's settlement holds it (Base64) and its load.
  void LoadEncoded(const QString& base64);
  bool DataIsModified();
  bool Save(bool SaveAs);
  // Closing: answers whether the window closes.
  bool CloseQuery();
  // Shown: the view update and the deadline message.
  void Show();
  void Clear();

  // ---- checks ----------------------------------------------------------------------------------------------
  void CheckIdent(bool mal, bool onExit);
  void CheckImiona();
  void CheckKRS(bool modified);
  void KrajChange();
  void KosztyClick(bool mal, TWZCheckBox TWZKoszty::*box, bool checked);
  void UpdateWarnings();
  void ViewUpdate();
  int ValidateData();
  // "Dalej": answers the message shown ("" when the next tab was opened).
  QString Dalej();
  int SprawdzAll();
  // Deferred refresh of the field checks.
  void RestartRefresh();
  bool RefreshPending() const { return FRefreshPending; }
  void RefreshTick();
  void MessageRefresh();

  // ---- children --------------------------------------------------------------------------------------------
  void QuickChoice(int n);
  void QuickShift(int by);
  // Adds a child after the selected one (appends without a selection).
  void AddChild();
  void RemoveSelectedChild();
  void SelectChild(int number);
  void BezObliczenClick(bool checked);

  // IMainForm
  TWZRodzajRozliczenia GetRodzajRozliczenia() override { return RodzajRozliczenia(); }
  bool CzyRozliczenieWspolne() override;
  TWZUlgaNaDziecko& GetUlgaNaDzieckoFrame(TUlgaNaDziecko_Frame* Frame) override;
  void UpdateChildFrames() override;
  bool CzyBezObliczen() override { return cBezObliczen.Checked; }
  void UpdateDzieckiKominikat() override;
  void LockOnChangeChildFrames(bool Value) override;

  // ---- pickers, calculator ------------------------------------------------------------------------------
  // "wybierz" and F2 at the office, started with the field's text (or the
  // text given).
  void WybierzUS(const QString& startText = QString());
  // A key in the office field: true when the field consumed it.
  bool OfficeKey(TOPOfficeKey key, const QString& typed = QString(), bool shift = false);
  void WybierzOPP();
  // F2 or the button at the country, voivodeship, district or commune.
  void WybierzAdres(TAddressList list);
  void KalkulatorClick(bool mal);

  // ---- rehabilitation, e-mail ---------------------------------------------------------------------------
  void RehabilitacjaClick(bool mal, const std::function<void(TWZRehabilitacja_Form&)>& run);
  void EmailCheck();

  // ---- sending, status, receipt ---------------------------------------------------------------------------
  // The one-form text of the request.
  QString SendText();
  void Wyslij();
  // The library's save callback (ID, send record).
  void OnSaveData(const QString& ID, const QString& Data);
  void Pobierz();
  void DrukujUPO();

 private:
  friend class TWZOnSaveData;
  QString SendRecordText() const;
  std::vector<TEditModel*> AllEdits();
  std::vector<TWZCheckBox*> AllChecks();
  TWZTab TabOf(const void* control) const;
  bool SpouseHasAdditional();
  void SpouseCheck();
  void AddFrame(int p);
  void Recolour();
  void RewriteChildren();
  void SaveDataTo(TDataLoader& d);
  std::array<std::pair<const char*, TEditModel*>, 10> AdresKeys();
  void SaveKoszty(TDataLoader& d, bool mal);
  void LoadKoszty(TDataLoader& d, bool mal);
  void FireAllHandlers();
  void ClearErrorsAndRecheck();

  IOPWZServices* FServices;
  TWZFormHooks FHooks;
  std::vector<std::unique_ptr<TUlgaNaDziecko_Frame>> FListaDzieci;
  std::unique_ptr<TWZZestaw> FWZZestaw;
  QString FDataOrg;
  QString FFileName;
  QString FKodUS;
  QString FUPO;
  std::unique_ptr<TWZRehabilitacja_Form> FWZRehabilitacjaPod_Form, FWZRehabilitacjaMal_Form;
  bool FRefreshPending = false;
  bool FLockUsuwanieKomunikatow = false;
  bool FNextClicked = false;
  TWZTab FActiveTab = tWniosek;
  std::array<QString, 2> FIdentOrg;
};

// The first element of a send record ("a=1,b=2,...") as name=value pairs;
// the value of a name (letter case ignored), "" when missing.
QString WZRecordValue(const QString& record, const QString& name);
