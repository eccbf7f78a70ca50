/*
 * Loads the tax office rows, gives each one a joined full name, and answers searches and reads
 * over them. LoadRows stores the joined name together with a lower-cased twin, which FindItems
 * later searches. BuildFields turns the enum's values into field positions, and CreateView hands
 * those positions to further views of the same store. Reads by position and by cursor row both end
 * in ValueOf, which upper-cases on the way out, so the stored text keeps its own case.
 */
#include "dictionaries/TaxOffices.h"

#include "dictionaries/DictText.h"
#include "platform/TextFormat.h"

namespace {

// The record field of each value; the derived full name stands in its
// place.
constexpr const char* kFieldNames[usValueCount] = {
    "KodUS",       "NazwaMRV",  "NazwaPelnaMRV",        "NazwaMF",      "NazwaNaczelnik", "Ulica",
    "KodPoczt",    "Miasto",    "BankNazwa",            "RachDoch",     "RachFinJb",      "RachPit",
    "RachPitStd",  "RachCit",   "RachVat",              "RachVatUe",    "RachViuVin",     "RachDoch1",
    "RachInD",     "RachKPPCCSDBankNazwa", "RachKPPCCSD", "RachMANDATY", "RachMANJNG",   "Rach_PCC",
    "Rach_PCCBankNazwa", "Rach_DA", "Rach_DABankNazwa", "Rach_C",     "Rach_CBankNazwa", "Rach_O",
    "Rach_OBankNazwa", "Rach_VAT_MOSS"};

bool IsCased(TUrzadSkarbowyValue v) {
  switch (v) {
    case usNazwaMRV:
    case usNazwaPelnaMRV:
    case usNazwaMF:
    case usNazwaNaczelnik:
    case usUlica:
    case usMiasto:
    case usBankNazwa: return true;
    default: return false;
  }
}

}  // namespace

namespace mapuk {

// The description is built from aValues because the base class is constructed before fValues
// exists.
TUrzadSkarbowy::TUrzadSkarbowy(bool aWmMf, const TUrzadSkarbowyValues& aValues, bool aUpper)
    : TDictItem(aWmMf, aValues[usKodUS] + QStringLiteral(" - ") + aValues[usNazwaMF], aUpper), fValues(aValues) {}

}  // namespace mapuk

void TDictUrzadySkarbowe::AddDerivedFields() {
  TAdrDictionary::AddDerivedFields();
  AddDerivedField("NazwaPelnaMRV", 13, true);
}

std::shared_ptr<TDictUrzadySkarbowe> TDictUrzadySkarbowe::CreateView() const {
  auto view = std::make_shared<TDictUrzadySkarbowe>(MfWm(), GetTableName(), FileName(), AsUpper());
  // The positions and the flag are set before InitializeView, so a BuildFields run on the view
  // returns early and keeps them.
  view->FFields = FFields;
  view->FFieldsGiven = true;
  view->InitializeView(Store());
  return view;
}

void TDictUrzadySkarbowe::BuildFields() {
  TAdrDictionary::BuildFields();
  if (FFieldsGiven) return;
  // kFieldNames is indexed by the enum, so both must keep the same order; a shifted entry would
  // return another column's text.
  for (int v = 0; v < usValueCount; ++v) FFields[static_cast<std::size_t>(v)] = FindField(kFieldNames[v]);
  // The resource names the VAT MOSS account RACHVIUVIND_MOSS.
  if (FFields[usRachViuVin] < 0) FFields[usRachViuVin] = FindField("RachViuVind_MOSS");
}

void TDictUrzadySkarbowe::LoadRows(QByteArrayView aText,
                                   const std::vector<std::pair<qsizetype, qsizetype>>& aLines) {
  int columns[4] = {-1, -1, -1, -1};  // NAZWAMRV, KODPOCZT, MIASTO, ULICA
  static const char* const kParts[4] = {"NazwaMRV", "KodPoczt", "Miasto", "Ulica"};
  const DictItemsArr& items = Items();
  // The first column with a matching name wins, in any letter case; a part without a column stays
  // at -1.
  for (std::size_t i = 0; i < items.size(); ++i)
    for (int p = 0; p < 4; ++p)
      if (columns[p] < 0 && QByteArrayView(items[i].Nazwa).compare(kParts[p], Qt::CaseInsensitive) == 0)
        columns[p] = static_cast<int>(i);
  const int full = FindField("NazwaPelnaMRV");
  const int fxFull = FindField("fxNazwaPelnaMRV");

  TDictRowRules rules;
  rules.PollStop = false;
  rules.DatesAsNumbers = true;
  LoadRowsWith(aText, aLines, rules, [&](const TDictCells& cells, TDictRecordTable::TRecord& record) {
    QString name;
    // A missing part adds nothing but its space remains: "A", no postal code, "B" and "C" give "A
    // B C" with two spaces, and a search must match that.
    for (int p = 0; p < 4; ++p) {
      if (p > 0) name += QLatin1Char(' ');
      if (columns[p] >= 0 && columns[p] < cells.Count()) name += QString::fromUtf8(Cp1250ToUtf8(cells[columns[p]]));
    }
    record.SetText(full, name.toUtf8());
    record.SetText(fxFull, LowerCasePL(name).toUtf8());
  });
}

QString TDictUrzadySkarbowe::ValueOf(TUrzadSkarbowyValue v, int aId) const {
  const TDictRecordTable* t = Table();
  if (aId <= 0 || !t) return {};
  const QString value = t->AsText(FFields[static_cast<std::size_t>(v)], aId);
  return AsUpper() && IsCased(v) ? UpperCasePL(value) : value;
}

std::shared_ptr<const IUrzadSkarbowy> TDictUrzadySkarbowe::Get_Item(int pIndex) const {
  // A position outside the view becomes id 0 and so a null result.
  const int id = pIndex >= 0 && pIndex < GetCount() ? ViewID(pIndex) : 0;
  if (id <= 0) return nullptr;
  TUrzadSkarbowyValues values;
  for (int v = 0; v < usValueCount; ++v)
    values[static_cast<std::size_t>(v)] = ValueOf(static_cast<TUrzadSkarbowyValue>(v), id);
  return std::make_shared<mapuk::TUrzadSkarbowy>(MfWm(), values, AsUpper());
}

int TDictUrzadySkarbowe::FindItems(const QString& aKodUS, const QString& aNazwaUS, const QString& aNaczelnik) {
  EmptyView();
  // Only the first non-empty argument is used: an unknown code does not fall back to the name.
  if (!aKodUS.isEmpty()) {
    FindKey(QStringLiteral("KodUS"), aKodUS);
  } else if (!aNazwaUS.isEmpty()) {
    const QString name = LowerCasePL(aNazwaUS);
    if (!FindKey(QStringLiteral("fxNazwaPelnaMRV"), name)) FindKey(QStringLiteral("fxNazwaMF"), name);
  } else if (!aNaczelnik.isEmpty()) {
    FindKey(QStringLiteral("fxNazwaNaczelnik"), LowerCasePL(aNaczelnik));
  } else {
    ClearFilter();
  }
  return GetCount();
}
