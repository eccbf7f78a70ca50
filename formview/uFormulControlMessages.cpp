// The field control's colours and messages: the weight its colour shows,
// the messages callout beside it, the read-only state of a box computed by
// its sumator, and the two steps of the mouse-over delay.

#include "formview/uFormulControl.h"

#include "document/ItemValueText.h"
#include "document/UFormul.h"
#include "formview/uControlColor.h"
#include "formview/uFormView.h"
#include "formview/uFormulComponents.h"
#include "formview/uFormulEdit.h"
#include "formview/uMessagesCallout.h"
#include "formview/uMessagesPanel.h"
#include "formview/uTooltipPopup.h"
#include "platform/TextFormat.h"

#include <QRegularExpression>

#include <algorithm>
#include <vector>

namespace {

// The lower number is the more serious type. The loops below start from mteNull, so that value has
// to rank behind the real types.
TMessageTypeEnum MoreSerious(TMessageTypeEnum a, TMessageTypeEnum b) {
  return static_cast<int>(a) <= static_cast<int>(b) ? a : b;  // mteHigh is 0
}

bool HasSumatorLines(IDataTransferItem* item) {
  TIntf<IDataTransferSumator> s = item->GetDataTransferSumator();
  return (s && s->Count() > 0) || !item->GetSumatorObliczeniowki().trimmed().isEmpty();
}

// One line per sumator line: its description, ": " and its value.
QString SumatorDescription(IDataTransferItem* item) {
  QStringList lines;
  TIntf<IDataTransferSumator> s = item->GetDataTransferSumator();
  // The lines of the sumator object are preferred; the text is taken apart only when there are
  // none.
  if (s && s->Count() > 0) {
    for (int i = 0; i < s->Count(); ++i)
      if (TIntf<IDataTransferSumatorItem> line = s->GetItem(i))
        lines << line->GetDescription() + QStringLiteral(": ") + line->GetValue();
  } else {
    for (const QString& row : item->GetSumatorObliczeniowki().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")),
                                                                     Qt::SkipEmptyParts)) {
      // The first part is the description and the second the value; further parts are ignored.
      // Parts "Rent" and "100" give "Rent: 100", and a row with "Rent" alone gives "Rent: ".
      const QStringList parts = FromCommaText(row);
      lines << parts.value(0) + QStringLiteral(": ") + parts.value(1);
    }
  }
  return lines.join(QStringLiteral("\r\n"));
}

// The items under `item` (not itself), each once: an item may list itself
// or an ancestor among its sub-fields.
void CollectSubItems(IDataTransferItem* item, std::vector<IDataTransferItem*>& seen, int depth = 0) {
  // The list of seen items already ends any cycle; this limit also bounds how deep the recursion
  // goes.
  if (depth > 16) return;
  for (int i = 0; i < item->SubfieldCount(); ++i) {
    TIntf<IDataTransferItem> sub = item->GetSubField(i);
    if (!sub || std::find(seen.begin(), seen.end(), sub.get()) != seen.end()) continue;
    seen.push_back(sub.get());
    CollectSubItems(sub.get(), seen, depth + 1);
  }
}

bool SubItemsHaveErrors(IDataTransferItem* item) {
  // The item itself is put in first, so that it counts as seen when a sub-field refers back to it.
  // The loop then starts at 1 to leave its own messages out.
  std::vector<IDataTransferItem*> subs{item};
  CollectSubItems(item, subs);
  for (std::size_t i = 1; i < subs.size(); ++i)
    if (subs[i] != item && subs[i]->ErrorCount() > 0) return true;
  return false;
}

// The most serious type over the item's messages and its sub-items'.
TMessageTypeEnum HighestMessageTypeOf(IDataTransferItem* item) {
  // Here the item's own messages count too. Weights that match no type are passed over, and
  // mteNull comes back when nothing was found.
  std::vector<IDataTransferItem*> all{item};
  CollectSubItems(item, all);
  TMessageTypeEnum best = TMessageTypeEnum::mteNull;
  for (IDataTransferItem* d : all)
    for (int i = 0; i < d->ErrorCount(); ++i) {
      TMessageTypeEnum t;
      if (MessageTypeOfWeight(static_cast<int>(d->GetError(i)->GetWeight()), t)) best = MoreSerious(best, t);
    }
  return best;
}

}  // namespace

TMessagesCalloutPanel* TFormulControl::MessagesCallout() const { return FMessagesCallout.data(); }

void TFormulControl::FreeMessagesCallout() {
  if (TMessagesCalloutPanel* c = FMessagesCallout.data()) {
    // Cleared before the callout is touched, so that the box no longer refers to it whatever its
    // hiding sets off.
    FMessagesCallout = nullptr;
    c->Detach();
    c->hide();
    // It may be the callout whose event asked for this.
    c->deleteLater();
  }
}

// Works in two ways by the colour state. A focused or hovered box gets its colour and, if allowed,
// a new callout with all its messages; a box at rest gets only the colour. The old callout is
// removed in both cases.
void TFormulControl::UpdateMessages() {
  if (!FControlColor) return;
  TControlColor& color = *FControlColor;
  // Every way out below has to call EndUpdate to match this.
  color.BeginUpdate();
  FreeMessagesCallout();
  IDataTransferItem* item = FDataTransferItem.get();
  if (!item) {
    color.EndUpdate();
    return;
  }
  const QString note = item->GetNote().trimmed();
  const bool subErrors = SubItemsHaveErrors(item);
  // Sub-items with messages: the box's sub-field panel is made now, so
  // that the sub-field boxes showing those messages exist.
  if (subErrors && !SubFieldPanel()) CreateSubFieldPanel();
  if (color.ControlState() != TControlState::csDefault) {
    const bool sumator = HasSumatorLines(item);
    if (item->ErrorCount() == 0 && !subErrors && note.isEmpty() && !sumator) {
      color.ClearError();
      color.EndUpdate();
      return;
    }
    TFormulMessageList list;
    TMessageTypeEnum tracked = TMessageTypeEnum::mteNull;
    for (int i = 0; i < item->ErrorCount(); ++i) {
      TIntf<IDataTransferError> e = item->GetError(i);
      TMessageTypeEnum type = TMessageTypeEnum::mteNull;
      // A message whose weight is unknown is still listed, only without a type.
      if (!MessageTypeOfWeight(static_cast<int>(e->GetWeight()), type)) type = TMessageTypeEnum::mteNull;
      tracked = MoreSerious(tracked, type);
      auto m = std::make_unique<TFormulMessage>();
      m->MessageType = type;
      m->Text = e->GetText();
      m->PITFormul = PITFormul();
      m->FormulControl = this;
      list.push_back(std::move(m));
    }
    // Messages of sub-items raise the colour of this box, but their texts are not added to its
    // list.
    tracked = MoreSerious(tracked, HighestMessageTypeOf(item));
    // The sumator lines are listed without touching `tracked`: being computed does not colour a
    // box, whereas a note does.
    if (sumator) {
      auto m = std::make_unique<TFormulMessage>();
      m->MessageType = TMessageTypeEnum::mteSumator;
      m->Text = QStringLiteral("Sumator: \r\n") + SumatorDescription(item);
      m->PITFormul = PITFormul();
      m->FormulControl = this;
      list.push_back(std::move(m));
    }
    if (!note.isEmpty()) {
      auto m = std::make_unique<TFormulMessage>();
      m->MessageType = TMessageTypeEnum::mteNote;
      m->Text = QStringLiteral("Notatka: \r\n") + note;
      m->PITFormul = PITFormul();
      m->FormulControl = this;
      list.push_back(std::move(m));
      tracked = MoreSerious(tracked, TMessageTypeEnum::mteNote);
    }
    color.SetError(tracked);
    // The list can be empty although the box is coloured, when only sub-items have messages; no
    // callout is made then.
    if (FormViewServices().ShowCalloutMessagesWithFormulControl() && !list.empty() && FStronaFormularza) {
      auto* callout = new TMessagesCalloutPanel(this);
      FMessagesCallout = callout;
      // The messages are moved into the panel, which has to be filled and updated before the
      // callout's height and position are worked out.
      for (TFormulMessagePtr& m : list) callout->MessagesPanel()->AddMessage(std::move(m));
      callout->MessagesPanel()->UpdatePanel();
      callout->SetMaxHight();
      const bool below = FControlInterface && (FControlInterface->GetControlType() == TControlType::ctFormulComboBox ||
                                               item->SubfieldCount() > 0);
      callout->SetCalloutPosition(below ? TCalloutPosition::Bottom : TCalloutPosition::Top);
      // Only a callout brought up by the pointer is animated; one that comes with the focus is
      // not.
      callout->SetAnimation(color.ControlState() == TControlState::csMouseOver);
      callout->UpdatePosition();
      callout->show();
    }
  } else {
    TMessageTypeEnum t = HighestMessageTypeOf(item);
    if (!note.isEmpty()) t = MoreSerious(t, TMessageTypeEnum::mteNote);
    // Sub-items with messages are enough to colour the box. A note alone gives mteNote, and a more
    // serious message wins over it.
    if (item->ErrorCount() > 0 || subErrors || !note.isEmpty()) {
      color.SetError(t);
    } else {
      color.ClearError();
    }
  }
  color.EndUpdate();
}

void TFormulControl::UpdateSumatorState() {
  IDataTransferItem* item = FDataTransferItem.get();
  if (!item || !FControlInterface) return;
  // Only the sumator text decides here; the lines of a sumator object do not make the box
  // read-only.
  const bool now = !item->GetSumatorObliczeniowki().trimmed().isEmpty();
  // FSumatorSeen holds the answer of the previous call, so this runs once, when the text
  // disappears. A box that never had one keeps its read-only state untouched.
  if (FSumatorSeen && !now) {
    // The sumator text went: its last sum is no input of the user's.
    item->SetInputValue(QString());
    FControlInterface->SetReadOnly(false);
  }
  FSumatorSeen = now;
  if (now) {
    FControlInterface->SetReadOnly(true);
    // The input text follows the computed value, so a focused box, which shows the input text,
    // shows the sum.
    item->SetInputValue(GetItemValueText(item));
  }
}

// Runs when the delay fires after the pointer came in. It shows the messages or, when there is no
// callout, the button strip; an exception is dropped here and does not reach the delay.
void TFormulControl::MouseOverShow() {
  if (!FControlColor || !FDataTransferItem) return;
  try {
    IDataTransferItem* item = FDataTransferItem.get();
    if (!FMessagesCallout) {
      // A box without an error colour may still have sumator lines to show, since those do not
      // colour it. A callout already there is left as it is.
      if (FControlColor->Error() == TMessageTypeEnum::mteNull) {
        if (HasSumatorLines(item)) UpdateMessages();
      } else {
        UpdateMessages();
      }
    }
    if (!FMessagesCallout && FTooltipPopup) {
      // The strip's buttons are chosen for the box by its tools.
      if (FormulControlTools().UpdateTooltipPopup) {
        FormulControlTools().UpdateTooltipPopup(this);
      } else {
        FTooltipPopup->SetAnimation(true);
        FTooltipPopup->Show();
      }
    }
  } catch (...) {
  }
}

void TFormulControl::MouseOverHide() {
  // A state other than csDefault means the box was focused or the pointer came back meanwhile, so
  // everything stays open.
  if (!FControlColor || FControlColor->ControlState() != TControlState::csDefault) return;
  try {
    const bool overStrip = FTooltipPopup && FTooltipPopup->IsMouseOver();
    const bool overCallout = FMessagesCallout && FMessagesCallout->IsMouseOver();
    // The strip and the callout stay while the pointer is over either of them, so that it can move
    // from the box onto them.
    if (overStrip || overCallout) return;
    FreeMessagesCallout();
    if (FTooltipPopup) FTooltipPopup->Hide();
  } catch (...) {
  }
}
