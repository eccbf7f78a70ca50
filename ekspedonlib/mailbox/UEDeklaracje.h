#pragma once

// The client of the older mailbox interface used by the sending wizard. It
// prefers an installed outside mailbox (listonar.dll, found through the
// "Path" value of the Listonar key or beside the host program), else this
// library's own functions, else the communication module Skrytnik.dll beside
// the host program; through whichever it bound it adds documents, opens the
// mailbox window and reads statuses and receipts.
//
// Outside libraries are loaded by the absolute path GetDLLPath finds, never
// through the library search or the current folder, and the process's
// current folder is never changed.

#include "ekspedonlib/mailbox/UPocztaEDeklaracjeIntf.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <stdexcept>

namespace ekspedon {

inline constexpr const char* kListonarDll = "listonar.dll";
inline constexpr const char* kSkrytnikDll = "Skrytnik.dll";

// The error the several-document wizard raises when nothing can be bound.
class EEDeklaracjeError : public std::runtime_error {
 public:
  explicit EEDeklaracjeError(const QString& text) : std::runtime_error(text.toStdString()), FText(text) {}
  QString Text() const { return FText; }

 private:
  QString FText;
};

class TEDeklaracje : public QObject {
  Q_OBJECT
 public:
  explicit TEDeklaracje(QObject* owner = nullptr);
  ~TEDeklaracje() override;

  QWidget* WinControl() const { return FWinControl.data(); }
  void SetWinControl(QWidget* w) { FWinControl = w; }
  bool test = false;
  bool NoWaitForStatus = false;
  QString DocID;
  QString DocCaption;
  bool StatusOnLine = true;

  // The host program's folder (replaceable for tests).
  static std::function<QString()> HostProgramFolder;

  QString GetDLLPath(const QString& dllName) const;
  bool Exists() const;
  bool NewWizard(bool OnlyEPP);
  // Which provider is bound: none, this library, or an outside file.
  enum class TProvider { None, Own, Outside };
  TProvider Provider() const { return FProvider; }
  QString ModuleFileName() const { return FModuleFile; }
  bool AddXMLExBound() const { return FAddXMLEx != nullptr; }

  bool WizardExecute(const QString& xml, const QString& xmlVisible, const QString& title,
                     bool BezPodpisuKwalifikowanego, QString& refIdOut, QString& statusTxtOut, QString& odpowiedz);
  bool WizardExecute(const QStringList& xmls, const QStringList& xmlsVisible, const QStringList& titles,
                     QList<bool>& results, QStringList& refIds, QStringList& statusTxts, QStringList& errors);

  bool GetStatus(const QString& key, int& StatusNum, QString& StatusOpis, QString& HttpResult, QString& AUPO);
  bool GetStatus(const QString& key, QString& keyOut, int& StatusNum, QString& StatusOpis, QString& HttpResult,
                 QString& AUPO, bool OnLine);
  // The receipt-lookup page in the library's browser window; false.
  bool OpenUPO();
  // The page OpenUPO opens: the registry value "UPOLinkHost" of the
  // library's "Listonar" section, else the project's default host, and
  // "/link/UPOlink.php".
  static QString UPOLinkUrl();
  TLongBool ExtractDaneAutoryzujace(const QString& FullXML, QString& XML, QString& DaneAutoryzajace);

  // The version an outside Listonar must have.
  static bool ListonarVersionAccepted(const QString& productVersion);
  // No Listonar beside the program, or one of that version; an older one is
  // refused with the message.
  bool InstalledListonarAccepted();
  // Reads a file's product version (the build's version record by default).
  static std::function<QString(const QString& file)> ProductVersionOf;

 private:
  void Bind(bool OnlyEPP);
  bool LoadOutside(const QString& path);
  // Hands one document to the bound mailbox (the newer call when bound);
  // `ref` is the key the mailbox gave it. True when it was taken.
  bool AddToMailbox(const QString& xml, const QString& title, QByteArray& ref);
  void Release();

  QPointer<QWidget> FWinControl;
  TProvider FProvider = TProvider::None;
  void* FModule = nullptr;
  QString FModuleFile;
  TShowWizardNew FShowWizardNew = nullptr;
  TAddXML FAddXML = nullptr;
  TAddXMLEx FAddXMLEx = nullptr;
  TGetStatus FGetStatus = nullptr;
  TRemoveXML FRemoveXML = nullptr;
  TSetEngineMode FSetEngineMode = nullptr;
  TExtractDaneAutoryzujace FExtractDaneAutoryzujace = nullptr;
};

}  // namespace ekspedon
