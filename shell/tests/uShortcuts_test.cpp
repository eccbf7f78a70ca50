// The program's shortcuts in a temporary XDG home, and the uninstall path.

#include "shell/uShortcuts.h"

#include "shell/uSettingsModule.h"
#include "shell/uStartParams.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "testing/TestEnvironment.h"

namespace uShortcuts_test {

// HOME and the XDG folders pointed at a fresh temporary folder while alive.
class TemporaryXdgHome {
 public:
  // The old values are saved before the first qputenv, or the destructor would put the temporary
  // paths back.
  TemporaryXdgHome() : Home(koltar::testing::MakeTempDir(QStringLiteral("xdg"))) {
    for (const char* name : kNames) {
      // qgetenv gives an empty array both for an unset and for an empty variable, so whether it
      // was set is kept separately.
      Saved.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
    }
    // HOME is changed too, since the desktop folder lies directly below it and not in an XDG
    // folder.
    qputenv("HOME", QFile::encodeName(Home));
    qputenv("XDG_DATA_HOME", QFile::encodeName(Home + QStringLiteral("/.local/share")));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(Home + QStringLiteral("/.config")));
  }
  ~TemporaryXdgHome() {
    for (const auto& s : Saved) {
      if (s.Set) qputenv(s.Name, s.Value);
      else qunsetenv(s.Name);
    }
  }
  // Moves the desktop folder through the user's folder list.
  void MoveDesktop(const QString& relative) const {
    QDir().mkpath(Home + QStringLiteral("/.config"));
    QFile f(Home + QStringLiteral("/.config/user-dirs.dirs"));
    // A failed assertion returns only from this function; the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // "$HOME" is written as it stands, for the reader of the list to expand: "Pulpit" gives the
    // line XDG_DESKTOP_DIR="$HOME/Pulpit".
    f.write("XDG_DESKTOP_DIR=\"$HOME/" + relative.toUtf8() + "\"\n");
  }

  const QString Home;

 private:
  // A variable that the constructor overrides has to be listed here, or it is not restored.
  static constexpr const char* kNames[] = {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME"};
  struct Var {
    const char* Name;
    QByteArray Value;
    bool Set;
  };
  std::vector<Var> Saved;
};

const QString kName = QStringLiteral("Zeznawik PIT 2017");

TEST(ProgramShortcuts, CreatedFoundAndDeletedInTheXdgFolders) {
  TemporaryXdgHome home;
  EXPECT_EQ(DesktopShortcutFolder(), home.Home + QStringLiteral("/Desktop/"));
  EXPECT_EQ(StartMenuShortcutFolder(), home.Home + QStringLiteral("/.local/share/applications/Zeznawik PIT/"));
  // The space in the path matters: Exec needs quotes around the program, while Path takes the
  // folder as it is.
  const QString target = QStringLiteral("/opt/zeznawik pit/Koltar2017");
  ASSERT_TRUE(CreateProgramShortcuts(target, kName, QStringLiteral("Rozliczenie PIT za 2017"), true, true));
  const QString desktopFile = home.Home + QStringLiteral("/Desktop/Zeznawik PIT 2017.desktop");
  ASSERT_TRUE(QFileInfo(desktopFile).isFile());
  QFile f(desktopFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nName=Zeznawik PIT 2017\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/zeznawik pit/Koltar2017\"\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nPath=/opt/zeznawik pit\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nComment=Rozliczenie PIT za 2017\n")));

  bool onDesktop = false, inMenu = false;
  // Both flags start false, so a true result must have been written by the call.
  FindProgramShortcuts(kName, onDesktop, inMenu);
  EXPECT_TRUE(onDesktop);
  EXPECT_TRUE(inMenu);

  DeleteProgramShortcuts(kName, true, true);
  FindProgramShortcuts(kName, onDesktop, inMenu);
  EXPECT_FALSE(onDesktop);
  EXPECT_FALSE(inMenu);
  DeleteProgramShortcuts(kName, false, true);  // the folder made by the find goes again
  EXPECT_FALSE(QFileInfo::exists(StartMenuShortcutFolder()));
}

TEST(ProgramShortcuts, DeletingLeavesAMenuFolderWithOtherFiles) {
  TemporaryXdgHome home;
  ASSERT_TRUE(CreateProgramShortcuts(QStringLiteral("/opt/k/Koltar2017"), kName, {}, true, false));
  // The shortcut was made for the desktop only, so the menu folder is created by hand to hold a
  // foreign file.
  QDir().mkpath(StartMenuShortcutFolder());
  QFile other(StartMenuShortcutFolder() + QStringLiteral("Pomoc.desktop"));
  ASSERT_TRUE(other.open(QIODevice::WriteOnly));
  other.close();
  DeleteProgramShortcuts(kName, true, true);
  EXPECT_FALSE(QFileInfo::exists(DesktopShortcutFolder() + ShortcutFileName(kName)));
  EXPECT_TRUE(QFileInfo(StartMenuShortcutFolder() + QStringLiteral("Pomoc.desktop")).isFile());
}

TEST(ProgramShortcuts, FollowsAMovedDesktop) {
  TemporaryXdgHome home;
  home.MoveDesktop(QStringLiteral("Pulpit"));
  ASSERT_TRUE(CreateProgramShortcuts(QStringLiteral("/opt/k/Koltar2017"), kName, {}, true, false));
  EXPECT_TRUE(QFileInfo(home.Home + QStringLiteral("/Pulpit/Zeznawik PIT 2017.desktop")).isFile());
  // inMenu starts true, so the check below also shows that the call writes false for a shortcut it
  // does not find.
  bool onDesktop = false, inMenu = true;
  FindProgramShortcuts(kName, onDesktop, inMenu);
  EXPECT_TRUE(onDesktop);
  EXPECT_FALSE(inMenu);
}

TEST(ProgramShortcuts, EntryTextKeepsOutsideTextOnItsLine) {
  const QString text = DesktopEntryText(QStringLiteral("/opt/a\"$`\\%b/K"), QStringLiteral("Nazwa\nExec=/bin/zlo"),
                                        QStringLiteral("opis\r\nTerminal=true"));
  // A line break in a name is written as a backslash and a letter, so the rest of the name cannot
  // become an Exec line of its own.
  EXPECT_TRUE(text.contains(QStringLiteral("\nName=Nazwa\\nExec=/bin/zlo\n")));
  EXPECT_TRUE(text.contains(QStringLiteral("\nComment=opis\\r\\nTerminal=true\n")));
  // Two layers of escaping meet here. Quoting puts a backslash before the quote, the dollar, the
  // backtick and the backslash; then the string rule doubles each backslash. So $ ends up with two
  // backslashes before it, and the single backslash becomes four. The percent sign is doubled
  // because Exec uses it for field codes.
  EXPECT_TRUE(text.contains(QStringLiteral("\nExec=\"/opt/a\\\\\"\\\\$\\\\`\\\\\\\\%%b/K\"\n"))) << qPrintable(text);
  EXPECT_EQ(text.count(QStringLiteral("\nExec=")), 1);
  // The slash becomes an underscore, so a name cannot lead out of the shortcut folder.
  EXPECT_EQ(ShortcutFileName(QStringLiteral("../x")), QStringLiteral(".._x.desktop"));
}

TEST(ProgramShortcuts, UninstallRemovesShortcutsAndSettings) {
  TemporaryXdgHome home;
  // Made under kProgramTitle, because RemoveProgram is given no name and looks for that title.
  ASSERT_TRUE(CreateProgramShortcuts(QStringLiteral("/opt/k/Koltar2017"), kProgramTitle, {}, true, true));
  auto store = std::make_shared<TRegistryStore>(
      TRegistryStore::TLocation{QDir(home.Home).filePath(QStringLiteral("reg.ini"))});
  TSettingsModule settings(store);
  // 9 differs from the default 4, so the last check can tell a removed key from a kept one.
  settings.Pending().AutoCompleteLength = 9;
  settings.Save();
  settings.Flush();
  RemoveProgram(&settings);
  // Saving stays off after the removal, so that a later Save of this module does not write the key
  // back.
  EXPECT_TRUE(settings.NoSave());
  bool onDesktop = true, inMenu = true;
  FindProgramShortcuts(kProgramTitle, onDesktop, inMenu);
  EXPECT_FALSE(onDesktop);
  EXPECT_FALSE(inMenu);
  // A new module finds no key and starts from the defaults, so the length is 4 again.
  TSettingsModule reread(store);
  EXPECT_EQ(reread.Saved().AutoCompleteLength, 4);
}

}  // namespace uShortcuts_test
