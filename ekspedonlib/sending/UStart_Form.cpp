/*
 * Holds the data of one sending run and moves each form's record between the wizard and the INI
 * record store. A stand-alone start resolves the data and store paths, opens both INI files and
 * then loads the form text; without it the public members stay empty until the owner fills them.
 * WypelnijOknoWysylki then binds the wizard's events to the handlers here. SaveData stores the
 * record before WriteParamFile mirrors its state in the parameter file, and LoadData picks its
 * decoding by the Zip key that SaveData wrote.
 */
#include "ekspedonlib/sending/UStart_Form.h"

#include "ekspedonlib/interface/EkspedonLib_Intf.h"
#include "ekspedonlib/sending/USendRecord.h"
#include "platform/CodePage.h"
#include "platform/TextFormat.h"
#include "vosk2lib/ekspedon/UMRVClasses2.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace ekspedon {

namespace {

const QString kRecordStoreDefault = QStringLiteral("Ekspedon3.dta");
const QString kSaveZip = QStringLiteral("savezip");
const QString kNoZip = QStringLiteral("nozip");
const QString kFiles = QStringLiteral("files");
const QString kStatus = QStringLiteral("status");

bool ReadsAsOne(const QString& text) {
  int v = 0;
  return TryStrToInt(text, v) && v == 1;
}

}  // namespace

// The byte-order marks are tested first because they settle the encoding. Windows-1250 comes last
// since nearly any byte string can be read as it: a lone B3 byte (ł there) is not well-formed
// UTF-8 and so falls through to that branch.
QStringList ReadTextFileLines(const QString& fileName) {
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly)) return QStringList();
  const QByteArray bytes = file.readAll();
  QString text;
  if (bytes.startsWith("\xEF\xBB\xBF"))
    text = QString::fromUtf8(bytes.mid(3));
  else if (bytes.startsWith("\xFF\xFE"))
    text = QStringDecoder(QStringDecoder::Utf16LE)(bytes.mid(2));
  else if (bytes.startsWith("\xFE\xFF"))
    text = QStringDecoder(QStringDecoder::Utf16BE)(bytes.mid(2));
  else if (IsValidUtf8(bytes))
    text = QString::fromUtf8(bytes);
  else
    text = Cp1250ToUnicode(bytes);
  // The pair goes first: with the single "\r" replaced before it, "a\r\nb" would yield an extra
  // empty line between a and b.
  text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  QStringList lines = text.split(QLatin1Char('\n'));
  // A closing line break leaves one empty string after the split, and just that one is dropped:
  // "a\n\n" gives "a" and "", and an empty file gives no lines.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

TEkspedon3_Form::TEkspedon3_Form(const TEkspedon3StartOptions& options)
    : now_(options.Now ? options.Now : [] { return QDateTime::currentDateTime(); }) {
  if (options.StandAloneStart) StandAloneStart(options);
}

TEkspedon3_Form::~TEkspedon3_Form() = default;

void TEkspedon3_Form::StandAloneStart(const TEkspedon3StartOptions& options) {
  const QStringList& params = options.Params;
  QString dataName;
  if (!params.isEmpty()) {
    // With this parameter the start ends without stores or a form set, and StartCancelled stays
    // false, so the caller can tell it from a cancelled dialog.
    if (FindParam(params, QStringLiteral("serwer")) >= 0) return;
    dataName = GetParamValue(params, QStringLiteral("D"));
    // A D value that names no existing file counts as missing, which leads to the dialog below.
    if (!dataName.isEmpty() && !QFileInfo(dataName).isFile()) dataName.clear();
  }
  if (dataName.isEmpty()) {
    QString chosen;
    // A missing dialog hook and an empty file name both count as a cancel.
    if (!options.FileDialog || !options.FileDialog->Execute(TOpenFileDialogSettings(), chosen) || chosen.isEmpty()) {
      startCancelled_ = true;
      return;
    }
    dataName = chosen;
  }

  QString storeName = GetParamValue(params, QStringLiteral("O"));
  if (storeName.isEmpty()) storeName = kRecordStoreDefault;
  // A bare store name goes beside the data file: D=/x/a.dta without O gives /x/Ekspedon3.dta. A
  // name with a folder, such as sub/s.dta, is expanded against CurrentDir below instead.
  if (!storeName.contains(QLatin1Char('/'))) {
    const QString dataDir = QFileInfo(dataName).path();
    if (dataName.contains(QLatin1Char('/'))) storeName = QDir(dataDir).filePath(storeName);
  }
  if (QFileInfo(storeName).isRelative()) {
    const QString base = options.CurrentDir.isEmpty() ? QDir::currentPath() : options.CurrentDir;
    storeName = QDir::cleanPath(QDir(base).absoluteFilePath(storeName));
  }

  dataFile = std::make_unique<TFastMemIniFile>(storeName);
  paramFile = std::make_unique<TFastMemIniFile>(options.ParamFilePath.isEmpty() ? GetParamFileName()
                                                                              : options.ParamFilePath);
  zestaw = std::make_unique<TZestawFormularzy>();
  WczytajDane(ReadTextFileLines(dataName));
}

void TEkspedon3_Form::WczytajDane(const QStringList& S) {
  if (!zestaw) zestaw = std::make_unique<TZestawFormularzy>();
  zestaw->LoadFromStrings(S);
  zestaw->SetModified(false);
}

void TEkspedon3_Form::WypelnijOknoWysylki(IEkspedon3Wizard& wizard) {
  if (!zestaw || wizard.IsSaveDataConnected()) return;
  wizard.ConnectDataHandlers(
      [this](QObject* sender, const QString& typeID, const QString& id, const QString& data, const QString& states,
             const QString& nrRefs) { SaveData(sender, typeID, id, data, states, nrRefs); },
      [this](QObject* sender, const QString& id, QString& data) { LoadData(sender, id, data); },
      [this](QObject* sender, bool& canClose) { CloseQuery(sender, canClose); });
  std::vector<std::pair<QString, TFormulData*>> forms;
  forms.reserve(static_cast<size_t>(zestaw->Count()));
  for (int i = 0; i < zestaw->Count(); ++i) forms.emplace_back(zestaw->Items(i)->UserShortCaption(), zestaw->Items(i));
  wizard.SetFormulList(forms);
}

void TEkspedon3_Form::SaveData(QObject* /*Sender*/, const QString& TypeID, const QString& ID, const QString& AData,
                               const QString& AStates, const QString& ANrRefs) {
  if (!dataFile) return;
  using namespace ekspedon_keys;
  TFastMemIniFile& store = *dataFile;
  store.WriteString(ID, Type, TypeID);
  store.WriteString(ID, States, AStates);
  store.WriteString(ID, IdRefs, ANrRefs);
  store.WriteDateTime(ID, TimeState, now_());

  // A record without a Zip key is packed. A savezip or nozip mark overrides the stored value,
  // savezip winning when both are set; the marks are deleted afterwards, so they act on one save
  // while Zip keeps the outcome.
  bool zip = store.ReadBool(ID, Zip, true);
  if (store.ReadString(ID, kSaveZip, QString()) == QLatin1String("1"))
    zip = true;
  else if (store.ReadString(ID, kNoZip, QString()) == QLatin1String("1"))
    zip = false;
  store.WriteBool(ID, Zip, zip);
  store.DeleteKey(ID, kSaveZip);
  store.DeleteKey(ID, kNoZip);

  store.WriteString(ID, Data, zip ? PackRecordData(AData) : AData);
  store.UpdateFile();

  if (!store.FileName().isEmpty()) WriteParamFile(TypeID, ID, AStates, ANrRefs);
}

void TEkspedon3_Form::WriteParamFile(const QString& TypeID, const QString& ID, const QString& AStates,
                                     const QString& ANrRefs) {
  if (!paramFile) return;
  TFastMemIniFile& params = *paramFile;
  const QString storeFile = dataFile->FileName();
  params.WriteString(kFiles, storeFile, QStringLiteral("ok"));
  params.WriteString(ID, ekspedon_keys::IdRefs, ANrRefs);
  QString mark = QStringLiteral("ok");
  QString status;
  if (ReadsAsOne(TypeID)) {
    // The first state other than "test" and "200" decides: "200,101" gives sendData, "200,301,101"
    // gives repeat because 301 comes first, and "test,200" leaves the mark "ok".
    for (const QString& state : DecodeCommaList(AStates)) {
      if (state == QLatin1String("101")) {
        mark = QStringLiteral("!");
        status = QStringLiteral("sendData");
        break;
      }
      if (state == QLatin1String("test") || state == QLatin1String("200")) continue;
      mark = QStringLiteral("!");
      status = QStringLiteral("repeat");
      break;
    }
  }
  params.WriteString(storeFile, ID, mark);
  // Deleting the key removes a status left by an earlier save of the same form.
  if (status.isEmpty())
    params.DeleteKey(ID, kStatus);
  else
    params.WriteString(ID, kStatus, status);
  params.UpdateFile();
}

void TEkspedon3_Form::LoadData(QObject* /*Sender*/, const QString& ID, QString& AData) {
  AData.clear();
  if (!dataFile) return;
  const QString data = dataFile->ReadString(ID, ekspedon_keys::Data, QString());
  // A record without a Zip key is handed over as stored.
  if (dataFile->ReadString(ID, ekspedon_keys::Zip, QString()) == QLatin1String("1"))
    AData = UnpackRecordData(data);
  else
    AData = data;
}

void TEkspedon3_Form::CloseQuery(QObject* /*Sender*/, bool& CanClose) {
  if (zestaw && zestaw->Modified()) zestaw->SetModified(false);
  CanClose = true;
}

}  // namespace ekspedon
