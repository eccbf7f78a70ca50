#pragma once

// The PIT-WZ request's window over TWZ_Form: its six tabs with their
// fields, the "Dalej" button, the button row of the sending tab, the child
// frames, the pickers, the rehabilitation dialogs and the calculator, and
// the deferred refresh of the field checks on a 1 ms one-shot timer.

// moc does not read the standard headers these bring in.
#ifndef Q_MOC_RUN
#include "opwz/UWZ_Form.h"
#endif

#include <QDialog>

#include <array>
#include <memory>
#include <vector>

class QLabel;
class QMenu;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QVBoxLayout;
class TButtonsTrackBarFrameUi;
class TOPWZEdit;
class TUlgaNaDziecko_FrameUi;
class TWZCheckBoxUi;

class TWZ_FormWindow : public QDialog {
  Q_OBJECT
 public:
  TWZ_FormWindow(IOPWZServices* services, TWZFormHooks hooks = {}, QWidget* parent = nullptr,
                 TWZSetFactory setFactory = {});
  ~TWZ_FormWindow() override;

  TWZ_Form& Form() { return *FForm; }
  // Shows what the request holds.
  void RefreshAll();

  // Creates the window with the owner's save handler and the file name,
  // loads the data text (Base64, as the settlement's "PITWZ.Data" holds it;
  // empty for a new request), shows it modally and frees it. The other
  // hooks reach the sending, the shell hand-off, the organisation list and
  // the calculator.
  static void ShowForm(QWidget* owner, IOPWZServices* services, const QString& FileName,
                       std::function<bool(QString& FileName, bool SaveAs)> OnSave, const QString& encodedData,
                       TWZFormHooks hooks = {});

  // The tabs' pages in the order of TWZTab.
  std::array<QWidget*, kWZTabCount> Pages{};
  QTabWidget* Tabs;
  QPushButton* bDalej;
  TOPWZEdit *eRok, *eUS;
  std::array<TOPWZEdit*, 2> eNumerIdent, eNazwisko, eImie, eDataUr, eKwotaSkladek;
  std::array<QRadioButton*, 2> r_nip, r_pesel;
  std::array<QWidget*, 2> lyNipPesel;
  std::array<QLabel*, 2> lIdentError;
  TOPWZEdit *eKraj, *eWoj, *ePow, *eGmi, *eUli, *eNrD, *eNrL, *eMie, *eKodP, *ePoc;
  QPushButton *bUS, *bKraj, *bWoj, *bPow, *bGmi;
  struct TKosztyUi {
    TWZCheckBoxUi *cJedenSP, *cWieleSP, *cJedenSPdojazd, *cWieleSPdojazd;
    TOPWZEdit *eIleSPpodstawowe, *eIleSPpodwyzszone, *eKwotaZaBilety, *eKwotaUlgiReh;
    QPushButton *bKalkulator, *bRehabilitacja;
  };
  std::array<TKosztyUi, 2> Koszty{};
  QWidget* lyKosztyMalzonka;
  QLabel *Panel2, *Panel3, *Panel4;
  QRadioButton *r_ind, *r_wsp, *r_WspZm, *r_samotnie;
  // Children.
  QWidget *QuickChoicePanel, *ChildPanel;
  std::array<QPushButton*, 10> bQuick{};
  QPushButton *bQuickPlus, *bQuickMinus, *bAddChild, *bRemoveChild;
  QMenu* RemoveMenu;
  TWZCheckBoxUi* cBezObliczen;
  TButtonsTrackBarFrameUi* tbNumerDziecka;
  QScrollArea* ChildScroll;
  std::vector<TUlgaNaDziecko_FrameUi*> ChildFrames;
  // OPP, sending.
  TOPWZEdit *eKRS, *eCel, *eEmail, *eNrRef, *eStatus, *eStatusTx;
  QPushButton *bOPP, *bEmailCheck;
  QLabel* lNazwaOPP;
  TWZCheckBoxUi* cZgoda;
  QWidget* ReceiptBlock;
  QPushButton *bSprawdz, *bZapisz, *bWyslij, *bZamknij, *bPobierz, *bUPO;
  QMenu* SaveMenu;
  QAction *aZapisz, *aZapiszJako;
  QTimer* FTempTimer;

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void reject() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* BuildWniosek();
  QWidget* BuildOsoba(bool mal);
  QWidget* BuildDzieci();
  QWidget* BuildOPP();
  QWidget* BuildWysylanie();
  void Connect();
  void ConnectOsoba(bool mal);
  // Runs a step of the request and shows its outcome; a pending refresh
  // of the field checks starts the timer.
  template <class F>
  void Step(F step);
  void SyncChildFrames();
  void SyncTabs();

  std::unique_ptr<TWZ_Form> FForm;
  IOPWZServices* FServices;
  QVBoxLayout* FChildLayout = nullptr;
  bool FShownOnce = false;
  bool FSyncingTabs = false;
  bool FRefreshing = false;
};
