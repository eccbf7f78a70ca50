#pragma once

// Previews of e-declarations and receipts through the Ministry's
// stylesheets: the form is recognised from the document, its stylesheet (and
// schema) found in a private buffer folder or fetched into it through the
// verified HTTPS client, and the transformation run on a thread of its own;
// the end handler runs on the thread that owns the component (the windows').
//
// Each component keeps its own messages, cancel flag, folders and client;
// its threads touch them only under its lock. Documents and stylesheets are
// parsed with entities, DTD loading, XInclude and the network off;
// stylesheets may not write files, create folders, use the network or read
// anything outside the buffer folders.

#include "vosk2lib/UVosk2LIBInternetSettings.h"

#include <QByteArray>
#include <QDateTime>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace ekspedon {

// Text with every occurrence of Find replaced, left to right without
// overlap; a broken partial match restarts after the breaking character (in
// "aaab" the pattern "aab" is not found). An empty Find changes nothing.
QString ZamienTekst(const QString& Text, const QString& Find, const QString& Replacement);

// The file names of a form's stylesheet and schemas.
struct TPreviewFileNames {
  QString Xsl, Xsd, Xsd1;
};
TPreviewFileNames PreviewFileNames(const QString& kodSystemowy, const QString& wersjaSchemy,
                                   const QString& kodFormularza, const QDateTime& now = QDateTime::currentDateTime());
// A file's resource name: "-" and "." made "_".
QString PreviewResourceName(const QString& fileName);
// Whether a stylesheet file's text passes the check (the UTF-8 declaration
// and "xsl:stylesheet").
bool IsStylesheetText(const QByteArray& text);
// A stylesheet from the library's resources parsed (safely) and written out
// again as UTF-8; empty when the text is empty or cannot be read.
QByteArray ResourceStylesheetText(const QByteArray& raw);

// The place of the last validation message; a line repeats the file and the
// position only when they change.
struct TValidationPosition {
  QString File;
  int Line = -1;
  int Column = -1;
};
// One validation message as an HTML line: file and position when changed,
// the value, the reason, the third text (each only when the error carries
// it) and the message. Texts are HTML-escaped.
QString ValidationMessageLine(TValidationPosition& last, const QString& file, int line, int column,
                              const std::optional<QString>& value, const std::optional<QString>& reason,
                              const std::optional<QString>& third, const QString& message);

class TXMLToHTML : public QObject {
  Q_OBJECT
 public:
  // (Sender, HTML as UTF-8, message text, message count).
  using TEndTransformEvent =
      std::function<void(QObject* Sender, const QByteArray& OutHtml, const QString& ErrMsg, int ErrCount)>;

  explicit TXMLToHTML(QObject* AOwner = nullptr);
  ~TXMLToHTML() override;

  void SetXML(const QByteArray& Value);
  QByteArray XML() const;
  void RunTransform();
  // Synchronous: the HTML, or the message text when it fails.
  QByteArray HTML();
  void Cancel();
  TEndTransformEvent OnEndTransform;

  bool ValidateInData = false;
  bool RemoveBlancNode = false;
  bool SaveResToFile = false;
  bool MakeJpkUpo() const { return FMakeJpkUpo; }
  void SetMakeJpkUpo(bool value);

  // "xslt" under the library's private temporary folder by default; always
  // ends in "/".
  QString BufferDir() const;
  void SetBufferDir(const QString& dir);
  QString ReadOnlyDir() const;
  void SetReadOnlyDir(const QString& dir);

  // The client's settings text and options; the library's registry settings
  // by default. IsOnline: the connection state (online when unknown).
  QString InternetSettingsText;
  TInternetSettingsOptions ClientOptions;
  std::function<bool()> IsOnline;

  QString KodFormularza() const { return fKodFormularza; }
  QString KodSystemowy() const { return fKodSystemowy; }
  QString WersjaSchemy() const { return fWersjaSchemy; }
  QString XslFileName() const { return xsl_FileName; }
  QString XsdFileName() const { return xsd_FileName; }
  QString XsdFileName1() const { return xsd_FileName1; }
  QString XslURL() const { return xsl_URL; }
  QString XsdURL() const { return xsd_URL; }
  QString URLPath() const { return fHref; }
  QStringList Namespaces() const { return FNsList; }
  bool InDataOk() const { return FInDataOk; }
  int ErrCount() const;
  QString ErrTx() const;
  // Transform threads still running.
  int RunningThreads() const;

  // Used by the transform threads (and HTML).
  struct TJob;

 private:
  void AddMessage(const QString& line);
  void InsertMessage(const QString& line);
  void ClearMessages();
  void ClearInput();
  bool Recognise(void* doc);
  void ComputeFileNames();
  void CopyShippedFiles();
  bool NamespacePage();
  bool FindStylesheet(QString& path);
  bool Download(const QString& url, const QString& file, const QString& reportUrl, const TJob* job = nullptr);
  bool CheckStylesheet(const QString& path);
  void Validate();
  bool LocaliseSchema(const QString& file, QSet<QString>& done, int depth);
  void StopThreads();
  bool Online(const std::function<bool()>& isOnline = {});
  QByteArray Transform(const QByteArray& xml, const QString& xslPath, const QByteArray& xslText,
                       const std::function<bool()>& stopped, bool& ok);
  void RunJob(const std::shared_ptr<TJob>& job);

  QString xsl_FileName, xsd_FileName, xsd_FileName1, xsl_URL, xsd_URL;
  QStringList FNsList;
  QByteArray FXML;
  QString fHref, fKodFormularza, fKodSystemowy, fWersjaSchemy;
  std::atomic<bool> IsConnected{true};
  bool FInDataOk = false;
  bool isWork = false;
  bool FMakeJpkUpo = false;
  std::atomic<bool> FOfflineReported{false};

  mutable std::mutex FLock;  // messages and folders, shared with the threads
  QStringList FMessages;
  QString FBufferDir;
  QString FReadOnlyDir;
  std::atomic<bool> FCancel{false};
  std::atomic<unsigned> FGeneration{0};
  QList<std::shared_ptr<TJob>> FJobs;
};

}  // namespace ekspedon
