/*
 * Shows the modal proxy dialog and carries its values between the controls and a settings object
 * of its own. Changes the object reports come back through OnChange to FillControls, while the
 * radio buttons and the tick box write their flags to the object at once. Typed addresses, user
 * name and password go into it only in bSaveClick. FIsUpdating keeps the handlers quiet while the
 * controls are being filled. The program's settings are written only by a successful save, so
 * closing the dialog leaves them as they were.
 */
#include "shell/uInternetSettingsForm.h"

#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uCore.h"
#include "shell/uDialogStyle.h"
#include "shell/uSettingsModule.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Gives a null image when the core, its icon module or the name is missing.
QImage CoreImage(const QString& name) {
  return Core && Core->IconsModule() ? Core->IconsModule()->ImageByName(name) : QImage();
}

// A missing picture becomes an empty icon, so the button still shows its text.
QIcon CoreIcon(const QString& name) {
  const QImage image = CoreImage(name);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

QLineEdit* Edit(const char* name, QWidget* parent) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  return e;
}

}  // namespace

TInternetSettingsForm::TInternetSettingsForm(TSettingsModule& Settings, TInternetSettingsOptions Options,
                                             QWidget* parent)
    : TFormInternalOf<QDialog>(parent),
      FSettings(Settings),
      FInternetSettings(std::make_unique<TVosk2LIBInternetSettings>(std::move(Options))) {
  setObjectName(QStringLiteral("InternetSettingsForm"));
  setWindowTitle(QStringLiteral("Ustawienia internetowe"));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);
  resize(329, 343);
  setStyleSheet(GradientButtonStyleSheet());

  auto* root = new QVBoxLayout(this);
  PageControl = new QTabWidget(this);
  PageControl->setObjectName(QStringLiteral("PageControl"));
  root->addWidget(PageControl, 1);
  auto* page = new QWidget(PageControl);
  auto* p = new QVBoxLayout(page);
  gbProxy = new QGroupBox(QStringLiteral("Konfiguracja serwera proxy"), page);
  gbProxy->setObjectName(QStringLiteral("gbProxy"));
  p->addWidget(gbProxy);
  auto* g = new QGridLayout(gbProxy);
  rbNoProxy = new QRadioButton(QStringLiteral("Bez proxy"), gbProxy);
  rbNoProxy->setObjectName(QStringLiteral("rbNoProxy"));
  rbSystemProxy = new QRadioButton(QStringLiteral("Używaj systemowych ustawień proxy"), gbProxy);
  rbSystemProxy->setObjectName(QStringLiteral("rbSystemProxy"));
  rbSetAppProxy = new QRadioButton(QStringLiteral("Ustaw serwer proxy dla aplikacji"), gbProxy);
  rbSetAppProxy->setObjectName(QStringLiteral("rbSetAppProxy"));
  g->addWidget(rbNoProxy, 0, 0, 1, 2);
  g->addWidget(rbSystemProxy, 1, 0, 1, 2);
  g->addWidget(rbSetAppProxy, 2, 0, 1, 2);
  lAddressHTTP = new QLabel(QStringLiteral("Adres http"), gbProxy);
  lPortHTTP = new QLabel(QStringLiteral("Port http"), gbProxy);
  lAddressHTTPS = new QLabel(QStringLiteral("Adres https"), gbProxy);
  lPortHTTPS = new QLabel(QStringLiteral("Port https"), gbProxy);
  eAddressHTTP = Edit("eAddressHTTP", gbProxy);
  ePortHTTP = Edit("ePortHTTP", gbProxy);
  eAddressHTTPS = Edit("eAddressHTTPS", gbProxy);
  ePortHTTPS = Edit("ePortHTTPS", gbProxy);
  ePortHTTP->setMaximumWidth(70);
  ePortHTTPS->setMaximumWidth(70);
  g->addWidget(lAddressHTTP, 3, 0);
  g->addWidget(lPortHTTP, 3, 1);
  g->addWidget(eAddressHTTP, 4, 0);
  g->addWidget(ePortHTTP, 4, 1);
  cbCopyHTTPToHTTPS = new QCheckBox(QStringLiteral("Tak samo jak dla http"), gbProxy);
  cbCopyHTTPToHTTPS->setObjectName(QStringLiteral("cbCopyHTTPToHTTPS"));
  g->addWidget(cbCopyHTTPToHTTPS, 5, 0, 1, 2);
  g->addWidget(lAddressHTTPS, 6, 0);
  g->addWidget(lPortHTTPS, 6, 1);
  g->addWidget(eAddressHTTPS, 7, 0);
  g->addWidget(ePortHTTPS, 7, 1);
  gbAdditional = new QGroupBox(QStringLiteral("Dodatkowe ustawienia"), page);
  gbAdditional->setObjectName(QStringLiteral("gbAdditional"));
  p->addWidget(gbAdditional);
  auto* a = new QGridLayout(gbAdditional);
  lUserName = new QLabel(QStringLiteral("Nazwa użytkownika"), gbAdditional);
  lPassword = new QLabel(QStringLiteral("Hasło"), gbAdditional);
  eUserName = Edit("eUserName", gbAdditional);
  ePassword = Edit("ePassword", gbAdditional);
  ePassword->setEchoMode(QLineEdit::Password);
  a->addWidget(lUserName, 0, 0);
  a->addWidget(eUserName, 0, 1);
  a->addWidget(lPassword, 1, 0);
  a->addWidget(ePassword, 1, 1);
  // The stretch takes the spare height, so both groups stay at the top of the page.
  p->addStretch(1);
  PageControl->addTab(page, QStringLiteral("Proxy"));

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

  // A switch of choice toggles two buttons, one off and one on. Acting only on the one going on
  // gives a single call per switch.
  for (QRadioButton* rb : {rbNoProxy, rbSystemProxy, rbSetAppProxy})
    connect(rb, &QRadioButton::toggled, this, [this](bool on) {
      if (on) RadioButtonChange();
    });
  connect(cbCopyHTTPToHTTPS, &QCheckBox::toggled, this, [this] { cbCopyHTTPToHTTPSChange(); });
  // While "Tak samo jak dla http" is ticked the https pair follows the http one.
  for (QLineEdit* e : {eAddressHTTP, ePortHTTP})
    connect(e, &QLineEdit::textEdited, this, [this] {
      // Qt sends textEdited for typing but not for setText, so filling the boxes from code does
      // not come through here.
      if (FIsUpdating || !cbCopyHTTPToHTTPS->isChecked()) return;
      eAddressHTTPS->setText(eAddressHTTP->text());
      ePortHTTPS->setText(ePortHTTP->text());
    });
  connect(bSave, &QPushButton::clicked, this, [this] { bSaveClick(); });
  connect(bClose, &QPushButton::clicked, this, &QDialog::reject);

  // The handler must be in place before the saved text is loaded, since it is the way the loaded
  // values reach the controls.
  FInternetSettings->OnChange = [this](TVosk2LIBInternetSettings*) { FillControls(); };
  FInternetSettings->SetasString(FSettings.Saved().InternetSettings);
}

// The handler holds a pointer to this form, so it is removed before the controls go away.
TInternetSettingsForm::~TInternetSettingsForm() { FInternetSettings->OnChange = nullptr; }

// The https pair needs two conditions: the group enabled and the tick box clear. With enabled true
// and the box ticked, the http boxes are open and the https ones grey. The result depends on the
// tick, so callers set the box first.
void TInternetSettingsForm::EnableProxyControls(bool enabled) {
  // The boxes inside gbAdditional are listed along with it because a widget disabled on its own
  // stays disabled when its parent is enabled again.
  for (QWidget* w : std::initializer_list<QWidget*>{lAddressHTTP, lPortHTTP, eAddressHTTP, ePortHTTP, cbCopyHTTPToHTTPS,
                                                    gbAdditional, lUserName, lPassword, eUserName, ePassword})
    w->setEnabled(enabled);
  const bool https = enabled && !cbCopyHTTPToHTTPS->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lAddressHTTPS, lPortHTTPS, eAddressHTTPS, ePortHTTPS})
    w->setEnabled(https);
}

void TInternetSettingsForm::FillControls() {
  // Setting a radio button or the tick box below fires its toggled signal; the flag stops those
  // handlers from writing half-filled values back to the object, and stops a nested fill.
  if (FIsUpdating) return;
  FIsUpdating = true;
  TVosk2LIBInternetSettings& s = *FInternetSettings;
  // Ignoring the proxy wins over the user's own one; with neither flag set the system's proxy is
  // the choice.
  if (s.IgnoreProxy()) rbNoProxy->setChecked(true);
  else if (s.UseUserProxy()) rbSetAppProxy->setChecked(true);
  else rbSystemProxy->setChecked(true);
  if (s.UseUserProxy()) {
    const THTTPAddress proxy = s.Proxy();
    eAddressHTTP->setText(proxy.FAddressHTTP);
    ePortHTTP->setText(proxy.FPortHTTP);
    eAddressHTTPS->setText(proxy.FAddressHTTPS);
    ePortHTTPS->setText(proxy.FPortHTTPS);
    cbCopyHTTPToHTTPS->setChecked(proxy.FSameSettings);
    eUserName->setText(s.UserName());
    ePassword->setText(s.Password());
    EnableProxyControls(true);
  } else {
    eUserName->clear();
    ePassword->clear();
    // Without a proxy there is nothing to show, so the addresses are emptied and the box is
    // ticked.
    if (s.IgnoreProxy()) {
      for (QLineEdit* e : {eAddressHTTP, ePortHTTP, eAddressHTTPS, ePortHTTPS}) e->clear();
      cbCopyHTTPToHTTPS->setChecked(true);
    } else {
      // The system's proxy, shown as the user's environment gives it.
      const THTTPAddress sys = s.SysProxy();
      eAddressHTTP->setText(sys.FAddressHTTP);
      ePortHTTP->setText(sys.FPortHTTP);
      eAddressHTTPS->setText(sys.FAddressHTTPS);
      ePortHTTPS->setText(sys.FPortHTTPS);
      cbCopyHTTPToHTTPS->setChecked(sys.FSameSettings);
    }
    // Outside the user's own proxy the values are for reading only.
    EnableProxyControls(false);
  }
  FIsUpdating = false;
}

// The three choices give the flags (ignore, own) as follows: "Bez proxy" true and false, the
// system's proxy false and false, the application's proxy false and true. Both are never set
// together.
void TInternetSettingsForm::RadioButtonChange() {
  if (FIsUpdating) return;
  const bool none = rbNoProxy->isChecked();
  FInternetSettings->SetIgnoreProxy(none);
  FInternetSettings->SetUseUserProxy(rbSetAppProxy->isChecked() && !none);
  EnableProxyControls(rbSetAppProxy->isChecked());
}

void TInternetSettingsForm::cbCopyHTTPToHTTPSChange() {
  if (FIsUpdating) return;
  // The whole address record is read, changed in one field and set back, so the stored addresses
  // and ports stay as they are.
  THTTPAddress proxy = FInternetSettings->Proxy();
  proxy.FSameSettings = cbCopyHTTPToHTTPS->isChecked();
  FInternetSettings->SetProxy(proxy);
  if (cbCopyHTTPToHTTPS->isChecked()) {
    eAddressHTTPS->setText(eAddressHTTP->text());
    ePortHTTPS->setText(ePortHTTP->text());
  } else if (eAddressHTTPS->text() == eAddressHTTP->text() && ePortHTTPS->text() == ePortHTTP->text()) {
    // An https pair equal to the http one counts as a copy and is emptied for new input. With
    // "8080" in both port boxes but different addresses, the pair is kept.
    eAddressHTTPS->clear();
    ePortHTTPS->clear();
  }
  // Runs last because the new state of the tick decides whether the https boxes are open.
  EnableProxyControls(rbSetAppProxy->isChecked());
}

// Returns false with the dialog still open when a port is refused, and true once the settings are
// saved and the dialog accepted. The ports are checked before anything is written to the program's
// settings.
bool TInternetSettingsForm::bSaveClick() {
  TVosk2LIBInternetSettings& s = *FInternetSettings;
  // With neither of the other two buttons checked, the application's own proxy is taken as the
  // choice.
  const bool own = !rbNoProxy->isChecked() && !rbSystemProxy->isChecked();
  if (own) {
    const struct {
      QLineEdit* Edit;
      const char* Name;
    } ports[] = {{ePortHTTP, "http"}, {ePortHTTPS, "https"}};
    for (const auto& port : ports) {
      const QString text = port.Edit->text().trimmed();
      // An empty port is allowed. Other text must give a positive number, after trimming: " 8080 "
      // is read as "8080".
      if (text.isEmpty() || ProxyPortNumber(text) > 0) continue;
      TMessageBoxForm::Show(this, FSettings.ApplicationName,
                            QStringLiteral("Nieprawidłowy port %1: „%2”. Podaj liczbę od 1 do 65535.")
                                .arg(QString::fromLatin1(port.Name), text),
                            CoreImage(QStringLiteral("Error")),
                            {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
      port.Edit->setFocus();
      // With the whole text selected, the next key typed replaces it.
      port.Edit->selectAll();
      return false;
    }
  }
  s.SetIgnoreProxy(rbNoProxy->isChecked());
  s.SetUseUserProxy(own);
  // In the other two modes the boxes may show the system's proxy or nothing, so their contents are
  // not taken over as the user's own values.
  if (own) {
    THTTPAddress proxy = s.Proxy();
    proxy.FAddressHTTP = eAddressHTTP->text().trimmed();
    proxy.FPortHTTP = ePortHTTP->text().trimmed();
    proxy.FAddressHTTPS = eAddressHTTPS->text().trimmed();
    proxy.FPortHTTPS = ePortHTTPS->text().trimmed();
    proxy.FSameSettings = cbCopyHTTPToHTTPS->isChecked();
    s.SetProxy(proxy);
    // Unlike the addresses and ports, the user name and password are taken untrimmed, as spaces
    // may belong to them.
    s.SetUserName(eUserName->text());
    s.SetPassword(ePassword->text());
  }
  FSettings.Pending().InternetSettings = s.asString();
  FSettings.Save();
  // A password that could not be stored brings only a warning. The other settings are already
  // saved by then, and the dialog closes as after any save.
  if (!s.PasswordStored())
    TMessageBoxForm::Show(this, FSettings.ApplicationName, s.PasswordError(), CoreImage(QStringLiteral("Warning")),
                          {TMessageBoxButton::Create(QStringLiteral("Ok"), false, true, true)});
  accept();
  return true;
}

void ShowInternetSettingsForm(TSettingsModule& settings, QWidget* parent) {
  // The form lives on the stack and exec blocks until it is closed, so nothing is left to delete.
  TInternetSettingsForm form(settings, ProgramInternetSettingsOptions(), parent);
  if (!parent) CentreOverMainWindow(&form);
  form.exec();
}

void ShowInternetSettingsForm() {
  // Does nothing when the core or its settings module is missing.
  if (Core && Core->SettingsModule()) ShowInternetSettingsForm(*Core->SettingsModule());
}
