#pragma once

// The program's raw-data resources by name. A resource is a file of the Qt
// resource folder ":/koltar/rcdata/" (the resources/ library) whose file name
// is the resource name. Names follow the rules of Windows resource names:
// letter case does not matter, and the first "." of a name stands for "_"
// ("wykaz.opp" finds WYKAZ_OPP), the same rule the sending library applies
// to its own folder.

#include <QByteArray>
#include <QString>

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
