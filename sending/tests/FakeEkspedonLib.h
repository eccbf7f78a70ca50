#pragma once

// A recording stand-in of the sending library, built by the tests as a
// shared library of its own and loaded the way the program loads the real
// one. It records every call of its main interface and answers from the
// state the test sets through the export "FakeEkspedon_State".

#include "ekspedonlib/interface/EkspedonLib_Intf.h"

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct FakeEkspedonState {
  // "AddDigX <name>", "AddData", "SetOnSaveData set|nil", "ShowWizard", ...
  QStringList Calls;
  QMap<QString, QString> DigX;
  QStringList Data;
  // GetData answers by ID; an ID not present gives false.
  QMap<QString, QString> Records;
  bool WizardResult = true;
  bool SendResult = true;
  // Runs inside ShowWizard and CreateXMLAndSend, with the callbacks set.
  std::function<void(FakeEkspedonState&)> DuringRun;
  std::shared_ptr<IEkspedonLibOnSaveData> OnSaveData;
  std::shared_ptr<IEkspedonLibUPOPrint> UPOPrint;
  std::shared_ptr<IEkspedonLibGetKwotaPop> GetKwotaPop;
  // ReadStatus
  QStringList ReadStatusRefs;
  bool ReadStatusResult = true;
  int StatusNo = 0;
  QString StatusTx;

  void Reset() { *this = FakeEkspedonState(); }
};

inline constexpr char kFakeEkspedonStateName[] = "FakeEkspedon_State";
using TFakeEkspedonState = FakeEkspedonState* (*)();
