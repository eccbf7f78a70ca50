#pragma once

// The program's services for the pick and help windows of the boxes: the
// main window they centre over, the desktop hand-off, the program's name
// and clock, the core's dictionary lists and suggested organisations, and
// the main window's sum and note buttons, which open the windows of the
// active box.

#include "dictionaries/OPPModule.h"
#include "formview/tooltip/uTooltipServicesIntf.h"

#include <QPointer>

#include <memory>

class TMainForm;

// The tax offices of the calculation module's table, in its order, for a
// program without its core (the other lists stay empty); every list is
// there at once.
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

class TShellTooltipServices : public ITooltipServices {
 public:
  explicit TShellTooltipServices(QWidget* mainWindow);
  QWidget* MainWindow() override { return FMain; }
  // The core's dictionary lists; without the core, the calculation
  // module's offices.
  IDictionaryModule* Dictionaries() override;
  // The core's organisations; without the core, the program's list read
  // once here (none when it cannot be read).
  IOPPModule* OPPModule() override;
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
  std::unique_ptr<TOPPModule> FOPP;
  bool FOPPRead = false;
};

// Installs the services over the main window and sets its sum and note
// buttons to the active box's windows.
void InstallTooltipServices(TMainForm& window);
