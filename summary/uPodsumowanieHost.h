#pragma once

// The main window as the summary's sections and bound controls see it; the
// main window implements it and installs itself, so the summary does not
// link the program. Without a host (tests, a window of its own) the
// controls still write their items; nothing is recalculated and the
// section counter is the registry's own.

#include <QList>

class QWidget;
class TRozliczenie;

class IPodsumowanieHost {
 public:
  // The window that parents the controls' callouts.
  virtual QWidget* PodsumowanieOwnerForm() = 0;
  // The summary tab's focusable controls (Tab moves among them by Tag).
  virtual QList<QWidget*>& PodsumowanieTabControlList() = 0;
  // The counter of section frames on the summary page.
  virtual int PodsumowanieTabFrameIndex() const = 0;
  virtual void SetPodsumowanieTabFrameIndex(int Value) = 0;
  // The questionnaire tab is the checked tab.
  virtual bool PodsumowanieZeznawikVisible() = 0;
  // A summary control wrote its item while the questionnaire is shown: the
  // questionnaire's set recalculates, its model updates, and the form view
  // (when the questionnaire shows a form) or the questionnaire's controls
  // refresh.
  virtual void PodsumowanieZeznawikRecalculate() = 0;
  // The open settlement; nullptr when none.
  virtual TRozliczenie* PodsumowanieRozliczenie() = 0;
  // The delayed refresh of the comparison tables after a change on the
  // summary tab.
  virtual void UpdatePodsumowanieTablesKwotyNewDilay() = 0;
  virtual void UpdatePodsumowanieTablesKwotyNewDilayFrame() = 0;
  // The nested busy cursor.
  virtual void PodsumowanieBeginWaitCursor() = 0;
  virtual void PodsumowanieEndWaitCursor() = 0;

 protected:
  virtual ~IPodsumowanieHost() = default;
};

// The installed host, nullptr when none.
IPodsumowanieHost* PodsumowanieHost();
void SetPodsumowanieHost(IPodsumowanieHost* Host);
