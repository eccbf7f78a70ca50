/*
 * Gives the code lists their searches and turns their rows into separate objects. BuildFields
 * looks up the column indexes, which the getters then use to read the row under the cursor, so it
 * has to run before them. FindItems sets the view and returns its row count; Get_Item moves the
 * cursor to a position in that view and copies the row's values into an object that later cursor
 * moves do not affect.
 */
#include "dictionaries/CodeLists.h"

#include "platform/TextFormat.h"

namespace {

QString UpperIf(bool upper, const QString& s) { return upper ? UpperCasePL(s) : s; }

}  // namespace

namespace mapuk {

// --- row objects ------------------------------------------------------------

TKrajMf::TKrajMf(bool aWmMf, const QString& aKodKraju, const QString& aNazwaKraju, bool aUpper)
    : TDictItem(aWmMf, aNazwaKraju + QStringLiteral("  ") + aKodKraju, aUpper),
      fKodKraju(aKodKraju),
      fNazwaKraju(aNazwaKraju) {}

// The stored name keeps the case it was given; upper-casing is applied on each read.
QString TKrajMf::GetNazwaKraju() const { return UpperIf(fUpper, fNazwaKraju); }

TOddzialNFZ::TOddzialNFZ(const QString& aKod, const QString& aNazwa, bool aUpper)
    : TDictItem(true, aKod + QStringLiteral(" - ") + aNazwa, aUpper), fKod(aKod), fNazwa(aNazwa) {}

TKodPKD2007::TKodPKD2007(const QString& aSymbol, const QString& aNazwa, int aPoziom, const QString& aOpis,
                         bool aUpper)
    : TDictItem(true, aOpis, aUpper), fSymbol(aSymbol), fNazwa(aNazwa), fPoziom(aPoziom) {}

TSourceFileInfo::TSourceFileInfo(bool aWmMf, const QString& aSourceOwner, const QString& aSourceName,
                                 const QString& aSourceDate, const QString& aSourceSize, bool aUpper)
    : TDictItem(aWmMf, aSourceOwner + QStringLiteral(" - ") + aSourceName, aUpper),
      fSourceOwner(aSourceOwner),
      fSourceName(aSourceName),
      fSourceDate(aSourceDate),
      fSourceSize(aSourceSize) {}

}  // namespace mapuk

// A code takes precedence, and a name given with it is ignored. A list without a name search
// passes an empty aNameSearchField, so a name alone then shows every row. The tree flag is reset
// here, so a caller wanting it set must do so after this call.
int TDictCodeList::FindCodeOrName(const QString& aCodeField, const QString& aKod, const QString& aNameSearchField,
                                  const QString& aNazwa) {
  EmptyView();
  FFindResultIsTree = false;
  // A code " pl " is searched as "PL".
  if (!aKod.isEmpty()) FindKey(aCodeField, aKod.trimmed().toUpper());
  else if (!aNazwa.isEmpty() && !aNameSearchField.isEmpty())
    FindKey(aNameSearchField, LowerCasePL(NormalizeSearchText(aNazwa)));
  else ClearFilter();
  return GetCount();
}

// --- countries --------------------------------------------------------------

void TDictKrajeMf::BuildFields() {
  TDictCodeList::BuildFields();
  FKodKraju = FindField("KodKraju");
  FNazwaKraju = FindField("NazwaKraju");
}

QString TDictKrajeMf::GetNazwaKraju() const { return UpperIf(AsUpper(), FieldText(FNazwaKraju)); }

// Differs from the row object's text: "Polska" and "PL" are joined by one blank here, by two in
// TKrajMf.
QString TDictKrajeMf::GetOpis() const {
  return UpperIf(AsUpper(), FieldText(FNazwaKraju) + QLatin1Char(' ') + FieldText(FKodKraju));
}

// The name is matched against fxNazwaKraju, not the displayed NazwaKraju, because FindCodeOrName
// turns it into the normalised lower-case form first.
int TDictKrajeMf::FindItems(const QString& aKod, const QString& aNazwa) {
  return FindCodeOrName(QStringLiteral("KodKraju"), aKod, QStringLiteral("fxNazwaKraju"), aNazwa);
}

std::shared_ptr<IKrajMf> TDictKrajeMf::Get_Item(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  // The flag is false because GetNazwaKraju has already applied the table's casing.
  return std::make_shared<mapuk::TKrajMf>(MfWm(), GetKodKraju(), GetNazwaKraju(), false);
}

// --- health-fund branches ---------------------------------------------------

void TDictOddzialyNFZ::BuildFields() {
  TDictCodeList::BuildFields();
  FKod = FindField("Kod");
  FNazwa = FindField("Nazwa");
}

QString TDictOddzialyNFZ::GetNazwa() const { return UpperIf(AsUpper(), FieldText(FNazwa)); }

// The name comes first here, while TOddzialNFZ puts the code first.
QString TDictOddzialyNFZ::GetOpis() const {
  return UpperIf(AsUpper(), FieldText(FNazwa) + QStringLiteral(" - ") + FieldText(FKod));
}

int TDictOddzialyNFZ::FindItems(const QString& aKod, const QString& aNazwa) {
  return FindCodeOrName(QStringLiteral("Kod"), aKod, QStringLiteral("fxNazwa"), aNazwa);
}

std::shared_ptr<IOddzialNFZ> TDictOddzialyNFZ::Get_Item(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  // GetNazwa is already cased, but the code is not; AsUpper is passed on for the description that
  // the row object builds from both.
  return std::make_shared<mapuk::TOddzialNFZ>(GetKod(), GetNazwa(), AsUpper());
}

// --- the social insurance's lists ---------------------------------------------

int TDictKodyTytUbezp::FindItems(const QString& aKod) {
  const int count = TDictKodyZUS::FindItems(aKod);
  // Must follow the search, which clears the flag. One match or none leaves it false; two or more
  // set it.
  FFindResultIsTree = count > 1;
  return count;
}

// --- PKD 2007 ---------------------------------------------------------------

void TDictKodyPKD2007::BuildFields() {
  TAdrDictionary::BuildFields();
  FSymbol = FindField("Symbol");
  FNazwa = FindField("Nazwa");
  FOpis = FindField("Opis");
  FPoziom = FindField("Poziom");
  // Set once here; FindItems preserves it.
  FFindResultIsTree = true;
}

// No-break spaces in the stored text mark line breaks, so each becomes a line feed. The
// replacement works on a copy and leaves the field as it is.
QString TDictKodyPKD2007::GetOpis() const {
  QString note = FieldText(FOpis);
  note.replace(QChar(0x00A0), QChar(0x000A));
  return note;
}

int TDictKodyPKD2007::FindItems(const QString& aSymbol, const QString& aNazwa) {
  // Kept aside and put back after the search, so nothing the search steps do to the flag reaches
  // the caller.
  const bool tree = FFindResultIsTree;
  EmptyView();
  // Unlike FindCodeOrName, this takes the symbol as given: blanks around it or a different letter
  // case are not evened out. The symbol again wins over the name.
  if (!aSymbol.isEmpty()) FindKey(QStringLiteral("Symbol"), aSymbol);
  else if (!aNazwa.isEmpty()) FindKey(QStringLiteral("fxNazwa"), LowerCasePL(aNazwa));
  else ClearFilter();
  FFindResultIsTree = tree;
  return GetCount();
}

std::shared_ptr<IKodPKD2007> TDictKodyPKD2007::Get_Item(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  return std::make_shared<mapuk::TKodPKD2007>(GetSymbol(), GetNazwa(), GetPoziom(), GetOpis(), AsUpper());
}

// --- sources ----------------------------------------------------------------

void TDictSourceParams::BuildFields() {
  TAdrDictionary::BuildFields();
  FOwner = FindField("SourceOwner");
  FName = FindField("SourceName");
  FDate = FindField("SourceDate");
  FSize = FindField("SourceSize");
}

// The move comes first because the getters read whichever row the cursor is on; when it fails,
// there is no row to copy and the result is nullptr.
std::shared_ptr<ISourceFileInfo> TDictSourceParams::Get_Item(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  return std::make_shared<mapuk::TSourceFileInfo>(MfWm(), GetSourceOwner(), GetSourceName(), GetSourceDate(),
                                           GetSourceSize(), AsUpper());
}
