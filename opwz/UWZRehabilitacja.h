#pragma once

// The rehabilitation dialog of the PIT-WZ request, as a model: one person's
// monthly medicine expenses (spent and deductible) and the yearly dog, car,
// guide and unlimited expenses, written into the person's rehabilitation
// entry of the request's calculation set, with the total computed by the
// engine handed back to the request's amount field.

#include "opwz/UOPWZControls.h"
#include "opwz/UOPWZServices.h"
#include "opwz/UWZZestaw.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>

class QTimer;
class TDataLoader;

class TWZRehabilitacja_Form {
 public:
  enum THelpLink { hlKwotaOgolem, hlLeki, hlNielimitowane, hlPrzewodnik, hlSamochod, hlPies };

  TWZRehabilitacja_Form(TWZZestaw* WZZestaw, TKogoDanePIT Kogo, IOPWZServices* services);
  ~TWZRehabilitacja_Form();
  TWZRehabilitacja_Form(const TWZRehabilitacja_Form&) = delete;
  TWZRehabilitacja_Form& operator=(const TWZRehabilitacja_Form&) = delete;

  // The 28 keys of the dialog's data, in their order.
  static const QStringList& DataKeys();

  TKogoDanePIT Kogo() const { return FKogo; }
  const QString& CaptionLine() const { return FCaptionLine; }

  // ---- fields -----------------------------------------------------------------------------------------
  std::array<TEditModel, 12> eWydane;       // eStyczen .. eGrudzien
  std::array<TEditModel, 12> eDoOdliczenia; // eStyczen2 .. eGrudzien2
  TEditModel ePies, eSamochod, ePrzewodnik, eOdliczeniaNielimitowane;
  TEditModel eKwotaOgolem;
  bool cbNieObliczajAutomatycznie = false;
  std::array<bool, 12> eDoOdliczeniaEnabled{};

  bool IsEmpty() const;
  bool IsModify();
  bool SetFirstFieldFocus() const { return FSetFirstFieldFocus; }
  // The first activation: the January spent field takes the focus.
  void Activate();
  bool JanuaryFocused() const { return FJanuaryFocused; }

  // ---- running --------------------------------------------------------------------------------------
  // Runs the dialog for the request's amount field; run stands for the
  // modal loop (it ends when the dialog closes). Answers whether the field
  // is read-only afterwards (exactly when the dialog holds data).
  bool ShowModal(TEditModel& Edit, const std::function<void(TWZRehabilitacja_Form&)>& run);
  bool Showing() const { return FShowing; }
  bool Closed() const { return FClosed; }

  // A field or the option changed: the total is recomputed on the next turn.
  void FieldChanged();
  bool CalculatePending() const;
  // The deferred recalculation (what the timer's tick does).
  void SendTimerTick();
  Currency Calculate();

  void Zatwierdz();
  void Porzuc();
  void Wyczysc();
  // Closing through the close box or Escape: answers whether it closed.
  bool Close();
  void KeyDown(int key);

  void GetRehabilitacjaData(TDataLoader& DataLoader);
  void SetRehabilitacjaData(TDataLoader& DataLoader);

  // The help text of a link with the limits it names filled in.
  QString HelpText(THelpLink link) const;
  static QString ExpandLimits(const QString& text);

 private:
  std::array<TEditModel*, 28> Fields();
  std::array<const TEditModel*, 28> Fields() const;
  QString DataText();
  void Finish();

  TWZZestaw* FWZZestaw;
  TKogoDanePIT FKogo;
  IOPWZServices* FServices;
  QString FCaptionLine;
  bool FSetFirstFieldFocus = false;
  bool FJanuaryFocused = false;
  std::unique_ptr<TDataLoader> FTempData;
  TRehabilitacja* FRehabilitacja = nullptr;
  std::unique_ptr<QTimer> FSendTimer;
  bool FCloseQueryLock = false;
  bool FShowing = false;
  bool FClosed = false;
};
