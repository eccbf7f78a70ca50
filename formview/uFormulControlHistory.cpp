// The field control's history and auto-completion: boxes with a history
// key remember the values committed into them and offer those beginning
// with the typed text in a list under the box.

#include "formview/uFormulControl.h"

#include "formview/uAutoCompletePanel.h"
#include "formview/uFormView.h"
#include "formview/uFormulEdit.h"
#include "formview/uFormulSettings.h"
#include "platform/FieldSymbol.h"

#include <algorithm>

void FindHistoryItems(const TFieldSymbol* symbol, QStringList& list, const QString& text, int maxCount) {
  if (text.isEmpty()) return;
  // Emptied only for a text that is not empty, so a null symbol then leaves an empty list, while
  // an empty text leaves the old one.
  list.clear();
  if (!symbol) return;
  // Compared without regard to letter case, without an upper-case copy of
  // every value.
  auto add = [&](const TFieldSymbol& s) {
    for (const QString& item : s.Items)
      if (item.startsWith(text, Qt::CaseInsensitive)) list << item;
  };
  // Linked entries are searched one level deep, and a value held by several of them is listed once
  // for each.
  add(*symbol);
  for (const auto& linked : symbol->Linked)
    if (linked) add(*linked);
  // Sorting comes before the cut, so the first values in order survive: "abc", "aba", "abb" with a
  // limit of 2 leave "aba" and "abb". A negative limit counts as 0 and empties the list.
  list.sort();
  while (list.size() > std::max(0, maxCount)) list.removeLast();
}

TAutoCompletePanel* TFormulControl::AutoCompletePanel() const { return FAutoCompletePanel.data(); }

// Looked up once and then kept; a box without a history key stays unbound.
void TFormulControl::BindFieldSymbol() {
  if (FFieldSymbol || FCIF.Symbol1.isEmpty()) return;
  FFieldSymbol = FormViewServices().GetFieldSymbol(FCIF.Symbol1);
}

// Does nothing until BindFieldSymbol has found an entry, and never writes to a read-only one.
void TFormulControl::AddValueToHistory() {
  if (!FFieldSymbol || FFieldSymbol->ReadOnly || !FControlInterface) return;
  const QString text = FControlInterface->GetText();
  IFormViewServices& s = FormViewServices();
  // With the option on and a length of 3, "abc" is not stored but "abcd" is.
  if (s.AutoCompleteMoreThan() && text.size() <= s.AutoCompleteLength()) return;
  FFieldSymbol->Add(text);
}

void TFormulControl::UpdateAutoComplete() {
  IFormViewServices& s = FormViewServices();
  if (!s.AutoComplete() || !FControlInterface) return;
  BindFieldSymbol();
  const QString text = FControlInterface->GetText();
  if (text.isEmpty() || !FFieldSymbol) {
    HideAutoCompletePanel();
    return;
  }
  QStringList values;
  FindHistoryItems(FFieldSymbol.get(), values, text, s.Settings().HistoryFieldMaxItemCount());
  if (values.isEmpty()) {
    HideAutoCompletePanel();
    return;
  }
  // The list takes the place of the messages callout.
  FreeMessagesCallout();
  if (!FAutoCompletePanel) FAutoCompletePanel = new TAutoCompletePanel(this);
  FAutoCompletePanel->show();
  FAutoCompletePanel->Update(values);
  // A list without a selection gets its first value selected: the index goes from -1 to 0.
  if (FAutoCompletePanel->ItemIndex() < 0) AutoCompleteNext();
}

void TFormulControl::AutoCompleteNext() {
  if (!FAutoCompletePanel) return;
  const int i = FAutoCompletePanel->ItemIndex();
  // Stops at the last value without wrapping: of 3 values, index 2 stays.
  if (i < FAutoCompletePanel->Count() - 1) FAutoCompletePanel->SetItemIndex(i + 1);
}

void TFormulControl::AutoCompletePrior() {
  if (!FAutoCompletePanel) return;
  const int i = FAutoCompletePanel->ItemIndex();
  if (i > 0) FAutoCompletePanel->SetItemIndex(i - 1);
}

QString TFormulControl::GetAutoCompleteValue() {
  if (!FAutoCompletePanel) return {};
  const int i = FAutoCompletePanel->ItemIndex();
  return i < 0 ? QString() : FAutoCompletePanel->GetValue(i);
}

// Puts the selected value into the control with the caret behind it, but commits nothing; that is
// left to PostValue. Without a selection the typed text stays.
void TFormulControl::AcceptAutoComplete(bool close) {
  if (!FAutoCompletePanel || !FControlInterface) return;
  const QString value = GetAutoCompleteValue();
  if (FAutoCompletePanel->ItemIndex() >= 0) {
    FControlInterface->SetText(value);
    FControlInterface->SetCaretPosition(static_cast<int>(value.size()));
  }
  // Closing deletes the panel and brings the messages back; otherwise it is only hidden and
  // UpdateAutoComplete can show it again.
  if (close) HideAutoCompletePanel();
  else FAutoCompletePanel->hide();
}

void TFormulControl::HideAutoCompletePanel() {
  if (!FAutoCompletePanel) return;
  // The QPointer becomes null with the delete, so a further call returns at the check above.
  delete FAutoCompletePanel.data();
  // The messages callout comes back.
  UpdateMessages();
}

void TFormulControl::UpdateAutoCompletePosition() {
  if (FAutoCompletePanel) FAutoCompletePanel->UpdatePosition();
}
