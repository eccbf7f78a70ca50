#pragma once

// The program's services for the pick and help windows of the boxes: the
// main window they centre over, the desktop hand-off, the program's name
// and clock, the tax offices of the calculation module and the suggested
// organisations of the program's list, and the main window's sum and note
// buttons, which open the windows of the active box.

#include "formview/tooltip/uTooltipServicesIntf.h"

#include <QPointer>

#include <memory>
#include <random>

class TMainForm;

// The tax offices of the calculation module's table, in its order (the
// other lists come with the dictionary module); every list is there at once.
class TShellDictionaries : public IDictionaryModule {
 public:
  bool IsLoaded(TDictionaryTable) const override { return true; }
  const std::vector<TUrzadSkarbowyRecord>& UrzedySkarbowe() const override;
  const std::vector<TKrajRecord>& Kraje() const override { return FKraje; }
  const std::vector<TKrajRecord>& KrajePITTP() const override { return FKraje; }
  const std::vector<TWojewodztwoRecord>& Wojewodztwa() const override { return FWoj; }
  const std::vector<TPowiatRecord>& Powiaty() const override { return FPow; }
  const std::vector<TGminaRecord>& Gminy() const override { return FGmi; }
  const std::vector<TSSERecord>& SSEY() const override { return FSSE; }
  const std::vector<TSSERodzajKosztuRecord>& SSERodzajKosztuRecords() const override { return FSSEKoszt; }
  const std::vector<TTypIdentyfikatoraOsobyRecord>& TypIdentyfikatoraOsoby() const override { return FTyp; }
  const std::vector<TNumerWyboruDSPR>& NumerWyboruDSPRRecords() const override { return FDSPR; }

 private:
  mutable std::vector<TUrzadSkarbowyRecord> FUS;
  mutable const void* FTable = nullptr;
  std::vector<TKrajRecord> FKraje;
  std::vector<TWojewodztwoRecord> FWoj;
  std::vector<TPowiatRecord> FPow;
  std::vector<TGminaRecord> FGmi;
  std::vector<TSSERecord> FSSE;
  std::vector<TSSERodzajKosztuRecord> FSSEKoszt;
  std::vector<TTypIdentyfikatoraOsobyRecord> FTyp;
  std::vector<TNumerWyboruDSPR> FDSPR;
};

// The suggested organisations of the program's list (resource "LISTA_OPP":
// one zlib stream of Windows-1250 lines) with their banners; the random
// pick is weighted by the share counts.
class TShellOPPList : public IOPPModule {
 public:
  // Reads the program's list; a missing or damaged one gives no organisations.
  TShellOPPList();
  // The organisations of list text (tests).
  explicit TShellOPPList(const QString& listText);
  int Count() const override { return int(FItems.size()); }
  const TOPPItem* GetItem(int index) const override;
  const TOPPItem* GetRandomRecord(const TOPPItem* exclude) override;
  TOPPResultRecord OPPRecord() const override { return FChosen; }
  void SetOPPRecord(const TOPPResultRecord& record) { FChosen = record; }

 private:
  std::vector<TOPPItem> FItems;
  TOPPResultRecord FChosen;
  std::mt19937 FRandom{std::random_device{}()};
};

class TShellTooltipServices : public ITooltipServices {
 public:
  explicit TShellTooltipServices(QWidget* mainWindow);
  QWidget* MainWindow() override { return FMain; }
  IDictionaryModule* Dictionaries() override { return &FDictionaries; }
  IOPPModule* OPPModule() override { return &FOPP; }
  bool ShellOpen(const QString& address) override;
  QString ApplicationName() override;
  QDate Today() override;
  // The brochures and help pages of the core's help-file module.
  QString CreateHelpFiles(TPITFormul* formul, const QString& fieldNumber) override;
  QString CreateHelpFilesByName(const QString& resourceName) override;
  void DeleteHelpFiles() override;

 private:
  QPointer<QWidget> FMain;
  TShellDictionaries FDictionaries;
  TShellOPPList FOPP;
};

// Installs the services over the main window and sets its sum and note
// buttons to the active box's windows.
void InstallTooltipServices(TMainForm& window);
