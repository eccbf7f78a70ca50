// The settlement area's tab strip (forms, summary, closing page), the
// messages panel with its counters and the jump to a message's place, and
// the three commands over the whole settlement: the error check, printing
// and sending.

#include "shell/uMainForm.h"

#include "document/URozliczenie.h"
#include "document/USendToEdek.h"
#include "formview/uColorUtils.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulSettings.h"
#include "formview/uMessagesPanel.h"
#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uMainFormItems.h"
#include "shell/uProgram.h"
#include "shell/uShellUtils.h"
#include "formview/tree/uFormulTree.h"
#include "questionnaire/ui/uZeznawik.h"
#include "shell/uZakonczenieTable.h"
#include "summary/uPodsumowanieControls.h"
#include "summary/uPodsumowanieFrame.h"
#include "summary/uPrintForm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// One level of the busy cursor for a block.
struct TCheckSendBusy {
  // Tied to scope, so the cursor level is given back on each early return and also when the block
  // is left by an exception.
  TCheckSendBusy() { BeginWaitCursor(); }
  ~TCheckSendBusy() { EndWaitCursor(); }
};

// Gives a null image while Core or its icons module is missing, so the buttons are still built
// then, with their captions and no picture.
QImage CheckSendIcon(const char* name) {
  if (!Core || !Core->IconsModule()) return {};
  return Core->IconsModule()->ImageByName(QLatin1String(name));
}

// Null while Core is missing, so callers test the result before using it.
TFormulSettings* CheckSendSettings() { return Core ? Core->FormulSettings() : nullptr; }

// Reads the colour as alpha, red, green, blue from the top byte down and turns alpha into a
// fraction of 1. For example 0x80FF0000 gives red 255, green 0, blue 0 and an alpha of 128 / 255,
// about 0.5.
QString ArgbCss(TAlphaColor c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg((c >> 16) & 0xFF)
      .arg((c >> 8) & 0xFF)
      .arg(c & 0xFF)
      .arg(((c >> 24) & 0xFF) / 255.0);
}

}  // namespace

// ---- set-up ----------------------------------------------------------------------------------

void TMainForm::BuildPodsumowanieAndCoDalej() {
  // The cast is unchecked, so rRozliczenie must already carry a QVBoxLayout when this runs. The
  // order of the addWidget calls on it is the order from top to bottom: summary, closing page,
  // then the messages panel added by BuildMessagesPanel.
  auto* area = static_cast<QVBoxLayout*>(rRozliczenie->layout());

  // The summary's host; its frames come with the summary.
  rPodsumowanie = new QWidget(rRozliczenie);
  rPodsumowanie->setObjectName(QStringLiteral("rPodsumowanie"));
  // PlaceMessagesPanel casts the host's layout to QVBoxLayout and inserts into it, so both this
  // page and rCoDalej need one from the start.
  new QVBoxLayout(rPodsumowanie);
  rPodsumowanie->hide();
  area->addWidget(rPodsumowanie, 1);

  // The closing page: its command bar, then the table of sent forms.
  rCoDalej = new QWidget(rRozliczenie);
  rCoDalej->setObjectName(QStringLiteral("rCoDalej"));
  auto* page = new QVBoxLayout(rCoDalej);
  page->setContentsMargins(10, 6, 10, 6);
  auto* bar = new QWidget(rCoDalej);
  bar->setObjectName(QStringLiteral("rPodsumowanieBottomToolBar"));
  auto* barLayout = new QHBoxLayout(bar);
  barLayout->setContentsMargins(0, 0, 0, 0);
  // Adds the button to the end of the bar, so the order of the calls is the order on screen. The
  // button is returned for the caller to connect, since the check has its own handler while the
  // others are bound to a menu command by name.
  const auto button = [&](const char* name, const QString& caption, const char* picture) {
    auto* b = new QToolButton(bar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setIcon(QIcon(QPixmap::fromImage(CheckSendIcon(picture))));
    b->setIconSize(QSize(32, 32));
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setFixedSize(97, 67);
    barLayout->addWidget(b);
    return b;
  };
  QToolButton* check = button("btnCheckErrorsRozliczenie", QStringLiteral("Sprawd\u017a b\u0142\u0119dy"), "Checked");
  connect(check, &QToolButton::clicked, this, Command(&TMainForm::CheckErrorsClick));
  BindCommandButton(button("btnSaveRozliczenie", QStringLiteral("Zapisz"), "Save"), QStringLiteral("miZapisz"));
  BindCommandButton(button("btnPrintRozliczenie", QStringLiteral("Drukuj"), "Print"), QStringLiteral("miDrukuj"));
  barLayout->addWidget(new QLabel(QStringLiteral("Lub"), bar));
  BindCommandButton(button("btnSendToEdekRozliczenie", QStringLiteral("Wy\u015blij"), "Letter"),
                    QStringLiteral("miWyslij"));
  barLayout->addStretch(1);
  page->addWidget(bar);
  ZakonczenieTableLayout = new QWidget(rCoDalej);
  ZakonczenieTableLayout->setObjectName(QStringLiteral("ZakonczenieTableLayout"));
  auto* tableLayout = new QVBoxLayout(ZakonczenieTableLayout);
  tableLayout->setContentsMargins(0, 0, 0, 0);
  FZakonczenieTable = new TZakonczenieTable(ZakonczenieTableLayout, this);
  tableLayout->addWidget(FZakonczenieTable);
  page->addWidget(ZakonczenieTableLayout);
  page->addStretch(1);
  rCoDalej->hide();
  area->addWidget(rCoDalej, 1);

  BuildMessagesPanel();
  // Connected only after both pages and the messages panel exist, because TabControlChange shows,
  // hides and moves them without testing the pointers.
  connect(rTabControl, &QTabBar::currentChanged, this, Command(&TMainForm::TabControlChange));
  UpdatePrintSendEnabled();
}

void TMainForm::BuildMessagesPanel() {
  // The counters of the toolbar.
  rMessageBackground = new QWidget(rMessageErrorsPanel);
  // The style sheet set in OnUpdateMessagePanel selects the widget by this object name; with
  // another name the coloured background would no longer apply.
  rMessageBackground->setObjectName(QStringLiteral("rMessageBackground"));
  auto* back = new QHBoxLayout(rMessageBackground);
  back->setContentsMargins(6, 1, 2, 1);
  lMessageLabel = new QLabel(QStringLiteral("B\u0142\u0119dy: 0, informacje: 0"), rMessageBackground);
  lMessageLabel->setObjectName(QStringLiteral("lMessageLabel"));
  back->addWidget(lMessageLabel);
  btnMessagesPanel = new QToolButton(rMessageBackground);
  btnMessagesPanel->setObjectName(QStringLiteral("btnMessagesPanel"));
  btnMessagesPanel->setToolTip(QStringLiteral("Poka\u017c/ukryj b\u0142\u0119dy"));
  btnMessagesPanel->setAutoRaise(true);
  btnMessagesPanel->setIcon(QIcon(QPixmap::fromImage(CheckSendIcon("ListDown"))));
  back->addWidget(btnMessagesPanel);
  rMessageErrorsPanel->layout()->addWidget(rMessageBackground);
  // The questionnaire's own line, shown while its tab is.
  rZeznawikMessageBackground = new QWidget(rMessageErrorsPanel);
  rZeznawikMessageBackground->setObjectName(QStringLiteral("rZeznawikMessageBackground"));
  auto* zback = new QHBoxLayout(rZeznawikMessageBackground);
  zback->setContentsMargins(6, 1, 2, 1);
  lZeznawikMessageLabel = new QLabel(QStringLiteral("B\u0142\u0119dy: 0, informacje: 0"), rZeznawikMessageBackground);
  lZeznawikMessageLabel->setObjectName(QStringLiteral("lZeznawikMessageLabel"));
  // Keeps Qt from reading the text as rich text, so characters such as "<" are shown as they are.
  lZeznawikMessageLabel->setTextFormat(Qt::PlainText);
  zback->addWidget(lZeznawikMessageLabel);
  btnZeznawikMessagesPanel = new QToolButton(rZeznawikMessageBackground);
  btnZeznawikMessagesPanel->setObjectName(QStringLiteral("btnZeznawikMessagesPanel"));
  btnZeznawikMessagesPanel->setToolTip(QStringLiteral("Poka\u017c/ukryj b\u0142\u0119dy"));
  btnZeznawikMessagesPanel->setAutoRaise(true);
  btnZeznawikMessagesPanel->setIcon(QIcon(QPixmap::fromImage(CheckSendIcon("ListDown"))));
  zback->addWidget(btnZeznawikMessagesPanel);
  rZeznawikMessageBackground->hide();
  rMessageErrorsPanel->layout()->addWidget(rZeznawikMessageBackground);
  connect(btnZeznawikMessagesPanel, &QToolButton::clicked, this, [this] {
    // Tested at each click, because the button is built here whether or not the questionnaire's
    // controls exist.
    if (FZeznawikControls) FZeznawikControls->MessagesButtonClick();
  });
  cbAllErrors = new QCheckBox(QStringLiteral("Poka\u017c wszystkie"), rMessageErrorsPanel);
  cbAllErrors->setObjectName(QStringLiteral("cbAllErrors"));
  // Set before the toggled signal is connected below, so loading the stored value doesn't run
  // cbAllErrorsChange, which would write the setting again and could open the panel.
  if (TFormulSettings* s = CheckSendSettings()) cbAllErrors->setChecked(s->CheckAllErrors());
  rMessageErrorsPanel->layout()->addWidget(cbAllErrors);
  connect(btnMessagesPanel, &QToolButton::clicked, this, Command(&TMainForm::btnMessagesPanelClick));
  connect(cbAllErrors, &QCheckBox::toggled, this, Command(&TMainForm::cbAllErrorsChange));
  // A change of the setting behind "Pokaż wszystkie" reaches the open
  // settlement, which is recalculated, and then the field and summary
  // controls with their messages.
  if (TFormulSettings* s = CheckSendSettings()) {
    // The hook is kept by the settings object and not by the form, so it holds a QPointer, which
    // turns null when the form is destroyed. It returns false when the form is gone or no
    // settlement is open, and true once the settlement has taken the value and been told to
    // recalculate.
    s->Hooks.TellSettlement = [self = QPointer<TMainForm>(this)](bool value) {
      TRozliczenie* r = self ? self->Rozliczenie() : nullptr;
      if (!r) return false;
      r->SetCheckAllErrors(value);
      r->ToCalculate();
      return true;
    };
    s->Hooks.RefreshControls = [] {
      RefreshFormulControls();
      RefreshPodsumowanieControls();
    };
  }

  // The panel, in the forms area until the summary or the closing page
  // takes it.
  rMessagesPanel = new QWidget(rRozliczenie);
  rMessagesPanel->setObjectName(QStringLiteral("rMessagesPanel"));
  auto* l = new QVBoxLayout(rMessagesPanel);
  l->setContentsMargins(0, 0, 0, 0);
  FMessagesPanel = new TMessagesPanel(rMessagesPanel, true);
  FMessagesPanel->setObjectName(QStringLiteral("FMessagesPanel"));
  l->addWidget(FMessagesPanel);
  // Limits the panel to between 60 and 200 pixels, so a long list can't push the page above it out
  // of the area.
  rMessagesPanel->setMinimumHeight(60);
  rMessagesPanel->setMaximumHeight(200);
  rMessagesPanel->hide();
  static_cast<QVBoxLayout*>(rRozliczenie->layout())->addWidget(rMessagesPanel);
  FMessagesPanel->OnClickFormulMessage = [this](QObject* label, TFormulMessage* m) { MessageClick(label, m); };
  FMessagesPanel->OnUpdatePanel = [this] { OnUpdateMessagePanel(FMessagesPanel); };

  FMessageClickTimer = new QTimer(this);
  FMessageClickTimer->setObjectName(QStringLiteral("FMessageClickTimer"));
  FMessageClickTimer->setInterval(10);
  // The timer repeats, so the handler has to stop it itself; MessageClickTimerTimer does that
  // first.
  FMessageClickTimer->setSingleShot(false);
  connect(FMessageClickTimer, &QTimer::timeout, this, Command(&TMainForm::MessageClickTimerTimer));
}

// Moves the one shared panel between the three pages: last in the forms area, first on the summary
// and the closing page. The host must have a QVBoxLayout. The top margin is used only on the
// latter two, as the forms area takes no margins.
void TMainForm::PlaceMessagesPanel(QWidget* host, int top) {
  auto* target = static_cast<QVBoxLayout*>(host->layout());
  if (rMessagesPanel->parentWidget() != host) rMessagesPanel->setParent(host);
  // Taken out first even when the host stays the same, so that adding it again moves the panel
  // instead of leaving a second layout item for it.
  target->removeWidget(rMessagesPanel);
  if (host == rRozliczenie) {
    target->addWidget(rMessagesPanel);
    rMessagesPanel->layout()->setContentsMargins(0, 0, 0, 0);
  } else {
    target->insertWidget(0, rMessagesPanel);
    rMessagesPanel->layout()->setContentsMargins(10, top, 10, 0);
  }
  // setParent hides a widget, so after a move the panel has to be shown again. SetMessagesVisible
  // notices this although the wanted state is unchanged, because it also compares the panel's real
  // visibility.
  SetMessagesVisible(FMessagessVisible);
}

// ---- tabs ------------------------------------------------------------------------------------

void TMainForm::TabControlChange() {
  TCheckSendBusy busy;
  if (FPodsumowanieFrame) FPodsumowanieFrame->ResetFocus();
  const TShownTab tab = ShownTab();
  if (tab == TShownTab::Podsumowanie) {
    SetCoDalejVisible(false);
    SetPodsumowanieVisible(true);
  } else if (tab == TShownTab::CoDalej) {
    SetPodsumowanieVisible(false);
    SetCoDalejVisible(true);
  } else {
    SetPodsumowanieVisible(false);
    SetCoDalejVisible(false);
    if (tab == TShownTab::Rozliczenie && FRozliczenieVisible) {
      UpdateFormulTree();
      OpenAddFormulMenu();
    }
  }
  // The forms area stands only under its own tab.
  if (sLeftContentSplitter) sLeftContentSplitter->setVisible(tab == TShownTab::Rozliczenie);
  UpdatePrintSendEnabled();
}

namespace {

// The settlement's two message switches, then a recalculation and the
// refresh of the field controls and messages.
void SetSummaryMessageSwitches(TRozliczenie* r, bool value) {
  if (TFormulSettings* s = CheckSendSettings()) {
    s->KomunikatyDanychIdentyfikacyjnychAktywne = value;
    s->KomunikatyNaZakladcePodsumowaniaAktywne = value;
  }
  // Without a settlement or its data set the settings above still take the value, but there is
  // nothing to recalculate and the controls are left alone.
  if (!r || !r->DataTransferSet()) return;
  r->DataTransferSet()->SetKomunikatyDanychIdentyfikacyjnychAktywne(value);
  r->DataTransferSet()->SetKomunikatyNaZakladcePodsumowaniaAktywne(value);
  // The switches are set before this call so that the messages it yields already follow them.
  r->DataTransferSet()->Calculate();
  RefreshFormulControls();
}

}  // namespace

// Shows or leaves the summary. Turning it on first turns off a shown closing page, and
// SetCoDalejVisible does the same in the other direction. The two can't call each other endlessly,
// because each calls the other only when its own value is true, and then with false.
void TMainForm::SetPodsumowanieVisible(bool value) {
  TCheckSendBusy busy;
  if (value) {
    PostActiveFormulControl();
    if (FCoDalejVisible) SetCoDalejVisible(false);
  }
  FPodsumowanieVisible = value;
  rPodsumowanie->setVisible(value);
  ShowPodsumowaniePage(value);
  if (FRozliczenieVisible) SetArrowsVisible(!value && FArrowsVisibleFirst);
  // The message switches belong to both pages, so they stay on while either is shown; leaving one
  // page must not turn them off under the other.
  SetSummaryMessageSwitches(Rozliczenie(), value || FCoDalejVisible);
  // The forms get their controls and the messages panel back only if a settlement is shown and the
  // closing page doesn't hold the area.
  if (!value && FRozliczenieVisible && !FCoDalejVisible) {
    // The questionnaire tab keeps the forms' own controls at rest.
    const bool forms = ShownTab() != TShownTab::Zeznawik;
    rPagesSettings->setEnabled(forms);
    rFieldMenuPanel->setEnabled(forms);
    PlaceMessagesPanel(rRozliczenie, 0);
    if (QAction* a = CommandAction(QStringLiteral("miEdycja"))) a->setEnabled(true);
    if (QAction* a = CommandAction(QStringLiteral("miWidok"))) a->setEnabled(forms);
  } else if (value) {
    rPagesSettings->setEnabled(false);
    rFieldMenuPanel->setEnabled(false);
    PlaceMessagesPanel(rPodsumowanie, 6);
    // Called after the panel has moved and the message switches are on, so the summary lists
    // messages calculated with those switches.
    RefreshMessagesFromAllForm();
    for (const char* m : {"miEdycja", "miWidok"})
      if (QAction* a = CommandAction(QLatin1String(m))) a->setEnabled(false);
  }
}

// Shows or leaves the closing page. Leaving the summary on the way passes through the state of the
// forms: the panel goes back to rRozliczenie and the form controls are enabled for a moment. That
// is why the last part of this method disables them and moves the panel after that call.
void TMainForm::SetCoDalejVisible(bool value) {
  if (value) {
    if (FPodsumowanieVisible) SetPodsumowanieVisible(false);
    SetActivePITFormul(nullptr, false);
  }
  FCoDalejVisible = value;
  rCoDalej->setVisible(value);
  if (FRozliczenieVisible) SetArrowsVisible(!value && FArrowsVisibleFirst);
  // The table is built anew on each showing, so it reflects what the settlement holds at that
  // time.
  if (value) FZakonczenieTable->GenerateTable();
  SetSummaryMessageSwitches(Rozliczenie(), value || FPodsumowanieVisible);
  if (value) {
    rPagesSettings->setEnabled(false);
    rFieldMenuPanel->setEnabled(false);
    PlaceMessagesPanel(rCoDalej, 6);
    RefreshMessagesFromAllForm();
  } else if (!FPodsumowanieVisible && FRozliczenieVisible) {
    // Skipped when the summary is shown, which holds the panel itself.
    PlaceMessagesPanel(rRozliczenie, 0);
  }
  if (Core) Core->TrimWorkingSet();
}

// Printing and sending are offered only while a settlement is shown and a form tab is selected. It
// has to be called again after either changes, as nothing here watches them.
void TMainForm::UpdatePrintSendEnabled() {
  const bool formTab = FRozliczenieVisible && SelectedFormulTab() != nullptr;
  for (const char* m : {"miDrukuj", "miWyslij"})
    if (QAction* a = CommandAction(QLatin1String(m))) a->setEnabled(FRozliczenieVisible && formTab);
}

// ---- messages --------------------------------------------------------------------------------

void TMainForm::SetMessagesVisible(bool value) {
  if (value == FMessagessVisible && !FCreating && rMessagesPanel->isVisible() == (value && FMessagesPanel->Count() > 0))
    return;
  FMessagessVisible = value;
  rMessagesPanel->setVisible(value && FMessagesPanel->Count() > 0);
}

void TMainForm::btnMessagesPanelClick() {
  FMessagessVisibleByUser = !FMessagessVisible;
  // The picture is chosen from the state before the switch: a panel now open is about to close and
  // gets "ListDown". This line must therefore stay above SetMessagesVisible, which changes the
  // flag.
  btnMessagesPanel->setIcon(QIcon(QPixmap::fromImage(CheckSendIcon(FMessagessVisible ? "ListDown" : "ListUp"))));
  SetMessagesVisible(FMessagessVisibleByUser);
  if (Core) Core->TrimWorkingSet();
}

// Stores the setting first, then acts by tab. Under the questionnaire the value goes to the
// questionnaire itself; elsewhere ticking the box also opens the messages panel, while clearing it
// leaves the panel as it is.
void TMainForm::cbAllErrorsChange() {
  if (TFormulSettings* s = CheckSendSettings()) s->SetCheckAllErrors(cbAllErrors->isChecked());
  if (ShownTab() == TShownTab::Zeznawik) {
    if (auto* z = Core ? dynamic_cast<uZeznawik::TZeznawik*>(Core->Zeznawik()) : nullptr)
      z->SetAllErrors(cbAllErrors->isChecked());
  } else if (cbAllErrors->isChecked()) {
    FMessagessVisibleByUser = true;
    SetMessagesVisible(true);
  }
}

// Runs after the panel's list changes and ignores any object other than the form's own panel. The
// label counts mteInfo as information, leaves mteNull out and puts every other type under errors:
// three messages of other types, one mteInfo and one mteNull give 3 and 1.
void TMainForm::OnUpdateMessagePanel(QObject* panel) {
  auto* p = qobject_cast<TMessagesPanel*>(panel);
  if (!p || p != FMessagesPanel) return;
  int info = 0, others = 0;
  for (int i = 0; i < p->Count(); ++i) {
    const TMessageTypeEnum t = p->GetMessage(i)->MessageType;
    if (t == TMessageTypeEnum::mteInfo) ++info;
    else if (t != TMessageTypeEnum::mteNull) ++others;
  }
  lMessageLabel->setText(QStringLiteral("B\u0142\u0119dy: %1, informacje: %2").arg(others).arg(info));
  TMessageTypeRec rec;
  // With no messages, or a highest type that has no display record, the line goes back to its
  // plain look, so the colours of earlier messages don't linger.
  if (p->Count() == 0 || !GetMessageTypeRec(p->HighestMessageType(), rec)) {
    rMessageBackground->setStyleSheet(QString());
    lMessageLabel->setStyleSheet(QStringLiteral("color: black; font-size: 12px; font-weight: normal;"));
  } else {
    // The selector by name keeps the background and border on this widget; a bare rule would also
    // reach the label and the button inside it.
    rMessageBackground->setStyleSheet(
        QStringLiteral("#rMessageBackground { background: %1; border: 1px solid lightgrey; }").arg(ArgbCss(rec.BackGroundColor)));
    lMessageLabel->setStyleSheet(QStringLiteral("color: %1; font-size: %2px; font-weight: %3;")
                                     .arg(ArgbCss(rec.TextColor))
                                     .arg(rec.FontSize > 0 ? rec.FontSize : 12)
                                     .arg(rec.Bold ? QStringLiteral("bold") : QStringLiteral("normal")));
  }
  // Applies the user's choice again because the count may have gone to or from zero, which decides
  // whether the panel shows at all.
  SetMessagesVisible(FMessagessVisibleByUser);
}

// Only notes the target and lets the timer do the jump, so tabs and messages change after the
// click's own handling has returned. Restarting the timer means that of two quick clicks only the
// last is followed. A null message clears the target, and the timer then does no more than
// repaint.
void TMainForm::MessageClick(QObject*, TFormulMessage* message) {
  FMessageClickTimer->stop();
  FMessageClickFormulControl = message ? message->FormulControl : nullptr;
  FMessageClickPITFormul = message ? message->PITFormul : nullptr;
  FMessageClickOthersErrors = message ? message->OthersErrors : 0;
  FMessageClickTimer->start();
}

void TMainForm::MessageClickTimerTimer() {
  FMessageClickTimer->stop();
  TPITFormul* formul = FMessageClickPITFormul;
  TFormulControl* control = FMessageClickFormulControl;
  const int code = FMessageClickOthersErrors;
  // Copied and cleared before any work, because processEvents below can deliver another click;
  // clearing at the end would wipe the target that click had just stored.
  FMessageClickPITFormul = nullptr;
  FMessageClickFormulControl = nullptr;
  if (formul) {
    // The settlement may have lost the document since the click.
    TRozliczenie* r = Rozliczenie();
    // The stored pointer is only compared with the settlement's list here. It must not be
    // dereferenced before it is found there, as the form may have been deleted.
    if (!r || std::find(r->ALLPITFormulList().begin(), r->ALLPITFormulList().end(), formul) ==
                  r->ALLPITFormulList().end())
      return;
    // A box the summary shows gets the focus there; the forms show the rest.
    if (FPodsumowanieFrame && control) {
      const auto& shown = FormulControls();
      // The same rule holds for the control: it is looked up among the existing controls first,
      // and only then asked for its data item. If it isn't found, or the summary has no box for
      // that item, the jump goes on to the forms.
      if (std::find(shown.begin(), shown.end(), control) != shown.end() && control->DataTransferItem() &&
          FPodsumowanieFrame->SetFocusControlByInterface(control->DataTransferItem().get())) {
        if (ShownTab() != TShownTab::Podsumowanie) SetShownTab(TShownTab::Podsumowanie);
        return;
      }
    }
    if (ShownTab() != TShownTab::Rozliczenie) SetShownTab(TShownTab::Rozliczenie);
    // Asked again because the tab switch may not have taken place; selecting a form makes sense
    // only if the forms tab is really shown.
    if (ShownTab() == TShownTab::Rozliczenie) {
      TPITTabItem* before = SelectedFormulTab();
      SelectFormulTab(formul);
      // Lets the events of a changed form tab run before the control is searched for. The list of
      // controls is fetched after this call, since handling those events can change it.
      if (SelectedFormulTab() != before) QCoreApplication::processEvents();
      // The control still has to belong to the shown form view.
      if (control) {
        const auto& controls = FormulControls();
        if (std::find(controls.begin(), controls.end(), control) != controls.end())
          SetActiveFormulControl(control);
      }
    }
  } else if (code >= 1 && code <= 20) {
    // A message without a form leads to the settings by its code: 1 to 10 open them for
    // kogo_podatnika and 11 to 20 for kogo_malzonka, so code 12 gives kogo_malzonka with 12. Other
    // codes, 0 included, open nothing.
    if (ShowFormulSettingFormService)
      ShowFormulSettingFormService(code <= 10 ? kogo_podatnika : kogo_malzonka, code);
  }
  update();
}

void TMainForm::RefreshMessagesFromAllForm() {
  if (FFormulTree) FFormulTree->UpdateTree();
  SetActivePITFormul(nullptr, true);
  RefreshFormulMessages();
}

// ---- the error check -------------------------------------------------------------------------

bool TMainForm::CheckRozliczenieErrors(bool Silent, TPITFormul* Formul) {
  TCheckSendBusy busy;
  TRozliczenie* r = Rozliczenie();
  if (!r) return false;
  TFormulSettings* settings = CheckSendSettings();
  const TIntf<IDataTransferSet>& set = r->DataTransferSet();
  const bool savedIdent = set ? set->GetKomunikatyDanychIdentyfikacyjnychAktywne() : false;
  const bool savedSummary = set ? set->GetKomunikatyNaZakladcePodsumowaniaAktywne() : false;
  const bool savedAll = settings ? settings->CheckAllErrors() : r->GetCheckAllErrors();
  const bool savedFollow = settings ? settings->UpdateControlsOnCheckAllErrors : true;
  TPITFormul* withErrors = nullptr;
  bool errors = false;
  {
    // Every switch goes back as it was, also when the check raises.
    struct TRestore {
      TRozliczenie* R;
      TFormulSettings* S;
      bool Ident, Summary, All, Follow;
      // An exception leaving a destructor would end the program, so it is caught here. The order
      // matters: the switches go back first, then the recalculation brings the messages in line
      // with them, and the control updates are allowed again last, so that restoring the setting
      // happens while they are still off.
      ~TRestore() {
        try {
          if (R->DataTransferSet()) {
            R->DataTransferSet()->SetKomunikatyDanychIdentyfikacyjnychAktywne(Ident);
            R->DataTransferSet()->SetKomunikatyNaZakladcePodsumowaniaAktywne(Summary);
          }
          const bool current = S ? S->CheckAllErrors() : R->GetCheckAllErrors();
          if (current != All) {
            if (S) S->SetCheckAllErrors(All);
            R->SetCheckAllErrors(All);
          }
          if (R->DataTransferSet()) R->DataTransferSet()->Calculate();
          if (S) S->UpdateControlsOnCheckAllErrors = Follow;
        } catch (...) {
        }
      }
    } restore{r, settings, savedIdent, savedSummary, savedAll, savedFollow};
    // Must come before SetCheckAllErrors below, so that the short change for the check is made
    // with control updates off.
    if (settings) settings->UpdateControlsOnCheckAllErrors = false;
    if (set) {
      set->SetKomunikatyDanychIdentyfikacyjnychAktywne(true);
      set->SetKomunikatyNaZakladcePodsumowaniaAktywne(true);
    }
    if (settings) settings->SetCheckAllErrors(true);
    // Set on the settlement directly as well, which also covers running without settings.
    r->SetCheckAllErrors(true);
    if (set) set->Calculate();
    const TErrorWeightArray weights{DataTransfer::err_Low, DataTransfer::err_Mid, DataTransfer::err_High};
    // For one form the call returns the form that has the errors, which need not be the one passed
    // in; it is kept to select its tab later.
    if (Formul) {
      withErrors = Formul->IsErrorMessageFormul(weights, true);
      errors = withErrors != nullptr;
    } else {
      // Checks the forms of kogo_podatnika, then those of kogo_malzonka, and stops at the first
      // error, since only a yes or no is needed. A form with any other Kogo is not asked.
      for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka}) {
        for (TPITFormul* f : r->ALLPITFormulList())
          if (f->Kogo() == kogo && f->IsErrorMessage(weights, false)) {
            errors = true;
            break;
          }
        if (errors) break;
      }
    }
  }
  // The block above has ended, so the switches are already restored before any question is shown.
  if (!errors) return true;
  if (!Silent) {
    const QString answer =
        Ask(QStringLiteral("Uwaga: na rozliczeniu wyst\u0105pi\u0142y b\u0142\u0119dy.\r\n\r\nAby powr\u00f3ci\u0107 i "
                           "poprawi\u0107 b\u0142\u0119dy, naci\u015bnij \"Tak\"."),
            CheckSendIcon("Warning"), {QStringLiteral("Tak"), QStringLiteral("Nie")}, 0, 0);
    // Only "Nie" goes on despite the errors; a closed box stops.
    if (answer == u"Nie") return true;
    if (answer != u"Tak") return false;
  }
  if (Formul && withErrors) SelectFormulTab(GetMainPITFormul(withErrors));
  {
    // Blocked so that ticking the box doesn't run cbAllErrorsChange; its effects, the setting and
    // the opened panel, are carried out one by one below.
    const QSignalBlocker block(cbAllErrors);
    cbAllErrors->setChecked(true);
  }
  // Unlike the change made for the check, this one stays, so the messages just found remain listed
  // after the return.
  if (TFormulSettings* s = CheckSendSettings()) s->SetCheckAllErrors(true);
  if (!FMessagessVisibleByUser || !FMessagessVisible) {
    FMessagessVisibleByUser = true;
    btnMessagesPanel->setIcon(QIcon(QPixmap::fromImage(CheckSendIcon("ListUp"))));
    SetMessagesVisible(true);
  }
  SetShownTab(TShownTab::Podsumowanie);
  return false;
}

// Ticking the box first runs cbAllErrorsChange if it was clear, and the box stays ticked even when
// nothing is found. The check is silent, so a true result here can only mean that there are no
// errors; otherwise the check itself has already led the user to them.
void TMainForm::CheckErrorsClick() {
  cbAllErrors->setChecked(true);
  if (CheckRozliczenieErrors(true))
    Ask(QStringLiteral("Brak b\u0142\u0119d\u00f3w."), CheckSendIcon("Checked"), {QStringLiteral("Ok")});
}

// ---- printing and sending --------------------------------------------------------------------

void TMainForm::PrintRozliczenie() {
  TRozliczenie* r = Rozliczenie();
  if (!r) return;
  // The questionnaire's tab is left first, so the check and the printing start from the forms.
  if (ShownTab() == TShownTab::Zeznawik) SetShownTab(TShownTab::Rozliczenie);
  if (r->ALLPITFormulList().empty()) {
    Notice(QStringLiteral("Brak formularzy do wydruku."), CheckSendIcon("Info"));
    return;
  }
  if (!CheckRozliczenieErrors(false)) return;
  // A set PrintService takes the place of the built-in print form.
  if (PrintService) PrintService(r);
  else ShowPrintForm(r);
}

void TMainForm::SendRozliczenie() {
  TRozliczenie* r = Rozliczenie();
  // Refuses a second start while the same settlement is still being sent.
  if (!r || r->SendingToEdek()) return;
  if (ShownTab() == TShownTab::Zeznawik) SetShownTab(TShownTab::Rozliczenie);
  if (r->ALLPITFormulList().empty()) {
    Notice(QStringLiteral("Brak zezna\u0144 do wys\u0142ania."), CheckSendIcon("Info"));
    return;
  }
  // One form with a non-empty Alias is enough to go on; without any, the method ends before the
  // check and the question about saving.
  bool sendable = false;
  for (TPITFormul* f : r->ALLPITFormulList())
    if (!f->FormulSendNameRecord().Alias.isEmpty()) sendable = true;
  // The order counts: the error check comes before the question about saving, so a user who goes
  // back to correct errors isn't asked to save first.
  if (!sendable || !CheckRozliczenieErrors(false) || !AskSaveBeforeSend()) return;
  const bool sent = RunSendToEdek(*r);
  if (sent) RefreshFormulControls();
  // The closing page shown meanwhile shows the receipts just kept.
  if (FCoDalejVisible && Rozliczenie() == r) FZakonczenieTable->GenerateTable();
}

// Wraps the form's saving and its question as plain callbacks, so that a set SendService and the
// built-in SendToEdek use the same two. The latter also passes the settlement and a number, which
// the small wrappers drop. The callbacks hold this form, so it has to live until the sending
// returns.
bool TMainForm::RunSendToEdek(TRozliczenie& r) {
  const std::function<void()> save = [this] { SaveOnSend(); };
  const std::function<bool(const QString&)> askAbort = [this](const QString& text) { return AskAbortSend(text); };
  if (SendService) return SendService(r, save, askAbort);
  return SendToEdek(
      r, static_cast<TEkspedonWindowHandle>(winId()), [save](TRozliczenie*) { save(); },
      [askAbort](TRozliczenie*, int, const QString& text) { return askAbort(text); }, &ProgramSendToEdekLibraries());
}

QString TMainForm::MessageBoxTitle() const {
  return Core && Core->SettingsModule() ? Core->SettingsModule()->ApplicationName : QStringLiteral("Zeznawik PIT 2017");
}

// Returns true only when the settlement is unmodified and has a file name. A settlement never
// saved is therefore asked about even if nothing was changed. Any answer other than "Zapisz", a
// closed box included, stops the sending.
bool TMainForm::AskSaveBeforeSend() {
  TRozliczenie* r = Rozliczenie();
  if (!r) return false;
  if (!r->Modified() && !FCurrentFileName.isEmpty()) return true;
  const QString answer = Ask(QStringLiteral("W zeznaniu od ostatniego zapisu modyfikowano dane.\r\n\r\nCzy zapisa\u0107 "
                                            "zmienione dane?"),
                             CheckSendIcon("Info"), {QStringLiteral("Zapisz"), QStringLiteral("Anuluj")}, 0, 0);
  if (answer != u"Zapisz") return false;
  SaveCurrentRozliczenie();
  // Checked again instead of trusting the save, which may have failed or been given up. The
  // settlement is fetched anew for the same reason that r is not used: saving may have changed
  // which one is open.
  return Rozliczenie() && !Rozliczenie()->Modified() && !FCurrentFileName.isEmpty();
}

// The question is whether to break off, so the result runs against the method's name: true means
// "Nie", carry on. "Tak" and a closed box both give false.
bool TMainForm::AskAbortSend(const QString& Text) {
  const QString answer = Ask(Text + QStringLiteral("\r\nCzy przerwa\u0107?"), CheckSendIcon("Warning"),
                             {QStringLiteral("Tak"), QStringLiteral("Nie")}, 0, 0);
  return answer == u"Nie";
}

void TMainForm::SaveOnSend() { SaveCurrentRozliczenie(); }
