/*
 * Searches the register's tables, composes display names from the current row and copies rows into
 * row objects that stand on their own. A search first empties the view, then filters by the most
 * specific key given, or clears the filter when nothing is given, and returns the row count. The
 * item methods move to a position and hand the getters' texts to a row object, so they also change
 * the current row. In the county, commune and locality tables the search also sets
 * FFindResultIsTree, by a rule that differs from table to table.
 */
#include "dictionaries/RegisterTables.h"

#include "platform/TextFormat.h"

namespace {

// Compared with text that has been through UpperCasePL, so it must itself stay in upper case.
const QString kWarszawa = QStringLiteral("WARSZAWA");
const QString kMSt = QStringLiteral("M.ST.");
const QString kM = QStringLiteral("M.");

// Text that is not a number counts as 0, which lies below the city threshold of 60 and matches no
// commune kind, so such a row gets neither prefix nor suffix.
int NumberOr0(const QString& s) {
  int v = 0;
  return TryStrToInt(s, v) ? v : 0;
}

QString UpperIf(bool upper, const QString& s) { return upper ? UpperCasePL(s) : s; }

}  // namespace

namespace mapuk {

// --- row objects ------------------------------------------------------------

TWojewodztwo::TWojewodztwo(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa,
                           const QString& aOpis, bool aUpper)
    : TDictItem(aWmMf, aOpis, aUpper), fKodWojewodztwa(aKodWojewodztwa), fNazwaWojewodztwa(aNazwaWojewodztwa) {}

// The name is stored as given and cased on reading, by the flag the object was made with; a later
// change of the table's setting does not reach it.
QString TWojewodztwo::GetNazwaWojewodztwa() const { return UpperIf(fUpper, fNazwaWojewodztwa); }

TPowiat::TPowiat(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa,
                 const QString& aKodPowiatu, const QString& aNazwaPowiatu, const QString& aOpis, bool aUpper)
    : TWojewodztwo(aWmMf, aKodWojewodztwa, aNazwaWojewodztwa, aOpis, aUpper),
      fNazwaPowiatu(aNazwaPowiatu),
      fKodPowiatu(aKodPowiatu) {}

QString TPowiat::GetNazwaPowiatu() const { return UpperIf(fUpper, fNazwaPowiatu); }

TGmina::TGmina(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa,
               const QString& aKodPowiatu, const QString& aNazwaPowiatu, const QString& aKodGminy,
               const QString& aRodzajGminy, const QString& aNazwaGminy, const QString& aOpis, bool aUpper)
    : TPowiat(aWmMf, aKodWojewodztwa, aNazwaWojewodztwa, aKodPowiatu, aNazwaPowiatu, aOpis, aUpper),
      fNazwaGminy(aNazwaGminy),
      fKodGminy(aKodGminy),
      fRodzajGminy(aRodzajGminy) {}

QString TGmina::GetNazwaGminy() const { return UpperIf(fUpper, fNazwaGminy); }

TMiejscowosc::TMiejscowosc(bool aWmMf, const QString& aKodWojewodztwa, const QString& aNazwaWojewodztwa,
                           const QString& aKodPowiatu, const QString& aNazwaPowiatu, const QString& aKodGminy,
                           const QString& aRodzajGminy, const QString& aNazwaGminy,
                           const QString& aSYMMiejscowosci, const QString& aSYMPODMiejscowosci,
                           const QString& aNazwaMiejscowosci, const QString& aOpis, bool aUpper)
    : TGmina(aWmMf, aKodWojewodztwa, aNazwaWojewodztwa, aKodPowiatu, aNazwaPowiatu, aKodGminy, aRodzajGminy,
             aNazwaGminy, aOpis, aUpper),
      fSYMMiejscowosci(aSYMMiejscowosci),
      fSYMPODMiejscowosci(aSYMPODMiejscowosci),
      fNazwaMiejscowosci(aNazwaMiejscowosci) {}

// The description is joined here from the texts as passed, before any casing by this class.
// TDictUlice::Get_Item passes texts that are already cased, so the description follows the table's
// setting too. An empty locality leaves the blank in front.
TUlica::TUlica(bool aWmMf, const QString& aKod, const QString& aSYMMiejscowosci, const QString& aMiejscowosc,
               const QString& aCecha, const QString& aNazwaUlicy, const QString& aSymbolUL, bool aUpper)
    : TDictItem(aWmMf, aMiejscowosc + QLatin1Char(' ') + aNazwaUlicy, aUpper),
      fKod(aKod),
      fSYMMiejscowosci(aSYMMiejscowosci),
      fMiejscowosc(aMiejscowosc),
      fCecha(aCecha),
      fNazwaUlicy(aNazwaUlicy),
      fSymbolUL(aSymbolUL) {}

QString TUlica::GetNazwaUlicy() const { return UpperIf(fUpper, fNazwaUlicy); }

}  // namespace mapuk

// --- voivodeships -----------------------------------------------------------

void TDictWojewodztwa::BuildFields() {
  // The level above goes first, then this level's columns are looked up by name once; the getters
  // use the kept numbers, which are -1 until then.
  TAdrDictionary::BuildFields();
  FKodWojewodztwa = FindField("KodWojewodztwa");
  FNazwaWojewodztwa = FindField("NazwaWojewodztwa");
  FfxNazwaWojewodztwa = FindField("fxNazwaWojewodztwa");
  FOpis = FindField("Opis");
}

// AsUpper is asked on each call, so the getters follow the setting as it is now, without
// rebuilding the fields.
QString TDictWojewodztwa::Cased(const QString& aText) const { return UpperIf(AsUpper(), aText); }

QString TDictWojewodztwa::GetNazwaWojewodztwa() const { return Cased(FieldText(FNazwaWojewodztwa)); }

// Code "1465" gives "65" and so 65; a code of two characters or fewer gives an empty text and so
// 0.
int TDictPowiaty::CountyNumber() const { return NumberOr0(FieldText(FKodPowiatu).mid(2, 2)); }

// The length of the code picks the column. Callers must empty the view beforehand, because an
// unsupported length returns without searching. The county table passes aCommuneCodes as false, as
// it looks up no commune columns, so codes of 6 and 7 characters find nothing there.
void TDictWojewodztwa::FindByCode(const QString& aKod, bool aCommuneCodes) {
  switch (aKod.size()) {
    case 2: FindKey(QStringLiteral("KodWojewodztwa"), aKod); return;
    case 4: FindKey(QStringLiteral("KodPowiatu"), aKod); return;
    case 6:
      if (aCommuneCodes) FindKey(QStringLiteral("KodGminy"), aKod);
      return;
    case 7:
      // "1465011" is searched as KodGminy "146501" together with RodzajGminy "1".
      if (aCommuneCodes)
        FindKey(QStringList{QStringLiteral("KodGminy"), QStringLiteral("RodzajGminy")},
                QStringList{aKod.left(6), aKod.mid(6, 1)});
      return;
    default: return;  // no such code: the empty view stays
  }
}

// A code decides alone: when it matches nothing, the name is not tried.
int TDictWojewodztwa::FindItems(const QString& aKod, const QString& aNazwaWoj) {
  EmptyView();
  FFindResultIsTree = false;
  if (!aKod.isEmpty()) FindKey(QStringLiteral("KodWojewodztwa"), aKod);
  else if (!aNazwaWoj.isEmpty()) FindKey(QStringLiteral("fxNazwaWojewodztwa"), NormalizeSearchText(aNazwaWoj));
  else ClearFilter();
  return GetCount();
}

// The getters read the current row, so the move must come before them; a position that cannot be
// reached gives nullptr. The object keeps its own strings and does not follow later moves.
std::shared_ptr<IWojewodztwo> TDictWojewodztwa::GetWojewodztwoItem(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  return std::make_shared<mapuk::TWojewodztwo>(MfWm(), GetKodWojewodztwa(), GetNazwaWojewodztwa(), GetOpis(), AsUpper());
}

// --- counties ---------------------------------------------------------------

void TDictPowiaty::AddDerivedFields() {
  // The voivodeship code is added as a derived column at this level, so that the inherited getter
  // and the two-character search in FindByCode work on counties as well.
  TDictWojewodztwa::AddDerivedFields();
  AddDerivedField("KodWojewodztwa", 13, false);
}

void TDictPowiaty::BuildFields() {
  TDictWojewodztwa::BuildFields();
  FKodPowiatu = FindField("KodPowiatu");
  FNazwaPowiatu = FindField("NazwaPowiatu");
  FfxNazwaPowiatu = FindField("fxNazwaPowiatu");
}

// Numbers from 60 up mark cities with county rights. Code "1465" with "Warszawa" gives
// "M.ST.Warszawa", "1261" with "Kraków" gives "M.Kraków", and "0201" leaves its name alone. The
// prefix is joined without a blank, and an empty name stays empty. The comparison ignores the
// stored case, and casing comes last so that it covers the whole text.
QString TDictPowiaty::GetNazwaPowiatu() const {
  QString name = FieldText(FNazwaPowiatu);
  if (!name.isEmpty() && CountyNumber() >= 60) name = (UpperCasePL(name) == kWarszawa ? kMSt : kM) + name;
  return Cased(name);
}

// A code takes precedence over the names, and the names given go into one search together. Here
// FFindResultIsTree becomes true when a code or name search finds no row, unlike in the commune
// and locality tables, where several matches or missing parent names set it.
int TDictPowiaty::FindItems(const QString& aKod, const QString& aNazwaWoj, const QString& aNazwaPowiatu) {
  EmptyView();
  FFindResultIsTree = false;
  if (!aKod.isEmpty()) {
    FindByCode(aKod, false);
    FFindResultIsTree = GetCount() == 0;
  } else if (aNazwaWoj.isEmpty() && aNazwaPowiatu.isEmpty()) {
    ClearFilter();
  } else {
    QStringList fields, values;
    if (!aNazwaWoj.isEmpty()) {
      fields << QStringLiteral("fxNazwaWojewodztwa");
      values << NormalizeSearchText(aNazwaWoj);
    }
    if (!aNazwaPowiatu.isEmpty()) {
      fields << QStringLiteral("fxNazwaPowiatu");
      values << NormalizeSearchText(aNazwaPowiatu);
    }
    FindKey(fields, values);
    FFindResultIsTree = GetCount() == 0;
  }
  return GetCount();
}

std::shared_ptr<IPowiat> TDictPowiaty::GetPowiatItem(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  return std::make_shared<mapuk::TPowiat>(MfWm(), GetKodWojewodztwa(), GetNazwaWojewodztwa(), GetKodPowiatu(),
                                   GetNazwaPowiatu(), GetOpis(), AsUpper());
}

// --- communes ---------------------------------------------------------------

void TDictGminy::AddDerivedFields() {
  // KodPowiatu is a column of its own in the county table but is derived here, so it is added at
  // this level; the inherited BuildFields and CountyNumber rely on it.
  TDictPowiaty::AddDerivedFields();
  AddDerivedField("KodPowiatu", 13, false);
  AddDerivedField("RodzajGminy", 13, false);
}

void TDictGminy::BuildFields() {
  TDictPowiaty::BuildFields();
  FUpdateName = FindField("UpdateName");
  FKodGminy = FindField("KodGminy");
  FNazwaGminy = FindField("NazwaGminy");
  FfxNazwaGminy = FindField("fxNazwaGminy");
  FRodzajGminy = FindField("RodzajGminy");
}

int TDictGminy::CommuneKind() const { return NumberOr0(FieldText(FRodzajGminy)); }

QString TDictGminy::GetNazwaGminy() const {
  QString name = FieldText(FNazwaGminy);
  const int kind = CommuneKind();
  // Only urban communes (kind 1) of cities with county rights get a prefix. The capital is tested
  // first because it takes the longer one; a name such as "M. Kraków" already starts with "M." and
  // stays as it is.
  if (!name.isEmpty() && CountyNumber() >= 60 && kind == 1) {
    const QString upper = UpperCasePL(name);
    if (upper == kWarszawa) name = kMSt + name;
    else if (!upper.startsWith(kM)) name = kM + name;
  }
  // Kinds 1 and 2 carry their suffix under both conventions, kinds 3 to 5 only without MfWm. The
  // suffix follows the prefix step, so it cannot disturb the comparison with the capital's name,
  // and it is upper-cased with the rest when AsUpper is set.
  if (FieldBoolean(FUpdateName)) {
    switch (kind) {
      case 1: name += QStringLiteral(" - miejska"); break;
      case 2: name += QStringLiteral(" - wiejska"); break;
      case 3:
        if (!MfWm()) name += QStringLiteral(" - miejsko-wiejska");
        break;
      case 4:
        if (!MfWm()) name += QStringLiteral(" - miasto");
        break;
      case 5:
        if (!MfWm()) name += QStringLiteral(" - obszar wiejski");
        break;
      default: break;
    }
  }
  return Cased(name);
}

int TDictGminy::FindItems(const QString& aKod, const QString& aNazwaWoj, const QString& aNazwaPowiatu,
                          const QString& aNazwaGminy) {
  EmptyView();
  FFindResultIsTree = false;
  if (!aKod.isEmpty()) {
    FindByCode(aKod, true);
    // A code can match several rows, for instance a two-character one covering a voivodeship, or
    // six characters shared by communes of different kinds; one match leaves the flag false.
    FFindResultIsTree = GetCount() > 1;
  } else if (aNazwaWoj.isEmpty() && aNazwaPowiatu.isEmpty() && aNazwaGminy.isEmpty()) {
    ClearFilter();
  } else {
    // The two lists are paired by position, so each field must be added with its value. At least
    // one name is present on this branch, so they cannot end up empty. A missing voivodeship or
    // county name sets the flag whatever the number of matches; a missing commune name does not.
    QStringList fields, values;
    if (!aNazwaWoj.isEmpty()) {
      fields << QStringLiteral("fxNazwaWojewodztwa");
      values << NormalizeSearchText(aNazwaWoj);
    } else {
      FFindResultIsTree = true;
    }
    if (!aNazwaPowiatu.isEmpty()) {
      fields << QStringLiteral("fxNazwaPowiatu");
      values << NormalizeSearchText(aNazwaPowiatu);
    } else {
      FFindResultIsTree = true;
    }
    QString kind;
    if (!aNazwaGminy.isEmpty()) {
      QString search;
      // The commune name may carry its kind, so it is split into a search text, used as returned,
      // and a kind. An empty kind or "-1" puts no condition on RodzajGminy.
      SplitCommuneKind(aNazwaGminy, search, kind);
      fields << QStringLiteral("fxNazwaGminy");
      values << search;
    }
    if (!kind.isEmpty() && kind != QLatin1String("-1")) {
      fields << QStringLiteral("RodzajGminy");
      values << kind;
    }
    FindKey(fields, values);
  }
  return GetCount();
}

std::shared_ptr<IGmina> TDictGminy::GetGminaItem(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  // The name passed is the display name, so the object keeps the prefix and kind suffix as they
  // were composed under the current MfWm.
  return std::make_shared<mapuk::TGmina>(MfWm(), GetKodWojewodztwa(), GetNazwaWojewodztwa(), GetKodPowiatu(),
                                  GetNazwaPowiatu(), GetKodGminy(), GetRodzajGminy(), GetNazwaGminy(), GetOpis(),
                                  AsUpper());
}

// --- localities -------------------------------------------------------------

void TDictMiejscowosci::BuildFields() {
  TDictGminy::BuildFields();
  FNazwaMiejscowosci = FindField("NazwaMiejscowosci");
  FfxNazwaMiejscowosci = FindField("fxNazwaMiejscowosci");
  FSYM = FindField("SYM");
  FSYMPOD = FindField("SYMPOD");
}

// The keys are tried in the order identifier, code, names, and the first one given decides alone,
// even if it finds nothing. An identifier search leaves FFindResultIsTree false; a code search
// sets it when more than one row matches.
int TDictMiejscowosci::FindItems(const QString& aSYMMiejscowosci, const QString& aKod, const QString& aNazwaWoj,
                                 const QString& aNazwaPowiatu, const QString& aNazwaGminy,
                                 const QString& aNazwaMiejscowosci) {
  EmptyView();
  FFindResultIsTree = false;
  if (!aSYMMiejscowosci.isEmpty()) {
    FindKey(QStringLiteral("SYM"), aSYMMiejscowosci);
  } else if (!aKod.isEmpty()) {
    FindByCode(aKod, true);
    FFindResultIsTree = GetCount() > 1;
  } else if (aNazwaWoj.isEmpty() && aNazwaPowiatu.isEmpty() && aNazwaGminy.isEmpty() &&
             aNazwaMiejscowosci.isEmpty()) {
    ClearFilter();
  } else {
    // The flag stays false only when voivodeship, county and commune are all named. A search for a
    // locality name alone therefore filters on fxNazwaMiejscowosci and sets the flag, even if just
    // one row matches.
    QStringList fields, values;
    if (!aNazwaWoj.isEmpty()) {
      fields << QStringLiteral("fxNazwaWojewodztwa");
      values << NormalizeSearchText(aNazwaWoj);
    } else {
      FFindResultIsTree = true;
    }
    if (!aNazwaPowiatu.isEmpty()) {
      fields << QStringLiteral("fxNazwaPowiatu");
      values << NormalizeSearchText(aNazwaPowiatu);
    } else {
      FFindResultIsTree = true;
    }
    QString kind;
    if (!aNazwaGminy.isEmpty()) {
      QString search;
      SplitCommuneKind(aNazwaGminy, search, kind);
      fields << QStringLiteral("fxNazwaGminy");
      values << search;
    } else {
      FFindResultIsTree = true;
    }
    if (!aNazwaMiejscowosci.isEmpty()) {
      fields << QStringLiteral("fxNazwaMiejscowosci");
      values << NormalizeSearchText(aNazwaMiejscowosci);
    }
    // The kind split from the commune name narrows the localities too, through the RodzajGminy
    // column inherited from the commune table.
    if (!kind.isEmpty() && kind != QLatin1String("-1")) {
      fields << QStringLiteral("RodzajGminy");
      values << kind;
    }
    FindKey(fields, values);
  }
  return GetCount();
}

std::shared_ptr<IMiejscowosc> TDictMiejscowosci::GetMiejscowoscItem(int aIndex) {
  if (!MoveToPosition(aIndex)) return nullptr;
  return std::make_shared<mapuk::TMiejscowosc>(MfWm(), GetKodWojewodztwa(), GetNazwaWojewodztwa(), GetKodPowiatu(),
                                        GetNazwaPowiatu(), GetKodGminy(), GetRodzajGminy(), GetNazwaGminy(),
                                        GetSYMMiejscowosci(), GetSYMPODMiejscowosci(), GetNazwaMiejscowosci(),
                                        GetOpis(), AsUpper());
}

// --- streets ----------------------------------------------------------------

void TDictUlice::BuildFields() {
  // The street table is built straight on TAdrDictionary, so it has none of the voivodeship,
  // county or commune columns and needs its own Cased.
  TAdrDictionary::BuildFields();
  FKod = FindField("Kod");
  FSYM = FindField("SYM");
  FSymPodD = FindField("SymPodD");
  FMiejscowosc = FindField("Miejscowosc");
  FCecha = FindField("Cecha");
  FNazwaUL = FindField("NazwaUL");
  FfxNazwaUL = FindField("fxNazwaUL");
  FSymUL = FindField("SymUL");
}

QString TDictUlice::Cased(const QString& aText) const { return UpperIf(AsUpper(), aText); }

int TDictUlice::FindItems(const QString& aSYMMiejscowosci) {
  EmptyView();
  if (aSYMMiejscowosci.isEmpty()) ClearFilter();
  else if (MfWm()) {
    // The parent column is searched only when the first search fails, so a locality with streets
    // of its own does not also list those filed under it as parent. Without MfWm such a locality
    // simply yields 0.
    if (!FindKey(QStringLiteral("SYM"), aSYMMiejscowosci)) FindKey(QStringLiteral("SymPodD"), aSYMMiejscowosci);
  } else {
    FindKey(QStringLiteral("SYM"), aSYMMiejscowosci);
  }
  return GetCount();
}

std::shared_ptr<IUlica> TDictUlice::Get_Item(int aIndex) {
  // As in the other tables, the move must succeed before the getters are read.
  if (!MoveToPosition(aIndex)) return nullptr;
  return std::make_shared<mapuk::TUlica>(MfWm(), GetKod(), GetSYMMiejscowosci(), GetMiejscowosc(), GetCecha(), GetNazwaUL(),
                                  GetSymbolUL(), AsUpper());
}
