/*
 * Holds the form view's process-wide state in one static object and answers the questions shared
 * by its boxes, panels and trees. After a recalculation RefreshFormulControls updates the
 * registered boxes from their items, then RefreshFormulMessages reads the errors of the
 * settlement, forms and boxes, drops duplicates, sorts them and hands each panel its own copies.
 * Whatever depends on the rest of the program goes through the replaceable IFormViewServices
 * object, whose defaults fall back on the settlement document and the program resources. The
 * remaining routines work out box numbers, expand help-text tags, scale widgets by the user's font
 * size and find form templates.
 */
#include "formview/uFormView.h"

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "formview/uFormulControl.h"
#include "formview/uFormulEdit.h"
#include "formview/uFormulRectangle.h"
#include "formview/uFormulSettings.h"
#include "formview/uRenderThread.h"
#include "formview/uWidokStronFormularzy.h"
#include "help/uLegalTextPages.h"
#include "platform/FieldSymbol.h"
#include "platform/ProgramResources.h"

#include <QBuffer>
#include <QHash>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QRegularExpression>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

// --- services ---------------------------------------------------------------------------------

std::shared_ptr<TFieldSymbol> IFormViewServices::GetFieldSymbol(const QString&) { return nullptr; }
QImage IFormViewServices::Icon(const QString&) { return QImage(); }

// The object lives in the function, so services objects that keep this default share one set of
// settings; a change made through one shows in the others.
TFormulSettings& IFormViewServices::Settings() {
  static TFormulSettings settings;
  return settings;
}

QString IFormViewServices::LimitText(const QString& limit, int) { return limit; }

// The open settlement's own services come first; without one the default document services answer,
// so numbers can be looked up before any settlement is open.
QString IFormViewServices::FieldNumberOfAnalytic(const QString& analytic) {
  if (TRozliczenie* r = OpenSettlement()) return r->Services().ConvertAnalyticToFieldNumber(analytic);
  return DefaultDocumentServices()->ConvertAnalyticToFieldNumber(analytic);
}

QByteArray IFormViewServices::FormTemplate(const QString& resourceName) {
  QBuffer buffer;
  buffer.open(QIODevice::WriteOnly);
  LoadResourceToStream(resourceName, buffer);
  return buffer.data();
}

QString IFormViewServices::FormLayout(const QString& resourceName) { return LoadResourceText(resourceName); }

bool IFormViewServices::FormResourceExists(const QString& resourceName) { return ResourceExists(resourceName); }

QString IFormViewServices::FieldOrderText(const QString& resourceName) { return LoadResourceText(resourceName); }

bool IFormViewServices::FieldOrderExists(const QString& resourceName) {
  // The program's resources do not change while it runs, and a look-up of
  // a missing one searches its folder: each name is looked up once.
  static QHash<QString, bool> known;
  auto it = known.constFind(resourceName);
  // A missing name is stored as false too. The table is static, so it outlives a change of the
  // installed services.
  if (it == known.constEnd()) it = known.insert(resourceName, ResourceExists(resourceName));
  return *it;
}

void IFormViewServices::SaveUndoRedoState(TRozliczenie* settlement) {
  if (settlement) settlement->SaveUndoRedoState();
}

void IFormViewServices::ToCalculate(TRozliczenie* settlement) {
  if (settlement) settlement->ToCalculate();
}

namespace {

// Built on first use, so a caller that runs before any installation already finds the defaults.
// The slot is never empty: SetFormViewServices puts a fresh default object in place of a null
// pointer, and FormViewServices relies on that when it dereferences.
std::shared_ptr<IFormViewServices>& ServicesSlot() {
  static std::shared_ptr<IFormViewServices> services = std::make_shared<IFormViewServices>();
  return services;
}

// The pointers own nothing. An object that registers itself must leave its list before it is
// freed, because the refresh and message loops call straight through these entries.
struct TUnitState {
  std::vector<TFormulControl*> FormulControls;
  std::vector<IFormulMessagesPanel*> MessagesPanels;
  std::vector<IFormulTreeHook*> FormulTrees;
  TFormulControl* ActiveFormulControl = nullptr;
  TActiveFormulControlChange OnActiveChange;
  QWidget* MainWindow = nullptr;
  TPITFormul* ActivePITFormul = nullptr;
  bool AllowResultFieldFocus = false;
  std::map<QString, QString> UserSymbols;  // analytic in upper case -> field number
};

TUnitState& Unit() {
  static TUnitState state;
  return state;
}

}  // namespace

IFormViewServices& FormViewServices() { return *ServicesSlot(); }

// The former services object may be freed here, so a reference obtained from FormViewServices must
// not be kept across this call.
void SetFormViewServices(std::shared_ptr<IFormViewServices> services) {
  ServicesSlot() = services ? std::move(services) : std::make_shared<IFormViewServices>();
}

bool FocusReturnsToActiveBox(const QFocusEvent* event, const TFormulControl* control) {
  const Qt::FocusReason reason = event->reason();
  return (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) &&
         GetActiveFormulControl() == control;
}

bool IsSettlementUndoKey(const QKeyEvent* event) {
  if (!event) return false;
  // The keypad flag is masked out because the comparisons below want the exact set of modifiers;
  // Ctrl+Alt+Z, for instance, is not an undo key.
  const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
  if (event->key() == Qt::Key_Z) return mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier);
  return event->key() == Qt::Key_C && mods == (Qt::ControlModifier | Qt::ShiftModifier);
}

namespace {
// The box's menu key `event` is (`run`: and carried out). Without the box
// tools (the form view on its own) only F1, the box's help, is known.
bool FormBoxShortcut(TFormulControl* control, const QKeyEvent* event, bool run) {
  if (!control || !event) return false;
  const QKeyCombination key(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key()));
  const TFormulControlTools& tools = FormulControlTools();
  // Once the box tools supply their own handler it decides alone, F1 included; the lines below
  // serve only a form view without it.
  if (tools.Shortcut) return tools.Shortcut(control, key, run);
  if (key != QKeyCombination(Qt::Key_F1)) return false;
  if (run && tools.ShowHelpFiles) tools.ShowHelpFiles(control, nullptr);
  return true;
}
}  // namespace

// Qt sends ShortcutOverride before it tries the window's shortcuts: accepting it turns the key
// into an ordinary key press for the box, ignoring it lets the window's shortcut fire. The undo
// keys are tested first, so the box's menu cannot claim them where the settlement's undo applies.
bool SettleFormBoxShortcut(QEvent* event, const QWidget* box, TFormulControl* control) {
  if (event->type() != QEvent::ShortcutOverride) return false;
  auto* key = static_cast<QKeyEvent*>(event);
  if (IsSettlementUndoKey(key) && FormViewServices().SettlementUndoKeys(box)) {
    event->ignore();
    return true;
  }
  // Only asks whether the key belongs to the box; the command itself runs when the key press
  // arrives and RunFormBoxShortcut is called.
  if (FormBoxShortcut(control, key, false)) {
    event->accept();
    return true;
  }
  return false;
}

bool RunFormBoxShortcut(TFormulControl* control, const QKeyEvent* event) {
  return FormBoxShortcut(control, event, true);
}

std::vector<TFormulControl*>& FormulControls() { return Unit().FormulControls; }
std::vector<IFormulMessagesPanel*>& MessagesPanels() { return Unit().MessagesPanels; }
std::vector<IFormulTreeHook*>& FormulTrees() { return Unit().FormulTrees; }

TFormulControl* GetActiveFormulControl() { return Unit().ActiveFormulControl; }

// The new control is stored before the handler runs, so the handler already sees it through
// GetActiveFormulControl. It is called even when the control is unchanged or nullptr.
void SetActiveFormulControl(TFormulControl* control) {
  Unit().ActiveFormulControl = control;
  if (Unit().OnActiveChange) Unit().OnActiveChange(Unit().MainWindow, control);
}

void SetOnActiveFormulControlChange(TActiveFormulControlChange handler, QWidget* mainWindow) {
  Unit().OnActiveChange = std::move(handler);
  Unit().MainWindow = mainWindow;
}

void PostActiveFormulControl() {
  if (TFormulControl* c = GetActiveFormulControl())
    if (c->ControlInterface()) c->ControlInterface()->ResetFocus();
}

TPITFormul* GetActivePITFormul() { return Unit().ActivePITFormul; }

void SetActivePITFormul(TPITFormul* formul, bool refresh) {
  // Choosing the form already shown does nothing at all, not even a refresh when one is asked for;
  // call RefreshFormulControls directly for that.
  if (formul == Unit().ActivePITFormul) return;
  Unit().ActivePITFormul = formul;
  if (refresh) RefreshFormulControls();
}

bool& AllowResultFieldFocus() { return Unit().AllowResultFieldFocus; }

namespace {
// Starts at 1, so a caller's copy that begins at 0 differs from it even before the first pass.
quint64 gFormulRefreshSerial = 1;
}

quint64 FormulRefreshSerial() { return gFormulRefreshSerial; }

void RefreshFormulControls() {
  // Raised before the loop, so work done inside UpdateFromItem already belongs to the new pass.
  ++gFormulRefreshSerial;
  // A refresh may create or free controls: the count is read at every step.
  for (std::size_t i = 0; i < FormulControls().size(); ++i) FormulControls()[i]->UpdateFromItem();
  // Comes last because the messages are built from the boxes' items and symbols, which the loop
  // above may just have changed.
  RefreshFormulMessages();
}

void ClearAllMessagesPanels() {
  for (IFormulMessagesPanel* p : MessagesPanels()) p->ClearMessages(false);
}

void StopAllMessagesPanelsTimers() {
  for (IFormulMessagesPanel* p : MessagesPanels()) p->StopTimers();
}

// --- messages -----------------------------------------------------------------------------------

bool MessageTypeOfWeight(int weight, TMessageTypeEnum& type) {
  switch (weight) {
    case 0: type = TMessageTypeEnum::mteInfo; return true;
    case 1: type = TMessageTypeEnum::mteLow; return true;
    case 2: type = TMessageTypeEnum::mteMid; return true;
    case 3: type = TMessageTypeEnum::mteHigh; return true;
    default: return false;
  }
}

// A main document is returned as it is, and so is an annex without an owner; nullptr gives
// nullptr. Two documents belong to the same family when this gives the same result for both.
TPITFormul* GetMainPITFormul(TPITFormul* formul) {
  // Bounded: an owner chain never loops, but a broken one must not hang.
  for (int guard = 0; formul && guard < 64; ++guard) {
    auto* zal = dynamic_cast<dokumenty::TPITFormulZal*>(formul);
    if (!zal || !zal->OwnerFormul()) return formul;
    formul = zal->OwnerFormul();
  }
  return formul;
}

namespace {

bool IsAnnex(TPITFormul* f) { return !f || dynamic_cast<dokumenty::TPITFormulZal*>(f) != nullptr; }

bool IsSpousesSettlement() {
  TRozliczenie* r = FormViewServices().OpenSettlement();
  if (!r) return false;
  return r->RodzajRozliczenia() == rrMalzonkowRazem || r->RodzajRozliczenia() == rrMalzonkowOsobno;
}

struct TMessageParts {
  bool Other = false;
  bool Bracket = false;
  QString Number;
};

// Splits off what precedes a message's text. The number loses its part from the first underscore,
// so sub-field "12_a" and its box "12" both give "12". The form's name is wanted when the message
// belongs to another form than the active one, or when the settlement is of spouses, where the box
// number alone would not tell whose form is meant.
TMessageParts PartsOf(const TFormulMessage& m) {
  TMessageParts parts;
  if (m.FormulControl) {
    parts.Number = m.FormulControl->UserSymbol();
    const int u = parts.Number.indexOf(QLatin1Char('_'));
    if (u >= 0) parts.Number = parts.Number.left(u);
  }
  parts.Other = m.PITFormul != GetActivePITFormul() || IsSpousesSettlement();
  parts.Bracket = m.FormulControl != nullptr || parts.Other;
  return parts;
}

// Gives "(PIT-37 poz. 12) text" for a box of a named form and "(poz. 12) text" for one of the
// active form. The message must have a form, since its name may be read; both callers return
// earlier for messages without one.
QString Body(const TFormulMessage& m, bool padded) {
  const TMessageParts parts = PartsOf(m);
  QString s;
  if (parts.Bracket) s += QLatin1Char('(');
  if (parts.Other) s += m.PITFormul->FormulName().Name;
  if (m.FormulControl) {
    s += QLatin1Char(' ');
    s += QStringLiteral("poz. ") + (padded ? PadFieldNumber(parts.Number, 6) : parts.Number);
  }
  if (parts.Bracket) s += QStringLiteral(") ");
  s += m.Text;
  // Without a form name the bracket is followed directly by the blank put before "poz."; this
  // removes that blank.
  s.replace(QStringLiteral("( "), QStringLiteral("("));
  return s;
}

}  // namespace

// Text order of the keys gives the order on the panels. Messages of the whole settlement begin
// with a blank, which sorts before the digits. Then come the active form ("00", or "01" if it is
// an annex), other main forms ("10") and other annexes ("11"). Box numbers are padded so that 9
// comes before 12.
QString GetMessageSortKey(const TFormulMessage& m) {
  if (!m.PITFormul) return QLatin1Char(' ') + m.Text;
  QString s;
  s += m.PITFormul == GetActivePITFormul() ? QLatin1Char('0') : QLatin1Char('1');
  s += IsAnnex(m.PITFormul) ? QLatin1Char('1') : QLatin1Char('0');
  return s + Body(m, true);
}

QString GetMessageDisplayText(const TFormulMessage& m) {
  if (!m.PITFormul) return m.Text;
  return Body(m, false);
}

// Only a message with both a form and a box is checked for a duplicate; others are appended as
// they come. Two messages are the same when their forms and their keys, without regard to case,
// agree. As the key drops the underscore part, a box and its sub-field reporting the same text
// collide, and the sub-field's message is the one that stays.
void AddFormulMessage(TFormulMessageList& list, TFormulMessagePtr message) {
  if (message->PITFormul && message->FormulControl) {
    const QString key = GetMessageSortKey(*message).toUpper();
    for (auto it = list.begin(); it != list.end(); ++it) {
      TFormulMessage& listed = **it;
      if (listed.PITFormul != message->PITFormul || GetMessageSortKey(listed).toUpper() != key) continue;
      const bool listedSub = listed.FormulControl && listed.FormulControl->SubField();
      // Two cases drop the new message: a sub-field already reports the text, or the new one comes
      // from a plain box and so adds nothing.
      if (listedSub || !message->FormulControl->SubField()) return;  // the new one is dropped
      // The iterator is no longer valid after this, hence the break; the new message is appended
      // below, and its place does not matter because the list is sorted later.
      list.erase(it);  // the sub-field's message takes the place of its box's
      break;
    }
  }
  list.push_back(std::move(message));
}

// The keys are worked out once instead of at every comparison, since each one reads the box symbol
// and the kind of settlement. Keys and messages must be swapped together, or later comparisons
// would use the key of another message.
void SortFormulMessages(TFormulMessageList& list) {
  std::vector<QString> keys;
  keys.reserve(list.size());
  for (auto& m : list) keys.push_back(GetMessageSortKey(*m));
  for (std::size_t i = 0; i < list.size(); ++i)
    for (std::size_t j = i + 1; j < list.size(); ++j)
      if (QString::compare(keys[i], keys[j], Qt::CaseSensitive) > 0) {
        std::swap(keys[i], keys[j]);
        std::swap(list[i], list[j]);
      }
}

namespace {

// The lower enum number wins. HighestOfErrors starts from mteNull, which yields to a real type
// only while its number is above theirs.
TMessageTypeEnum MoreSerious(TMessageTypeEnum a, TMessageTypeEnum b) {
  return static_cast<int>(a) <= static_cast<int>(b) ? a : b;  // mteHigh is 0
}

TMessageTypeEnum HighestOfErrors(IDataTransfer* d) {
  TMessageTypeEnum best = TMessageTypeEnum::mteNull;
  for (int i = 0; i < d->ErrorCount(); ++i) {
    TMessageTypeEnum t;
    // An error whose weight is outside 0..3 has no message type and does not affect the result.
    if (MessageTypeOfWeight(static_cast<int>(d->GetError(i)->GetWeight()), t)) best = MoreSerious(best, t);
  }
  return best;
}

using TMessageLists = std::array<TFormulMessageList, 4>;  // info, low, mid, high

void AddEngineMessage(TMessageLists& lists, bool& seen, int weight, const QString& text, TPITFormul* formul,
                      TFormulControl* control, int others = 0) {
  // Set before the weight is checked: an error that no panel can show still sends the refresh
  // through its filling branch, where a panel left without messages is cleared with the update
  // event.
  seen = true;
  TMessageTypeEnum type;
  if (!MessageTypeOfWeight(weight, type)) return;
  auto m = std::make_unique<TFormulMessage>();
  m->MessageType = type;
  m->Text = text;
  m->PITFormul = formul;
  m->FormulControl = control;
  m->OthersErrors = others;
  // The weight is also the index of the list; the check above has limited it to 0..3.
  AddFormulMessage(lists[weight], std::move(m));
}

// A template because the settlement's data set, a form, an item and a division amount are
// different types that share only the ErrorCount and GetError calls used here. A null source adds
// nothing.
template <class D>
void AddErrorsOf(TMessageLists& lists, bool& seen, D* d, TPITFormul* formul, TFormulControl* control,
                 int others = 0) {
  if (!d) return;
  for (int i = 0; i < d->ErrorCount(); ++i) {
    TIntf<IDataTransferError> e = d->GetError(i);
    AddEngineMessage(lists, seen, static_cast<int>(e->GetWeight()), e->GetText(), formul, control, others);
  }
}

bool HasInformationForms(TRozliczenie* r, TKogoDanePIT kogo) {
  for (TFormulCollection* c : std::initializer_list<TFormulCollection*>{
           r->PIT11Collection(), r->PITRCollection(), r->PIT40A11ACollection(), r->PIT8CACollection()})
    if (c && c->GetCountKogoDanePIT(kogo) > 0) return true;
  return false;
}

// The order matters: an amount's place in this list becomes the number stored in OthersErrors. An
// amount inserted in the middle would renumber those after it, and more than ten would run into
// the numbers of the spouse.
std::vector<IDataTransferItem*> DivisionAmounts(IPodatnik* p) {
  return {p->GetRazemKwOdliczenOdDochPrzychPITWejsc().get(),
          p->GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37().get(),
          p->GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28().get(),
          p->GetRazemKwSkladekZUSPITWejsc().get(),
          p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37().get(),
          p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28().get(),
          p->GetRazemKwSkladekZdrowotnychPITWejsc().get(),
          p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37().get(),
          p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L().get(),
          p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28().get()};
}

TPITFormul* ControlFormul(TFormulControl* c) { return c->PITFormul(); }

}  // namespace

// Without a settlement the panels are only cleared. Without panels nothing is collected, but the
// trees are still recoloured at the end. Otherwise messages are gathered into four lists by
// weight, so that duplicates are looked for only among messages of equal weight.
void RefreshFormulMessages() {
  TRozliczenie* r = FormViewServices().OpenSettlement();
  if (!MessagesPanels().empty() && !r) {
    for (IFormulMessagesPanel* p : MessagesPanels()) p->ClearMessages(true);
  } else if (!MessagesPanels().empty()) {
    TMessageLists lists;
    bool seen = false;
    TPITFormul* active = GetActivePITFormul();
    TPITFormul* activeMain = active ? GetMainPITFormul(active) : nullptr;
    // With no active form every form counts as family, so all messages are collected. Otherwise a
    // form belongs when it leads to the same main document, which brings in the annexes of the
    // shown form and, for a shown annex, its owner and sibling annexes.
    auto sameFamily = [&](TPITFormul* f) { return !active || (f && GetMainPITFormul(f) == activeMain); };

    // 1. the settlement's own messages
    AddErrorsOf(lists, seen, r->DataTransferSet().get(), nullptr, nullptr);
    // 2. the forms of the shown family
    for (TPITFormul* f : r->ALLPITFormulList())
      if (sameFamily(f) && f->DataTransferForm()) AddErrorsOf(lists, seen, f->DataTransferForm().get(), f, nullptr);
    // 3. the division of the information forms' amounts, per person
    for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka}) {
      if (!HasInformationForms(r, kogo)) continue;
      TIntf<IPodatnik> p = r->DataTransferSet()->GetPodatnik(kogo);
      if (!p) continue;
      const std::vector<IDataTransferItem*> amounts = DivisionAmounts(p.get());
      // Numbers the amounts 1 to 10 for the taxpayer and 11 to 20 for the spouse; the spouse's
      // fourth amount, at index 3, gets 3 + 1 + 10 = 14.
      for (std::size_t i = 0; i < amounts.size(); ++i)
        AddErrorsOf(lists, seen, amounts[i], nullptr, nullptr,
                    static_cast<int>(i) + 1 + (kogo == kogo_malzonka ? 10 : 0));
    }
    // 4. the boxes of the shown family
    for (TFormulControl* c : FormulControls()) {
      IDataTransferItem* item = c->DataTransferItem().get();
      // Items marked as duplicates are left out here, as are boxes of other families; the latter
      // are summed up in step 5.
      if (!item || item->GetIsDuplikat() || !sameFamily(ControlFormul(c))) continue;
      AddErrorsOf(lists, seen, item, ControlFormul(c), c);
    }
    // 5. one message per other document with errors
    if (!FormViewServices().ShowsSummaryOrNextSteps()) {
      // One entry per form, holding its highest error weight and the box where that weight was
      // first met.
      std::vector<TMessagesOtherFormul> worst;
      for (TFormulControl* c : FormulControls()) {
        IDataTransferItem* item = c->DataTransferItem().get();
        TPITFormul* f = ControlFormul(c);
        if (!item || !f || item->ErrorCount() == 0) continue;
        // The test of the active form is needed because sameFamily is true for everything when
        // there is none, which would skip every form.
        if (active && sameFamily(f)) continue;
        seen = true;
        int w = -1;
        for (int i = 0; i < item->ErrorCount(); ++i) w = std::max(w, static_cast<int>(item->GetError(i)->GetWeight()));
        auto it = std::find_if(worst.begin(), worst.end(), [&](auto& e) { return e.PITFormul == f; });
        // Only a strictly higher weight replaces the entry: boxes of weights 1, 3 and 3 leave the
        // second one, so the message leads to the first of the worst boxes.
        if (it == worst.end()) {
          worst.emplace_back(f, w, c);
        } else if (w > it->ErrorWeight) {
          *it = TMessagesOtherFormul(f, w, c);
        }
      }
      for (const TMessagesOtherFormul& o : worst) {
        // A form with nothing but information messages (weight 0) gets no summary. The range also
        // keeps the list index valid and makes the type look-up below succeed every time.
        if (o.ErrorWeight < 1 || o.ErrorWeight > 3) continue;
        auto m = std::make_unique<TFormulMessage>();
        MessageTypeOfWeight(o.ErrorWeight, m->MessageType);
        m->Text = QStringLiteral("Wystąpiły błędy na formularzu %1.").arg(o.PITFormul->FormulName().Name);
        m->PITFormul = o.PITFormul;
        m->FormulControl = o.FormulControl;
        AddFormulMessage(lists[o.ErrorWeight], std::move(m));
      }
    }
    // 6. the panels
    if (seen) {
      // Each weight is sorted by itself; the loop below then goes from weight 3 down to 0, so the
      // serious messages come first whatever their box numbers.
      for (auto& l : lists) SortFormulMessages(l);
      for (IFormulMessagesPanel* p : MessagesPanels()) {
        p->ClearMessages(false);
        for (int w = 3; w >= 0; --w)
          for (const TFormulMessagePtr& m : lists[w]) {
            // A panel owns what it is given, so each gets its own copy and the originals remain
            // for the next panel.
            auto copy = std::make_unique<TFormulMessage>(*m);
            // The flag keeps the bracketed form and box from being put before the text twice.
            if (!copy->DisplayTextApplied) {
              copy->Text = GetMessageDisplayText(*m);
              copy->DisplayTextApplied = true;
            }
            p->AddMessage(std::move(copy));
          }
        p->LayoutMessages();
        // Nothing arrived, for instance because the errors found had weights without a type: the
        // panel is cleared again, this time with the update event.
        if (p->MessageCount() == 0) p->ClearMessages(true);
      }
    } else {
      for (IFormulMessagesPanel* p : MessagesPanels()) p->ClearMessages(true);
    }
  }
  // 7. the forms trees
  for (IFormulTreeHook* t : FormulTrees()) t->RecolourByErrors();
}

// Walks the item and its sub-fields at every depth with an explicit stack instead of recursion. A
// null item, or one without errors of a known weight, gives mteNull.
TMessageTypeEnum GetItemHighestMessageType(IDataTransferItem* item) {
  if (!item) return TMessageTypeEnum::mteNull;
  // An item may list itself or an owner among its sub-fields: each item is
  // visited once.
  std::vector<IDataTransferItem*> pending{item};
  std::vector<IDataTransferItem*> seen{item};
  TMessageTypeEnum best = TMessageTypeEnum::mteNull;
  while (!pending.empty()) {
    IDataTransferItem* d = pending.back();
    pending.pop_back();
    best = MoreSerious(best, HighestOfErrors(d));
    for (int i = 0; i < d->SubfieldCount(); ++i) {
      TIntf<IDataTransferItem> sub = d->GetSubField(i);
      if (!sub || std::find(seen.begin(), seen.end(), sub.get()) != seen.end()) continue;
      seen.push_back(sub.get());
      pending.push_back(sub.get());
    }
  }
  return best;
}

TMessageTypeEnum GetFormHighestMessageType(IDataTransferForm* form) {
  TMessageTypeEnum best = TMessageTypeEnum::mteNull;
  if (!form) return best;
  for (int i = 0; i < form->ItemCount(); ++i) best = MoreSerious(best, GetItemHighestMessageType(form->GetItem(i).get()));
  return best;
}

// --- field numbers and texts ------------------------------------------------------------------------

QString GetUnderscoreSuffix(const QString& text) {
  const int u = text.indexOf(QLatin1Char('_'));
  // "12_a" gives "_a"; "12" and "12_", which has nothing after the underscore, both give an empty
  // text.
  if (u < 0) return {};
  const QString part = text.mid(u);
  return part.size() < 2 ? QString() : part;
}

// The number comes from the cache, else from the calculation module; the item's own symbol
// replaces that one when it has any. The cache is keyed by the analytic alone, so items with the
// same analytic share the first number found until ClearUserSymbolCache is called. A blank cached
// number is looked up again.
QString GetItemUserSymbol(IDataTransferForm*, IDataTransferItem* item) {
  if (!item) return {};
  const QString key = item->GetAnalytic().toUpper();
  auto& cache = Unit().UserSymbols;
  if (auto it = cache.find(key); it != cache.end() && !it->second.trimmed().isEmpty()) return it->second.trimmed();
  QString result = FormViewServices().FieldNumberOfAnalytic(item->GetAnalytic());
  const QString own = item->GetUserSymbol();
  if (!own.isEmpty() && own != result) result = own;
  // An item without a box number of its own, whose symbol is empty or merely repeats GetSymbol,
  // may be one choice of a bit group and then takes the group's number.
  if (item->GetnrPola() == 0 && (own.isEmpty() || own == item->GetSymbol())) {
    if (auto* b = dynamic_cast<IDataTransferBool*>(item)) {
      if (TIntf<IDataTransferBits> bits = b->Bits()) {
        result = bits->GetUserSymbol();
        // The choice keeps its own suffix: group number "45" and own symbol "K_2" give "45_2". A
        // group number that already has an underscore is left alone.
        if (!result.contains(QLatin1Char('_'))) result += GetUnderscoreSuffix(own);
      }
    }
  }
  cache[key] = result;
  return result.trimmed();
}

void ClearUserSymbolCache() { Unit().UserSymbols.clear(); }

// Makes numbers sort correctly as text. With width 6, "12" becomes "0000120" and "12a" becomes
// "000012a": both have 7 characters, and the added 0 puts box 12 before 12a, while 13 ("0000130")
// follows both.
QString PadFieldNumber(const QString& number, int width) {
  if (!number.isEmpty() && number.back().isDigit()) return number.rightJustified(width, QLatin1Char('0')) + QLatin1Char('0');
  return number.rightJustified(width + 1, QLatin1Char('0'));
}

QString RemoveLastAnalyticPart(const QString& text) {
  const int dot = text.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? text : text.left(dot);
}

QString TruncateWithEllipsis(const QString& text, int n) {
  // The dots come on top of n, so a shortened text has n + 3 characters: "abcdef" with n = 4 gives
  // "abcd...".
  return text.size() > n ? text.left(n) + QStringLiteral("...") : text;
}

namespace {

// Reads the tag's content as an optional word and an offset to the tax year. For 2017, "rok+1"
// gives 2018, "rok - 1" gives 2016 and an empty content 2017. Whatever is left that is no whole
// number gives the plain tax year.
QString ExpandRokTag(const QString& inner) {
  const int year = FormViewServices().TaxYear();
  QString letters;
  for (QChar c : inner)
    if ((c >= QLatin1Char('a') && c <= QLatin1Char('z')) || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))) letters += c;
  QString rest = inner;
  if (!letters.isEmpty()) rest.replace(letters, QString());
  // The blanks must go before the conversion, because toInt does not accept "- 1".
  rest.remove(QLatin1Char(' '));
  rest = rest.trimmed();
  bool ok = false;
  const int add = rest.toInt(&ok);
  if (!rest.isEmpty() && ok) return QString::number(year + add);
  return QString::number(year);
}

// The first item with the analytic decides: its user symbol, else its symbol, else its plain
// number. An empty result means the form has no such item, and ExpandNrPolaTag goes on searching.
QString FindFieldNumberInForm(IDataTransferForm* form, const QString& analytic) {
  if (!form) return {};
  for (int i = 0; i < form->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = form->GetItem(i);
    if (!item || item->GetAnalytic().compare(analytic, Qt::CaseInsensitive) != 0) continue;
    if (!item->GetUserSymbol().isEmpty()) return item->GetUserSymbol();
    if (!item->GetSymbol().isEmpty()) return item->GetSymbol();
    return QString::number(item->GetnrPola());
  }
  return {};
}

// Asks the active form first, so the help text names the box the user has in view, then the
// settlement's other forms, and at last the calculation module, which alone answers when no
// settlement is open. The part from the underscore is cut, as the text speaks of the whole box.
QString ExpandNrPolaTag(const QString& inner) {
  QString number;
  if (TRozliczenie* r = FormViewServices().OpenSettlement()) {
    if (TPITFormul* a = GetActivePITFormul()) number = FindFieldNumberInForm(a->DataTransferForm().get(), inner);
    QStringList symbols;
    for (TPITFormul* f : r->ALLPITFormulList()) {
      if (!number.isEmpty()) break;
      // One document per form symbol is searched; further documents of the same symbol are passed
      // over.
      if (symbols.contains(f->FormulName().Symbol)) continue;
      symbols << f->FormulName().Symbol;
      number = FindFieldNumberInForm(f->DataTransferForm().get(), inner);
    }
  }
  if (number.isEmpty()) number = FormViewServices().FieldNumberOfAnalytic(inner);
  const int u = number.indexOf(QLatin1Char('_'));
  return u < 0 ? number : number.left(u);
}

}  // namespace

QString ExpandHelpTextTags(const QString& text) {
  // Must come first, since the replacements below look for tags with literal brackets.
  QString s = UnescapeHtmlBrackets(text);
  s = ReplaceTaggedSpans(s, QStringLiteral("<rok>"), QStringLiteral("</rok>"), ExpandRokTag);
  s = ReplaceTaggedSpans(s, QStringLiteral("<limit>"), QStringLiteral("</limit>"), [](const QString& inner) {
    return FormViewServices().LimitText(inner, FormViewServices().TaxYear());
  });
  s = ReplaceTaggedSpans(s, QStringLiteral("<nr_pola>"), QStringLiteral("</nr_pola>"), ExpandNrPolaTag);
  // An inserted limit may end with the currency that the help text also writes after the tag:
  // "5000 zł zł" becomes "5000 zł".
  s.replace(QStringLiteral("zł zł"), QStringLiteral("zł"));
  s.replace(QStringLiteral("złzł"), QStringLiteral("zł"));
  return s;
}

// --- layout ---------------------------------------------------------------------------------------

namespace {

// Divides the font size of the control and of those descendants the predicate accepts; 12 points
// at a user size of 1.5 become 8. Nothing records that it was done, so a second call divides
// again.
template <class Pred>
void DivideFonts(QWidget* control, const Pred& takes) {
  const double size = FormViewServices().UserFontSize();
  if (!control || size <= 0) return;
  QList<QWidget*> all = control->findChildren<QWidget*>();
  // findChildren leaves out the widget it is called on, so the control is added by hand.
  all.prepend(control);
  for (QWidget* w : all) {
    if (!takes(w)) continue;
    QFont f = w->font();
    // A font set in pixels reports a point size of -1 and keeps its size.
    if (f.pointSizeF() > 0) f.setPointSizeF(f.pointSizeF() / size);
    w->setFont(f);
  }
}

}  // namespace

void ApplyUserFontSizeToFonts(QWidget* control) {
  DivideFonts(control, [](QWidget* w) {
    return qobject_cast<QLabel*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QToolButton*>(w);
  });
}

void ApplyUserFontSizeToLabels(QWidget* control, bool withCheckBoxes) {
  DivideFonts(control, [withCheckBoxes](QWidget* w) {
    return qobject_cast<QLabel*>(w) || (withCheckBoxes && qobject_cast<QCheckBox*>(w));
  });
}

void ApplyUserFontSizeToBounds(QWidget* control) { ApplyUserFontSizeToBounds(control, FormViewServices().UserFontSize()); }

void ApplyUserFontSizeToBounds(QWidget* control, double factor) {
  // Besides saving work, the early return keeps a factor of practically 1 from walking the whole
  // widget tree.
  if (!control || factor <= 0 || std::abs(factor - 1.0) < 1e-5) return;
  const auto scaled = [factor](int v) { return static_cast<int>(std::lround(v * factor)); };
  // The geometry is relative to the parent, so scaling each level once by the same factor keeps
  // nested widgets in proportion. The four values are rounded separately: at 1.25, x = 10 becomes
  // 13 and a width of 101 becomes 126. Each call scales the present geometry, so repeated calls
  // add up.
  const QRect g = control->geometry();
  control->setGeometry(scaled(g.x()), scaled(g.y()), scaled(g.width()), scaled(g.height()));
  // A child window (a pop-up owned by the control) keeps its place on the screen.
  for (QObject* o : control->children())
    if (auto* w = qobject_cast<QWidget*>(o); w && !w->isWindow()) ApplyUserFontSizeToBounds(w, factor);
}

QWidget* GetParentForm(QWidget* control) {
  // The search begins at the parent, so a control that is itself a window is not its own answer;
  // without a window above it the result is nullptr.
  for (QWidget* w = control ? control->parentWidget() : nullptr; w; w = w->parentWidget())
    if (w->isWindow()) return w;
  return nullptr;
}

QPoint GetControlScreenPosition(QWidget* control) { return control ? control->mapToGlobal(QPoint(0, 0)) : QPoint(); }

// --- templates ------------------------------------------------------------------------------------

namespace {
QString ResourceSymbol(const QString& formSymbol) {
  return formSymbol == QLatin1String("POPBIS_1") ? QStringLiteral("POP_1") : formSymbol;
}
}  // namespace

QString FormulLayoutResourceName(const QString& formSymbol) { return ResourceSymbol(formSymbol) + QStringLiteral("_CIF"); }

QString FormulResourceSymbol(TPITFormul* formul) {
  if (!formul) return QString();
  const QString symbol = ResourceSymbol(formul->FormulName().Symbol);
  const TRozliczenie* r = formul->Rozliczenie();
  // A document without a settlement is treated like one outside a joint return and may get the
  // individual rendition.
  if (r && r->RodzajRozliczenia() == rrMalzonkowRazem) return symbol;
  const QString individual = symbol + QLatin1String(kIndividualRenditionSuffix);
  // Only the layout is looked for: "P37_24" becomes "P37_24_IND" if "P37_24_IND_CIF" exists. A
  // rendition must therefore bring its page template as well, or GetFormularzPDF raises for that
  // symbol.
  return FormViewServices().FormResourceExists(FormulLayoutResourceName(individual)) ? individual : symbol;
}

TFormularzPDF* GetFormularzPDF(const QString& formSymbol) {
  if (std::vector<TFormularzPDF*>* list = FormularzPDFList())
    for (auto it = list->rbegin(); it != list->rend(); ++it)
      if ((*it)->FormulSymbol == formSymbol) return *it;
  // Raises when the resource is missing, before a template exists.
  const QByteArray data = FormViewServices().FormTemplate(ResourceSymbol(formSymbol) + QStringLiteral("_PDF"));
  // The template keeps the symbol asked for, not the resource's: the search above compares that
  // symbol, so "POPBIS_1" and "POP_1" are separate templates although they read the same resource.
  auto* pdf = new TFormularzPDF(formSymbol);
  pdf->FPDFData = data;
  return pdf;
}
