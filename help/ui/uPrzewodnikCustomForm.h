#pragma once

// The guide dialogs: a small modal dialog with Back, Next and Cancel that
// leads the user through its steps, sliding sideways from one step to the
// next, and whose labels speak of the taxpayer, the spouse or both spouses.
//
// A step class is named by its meta-object (TPrzewodnikFrameClass) and must
// have an invokable constructor taking the owning dialog as QWidget*.

#include "help/uPrzewodnik.h"

#include <QDialog>
#include <QFrame>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QLabel;
class QPropertyAnimation;
class QPushButton;
class TPrzewodnikCustomForm;

using TPrzewodnikFrameClass = const QMetaObject*;

// Label templates: a label's design text is kept the first time a person's
// wording is applied; the text shown is the template with the wording.
// Shows `text` (a new template) with the wording of `kind`.
void SetPrzewodnikLabelText(QLabel* label, const QString& text, TKogoPrzewodnik kind);
// Applies the wording of `kind` to every label `owner` holds, down to (not
// into) the steps it holds, which get their own setter call.
void ApplyPrzewodnikWording(QWidget* owner, TKogoPrzewodnik kind);

class TPrzewodnikCustomFrame : public QFrame {
  Q_OBJECT

 public:
  static constexpr int kDesignWidth = 532;
  static constexpr int kDesignHeight = 344;

  explicit TPrzewodnikCustomFrame(QWidget* owner = nullptr);

  TPrzewodnikCustomForm* PrzewodnikForm() const { return FPrzewodnikForm; }
  void SetPrzewodnikForm(TPrzewodnikCustomForm* form) { FPrzewodnikForm = form; }
  TKogoPrzewodnik KogoPrzewodnik() const { return FKogoPrzewodnik; }
  // The notify event a step raises when what follows it, or how the Next
  // button looks, changed.
  std::function<void(TPrzewodnikCustomFrame*)> OnChange;

  // Stores the person and rewrites every label of the step (and of the
  // steps it holds) from its template.
  virtual void SetKogoPrzewodnik(TKogoPrzewodnik value);
  // Builds the step's state once it is attached to its dialog.
  virtual void Init() {}
  // False keeps the step on show (the step told the user why).
  virtual bool ValidateOK() { return true; }
  // The step that follows, or nullptr on the last step.
  virtual TPrzewodnikFrameClass GetNextPrzewodnikClass() { return nullptr; }
  // True when the step takes over the Next button: its action, its text (an
  // empty one hides the button) and its picture.
  virtual bool GetNextBtnParams(std::function<void()>& Method, QString& Caption, int& ImgIndex) {
    (void)Method, (void)Caption, (void)ImgIndex;
    return false;
  }

  // The program's message box titled "Przewodnik" with one button "Ok".
  void ShowWarning(const QString& Text);

 protected:
  void Changed();
  // A label of the step whose text follows the person.
  QLabel* AddLabel(const QString& text, int x, int y, int w, int h, int pointSize = 10, bool bold = false,
                   const QColor& color = QColor());
  void SetLabel(QLabel* label, const QString& text);

  QFrame* Rectangle1 = nullptr;

 private:
  TPrzewodnikCustomForm* FPrzewodnikForm = nullptr;
  TKogoPrzewodnik FKogoPrzewodnik = pr_podatnika;
};

class TPrzewodnikCustomForm : public QDialog {
  Q_OBJECT
  Q_PROPERTY(qreal FrameAnimPosition READ FrameAnimPosition WRITE SetFrameAnimPosition)

 public:
  static constexpr int kDesignClientWidth = 555;
  static constexpr int kDesignClientHeight = 276;
  static constexpr int kBottomHeight = 40;
  static constexpr int kContentTop = 30;
  static constexpr int kContentBottom = 35;
  static constexpr int kSlideMs = 200;

  enum TDirection { LToR, RToL };

  explicit TPrzewodnikCustomForm(QWidget* owner = nullptr);
  ~TPrzewodnikCustomForm() override;

  // The step after the current one (the steps after the current one
  // discarded first); nullptr while a slide runs.
  TPrzewodnikCustomFrame* CreateNextFrame(TPrzewodnikFrameClass frameClass);
  // The first step at once; the step just before or after the current one
  // by a slide. Nothing while a slide runs.
  void ShowFrame(TPrzewodnikCustomFrame* Frame);
  // The first step whose class name is the class's name, or nullptr.
  TPrzewodnikCustomFrame* FindFrameByClass(TPrzewodnikFrameClass APrzewodnikFrameClass) const;

  TKogoPrzewodnik KogoPrzewodnik() const { return FKogoPrzewodnik; }
  void SetKogoPrzewodnik(TKogoPrzewodnik value);

  // The standard Next action, and the last step's (closes with OK).
  void MainNextBtnMethod();
  void MainNextBtnMethod_OK();
  void UpdateButtons();
  void FrameChanged(TPrzewodnikCustomFrame* Sender);

  TPrzewodnikCustomFrame* CurrentFrame() const { return FCurrentFrame; }
  bool Sliding() const { return FNextFrame != nullptr; }
  int FrameCount() const { return int(FFrameQueue.size()); }
  TPrzewodnikCustomFrame* Frame(int i) const { return FFrameQueue[std::size_t(i)].get(); }
  TDirection Direction() const { return FDirection; }

  QPushButton* bNext = nullptr;
  QPushButton* bPrev = nullptr;
  QPushButton* bCancel = nullptr;
  QLabel* l_TITLE = nullptr;
  QLabel* Image1 = nullptr;
  QWidget* pBottom = nullptr;
  QPropertyAnimation* FrameAnim = nullptr;

  // The area the steps fill, and the watermark's area (the client area less
  // 30 at the top and 35 at the bottom).
  QRect FrameArea() const;
  QRect ContentArea() const;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void showEvent(QShowEvent* event) override;
  // The top of the step area (below the title lines).
  virtual int TitleBottom() const;
  // Places the title, the bottom bar, the watermark and the step on show.
  virtual void Layout();
  void SetTitle(const QString& text);
  // A title line: Verdana bold of the size, dark green.
  QLabel* AddTitleLabel(const QString& name, int pixels);

 private:
  qreal FrameAnimPosition() const { return FAnimPosition; }
  void SetFrameAnimPosition(qreal p);
  void FrameAnimFinish();
  void bNextClick();
  void bPrevClick();
  void bCancelClick();
  int IndexOf(const TPrzewodnikCustomFrame* frame) const;

  std::vector<std::unique_ptr<TPrzewodnikCustomFrame>> FFrameQueue;
  TPrzewodnikCustomFrame* FCurrentFrame = nullptr;
  TPrzewodnikCustomFrame* FNextFrame = nullptr;
  TDirection FDirection = LToR;
  TKogoPrzewodnik FKogoPrzewodnik = pr_podatnika;
  std::function<void()> FNextBtnMethod;
  qreal FAnimPosition = 0;
};
