/*
 * Builds the context menu, shortcuts, pickers, help windows and button strip of a form box. One
 * table per kind of box drives both menu and keys; the pickers open a modal window, then write the
 * result into the box and commit it. Help sources are looked up once per control and kept in a
 * cache shared by menu, strip and help windows. A box may vanish while a window is open, so
 * callbacks and pickers hold its control in a guarded pointer and ask for the box again. The last
 * function hooks this into the table of tools that boxes use.
 */
#include "formview/tooltip/uFormulControlMenu.h"

#include "document/ItemValueText.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/tooltip/uFormulControlTooltips.h"
#include "formview/tooltip/uFormulTooltipCalendar.h"
#include "formview/tooltip/uFormulTooltipList.h"
#include "formview/tooltip/uFormulTooltipNote.h"
#include "formview/tooltip/uFormulTooltipOPPList.h"
#include "formview/tooltip/uFormulTooltipWebBrowser.h"
#include "formview/tooltip/uTooltipServicesIntf.h"
#include "formview/uFormView.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uControlColor.h"
#include "formview/uPopupMenuControl.h"
#include "formview/uCalloutRectangle.h"
#include "formview/uTooltipPopup.h"
#include "help/uHelpFileModule.h"
#include "platform/CodePage.h"
#include "platform/DayNumber.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <algorithm>

#include <QCursor>
#include <QKeySequence>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSaveFile>

#include <span>

namespace {

// One menu for every box (one is shown at a time).
QPointer<TPopupMenuControl>& SharedMenu() {
  static QPointer<TPopupMenuControl> menu;
  return menu;
}
QPointer<TPopupMenuControl>& SharedHelpMenu() {
  static QPointer<TPopupMenuControl> menu;
  return menu;
}

// The map is keyed by the bare address of a control, which a later control may get again after the
// first is freed. Owner turns null with its control, so comparing it with the asking control tells
// a valid record from a left-over one.
struct THelpCache {
  QPointer<QWidget> Owner;  // the box's control: a freed box's entry is stale
  THelpFilesRecord Record;
};
QHash<const QWidget*, THelpCache>& HelpCache() {
  static QHash<const QWidget*, THelpCache> cache;
  return cache;
}

QWidget* ControlWidget(TFormulControl* c) {
  return c && c->ControlInterface() ? c->ControlInterface()->GetControl() : nullptr;
}

// The box behind a guarded control, nullptr once it is gone.
TFormulControl* Alive(const QPointer<QWidget>& w) {
  // The guard watches the control, and the box is reached back through the control's interface.
  // dynamic_cast gives null both for a control that is gone and for a widget without that
  // interface.
  auto* ci = dynamic_cast<IControlInterface*>(w.data());
  return ci ? ci->GetFormulControl() : nullptr;
}

// An action on the box that runs only while the box exists.
TPopupMenuControl::TNotifyEvent On(TFormulControl* c, void (*action)(TFormulControl*)) {
  // The callback keeps the guarded control and not c itself: the menu is shared and may still hold
  // the item when the box is gone, and then a click does nothing.
  QPointer<QWidget> w = ControlWidget(c);
  return [w, action](QAction*) {
    if (TFormulControl* box = Alive(w)) action(box);
  };
}

QIcon IconOf(const QString& name) {
  const QImage image = FormViewServices().Icon(name);
  return image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image));
}

// The active box gives up its focus before a modal window and gets it back
// afterwards (`giveBack` false: not given back).
struct TModalFocus {
  // Works on the active box, which need not be the one the window belongs to. The control is
  // remembered before ResetFocus, since afterwards that box may no longer be the active one.
  explicit TModalFocus(bool giveBack = true) : FGiveBack(giveBack) {
    TFormulControl* a = GetActiveFormulControl();
    FActive = ControlWidget(a);
    if (a && a->ControlInterface()) a->ControlInterface()->ResetFocus();
  }
  ~TModalFocus() {
    if (!FGiveBack) return;
    if (TFormulControl* a = Alive(FActive)) a->SetFocus();
  }
  TModalFocus(const TModalFocus&) = delete;
  TModalFocus& operator=(const TModalFocus&) = delete;

 private:
  QPointer<QWidget> FActive;
  bool FGiveBack;
};

IDataTransferItem* ItemOf(TFormulControl* c) { return c ? c->DataTransferItem().get() : nullptr; }

QString AnalyticOf(TFormulControl* c) { return ItemOf(c) ? ItemOf(c)->GetAnalytic() : QString(); }

// Either a sumator text or at least one entry in the sumator counts; an existing but empty sumator
// does not. The item must not be null, so callers test it first.
bool HasSumator(IDataTransferItem* item) {
  if (!item->GetSumatorObliczeniowki().trimmed().isEmpty()) return true;
  TIntf<IDataTransferSumator> s = item->GetDataTransferSumator();
  return s && s->Count() > 0;
}

enum class TCalendarKind { None, Month, Date, Year };
// The order decides: the form's own month type wins over the data type, then a date gets the
// calendar, then a whole number whose analytic contains "Rok" gets the year picker. The search
// minds letter case, so an analytic with "rok" alone gives None. The box itself must not be null.
TCalendarKind CalendarKind(TFormulControl* c) {
  IDataTransferItem* item = ItemOf(c);
  TPITFormul* f = c->PITFormul();
  if (!item) return TCalendarKind::None;
  if (f && f->GetTooltipType(item->GetAnalytic()) == fttMonth) return TCalendarKind::Month;
  if (item->DataType() == dtt_DateTime) return TCalendarKind::Date;
  if (item->DataType() == dtt_Integer && item->GetAnalytic().contains(QLatin1String("Rok"))) return TCalendarKind::Year;
  return TCalendarKind::None;
}

void OpenCalendar(TFormulControl* c) {
  switch (CalendarKind(c)) {
    case TCalendarKind::Month: ShowMonthTooltip(c); break;
    case TCalendarKind::Date: ShowCalendarTooltip(c); break;
    case TCalendarKind::Year: ShowYearTooltip(c); break;
    case TCalendarKind::None: break;
  }
}

TListType ListTypeOf(TFormulControl* c) {
  TPITFormul* f = c->PITFormul();
  return f && ItemOf(c) ? f->GetListType(AnalyticOf(c)) : ltNull;
}

// The box takes a picked text and commits it.
void PutText(TFormulControl* c, const QString& text) {
  if (!c->ControlInterface() || !ItemOf(c)) return;
  // The item receives the text read back from the control, not the one passed in, so it holds what
  // the control made of it. The commit comes last, once control and item agree.
  c->ControlInterface()->SetText(text);
  ItemOf(c)->SetInputValue(c->ControlInterface()->GetText());
  c->PostValue();
}

void AddHelpItems(TPopupMenuControl* menu, TFormulControl* c, const QIcon& icon, const QKeySequence& key) {
  const QString help = QStringLiteral("Pomoc merytoryczna");
  // The item takes one of three shapes: disabled without help, opening the source at once when
  // there is one, and holding a submenu when there are several. Caption and icon stay the same.
  if (!HasHelpFiles(c)) {
    menu->SetMenu(help, false, false, {}, nullptr, icon, key);
    return;
  }
  if (HelpFilesCount(c) == 1) {
    menu->SetMenu(help, true, false, On(c, [](TFormulControl* box) { ShowHelpFiles(box, nullptr); }), nullptr, icon,
                  key);
    return;
  }
  // The holder shows no key, as it has no action of its own; the key is still answered from the
  // command table, which opens the first source present.
  QAction* holder = menu->SetMenu(help, true, false, {}, nullptr, icon);
  auto* sub = new QMenu(help, menu);
  sub->setObjectName(QStringLiteral("HelpSubmenu"));
  holder->setMenu(sub);
  const THelpFilesRecord& r = LoadHelpFiles(c);
  if (!r.Broszura.trimmed().isEmpty())
    menu->SetMenu(QStringLiteral("Broszura informacyjna"), true, false, On(c, ShowBroszura), sub);
  if (!r.PodstawaPrawna.trimmed().isEmpty())
    menu->SetMenu(QStringLiteral("Podstawa prawna"), true, false, On(c, ShowPodstawaPrawna), sub);
  if (!r.PlikiPomocy.trimmed().isEmpty())
    menu->SetMenu(QStringLiteral("Dodatkowe informacje"), true, false, On(c, ShowPlikiPomocy), sub);
}

void CutClipboard(TFormulControl* c) { c->ControlInterface()->CutToClipboard(); }
void CopyClipboard(TFormulControl* c) { c->ControlInterface()->CopyToClipboard(); }
void PasteClipboard(TFormulControl* c) { c->ControlInterface()->PasteFromClipboard(); }
void DeleteSelected(TFormulControl* c) { c->ControlInterface()->DeleteSelection(); }
void SelectEverything(TFormulControl* c) { c->ControlInterface()->SelectAll(); }
void Sumator(TFormulControl* c) {
  TModalFocus focus;
  ShowSumatorForm(c);
}
void Note(TFormulControl* c) {
  TModalFocus focus;
  ShowNoteForm(c);
}
void ListPicker(TFormulControl* c) { ShowListTooltip(c); }
// From the keyboard the first help source present opens, never the menu of them.
void HelpFromKeys(TFormulControl* c) { ShowHelpFiles(c, nullptr); }

// --- the box's commands ----------------------------------------------------------------------------
// One table per kind of box gives the items of its context menu, in order,
// with the shortcut each shows, when it is enabled and ticked and what it
// does; the same table answers the box's keys, so a shortcut does what
// its item does and nothing while the item is disabled.

using TBoxRule = bool (*)(TFormulControl*);

bool Always(TFormulControl*) { return true; }
bool Never(TFormulControl*) { return false; }
bool HasSelection(TFormulControl* c) { return !c->ControlInterface()->GetSelText().isEmpty(); }
// A read-only box (the sum of its sub-boxes, a sumator's) is only copied
// from.
bool Editable(TFormulControl* c) { return !c->ControlInterface()->GetReadOnly(); }
bool HasEditableSelection(TFormulControl* c) { return Editable(c) && HasSelection(c); }
bool HasText(TFormulControl* c) { return !c->ControlInterface()->GetText().isEmpty(); }
bool HasList(TFormulControl* c) { return ListTypeOf(c) != ltNull; }
bool CanSum(TFormulControl* c) { return c->SumatorEnabled(); }
bool IsSummed(TFormulControl* c) { return ItemOf(c) && HasSumator(ItemOf(c)); }
bool HasNote(TFormulControl* c) { return ItemOf(c) && !ItemOf(c)->GetNote().trimmed().isEmpty(); }
bool HasCalendar(TFormulControl* c) { return CalendarKind(c) != TCalendarKind::None; }
bool IsLocked(TFormulControl* c) { return c->Lock(); }
bool IsTicked(TFormulControl* c) { return c->ControlInterface()->GetChecked(); }
bool HasHelp(TFormulControl* c) { return HasHelpFiles(c); }

enum class TBoxItem {
  Command,
  EditorKey,  // its key is the editor's own (the clipboard): the editor handles it
  Help,       // the help item, a submenu of the sources when there are several
  Separator,
};

// Rows are written in field order, and the last two fields may be left out: Kind is then Command
// and there is no extra platform key. Keys matters just in rows with a Shortcut, because
// BoxShortcut skips a row without one.
struct TBoxCommand {
  const char16_t* Caption;
  const char* Shortcut;  // the key as the menu shows it; nullptr: none
  const char* Icon;      // nullptr: none
  TBoxRule Enabled;
  TBoxRule Checked;
  void (*Action)(TFormulControl*);
  TBoxItem Kind = TBoxItem::Command;
  // The platform's keys for the same command, answered besides Shortcut.
  QKeySequence::StandardKey Keys = QKeySequence::UnknownKey;
};

// The null action is not reached: the menu builder handles the Separator kind on its own, and
// BoxShortcut passes over rows without a shortcut.
constexpr TBoxCommand kSeparator{u"-", nullptr, nullptr, Always, Never, nullptr, TBoxItem::Separator};
constexpr TBoxCommand kLock{u"Blokada przeliczania pola", nullptr, "Lock", Always, IsLocked, ToggleLock};
constexpr TBoxCommand kHelp{u"Pomoc merytoryczna", "F1", "Info", HasHelp, Never, HelpFromKeys, TBoxItem::Help};
constexpr TBoxCommand kClose{u"Zamknij edycję pola", nullptr, nullptr, Always, Never, CloseFieldEdit};

// Single-line and multi-line boxes.
constexpr TBoxCommand kEditCommands[] = {
    {u"Wytnij", "Ctrl+X", nullptr, HasEditableSelection, Never, CutClipboard, TBoxItem::EditorKey},
    {u"Kopiuj", "Ctrl+C", nullptr, HasSelection, Never, CopyClipboard, TBoxItem::EditorKey},
    // The box's own paste (an amount box's decimal point and thousands
    // separators), also for Ctrl+V and Shift+Insert.
    {u"Wklej", "Ctrl+V", nullptr, Editable, Never, PasteClipboard, TBoxItem::Command, QKeySequence::Paste},
    {u"Usuń", nullptr, nullptr, HasEditableSelection, Never, DeleteSelected},
    {u"Zaznacz wszystko", "Ctrl+A", nullptr, HasText, Never, SelectEverything, TBoxItem::EditorKey},
    kSeparator,
    {u"Wybierz tekst z listy", "F2", nullptr, HasList, Never, ListPicker},
    {u"Otwórz sumator", "F3", "Sumator", CanSum, IsSummed, Sumator},
    {u"Edytuj notatkę", "F4", "Notatka", Always, HasNote, Note},
    {u"Otwórz kalendarz", "Ctrl+D", "Kalendarz", HasCalendar, Never, OpenCalendar},
    kLock,
    kSeparator,
    kHelp,
    kClose,
};
constexpr TBoxCommand kCheckBoxCommands[] = {
    {u"Zaznacz", nullptr, nullptr, Always, IsTicked, ToggleChecked},
    kSeparator,
    {u"Edytuj notatkę", "F4", "Notatka", Always, Never, Note},
    kLock,
    kHelp,
    kClose,
};
// Without a shortcut on the note row, F4 is not answered in a combo box; F1 still is, through
// kHelp.
constexpr TBoxCommand kComboBoxCommands[] = {
    {u"Edytuj notatkę", nullptr, nullptr, Always, Never, Note},
    kLock,
    kHelp,
    kClose,
};

// The spans point at constant tables that live as long as the program. Any other control type gets
// the edit table, so a new kind of box needs its own case here if that table does not fit.
std::span<const TBoxCommand> BoxCommands(TFormulControl* c) {
  switch (c->ControlInterface()->GetControlType()) {
    case TControlType::ctFormulCheckBox: return kCheckBoxCommands;
    case TControlType::ctFormulComboBox: return kComboBoxCommands;
    default: return kEditCommands;
  }
}

QKeySequence KeyOf(const TBoxCommand& command) {
  return command.Shortcut ? QKeySequence(QString::fromLatin1(command.Shortcut), QKeySequence::PortableText)
                          : QKeySequence();
}

// Compares single-stroke sequences, first the row's own key, then the platform's bindings.
// Shift+Insert, for example, differs from Ctrl+V but is among the paste bindings on Windows and
// Linux, so the paste row answers it.
bool AnswersKey(const TBoxCommand& command, QKeyCombination key) {
  const auto is = [key](const QKeySequence& s) { return s.count() == 1 && s[0] == key; };
  if (is(KeyOf(command))) return true;
  if (command.Keys == QKeySequence::UnknownKey) return false;
  const QList<QKeySequence> keys = QKeySequence::keyBindings(command.Keys);
  return std::any_of(keys.begin(), keys.end(), is);
}

// The result says whether the key belongs to a command of this box, not whether something ran. F3
// on a box that cannot be summed gives true and opens nothing; Ctrl+C gives false and is left to
// the editor. With run false the call just asks.
bool BoxShortcut(TFormulControl* c, QKeyCombination key, bool run) {
  if (!c || !c->ControlInterface()) return false;
  for (const TBoxCommand& command : BoxCommands(c)) {
    if (!command.Shortcut || command.Kind == TBoxItem::EditorKey) continue;
    if (!AnswersKey(command, key)) continue;
    if (run && command.Enabled(c)) command.Action(c);
    return true;
  }
  return false;
}

}  // namespace

TFormulHelpLookups& FormulHelpLookups() {
  static TFormulHelpLookups lookups;
  return lookups;
}

TPopupMenuControl* FormulPopupMenu() { return SharedMenu().data(); }

// Refills the shared menu for box c and returns it; without a box or control it comes back empty.
// Enabled and ticked states are read while filling, so the menu has to be refilled before each
// showing, whereas the keys test the rules at the moment of the press.
TPopupMenuControl* UpdatePopupMenuControl(TFormulControl* c) {
  if (!SharedMenu()) SharedMenu() = new TPopupMenuControl(nullptr);
  TPopupMenuControl* menu = SharedMenu();
  // The previous box's items go, also those lent to the main window's
  // field menu (which gives them back to no one), and its help submenu.
  for (QAction* a : menu->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
    if (QMenu* sub = a->menu(); sub && sub->parent() == menu) sub->deleteLater();
  // The submenus have to be found before this step, because they are reached through the actions
  // that Clear and the loop below remove.
  menu->Clear();
  // Deletes the actions the menu still owns after Clear. Its menuAction is also a child but
  // belongs to QMenu itself, so deleting it would break the menu.
  for (QAction* a : menu->findChildren<QAction*>(Qt::FindDirectChildrenOnly))
    if (a != menu->menuAction()) delete a;
  if (!c || !c->ControlInterface()) return menu;
  LoadHelpFiles(c);
  for (const TBoxCommand& command : BoxCommands(c)) {
    const QIcon icon = command.Icon ? IconOf(QString::fromLatin1(command.Icon)) : QIcon();
    switch (command.Kind) {
      case TBoxItem::Separator: menu->SetMenu(QStringLiteral("-")); break;
      case TBoxItem::Help: AddHelpItems(menu, c, icon, KeyOf(command)); break;
      case TBoxItem::Command:
      case TBoxItem::EditorKey:
        menu->SetMenu(QString::fromUtf16(command.Caption), command.Enabled(c), command.Checked(c),
                      On(c, command.Action), nullptr, icon, KeyOf(command));
        break;
    }
  }
  return menu;
}

// --- pickers --------------------------------------------------------------------------------------

void ShowCalendarTooltip(TFormulControl* c) {
  IDataTransferItem* item = ItemOf(c);
  if (!item || !c->ControlInterface()) return;
  // The box can be destroyed while the picker is open, so after it closes c is used only if
  // Alive(w) still finds the box.
  QPointer<QWidget> w = ControlWidget(c);
  QDate date = item->GetIsEmpty() ? TooltipServices().Today() : DayNumberToDate(item->GetAsDate());
  bool accepted = false;
  {
    // The inner block ends before the text is written: the focus goes back to the active box
    // first, then the picked value is put in and committed.
    TModalFocus focus;
    accepted = ShowCalendarTooltip(GetParentForm(w), c->UserSymbol(), date);
  }
  if (accepted && Alive(w)) PutText(c, DateToFormulText(date, FormulFormatSettings()));
}

void ShowMonthTooltip(TFormulControl* c) {
  if (!ItemOf(c) || !c->ControlInterface()) return;
  QPointer<QWidget> w = ControlWidget(c);
  int month = 0;
  bool ok = false;
  month = c->ControlInterface()->GetText().trimmed().toInt(&ok);
  // Text that is no number from 1 to 12 starts the picker at the current month: "07" gives 7,
  // while "13" and an empty box give today's.
  if (!ok || month < 1 || month > 12) month = TooltipServices().Today().month();
  bool accepted = false;
  {
    TModalFocus focus;
    accepted = ShowMonthTooltip(GetParentForm(w), c->UserSymbol(), month);
  }
  if (accepted && Alive(w)) PutText(c, QStringLiteral("%1").arg(month, 2, 10, QLatin1Char('0')));
}

void ShowYearTooltip(TFormulControl* c) {
  if (!ItemOf(c) || !c->ControlInterface()) return;
  QPointer<QWidget> w = ControlWidget(c);
  bool ok = false;
  const int typed = c->ControlInterface()->GetText().trimmed().toInt(&ok);
  // The range test comes before the narrowing to 16 bits, so a typed 70000 falls back to the
  // current year and does not wrap to 4464.
  quint16 year = ok && typed > 0 && typed < 10000 ? static_cast<quint16>(typed)
                                                   : static_cast<quint16>(TooltipServices().Today().year());
  bool accepted = false;
  {
    TModalFocus focus;
    accepted = ShowYearTooltip(GetParentForm(w), c->UserSymbol(), year);
  }
  if (accepted && Alive(w)) PutText(c, QString::number(year));
}

// Writes into the first box of the same form whose analytic matches, letter case aside, and
// commits it. An empty analytic means that the form names no such box and is quietly skipped.
void SetRelatedFieldText(TFormulControl* control, const QString& analytic, const QString& text) {
  if (!control || analytic.isEmpty()) return;
  TPITFormul* f = control->PITFormul();
  for (TFormulControl* c : FormulControls()) {
    if (c->PITFormul() != f || !c->DataTransferItem() || !c->ControlInterface()) continue;
    if (c->DataTransferItem()->GetAnalytic().compare(analytic, Qt::CaseInsensitive) != 0) continue;
    // A fresh text, so that committing it always stores it.
    c->PostValue();  // nothing when unchanged
    if (auto* edit = dynamic_cast<TFormulEdit*>(c->ControlInterface())) edit->SetUnfocusText(text);
    c->ControlInterface()->SetText(QString());
    c->ControlInterface()->SetText(text);
    c->PostValue();
    return;
  }
}

namespace {
template <class T>
const T* At(const std::vector<T>& rows, int index) {
  return index >= 0 && index < static_cast<int>(rows.size()) ? &rows[static_cast<std::size_t>(index)] : nullptr;
}
}  // namespace

// Opens the list the form assigns to this box and spreads the chosen row over several boxes: first
// the related boxes the form names, then this one. The OPP list goes its own way and fills just
// the first two related boxes.
void ShowListTooltip(TFormulControl* c) {
  if (!ItemOf(c) || !c->ControlInterface()) return;
  TPITFormul* f = c->PITFormul();
  if (!f) return;
  const QString analytic = AnalyticOf(c);
  const TListType type = f->GetListType(analytic);
  if (type == ltNull) return;
  const TStringArray related = f->GetAdresRefFields(analytic);
  // A form may name fewer boxes than a row has texts; a missing one becomes an empty analytic,
  // which SetRelatedFieldText skips.
  auto rel = [&related](int i) { return i < related.size() ? related[i] : QString(); };
  QPointer<QWidget> w = ControlWidget(c);
  if (type == ltOPP) {
    TOPPResultRecord chosen;
    {
      TModalFocus focus;
      chosen = ShowOPPListTooltip(false);
    }
    if (chosen.Empty || !Alive(w)) return;
    SetRelatedFieldText(c, rel(0), chosen.KRS);
    SetRelatedFieldText(c, rel(1), chosen.Nazwa);
    return;
  }
  int index = -1;
  bool accepted = false;
  {
    TModalFocus focus;
    // index comes back as a position in the dictionary list read below. ltKraj and
    // ltKrajWithoutPolska both read Kraje, so the list without Polska must still count the rows of
    // the whole one.
    accepted = ShowListTooltip(GetParentForm(w), c->UserSymbol(), GetItemValueText(ItemOf(c)), index, type);
  }
  if (!accepted || !Alive(w)) return;
  IDictionaryModule* d = TooltipServices().Dictionaries();
  if (!d) return;
  QString text;
  QStringList texts;  // the related boxes' texts, in order
  switch (type) {
    case ltUS:
      if (const TUrzadSkarbowyRecord* r = At(d->UrzedySkarbowe(), index)) {
        text = ListTooltipOfficeLineChosen() ? r->Nazwa : r->Adres;
        texts = {text, r->RachPit};
      }
      break;
    case ltUSNaczelnik:
      if (const TUrzadSkarbowyRecord* r = At(d->UrzedySkarbowe(), index)) text = r->Naczelnik;
      break;
    case ltKraj:
    case ltKrajWithoutPolska:
      if (const TKrajRecord* r = At(d->Kraje(), index)) text = r->NazwaKraju;
      break;
    case ltKodKraju:
      if (const TKrajRecord* r = At(d->Kraje(), index)) text = r->KodKraju;
      break;
    case ltKodKrajuPITTP:
      if (const TKrajRecord* r = At(d->KrajePITTP(), index)) text = r->KodKraju;
      break;
    case ltWojewodztwo:
      if (const TWojewodztwoRecord* r = At(d->Wojewodztwa(), index)) {
        text = r->NazwaWojewodztwa;
        texts = {QStringLiteral("Polska")};
      }
      break;
    case ltPowiat:
      if (const TPowiatRecord* r = At(d->Powiaty(), index)) {
        text = r->NazwaPowiatu;
        texts = {QStringLiteral("Polska"), r->NazwaWojewodztwa};
      }
      break;
    case ltGmina:
      if (const TGminaRecord* r = At(d->Gminy(), index)) {
        text = r->NazwaGminy;
        // The texts run from the widest area to the narrowest, and the form has to name its
        // related boxes in that order. A gmina row fills three of them, a powiat row two and a
        // wojewodztwo row one.
        texts = {QStringLiteral("Polska"), r->NazwaWojewodztwa, r->NazwaPowiatu};
      }
      break;
    case ltSSE:
      if (const TSSERecord* r = At(d->SSEY(), index)) text = r->KOD;
      break;
    case ltSSERodzajKosztu:
      if (const TSSERodzajKosztuRecord* r = At(d->SSERodzajKosztuRecords(), index)) text = r->LP;
      break;
    case ltTypIdentyfikatoraOsoby:
      if (const TTypIdentyfikatoraOsobyRecord* r = At(d->TypIdentyfikatoraOsoby(), index)) text = r->Symbol;
      break;
    case ltNumerWyboruDSPR:
      if (const TNumerWyboruDSPR* r = At(d->NumerWyboruDSPRRecords(), index)) text = r->Numer;
      break;
    default:
      return;
  }
  for (int i = 0; i < texts.size() && i < 3; ++i) SetRelatedFieldText(c, rel(i), texts[i]);
  if (!Alive(w)) return;
  c->ControlInterface()->SetText(text);
  c->PostValue();
}

void ShowSumatorWindow(TFormulControl* c) { Sumator(c); }
void ShowNoteWindow(TFormulControl* c) { Note(c); }

void ToggleLock(TFormulControl* c) {
  if (c) c->SetLock(!c->Lock());
}

void ToggleChecked(TFormulControl* c) {
  if (c && c->ControlInterface()) c->ControlInterface()->SetChecked(!c->ControlInterface()->GetChecked());
}

void CloseFieldEdit(TFormulControl* c) {
  if (c && c->ControlInterface()) c->ControlInterface()->ResetFocus();
}

// --- help ------------------------------------------------------------------------------------------

namespace {
// Tries the full analytic and then shorter ones until a lookup gives a text that is not blank. For
// "PIT11.A.Kwota" the next tries are "PIT11.A" and "PIT11"; without a dot left the search ends.
// The limit of 51 tries keeps the loop finite whatever RemoveLastAnalyticPart returns.
QString LookUp(const std::function<QString(const QString&, TFormulControl*)>& lookup, QString analytic,
               TFormulControl* c) {
  if (!lookup) return {};
  for (int attempt = 0; attempt < 51 && !analytic.isEmpty(); ++attempt) {
    const QString text = lookup(analytic, c);
    if (!text.trimmed().isEmpty()) return text;
    if (!analytic.contains(QLatin1Char('.'))) break;
    analytic = RemoveLastAnalyticPart(analytic);
  }
  return {};
}

bool Present(const QString& s) { return !s.trimmed().isEmpty(); }
}  // namespace

// Returns the cached record, filling it on the first request. The reference points into the hash,
// or at a constant empty record for a box without control or item. A new entry may move the
// others, so use the reference before help for another box is loaded, and copy what has to outlast
// a modal window.
const THelpFilesRecord& LoadHelpFiles(TFormulControl* c) {
  static const THelpFilesRecord none;
  QWidget* w = ControlWidget(c);
  if (!w || !ItemOf(c)) return none;
  // Entries of freed boxes are dropped now and then.
  if (HelpCache().size() > 4096)
    HelpCache().removeIf([](const QHash<const QWidget*, THelpCache>::iterator& it) { return it->Owner.isNull(); });
  THelpCache& entry = HelpCache()[w];
  if (entry.Owner == w) return entry.Record;
  // Owner is set before the lookups, so a nested request for the same box gets the unfinished
  // record and does not start over. It also means that a failed lookup is kept as empty and not
  // tried again while the control lives.
  entry.Owner = w;
  entry.Record = THelpFilesRecord();
  THelpFilesRecord& r = entry.Record;
  TPITFormul* f = c->PITFormul();
  const QString analytic = AnalyticOf(c);
  TFormulControl* owner = c->GetParentFormulControl();
  if (f) {
    const QString symbol = (owner ? owner : c)->CIFSymbol();
    try {
      r.Broszura = THelpFileModule::GetMapField(f->FormulName().Symbol, symbol);
    } catch (const std::exception&) {
    }
  }
  try {
    r.PodstawaPrawna = LookUp(FormulHelpLookups().PodstawaPrawna, analytic, c);
    r.PlikiPomocy = LookUp(FormulHelpLookups().PlikiPomocy, analytic, c);
  } catch (const std::exception&) {
  }
  if (f) {
    const TIMGRecord img = f->IMGHelp(analytic);
    r.IMGTitle = img.Title;
    r.IMGFiles = img.IMGFiles;
  }
  return r;
}

int HelpFilesCount(TFormulControl* c) {
  const THelpFilesRecord& r = LoadHelpFiles(c);
  // Counts kinds of help, from 0 to 4: all images together count as one, and a blank text as none.
  return int(Present(r.Broszura)) + int(Present(r.PodstawaPrawna)) + int(Present(r.PlikiPomocy)) +
         int(!r.IMGFiles.isEmpty());
}

bool HasHelpFiles(TFormulControl* c) { return HelpFilesCount(c) > 0; }

void ShowBroszura(TFormulControl* c) {
  TPITFormul* f = c ? c->PITFormul() : nullptr;
  if (!f) return;
  TFormulControl* owner = c->GetParentFormulControl();
  TModalFocus focus;
  // The cached Broszura serves just to tell that there is a brochure; the page is made here, on
  // opening, for the same symbol LoadHelpFiles used. An empty path opens nothing.
  const QString path = TooltipServices().CreateHelpFiles(f, (owner ? owner : c)->CIFSymbol());
  if (!path.isEmpty()) ShowWebBrowserTooltipFile(path, QStringLiteral("Broszura informacyjna"));
}

void ShowPodstawaPrawna(TFormulControl* c) {
  const QString text = LoadHelpFiles(c).PodstawaPrawna;
  if (!Present(text)) return;
  TModalFocus focus;
  ShowWebBrowserTooltip(QStringLiteral("Podstawa prawna"), text);
}

void ShowPlikiPomocy(TFormulControl* c) {
  const QString text = LoadHelpFiles(c).PlikiPomocy;
  if (!Present(text)) return;
  TModalFocus focus;
  ShowWebBrowserTooltip(QStringLiteral("Dodatkowe informacje"), text);
}

void ShowIMGHelp(TFormulControl* c) {
  const THelpFilesRecord& r = LoadHelpFiles(c);
  if (r.IMGFiles.isEmpty()) return;
  TIMGRecord img;
  img.Title = r.IMGTitle;
  img.IMGFiles = r.IMGFiles;
  TModalFocus focus;
  ShowPDFHelpFileTooltip(img);
}

void ShowHelpFiles(TFormulControl* c, QWidget* button) {
  if (!HasHelpFiles(c)) return;
  const THelpFilesRecord& r = LoadHelpFiles(c);
  // Without a button there is no place for a menu, so the first source present opens: brochure,
  // legal basis, additional information, images, in this order. A single source takes the same
  // path.
  if (HelpFilesCount(c) == 1 || !button) {
    if (Present(r.Broszura)) ShowBroszura(c);
    else if (Present(r.PodstawaPrawna)) ShowPodstawaPrawna(c);
    else if (Present(r.PlikiPomocy)) ShowPlikiPomocy(c);
    else ShowIMGHelp(c);
    return;
  }
  if (!SharedHelpMenu()) SharedHelpMenu() = new TPopupMenuControl(nullptr);
  TPopupMenuControl* menu = SharedHelpMenu();
  menu->Clear();
  if (Present(r.Broszura)) menu->SetMenu(QStringLiteral("Broszura informacyjna"), true, false, On(c, ShowBroszura));
  if (Present(r.PodstawaPrawna)) menu->SetMenu(QStringLiteral("Podstawa prawna"), true, false, On(c, ShowPodstawaPrawna));
  if (Present(r.PlikiPomocy)) menu->SetMenu(QStringLiteral("Dodatkowe informacje"), true, false, On(c, ShowPlikiPomocy));
  // The image help as a second item of the same caption.
  if (!r.IMGFiles.isEmpty()) {
    QAction* a = new QAction(QStringLiteral("Dodatkowe informacje"), menu);
    QPointer<QWidget> w = ControlWidget(c);
    QObject::connect(a, &QAction::triggered, menu, [w] {
      if (TFormulControl* box = Alive(w)) ShowIMGHelp(box);
    });
    menu->addAction(a);
  }
  // popup returns at once, unlike exec, so the items are still waiting when this call has ended;
  // that is why they hold the guarded control.
  menu->popup(button->mapToGlobal(QPoint(0, button->height())));
}

void ShowHelpHTML(const QString& resourceName, const QString& pageName) {
  // The page is a file of the archive's folder: a name that leaves it is refused.
  if (pageName.isEmpty() || pageName.contains(QLatin1Char('/')) || pageName.contains(QLatin1Char('\\')) ||
      pageName.contains(QLatin1String("..")))
    return;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  struct TRestore {
    ~TRestore() { QGuiApplication::restoreOverrideCursor(); }
  } restore;
  const QString folder = THelpFileModule::ExtractToTemp(resourceName);
  if (folder.isEmpty()) return;
  const QString path = folder + QLatin1Char('/') + pageName;
  QFile in(path);
  if (!in.open(QIODevice::ReadOnly)) return;
  // The page is read as code page 1250, the tags are expanded on Unicode text, and the result goes
  // back in the same encoding, so a charset stated in the page still fits.
  const QString text = ExpandHelpTextTags(Cp1250ToUnicode(in.readAll()));
  // Closed before the same path is written again: Windows does not normally let an open file be
  // replaced.
  in.close();
  // QSaveFile writes beside the page and replaces it on commit, so a failed write leaves the old
  // page whole and nothing is shown.
  QSaveFile out(path);
  if (!out.open(QIODevice::WriteOnly)) return;
  out.write(UnicodeToCp1250(text));
  if (!out.commit()) return;
  ShowWebBrowserTooltipFile(path, QStringLiteral("Dodatkowe informacje"));
}

// --- PIT-11 -------------------------------------------------------------------------------------

void AskAttachPITR(TFormulControl* c) {
  // The question is asked just for the ticked "tak" box of a PIT-11 that has no PIT-R attached
  // yet; in other cases the function returns without a window.
  auto* pit11 = c ? dynamic_cast<dokumenty::TPIT11*>(c->PITFormul()) : nullptr;
  if (!pit11 || !pit11->PITRCollection || AnalyticOf(c) != QLatin1String("PIT11.PIT11_InformODolaczeniuPITR.tak.Logiczny"))
    return;
  if (!c->ControlInterface() || !c->ControlInterface()->GetChecked()) return;
  if (pit11->PITRCollection->Count() > 0) return;
  QPointer<QWidget> w = ControlWidget(c);
  const QString answer = TMessageBoxForm::Show(
      nullptr, TooltipServices().ApplicationName(), QStringLiteral("Czy do PIT-11 dołączyć PIT-R?"),
      FormViewServices().Icon(QStringLiteral("Info")),
      {TMessageBoxButton::Create(QStringLiteral("Tak"), true, true, true),
       TMessageBoxButton::Create(QStringLiteral("Nie"), false, false, true)});
  if (!Alive(w)) return;
  if (answer == QLatin1String("Tak")) {
    pit11->PITRCollection->AddFormul(pit11->Kogo());
    if (FormulHelpLookups().PITRAdded) FormulHelpLookups().PITRAdded(c);
    c->ControlInterface()->SetText(QStringLiteral("-1"));
    return;
  }
  // Any answer other than "Tak" counts as a refusal: the tick is taken back in the item and in the
  // control, so that both hold the same state.
  c->SetFocus();
  ItemOf(c)->SetInputValue(QStringLiteral("0"));
  c->ControlInterface()->SetChecked(false);
  c->ControlInterface()->SetText(ItemOf(c)->GetInputValue());
}

void ShowWorkCostGuide(TFormulControl* c) {
  auto* pit11 = c ? dynamic_cast<dokumenty::TPIT11*>(c->PITFormul()) : nullptr;
  if (!pit11 || !FormulHelpLookups().WorkCostGuide) return;
  IDataTransferForm* form = pit11->DataTransferForm().get();
  if (!form) return;
  auto item = [form](const QString& a) { return form->FindItemByAnalytic(a); };
  const QString ticketsBox = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztyImienneBiletyKraj.Kwota");
  TIntf<IDataTransferItem> tickets = item(ticketsBox);
  TWorkCostGuideResult result;
  if (tickets) result.Tickets = tickets->GetAsCurr();
  // Kept to compare with afterwards: the guide may change the ticket amount even when it computes
  // no costs, and an unchanged amount is not written back.
  const Currency given = result.Tickets;
  {
    TModalFocus focus(false);
    if (!FormulHelpLookups().WorkCostGuide(c, result)) return;
  }
  if (tickets && result.Tickets != given) {
    tickets->SetAsCurr(result.Tickets);
    FormViewServices().ToCalculate(pit11->Rozliczenie());
  }
  if (result.Computed) {
    if (TIntf<IDataTransferItem> due = item(QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPUstawoweKraj.Kwota")))
      due->SetAsCurr(result.Costs);
    const QString base = QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPIloscStosPracyKraj.");
    // Two answers select one of four ticks: MoreThanOne with Commuting gives
    // "WiecejNizJedenZDojazdem", neither gives "Jeden". The analytic is put together from base,
    // choice and ".Logiczny", and an item the form lacks is skipped.
    const QString choice = result.MoreThanOne
                               ? (result.Commuting ? QStringLiteral("WiecejNizJedenZDojazdem") : QStringLiteral("WiecejNizJeden"))
                               : (result.Commuting ? QStringLiteral("JedenZDojazdem") : QStringLiteral("Jeden"));
    if (TIntf<IDataTransferItem> tick = item(base + choice + QStringLiteral(".Logiczny"))) tick->SetAsBool(true);
    if (!result.Commuting)
      if (TIntf<IDataTransferItem> tick =
              item(QStringLiteral("PIT11.PIT11_SPKraj.PIT11_KosztySPDodatekRozlakaKraj.BezDodatku.Logiczny")))
        tick->SetAsBool(true);
  }
  // Runs for each accepted guide, whether or not it changed an amount; the calculation is asked
  // for before the boxes are refreshed.
  FormViewServices().ToCalculate(pit11->Rozliczenie());
  RefreshFormulControls();
}

// --- the button strip ------------------------------------------------------------------------

void UpdateTooltipPopup(TFormulControl* c) {
  TTooltipPopup* popup = c ? c->TooltipPopup() : nullptr;
  if (!popup || !c->ControlInterface()) return;
  const TControlState state = c->ControlColor() ? c->ControlColor()->ControlState() : TControlState::csDefault;
  if (state != TControlState::csFocused && state != TControlState::csMouseOver) {
    popup->Hide();
    return;
  }
  LoadHelpFiles(c);
  IDataTransferItem* item = ItemOf(c);
  QPointer<QWidget> w = ControlWidget(c);
  // The popup outlives this call, so each handler below is either set or cleared; one left out
  // would keep its value from an earlier state of the box.
  auto on = [w](void (*action)(TFormulControl*)) -> TTooltipPopup::TNotifyEvent {
    return [w, action](QObject*) {
      if (TFormulControl* box = Alive(w)) action(box);
    };
  };
  const bool strikeOut = c->ControlInterface()->GetStyleLookup() == QLatin1String("FormulCheckboxSkreslenie");
  if (!strikeOut && HasHelpFiles(c) && !c->SubField()) {
    popup->OnClickInfoButtonVisible = [w](QObject* sender) {
      if (TFormulControl* box = Alive(w)) ShowHelpFiles(box, qobject_cast<QWidget*>(sender));
    };
  } else {
    popup->OnClickInfoButtonVisible = nullptr;
  }
  // Cleared first, because the switch assigns nothing for None and other kinds of control do not
  // reach it.
  popup->OnClickCalendarButtonVisible = nullptr;
  if (c->ControlInterface()->GetControlType() == TControlType::ctFormulEdit) {
    switch (CalendarKind(c)) {
      case TCalendarKind::Month: popup->OnClickCalendarButtonVisible = on(ShowMonthTooltip); break;
      case TCalendarKind::Date: popup->OnClickCalendarButtonVisible = on(ShowCalendarTooltip); break;
      case TCalendarKind::Year: popup->OnClickCalendarButtonVisible = on(ShowYearTooltip); break;
      case TCalendarKind::None: break;
    }
  }
  popup->OnClickLockButtonVisible = c->Lock() ? on(ToggleLock) : nullptr;
  popup->OnClickSumatorButtonVisible = item && HasSumator(item) ? on(Sumator) : nullptr;
  popup->OnClickNoteButtonVisible = item && !item->GetNote().trimmed().isEmpty() ? on(Note) : nullptr;
  popup->OnClickListButtonVisible =
      ListTypeOf(c) != ltNull ? on(static_cast<void (*)(TFormulControl*)>(ShowListTooltip)) : nullptr;
  popup->SetAnimation(state == TControlState::csMouseOver);
  popup->Show();
}

void InstallFormulControlTools() {
  // Boxes reach menu, help and strip through this table of functions, so it has to be filled
  // before the first box asks for one of them. Shortcut gets BoxShortcut itself, whose run flag
  // separates asking from doing.
  TFormulControlTools& t = FormulControlTools();
  t.PopupMenu = [](TFormulControl* c) -> QMenu* { return UpdatePopupMenuControl(c); };
  t.HasHelpFiles = [](TFormulControl* c) { return HasHelpFiles(c); };
  t.ShowHelpFiles = [](TFormulControl* c, QWidget* button) { ShowHelpFiles(c, button); };
  t.ShowWorkCostGuide = [](TFormulControl* c) { ShowWorkCostGuide(c); };
  t.AskAttachPITR = [](TFormulControl* c) { AskAttachPITR(c); };
  t.ShowHelpHTML = [](const QString& resource, const QString& page) { ShowHelpHTML(resource, page); };
  t.UpdateTooltipPopup = [](TFormulControl* c) { UpdateTooltipPopup(c); };
  t.Shortcut = BoxShortcut;
}
