/*
 * Parses a comma-separated list into raw lines plus a sorted index from KRS number to line, and
 * answers look-ups by binary search. The loading constructor fills one TDane and then publishes it
 * as const, so copies share it; a failed load publishes an empty TDane that carries only the error
 * text. Lines are split again each time a record is asked for, and the line number is what links
 * the sorted index, Record and the cursor. The cursor is a line number with its split cells, held
 * per copy and set together in SetCurrentIndex.
 */
#include "engine/uBazaKRSOPP.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/CodePage.h"
#include "platform/ProgramResources.h"
#include "platform/TextFormat.h"
#include "resources/InitProgramResources.h"

namespace {

const QString kBrakWykazu = QStringLiteral(
    "Nie odnaleziono wykazu organizacji pożytku publicznego w zasobach programu (zasób \"%1\").");
const QString kWykazPusty = QStringLiteral("Wykaz organizacji pożytku publicznego jest pusty lub niekompletny.");
const QString kBrakKolumnyKRS =
    QStringLiteral("Wykaz organizacji pożytku publicznego jest nieczytelny: nie odnaleziono kolumny numeru KRS.");

constexpr int kKRSLength = 10;

// The first matching column wins; -1 when none matches, which Cell turns into an empty text.
int FindColumn(const QStringList& Cells, const QString& Name) {
  for (int i = 0; i < Cells.size(); ++i)
    if (Cells.at(i).trimmed().compare(Name, Qt::CaseInsensitive) == 0) return i;
  return -1;
}

QString Cell(const QStringList& Cells, int Column) {
  return Column >= 0 && Column < Cells.size() ? Cells.at(Column) : QString();
}

// Stored keys and searched keys must both pass through here, or the binary search would miss
// entries.
QString IndexKey(const QString& KRS) { return KRS.toUpper(); }

}  // namespace

struct TBazaKRS::TDane {
  QStringList FList;
  // (KRS key, line index), sorted by key; equal keys keep the order of the list.
  std::vector<std::pair<QString, int>> FSortKRS;
  // Column positions stay -1 until the header is read. Only iKRS is required for loading; a
  // missing name or locality column just yields empty texts.
  int iKRS = -1;
  int iNazwa = -1;
  int iMiejscowosc = -1;
  QString FLoadError;

  // Index must be a valid line of FList: the callers pass one from FSortKRS or check the range
  // first.
  TOrganizacjaOPP Record(int Index) const {
    const QStringList cells = TBazaKRS::SplitCells(FList.at(Index));
    return {Index, Cell(cells, iKRS), Cell(cells, iNazwa), Cell(cells, iMiejscowosc)};
  }
};

TBazaKRS::TBazaKRS() : FDane(std::make_shared<const TDane>()) {}

TBazaKRS::TBazaKRS(std::shared_ptr<const TDane> Dane) : FDane(std::move(Dane)) {}

TBazaKRS::TBazaKRS(const QByteArray& Data) {
  auto dane = std::make_shared<TDane>();
  // Publishes a fresh TDane instead of the partly filled one, so Count is 0 after an error.
  const auto fail = [&](const QString& Error) {
    auto empty = std::make_shared<TDane>();
    empty->FLoadError = Error;
    FDane = std::move(empty);
  };
  dane->FList = TextLines(Cp1250ToUnicode(Data));
  if (dane->FList.size() < 2) {
    fail(kWykazPusty);
    return;
  }
  int header = -1;
  // Lines before the header are skipped by content, not by a fixed position; the first line with a
  // KRS column ends the search.
  for (int i = 0; i < dane->FList.size() && header < 0; ++i) {
    const QStringList cells = SplitCells(dane->FList.at(i));
    int krs = FindColumn(cells, QStringLiteral("NR KRS"));
    if (krs < 0) krs = FindColumn(cells, QStringLiteral("KRS"));
    if (krs < 0) continue;
    header = i;
    dane->iKRS = krs;
    dane->iNazwa = FindColumn(cells, QStringLiteral("NAZWA"));
    dane->iMiejscowosc = FindColumn(cells, QStringLiteral("MIEJSCOWOSC"));
    if (dane->iMiejscowosc < 0) dane->iMiejscowosc = FindColumn(cells, QStringLiteral("MIEJSCOWOŚĆ"));
  }
  if (header < 0) {
    fail(kBrakKolumnyKRS);
    return;
  }
  for (int i = header + 1; i < dane->FList.size(); ++i) {
    QString krs = Cell(SplitCells(dane->FList.at(i)), dane->iKRS);
    // A line without a number (a blank line, a short line) is no organisation.
    if (krs.isEmpty()) continue;
    // Pads the key only: "12345" is indexed as "0000012345", while the record still shows the cell
    // as listed. The empty check must come first, or a blank line would be indexed as ten zeros.
    if (krs.size() < kKRSLength) krs = QString(kKRSLength - krs.size(), QLatin1Char('0')) + krs;
    dane->FSortKRS.emplace_back(IndexKey(krs), i);
  }
  // Stability keeps duplicates in line order, so lower_bound in Find lands on the earliest line.
  std::stable_sort(dane->FSortKRS.begin(), dane->FSortKRS.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  FDane = std::move(dane);
}

TBazaKRS TBazaKRS::FromProgramResource(const QString& ResourceName) {
  InitProgramResources();
  QByteArray data;
  if (!FindProgramResource(ResourceName, data)) {
    auto empty = std::make_shared<TDane>();
    empty->FLoadError = kBrakWykazu.arg(ResourceName);
    return TBazaKRS(std::shared_ptr<const TDane>(std::move(empty)));
  }
  return TBazaKRS(data);
}

const QString& TBazaKRS::LoadError() const { return FDane->FLoadError; }

std::optional<TOrganizacjaOPP> TBazaKRS::Find(const QString& KRS) const {
  const QString key = IndexKey(KRS);
  const auto& index = FDane->FSortKRS;
  const auto it = std::lower_bound(index.begin(), index.end(), key,
                                   [](const auto& entry, const QString& k) { return entry.first < k; });
  // lower_bound gives the first key not less than the one sought, which may be a different number.
  if (it == index.end() || it->first != key) return std::nullopt;
  return FDane->Record(it->second);
}

std::optional<TOrganizacjaOPP> TBazaKRS::Record(int Index) const {
  if (Index < 0 || Index >= FDane->FList.size()) return std::nullopt;
  return FDane->Record(Index);
}

int TBazaKRS::Count() const { return static_cast<int>(FDane->FList.size()); }

bool TBazaKRS::FindOPP(const QString& KRS) {
  const std::optional<TOrganizacjaOPP> found = Find(KRS);
  if (!found) return false;
  SetCurrentIndex(found->Index);
  return true;
}

void TBazaKRS::SetCurrentIndex(int Index) {
  if (Index < 0 || Index >= FDane->FList.size()) {
    // Clearing the cells too makes the current-record getters return empty texts.
    FCurrentIndex = -1;
    FCurrentRecord.clear();
    return;
  }
  FCurrentIndex = Index;
  FCurrentRecord = SplitCells(FDane->FList.at(Index));
}

QString TBazaKRS::CurrentCell(int Column) const { return Cell(FCurrentRecord, Column); }

QString TBazaKRS::KRS() const { return CurrentCell(FDane->iKRS); }

QString TBazaKRS::Nazwa() const { return CurrentCell(FDane->iNazwa); }

QString TBazaKRS::Miejscowosc() const { return CurrentCell(FDane->iMiejscowosc); }

// One pass with a quoted flag: a,"b,c","d""e" gives the cells a then b,c then d"e. The last cell
// is appended after the loop, so an empty line gives one empty cell; an unclosed quote takes in
// the rest of the line.
QStringList TBazaKRS::SplitCells(const QString& Line) {
  QStringList cells;
  QString cell;
  bool quoted = false;
  const qsizetype n = Line.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = Line.at(i);
    if (quoted) {
      if (c != QLatin1Char('"')) {
        cell.append(c);
      } else if (i + 1 < n && Line.at(i + 1) == QLatin1Char('"')) {
        cell.append(c);
        ++i;
      } else {
        quoted = false;
      }
    } else if (c == QLatin1Char(',')) {
      cells.append(cell);
      cell.clear();
    } else if (c == QLatin1Char('"')) {
      quoted = true;
    } else {
      cell.append(c);
    }
  }
  cells.append(cell);
  return cells;
}

const TBazaKRS& GetBazaKRS() {
  static const TBazaKRS instance = TBazaKRS::FromProgramResource();
  return instance;
}
