#pragma once

// The summary page of the tax year and its comparison of settlement kinds.
//
// The comparison is a small table, one row per kind into which the open
// settlement can be turned, each with the total its summary report gives.
// The totals are worked out by a background thread from a copy of the
// settlement: its compact text, taken on the main thread, read once on the
// worker and converted there to one kind after another, each into a
// settlement document of its own; each result reaches its row by a queued
// call. The most favourable rows are marked; ticking a row replaces the
// open settlement by that row's converted copy.

#include "summary/uPodsumowanieFrame.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QThread>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

enum TDataTransfer_RodzajRozliczenia : std::uint8_t;
enum TKogoDanePIT : std::uint8_t;

class Currency;

class QCheckBox;
class QGridLayout;
class QLabel;
class QScrollArea;
class QTimer;
class QToolButton;
class QVBoxLayout;
class TAnimatedFloat;
class TImage;
class TPodsumowanieRow;
class TPodsumowanieRowContainer;

// The caption of a kind's row ("" for rrUndefined).
QString GetRodzajRozliczeniaCaption(TDataTransfer_RodzajRozliczenia Kind);

// The worker: reads the settlement from its text once, converts that copy
// to each kind in turn (the copy itself stands for its own kind) and builds
// each converted settlement's summary report. The settlement's kind and
// text are taken on the main thread when the worker is made; the worker
// touches nothing of the main thread's. It stops between kinds (and between
// the steps of one kind) once RequestStop was called, and then hands
// nothing more over.
class TPodsumowanieConverterThread : public QThread {
  Q_OBJECT
 public:
  TPodsumowanieConverterThread(std::vector<TDataTransfer_RodzajRozliczenia> Kinds,
                               TDataTransfer_RodzajRozliczenia CurrentRodzajRozliczenia, QString CurrentXML,
                               std::shared_ptr<IDocumentServices> Services);
  ~TPodsumowanieConverterThread() override;

  void RequestStop() { FStop.store(true); }
  bool StopRequested() const { return FStop.load(); }
  const QString& CurrentXML() const { return FCurrentXML; }

  // The result of one kind, published by the worker before its signal and
  // read on the main thread once Ready or Failed answers true.
  struct TResult {
    QString ConvertedXML;
    QString RaportXML;
    QString Error;
    std::atomic<int> State{0};  // 0 pending, 1 ready, 2 failed
  };
  bool Ready(int Index) const;
  bool HasFailed(int Index) const;
  const TResult& Result(int Index) const { return FResults[std::size_t(Index)]; }

 Q_SIGNALS:
  // One kind worked out (its row index); Result holds it.
  void ResultReady(int Index);
  // A kind failed (Result's Error says why); the worker ends after this.
  void Failed(int Index);

 protected:
  void run() override;

 private:
  // Works out one kind from the settlement read from the text (left
  // unchanged); false when stopped meanwhile.
  bool CalculateRodzaj(TRozliczenie& Rozliczenie, TDataTransfer_RodzajRozliczenia Kind, QString& ConvertedXML,
                       QString& RaportXML);

  std::vector<TDataTransfer_RodzajRozliczenia> FRodzajRozliczeniaArray;
  TDataTransfer_RodzajRozliczenia FCurrentRodzajRozliczenia;
  QString FCurrentXML;
  std::shared_ptr<IDocumentServices> FServices;
  std::atomic<bool> FStop{false};
  std::unique_ptr<TResult[]> FResultsStore;
  TResult* FResults = nullptr;
  // Set by the worker after its last access to this object.
  std::atomic<bool> FDone{false};
};

// One row of the table.
class TPodsumowanieRow : public QWidget {
  Q_OBJECT
 public:
  // Whether the kind gets a row: the open settlement's own kind always;
  // otherwise the kind's refusals, then the conversion check (its message
  // is not shown).
  static bool CanCreateRow(IPodsumowaniePageHost& Host, TDataTransfer_RodzajRozliczenia Kind);
  // A new row when CanCreateRow allows the kind, else nullptr.
  static TPodsumowanieRow* CreateRow(TPodsumowanieRowContainer* Container, TDataTransfer_RodzajRozliczenia Kind);

  TPodsumowanieRow(TPodsumowanieRowContainer* Container, TDataTransfer_RodzajRozliczenia Kind);
  ~TPodsumowanieRow() override;

  TDataTransfer_RodzajRozliczenia RodzajRozliczenia() const { return FRodzajRozliczenia; }
  // Stores the report and shows its total.
  void SetRaport(const QString& RaportXML);
  void SetConvertedXML(const QString& Xml) { FConvertedXML = Xml; }
  const QString& ConvertedXML() const { return FConvertedXML; }
  const QString& RaportXML() const { return FRaportXML; }
  Currency RaportSuma() const;
  // Whether the row holds a finished result (not computing, not failed).
  bool Computed() const { return FComputed; }
  bool Computing() const { return FComputing; }
  // A row disabled by a note stays so.
  bool RowEnabled() const { return FRowEnabled; }

  void ShowCalculating();
  void ShowCalculated();
  // The kind could not be worked out: no total, no tick, no report.
  void ShowFailed();
  void ShowBestMark();
  void HideBestMark();
  bool BestMarkVisible() const;
  void AddNote(const QString& Text);

  QCheckBox* CheckBox() const { return FcbRodzaj; }
  QToolButton* DetailsButton() const { return FDetailsButton; }
  QLabel* CurrencyLabel() const { return FCurrencyLabel; }
  QLabel* LoadingLabel() const { return FLoadingLabel; }
  TImage* ConvertingGif() const { return FConvertingGif; }
  QWidget* ArrowImage() const { return FArrowImage; }
  const QList<QLabel*>& Notes() const { return FNotes; }
  QString Caption() const;

 protected:
  void paintEvent(class QPaintEvent* e) override;

 private:
  void cbRodzajChange();
  void DetailsButtonClick();
  void AddNotes();

  TPodsumowanieRowContainer* FPodsumowanieRowContainer;
  TDataTransfer_RodzajRozliczenia FRodzajRozliczenia;
  QCheckBox* FcbRodzaj = nullptr;
  QLabel* FLabel = nullptr;
  QToolButton* FDetailsButton = nullptr;
  QLabel* FCurrencyLabel = nullptr;
  QLabel* FLoadingLabel = nullptr;
  TImage* FConvertingGif = nullptr;
  QWidget* FArrowImage = nullptr;
  QVBoxLayout* FNotesLayout = nullptr;
  QList<QLabel*> FNotes;
  bool FElipse = false;
  bool FComputing = false;
  bool FComputed = false;
  bool FRowEnabled = true;
  bool FInChange = false;
  QString FConvertedXML;
  QString FRaportXML;
  // The report's total (1/10000 zł).
  std::int64_t FRaportSuma = 0;
  friend class TPodsumowanieRowContainer;
};

// The table: the heading strip, the rows, the indicator of the more
// favourable settlement and the stale cover.
class TPodsumowanieRowContainer : public QWidget {
  Q_OBJECT
 public:
  TPodsumowanieRowContainer(QWidget* AOwner, IPodsumowaniePageHost* Host);
  // Stops a running worker and waits for it, then releases the locks it held.
  ~TPodsumowanieRowContainer() override;

  IPodsumowaniePageHost& Host() const { return *FHost; }
  // Starts a new computation of all rows.
  void Update();
  // Update once on the next turn of the loop, however often asked; the
  // summary controls are locked from now until that computation ends (or
  // the table goes).
  void UpdateTimer();
  // A summary control posted a value: with fewer than two rows the single
  // row is refreshed at once, otherwise the table is marked stale.
  void UpdateDilay();
  void UpdateFirstRow();
  // The kind was changed by the window's own kind buttons.
  void UpdateCheckBoxes();
  // Stops a running worker, waits for it and releases its locks; the rows
  // it had not reached show no total and the table is marked stale.
  void CancelComparison();
  bool IsRecalculateLayoutVisible() const;
  void SetRecalculateLayoutVisible(bool Value);
  void RecalculateClick();

  const QList<TPodsumowanieRow*>& Rows() const { return FPodsumowanieRowList; }
  TPodsumowanieRow* Row(TDataTransfer_RodzajRozliczenia Kind) const;
  TPodsumowanieConverterThread* ConverterThread() const { return FPodsumowanieConverterThread; }
  bool Computing() const { return FPodsumowanieConverterThread != nullptr; }
  // The most favourable enabled rows (ties: all of them); empty without rows.
  QList<TPodsumowanieRow*> GetBestRows() const;
  Currency GetCheckedRowSuma() const;
  void HideBestIndicator();
  void ShowBestIndicator();
  // The right margin that opens the indicator's strip (0 hidden, 250 shown).
  double IndicatorMargin() const { return FIndicatorMargin; }
  QLabel* BestCurrencyLabel() const { return FBestCurrencyLabel; }
  QWidget* RecalculateLayout() const { return FRecalculateLayout; }
  QToolButton* RecalculateButton() const { return FRecalculateButton; }
  TAnimatedFloat* IndicatorAnimation() const { return FUpdateBestCurrencyAnimation.get(); }
  // Whether the worker's locks (interface, summary controls) are held.
  bool InterfaceLocked() const { return FInterfaceLocked; }
  bool ControlsLocked() const { return FControlsLocked; }
  void RealignRows();
  void CreateRows();
  void FreeRows();

  static constexpr int kFontSize = 13;
  static constexpr int kIndicatorWidth = 250;

 protected:
  void resizeEvent(class QResizeEvent* e) override;

 private:
  friend class TPodsumowanieRow;
  void StartThread();
  void SyncResult(int Index, const QString& ConvertedXML, const QString& RaportXML);
  void SyncFailed(int Index, const QString& Error);
  void ThreadFinished();
  void ReleaseLocks();
  // Hides the indicator whatever the totals.
  void HideBestIndicatorNow();
  void AnimateIndicator(double StopValue);
  void AnimationStep(double Value);
  void ShowBestRows();
  void RowTicked(TPodsumowanieRow* Row);
  void PlaceOverlays();

  IPodsumowaniePageHost* FHost;
  QWidget* FContainer = nullptr;
  QVBoxLayout* FRowsLayout = nullptr;
  QLabel* FHeading = nullptr;
  QLabel* FBestCurrencyLabel = nullptr;
  QList<TPodsumowanieRow*> FPodsumowanieRowList;
  TPodsumowanieConverterThread* FPodsumowanieConverterThread = nullptr;
  QTimer* FRealginTimer = nullptr;
  QTimer* FStartAnimationTimer = nullptr;
  QTimer* FUpdateTimer = nullptr;
  std::unique_ptr<TAnimatedFloat> FUpdateBestCurrencyAnimation;
  double FIndicatorMargin = 0;
  QWidget* FRecalculateLayout = nullptr;
  QToolButton* FRecalculateButton = nullptr;
  bool FInterfaceLocked = false;
  bool FControlsLocked = false;
  int FThreadKinds = 0;
  // The settlement text the last worker started from.
  QString FSourceXML;
};

class TPodsumowanieScrollBox;
class TPodsumowanieGridPanelLayout;
class TPITFormul;

// The summary page of the tax year: a scroll box holding, in a one-column
// grid, the purpose of filing, the identification data and, per person,
// the deductions split between the PIT/O of the scale return and that of
// the PIT-28; above them its comparison table, made on first use. Sections
// are rebuilt, never reshaped: a refresh is FreeFrames then CreateFrames.
class TPodsumowanieFrame_2017 : public TPodsumowanieFrame {
  Q_OBJECT
 public:
  TPodsumowanieFrame_2017(QWidget* AOwner, IPodsumowaniePageHost* Host);
  ~TPodsumowanieFrame_2017() override;

  void UpdateHeight() override;
  void CreateFrames() override;
  void CreateThread() override;
  void UpdateThreadDilay() override;
  void FreeFrames() override;
  void LockControls() override;
  void UnlockControls() override;
  void ResetFocus() override;
  bool SetFocusControlByInterface(IDataTransferItem* DataTransferItem) override;
  void CancelComparison() override;
  // The open settlement's kind was changed elsewhere: the rows' ticks follow.
  void UpdateCheckBoxes();

  TPodsumowanieRowContainer* RowContainer() const { return FPodsumowanieRowContainer; }
  TPodsumowanieGridPanelLayout* PodzialKwotGrid() const { return FPodzialKwotGrid; }
  TPodsumowanieScrollBox* ScrollBox() const { return FScrollBoxPodzialKwot; }

  // The PIT/O annexes of a person's scale returns (A) and of the person's
  // PIT-28 (B), in the settlement's document order; in a joint settlement
  // the scale side is always the taxpayer's.
  static void CollectPITO(TRozliczenie& Rozliczenie, TKogoDanePIT Kogo, std::vector<TPITFormul*>& Skala,
                          std::vector<TPITFormul*>& Ryczalt);

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ResetGrid();
  void CreatePersonFrames(TKogoDanePIT Kogo);

  IPodsumowaniePageHost* FHost;
  class QVBoxLayout* FLayout = nullptr;
  TPodsumowanieScrollBox* FScrollBoxPodzialKwot = nullptr;
  TPodsumowanieGridPanelLayout* FPodzialKwotGrid = nullptr;
  TPodsumowanieRowContainer* FPodsumowanieRowContainer = nullptr;
};

