#include "questionnaire/model/TUserMessage.h"

TUserMessage::TUserMessage(TSysNode* pParent, const QString& pMessage, TZezErrorWeight pWeight)
    : TSysNode(pParent, false), FText(pMessage), FWeight(pWeight) {}

TUserMessages::TUserMessages(TSysNode* pParent) : TSysNode(pParent, false) {}

TUserMessage* TUserMessages::Add(const QString& pText, TZezErrorWeight pWeight) {
  return Make<TUserMessage>(this, pText, pWeight);
}

TUserMessage* TUserMessages::Item(int pIndex) const {
  if (pIndex < 0 || pIndex >= ChildCount()) return nullptr;
  return dynamic_cast<TUserMessage*>(Childs()[static_cast<std::size_t>(pIndex)]);
}

bool TUserMessages::HasText(const QString& pText) const {
  for (int i = 0; i < ChildCount(); ++i) {
    if (TUserMessage* m = Item(i); m && m->Text() == pText) return true;
  }
  return false;
}

void TUserMessages::ClearMessages() {
  while (ChildCount() > 0) {
    TSysNode* message = Childs().front();
    // Out of the list as an ordinary removal would take it (with the list's
    // change notification); the message forgets the list, so its own end
    // does not reach back to it, and dies unless something holds it.
    DetachChild(0);
    ChildRemoved();
    message->SetAutoFree(true);
  }
}
