/*
 * Builds the settings dialog in code, fills it from the saved settings and writes it back in one
 * place. Data goes from Saved() through FillControls into the controls, and bSaveClick copies them
 * to Pending() before calling Save. Until then the controls hold the edits and a confirmed
 * clearing of the field history is only a flag, so closing the dialog drops both. Two small
 * handlers keep the dependent options enabled or disabled to match the boxes above them. The
 * functions at the end hook the dialogs to the main window and run this one modally.
 */
#include "shell/uSettingsForm.h"

#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uCore.h"
#include "shell/uDialogStyle.h"
#include "shell/uFieldHistoryModule.h"
#include "shell/uInternetSettingsForm.h"
#include "shell/uAbautForm.h"
#include "shell/uMainForm.h"
#include "shell/uSettingsModule.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Answers an empty icon when there is no core, no icons module or no image of that name, so the
// buttons then show their text alone and the form can be built without a core.
QIcon CoreIcon(const QString& name) {
  if (!Core || !Core->IconsModule()) return {};
  const QImage& image = Core->IconsModule()->ImageByName(name);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The left margin of 22 is the one the dependent rows below use, so notes and sub-options share
// one indent under their check box.
QLabel* Note(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setContentsMargins(22, 0, 0, 0);
  return l;
}

}  // namespace

// The order matters: the controls are made first, then connected, and filled last, because
// FillControls and the handlers use the control pointers without checking them. The widgets have
// Qt parents and are freed with the form.
TSettingsForm::TSettingsForm(TSettingsModule& Settings, TFieldHistoryModule* History, QWidget* parent)
    : TFormInternalOf<QDialog>(parent), FSettings(Settings), FHistory(History) {
  setObjectName(QStringLiteral("SettingsForm"));
  setWindowTitle(QStringLiteral("Ustawienia programu"));
  setModal(true);
  resize(478, 381);
  setStyleSheet(GradientButtonStyleSheet());

  auto* root = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  root->addWidget(PageControl, 1);

  // "Ogólne"
  auto* general = new QWidget(PageControl);
  auto* g = new QVBoxLayout(general);
  cbShowCalloutMessagesWithFormulControl =
      new QCheckBox(QStringLiteral("Wyświetlaj przy polach okienko informacyjne"), general);
  cbShowCalloutMessagesWithFormulControl->setObjectName(QStringLiteral("cbShowCalloutMessagesWithFormulControl"));
  g->addWidget(cbShowCalloutMessagesWithFormulControl);
  g->addWidget(Note(QStringLiteral("Okienka informacyjne zawierają m.in. komunikaty o błędach,"), general));
  g->addWidget(Note(QStringLiteral("treść notatek, zawartość sumatora."), general));
  g->addSpacing(8);
  cbAutoComplete = new QCheckBox(QStringLiteral("Używaj \"autopodpowiedzi\""), general);
  cbAutoComplete->setObjectName(QStringLiteral("cbAutoComplete"));
  g->addWidget(cbAutoComplete);
  auto* lengthRow = new QHBoxLayout;
  lengthRow->setContentsMargins(22, 0, 0, 0);
  cbAutoCompleteMoreThan = new QCheckBox(QStringLiteral("Zapamiętuj słowa dłuższe niż"), general);
  cbAutoCompleteMoreThan->setObjectName(QStringLiteral("cbAutoCompleteMoreThan"));
  sbAutoCompleteLength = new QSpinBox(general);
  sbAutoCompleteLength->setObjectName(QStringLiteral("sbAutoCompleteLength"));
  // The range also limits what a saved value can show: setValue moves 0 up to 1 and 150 down to
  // 99, and a later "Zapisz" stores the moved value.
  sbAutoCompleteLength->setRange(1, 99);
  lAutoCompleteLength = new QLabel(QStringLiteral("znaków."), general);
  lAutoCompleteLength->setObjectName(QStringLiteral("lAutoCompleteLength"));
  lengthRow->addWidget(cbAutoCompleteMoreThan);
  lengthRow->addWidget(sbAutoCompleteLength);
  lengthRow->addWidget(lAutoCompleteLength);
  lengthRow->addStretch(1);
  g->addLayout(lengthRow);
  auto* clearRow = new QHBoxLayout;
  clearRow->setContentsMargins(22, 0, 0, 0);
  bClearFieldHistory = new QPushButton(QStringLiteral("Wyczyść podpowiedzi"), general);
  bClearFieldHistory->setObjectName(QStringLiteral("bClearFieldHistory"));
  bClearFieldHistory->setIcon(CoreIcon(QStringLiteral("Delete")));
  clearRow->addWidget(bClearFieldHistory);
  clearRow->addStretch(1);
  g->addLayout(clearRow);
  g->addSpacing(8);
  cbTabStopOnResultFields =
      new QCheckBox(QStringLiteral("Zatrzymuj się na polach wyliczanych podczas naciskania klawisza \"TAB\" "), general);
  cbTabStopOnResultFields->setObjectName(QStringLiteral("cbTabStopOnResultFields"));
  g->addWidget(cbTabStopOnResultFields);
  g->addStretch(1);
  PageControl->addTab(general, QStringLiteral("Ogólne"));

  // "Internet"
  auto* internet = new QWidget(PageControl);
  auto* n = new QVBoxLayout(internet);
  cbCheckNewVersionOnStartup = new QCheckBox(QStringLiteral("Sprawdzaj dostępność nowszej wersji"), internet);
  cbCheckNewVersionOnStartup->setObjectName(QStringLiteral("cbCheckNewVersionOnStartup"));
  cbAutoDownloadNewVersion = new QCheckBox(QStringLiteral("Automatycznie pobieraj nowszą wersję"), internet);
  cbAutoDownloadNewVersion->setObjectName(QStringLiteral("cbAutoDownloadNewVersion"));
  auto* downloadRow = new QHBoxLayout;
  downloadRow->setContentsMargins(22, 0, 0, 0);
  downloadRow->addWidget(cbAutoDownloadNewVersion);
  n->addWidget(cbCheckNewVersionOnStartup);
  n->addLayout(downloadRow);
  n->addSpacing(12);
  auto* proxyRow = new QHBoxLayout;
  bProxySettings = new QPushButton(QStringLiteral("Ustawienia proxy"), internet);
  bProxySettings->setObjectName(QStringLiteral("bProxySettings"));
  bProxySettings->setIcon(CoreIcon(QStringLiteral("Settings")));
  proxyRow->addWidget(bProxySettings);
  proxyRow->addStretch(1);
  n->addLayout(proxyRow);
  n->addStretch(1);
  PageControl->addTab(internet, QStringLiteral("Internet"));

  // The bar.
  auto* bar = new QHBoxLayout;
  bar->addStretch(1);
  bSave = new QPushButton(QStringLiteral("Zapisz"), this);
  bSave->setObjectName(QStringLiteral("bSave"));
  bSave->setIcon(CoreIcon(QStringLiteral("Checked")));
  bClose = new QPushButton(QStringLiteral("Zamknij"), this);
  bClose->setObjectName(QStringLiteral("bClose"));
  bClose->setIcon(CoreIcon(QStringLiteral("Delete")));
  bar->addWidget(bSave);
  bar->addWidget(bClose);
  root->addLayout(bar);

  // As designed, the dependent options start disabled; filling enables them.
  cbAutoCompleteMoreThan->setEnabled(false);
  sbAutoCompleteLength->setEnabled(false);
  lAutoCompleteLength->setEnabled(false);
  cbAutoDownloadNewVersion->setEnabled(false);

  // The handlers take no argument and read the check boxes again, so the same function serves a
  // signal from either box and the direct call in FillControls.
  connect(cbAutoComplete, &QCheckBox::toggled, this, [this] { cbAutoCompleteChange(); });
  connect(cbAutoCompleteMoreThan, &QCheckBox::toggled, this, [this] { cbAutoCompleteChange(); });
  connect(cbCheckNewVersionOnStartup, &QCheckBox::toggled, this, [this] { cbCheckNewVersionOnStartupChange(); });
  connect(bClearFieldHistory, &QPushButton::clicked, this, [this] { bClearFieldHistoryClick(); });
  // The function is looked up at the click, not when connecting, so it can be assigned below and
  // replaced later; an empty one makes the button do nothing.
  connect(bProxySettings, &QPushButton::clicked, this, [this] {
    if (ShowInternetSettings) ShowInternetSettings();
  });
  connect(bSave, &QPushButton::clicked, this, [this] { bSaveClick(); });
  // Rejecting copies nothing to the pending settings, so the edits in the controls and the clear
  // flag go with the form.
  connect(bClose, &QPushButton::clicked, this, &QDialog::reject);
  ShowInternetSettings = [this] { ShowInternetSettingsForm(FSettings, this); };

  FillControls();
}

// Reads the saved record, not the pending one, so changes that wait in Pending() are not shown
// here. Disabled boxes are filled too: AutoCompleteMoreThan keeps its tick while AutoComplete is
// off, and saving preserves it.
void TSettingsForm::FillControls() {
  const TSettingsRecord& s = FSettings.Saved();
  cbShowCalloutMessagesWithFormulControl->setChecked(s.ShowCalloutMessagesWithFormulControl);
  cbAutoComplete->setChecked(s.AutoComplete);
  cbAutoCompleteMoreThan->setChecked(s.AutoCompleteMoreThan);
  sbAutoCompleteLength->setValue(s.AutoCompleteLength);
  cbTabStopOnResultFields->setChecked(s.TabStopOnResultFields);
  cbCheckNewVersionOnStartup->setChecked(s.CheckNewVersionOnStartup);
  cbAutoDownloadNewVersion->setChecked(s.AutoDownloadNewVersion);
  // setChecked emits toggled only when the state changes. A box that already has the saved state
  // sends no signal, so both handlers are called directly to bring the dependent controls in line.
  cbAutoCompleteChange();
  cbCheckNewVersionOnStartupChange();
}

void TSettingsForm::cbAutoCompleteChange() {
  cbAutoCompleteMoreThan->setEnabled(cbAutoComplete->isChecked());
  // Read after the line above has set it, so one tick drives the whole row: clearing
  // cbAutoComplete disables cbAutoCompleteMoreThan, length becomes false, and the spin box and its
  // label are disabled in the same call.
  const bool length = cbAutoCompleteMoreThan->isEnabled();
  sbAutoCompleteLength->setEnabled(length);
  lAutoCompleteLength->setEnabled(length);
}

void TSettingsForm::cbCheckNewVersionOnStartupChange() {
  cbAutoDownloadNewVersion->setEnabled(cbCheckNewVersionOnStartup->isChecked());
}

// Nothing is erased here. The answer is only remembered in FClearFieldHistory, and bSaveClick acts
// on it, so "Zamknij" after a "Tak" still leaves the history as it was.
void TSettingsForm::bClearFieldHistoryClick() {
  const QImage question =
      Core && Core->IconsModule() ? Core->IconsModule()->ImageByName(QStringLiteral("Question")) : QImage();
  const QString answer = TMessageBoxForm::Show(this, FSettings.ApplicationName,
                                               QStringLiteral("Czy wyczyścić zapisane podpowiedzi?"), question,
                                               {TMessageBoxButton::Create(QStringLiteral("Tak"), false, false, true),
                                                TMessageBoxButton::Create(QStringLiteral("Nie"), false, false, true)});
  // The message box answers with a button's caption, so this text must stay equal to the one given
  // to Create above. An answer other than "Tak" counts as a refusal.
  if (answer != QStringLiteral("Tak")) return;
  FClearFieldHistory = true;
  // The clearing is already noted, so the question is not offered again while this dialog is open.
  bClearFieldHistory->setEnabled(false);
}

// Only the fields shown in the dialog are set. The rest of the pending record, such as the window
// position, stays as other writers left it, and Save makes the whole record the saved one.
void TSettingsForm::bSaveClick() {
  TSettingsRecord& p = FSettings.Pending();
  p.ShowCalloutMessagesWithFormulControl = cbShowCalloutMessagesWithFormulControl->isChecked();
  p.AutoComplete = cbAutoComplete->isChecked();
  p.AutoCompleteMoreThan = cbAutoCompleteMoreThan->isChecked();
  // The spin box holds whole numbers, so the rounding changes nothing: 4 stays 4.
  p.AutoCompleteLength = int(std::lround(sbAutoCompleteLength->value()));
  p.TabStopOnResultFields = cbTabStopOnResultFields->isChecked();
  p.CheckNewVersionOnStartup = cbCheckNewVersionOnStartup->isChecked();
  p.AutoDownloadNewVersion = cbAutoDownloadNewVersion->isChecked();
  // Needs both the confirmed question and a history module; the form may be made without one, and
  // then the flag has no effect.
  if (FClearFieldHistory && FHistory) FHistory->Clear();
  FSettings.Save();
  accept();
}

// The lambdas capture nothing and find the core when they are called, so they do not depend on
// what exists at the time of installing.
void InstallProgramDialogs(TMainForm& window) {
  window.ShowSettingsForm = [] { ShowSettingsForm(); };
  window.ShowAboutForm = [] { ShowAboutForm(); };
}

// Does nothing without a core or its settings module, since the form keeps a reference to that
// module. The form lives on the stack: exec returns once it is accepted or rejected, and the form
// is freed at the end of the function.
void ShowSettingsForm() {
  if (!Core || !Core->SettingsModule()) return;
  TSettingsForm form(*Core->SettingsModule(), FieldHistory());
  CentreOverMainWindow(&form);
  form.exec();
}
