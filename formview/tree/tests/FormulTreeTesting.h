#pragma once

// A forms tree over a real settlement document, with a host that records
// what the tree asks of the main window and answers the questionnaire's
// PIT-40A/11A choice as told.

#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "document/tests/DocumentTesting.h"
#include "formview/tree/uFormulTree.h"

#include <QStringList>
#include <QTest>

#include <memory>
#include <vector>

namespace formtree_test {

class TTestHost : public IFormulTreeHost {
 public:
  std::unique_ptr<TRozliczenie> Settlement;
  int Locks = 0;
  int Unlocks = 0;
  int TabsDeleted = 0;
  int Refreshes = 0;
  int DialogAnswer = 0;
  int DialogShown = 0;
  std::vector<std::pair<TZeznawikFormulType, TKogoDanePIT>> Zeznawik;
  QString HelpTitle, HelpIds;
  TMessageTypeEnum Highest = TMessageTypeEnum::mteNull;

  TRozliczenie* Rozliczenie() override { return Settlement.get(); }
  void LockInterface() override { ++Locks; }
  void UnlockInterface() override { ++Unlocks; }
  void BeginWaitCursor() override {}
  void EndWaitCursor() override {}
  void RefreshFieldControls() override { ++Refreshes; }
  void DeleteAllFormulTabs() override { ++TabsDeleted; }
  void ShowHelpMenuPodstawaPrawna(const QString& Title, const QString& Ids) override {
    HelpTitle = Title;
    HelpIds = Ids;
  }
  TMessageTypeEnum FormHighestMessageType(TPITFormul*) override { return Highest; }
  int ShowPIT40A11ADialog() override {
    ++DialogShown;
    return DialogAnswer;
  }
  void ShowZeznawikLastFormul(TZeznawikFormulType Type, TKogoDanePIT Kogo) override {
    Zeznawik.emplace_back(Type, Kogo);
  }
};

// Lets the list's layout, click and scroll timers run out (the tree ignores
// clicks while they run).
inline void Settle(TFormulTree& tree) {
  for (int i = 0; i < 500 && tree.TreeView()->IsTimersEnabled(); ++i) QTest::qWait(2);
}

inline void NewSettlement(TTestHost& host, TDataTransfer_RodzajRozliczenia kind) {
  host.Settlement = document_test::NewRozliczenie(kind);
}

// Item texts in display order, each indented by two spaces per level.
inline QStringList Lines(const TFormulTree& tree) {
  QStringList r;
  for (TListBoxItemInternal* i : tree.TreeView()->GlobalItems()) {
    r.append(QString(i->Level() * 2, QLatin1Char(' ')) + i->Text().section(u"\r\n"_qs, 0, 0));
  }
  return r;
}

// The captions of a menu's items; separators in brackets.
inline QStringList Captions(const TFormulMenu& menu) {
  QStringList r;
  for (TFormulMenuItem* i : menu.Items()) r.append(i->IsSeparator() ? u"[" + i->Text() + u"]" : i->Text());
  return r;
}

inline TFormulMenuItem* MenuItem(const TFormulMenu& menu, const QString& text) {
  for (TFormulMenuItem* i : menu.Items()) {
    if (i->Text() == text) return i;
  }
  return nullptr;
}

}  // namespace formtree_test
