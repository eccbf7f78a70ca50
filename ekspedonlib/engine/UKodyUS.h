#pragma once

// Tax-office codes of an e-declaration. The form data holds what the user
// typed (an office name, a head's name or a code); these routines turn it
// into the four-digit office code or the full head code ("0202 - NACZELNIK
// ..."), asking in a fixed order: the address library WENDOK.D32, the
// Ministry's code-list schemas of the schema archive (through the receipt
// library when it serves the look-up), and the user. Every answer is kept
// per person for the life of the form data.

#include "ekspedonlib/engine/UMRVDialogTypes.h"
#include "vosk2lib/OutsideLibrariesABI.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <mutex>
#include <utility>

class TKwitlokLibrary;

namespace ekspedon {

class tHTAFile;

// (name key, code) pairs of one person; the first code for a name stays.
class TKodyUS {
 public:
  QString GetKod(const QString& ANazwaUS) const;
  void SetKod(const QString& ANazwaUS, const QString& Value);
  int Count() const { return int(FItems.size()); }
  // The name upper-cased with every space removed.
  static QString Key(const QString& ANazwaUS);

 private:
  QList<std::pair<QString, QString>> FItems;
};

// ---- Code-list schemas ---------------------------------------------------------

// A text taken from a schema entry read in the 8-bit code page, read as
// UTF-8 when its bytes hold a complete UTF-8 multi-byte sequence.
QString RecoverSchemaText(const QString& Text);

// The built-in look-ups: the office code of an office name (empty unless the
// name identifies exactly one office); the head's name and the full head
// code of an office code (the code itself when the schema lacks it).
QString DajKodUrzeduBuiltIn(const QString& Name, const QString& SchemaText);
QString DajNazweNaczelnikaUSBuiltIn(const QString& Code, const QString& SchemaText);
QString DajPelnyKodNaczelnikaUSBuiltIn(const QString& Code, const QString& SchemaText);

// The three look-ups through the receipt library when it serves them, else
// the built-in ones.
QString DajKodUrzedu(const QString& Name, const QString& SchemaText, TKwitlokLibrary& Library);
QString DajNazweNaczelnikaUS(const QString& Code, const QString& SchemaText, TKwitlokLibrary& Library);
QString DajPelnyKodNaczelnikaUS(const QString& Code, const QString& SchemaText, TKwitlokLibrary& Library);

// The texts of the archive entries whose names contain Name, in order.
QStringList SchemaEntryTexts(const tHTAFile& Archive, const QString& Name);

// ---- The address library ---------------------------------------------------------

// WENDOK.D32, loaded once per process on first use and kept until the end.
class TGlobalRec {
 public:
  using TShowError = std::function<void(const QString& text, const QString& caption)>;

  // LibraryFolder: the folder of the sending library's own file; ProgramFolder:
  // the host program's. OwnFileName names the library in error texts.
  TGlobalRec(QString LibraryFolder, QString ProgramFolder, QString OwnFileName);
  ~TGlobalRec();
  TGlobalRec(const TGlobalRec&) = delete;
  TGlobalRec& operator=(const TGlobalRec&) = delete;

  // Whether the library is loaded; the first call tries to load it (its
  // error text is shown unless Silent, and given in ErrorText).
  bool LoadLib(bool Silent, QString& ErrorText);
  bool LoadLib();
  bool Attempted() const { return vByloLadowanie; }
  bool Loaded() const { return WENDOKLib != nullptr; }

  // The wrappers load the library first; without it, or without the
  // function, they give nothing.
  QStringList ListaKodowUS(bool Silent, QString* ErrorText = nullptr);
  QStringList TabWyboru_USNazwaWS();
  QStringList TabWyboru_USNaczelnikWS();
  QString DajKodUSWgNazwyUSWS(const QString& Name, bool Silent = false, QString* ErrorText = nullptr);
  QString DajKodUSWgNazwyNaczelnikaUSWS(const QString& Name, bool Silent = false, QString* ErrorText = nullptr);

  // Shows the load error (the library's windows set it; else it is logged).
  void SetShowError(TShowError show) { FShowError = std::move(show); }

  // The process-wide one, beside the library's own file and the program.
  static TGlobalRec& Instance();

  static constexpr char kFileName[] = "WENDOK.D32";
  static constexpr int kMaxTableRows = 10001;

 private:
  void* Bind(const char* name);
  QStringList Offered(const char* tableName, const char* countName);
  QString AskCode(const char* name, const QString& text, bool silent, QString* errorText);

  std::recursive_mutex FLock;
  QString FLibraryFolder;
  QString FProgramFolder;
  QString FOwnFileName;
  void* WENDOKLib = nullptr;
  bool vByloLadowanie = false;
  WendokStringList* vListaKodowUS_ = nullptr;
  bool FListFetched = false;
  TShowError FShowError;
};

// ---- Resolving a field -------------------------------------------------------------

// What the routines need of the form data: the field's text, the form's
// short caption, the silent switch, the user-facing events and the schema
// texts behind a code-list alias ("KodyUrzedowSkarbowych", "KodyNaczelnikow").
struct TKodUSContext {
  std::function<QString(const QString& FieldSymbol)> FieldText;  // may raise
  QString ShortCaption;
  bool SilentMode = false;
  TMessageBoxEvent OnMessageBox;
  // (title, items, out picked): whether the user picked one.
  std::function<bool(const QString& Title, const QStringList& Items, QString& Picked)> OnListboxSelectItem;
  // (caption, label, in/out value): whether the user confirmed.
  std::function<bool(const QString& Caption, const QString& Label, QString& Value)> OnInputBox;
  std::function<void(const QString& Line)> OnAddRaport;
  // Messages that no box can show go to the generation's errors.
  std::function<void(const QString& Line)> AddError;
  std::function<QStringList(const QString& Alias)> SchemaTexts;
};

class TKodUSResolver {
 public:
  enum TPerson { Podatnik = 0, Malzonek = 1 };

  TKodUSResolver(TKodUSContext Context, TGlobalRec& Wendok, TKwitlokLibrary& Kwitlok);

  // The office code for the text in the field ("" when nothing answers).
  QString UstalKodUS(const QString& FieldSymbol, bool Quiet, TPerson Person);
  // The full head code for the text in the field.
  QString UstalKodNaczelnikaUS(const QString& FieldSymbol, TPerson Person);

  TKodUSContext& Context() { return FContext; }
  const TKodyUS& Cache(TPerson Person) const { return FKodUSXML[Person]; }

  static constexpr char kCaption[] = "Tworzenie danych do wysłania ...";

 private:
  QString ReadName(const QString& fieldSymbol, bool foldDoubleSpaces);
  // The first non-empty answer over the schemas behind the alias.
  QString FirstSchemaAnswer(const QString& alias, const QString& key,
                            QString (*lookUp)(const QString&, const QString&, TKwitlokLibrary&));
  QString SchemaKodUrzedu(const QString& name);
  QString FullHeadCode(const QString& officeCode);
  QString SchemaNazwaNaczelnika(const QString& code);
  // false: the user cancelled.
  bool Tell(const QString& text);
  void Report(const QString& line);

  TKodUSContext FContext;
  TGlobalRec& FWendok;
  TKwitlokLibrary& FKwitlok;
  TKodyUS FKodUSXML[2];
};

// The only word of four digits followed by a space, or the whole name when it
// is four digits; else the name itself.
QString FourDigitCandidate(const QString& Name);

}  // namespace ekspedon
