#pragma once

// Readable GoogleTest output for Qt texts. Every test file of this program
// includes it, so all instantiations of the printers see the same overloads.

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes 0x" << b.toHex().toStdString(); }
