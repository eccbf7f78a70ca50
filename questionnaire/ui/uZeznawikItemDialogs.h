#pragma once

// The questionnaire's small modal questions, each answering one value:
// what to do with the changed answers of an item, whether to delete an
// item, whether a new pension form is a PIT-40A or a PIT-11A, and which
// return to create (tax scale or lump sum).
//
// Every dialog has a white upper area with the question picture and a bold
// centred question, a light-grey line and a row of buttons on the right;
// its caption is the application name given at construction.

#include "formview/uFormInternal.h"

#include <QDialog>
#include <QString>

#include <cstdint>
#include <functional>

class QLabel;
class QPushButton;
class QRadioButton;
class QFrame;

enum TZeznawikItemDeleteDialogResult : std::uint8_t { aiddAccept, aiddCancel };
enum TPIT40A10ADialogResult : std::uint8_t {
  uPIT40A10ADialog_Cancel,
  uPIT40A10ADialog_PIT40A,
  uPIT40A10ADialog_PIT11A,
};

namespace uZeznawik {
// aiacdAccept, aiacdCancel, aiacdBack (uZeznawik.h).
enum TZeznawikItemAcceptCancelDialogResult : unsigned char;
// The title of the questionnaire's own windows when nobody gives one.
inline const QString kZeznawikApplicationName = QStringLiteral("Zeznawik PIT 2017");
}  // namespace uZeznawik

// The common look of the questions: the upper area (picture and label),
// the line and the button row. Subclasses add their buttons.
class TZeznawikQuestionDialog : public TFormInternalOf<QDialog> {
  Q_OBJECT

 public:
  TZeznawikQuestionDialog(QWidget* Parent, const QString& Caption, int ClientWidth, int ClientHeight);

  QLabel* Label() const { return FLabel; }
  QLabel* Image() const { return FImage; }
  QFrame* Line() const { return FLine; }
  QWidget* Buttons() const { return FButtons; }

 protected:
  // A button of the bottom row, after the ones added before (left to right).
  QPushButton* AddButton(const QString& Name, const QString& Text, int Width, bool Bold);
  QWidget* Content() const { return FContent; }
  void SetButtonMargin(int Value) { FButtonMargin = Value; }

 private:
  QWidget* FContent = nullptr;
  QLabel* FImage = nullptr;
  QLabel* FLabel = nullptr;
  QFrame* FLine = nullptr;
  QWidget* FButtons = nullptr;
  int FButtonMargin = 10;
};

class TZeznawikItemAcceptCancelDialog : public TZeznawikQuestionDialog {
  Q_OBJECT

 public:
  explicit TZeznawikItemAcceptCancelDialog(QWidget* Parent = nullptr,
                                           const QString& Caption = uZeznawik::kZeznawikApplicationName);
  uZeznawik::TZeznawikItemAcceptCancelDialogResult Result() const { return FResult; }

  QPushButton* BtnAccept = nullptr;
  QPushButton* BtnCancel = nullptr;
  QPushButton* BtnBackToEdit = nullptr;

 private:
  uZeznawik::TZeznawikItemAcceptCancelDialogResult FResult;
};

class TZeznawikItemDeleteDialog : public TZeznawikQuestionDialog {
  Q_OBJECT

 public:
  explicit TZeznawikItemDeleteDialog(QWidget* Parent = nullptr,
                                     const QString& Caption = uZeznawik::kZeznawikApplicationName);
  TZeznawikItemDeleteDialogResult Result() const { return FResult; }
  bool FirstActive() const { return FFirstActive; }

  QPushButton* BtnAccept = nullptr;
  QPushButton* BtnCancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;
  bool event(QEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  // True when the key was one of the dialog's own.
  bool HandleKey(int Key);

  TZeznawikItemDeleteDialogResult FResult = aiddCancel;
  bool FFirstActive = true;
};

class TPIT40A10ADialog : public TZeznawikQuestionDialog {
  Q_OBJECT

 public:
  explicit TPIT40A10ADialog(QWidget* Parent = nullptr, const QString& Caption = uZeznawik::kZeznawikApplicationName);
  TPIT40A10ADialogResult Result() const { return FResult; }

  // Made owned by the application's main form, shown modally, freed.
  static TPIT40A10ADialogResult ShowDialog(bool UserHelp,
                                           const QString& Caption = uZeznawik::kZeznawikApplicationName);

  QPushButton* btn40A = nullptr;
  QPushButton* btn10A = nullptr;
  QPushButton* btnCancel = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* Event) override;

 private:
  TPIT40A10ADialogResult FResult = uPIT40A10ADialog_Cancel;
};

enum TCreateSkalaRyczaltDialogResult : std::uint8_t;

class TCreateSkalaRyczaltDialog : public TFormInternalOf<QDialog> {
  Q_OBJECT

 public:
  explicit TCreateSkalaRyczaltDialog(QWidget* Parent = nullptr,
                                     const QString& Caption = uZeznawik::kZeznawikApplicationName);
  TCreateSkalaRyczaltDialogResult Result() const { return FCreateSkalaRyczaltDialogResult; }

  void BtnCreateClick();
  void BtnCancelClick();

  QWidget* Content = nullptr;
  QLabel* Label1 = nullptr;
  QRadioButton* SkalaRadioButton = nullptr;
  QRadioButton* RyczaltRadioButton = nullptr;
  QWidget* ImageLayout = nullptr;
  QLabel* Image = nullptr;
  QFrame* Line = nullptr;
  QWidget* Buttons = nullptr;
  QPushButton* BtnCreate = nullptr;
  QPushButton* BtnCancel = nullptr;

 private:
  void UpdateState();

  TCreateSkalaRyczaltDialogResult FCreateSkalaRyczaltDialogResult{};
};

// Each drops the questionnaire's focus first (KillFocusControl, when
// given), then shows its dialog modally and answers its result.
uZeznawik::TZeznawikItemAcceptCancelDialogResult ShowItemAcceptCancelDialog(
    const std::function<void()>& KillFocusControl = {}, const QString& Caption = uZeznawik::kZeznawikApplicationName);
// aiddCancel at once, without a window, while a delete question is open.
TZeznawikItemDeleteDialogResult ShowItemDeleteDialog(const std::function<void()>& KillFocusControl = {},
                                                     const QString& Caption = uZeznawik::kZeznawikApplicationName);
TCreateSkalaRyczaltDialogResult ShowCreateSkalaRyczaltDialog(const std::function<void()>& KillFocusControl = {},
                                 const QString& Caption = uZeznawik::kZeznawikApplicationName);
