#pragma once

// The questionnaire's messages: one message, and the message list of one
// node (its messages are its children).

#include "questionnaire/model/TSysNode.h"

class TUserMessage : public TSysNode, public virtual IUserMessage {
 public:
  // A child of pParent (AutoFree off). Made with Make<TUserMessage>.
  TUserMessage(TSysNode* pParent, const QString& pMessage, TZezErrorWeight pWeight);

  const QString& Text() const { return FText; }
  TZezErrorWeight Weight() const { return FWeight; }

  QString GetText() override { return FText; }
  TZezErrorWeight GetWeight() override { return FWeight; }

 private:
  QString FText;
  TZezErrorWeight FWeight;
};

class TUserMessages : public TSysNode, public virtual IUserMessagesCol {
 public:
  explicit TUserMessages(TSysNode* pParent);

  // A new message at the end of the list.
  TUserMessage* Add(const QString& pText, TZezErrorWeight pWeight);
  TUserMessage* Item(int pIndex) const;
  // A message of exactly that text is in the list.
  bool HasText(const QString& pText) const;
  // Takes every message out, the first first, and hands each to its own
  // counting: a message that nothing holds dies, one still held lives on
  // outside the list.
  void ClearMessages();

  int GetItemCount() override { return ChildCount(); }
  // nil outside the list.
  TIntf<IUserMessage> GetItem(int pIndex) override { return TIntf<IUserMessage>(Item(pIndex)); }
};
