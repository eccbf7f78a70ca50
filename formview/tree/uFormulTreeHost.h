#pragma once

// What the forms tree and its menus ask of the main window, the form view
// and the questionnaire. The main window gives the real services; most
// defaults do nothing (no settlement, no tabs) and tests replace what they
// look at. The help menu and the questionnaire's payer's form have no
// default: every host says what its link and its payers' forms show.

#include "formview/uColorUtils.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QApplication>
#include <QString>

class TRozliczenie;
class TPITFormul;

// The questionnaire's form kinds the tree can show.
enum class TZeznawikFormulType { fwtPIT11, fwtPITR, fwtPIT8C, fwtPIT40 };

class IFormulTreeHost {
 public:
  virtual ~IFormulTreeHost() = default;

  // The open settlement, none when no settlement is open.
  virtual TRozliczenie* Rozliczenie() { return nullptr; }
  virtual QString ApplicationName() { return QStringLiteral("Zeznawik PIT 2017"); }

  // The main window's nested interface lock.
  virtual void LockInterface() {}
  virtual void UnlockInterface() {}
  virtual void BeginWaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  virtual void EndWaitCursor() { QApplication::restoreOverrideCursor(); }

  // The active field control gives up its focus, and takes it back.
  virtual void ActiveControlDropFocus() {}
  virtual void ActiveControlRestoreFocus() {}
  // Every messages panel is emptied; every field control and the messages
  // are refreshed from the settlement.
  virtual void ClearMessagesPanels() {}
  virtual void RefreshFieldControls() {}
  // The document of the active form tab, none without one.
  virtual TPITFormul* ActiveFormul() { return nullptr; }
  // The most severe message among the document's items.
  virtual TMessageTypeEnum FormHighestMessageType(TPITFormul*) { return TMessageTypeEnum::mteNull; }

  // The main window's form tabs.
  virtual void SetDeletingFormul(bool) {}
  virtual int FormulTabIndex() { return -1; }
  virtual int FormulTabCount() { return 0; }
  virtual void SetFormulTabIndex(int) {}
  virtual void DeleteAllFormulTabs() {}

  // The help subsystem's menu of legal texts by identifier, one per line.
  virtual void ShowHelpMenuPodstawaPrawna(const QString& Title, const QString& Ids) = 0;
  // The questionnaire's PIT-40A/11A choice: 0 cancelled, 1 PIT-40A, 2 PIT-11A.
  virtual int ShowPIT40A11ADialog() { return 0; }
  // The main window shows the questionnaire on the person's last form of
  // the kind (its main frame's timers stopped first).
  virtual void ShowZeznawikLastFormul(TZeznawikFormulType Type, TKogoDanePIT Kogo) = 0;
};

// The host of a tree made without one: no settlement, no help, no
// questionnaire.
IFormulTreeHost& DefaultFormulTreeHost();
