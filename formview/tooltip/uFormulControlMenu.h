#pragma once

// A box's tools: its context menu (clipboard commands, the pickers, the
// sumator, the note, the calculation lock, help), the pickers that fill
// the box and its related boxes, its help sources and the PIT-11 questions
// and guide. Every modal window is opened with the active box's focus
// given up and given back afterwards.

#include "platform/Currency.h"

#include <QString>
#include <QStringList>

#include <functional>

class QAction;
class QWidget;
class TFormulControl;
class TPopupMenuControl;

// What the work-cost guide gives back to a PIT-11.
struct TWorkCostGuideResult {
  Currency Tickets;        // the tickets' amount (in: the box's)
  bool Computed = false;   // the costs were computed
  Currency Costs;          // the costs due
  bool MoreThanOne = false;
  bool Commuting = false;
};

// The legal-text look-ups of the program for an analytic identifier of a
// form document's box ("" when there is none); without them no box has a
// legal basis or additional information.
struct TFormulHelpLookups {
  std::function<QString(const QString& analytic, TFormulControl* control)> PodstawaPrawna;
  std::function<QString(const QString& analytic, TFormulControl* control)> PlikiPomocy;
  // The PIT-11 work-cost guide, given the tickets' amount in `result`;
  // true when it closed with OK, `result` then holding what it gives back.
  std::function<bool(TFormulControl* control, TWorkCostGuideResult& result)> WorkCostGuide;
  // A PIT-R annex was added to a PIT-11 (the questionnaire or the forms
  // tree follow).
  std::function<void(TFormulControl* control)> PITRAdded;
};
TFormulHelpLookups& FormulHelpLookups();

// The help sources of a box.
struct THelpFilesRecord {
  QString Broszura;
  QString PodstawaPrawna;
  QString PlikiPomocy;
  QString IMGTitle;
  QStringList IMGFiles;
};

// The context menu of `control`, rebuilt (one menu for every box).
TPopupMenuControl* UpdatePopupMenuControl(TFormulControl* control);

void ShowCalendarTooltip(TFormulControl* control);
void ShowMonthTooltip(TFormulControl* control);
void ShowYearTooltip(TFormulControl* control);
void ShowListTooltip(TFormulControl* control);
// Writes `text` into the box of the same form document whose analytic is
// `analytic` (any case) and commits it; none such: nothing.
void SetRelatedFieldText(TFormulControl* control, const QString& analytic, const QString& text);
// The sumator and note windows of the box, the active box's focus given
// up while they are open and given back after.
void ShowSumatorWindow(TFormulControl* control);
void ShowNoteWindow(TFormulControl* control);
void ToggleLock(TFormulControl* control);
void ToggleChecked(TFormulControl* control);
void CloseFieldEdit(TFormulControl* control);

// The help sources, looked up once per box (an analytic without a legal
// basis of its own tries its parents, at most 51 tries).
const THelpFilesRecord& LoadHelpFiles(TFormulControl* control);
int HelpFilesCount(TFormulControl* control);
bool HasHelpFiles(TFormulControl* control);
// One source opens directly (also from the keyboard: no button); with
// several and a button, a menu of them pops up under the button.
void ShowHelpFiles(TFormulControl* control, QWidget* button);
void ShowBroszura(TFormulControl* control);
void ShowPodstawaPrawna(TFormulControl* control);
void ShowPlikiPomocy(TFormulControl* control);
void ShowIMGHelp(TFormulControl* control);
// A help archive's page, its tags expanded, under "Dodatkowe informacje".
void ShowHelpHTML(const QString& resourceName, const QString& pageName);
void AskAttachPITR(TFormulControl* control);
// Chooses the buttons of the box's strip (help, calendar, lock, sumator,
// note, list) and shows it while the box is focused or under the pointer,
// else hides it.
void UpdateTooltipPopup(TFormulControl* control);
void ShowWorkCostGuide(TFormulControl* control);

// The menu's items for the tests: the menu shown last.
TPopupMenuControl* FormulPopupMenu();
// Sets the field control's tools (menu, help, PIT-11 question and guide).
void InstallFormulControlTools();
