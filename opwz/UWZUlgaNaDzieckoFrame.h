#pragma once

// One child of the PIT-WZ request's child-relief tab, as a model: the
// child's identification, the months (or the whole year) each person takes
// the relief for, and the relief amounts, which come from the request's
// calculation set unless the user types them. The frame knows its window
// only through IMainForm. TButtonsTrackBarFrame is the row of numbered
// buttons that selects the current child.

#include "opwz/UOPWZControls.h"
#include "opwz/UWZZestaw.h"

#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <vector>

class TDataLoader;
class TUlgaNaDziecko_Frame;

// A check box as the request's logic sees it.
struct TWZCheckBox {
  bool Checked = false;
  bool Enabled = true;
  bool TabStop = true;
  QString ErrorText;
  QString ErrorTextTemp;
  bool HasError() const { return !ErrorText.isEmpty() || !ErrorTextTemp.isEmpty(); }
};

class IMainForm {
 public:
  virtual ~IMainForm() = default;
  virtual TWZRodzajRozliczenia GetRodzajRozliczenia() = 0;
  virtual bool CzyRozliczenieWspolne() = 0;
  virtual TWZUlgaNaDziecko& GetUlgaNaDzieckoFrame(TUlgaNaDziecko_Frame* Frame) = 0;
  virtual void UpdateChildFrames() = 0;
  virtual bool CzyBezObliczen() = 0;
  virtual void UpdateDzieckiKominikat() = 0;
  virtual void LockOnChangeChildFrames(bool Value) = 0;
};

inline const QString kErrPESELPowtarzaSie = QStringLiteral("PESEL powtarza się");
inline const QString kErrZbednaKwota = QStringLiteral("Zbędna kwota");

class TUlgaNaDziecko_Frame {
 public:
  // taxYear: the year whose birth months limit the months offered.
  explicit TUlgaNaDziecko_Frame(IMainForm* MainForm, int taxYear = 0);

  IMainForm* MainForm() const { return FMainForm; }
  void SetMainForm(IMainForm* value) { FMainForm = value; }
  bool LockOnChange() const { return FLockOnChange; }
  void SetLockOnChange(bool value) { FLockOnChange = value; }
  // Fired when a control of the frame is entered (the window's view update).
  std::function<void()> OnChangeControl;
  // Starts the delayed duplicate check (the window's one-shot timer); by
  // default it is deferred to the next turn of the loop.
  std::function<void()> StartTimer1;

  // ---- controls ---------------------------------------------------------------------------------
  TEditModel ePESEL, eNazwiskoDziecka, eImieDziecka, eDataUrDziecka;
  std::array<TEditModel, 2> eKwota;  // [mal]: eKwotaNaDziecko, eKwotaNaDziecko_mal
  std::array<TWZCheckBox, 2> cCalyRok;
  std::array<std::array<TWZCheckBox, 12>, 2> cMiesiace;  // [mal][m - 1]
  std::array<bool, 12> lMiesiaceEnabled{};
  std::array<bool, 2> eKwotaReadOnly{true, true};
  std::array<bool, 2> eKwotaEnabled{false, false};
  bool lyDaneVisible = true;
  bool lyPeselVisible = true;
  bool lyMiesMalzonkaEnabled = false;
  bool lAlboVisible = true;
  bool lPESELStatusVisible = false;
  QString lPESELStatusText;
  QString BackgroundColor;

  TEditModel& eKwotaNaDziecko() { return eKwota[0]; }
  TEditModel& eKwotaNaDziecko_mal() { return eKwota[1]; }

  // ---- operations -----------------------------------------------------------------------------------
  void SaveToUlgaNaDziecko();
  void LoadFromUlgaNaDziecko();
  void Updatecontrols();
  int ValidateData();
  void Save(const QString& name, TDataLoader& ini);
  void Load(const QString& name, TDataLoader& ini);
  bool IsDaneMalzonkaExists() const;
  // Controls with an error text (the window's count of marks).
  int MarkedCount() const;
  // Every error of every control removed.
  void ClearErrors();

  // ---- events ------------------------------------------------------------------------------------------
  void CalyRokClick(bool mal, bool checked);
  void MiesiacClick(bool mal, int m, bool checked);
  // Leaving (or Enter in) the surname, first name or birth date.
  void DaneExit();
  void PeselChange(const QString& text);
  void PeselEnter();
  void PeselExit();
  void ControlEnter();

  bool ValidPesel();
  bool ValidDane();
  double GetDataUR();

 private:
  bool Ticked(bool mal) const;
  TMiesiace Months(bool mal) const;
  void DaneChanged();

  IMainForm* FMainForm;
  int FTaxYear;
  // Dropped with the frame, so that a deferred check of a removed frame
  // does nothing.
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
  bool FLockOnChange = false;
};

class TButtonsTrackBarFrame {
 public:
  struct TButton {
    int Tag = 0;
    QString Caption;
    bool Down = false;
  };

  int Min() const { return FMin; }
  void SetMin(int value);
  int Max() const { return FMax; }
  void SetMax(int value);
  int Value() const { return FValue; }
  void SetValue(int value);
  std::function<void()> OnTracking;
  const std::vector<TButton>& Buttons() const { return FButtons; }
  // A click on the button of that number.
  void Click(int number);

 private:
  void Rebuild();

  int FMax = 0;
  int FMin = 0;
  std::vector<TButton> FButtons;
  int FValue = -1;
};
