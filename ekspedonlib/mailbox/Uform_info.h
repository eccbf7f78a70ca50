#pragma once

// The library's about box ("O programie") and the small text window its
// author credit opens. Contact data and the text are the project's own.

#include <QDialog>

#include <functional>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class IVersionInfo;

namespace ekspedon {

// "<product> <version>\r\n<comments>" and "kompilacja: <file version> data:
// <dd-mm-yyyy>" of a version record.
QString AboutVersionText(const IVersionInfo& info);
QString AboutBuildText(const IVersionInfo& info);

class Tform_info : public QDialog {
  Q_OBJECT
 public:
  explicit Tform_info(QWidget* owner = nullptr);
  QLabel* VersionLabel = nullptr;
  QLabel* BuildLabel = nullptr;
  QLabel* MakerLabel = nullptr;
  QLabel* WebLabel = nullptr;
  QLabel* MailLabel = nullptr;
  QLabel* PhoneLabel = nullptr;
  QLabel* AuthorLabel = nullptr;
  // The links' hand-off (ShellOpen by default).
  std::function<void(const QString& url)> OpenLink;
  static QString WebAddress();
  static QString MailAddress();
  void ShowPsalm();
};

class TPsalm : public QDialog {
  Q_OBJECT
 public:
  explicit TPsalm(QWidget* owner = nullptr);
  static QString Text();
  QPlainTextEdit* Memo = nullptr;
  QPushButton* ZamknijButton = nullptr;
};

}  // namespace ekspedon
