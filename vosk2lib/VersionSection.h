#pragma once

// The version record that the build writes into the program and the library
// file: an ELF section named ".koltar_version" holding UTF-8 lines
// "FileVersion=a.b.c.d", "ProductVersion=a.b.c.d", "FileType=n",
// "Translation=041504E2" and "S:<name>=<value>" for the string values,
// ended by a NUL. Another module's version is read from its file through it.

#include "vosk2lib/UVosk2LibVerInfo.h"

#include <QByteArray>
#include <QString>

#include <optional>

inline constexpr const char* kVersionSectionName = ".koltar_version";

// The record of the section text; nullopt when the text is not one.
std::optional<TVersionResource> ParseVersionSection(const QByteArray& text);
// The record in an ELF file's version section; nullopt for a file that is
// not ELF, has no such section, or whose headers are damaged.
std::optional<TVersionResource> ReadVersionSection(const QString& fileName);
