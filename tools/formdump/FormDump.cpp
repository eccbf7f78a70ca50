/*
 * Fills a settlement with documents and describes the boxes they bind. AddEveryDocument must come
 * before AddManifests, since only documents already in the settlement are visited. For each one,
 * DocumentItems walks the form's items through Collect, and Merge joins the result to the manifest
 * of its layout symbol. Manifests accumulate over several calls and settlements, so the order of
 * calls decides which name and which box data are kept: the first ones met.
 */
#include "tools/formdump/FormDump.h"

#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "transfer/DataTransferInterfaces.h"
#include "transfer/TCustomDataTransferSet.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <exception>

namespace {

// Tries `repeat` additions for the taxpayer, then for the spouse, in each collection; a refusal
// ends the attempts for that person only. Once the collection is filled it descends into the
// annexes.
void AddInto(std::vector<TFormulCollection*> collections, int repeat) {
  for (TFormulCollection* c : collections) {
    for (TKogoDanePIT kogo : {kogo_podatnika, kogo_malzonka}) {
      for (int n = 0; n < repeat; ++n) {
        // A collection refuses (nil or an error) once the person has all it allows.
        try {
          if (!c->AddFormul(kogo)) break;
        } catch (const std::exception&) {
          break;
        }
      }
    }
    // Runs over all documents in the collection, so those present beforehand get their annexes
    // too.
    for (int k = 0; k < c->Count(); ++k) {
      TPITFormul* doc = c->GetFormul(k);
      AddInto(doc->SubFormulCollectionList(), repeat);
    }
  }
}

// The owner is visited before its annex collections are read, so annexes follow their owner.
void Visit(const std::vector<TFormulCollection*>& collections, const std::function<void(TPITFormul*)>& visit) {
  for (TFormulCollection* c : collections) {
    for (int k = 0; k < c->Count(); ++k) {
      TPITFormul* doc = c->GetFormul(k);
      visit(doc);
      Visit(doc->SubFormulCollectionList(), visit);
    }
  }
}

QString PersonOf(IDataTransferItem* item) {
  switch (item->KogoDane()) {
    case kdtPod:
      return QStringLiteral("P");
    case kdtMal:
      return QStringLiteral("M");
    default:
      return QString();
  }
}

// Appends the item and then, by recursion, its sub-boxes. `seen` is shared across the whole
// document, so a symbol reached by two paths is listed once, at its first place.
void Collect(TCustomDataTransferSet* set, IDataTransferItem* item, const QHash<QString, QString>& sections,
             QSet<QString>& seen, std::vector<TManifestItem>& out) {
  const QString symbol = item->GetSymbol();
  // Leaving here also skips the sub-boxes of the item.
  if (symbol.isEmpty() || item->GetIsDuplikat() || seen.contains(symbol)) return;
  seen.insert(symbol);
  TManifestItem m;
  m.NrPola = item->GetnrPola();
  m.Symbol = symbol;
  m.UserSymbol = item->GetUserSymbol();
  m.Analytic = item->GetAnalytic();
  // Takes the part after the last dot: "PIT37.A.Kwota" gives "Kwota". Without a dot the type word
  // stays empty.
  const qsizetype dot = m.Analytic.lastIndexOf(QLatin1Char('.'));
  if (dot >= 0) m.TypeWord = m.Analytic.mid(dot + 1);
  // An owning box takes precedence; the choice an option belongs to is asked for only when there
  // is none.
  if (TIntf<IDataTransferItem> parent = item->GetParentItem()) {
    m.Parent = parent->GetSymbol();
  } else if (auto* option = dynamic_cast<IDataTransferBool*>(item)) {
    if (TIntf<IDataTransferBits> bits = option->Bits()) m.Parent = bits->GetSymbol();
  }
  m.Person = PersonOf(item);
  m.Section = sections.value(m.Analytic);
  // Items without a form field (a few bound by data type alone) have no caption.
  try {
    // A caption naming another box carries the engine's box reference,
    // printed as that box's number.
    m.Caption = ExpandBoxReferences(set, false, item->Caption()).simplified();
  } catch (const std::exception&) {
  }
  if (auto* bits = dynamic_cast<IDataTransferBits*>(item)) {
    for (int b = 0; b < bits->BitsCount(); ++b)
      m.Choices.append(bits->GetBitsUserSymbol(b) + QLatin1Char('=') +
                       ExpandBoxReferences(set, false, bits->GetBitsCaption(b)).simplified());
  }
  try {
    m.Result = item->IsResultField();
  } catch (const std::exception&) {
  }
  // Pushed before the recursion, which keeps each box ahead of its sub-boxes.
  out.push_back(std::move(m));
  for (int s = 0; s < item->SubfieldCount(); ++s) {
    if (TIntf<IDataTransferItem> sub = item->GetSubField(s)) Collect(set, sub.get(), sections, seen, out);
  }
}

// The boxes of one document in binding order, sub-boxes after their box.
std::vector<TManifestItem> DocumentItems(TPITFormul* doc) {
  IDataTransferForm* form = doc->DataTransferForm().get();
  std::vector<TManifestItem> out;
  if (!form) return out;
  // Maps an analytic to the short caption of its form part. An identifier listed in several parts
  // keeps the first caption; one listed in none gets an empty section.
  QHash<QString, QString> sections;
  if (auto* v2 = dynamic_cast<IDataTransferFormV2*>(form)) {
    for (int p = 0; p < v2->FormPartCount(); ++p) {
      TIntf<IFormPart> part = v2->GetFormParts(p);
      if (!part) continue;
      const QString caption = part->GetCaptionShort().simplified();
      for (int a = 0; a < part->AnalyticsIDCount(); ++a) {
        const QString id = part->GetAnalyticsID(a);
        if (!sections.contains(id)) sections.insert(id, caption);
      }
    }
  }
  auto* set = doc->Rozliczenie() ? dynamic_cast<TCustomDataTransferSet*>(doc->Rozliczenie()->DataTransferSet().get())
                                  : nullptr;
  QSet<QString> seen;
  for (int i = 0; i < form->ItemCount(); ++i) {
    if (TIntf<IDataTransferItem> item = form->GetItem(i)) Collect(set, item.get(), sections, seen, out);
  }
  return out;
}

// Merges `items` into `into`: a box not there yet is placed after the last
// box of `items` before it that is.
void Merge(std::vector<TManifestItem>& into, std::vector<TManifestItem> items) {
  QHash<QString, qsizetype> index;
  for (qsizetype k = 0; k < static_cast<qsizetype>(into.size()); ++k) index.insert(into[k].Symbol, k);
  qsizetype after = -1;
  for (TManifestItem& item : items) {
    auto it = index.find(item.Symbol);
    if (it != index.end()) {
      // The box already there keeps its data and the incoming one is dropped; only the insertion
      // point moves.
      after = it.value();
      continue;
    }
    const qsizetype at = after + 1;
    into.insert(into.begin() + at, std::move(item));
    // An insertion shifts the boxes behind it, so their stored positions have to be worked out
    // again.
    index.clear();
    for (qsizetype k = 0; k < static_cast<qsizetype>(into.size()); ++k) index.insert(into[k].Symbol, k);
    after = at;
  }
}

}  // namespace

void AddEveryDocument(TRozliczenie& rozliczenie, int repeat) {
  // No undo snapshot per added document: each is the whole settlement's text.
  const bool undo = rozliczenie.UndoRedoSaveEnabled();
  rozliczenie.SetUndoRedoSaveEnabled(false);
  AddInto(rozliczenie.SubFormulCollectionList(), repeat);
  // Puts back the earlier setting rather than true, as the caller may have had snapshots off.
  rozliczenie.SetUndoRedoSaveEnabled(undo);
}

void ForEachDocument(TRozliczenie& rozliczenie, const std::function<void(TPITFormul*)>& visit) {
  Visit(rozliczenie.SubFormulCollectionList(), visit);
}

// The dots on both sides require a whole path member: "PIT37.Malzonek.Kwota" matches,
// "PIT37.MalzonekA.Kwota" does not.
bool IsSpouseBox(const TManifestItem& item) { return item.Analytic.contains(QLatin1String(".Malzonek.")); }

QString LayoutSymbol(const QString& documentSymbol) {
  return documentSymbol == QLatin1String("POPBIS_1") ? QStringLiteral("POP_1") : documentSymbol;
}

std::map<QString, TManifest> BuildManifests(TRozliczenie& rozliczenie) {
  std::map<QString, TManifest> out;
  AddManifests(rozliczenie, out);
  return out;
}

void MergeManifest(TManifest& into, TManifest from) {
  // An empty symbol marks a manifest just created by a map lookup; a filled one keeps its symbol
  // and name.
  if (into.Symbol.isEmpty()) {
    into.Symbol = from.Symbol;
    into.Name = from.Name;
  }
  Merge(into.Items, std::move(from.Items));
}

namespace {

bool BorrowsAnotherForm(TPITFormul* doc) {
  // A PIT-36 beside a PIT-37 of its person is bound to that return's
  // scale-return form, under the PIT-37's names.
  return doc->FormulName().Symbol == QLatin1String("P36_25") &&
         doc->GetAllFieldAnalytics().value(0).startsWith(QLatin1String("PIT37."));
}

}  // namespace

void AddPit36Returns(TRozliczenie& rozliczenie) {
  std::vector<TKogoDanePIT> persons{kogo_podatnika};
  if (rozliczenie.RodzajRozliczenia() == rrMalzonkowOsobno) persons.push_back(kogo_malzonka);
  const bool undo = rozliczenie.UndoRedoSaveEnabled();
  rozliczenie.SetUndoRedoSaveEnabled(false);
  for (TKogoDanePIT kogo : persons) {
    try {
      // A refusal by error is passed over and leaves that person without the return, so callers
      // must check that its manifest exists.
      rozliczenie.PIT36Collection()->AddFormul(kogo);
    } catch (const std::exception&) {
    }
  }
  rozliczenie.SetUndoRedoSaveEnabled(undo);
}

void AddManifests(TRozliczenie& rozliczenie, std::map<QString, TManifest>& out, bool withSpouse) {
  ForEachDocument(rozliczenie, [&out, withSpouse](TPITFormul* doc) {
    if (BorrowsAnotherForm(doc)) return;
    const QString symbol = LayoutSymbol(doc->FormulName().Symbol);
    // Repeated documents of one symbol, and those sharing a layout symbol, meet in the same entry,
    // so each adds just the boxes the earlier ones lacked.
    TManifest& m = out[symbol];
    if (m.Symbol.isEmpty()) {
      m.Symbol = symbol;
      m.Name = doc->FormulName().Name;
    }
    std::vector<TManifestItem> items = DocumentItems(doc);
    // Filtered before merging, so boxes already in `out` are untouched.
    if (!withSpouse)
      items.erase(std::remove_if(items.begin(), items.end(), [](const TManifestItem& i) { return IsSpouseBox(i); }),
                  items.end());
    Merge(m.Items, std::move(items));
  });
}
