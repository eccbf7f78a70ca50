#pragma once

// The summary page as the main window knows it: an abstract frame whose
// operations the window calls (build and free the sections, start the
// comparison of settlement kinds, lock and reset the controls), and what the
// summary asks of the window in return (IPodsumowaniePageHost). The window
// implements the host; tests give a fake one.

#include <QDate>
#include <QWidget>

#include <memory>

class IDataTransferItem;
class IDocumentServices;
class TRozliczenie;
struct TFormatSettings;

// The main window's side of the summary. Everything is called on the main
// thread.
class IPodsumowaniePageHost {
 public:
  virtual ~IPodsumowaniePageHost() = default;
  // The open settlement, nullptr without one.
  virtual TRozliczenie* PodsumowanieRozliczenie() = 0;
  // The services the background copies of the settlement are made with
  // (they may serve several threads).
  virtual std::shared_ptr<IDocumentServices> PodsumowanieDocumentServices() = 0;
  // Whether the summary panel is shown.
  virtual bool PodsumowaniePanelVisible() = 0;
  // The window's counted interface lock.
  virtual void PodsumowanieLockInterface(bool Value) = 0;
  virtual void DeactiveAllFormulResize() = 0;
  // Replaces the open settlement by one read from settlement text.
  virtual void AssignRozliczenie(const QString& Xml) = 0;
  // Rebuilds the summary sections.
  virtual void UpdatePodsumowaniePodzialKwotFrame() = 0;
  virtual void RefreshMessagesFromAllForm() = 0;
  // The registry of the summary sections and their controls.
  virtual void LockPodsumowanieControls() = 0;
  virtual void UnlockPodsumowanieControls() = 0;
  virtual void FreePodsumowanieFrames() = 0;
  // The filing deadline of the scale returns, today's date, and the
  // program's format settings the deadline is written with.
  virtual QDate DataZlozeniaZeznSkalaMax() = 0;
  virtual QDate PodsumowanieToday() = 0;
  virtual const TFormatSettings& PodsumowanieFormatSettings() = 0;
  // Opens the report window of a settlement's summary report.
  virtual void ShowPodsumowanieRaport(const QString& RaportXML) = 0;
  virtual void TrimWorkingSet() = 0;
};

// The abstract summary page; every operation does nothing here.
class TPodsumowanieFrame : public QWidget {
  Q_OBJECT
 public:
  explicit TPodsumowanieFrame(QWidget* AOwner = nullptr) : QWidget(AOwner) {}

  virtual void UpdateHeight() {}
  virtual void CreateFrames() {}
  virtual void CreateThread() {}
  virtual void UpdateThreadDilay() {}
  virtual void FreeFrames() {}
  virtual void LockControls() {}
  virtual void UnlockControls() {}
  virtual void ResetFocus() {}
  virtual bool SetFocusControlByInterface(IDataTransferItem* /*DataTransferItem*/) { return false; }
  // Stops a running comparison of settlement kinds (the settlement changed
  // or the summary is left); nothing without one.
  virtual void CancelComparison() {}
};
