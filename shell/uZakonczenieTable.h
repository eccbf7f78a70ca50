#pragma once

// The closing page's table of the returns that can be filed electronically:
// one row per return with a receipt collection, showing its name, the
// reference number, the last known status, the "dołącz UPO" box and one
// action (send, send again, ask for the status).

#include <QFrame>
#include <QString>

#include <functional>

class QCheckBox;
class QGridLayout;
class QLabel;
class QMenu;
class QToolButton;
class QVBoxLayout;
class TFormulCollection;
class TMainForm;
class TPITFormul;
class TZakonczenieTable;

enum class TZakonczenieButtonAction { Send, Resend, CheckStatus, Done };

// The action of a status code ("abc" counts as 0); false: codes below 0 and
// from 500 on keep the action as it was.
bool ZakonczenieActionForStatus(const QString& StatusNo, TZakonczenieButtonAction& Action);

class TZakonczenieTableRow : public QFrame {
  Q_OBJECT

 public:
  TZakonczenieTableRow(QWidget* owner, TZakonczenieTable* table);
  ~TZakonczenieTableRow() override;

  TPITFormul* Formul() const { return FFormul; }
  void SetFormul(TPITFormul* value);

  void AkcjaButtonClick();
  void MenuButtonAkcjaButtonClick();
  void CheckStatusClick() { RefreshStatus(); }
  void CopyNrRefClick();
  void UpoCheckBoxChange();

  TZakonczenieButtonAction ButtonAction() const { return FButtonAction; }
  const QString& IdRef() const { return FIdRef; }
  const QString& StatusNo() const { return FStatusNo; }
  const QString& StatusTx() const { return FStatusTx; }
  QLabel* LabelName() const { return FLabelName; }
  QLabel* LabelNrRef() const { return FLabelNrRef; }
  QLabel* LabelStatus() const { return FLabelStatus; }
  QCheckBox* UpoCheckBox() const { return FUpoCheckBox; }
  QWidget* AkcjaRectangle() const { return FAkcjaRectangle; }
  QToolButton* AkcjaButton() const { return FAkcjaButton; }
  QLabel* SendImage() const { return FSendImage; }
  QToolButton* MenuButtonAkcjaButton() const { return FMenuButtonAkcjaButton; }
  // The fill the row was given (ARGB).
  quint32 FillColor() const { return FFill; }
  bool HasBottomLine() const { return FBottomLine; }
  void SetBottomLine(bool value);

  void LoadUPOData();
  void UpdateLabels();
  void UpdateButtonAction();
  bool HasUPO() const;
  void SendRowFormul();
  void RefreshStatus();

 private:
  void BuildCells();
  void InitUpoCheckBox();
  void EnsureUPO();
  void RemoveUPO();
  void AfterUPOChange();
  void ApplyStyle();

  TZakonczenieTable* FZakonczenieTable;
  TPITFormul* FFormul = nullptr;
  TFormulCollection* FUPOCollection = nullptr;
  QGridLayout* FGridCol = nullptr;
  QString FIdRef, FStatusNo, FStatusTx;
  TZakonczenieButtonAction FButtonAction = TZakonczenieButtonAction::Send;
  quint32 FFill = 0xFFFFFFFF;
  quint32 FStroke = 0xFFD3D3D3;
  bool FBottomLine = true;
  QLabel* FLabelName = nullptr;
  QLabel* FLabelNrRef = nullptr;
  QLabel* FLabelStatus = nullptr;
  QLabel* FLabelUpo = nullptr;
  QLabel* FLabelAkcja = nullptr;
  QToolButton* FUPOHelpButton = nullptr;
  QCheckBox* FUpoCheckBox = nullptr;
  QWidget* FAkcjaRectangle = nullptr;
  QToolButton* FAkcjaButton = nullptr;
  QLabel* FSendImage = nullptr;
  QToolButton* FMenuButtonAkcjaButton = nullptr;
};

class TZakonczenieTable : public QFrame {
  Q_OBJECT

 public:
  TZakonczenieTable(QWidget* owner, TMainForm* mainForm);
  ~TZakonczenieTable() override;

  void FreeRows();
  void GenerateTable();
  void UpdateTableHeight();
  // The header first, then one row per return.
  const QList<TZakonczenieTableRow*>& Rows() const { return FRows; }
  TMainForm* MainForm() const { return FMainForm; }
  // The drop-down beside the action buttons ("Sprawdź status",
  // "Kopiuj numer referencyjny"), pointed at one row when it opens.
  QMenu* AkcjaMenu() const { return FAkcjaMenu; }
  TZakonczenieTableRow* AkcjaMenuRow() const { return FAkcjaMenuRow; }
  void SetAkcjaMenuRow(TZakonczenieTableRow* row) { FAkcjaMenuRow = row; }

  // The gateway's status of a reference number (false: no answer); by
  // default the sending library's status query.
  std::function<bool(const QString& NrRef, int& StatusNo, QString& StatusTx)> ReadStatus;
  // The current receipt record of a return's receipt data as comma text
  // ("idRef=...,statusNo=...,statusTx=..."); by default the calculation
  // module's.
  std::function<QString(const QString& UPOData)> ExtractCurrentUPO;
  // The same of the record's last state, accepted or not, for a return
  // without a receipt (a status still awaited or a rejection): its
  // reference number stays on the row, so its status can be asked for; by
  // default the data-transfer exports'.
  std::function<QString(const QString& UPOData)> ExtractLastSendState;
  // Copies a text to the clipboard and answers whether it holds it now.
  std::function<bool(const QString&)> CopyToClipboard;

 private:
  TMainForm* FMainForm;
  QVBoxLayout* FGridRow = nullptr;
  QList<TZakonczenieTableRow*> FRows;
  QMenu* FAkcjaMenu = nullptr;
  TZakonczenieTableRow* FAkcjaMenuRow = nullptr;
};

// Whether a return has a receipt collection among its annex collections.
bool HasUPOCollection(TPITFormul* Formul);
