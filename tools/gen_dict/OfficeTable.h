#pragma once

// The program's one table of tax offices, read from the Ministry's code
// list of tax offices (resources/src/official/KodyUrzedowSkarbowych_v4-0E.xsd:
// each enumeration value an office code, its documentation the office's
// official name in capitals). The derived names:
//   NAZWAMRV        the official name without its " W <place>" (or
//                   " WE <place>") ending; the whole name where it has none
//   NAZWANACZELNIK  "NACZELNIK " + the official name with its leading
//                   words put in the genitive (URZĄD → URZĘDU, SKARBOWY →
//                   SKARBOWEGO, each ordinal or regional word before them
//                   -Y → -EGO, -I → -IEGO); the place stays as printed
// The code list gives no addresses and no bank accounts.

#include <QByteArray>
#include <QString>

#include <vector>

namespace gen_dict {

// One enumeration of a code-list schema: its value, its documentation
// text (trimmed) and its line.
struct TCodeListEntry {
  QString Value;
  QString Documentation;
  int Line = 0;
};

// The enumerations of the schema's top-level simple type `typeName` (every
// enumeration of the file when null), in the file's order, read with the
// safe XML reader. Raises EGenDictError for XML that does not parse or a
// missing type.
std::vector<TCodeListEntry> ParseCodeListEnumerations(const QByteArray& xml, const QString& path, const char* typeName);

struct TOfficialOffice {
  QString Kod;             // four digits
  QString NazwaMF;         // the official name, as printed
  QString NazwaMRV;        // the short name
  QString NazwaNaczelnik;  // the title of the head of the office
  int Line = 0;            // the line of the enumeration in the code list
};

// The head's title and the short name of an official name; empty when the
// name does not hold "URZĄD SKARBOWY" after words of the kinds above.
QString HeadOfOfficeName(const QString& officialName);
QString ShortOfficeName(const QString& officialName);

// The offices of the code list in its order. Raises EGenDictError naming
// the file and the line of the first fault: XML that does not parse, a
// value that is not four digits, a code given twice, a missing or
// underivable name, a head's title given twice, or a list without offices.
std::vector<TOfficialOffice> ReadOfficeCodeList(const QString& path);
std::vector<TOfficialOffice> ParseOfficeCodeList(const QByteArray& xml, const QString& path);

// The rows of the tax-office address library's stand-in (WendokUrzedy.inc,
// included by tools/edekl/wendok/WendokStandIn.cpp): one initialiser
// {u"code", u"official name", u"head's title"} a line, every character
// outside printable ASCII written as \uXXXX.
QByteArray WendokOfficeRows(const std::vector<TOfficialOffice>& offices);

}  // namespace gen_dict
