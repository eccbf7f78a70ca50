// Every help entry of every registered topic frame, found by opening the
// frame of each collection the controller makes: its identifier is listed
// in the program's table of the frames' help identifiers
// (resources/src/legal/frames.tsv) and yields a non-empty page from the
// shipped legal texts, asked the way the frame's help control asks.

#include "questionnaire/ui/topics/tests/ZeznawikTopicTesting.h"
#include "questionnaire/ui/topics/uZeznawikTopics.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "help/uDataWrap.h"
#include "help/uPodstawaPrawna.h"
#include "platform/ProgramResources.h"
#include "shell/messagebox/uMessageBoxForm.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <typeinfo>
#include <set>

namespace uZeznawikTopicHelp_test {

using uZeznawikControls::THelpController;
using uZeznawikControls::THelpType;

struct TEntry {
  QString Frame;
  THelpType Type;
  QString Id;
};

// The help entries of the frame's labels and buttons.
void Collect(QWidget* Frame, const QString& Name, std::vector<TEntry>& Entries) {
  auto add = [&](const std::vector<std::unique_ptr<THelpController>>& list) {
    for (const auto& h : list)
      if (h->HelpType() == uZeznawikControls::htPlikiPomocy || h->HelpType() == uZeznawikControls::htPodstawaPrawna)
        Entries.push_back({Name, h->HelpType(), h->Analytic});
  };
  for (QWidget* w : Frame->findChildren<QWidget*>()) {
    if (auto* l = dynamic_cast<uZeznawikControls::TLabel*>(w)) add(l->HelpControllers());
    if (auto* b = dynamic_cast<uZeznawikControls::TSpeedButton*>(w)) add(b->HelpControllers());
  }
}

// The table's identifiers by the kind of look-up.
std::map<THelpType, std::set<QString>> ReadTable() {
  std::map<THelpType, std::set<QString>> table;
  QFile file(QStringLiteral(KOLTAR_LEGAL_SOURCE_DIR "/frames.tsv"));
  EXPECT_TRUE(file.open(QIODevice::ReadOnly));
  for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
    if (line.trimmed().isEmpty() || line.startsWith(u'#')) continue;
    const QStringList cells = line.trimmed().split(u'\t');
    if (cells.size() != 3) continue;
    table[cells[1] == u"pomoc" ? uZeznawikControls::htPlikiPomocy : uZeznawikControls::htPodstawaPrawna].insert(
        cells[2]);
  }
  return table;
}

TEST(TopicHelp, EveryHelpEntryOfTheRegisteredFramesIsListedAndHasAPage) {
  QByteArray document;
  ASSERT_TRUE(FindProgramResource(QLatin1String(kLegalTextResourceName), document));
  const TLegalTextStore store(document);
  const std::map<THelpType, std::set<QString>> table = ReadTable();
  ASSERT_FALSE(table.empty());

  std::vector<TEntry> entries;
  std::set<QString> frames;
  for (TDataTransfer_RodzajRozliczenia kind : {rrMalzonkowRazem, rrPodatnika}) {
    zwktopic_test::TTopicFixture fx(kind, [] { RegisterZeznawikTopics(); }, [] {}, true);
    // Any question (the confirmations about the spouse) is answered yes.
    TMessageBoxScript script;
    for (int i = 0; i < 400; ++i)
      script.Then([](const TMessageBoxRequest& r) {
        return r.Buttons.contains(QStringLiteral("Tak")) || r.Buttons.isEmpty() ? QStringLiteral("Tak")
                                                                                : r.Buttons.first();
      });
    const std::vector<TZeznawikCollection*> collections = fx.Z->Collections();
    for (TZeznawikCollection* c : collections) {
      TZeznawikItem* item = c->Count() ? c->Item(0) : c->AddItem();
      if (!item) continue;
      item->CreateFrame(nullptr);
      TZeznawikBaseFrame* frame = item->ZeznawikFrame();
      if (!frame) continue;
      // Not every frame class declares its own meta-object.
      const QString name = QString::fromLatin1(typeid(*frame).name());
      frames.insert(name);
      Collect(frame, name, entries);
      item->DestroyFrame();
    }
  }
  EXPECT_GE(frames.size(), 4u);
  ASSERT_FALSE(entries.empty());
  for (const TEntry& e : entries) {
    const auto listed = table.find(e.Type);
    EXPECT_TRUE(listed != table.end() && listed->second.count(e.Id))
        << qPrintable(e.Frame) << " names " << qPrintable(e.Id) << ", missing from frames.tsv";
    QString page;
    if (e.Type == uZeznawikControls::htPlikiPomocy) {
      page = GetPlikiPomocyPage(store, e.Id, {}, nullptr);
      if (page.trimmed().isEmpty()) page = GetPlikiPomocyPage(store, {}, e.Id, nullptr);
    } else {
      page = GetPodstawaPrawnaPage(store, e.Id, {}, nullptr);
    }
    EXPECT_FALSE(page.trimmed().isEmpty()) << qPrintable(e.Frame) << " " << qPrintable(e.Id);
  }
}

}  // namespace uZeznawikTopicHelp_test
