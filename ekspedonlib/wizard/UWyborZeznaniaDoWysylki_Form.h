#pragma once

// The library's sending window "Wysyłanie zeznania do systemu e-Deklaracje":
// the documents of the form set as a tree, each document's send entries in
// a grid, building a document's XML through the schema-bound data, the
// choice between a qualified signature and authorization data, sending
// through the mailbox client, reading and interpreting the gateway status,
// the receipt and the previews, sending all documents at once with
// collective packages, and handing every written send record to the host.
//
// Its logic runs without showing it: the exports build, send and read
// statuses through the same object. Every question goes through the dialog
// seam, so tests answer them offscreen.

// moc reads only the window's base; the model headers are for the compiler.
#ifndef Q_MOC_RUN
#include "ekspedonlib/engine/UDataXSDXML.h"
#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/sending/USendRecord.h"
#include "ekspedonlib/sending/UStart_Form.h"
#include "ekspedonlib/wizard/UWyborZeznaniaModel.h"
#endif
#include "vosk2lib/ui/UMRVClasses2.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;

namespace ekspedon {

class TEDeklaracje;
class TForm_HTML;
class TXMLToHTML;

enum TSposobOpodatkowania { so_indywidualnie, so_wspolneMalzonkow, so_samotnieWychowujacy, so_inny };

// Which control started a send.
enum class TSendItem {
  Button,             // "&Wyślij >>"
  Single,             // "Wyślij do e-Deklaracje"
  AllMerged,          // "Wyślij wszystkie i scalaj w dok. zbiorcze jeśli to możliwe"
  AllSeparately,      // "Wyślij wszystkie osobno"
  MainSingle,         // main menu "Wyślij wybrane dane do e-Deklaracji"
  MainAllMerged,      // main menu "Wyślij wszystkie osobno i zbiorczo jeśli to możliwe"
  MainAllSeparately,  // main menu "Wyślij wszystkie osobno"
};

class TSelectFormulToSend_Form : public TMRVForm, public IEkspedon3Wizard {
  Q_OBJECT
 public:
  explicit TSelectFormulToSend_Form(QWidget* owner = nullptr);
  ~TSelectFormulToSend_Form() override;

  // ---- IEkspedon3Wizard -------------------------------------------------------------
  bool IsSaveDataConnected() const override { return static_cast<bool>(FOnSaveData); }
  void ConnectDataHandlers(TSaveDataEvent OnSaveData, TLoadDataEvent OnLoadData,
                           TCloseQueryEvent OnCloseQuery) override;
  void SetFormulList(const std::vector<std::pair<QString, TFormulData*>>& forms) override;

  // ---- Operations ----------------------------------------------------------------------
  // Clears the transmission and must-save marks and the report, then runs modally.
  int ShowModal();
  bool TestWarunkowPoczatkowych();
  // The single path over the selected document.
  void TworzXML(bool wysylanie, bool Silent);
  // The single path over a list; one XML text per built document.
  void TworzXML(bool wysylanie, const QList<TFormulData*>& FormulDataList, QStringList& XMLs, bool Silent);
  // The single path over one document; its XML, empty when none was built.
  QString TworzXML(bool wysylanie, TFormulData* AFormulData, bool Silent);
  // The serial path over every document of the tree.
  void TworzXMLe(bool wysylanie, bool Silent);
  // The serial path proper: one UTF-8 XML per built document, in build order.
  void TworzXMLe(bool wysylanie, const QList<TFormulData*>& FormulDataList, QList<QByteArray>& XMLs,
                 IProgressbarEvent* Progressbar, bool Silent);
  void ZapiszDaneDoPolaEDeklaracje(TFormulData* fd);
  void OdczytajDaneZPolaEDeklaracje(TFormulData* fd);
  void OdczytajDaneDlaORDZU(TFormulData* fd);
  void ZapiszDaneDlaORDZU(TFormulData* fd);
  bool OdczytajStatus(TEDeklaracje* EDeklaracje, const QString& resId, int& StatusNo, QString& StatusTx,
                      QString& httpResult);
  // The mailbox client of a mode, created on demand; none without an engine.
  TEDeklaracje* DajEDeklaracje(bool ATest);
  void FreeEDeklaracje();
  int GetCzyBezPodpisu(TFormulData* fd, QString& ACaption, bool Silent);
  bool AddDigX(const QString& DigXId, const QString& DigXData);
  void SetUPOPrint(const std::shared_ptr<IEkspedonLibUPOPrint>& value);
  void SetGetKwotaPop(const std::shared_ptr<IEkspedonLibGetKwotaPop>& value);
  void SetOnSaveData(const std::shared_ptr<IEkspedonLibOnSaveData>& value) { FOnSaveDataExt = value; }
  bool IsConnected() const { return true; }

  // The handlers given to the schema-bound data.
  int ListboxSelectItem(const QString& caption, const QStringList& lista, QString& selectedText, int defaultIndex);
  TMessageBoxResult MessageBoxEvent(void* Sender, const QString& Text, const QString& Caption,
                                    TMessageBoxType MessageType, TMessageBoxButtons MessageButtons);
  TGetNextFormResult NextFormEvent(TDataXSDXML* sender, TFormulData*& form);

  // ---- Window actions (the buttons and menu items) -----------------------------------------
  void Wyslij(TSendItem sender);
  void SprawdzStatus();
  // A status that could not be read: the report line and the message with
  // the client's result.
  void ReportStatusReadError(const QString& httpResult);
  // The receipt button, the copy-and-open item, the copy-only item, the own printout.
  void DrukujUPO();
  void KopiujIOtworzUPO(bool fromButton);
  void TylkoKopiujIdentyfikator();
  void WlasnyWydrukUPO();
  void WiecejInformacji();
  void Usun();
  void TylkoPokazXML();
  void TylkoPokazXMLWFormularzach();
  void PodgladWyslanychDanych();
  void SpisDefinicji();
  void UpdateMenu();
  void UpdateButtons();
  // The save timer's work (also run on close and when freed).
  void SaveTimerWork();

  // ---- State -----------------------------------------------------------------------------
  bool BylaTransmisja() const { return FBylaTransmisja; }
  bool KoniecznyZapisDanych() const { return FKoniecznyZapisDanych; }
  bool BylaPoprawnaWysylkaLubSprawdzanieStatusu() const { return FBylaPoprawnaWysylkaLubSprawdzanieStatusu; }
  bool TestMode() const;
  void SetTestMode(bool value);
  bool ShowRaport() const { return FShowRaport; }
  void SetShowRaport(bool value) { FShowRaport = value; }
  bool UseAuthenticationData() const { return FUseAuthenticationData; }
  void SetUseAuthenticationData(bool value) { FUseAuthenticationData = value; }
  // The host's authorization-data text; kept in memory only, never written.
  void SetExtAuthenticationData(const QString& value) { FExtAuthenticationData = value; }
  bool HasUPOPrint() const { return static_cast<bool>(FUPOPrint); }
  TDataXSDXML& DataXSDXML() { return *FDataXSDXML; }
  bool FCzyszczenie = false;
  bool StatusTest = false;
  bool TrybSeryjny = false;
  bool ToJestKorektaZeznania = false;
  // Clears the transmission and must-save marks (as showing the window does).
  void ClearMarks() {
    FBylaTransmisja = false;
    FKoniecznyZapisDanych = false;
  }
  // The main form with a send entry of this identifier, or none.
  TFormulData* FormulOfIdentifier(const QString& id);
  // The forms whose documents the last serial run built, in build order.
  const QList<TFormulData*>& LastRunForms() const { return FLastRunForms; }
  // Whether collective packages can be formed (cached once per window).
  bool CzySaPakietyZbiorcze();

  // The tree and the grid.
  int MainFormCount() const;
  TFormulData* SelectedFormul() const;
  void SelectFormul(TFormulData* fd);
  const std::vector<TSendEntry>& Rows() const { return FRows; }
  int CurrentRow() const { return FCurrentRow; }
  void SetCurrentRow(int row);
  QString StanCell(int row) const;
  // The documents given by the hidden data form.
  const std::vector<std::pair<QString, TFormulData*>>& FormulList() const { return FFormulList; }

  // Optional host events (unset in the library's own use).
  std::function<bool(TFormulData*, QDate&)> OnGetTerminRozliczenia;
  std::function<bool(TFormulData*, bool&)> OnCzyToJestKorektaZaznania;
  std::function<bool(TFormulData*, TSposobOpodatkowania&)> OnGetSposobOpodatkowania;

  // The pause between status reads (250 ms) and the clock; replaceable for tests.
  static std::function<void(int ms)> StatusPause;
  static std::function<QDateTime()> Now;

  // ---- Controls ---------------------------------------------------------------------------
  QMenuBar* MainMenu = nullptr;
  QTreeWidget* TreeView = nullptr;
  QLabel* l_Wspolne = nullptr;
  QLabel* l_Uzasadnienie = nullptr;
  QPlainTextEdit* m_Uzasadnienie = nullptr;
  QPushButton* b_Wyslij = nullptr;
  QPushButton* b_WyslijMenu = nullptr;
  QCheckBox* cb_TrybTestowy = nullptr;
  QLabel* l_TestNote1 = nullptr;
  QLabel* l_TestNote2 = nullptr;
  QTableWidget* Grid = nullptr;
  QPushButton* b_WiecejInformacji = nullptr;
  QPushButton* b_Status = nullptr;
  QPushButton* b_UPO = nullptr;
  QPushButton* b_UPOMenu = nullptr;
  QPushButton* b_Usun = nullptr;
  QPushButton* b_Zamknij = nullptr;
  QMenu* SendMenu = nullptr;
  QAction* mi_Wyslij = nullptr;
  QAction* mi_WyslijScalaj = nullptr;
  QAction* mi_WyslijOsobno = nullptr;
  QAction* mi_PokazXML = nullptr;
  QAction* mi_PokazXMLWFormularzach = nullptr;
  QMenu* UPOMenu = nullptr;
  QAction* mi_WlasnyUPO = nullptr;
  QAction* mi_KopiujIOtworz = nullptr;
  QAction* mi_TylkoKopiuj = nullptr;
  QAction* mi_Podglad = nullptr;
  // Main menu "Menu".
  QAction* mm_Wyslij = nullptr;
  QAction* mm_WyslijScalaj = nullptr;
  QAction* mm_WyslijOsobno = nullptr;
  QAction* mm_TrybTestowy = nullptr;
  QAction* mm_PokazXML = nullptr;
  QAction* mm_Status = nullptr;
  QAction* mm_Wiecej = nullptr;
  QAction* mm_Usun = nullptr;
  QAction* mm_WlasnyUPO = nullptr;
  QAction* mm_KopiujIOtworz = nullptr;
  QAction* mm_TylkoKopiuj = nullptr;
  QAction* mm_Podglad = nullptr;
  QAction* mm_Spis = nullptr;
  QTimer* SaveTimer = nullptr;
  QTimer* MenuTimer = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  enum class TPodpis { Qualified, Authorization, Refused };

  QString ModeTitle() const;
  int Box(const QString& text, const QString& caption, unsigned flags);
  void Raport(const QString& line);
  void ReportHeading();
  void ReportBuildErrors(TFormulData* fd, bool wysylanie, bool serial);
  void ScheduleMenuRefresh();
  void RefreshGrid();
  void AppendRow(const TSendEntry& row);
  TFormulData* NodeFormul(QTreeWidgetItem* item) const;
  void NodeClicked(QTreeWidgetItem* item);
  void NodeDoubleClicked(QTreeWidgetItem* item);
  void ApplyTestLook();
  bool BuildDocument(TFormulData* fd, bool batch, bool silent, QString& xml, QString& forUser, bool& userBreak);
  void GenerateBegin(bool isLocal);
  void GenerateEnd(bool isLocal);
  bool StopBuildIfRunning();
  // The authorization items of the host for a document, completed from the
  // document's exported values.
  QStringList AuthorizationItems(TFormulData* fd, bool flatten);
  void AppendAuthorization(const QStringList& items, QStringList& xml, QStringList& podpis);
  TPodpis DecideSignatureSingle(TFormulData* fd, QStringList& xml, QStringList& podpis);
  TPodpis DecideSignatureSerial(TFormulData* fd, QStringList& xml, QStringList& podpis);
  // The authorization dialog of both paths: a refusal is reported; with
  // authorization data chosen, the amount (also as `amountText`) goes into
  // the items and the block into the document.
  TPodpis AskAuthorization(TFormulData* fd, QStringList& items, QStringList& xml, QStringList& podpis,
                           QString& amountText);
  bool RunAuthorizationDialog(TFormulData* fd, const QStringList& items, Currency& amount, bool& bezPodpisu);
  bool IsWspolne(TFormulData* fd);
  QString ShortCaption(TFormulData* fd) const;
  std::vector<TSendEntry> EntriesOf(TFormulData* fd);
  std::optional<int> SentBefore(TFormulData* fd);
  void ReportXMLData(const QString& userXml);
  void GraphicalPreview(const QString& identifier, const QString& xml);
  void SetPackages(bool on);
  bool RowTest() const;

  std::vector<std::pair<QString, TFormulData*>> FFormulList;
  int FFormulIndexInPack = -1;
  std::unique_ptr<TFormulInPackList> FFormulInPackList;
  std::unique_ptr<TDataXSDXML> FDataXSDXML;
  bool FBylaTransmisja = false;
  bool StanEnabled = true;
  TSaveDataEvent FOnSaveData;
  TLoadDataEvent FOnLoadData;
  TCloseQueryEvent FOnCloseQuery;
  std::unique_ptr<TEDeklaracje> FEDeklaracje[2];
  bool FShowRaport = true;
  bool FUseAuthenticationData = true;
  QString FExtAuthenticationData;
  bool FKoniecznyZapisDanych = false;
  bool FTrwaUpdateMenu = false;
  quint8 FCzySaPakietyZbiorcze = 0;
  QList<TFormulData*> FListaPominietych;
  TToSave FToSave;
  QString FMemCaption;
  QPointer<TForm_HTML> FHTMLForm;
  QString FLastHTML;
  std::unique_ptr<TXMLToHTML> FXMLToHTML;
  const QList<TFormulData*>* FFormulDataList = nullptr;
  std::shared_ptr<IEkspedonLibUPOPrint> FUPOPrint;
  std::shared_ptr<IEkspedonLibGetKwotaPop> FGetKwotaPop;
  std::shared_ptr<IEkspedonLibOnSaveData> FOnSaveDataExt;
  bool FBylaPoprawnaWysylkaLubSprawdzanieStatusu = false;
  bool FUzasadnienieEdited = false;
  bool FLoadingUzasadnienie = false;
  std::vector<TSendEntry> FRows;
  int FCurrentRow = -1;
  TFormulData* FSelected = nullptr;
  QList<QWidget*> FDisabledByBuild;
  // The serial path's run state.
  bool FQualifiedChosen = false;
  QList<TFormulData*> FLastRunForms;
  QHash<QString, QString> FAmountMemory;
};

}  // namespace ekspedon
