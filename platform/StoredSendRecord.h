#pragma once

// The send record that the sending library hands back and the program keeps
// with a form: name=value lines (Type, States, IdRefs, TimeState, Data, zip),
// stored either as they are or as the hexadecimal text of the record's
// Windows-1250 bytes. The sending bridge writes it back to the library; the
// data-transfer layer reads the current receipt out of it.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

// The bytes of a hexadecimal text: pairs of hex digits (either letter case),
// decoding stops at the first pair that is no hexadecimal number; an odd
// last digit is dropped.
QByteArray HexDumpBytes(QStringView text);

// The bytes before the first zero byte.
QByteArray BytesUpToZero(const QByteArray& bytes);

// The record's text: as it is when it begins with "Type=", else decoded from
// hexadecimal (the bytes up to the first zero byte, as Windows-1250 text).
QString StoredSendRecordText(const QString& upoData);

// The lines of a stored send record (StoredSendRecordText split at CR LF,
// CR or LF; a last empty line is dropped).
QStringList StoredSendRecordLines(const QString& upoData);
