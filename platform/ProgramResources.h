#pragma once

// The program's raw-data resources by name. A resource is a file of the Qt
// resource folder ":/koltar/rcdata/" (the resources/ library) whose file name
// is the resource name. Names follow the rules of Windows resource names:
// letter case does not matter, and the first "." of a name stands for "_"
// ("wykaz.opp" finds WYKAZ_OPP), the same rule the sending library applies
// to its own folder.

#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <stdexcept>

// The Qt resource folder of the program's raw-data resources.
inline constexpr char kProgramResourceFolder[] = ":/koltar/rcdata";

// The stored form of a resource name: its first "." replaced by "_".
QString ProgramResourceName(const QString& name);

// The path of the file of `folder` named `name` without regard to letter
// case; "" when there is none, or when `name` is empty or holds a path
// separator (a resource name never leads into or out of its folder). The
// one resource look-up of both deliverables.
QString FindResourceFile(const QString& folder, const QString& name);

// The content of the resource `name` of `folder` (any folder path, which the
// tests use) into `data`. False, with `data` emptied, when there is no such
// file or it cannot be read.
bool FindResourceInFolder(const QString& folder, const QString& name, QByteArray& data);

// The content of the program's resource `name`.
bool FindProgramResource(const QString& name, QByteArray& data);

// ---------------------------------------------------------------------------
// Resource access of the program's windows and modules. Every built-in data
// item is read through these routines; each keeps its own name rule:
//   ResourceExists        upper-cases the name, nothing else;
//   OpenResourceStream    the name unchanged (the look-up ignores case);
//   LoadResourceText,
//   LoadResourceToStream  every "." becomes "__" before the look-up.

// A missing resource: the message is "Nie odnaleziono zasobów: " + the name
// looked up.
class EResourceNotFound : public std::runtime_error {
 public:
  explicit EResourceNotFound(const QString& name);
  const QString& Message() const { return message_; }
  const QString& Name() const { return name_; }

 private:
  QString name_;
  QString message_;
};

// Every "." of `name` replaced by "__".
QString ResourceTextName(const QString& name);

bool ResourceExists(const QString& name);
// A read-only device positioned at 0 over the resource's bytes.
std::unique_ptr<QIODevice> OpenResourceStream(const QString& name);
// The resource as text: Windows-1250, every line (the last one too) ended
// by CR LF whatever its stored line breaks. Cached by `name` exactly as
// given; an empty text is read again at each request (one cache record per
// name all the same). Safe from any thread.
QString LoadResourceText(const QString& name);
// Appends the resource's bytes at `destination`'s current position.
void LoadResourceToStream(const QString& name, QIODevice& destination);

// Test and statistics hooks of the text cache.
qsizetype ResourceTextCacheSize();
void ClearResourceTextCache();
