#pragma once

// The program's one modal question and notice window. The caller names the
// buttons (left to right) and gets back the caption of the pressed one, or
// "" when the box was closed in another way (Escape, Enter with at most one
// button, the close box).
//
// Every box goes through one seam: while a TMessageBoxScript is alive it
// answers instead of a window, on the same thread, and records the request.

#include "platform/MessageBoxButton.h"

#include <QDialog>
#include <QImage>
#include <QList>
#include <QString>

#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QFrame;
class QWidget;

// True from the creation of a box to its destruction.
extern bool MessageBoxActive;

// The window every box is owned by and centred over; none (the default)
// leaves the box without an owner, placed by the window system. The main
// window sets itself once it exists and clears itself when it goes.
void SetMessageBoxMainWindow(QWidget* MainWindow);
QWidget* MessageBoxMainWindow();

class TMessageBoxForm : public QDialog {
  Q_OBJECT

 public:
  // The designed client size and the label's designed height.
  static constexpr int kDesignWidth = 319;
  static constexpr int kDesignHeight = 102;
  static constexpr int kLabelDesignHeight = 16;
  static constexpr int kWideWidth = 380;

  // The box as Show makes it, not shown yet (tests drive it).
  TMessageBoxForm(const QString& Title, const QString& Text, const QImage& Image, const TMessageBoxButtons& Buttons);
  ~TMessageBoxForm() override;

  // Owner is accepted and not used: the box belongs to the main window.
  static QString Show(QWidget* Owner, const QString& Title, const QString& Text, const QImage& Image,
                      const TMessageBoxButtons& Buttons, int Width = -1, int Height = -1);

  // Sizing for the caller's width and height (-1: automatic), then
  // centring over the main window when there is one.
  void ApplySize(int Width, int Height);
  void Centre();

  const QString& Result() const { return FResult; }
  // The buttons in creation order: the last given button first.
  const QList<QPushButton*>& Buttons() const { return FButtons; }
  QLabel* LabelText() const { return FLabelText; }
  QLabel* Image() const { return FImage; }
  bool TextCentred() const { return FTextCentred; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // True when the key was handled.
  bool HandleKey(int key);
  void Finish(const QString& result);
  // Left to right.
  QList<QPushButton*> ButtonsInOrder() const;
  int LabelHeightAt(int formWidth) const;

  QString FResult;
  float FHeightLabel = kLabelDesignHeight;
  QList<QPushButton*> FButtons;
  int FStateWidth = -1;
  int FStateHeight = -1;
  QFrame* FLayoutUp = nullptr;
  QLabel* FImage = nullptr;
  QLabel* FLabelText = nullptr;
  bool FTextCentred = false;
};

// One request as the script saw it.
struct TMessageBoxRequest {
  QString Title;
  QString Text;
  QStringList Buttons;  // left to right
  bool HadImage = false;
  // The buttons with their flags (focused, enabled), left to right.
  TMessageBoxButtons Details;
};

using TMessageBoxStep = std::function<QString(const TMessageBoxRequest&)>;

// Installed for its lifetime (one at a time). Each box takes the next step;
// a box without a step left answers "" (closed) and is counted.
class TMessageBoxScript {
 public:
  TMessageBoxScript();
  ~TMessageBoxScript();
  TMessageBoxScript(const TMessageBoxScript&) = delete;
  TMessageBoxScript& operator=(const TMessageBoxScript&) = delete;

  TMessageBoxScript& Answer(const QString& caption);
  TMessageBoxScript& Then(TMessageBoxStep step);

  const QList<TMessageBoxRequest>& Requests() const { return FRequests; }
  int Unanswered() const { return FUnanswered; }
  int PendingSteps() const { return int(FSteps.size()); }

  QString Take(const TMessageBoxRequest& request);

 private:
  QList<TMessageBoxStep> FSteps;
  QList<TMessageBoxRequest> FRequests;
  int FUnanswered = 0;
};
