#pragma once

// The about box "O programie": the program's name with the tax year, the
// running program's file version, who publishes and makes it, and links to
// their pages. A click on the right part of the maker's line shows a hidden
// text panel; "OK" or a click on the panel hides it again.

#include "shell/uWebLinks.h"

#include <QDialog>
#include <QHash>
#include <QString>

#include <functional>

class QLabel;
class QPushButton;
class QTextEdit;
class QWidget;

// The link pages of the about box on the program's web site.
struct TAboutLinks {
  QString Publisher = KoltarWebLinks::KontaktFundacji();
  QString Maker = KoltarWebLinks::WWWMRV();
  QString Partner = KoltarWebLinks::WWWDrevania();
  QString Program = KoltarWebLinks::StronaProgramu();
  QString Forum = KoltarWebLinks::Forum();
};

class TAbaut_Form : public QDialog {
  Q_OBJECT

 public:
  // `version` and `taxYear` empty: the running program's file version and
  // the tax year of the core's calculation module.
  explicit TAbaut_Form(QWidget* parent = nullptr, QString version = {}, QString taxYear = {});

  QWidget* Rectangle1 = nullptr;
  QLabel* Label1 = nullptr;
  QLabel* ImageControl1 = nullptr;
  QLabel* lVersion = nullptr;
  QLabel* Label2 = nullptr;
  QLabel* Label3 = nullptr;
  QLabel* Label4 = nullptr;
  QLabel* Label5 = nullptr;
  QLabel* Label6 = nullptr;
  QLabel* Label8 = nullptr;
  QLabel* Label9 = nullptr;
  QTextEdit* Psalm = nullptr;
  QWidget* LayoutOK = nullptr;
  QPushButton* sbOK = nullptr;

  TAboutLinks Links;
  // Opens a page (the desktop's handler by default).
  std::function<void(const QString& address)> OpenPage;

  // A click on the maker's line at `x` units from its left edge.
  void Label5Click(int x);
  void sbOKClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* Link(const QString& text, QString TAboutLinks::*address);

  QHash<QObject*, QString TAboutLinks::*> FLinkOf;
};

void ShowAboutForm();
