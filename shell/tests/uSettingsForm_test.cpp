// The program settings dialog and the internet-settings dialog over a
// settings module of a temporary store: the enabling rules, what "Zapisz"
// and "Zamknij" keep, the field history's clearing, the proxy modes and
// the refused ports.

#include "shell/uInternetSettingsForm.h"
#include "shell/uSettingsForm.h"

#include "shell/messagebox/uMessageBoxForm.h"
#include "shell/uFieldHistoryModule.h"
#include "shell/uSettingsModule.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>

#include "testing/TestEnvironment.h"

namespace uSettingsForm_test {

// Fixture for both dialogs. Its members are built in the order they are declared, so Folder must
// stay above Store, and Store above Settings. GoogleTest makes a new fixture object for each test,
// and so the stored values, the secrets and the system proxy of one test do not reach the next.
class SettingsDialogsTest : public ::testing::Test {
 protected:
  QString Folder = koltar::testing::MakeTempDir(QStringLiteral("settings"));
  // Shared and not owned by Settings alone, so a test can open a second TSettingsModule on the
  // same store and read back what a dialog kept.
  std::shared_ptr<TRegistryStore> Store =
      std::make_shared<TRegistryStore>(TRegistryStore::TLocation{QDir(Folder).filePath(QStringLiteral("reg.ini"))});
  TSettingsModule Settings{Store};
  std::shared_ptr<TMemorySecretStore> Secrets = std::make_shared<TMemorySecretStore>();
  TSystemProxyValues SystemProxy;

  // Each call gives fresh options over the same Secrets object and key, so a password saved by a
  // form is found by settings read later with other options. SystemProxy is read through `this`
  // when the function is called, not copied here, so the options must not be used after the
  // fixture is gone.
  TInternetSettingsOptions Options() {
    TInternetSettingsOptions o;
    o.Secrets = Secrets;
    o.SecretKey = QStringLiteral("test/InternetSettings");
    o.SystemProxy = [this] { return SystemProxy; };
    return o;
  }
  // Stores internet settings as the program would have saved them.
  void StoreInternet(const std::function<void(TVosk2LIBInternetSettings&)>& fill) {
    TVosk2LIBInternetSettings s(Options());
    fill(s);
    // Only the text form goes into the settings record; a password stays out of it and is read
    // back through Secrets.
    Settings.Pending().InternetSettings = s.asString();
    Settings.Save();
  }
  // Reads the saved record of Settings itself. Tests that want to see what a later start would
  // load open a new TSettingsModule on Store instead.
  TVosk2LIBInternetSettings StoredInternet() {
    TVosk2LIBInternetSettings s(Options());
    s.SetasString(Settings.Saved().InternetSettings);
    return s;
  }
};

// The first line holds the stored options, the second the enabled state expected from them when
// the form opens.
struct EnablingCase {
  bool AutoComplete, MoreThan, CheckVersion;
  bool MoreThanEnabled, LengthEnabled, DownloadEnabled;
};

class SettingsFormEnabling : public SettingsDialogsTest, public ::testing::WithParamInterface<EnablingCase> {};

TEST_P(SettingsFormEnabling, FollowsTheTickedOptions) {
  const EnablingCase& c = GetParam();
  // Saved before the form is built, because the first checks look at the state the form opens
  // with, before any tick changes.
  Settings.Pending().AutoComplete = c.AutoComplete;
  Settings.Pending().AutoCompleteMoreThan = c.MoreThan;
  Settings.Pending().CheckNewVersionOnStartup = c.CheckVersion;
  Settings.Save();
  TSettingsForm form(Settings, nullptr);
  EXPECT_EQ(form.cbAutoCompleteMoreThan->isEnabled(), c.MoreThanEnabled);
  EXPECT_EQ(form.sbAutoCompleteLength->isEnabled(), c.LengthEnabled);
  EXPECT_EQ(form.lAutoCompleteLength->isEnabled(), c.LengthEnabled);
  EXPECT_EQ(form.cbAutoDownloadNewVersion->isEnabled(), c.DownloadEnabled);
  // The rules hold when the user ticks the other way too.
  form.cbAutoComplete->setChecked(!c.AutoComplete);
  form.cbCheckNewVersionOnStartup->setChecked(!c.CheckVersion);
  // The length field follows cbAutoComplete alone. In the row with all options off, ticking
  // cbAutoComplete must enable the length although cbAutoCompleteMoreThan is still unticked.
  EXPECT_EQ(form.cbAutoCompleteMoreThan->isEnabled(), !c.AutoComplete);
  EXPECT_EQ(form.sbAutoCompleteLength->isEnabled(), !c.AutoComplete);
  EXPECT_EQ(form.cbAutoDownloadNewVersion->isEnabled(), !c.CheckVersion);
}

// The second row shows that the length stays enabled with MoreThan off, and the third that
// MoreThan being on does not enable anything while AutoComplete is off. CheckVersion changes
// between rows as well, and DownloadEnabled follows it and nothing else.
INSTANTIATE_TEST_SUITE_P(Options, SettingsFormEnabling,
                         ::testing::Values(EnablingCase{true, true, true, true, true, true},
                                           EnablingCase{true, false, false, true, true, false},
                                           EnablingCase{false, true, true, false, false, true},
                                           EnablingCase{false, false, false, false, false, false}));

TEST_F(SettingsDialogsTest, SettingsFormShowsTheTabsAndSavesOnlyOnZapisz) {
  TSettingsForm form(Settings, nullptr);
  ASSERT_EQ(form.PageControl->count(), 2);
  EXPECT_EQ(form.PageControl->tabText(0), QStringLiteral("Ogólne"));
  EXPECT_EQ(form.PageControl->tabText(1), QStringLiteral("Internet"));
  EXPECT_EQ(form.windowTitle(), QStringLiteral("Ustawienia programu"));
  // The store is new, so the form shows the default length.
  EXPECT_EQ(form.sbAutoCompleteLength->value(), 4);

  form.cbAutoCompleteMoreThan->setChecked(false);
  form.sbAutoCompleteLength->setValue(7);
  form.cbAutoComplete->setChecked(false);  // disables the length options, keeps their values
  form.cbTabStopOnResultFields->setChecked(true);
  form.cbShowCalloutMessagesWithFormulControl->setChecked(false);
  form.cbAutoDownloadNewVersion->setChecked(true);
  // Closing after the edits must leave the saved record at its defaults: AutoComplete still on,
  // TabStopOnResultFields still off.
  form.bClose->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_TRUE(Settings.Saved().AutoComplete);
  EXPECT_FALSE(Settings.Saved().TabStopOnResultFields);

  // The closed form object still holds its edited widgets, so the same edits can now be saved by
  // the other button. This shows that the button, and not the edits, decides what is kept.
  form.bSave->click();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  // A new module on the same store reads the values, so the checks do not rest on the record held
  // in Settings.
  const TSettingsRecord stored = TSettingsModule(Store).Saved();
  EXPECT_FALSE(stored.AutoComplete);
  // Options disabled by the unticked cbAutoComplete are stored with their own values: false and 7,
  // not the defaults true and 4.
  EXPECT_FALSE(stored.AutoCompleteMoreThan);
  EXPECT_EQ(stored.AutoCompleteLength, 7);
  EXPECT_TRUE(stored.TabStopOnResultFields);
  EXPECT_FALSE(stored.ShowCalloutMessagesWithFormulControl);
  EXPECT_TRUE(stored.AutoDownloadNewVersion);
  // Not touched in the form, so it keeps its default through the save.
  EXPECT_TRUE(stored.CheckNewVersionOnStartup);
}

TEST_F(SettingsDialogsTest, FieldHistoryIsClearedOnlyWhenConfirmedAndSaved) {
  TFieldHistoryModule history(&Settings);
  history.GetFieldSymbol(QStringLiteral("nazwisko"))->Add(QStringLiteral("Kowalska"));
  history.Save();
  // Without a stored history the later checks for an empty one would pass for no reason, so the
  // test stops here.
  ASSERT_FALSE(Settings.Saved().HistoryFields.isEmpty());
  {
    // The answers are used in the order they are queued: the first click gets "Nie", the second
    // "Tak". The inner block ends this script and its form before the next pair is made.
    TMessageBoxScript script;
    script.Answer(QStringLiteral("Nie")).Answer(QStringLiteral("Tak"));
    TSettingsForm form(Settings, &history);
    form.bClearFieldHistory->click();
    // Refusing leaves the request unset and the button usable. Confirming sets it and disables the
    // button, so the question is not asked twice; the clearing itself still waits for the save.
    EXPECT_FALSE(form.ClearFieldHistory());
    EXPECT_TRUE(form.bClearFieldHistory->isEnabled());
    form.bClearFieldHistory->click();
    EXPECT_TRUE(form.ClearFieldHistory());
    EXPECT_FALSE(form.bClearFieldHistory->isEnabled());
    ASSERT_EQ(script.Requests().size(), 2);
    EXPECT_EQ(script.Requests()[0].Title, QStringLiteral("Zeznawik PIT 2017"));
    EXPECT_EQ(script.Requests()[0].Text, QStringLiteral("Czy wyczyścić zapisane podpowiedzi?"));
    EXPECT_EQ(script.Requests()[0].Buttons, (QStringList{QStringLiteral("Tak"), QStringLiteral("Nie")}));
    form.bClose->click();
  }
  // The clearing was confirmed, but the form was closed without saving, so the history must still
  // be there.
  EXPECT_FALSE(Settings.Saved().HistoryFields.isEmpty());
  EXPECT_FALSE(history.StoredText().isEmpty());

  TMessageBoxScript script;
  script.Answer(QStringLiteral("Tak"));
  TSettingsForm form(Settings, &history);
  form.bClearFieldHistory->click();
  form.bSave->click();
  // Both the settings record and the history module must be empty after the save, as the text is
  // reachable through either.
  EXPECT_TRUE(Settings.Saved().HistoryFields.isEmpty());
  EXPECT_TRUE(history.StoredText().isEmpty());
}

TEST_F(SettingsDialogsTest, ProxyButtonOpensTheInternetDialog) {
  TSettingsForm form(Settings, nullptr);
  int opened = 0;
  // The callback is replaced by a counter, so the click opens no real dialog and the test does not
  // have to close one.
  form.ShowInternetSettings = [&] { ++opened; };
  form.bProxySettings->click();
  EXPECT_EQ(opened, 1);
}

TEST_F(SettingsDialogsTest, NoProxyShowsEmptyFieldsAndTheOwnProxyIsSavedAsTyped) {
  StoreInternet([](TVosk2LIBInternetSettings& s) { s.SetIgnoreProxy(true); });
  TInternetSettingsForm form(Settings, Options());
  EXPECT_TRUE(form.rbNoProxy->isChecked());
  // Each field is checked with its object name in the message, since a failure inside the loop
  // would not tell which field it was.
  for (QLineEdit* e : {form.eAddressHTTP, form.ePortHTTP, form.eAddressHTTPS, form.ePortHTTPS, form.eUserName,
                       form.ePassword}) {
    EXPECT_TRUE(e->text().isEmpty()) << qPrintable(e->objectName());
    EXPECT_FALSE(e->isEnabled()) << qPrintable(e->objectName());
  }
  EXPECT_TRUE(form.cbCopyHTTPToHTTPS->isChecked());
  EXPECT_FALSE(form.gbAdditional->isEnabled());
  EXPECT_EQ(form.ePassword->echoMode(), QLineEdit::Password);

  // Changing the mode acts at once on the open form: the http fields open up, still empty, while
  // the https pair stays locked as long as the copy box is ticked.
  form.rbSetAppProxy->setChecked(true);
  EXPECT_TRUE(form.eAddressHTTP->isEnabled());
  EXPECT_TRUE(form.eAddressHTTP->text().isEmpty());
  EXPECT_TRUE(form.gbAdditional->isEnabled());
  EXPECT_FALSE(form.eAddressHTTPS->isEnabled());  // the same as http
  // Typed as key events, as a user would enter them; the https address must follow the http one
  // while the box is ticked.
  QTest::keyClicks(form.eAddressHTTP, QStringLiteral("proxy.firma.pl"));
  QTest::keyClicks(form.ePortHTTP, QStringLiteral("8080"));
  EXPECT_EQ(form.eAddressHTTPS->text(), QStringLiteral("proxy.firma.pl"));
  form.eUserName->setText(QStringLiteral("jan"));
  form.ePassword->setText(QStringLiteral("tajne-haslo"));
  ASSERT_TRUE(form.bSaveClick());
  EXPECT_EQ(form.result(), QDialog::Accepted);

  const QString text = TSettingsModule(Store).Saved().InternetSettings;
  // Built with the same options as the form, because the password is not in the text and has to
  // come from Secrets under the same key.
  TVosk2LIBInternetSettings stored(Options());
  stored.SetasString(text);
  EXPECT_TRUE(stored.UseUserProxy());
  EXPECT_FALSE(stored.IgnoreProxy());
  EXPECT_EQ(stored.Proxy().FAddressHTTP, QStringLiteral("proxy.firma.pl"));
  EXPECT_EQ(stored.Proxy().FPortHTTP, QStringLiteral("8080"));
  EXPECT_TRUE(stored.Proxy().FSameSettings);  // one proxy for both
  EXPECT_EQ(stored.UserName(), QStringLiteral("jan"));
  EXPECT_EQ(stored.Password(), QStringLiteral("tajne-haslo"));  // from the secret store
  EXPECT_FALSE(stored.PlainText().contains(QStringLiteral("tajne-haslo")));
  // With value_or a missing secret becomes an empty string and fails the comparison, instead of
  // reading an empty optional.
  EXPECT_EQ(Secrets->Lookup(QStringLiteral("test/InternetSettings")).value_or(QString()),
            QStringLiteral("tajne-haslo"));
}

TEST_F(SettingsDialogsTest, OwnProxyIsShownAndUntickingKeepsOtherHttpsValues) {
  StoreInternet([](TVosk2LIBInternetSettings& s) {
    THTTPAddress a = THTTPAddress::Create(true);
    a.FAddressHTTP = QStringLiteral("p.local");
    a.FPortHTTP = QStringLiteral("3128");
    // The https pair is given the same values as http. The emptying checked further down depends
    // on the two being equal.
    a.FAddressHTTPS = QStringLiteral("p.local");
    a.FPortHTTPS = QStringLiteral("3128");
    s.SetProxy(a);
    s.SetUseUserProxy(true);
    s.SetUserName(QStringLiteral("ala"));
    s.SetPassword(QStringLiteral("kot"));
  });
  TInternetSettingsForm form(Settings, Options());
  EXPECT_TRUE(form.rbSetAppProxy->isChecked());
  EXPECT_EQ(form.eAddressHTTP->text(), QStringLiteral("p.local"));
  EXPECT_EQ(form.eUserName->text(), QStringLiteral("ala"));
  EXPECT_EQ(form.ePassword->text(), QStringLiteral("kot"));
  EXPECT_TRUE(form.cbCopyHTTPToHTTPS->isChecked());
  EXPECT_FALSE(form.ePortHTTPS->isEnabled());

  // Unticked with the https pair equal to http: emptied.
  form.cbCopyHTTPToHTTPS->setChecked(false);
  EXPECT_TRUE(form.eAddressHTTPS->isEnabled());
  EXPECT_TRUE(form.eAddressHTTPS->text().isEmpty());
  // Ticked again: the http pair is copied.
  form.cbCopyHTTPToHTTPS->setChecked(true);
  EXPECT_EQ(form.eAddressHTTPS->text(), QStringLiteral("p.local"));
  EXPECT_EQ(form.ePortHTTPS->text(), QStringLiteral("3128"));
  // The https pair holding other values when unticked: kept.
  form.eAddressHTTPS->setText(QStringLiteral("s.local"));
  form.ePortHTTPS->setText(QStringLiteral("8443"));
  form.cbCopyHTTPToHTTPS->setChecked(false);
  EXPECT_EQ(form.eAddressHTTPS->text(), QStringLiteral("s.local"));
  EXPECT_EQ(form.ePortHTTPS->text(), QStringLiteral("8443"));
  ASSERT_TRUE(form.bSaveClick());
  // The kept https values must reach the settings, and FSameSettings must turn false so that the
  // two pairs are read as separate.
  EXPECT_EQ(StoredInternet().Proxy().FAddressHTTPS, QStringLiteral("s.local"));
  EXPECT_FALSE(StoredInternet().Proxy().FSameSettings);
}

TEST_F(SettingsDialogsTest, SystemProxyIsShownDisabledAndClosingSavesNothing) {
  SystemProxy.ProxyEnable = 1;
  // One string holds address and port; the form shows it split at the colon, as "sys.proxy" and
  // "3129".
  SystemProxy.ProxyServer = QStringLiteral("sys.proxy:3129");
  StoreInternet([](TVosk2LIBInternetSettings& s) {
    // With both flags off neither "no proxy" nor the own proxy applies, which leaves the system
    // mode.
    s.SetIgnoreProxy(false);
    s.SetUseUserProxy(false);
  });
  const QString before = Settings.Saved().InternetSettings;
  TInternetSettingsForm form(Settings, Options());
  EXPECT_TRUE(form.rbSystemProxy->isChecked());
  EXPECT_EQ(form.eAddressHTTP->text(), QStringLiteral("sys.proxy"));
  EXPECT_EQ(form.ePortHTTP->text(), QStringLiteral("3129"));
  EXPECT_FALSE(form.eAddressHTTP->isEnabled());
  EXPECT_FALSE(form.cbCopyHTTPToHTTPS->isEnabled());
  // A real change of mode before closing, so the equal text at the end shows that the change was
  // dropped.
  form.rbNoProxy->setChecked(true);
  form.bClose->click();
  EXPECT_EQ(form.result(), QDialog::Rejected);
  EXPECT_EQ(TSettingsModule(Store).Saved().InternetSettings, before);
}

class InternetFormBadPort : public SettingsDialogsTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(InternetFormBadPort, IsNamedAndNothingIsSaved) {
  StoreInternet([](TVosk2LIBInternetSettings& s) { s.SetIgnoreProxy(true); });
  const QString before = Settings.Saved().InternetSettings;
  TInternetSettingsForm form(Settings, Options());
  form.rbSetAppProxy->setChecked(true);
  // Unticked so that https can have a port of its own. The http pair is valid, and so the message
  // can only be about the https port.
  form.cbCopyHTTPToHTTPS->setChecked(false);
  form.eAddressHTTP->setText(QStringLiteral("proxy"));
  form.ePortHTTP->setText(QStringLiteral("8080"));
  form.eAddressHTTPS->setText(QStringLiteral("proxy"));
  form.ePortHTTPS->setText(QString::fromUtf8(GetParam()));
  TMessageBoxScript script;
  EXPECT_FALSE(form.bSaveClick());
  ASSERT_EQ(script.Requests().size(), 1);
  EXPECT_TRUE(script.Requests()[0].Text.contains(QStringLiteral("port https")));
  EXPECT_TRUE(script.Requests()[0].Text.contains(QString::fromUtf8(GetParam()).trimmed()));
  EXPECT_NE(form.result(), QDialog::Accepted);
  // Checked in the open module and through a new one: a refused save must change neither the
  // record in memory nor the store.
  EXPECT_EQ(Settings.Saved().InternetSettings, before);
  EXPECT_EQ(TSettingsModule(Store).Saved().InternetSettings, before);
}

// "0" lies just below the valid range and "65536" just above its end, 65535. The others are not
// plain numbers: letters, a sign, a space between digits, and letters o that look like zeros.
INSTANTIATE_TEST_SUITE_P(Ports, InternetFormBadPort, ::testing::Values("abc", "0", "65536", "-1", "80 80", "8o8o"));

}  // namespace uSettingsForm_test

#include "shell/tests/MainWindowTesting.h"
#include "shell/uAbautForm.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace uSettingsForm_test {

// The modal window shown by `trigger`, closed as soon as it shows.
template <class Dialog>
bool OpensModally(QAction* action, const std::function<void(Dialog&)>& check = {}) {
  bool seen = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget())) {
      seen = true;
      if (check) check(*d);
      d->reject();
    }
  });
  // Started before the trigger, because a modal dialog runs its own event loop and trigger() comes
  // back only after the dialog has closed. The timer fires inside that loop, where the check runs
  // on the live dialog before reject() ends it.
  poll.start(10);
  action->trigger();
  return seen;
}

TEST(ProgramDialogsMenu, SettingsAndAboutOpenFromTheMainMenu) {
  shell_test::TMainWindowHost host(QStringLiteral("dialogs"));
  // Has to come before the actions are triggered, as it ties the dialogs to the main window.
  InstallProgramDialogs(*host.Window);
  QAction* settings = host.Window->CommandAction(QStringLiteral("miUstawienia"));
  QAction* about = host.Window->CommandAction(QStringLiteral("miAbout"));
  // A missing action stops the test here, since OpensModally calls trigger() on the pointer
  // without a check.
  ASSERT_NE(settings, nullptr);
  ASSERT_NE(about, nullptr);
  EXPECT_TRUE(OpensModally<TSettingsForm>(settings, [](TSettingsForm& f) {
    // Compared with the program's own saved value and not with a fixed number, so the test holds
    // whatever the settings contain.
    EXPECT_EQ(f.sbAutoCompleteLength->value(), Core->SettingsModule()->Saved().AutoCompleteLength);
  }));
  EXPECT_TRUE(OpensModally<TAbaut_Form>(about, [](TAbaut_Form& f) {
    EXPECT_EQ(f.lVersion->text(), QStringLiteral("wersja ") + Core->FileVersion());
  }));
}

}  // namespace uSettingsForm_test
