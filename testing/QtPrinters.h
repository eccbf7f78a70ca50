#pragma once

// Readable GoogleTest output for Qt texts. koltar_add_test force-includes it
// into every test source, so all instantiations of the printers see the same
// overloads.

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QByteArray& b, std::ostream* os) { *os << "bytes 0x" << b.toHex().toStdString(); }
