#pragma once

// The program's private temporary folder and the files it writes there: the
// library copies extracted from the resources and whatever else the program
// keeps out of sight of other users. One folder per program file (its file
// name), 0700 and owned by the user: in XDG_RUNTIME_DIR when that is the
// user's own, else "<name>-<uid>" in the system's temporary folder; when that
// name is taken by anything but the user's own plain folder, a fresh folder
// of mkdtemp, made once a run.

#include <QByteArray>
#include <QString>

// A folder private to the user: created when missing (0700, with missing
// parents); an existing one must be a real folder (not a symbolic link)
// owned by the user, and loses any access of group and others. False with a
// message in `error` otherwise.
bool EnsurePrivateFolder(const QString& folder, QString& error);

// The private folder, made when missing, with its trailing "/".
QString ProgramTempFolder();

// The whole content of a regular file, read without following a symbolic
// link; false when it is none or cannot be read.
bool ReadRegularFile(const QString& path, QByteArray& out);

// Writes `bytes` as `fileName` into the private `folder` unless an
// identical copy is there already (a different one is replaced through a
// temporary file and a rename); the answer is the copy's absolute path, or
// "" (with `error`) when the folder is not private or the copy does not read
// back as `bytes`. `written` tells whether this call wrote the file.
QString WriteVerifiedCopy(const QByteArray& bytes, const QString& folder, const QString& fileName, QString& error,
                          bool* written = nullptr);
