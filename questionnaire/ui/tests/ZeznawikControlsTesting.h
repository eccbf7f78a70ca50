/*
 * Drives a control binder without the real program around it. Hover, Focus and Unfocus of the stub
 * edit change its States and then notify Binder, which sees the edit through IControlInterface;
 * what is asked of the main window lands in the TFakeHost installed by THostScope, which answers
 * from its public fields and logs many of the questions in Asked. The two scope structs set a
 * shared service and clear it to null at their end instead of restoring the former one, so scopes
 * of one kind must not be nested. The message mirrors copy their Preset over the user messages at
 * each load, so a test sets Preset before it refreshes.
 */
#pragma once

// Fixtures of the bound-control tests: a line edit that answers the
// binder's control interface (its hover and focus states set by the test),
// a window host that records what the binder asks of the main window, and
// dictionaries of a few records for the pickers.

#include "questionnaire/ui/tests/ZeznawikUiTesting.h"
#include "questionnaire/ui/uZeznawikControl.h"

#include "dictionaries/tests/RecordDictionariesTesting.h"
#include "formview/tooltip/uTooltipServicesIntf.h"

#include <QLineEdit>
#include <QStringList>

#include <map>
#include <memory>

namespace zwkcontrols_test {

using namespace uZeznawikControls;

// The edit is both the widget and the interface its binder talks to, so a test can look at the
// text, items, symbol and colour updates directly on it.
class TStubEdit : public QLineEdit, public IControlInterface {
 public:
  // The binder receives this while the constructor body runs, when the QLineEdit part and the
  // members are already built.
  explicit TStubEdit(QWidget* Parent, TZeznawikControlKind Kind = TZeznawikControlKind::Edit) : QLineEdit(Parent) {
    Binder = std::make_unique<TZeznawikControl>(this, Kind);
  }
  // The binder is destroyed first, while the widget and the other members still live. Left to the
  // implicit order it would go after States, Items and Symbol, which are declared later, and could
  // call back into destroyed members.
  ~TStubEdit() override { Binder.reset(); }

  void SetText(const QString& Value) override { setText(Value); }
  QString GetText() override { return text(); }
  QWidget* GetControl() override { return this; }
  void ClearItems() override { Items.clear(); }
  int GetItemCount() override { return static_cast<int>(Items.size()); }
  void AddItem(const QString& Text) override { Items << Text; }
  TControlStates GetControlStates() override { return States; }
  // Any selection is dropped, so after the call there is a bare caret at Pos.
  void SetCaretPosition(int Pos) override {
    setCursorPosition(Pos);
    deselect();
  }
  // Nothing is repainted; a test compares Colours before and after to see that the binder asked
  // for a new colour.
  void UpdateColor() override { ++Colours; }
  void SetDictionarySymbol(const QString& Value) override { Symbol = Value; }
  QString GetDictionarySymbol() override { return Symbol; }

  // The state is included before the binder is told, so GetControlStates already reports it during
  // the call. No method here takes csMouseOver out again; a test that needs this changes States
  // itself.
  void Hover() {
    States.Include(csMouseOver);
    Binder->MouseEntered();
  }
  void Focus() {
    States.Include(csFocused);
    Binder->FocusEntered();
  }
  // The state goes first here too, so the binder finds the edit unfocused when FocusLeft runs.
  void Unfocus() {
    States.Exclude(csFocused);
    Binder->FocusLeft();
  }

  std::unique_ptr<TZeznawikControl> Binder;
  TControlStates States;
  QStringList Items;
  QString Symbol;
  int Colours = 0;
};

// The dialog answers default to true, so a test sets just the one it wants refused. Asked keeps
// the questions in call order as short texts.
class TFakeHost : public IZeznawikControlsHost {
 public:
  QWidget* MainWindow() override { return Window; }
  QWidget* ScrollBox() override { return Box; }
  void SetFieldButtons(bool Sumator, bool Note) override {
    SumatorButton = Sumator;
    NoteButton = Note;
  }
  bool ShowCalloutMessagesWithFormulControl() override { return Callouts; }
  // A balance, not a flag: two calls with true and one with false leave 1, and paired calls end at
  // 0.
  void SetWaitCursor(bool Value) override { WaitCursor += Value ? 1 : -1; }
  bool ShowDialogMantis0005927b(uZeznawik::TZeznawik*, const QString& NazwaModulu) override {
    Asked << QStringLiteral("5927b:") + NazwaModulu;
    return SwitchOk;
  }
  bool ShowDialogMantis0005674(uZeznawik::TZeznawik*) override {
    Asked << QStringLiteral("5674");
    return SpouseOk;
  }
  // Back is written on every call, so the caller's former value does not survive.
  bool CheckDialog(uZeznawik::TZeznawik*, bool& Back) override {
    Asked << QStringLiteral("CheckDialog");
    Back = false;
    return PendingOk;
  }
  // Without an element id the key is built from the second id: an empty ElemId with PodstawaId 7
  // is logged as PlikiPomocy:|7 and looked up as #7. A key that is not in ElemHelp gives a null
  // string.
  QString GetPlikiPomocy(const QString& ElemId, const QString& PodstawaId) override {
    Asked << QStringLiteral("PlikiPomocy:") + ElemId + QLatin1Char('|') + PodstawaId;
    const auto it = ElemHelp.find(ElemId.isEmpty() ? QStringLiteral("#") + PodstawaId : ElemId);
    return it == ElemHelp.end() ? QString() : it->second;
  }
  // The second id is neither used nor logged.
  QString GetPodstawaPrawna(const QString& ElemId, const QString&) override {
    Asked << QStringLiteral("PodstawaPrawna:") + ElemId;
    return QStringLiteral("<p>podstawa ") + ElemId + QStringLiteral("</p>");
  }
  void ShowHelpMenuHtml(const QString& Title, const QString& Resource, const QString& Index) override {
    Asked << QStringLiteral("HelpMenu:") + Title + QLatin1Char('|') + Resource + QLatin1Char('|') + Index;
  }
  void SetMessagesSummary(const TZeznawikMessagesSummary& Summary) override {
    LastSummary = Summary;
    ++Summaries;
  }
  void SetMessagesVisible(bool Value) override { MessagesVisible = Value; }
  void SetFocusedFieldClicked(TZeznawikField* Field) override { FocusedFieldClicked = Field; }

  // The test owns both widgets; the host keeps bare pointers and they must outlive its use.
  QWidget* Window = nullptr;
  QWidget* Box = nullptr;
  bool Callouts = true;
  bool SwitchOk = true;
  bool SpouseOk = true;
  bool PendingOk = true;
  bool SumatorButton = false;
  bool NoteButton = false;
  bool MessagesVisible = false;
  int WaitCursor = 0;
  int Summaries = 0;
  QStringList Asked;
  // Element help by identifier; "#" + id: help found by a legal-basis id.
  std::map<QString, QString> ElemHelp;
  TZeznawikMessagesSummary LastSummary;
  TZeznawikField* FocusedFieldClicked = nullptr;
};

// Installs a fresh host for the scope.
struct THostScope {
  // Host is shared with the installed service, so the test can still read the records through its
  // own pointer.
  THostScope() : Host(std::make_shared<TFakeHost>()) { SetZeznawikControlsHost(Host); }
  ~THostScope() { SetZeznawikControlsHost(nullptr); }
  std::shared_ptr<TFakeHost> Host;
};

using TFakeDictionaries = dict_testing::TRecordDictionaries;

// The application name and the date are fixed, so texts built from them do not change with the day
// the test runs.
class TFakeTooltipServices : public ITooltipServices {
 public:
  IDictionaryModule* Dictionaries() override { return &Dict; }
  QString ApplicationName() override { return QStringLiteral("Zeznawik PIT 2017"); }
  QDate Today() override { return QDate(2018, 3, 15); }
  TFakeDictionaries Dict;
};

// A message of a mirror.
inline TZeznawikMessage ZMsg(const QString& Text, TZezErrorWeight Weight) {
  TZeznawikMessage m;
  m.Text = Text;
  m.Weight = Weight;
  return m;
}

// Mirrors whose messages are the test's (kept over every refresh).
class TMessagesField : public TZeznawikField {
 public:
  using TZeznawikField::TZeznawikField;
  void LoadUserMessages() override { UserMessages() = Preset; }
  std::vector<TZeznawikMessage> Preset;
};

class TMessagesItem : public zwkui_test::TStandInItem {
 public:
  using TStandInItem::TStandInItem;
  // Overrides the creation so that both answers are TMessagesField, which the static casts in
  // OpisField and KwotaField depend on. The inherited AssignIntf calls this again when it rebinds
  // the item, so the new fields start with an empty Preset.
  void CreateFields() override {
    if (auto* m = dynamic_cast<zwkui_test::TFakeItem*>(ZezNode().get())) {
      Opis = Make<TMessagesField>(this, TIntf<IZezField>(m->Opis.get()));
      Kwota = Make<TMessagesField>(this, TIntf<IZezField>(m->Kwota.get()));
    }
  }
  void LoadUserMessages() override { UserMessages() = Preset; }
  TMessagesField* OpisField() const { return static_cast<TMessagesField*>(Opis); }
  TMessagesField* KwotaField() const { return static_cast<TMessagesField*>(Kwota); }
  std::vector<TZeznawikMessage> Preset;
};

class TMessagesCollection : public zwkui_test::TStandInCollection {
 public:
  using TStandInCollection::TStandInCollection;
  // The node is added to the model first and then mirrored; without a model collection nothing is
  // made.
  TZeznawikItem* CreateNewItem() override {
    if (!ZezCollection()) return nullptr;
    return Make<TMessagesItem>(this, ZezCollection()->Add());
  }
  void LoadUserMessages() override { UserMessages() = Preset; }
  std::vector<TZeznawikMessage> Preset;
};

// The main window's interface lock as the controller reaches it.
class TLockHost : public uZeznawik::IZeznawikHost {
 public:
  void SetCheckBoxRodzajRozliczenia(TDataTransfer_RodzajRozliczenia) override {}
  void UpdateTabItems(TDataTransfer_RodzajRozliczenia) override {}
  // Lock is the net depth and returns to 0 after paired calls, while LockCalls counts both
  // directions, so a lock that was taken and released still shows.
  void SetLockInterface(bool Value) override {
    Lock += Value ? 1 : -1;
    ++LockCalls;
  }
  void UpdateUndoRedoActions() override {}
  QWidget* NextControlByTag(bool, const QList<QWidget*>&, QWidget*, const QList<std::function<bool(QWidget*)>>&,
                            QWidget*) override {
    return nullptr;
  }
  QWidget* FocusedControl() override { return nullptr; }
  int Lock = 0;
  int LockCalls = 0;
};

// Services stays reachable for the test, for example to fill Dict, while the same object is
// installed.
struct TTooltipServicesScope {
  TTooltipServicesScope() : Services(std::make_shared<TFakeTooltipServices>()) { SetTooltipServices(Services); }
  ~TTooltipServicesScope() { SetTooltipServices(nullptr); }
  std::shared_ptr<TFakeTooltipServices> Services;
};

}  // namespace zwkcontrols_test
