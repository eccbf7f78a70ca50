#pragma once

// Small fixtures of the picker tests: dictionaries of a few records, an
// organisation list read from text in the format of the program's list,
// services that record what they are asked, and a way to act inside a
// modal window once it shows.

#include "dictionaries/tests/RecordDictionariesTesting.h"
#include "formview/tooltip/uTooltipCommon.h"

#include <QApplication>
#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>

namespace tooltip_test {

// A few offices, countries and communes; tables listed in Loading count as
// still loading, and the tax-abroad countries are a list of their own.
class TFakeDictionaries : public dict_testing::TRecordDictionaries {
 public:
  TFakeDictionaries();
  bool IsLoaded(TDictionaryTable table) const override { return !Loading.contains(int(table)); }
  const std::vector<TKrajRecord>& KrajePITTP() const override { return KrajePITTP_; }

  QList<int> Loading;
  std::vector<TKrajRecord> KrajePITTP_;
};

// The organisations of list lines; the random pick is the first one with
// shares that is not excluded, and every exclusion asked is kept.
class TFakeOPPModule : public IOPPModule {
 public:
  explicit TFakeOPPModule(const QString& listText);
  int Count() const override { return int(Items.size()); }
  const TOPPItem* GetItem(int index) const override { return &Items.at(std::size_t(index)); }
  const TOPPItem* GetRandomRecord(const TOPPItem* exclude) override;
  TOPPResultRecord OPPRecord() const override { return Chosen; }

  std::vector<TOPPItem> Items;
  TOPPResultRecord Chosen;
  QList<const TOPPItem*> Excluded;
  int NextRandom = 0;
};

// Four organisations in the list's own line format.
QString SampleOPPList();

class TFakeServices : public ITooltipServices {
 public:
  QWidget* MainWindow() override { return Main; }
  IDictionaryModule* Dictionaries() override { return Dict.get(); }
  IOPPModule* OPPModule() override { return OPP.get(); }
  bool ShellOpen(const QString& address) override {
    Opened << address;
    return !Refuse;
  }
  QString ApplicationName() override { return QStringLiteral("Zeznawik PIT 2017"); }
  QDate Today() override { return TodayDate; }
  QString CreateHelpFiles(TPITFormul*, const QString& field) override {
    HelpAsked << field;
    return HelpPage;
  }
  QString CreateHelpFilesByName(const QString& name) override {
    HelpAsked << name;
    return HelpPage;
  }
  void DeleteHelpFiles() override { ++HelpDeleted; }

  QWidget* Main = nullptr;
  std::shared_ptr<TFakeDictionaries> Dict = std::make_shared<TFakeDictionaries>();
  std::shared_ptr<TFakeOPPModule> OPP = std::make_shared<TFakeOPPModule>(SampleOPPList());
  QStringList Opened;
  bool Refuse = false;
  QDate TodayDate{2018, 3, 15};
  QStringList HelpAsked;
  QString HelpPage;
  int HelpDeleted = 0;
};

// Installs fresh fake services for a test and removes them after.
class TServicesScope {
 public:
  TServicesScope() : Services(std::make_shared<TFakeServices>()) { SetTooltipServices(Services); }
  ~TServicesScope() {
    SetTooltipServices(nullptr);
    TFormulTooltipForm::OnShown = nullptr;
  }
  std::shared_ptr<TFakeServices> Services;
};

// Runs `act` inside the next window of the family once it shows; `act`
// closes it (or leaves it to the test's own clicks).
template <class Form>
void WhenShown(std::function<void(Form*)> act) {
  TFormulTooltipForm::OnShown = [act](TFormulTooltipForm* f) {
    const std::function<void(Form*)> run = act;  // this hook goes with the next line
    TFormulTooltipForm::OnShown = nullptr;
    auto* form = dynamic_cast<Form*>(f);
    if (!form) {
      f->close();
      return;
    }
    run(form);
  };
}

}  // namespace tooltip_test
