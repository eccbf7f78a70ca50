// The main window's commands: the menu bar built from one command table
// (caption, shortcut, picture and handler of each entry), the buttons of the
// toolbar, the closing page and the start page bound to the same entries,
// and the help menu's handlers.

#include "shell/uMainForm.h"

#include "help/uHelpFileModule.h"
#include "help/ui/uHelpSearchForm.h"
#include "shell/uHelpCore.h"
#include "shell/uShellUtils.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

// The settlement-kind button of the menu bar (uMainForm.cpp).
QPushButton* MakeRodzajRozliczeniaButton(QWidget* parent);

namespace {

// Returns an empty icon when the entry has no picture name, when Core or its icons module is
// missing, or when the named image is null, so the caller can set the result on the action without
// a test of its own.
QIcon CommandIcon(const QString& name) {
  if (name.isEmpty() || !Core || !Core->IconsModule()) return {};
  const QImage& image = Core->IconsModule()->ImageByName(name);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The help module may be absent. The click then does nothing, and no message is shown.
void ShowHelpHtml(const QString& title, const QString& archive, const QString& page) {
  if (THelpFileModule* m = CoreHelpFileModule()) m->ShowHelpMenuHtml(title, archive, page);
}

// Reads the caption from the live menu action at the moment of the click, so the title of the help
// window is the text the user has just picked. Gives an empty string when no action carries that
// object name.
QString CaptionOf(const TMainForm& form, const char* name) {
  QAction* a = form.CommandAction(QLatin1String(name));
  return a ? a->text() : QString();
}

}  // namespace

// BuildMenus walks this table from top to bottom, so the order of the rows is the order of the
// Program menu. The names double as object names, which CommandAction looks up for the buttons and
// captions; a renamed row must be renamed there too.
const std::vector<TMainForm::TMainCommand>& TMainForm::CommandTable() {
  using F = TMainForm;
  // Built once, on the first call, and shared by later ones. The handlers therefore capture
  // nothing and are given the window as an argument. Rows that go through Hooks or
  // ShowSettingsForm test the callback when clicked, so the callback may be set after the menu is
  // built. A caption of "-" makes a separator, and a null handler leaves the entry without a
  // connection.
  static const std::vector<TMainCommand> table = {
      {"miNoweRozliczenie", QStringLiteral("Nowe rozliczenie"), {}, QStringLiteral("NewFile"),
       [](F& f) { if (f.Hooks.NoweRozliczenie) f.Hooks.NoweRozliczenie(); }},
      {"miLine1", QStringLiteral("-"), {}, {}, nullptr},
      {"miOtworz", QStringLiteral("Otw\u00f3rz"), QStringLiteral("Ctrl+O"), QStringLiteral("OpenFile"),
       [](F& f) { if (f.Hooks.Otworz) f.Hooks.Otworz(); }},
      {"miZapisz", QStringLiteral("Zapisz"), QStringLiteral("Ctrl+S"), QStringLiteral("Save"),
       [](F& f) { f.SaveCurrentRozliczenie(); }},
      {"miZapiszJako", QStringLiteral("Zapisz jako..."), {}, QStringLiteral("SaveAs"),
       [](F& f) { f.SaveRozliczenieAs(); }},
      {"miOstatnioOtwierane", QStringLiteral("Otwierane pliki"), {}, {}, nullptr},
      {"MenuItem1", QStringLiteral("-"), {}, {}, nullptr},
      {"miImportZPoprzednichLat", QStringLiteral("Import z poprzednich lat"), {}, QStringLiteral("Import"),
       [](F& f) { f.ImportRozliczenie(); }},
      // The pre-filled return read from the Ministry's page into a new
      // settlement (the older start menu's button had no place left).
      {"miWstepnieWypelnione", QStringLiteral("Wst\u0119pnie wype\u0142nione zeznanie (PFR)"), {}, QStringLiteral("Import"),
       [](F& f) { f.LoadFromPFR(); }},
      {"miLine2", QStringLiteral("-"), {}, {}, nullptr},
      {"miDrukuj", QStringLiteral("Drukuj"), QStringLiteral("Ctrl+P"), QStringLiteral("Print"),
       [](F& f) { f.PrintRozliczenie(); }},
      {"miWyslij", QStringLiteral("Wy\u015blij"), {}, QStringLiteral("Letter"), [](F& f) { f.SendRozliczenie(); }},
      {"miLine7", QStringLiteral("-"), {}, {}, nullptr},
      {"miAktualizacjaProgramu", QStringLiteral("Aktualizacja programu"), {}, QStringLiteral("Download"), nullptr},
      {"miLine8", QStringLiteral("-"), {}, {}, nullptr},
      {"miUstawienia", QStringLiteral("Ustawienia programu"), {}, QStringLiteral("Settings"),
       [](F& f) { if (f.ShowSettingsForm) f.ShowSettingsForm(); }},
      {"miLine3", QStringLiteral("-"), {}, {}, nullptr},
      {"miZamknijRozliczenie", QStringLiteral("Zamknij rozliczenie"), {}, {}, [](F& f) { f.CloseRozliczenie(); }},
      {"miZamknij", QStringLiteral("Zamknij"), {}, QStringLiteral("Exit"), [](F& f) { f.CloseProgram(); }},
  };
  return table;
}

void TMainForm::BuildMenus() {
  // The menu bar must exist before the menus are made, and CommandAction and MenuAction return
  // null until this line has run.
  MenuBar_ = new QMenuBar(this);
  MenuBar_->setObjectName(QStringLiteral("MenuBar"));
  setMenuBar(MenuBar_);
  // Adds one entry to a menu and returns its action, so the caller can go on to disable or hide
  // it. An empty shortcut, an empty picture name or a null handler just leaves that part out.
  const auto entry = [this](QMenu* m, const char* name, const QString& caption, const QString& shortcut,
                            const QString& picture, std::function<void()> run) {
    QAction* a = caption == u"-" ? m->addSeparator() : m->addAction(caption);
    a->setObjectName(QLatin1String(name));
    if (!shortcut.isEmpty()) {
      a->setShortcut(QKeySequence(shortcut));
      // With the window context the shortcut works wherever the focus is inside this window,
      // without the menu being open.
      a->setShortcutContext(Qt::WindowShortcut);
    }
    a->setIcon(CommandIcon(picture));
    if (run) connect(a, &QAction::triggered, this, Command(std::move(run)));
    return a;
  };
  // A null parent puts the menu on the bar itself, any other parent makes it a submenu.
  const auto menu = [this](QMenu* parent, const char* name, const QString& caption) {
    QMenu* m = parent ? parent->addMenu(caption) : MenuBar_->addMenu(caption);
    m->setObjectName(QLatin1String(name));
    // The searches walk actions, not menus, so the menu's own action needs the name as well.
    // Without it CommandAction could not find a submenu such as miAktyPrawne.
    m->menuAction()->setObjectName(QLatin1String(name));
    return m;
  };

  QMenu* program = menu(nullptr, "miProgram", QStringLiteral("Program"));
  for (const TMainCommand& c : CommandTable()) {
    std::function<void()> run;
    // Ties the shared handler to this window. The handler is copied into the lambda, and rows
    // without one leave run empty, so that no signal is connected.
    if (c.Run) run = [this, r = c.Run] { r(*this); };
    QAction* a = entry(program, c.Name, c.Caption, c.Shortcut, c.Picture, run);
    // This row is a plain action in the table. It is turned into a submenu here, with two entries
    // that have no handler yet.
    if (qstrcmp(c.Name, "miAktualizacjaProgramu") == 0) {
      // Shown when a newer version is known; its entries come with the update.
      auto* update = new QMenu(c.Caption, this);
      update->setObjectName(QStringLiteral("miAktualizacjaProgramuMenu"));
      entry(update, "miAktualizuj", QStringLiteral("Aktualizuj"), {}, QStringLiteral("Download"), nullptr);
      entry(update, "miSzegolyAktualizacji", QStringLiteral("Zobacz szeg\u00f3\u0142y"), {}, QStringLiteral("Zoom"),
            nullptr);
      a->setMenu(update);
      // The entry stays in the menu while hidden, so it can still be found by name and shown later
      // in its proper place.
      a->setVisible(false);
    }
    // miLine7 stands directly before the hidden update entry and miLine8 directly after it. With
    // miLine7 hidden too, a single separator remains between sending and the settings.
    if (qstrcmp(c.Name, "miLine7") == 0) a->setVisible(false);
  }

  QMenu* edycja = menu(nullptr, "miEdycja", QStringLiteral("Edycja"));
  // Disabled until a settlement is shown: SetRozliczenieVisible switches the Edycja and Widok
  // menus on and off, finding them by their captions.
  edycja->menuAction()->setEnabled(false);
  // Undo and redo start disabled on their own account as well, because enabling the Edycja menu
  // does not mean that there is a step to take back.
  entry(edycja, "miCofnij", QStringLiteral("Cofnij dane"), QStringLiteral("Ctrl+Z"), QStringLiteral("Undo"),
        [this] { UndoRozliczenie(); })
      ->setEnabled(false);
  // Ctrl+Shift+C (C, not Z) redoes from the menu; the forms tab's own key
  // handling also takes Ctrl+Shift+Z.
  entry(edycja, "miPrzywroc", QStringLiteral("Przywr\u00f3\u0107 dane"), QStringLiteral("Ctrl+Shift+C"),
        QStringLiteral("Redo"), [this] { RedoRozliczenie(); })
      ->setEnabled(false);
  QMenu* widok = menu(nullptr, "miWidok", QStringLiteral("Widok"));
  widok->menuAction()->setEnabled(false);

  QMenu* help = menu(nullptr, "miPomoc", QStringLiteral("Pomoc"));
  entry(help, "miJakiFormularzWybrac", QStringLiteral("Jaki formularz wybra\u0107?"), {}, {},
        [this] { miJakiFormularzWybracClick(); });
  // The returned menu is the parent of the entries that follow. The handlers of this group and the
  // next find their titles by the object names given here, so both places must change together.
  QMenu* sposoby = menu(help, "miOSposobachRozliczenia", QStringLiteral("O sposobach rozliczenia"));
  entry(sposoby, "miORozliczeniuWspolnieZMalzonkiem", QStringLiteral("O rozliczeniu wsp\u00f3lnie z ma\u0142\u017conkiem"),
        {}, {}, [this] { miORozliczeniuWspolnieZMalzonkiemClick(); });
  entry(sposoby, "miORozliczeniuJakoOsobaSamotnieWychowujacaDziecko",
        QStringLiteral("O rozliczeniu jako osoba samotnie wychowuj\u0105ca dziecko"), {}, {},
        [this] { miORozliczeniuJakoOsobaSamotnieWychowujacaDzieckoClick(); });
  entry(sposoby, "miORozliczeniuDochodowUzyskanychZaGranica",
        QStringLiteral("O rozliczeniu dochod\u00f3w uzyskanych za granic\u0105"), {}, {},
        [this] { miORozliczeniuDochodowUzyskanychZaGranicaClick(); });
  QMenu* akty = menu(help, "miAktyPrawne", QStringLiteral("Akty prawne"));
  entry(akty, "miOPodatkuOdOsobFizycznych", QStringLiteral("O podatku dochodowym od os\u00f3b fizycznych"), {}, {},
        [this] { miOPodatkuOdOsobFizycznychClick(); });
  entry(akty, "miOZryczaltowanymPodatkuDochodowym", QStringLiteral("O zrycza\u0142towanym podatku dochodowym"), {}, {},
        [this] { miOZryczaltowanymPodatkuDochodowymClick(); });
  entry(akty, "miOUnikaniuPodwojnegoOpodatkowania", QStringLiteral("O unikaniu podw\u00f3jnego opodatkowania"), {}, {},
        [this] { miOUnikaniuPodwojnegoOpodatkowaniaClick(); });
  entry(akty, "miOWymianieInformacjiWSprawachPodatkowych",
        QStringLiteral("O wymianie informacji w sprawach podatkowych"), {}, {},
        [this] { miOWymianieInformacjiWSprawachPodatkowychClick(); });
  entry(help, "miLine6", QStringLiteral("-"), {}, {}, nullptr);
  entry(help, "miPytaniaUzytkownikow", QStringLiteral("Pytania u\u017cytkownik\u00f3w"), {}, {},
        [this] { miPytaniaUzytkownikowClick(); });
  entry(help, "miForumProgramu", QStringLiteral("Forum programu"), {}, {}, [this] { miForumProgramuClick(); });
  entry(help, "miLine9", QStringLiteral("-"), {}, {}, nullptr);
  // ShowAboutForm is read at the click, not captured, so it may be assigned after the menus are
  // built.
  entry(help, "miAbout", QStringLiteral("O programie"), {}, {}, [this] {
    if (ShowAboutForm) ShowAboutForm();
  });

  // The button sits in the corner of the menu bar and is not a menu entry, so CommandAction does
  // not find it. The window keeps the pointer in rRodzajRozliczeniaPanel.
  auto* kind = MakeRodzajRozliczeniaButton(MenuBar_);
  kind->setObjectName(QStringLiteral("rRodzajRozliczeniaPanel"));
  kind->setFlat(true);
  kind->setToolTip(QStringLiteral("Zmie\u0144 rodzaj rozliczenia"));
  MenuBar_->setCornerWidget(kind);
  rRodzajRozliczeniaPanel = kind;
}

// Searches by object name, depth first: an action is compared before the entries of its submenu,
// and the first match wins. Returns null for an unknown name. The action still belongs to its
// menu, so the caller must not delete it.
QAction* TMainForm::CommandAction(const QString& name) const {
  if (!MenuBar_) return nullptr;
  // A std::function, since the lambda has to call itself by name. Capturing by reference is fine
  // because it does not outlive this call.
  std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
    for (QAction* a : actions) {
      if (a->objectName() == name) return a;
      if (a->menu())
        if (QAction* inner = find(a->menu()->actions())) return inner;
    }
    return nullptr;
  };
  return find(MenuBar_->actions());
}

// The same walk as CommandAction, but by the exact visible caption: "Zapisz" does not match
// "Zapisz jako...". The settlement code looks up "Otwierane pliki", "Edycja" and "Widok" this way,
// so changing one of those captions means changing the lookup as well.
QAction* TMainForm::MenuAction(const QString& caption) const {
  if (!MenuBar_) return nullptr;
  std::function<QAction*(const QList<QAction*>&)> find = [&](const QList<QAction*>& actions) -> QAction* {
    for (QAction* a : actions) {
      if (a->text() == caption) return a;
      if (a->menu())
        if (QAction* inner = find(a->menu()->actions())) return inner;
    }
    return nullptr;
  };
  return find(MenuBar_->actions());
}

// Makes a button a second trigger for a menu entry. Call it after BuildMenus: with a null button
// or an unknown name nothing is connected and the button keeps its state.
void TMainForm::BindCommandButton(QAbstractButton* button, const QString& name) {
  QAction* a = CommandAction(name);
  if (!button || !a) return;
  // The action is the context object here and the button is the one below, so each connection ends
  // when either of the two objects is destroyed.
  connect(button, &QAbstractButton::clicked, a, [a] {
    if (a->isEnabled()) a->trigger();
  });
  // Sets the state once by hand, as the changed signal reports only later changes. From then on
  // the button follows the action.
  button->setEnabled(a->isEnabled());
  connect(a, &QAction::changed, button, [button, a] { button->setEnabled(a->isEnabled()); });
}

// ---- help ------------------------------------------------------------------------------------

void TMainForm::ShowHelpMenuPodstawaPrawna(const QString& title, const QString& ids) {
  // The ids arrive as one string, each in braces and parted by CR LF when there are several.
  // Without the help module the call does nothing.
  if (THelpFileModule* m = CoreHelpFileModule()) m->ShowHelpMenuPodstawaPrawna(title, ids);
}

void TMainForm::miJakiFormularzWybracClick() {
  // Six ids in one string, with the separators written at the joins of the literals. A further id
  // needs its own CR LF before it.
  ShowHelpMenuPodstawaPrawna(CaptionOf(*this, "miJakiFormularzWybrac"),
                     QStringLiteral("{7FE5C7B3-5C14-4098-845E-D4DC8F759DFD}\r\n{060528FF-2629-4470-A50B-00880F18E13A}\r\n"
                                    "{A09465FA-A482-4734-9C82-58A374F82C06}\r\n{6C3AA83A-00E8-4e52-BCDA-D964CCE2E383}\r\n"
                                    "{B1D7FB57-520A-4d1f-8D74-5EA983272104}\r\n{4F681274-AD21-411e-B13C-C185376CEF76}"));
}
void TMainForm::miORozliczeniuWspolnieZMalzonkiemClick() {
  // A fixed title, whatever the entry's caption.
  ShowHelpMenuPodstawaPrawna(QStringLiteral("O rozliczeniu wsp\u00f3lnie z ma\u0142\u017conkiem"),
                     QStringLiteral("{1127F509-03AA-46e7-8104-9A8DB1591ED4}"));
}
void TMainForm::miORozliczeniuJakoOsobaSamotnieWychowujacaDzieckoClick() {
  ShowHelpMenuPodstawaPrawna(CaptionOf(*this, "miORozliczeniuJakoOsobaSamotnieWychowujacaDziecko"),
                     QStringLiteral("{EF8C8D50-A9DA-41dd-84F1-98295E01EE76}"));
}
void TMainForm::miORozliczeniuDochodowUzyskanychZaGranicaClick() {
  ShowHelpMenuPodstawaPrawna(CaptionOf(*this, "miORozliczeniuDochodowUzyskanychZaGranica"),
                     QStringLiteral("{70218C22-C6E3-4c92-A96E-FB62E1D23CFF}"));
}
void TMainForm::miOPodatkuOdOsobFizycznychClick() {
  // This handler and the three after it differ only in the entry that gives the title, the archive
  // name and the page the help opens on.
  ShowHelpHtml(CaptionOf(*this, "miOPodatkuOdOsobFizycznych"), QStringLiteral("PDoF_ZIP"), QStringLiteral("index.html"));
}
void TMainForm::miOZryczaltowanymPodatkuDochodowymClick() {
  ShowHelpHtml(CaptionOf(*this, "miOZryczaltowanymPodatkuDochodowym"), QStringLiteral("ZPDoF_ZIP"),
               QStringLiteral("index.html"));
}
void TMainForm::miOUnikaniuPodwojnegoOpodatkowaniaClick() {
  ShowHelpHtml(CaptionOf(*this, "miOUnikaniuPodwojnegoOpodatkowania"), QStringLiteral("UmowyOUnikaniu_ZIP"),
               QStringLiteral("IndexUPO.html"));
}
void TMainForm::miOWymianieInformacjiWSprawachPodatkowychClick() {
  ShowHelpHtml(CaptionOf(*this, "miOWymianieInformacjiWSprawachPodatkowych"), QStringLiteral("UmowyOWymianie_ZIP"),
               QStringLiteral("Index.html"));
}
void TMainForm::miPytaniaUzytkownikowClick() {
  ShowHelpSearchForm(QString());
  if (Core) Core->TrimWorkingSet();
}
void TMainForm::miForumProgramuClick() {
  // Nothing is reported when no browser takes the address.
  ShellOpen(ForumAddress);
}
