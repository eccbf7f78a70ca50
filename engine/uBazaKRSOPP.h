#pragma once

// The register of public-benefit organisations (OPP) entitled to 1% of the
// tax: the list carried in the program's resource "WYKAZ_OPP", a Windows-1250
// comma-separated text with double-quoted cells (a quote inside a cell is
// doubled) and CR LF line ends. Its first line is a title, the second a row
// of empty cells, the third the header (Lp, NR KRS, NUMER_NIP, NAZWA,
// WOJEWODZTWO, POWIAT, GMINA, MIEJSCOWOSC), then one line per organisation.
//
// The loaded list is immutable and shared by every copy of a TBazaKRS, so
// copies are cheap. The shared register (GetBazaKRS) is const: look an
// organisation up with Find, which returns the record to the caller. The
// current-record API (FindOPP, KRS, Nazwa, Miejscowosc, CurrentIndex) works
// on a caller's own copy, whose cursor no other caller sees.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// One organisation of the list: its line index and its cells of the three
// columns the register knows (empty when the column or the cell is missing).
struct TOrganizacjaOPP {
  int Index = -1;
  QString KRS;
  QString Nazwa;
  QString Miejscowosc;
};

class TBazaKRS {
 public:
  // An empty register with no error.
  TBazaKRS();
  // Loads and indexes the list from its bytes (Windows-1250).
  explicit TBazaKRS(const QByteArray& Data);
  // Loads the program's resource `ResourceName`; a missing or unreadable
  // resource gives an empty register with LoadError set.
  static TBazaKRS FromProgramResource(const QString& ResourceName = QStringLiteral("WYKAZ_OPP"));

  // Why the list could not be used ("" when it loaded). A register with an
  // error is empty: every look-up answers nothing.
  const QString& LoadError() const;

  // The organisation with exactly this KRS number (ten digits; the text is
  // not padded here; letter case is ignored); the first line of the list
  // when the number is listed more than once.
  std::optional<TOrganizacjaOPP> Find(const QString& KRS) const;
  // The line `Index` of the list as a record; nothing when out of range.
  std::optional<TOrganizacjaOPP> Record(int Index) const;
  // The number of lines of the list (title, empty row and header included).
  int Count() const;

  // Current record of this copy.
  bool FindOPP(const QString& KRS);
  QString KRS() const;
  QString Nazwa() const;
  QString Miejscowosc() const;
  int CurrentIndex() const { return FCurrentIndex; }
  // Makes line `Index` current (out of range: no current record).
  void SetCurrentIndex(int Index);

  // The cells of one line: cells are separated by commas outside double
  // quotes; a quoted cell loses its quotes and a doubled quote inside it
  // becomes one.
  static QStringList SplitCells(const QString& Line);

 private:
  struct TDane;
  explicit TBazaKRS(std::shared_ptr<const TDane> Dane);
  QString CurrentCell(int Column) const;

  std::shared_ptr<const TDane> FDane;
  int FCurrentIndex = -1;
  QStringList FCurrentRecord;
};

// The program's one shared register, loaded from the resource "WYKAZ_OPP" on
// first use (thread-safe) and never changed afterwards.
const TBazaKRS& GetBazaKRS();
