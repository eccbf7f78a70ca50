/*
 * Writes settlement documents and their annexes as XML, reads them back, and looks after their
 * creation, removal and undo snapshots. A TPITFormul wraps one form of items; its annexes hang
 * below it in TFormulCollection objects, which hold further documents, so saving, loading and the
 * error search recurse through the two types in turn. Constructors enter objects into lists of the
 * settlement or owner and destructors take them out again. The settlement's state flags (loading,
 * importing, undo, modified check) decide how much is written and whether a baseline or snapshot
 * is recorded.
 */
#include "document/UFormul.h"

#include "document/ItemValueText.h"
#include "document/TRXmlNode.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "platform/SameCharacters.h"
#include "platform/TextFormat.h"
#include "transfer/TDataTransferForm.h"
#include "vosk2lib/MessageDigest_5.h"

#include <QRegularExpression>
#include <QScopedValueRollback>

#include <algorithm>
#include <stdexcept>

using namespace dokumenty;

namespace {

// Elements nest as FORMUL, then FORMULDATA with its FIELDs, then SUBFORMULS with one
// FORMULCOLLECTION per annex collection, which holds FORMUL elements again. The saving and loading
// methods share these names, so changing one makes texts already saved unreadable in that part.
const QString kFormul = QStringLiteral("FORMUL");
const QString kFormulData = QStringLiteral("FORMULDATA");
const QString kField = QStringLiteral("FIELD");
const QString kSubFormuls = QStringLiteral("SUBFORMULS");
const QString kFormulCollection = QStringLiteral("FORMULCOLLECTION");
// Attribute names, written often.
const QString kAttrName = QStringLiteral("NAME");
const QString kAttrKogo = QStringLiteral("KOGO");
const QString kAttrUpo = QStringLiteral("UPO");
const QString kAttrEmpty = QStringLiteral("EMPTY");
const QString kAttrValue = QStringLiteral("VALUE");
const QString kAttrAnalytic = QStringLiteral("ANALYTIC");
const QString kAttrInputvalue = QStringLiteral("INPUTVALUE");
const QString kAttrLock = QStringLiteral("LOCK");
const QString kAttrValuestate = QStringLiteral("VALUESTATE");
const QString kAttrNote = QStringLiteral("NOTE");
const QString kAttrSumatorobliczeniowka = QStringLiteral("SUMATOROBLICZENIOWKA");

// An empty text is left out altogether; the readers take a missing attribute for an empty text, so
// nothing is lost and the file stays small.
void SetAttrText(TRXmlWriter& w, QStringView name, const QString& text) {
  if (!text.isEmpty()) w.Attribute(name, text);
}
// False is expressed by leaving the attribute out, which ReadBool answers as false.
void SetAttrTrue(TRXmlWriter& w, QStringView name, bool flag) {
  if (flag) w.PlainAttribute(name, QStringView(u"true", 4));
}
QString GetAttrText(const TRXmlNode& node, const QString& name) { return node.Attribute(name); }
// Lenient towards other spellings: " True " counts as true after trimming, and so does a non-zero
// number such as "1" or "-1". "0" and text that is neither the word nor a number are false.
bool ReadBool(const QString& text) {
  // The writer's own spellings (absent, "true") settle nearly every flag.
  if (text.isEmpty()) return false;
  if (text == u"true") return true;
  const QString t = text.trimmed();
  if (t.compare(u"true", Qt::CaseInsensitive) == 0) return true;
  int n = 0;
  return TryStrToInt(t, n) && n != 0;
}
bool GetAttrBool(const TRXmlNode& node, const QString& name) { return ReadBool(node.Attribute(name)); }

// The attributes a field element is read by, found in one walk over its
// attributes: the first of each name, as a look-up by name finds it.
struct TFieldAttributes {
  // Keeps pointers to the values inside the node rather than copies, so the node must outlive this
  // object and its attributes must not change meanwhile.
  explicit TFieldAttributes(const TRXmlNode& f) {
    for (const auto& [name, value] : f.Attributes()) {
      const QString** slot = nullptr;
      // The length is the case's own, so only the characters are compared.
      switch (name.size()) {
        // Each case number is the length of the names compared in it: LOCK and NOTE have 4
        // characters, INPUTVALUE and VALUESTATE 10. A new attribute has to go under the case of
        // its own length, or it is passed over.
        case 4:
          slot = SameCharacters(name, kAttrLock) ? &Lock : SameCharacters(name, kAttrNote) ? &Note : nullptr;
          break;
        case 5:
          slot = SameCharacters(name, kAttrEmpty) ? &Empty : SameCharacters(name, kAttrValue) ? &Value : nullptr;
          break;
        case 8:
          slot = SameCharacters(name, kAttrAnalytic) ? &Analytic : nullptr;
          break;
        case 10:
          slot = SameCharacters(name, kAttrInputvalue) ? &Inputvalue : SameCharacters(name, kAttrValuestate) ? &Valuestate : nullptr;
          break;
        case 20:
          slot = SameCharacters(name, kAttrSumatorobliczeniowka) ? &Sumator : nullptr;
          break;
        default:
          break;
      }
      // A slot already filled is left alone, so the first of two attributes with the same name
      // wins.
      if (slot && !*slot) *slot = &value;
    }
  }
  // The value, or an empty text for an absent attribute.
  const QString& Text(const QString* v) const { return v ? *v : kNone; }

  const QString* Analytic = nullptr;
  const QString* Lock = nullptr;
  const QString* Empty = nullptr;
  const QString* Inputvalue = nullptr;
  const QString* Value = nullptr;
  const QString* Note = nullptr;
  const QString* Sumator = nullptr;
  const QString* Valuestate = nullptr;
  inline static const QString kNone;
};

// The input value of an amount as written: without "Suma=" and " zł".
QString CleanCurrencyInput(QString v) {
  if (v.isEmpty()) return v;
  // For example "Suma=150,00 zł" becomes "150,00": this line takes off the prefix and the loop
  // below the currency.
  if (v.contains(u"Suma=")) v.remove(QStringLiteral("Suma="));
  if (v.contains(u" zł", Qt::CaseInsensitive)) {
    // The test above ignores case but this removal does not, so the four spellings are removed one
    // after another.
    for (const char16_t* s : {u" zł", u" zŁ", u" Zł", u" ZŁ"}) v.remove(QString::fromUtf16(s));
  }
  return v;
}

// The reader's look-up: the form's index, checked, else the linear walk.
// `Ordered` (when the form is one) tries the items in their order from
// `next` first, with the same answer.
TIntf<IDataTransferItem> FindFieldItem(IDataTransferForm* Form, const QString& Analytic,
                                       const TDataTransferForm* Ordered = nullptr, std::size_t* next = nullptr) {
  // An empty name is turned away here because the linear walk would match the first item whose own
  // name is empty.
  if (!Form || Analytic.isEmpty()) return {};
  // With Ordered given, `next` must be given too, since it is dereferenced. The caller keeps it
  // from one field to the next, so fields that come in item order are found without a fresh
  // search.
  TIntf<IDataTransferItem> item = Ordered ? TIntf<IDataTransferItem>(Ordered->FindItemByAnalyticInOrder(Analytic, *next))
                                          : Form->FindItemByAnalytic(Analytic);
  if (item) {
    // Spelt as indexed nearly always: the exact comparison first.
    const QString found = item->GetAnalytic();
    // Lengths are compared first because SameCharacters is given no length of its own to check.
    // The item goes back at once on an exact match, which spares the slower comparison without
    // case.
    if (found.size() == Analytic.size() && SameCharacters(found, Analytic)) return item;
    if (found.compare(Analytic, Qt::CaseInsensitive) == 0) return item;
  }
  // Reached when the index knows no such item or answers one with another name; the walk over the
  // items then decides.
  return FindItemByAnalyticText(Form, Analytic);
}

}  // namespace

// --- TPITFormul ------------------------------------------------------------------------------

TPITFormul::TPITFormul(TRozliczenie* Rozliczenie, const TFormulNameRecord& FormulName, TKogoDanePIT Kogo,
                       TIntf<IDataTransferForm> DataTransferForm)
    : FFormulName(FormulName), FKogo(Kogo), FRozliczenie(Rozliczenie), FDataTransferForm(std::move(DataTransferForm)) {
  // A document added by the user or the program makes the settlement due for calculation; one
  // created while data is being loaded does not.
  if (!FRozliczenie->DataTransferSet()->GetLoadingData()) FRozliczenie->ToCalculate();
  FRozliczenie->FALLPITFormulList.push_back(this);
}

// Runs after the constructors because the baseline text covers the form and the annex collections,
// and a derived class has not set up its own members while the base constructor runs. During
// loading the baseline waits for LoadFromXMLNode, which stores it once the values are in.
void TPITFormul::AfterConstruction() {
  if (!FRozliczenie->DataTransferSet()->GetLoadingData()) StoreNewState();
}

// The steps depend on their order: the document leaves the settlement's list first, then the
// snapshot is made while the form still exists, and only then is the form released.
TPITFormul::~TPITFormul() {
  auto& all = FRozliczenie->FALLPITFormulList;
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
  // An owner of annexes recorded its state before its annexes went.
  if (!FUndoStateRecorded) {
    // An exception leaving a destructor would end the program, so whatever the snapshot throws is
    // stopped here.
    try {
      FRozliczenie->SaveUndoRedoState();
    } catch (...) {
      // A snapshot that cannot be made leaves the history as it was.
    }
  }
  FDataTransferForm.reset();
  // At this point the derived parts are gone and the form is released, so a handler can use the
  // pointer to tell which document went, but not to read its items.
  if (FRozliczenie->OnAfterDeleteFormul) FRozliczenie->OnAfterDeleteFormul(this);
}

// Deletes the annex collections, last first. The loops end because each collection's destructor
// removes itself from this list; without that the same pointer would be deleted twice.
void TPITFormul::FreeSubFormulCollections(bool WithUndoSteps) {
  if (!WithUndoSteps) {
    while (!FSubFormulCollectionList.empty()) delete FSubFormulCollectionList.back();
    return;
  }
  // One snapshot is taken while the annexes are still complete, so that a single undo step can
  // bring the owner back together with them.
  try {
    FRozliczenie->SaveUndoRedoState();
  } catch (...) {
  }
  // Tells the destructor that the snapshot exists; a second one there would show the document
  // already stripped of its annexes.
  FUndoStateRecorded = true;
  // Annex destructors ask for snapshots too. Switching saving off keeps them from adding a step
  // each, and the former setting returns when this method is left, by an exception as well.
  QScopedValueRollback<bool> off(FRozliczenie->FUndoRedoSaveEnabled, false);
  while (!FSubFormulCollectionList.empty()) delete FSubFormulCollectionList.back();
}

QString TPITFormul::GetSendAlias(const QString& TaxpayerText, const QString& SpouseText) {
  return FKogo == kogo_malzonka ? SpouseText : TaxpayerText;
}

QString TPITFormul::GetAdditionalTreeViewItemDescription() {
  const QString a = GetAdditionalTreeViewItemDescriptionAnalytic();
  return a.isEmpty() ? QString() : GetValueTextByAnalytic(a);
}

// The list is built on the first call and then kept, so items the form gains later do not appear
// while it is filled. Names containing "_PARENT", in any case, are left out.
TStringArray TPITFormul::GetAllFieldAnalytics() {
  if (FCacheAllFieldsAnalitycs.isEmpty() && FDataTransferForm) {
    const int n = FDataTransferForm->ItemCount();
    for (int i = 0; i < n; ++i) {
      const QString a = FDataTransferForm->GetItem(i)->GetAnalytic();
      if (!a.toUpper().contains(u"_PARENT")) FCacheAllFieldsAnalitycs.append(a);
    }
  }
  return FCacheAllFieldsAnalitycs;
}

// Answers a digest of the field names in their order: the same names in another order give another
// digest. The names themselves go back through Value.
QString TPITFormul::FieldsOrder(QStringList& Value) {
  GetFieldsOrder(Value);
  QString text;
  for (const QString& line : Value) text += line + u"\r\n";
  // Trimming drops the line break after the last name, so the digest covers breaks between the
  // lines only.
  return MD5String(text.trimmed());
}

// For the fields FilterChar picks, hyphens and spaces are dropped: "123-45 6" becomes "123456".
// Other fields keep their text unchanged.
QString TPITFormul::FilterFieldText(const QString& Analytic, const QString& Value) {
  if (!FilterChar(Analytic)) return Value;
  QString r = Value;
  r.remove(QLatin1Char('-'));
  r.remove(QLatin1Char(' '));
  return r;
}

// Answers the first document with an error of one of the given weights, looking depth first: this
// document's own items, then its annexes in order. The answer can therefore be an annex rather
// than this document; an empty list of weights finds nothing.
TPITFormul* TPITFormul::IsErrorMessageFormul(const TErrorWeightArray& ErrorTypeArray, bool CheckSubFormuls) {
  if (ErrorTypeArray.empty()) return nullptr;
  if (FDataTransferForm) {
    const int n = FDataTransferForm->ItemCount();
    for (int i = 0; i < n; ++i) {
      TIntf<IDataTransferItem> item = FDataTransferForm->GetItem(i);
      const int m = item->ErrorCount();
      for (int e = 0; e < m; ++e) {
        const auto w = item->GetError(e)->GetWeight();
        if (std::find(ErrorTypeArray.begin(), ErrorTypeArray.end(), w) != ErrorTypeArray.end()) return this;
      }
    }
  }
  if (!CheckSubFormuls) return nullptr;
  for (TFormulCollection* c : FSubFormulCollectionList) {
    for (int i = 0; i < c->Count(); ++i) {
      if (TPITFormul* f = c->GetFormul(i)->IsErrorMessageFormul(ErrorTypeArray, true)) return f;
    }
  }
  return nullptr;
}

// The form is the source and FUPOData a copy refreshed on each call, unless SetUPOData found that
// the form refuses the value; then the copy is the only place that holds it.
QString TPITFormul::GetUPOData() {
  if (FDataTransferForm && !FUPODataOnDocument) FUPOData = FDataTransferForm->GetUPOData();
  return FUPOData;
}

void TPITFormul::SetUPOData(const QString& Value) {
  FUPOData = Value;
  if (!FDataTransferForm) return;
  // A form that keeps no receipt (the stand-alone copies) refuses it; the
  // document keeps it then.
  try {
    // The form is written only when its value differs, so repeating the same value does not touch
    // it. If reading or writing throws, the flag below makes GetUPOData answer the document's own
    // copy from then on, until a later set succeeds.
    if (FDataTransferForm->GetUPOData() != Value) FDataTransferForm->SetUPOData(Value);
    FUPODataOnDocument = false;
  } catch (const std::exception&) {
    FUPODataOnDocument = true;
  }
}

QString TPITFormul::GeteDekNrRef() {
  if (!FDataTransferForm) return {};
  // The cast selects the look-up by number; SetItemsAsText uses the overload that takes a text.
  // The getter and the setter must use the same number.
  TIntf<IDataTransferItem> item = FDataTransferForm->FindItem(std::uint16_t(600));
  return item ? GetItemValueText(item.get()) : QString();
}

void TPITFormul::SeteDekNrRef(const QString& Value) {
  if (!FDataTransferForm) return;
  TIntf<IDataTransferItem> item = FDataTransferForm->FindItem(std::uint16_t(600));
  if (item) SetItemValueText(item.get(), Value);
}

// False also covers a document without such a box, one without a form and a box that is not found,
// so a caller cannot tell these from an unticked box.
bool TPITFormul::GetPodatnikBezMalzonka() {
  const QString a = GetPodatnikBezMalzonkaAnalytic();
  if (a.isEmpty() || !FDataTransferForm) return false;
  TIntf<IDataTransferItem> item = FDataTransferForm->FindItemByAnalytic(a);
  return item && item->GetAsBool();
}

void TPITFormul::SetPodatnikBezMalzonka(bool Value) {
  const QString a = GetPodatnikBezMalzonkaAnalytic();
  if (a.isEmpty() || !FDataTransferForm) return;
  TIntf<IDataTransferItem> item = FDataTransferForm->FindItemByAnalytic(a);
  if (!item) return;
  item->SetAsBool(Value);
  // Requested even when the value is the one already set; a document without the box returned
  // earlier and asks for nothing.
  FRozliczenie->ToCalculate();
}

void TPITFormul::SetItemsAsText(const QString& Text) {
  if (!FDataTransferForm) return;
  // The pair CR LF stands first in the pattern so that it is taken as one break; with CR ahead of
  // it, the pair would be split into two.
  const QStringList lines = Text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  for (const QString& line : lines) {
    const qsizetype eq = line.indexOf(QLatin1Char('='));
    // Skips lines without "=" and lines with nothing before it. Only the first "=" separates, so
    // "A=b=c" gives item "A" the text "b=c".
    if (eq <= 0) continue;
    TIntf<IDataTransferItem> item = FDataTransferForm->FindItem(line.left(eq));
    if (item) item->SetAsText(line.mid(eq + 1));
  }
}

// A missing form, a missing item and an item that is no amount all answer a default Currency,
// without an error.
Currency TPITFormul::GetAmountByAnalytic(const QString& Analytic) {
  if (!FDataTransferForm) return {};
  TIntf<IDataTransferItem> item = FDataTransferForm->FindItemByAnalytic(Analytic);
  if (!item || item->DataType() != dtt_Currency) return {};
  return item->GetAsCurr();
}

void TPITFormul::SetAmountByAnalytic(const TCurrencyRecord& Amount, const QString& Analytic) {
  // An empty amount leaves the box as it stands; it does not clear it.
  if (Amount.Empty || !FDataTransferForm) return;
  TIntf<IDataTransferItem> item = FDataTransferForm->FindItemByAnalytic(Analytic);
  if (item && item->DataType() == dtt_Currency) item->SetAsCurr(Amount.Value);
}

QString TPITFormul::GetValueTextByAnalytic(const QString& Analytic) {
  if (!FDataTransferForm) return {};
  TIntf<IDataTransferItem> item = FDataTransferForm->FindItemByAnalytic(Analytic);
  return item ? GetItemValueText(item.get()) : QString();
}

// Reads the amount from the text LoadFromXMLNode kept during an import, not from the form, so
// later changes to the box do not show. The text is parsed anew on each call, which matters when
// many boxes are asked for in a loop.
TCurrencyRecord TPITFormul::GetImportedAmount(const QString& Analytic) {
  if (FImportedXML.isEmpty()) return {};
  std::unique_ptr<TRXmlNode> root = ParseRXml(FImportedXML);
  if (!root) return {};
  const TRXmlNode* data = root->Child(kFormulData);
  if (!data) return {};
  for (const auto& f : data->Children()) {
    if (f->Name() != kField || !SameAnalytic(f->Attribute(QStringLiteral("ANALYTIC")), Analytic)) continue;
    Currency c;
    if (TryFormulTextToCurr(f->Attribute(QStringLiteral("VALUE")), c)) return TCurrencyRecord::Of(c);
    // The first field of that name settles the answer: if its VALUE is no amount, the search stops
    // and the default record is returned.
    return {};
  }
  return {};
}

// Looks for a message among the errors of the KRS box first, and only when none is found among
// those of the amount box. The errors are recognised by their wording, compared in upper case, so
// a change to those texts has to be made here as well.
QString TPITFormul::OPPMessageFromErrors(const QString& KRSAnalytic, const QString& AmountAnalytic) {
  QString answer;
  // FindItemByAnalyticText accepts a missing form and answers nothing, so no separate check is
  // needed here.
  TIntf<IDataTransferItem> krs = FindItemByAnalyticText(FDataTransferForm.get(), KRSAnalytic);
  if (krs) {
    const QString wanted = QStringLiteral(
                               "Wykorzystaj prawo do wskazania organizacji pożytku publicznego, której Urząd "
                               "Skarbowy przekaże 1% podatku! Dla OPP możesz przeznaczyć")
                               .toUpper();
    for (int i = 0; i < krs->ErrorCount(); ++i) {
      const QString t = krs->GetError(i)->GetText();
      if (t.toUpper().contains(wanted)) {
        answer = t;
        break;
      }
    }
  }
  if (!answer.trimmed().isEmpty()) return answer;
  TIntf<IDataTransferItem> amount = FindItemByAnalyticText(FDataTransferForm.get(), AmountAnalytic);
  if (amount) {
    const QString wanted = QStringLiteral("Możesz przekazać dla organizacji pożytku publicznego kwotę ").toUpper();
    for (int i = 0; i < amount->ErrorCount(); ++i) {
      const QString t = amount->GetError(i)->GetText();
      if (t.toUpper().contains(wanted)) {
        // This message comes with a line ahead of it that states the amount in the box; the one
        // found at the KRS box is returned as it is.
        return QStringLiteral("Wnioskowana kwota to: ") + FormatMoney(amount->GetAsCurr().ToExtended(), 2) +
               u"\r\n" + t;
      }
    }
  }
  return {};
}

namespace {

// Room for a document's short text, taken at once instead of grown step by
// step (the first text, or one of a document that has grown since): about
// what a box's element takes in the short form for the document's own
// boxes, and in the whole form for its annexes' boxes (the short text holds
// them as they are).
qsizetype ShortXMLRoom(TPITFormul& Formul, bool Annex) {
  // A document with 100 boxes and one annex with 50 gets 100 * 48 + 50 * 128 = 11200 characters.
  // The figure only sets the room taken in advance; it does not limit the text.
  qsizetype room = 0;
  if (IDataTransferForm* form = Formul.DataTransferForm().get()) room = qsizetype(form->ItemCount()) * (Annex ? 128 : 48);
  for (TFormulCollection* c : Formul.SubFormulCollectionList()) {
    for (int i = 0; i < c->Count(); ++i) room += ShortXMLRoom(*c->GetFormul(i), true);
  }
  return room;
}

}  // namespace

QString TPITFormul::ShortXML() {
  // The flag belongs to this document alone, so its own boxes are written in the short form while
  // its annexes write the whole one, unless the settlement is checking for modifications. It is
  // reset on leaving, also by an exception.
  QScopedValueRollback<bool> s(FInGettingNewState, true);
  TRXmlWriter w;
  // The larger of the last baseline's length and the estimate is taken, which serves both a first
  // call and a document that has grown since.
  w.Reserve(std::max(FNewStateXML.size(), ShortXMLRoom(*this, false)));
  SaveToXMLNode(w);
  return w.Take();
}

void TPITFormul::StoreNewState() { FNewStateXML = ShortXML(); }

// Compares the present text with the stored baseline, so a value changed and then put back counts
// as new again. Whatever SaveToXMLNode writes in the short form, annexes included, takes part in
// the comparison, and each call writes the whole text.
bool TPITFormul::GetIsNew() { return ShortXML() == FNewStateXML; }

QString TPITFormul::GetXML() {
  TRXmlWriter w;
  SaveToXMLNode(w);
  return w.Take();
}

// A text that does not parse is ignored without a message, and the document keeps its values.
void TPITFormul::SetXML(const QString& Value) {
  std::unique_ptr<TRXmlNode> root = ParseRXml(Value);
  if (root) LoadFromXMLNode(*root);
}

// The writer takes attributes only before an element's first child, so NAME, KOGO and UPO must
// come before FORMULDATA is started. Each StartElement needs its EndElement on every path, which
// is why the skipped items below are sorted out before their FIELD is opened.
void TPITFormul::SaveToXMLNode(TRXmlWriter& w) {
  w.StartElement(kFormul);
  w.Attribute(kAttrName, FFormulName.Symbol);
  w.PlainAttribute(kAttrKogo, FKogo == kogo_malzonka ? QStringView(u"1", 1) : QStringView(u"0", 1));
  // Written through Attribute and not SetAttrText, so an empty receipt is passed on too:
  // LoadFormulData sets the receipt only when the attribute is present, and an empty one then
  // clears an older value.
  w.Attribute(kAttrUpo, GetUPOData());
  w.StartElement(kFormulData);
  // The short form has neither ANALYTIC nor INPUTVALUE, LOCK or VALUESTATE, so it serves for
  // comparing and not for loading. A box whose lock alone changed gives the same short text.
  const bool shortForm = FInGettingNewState || FRozliczenie->InGettingModified();
  const bool snapshot = FRozliczenie->InUndoRedoSavingState();
  if (FDataTransferForm) {
    const int n = FDataTransferForm->ItemCount();
    for (int i = 0; i < n; ++i) {
      TIntf<IDataTransferItem> item = FDataTransferForm->GetItem(i);
      if (item->GetIsDuplikat()) continue;
      const bool empty = item->GetIsEmpty();
      // A snapshot leaves out an empty box only when it carries nothing
      // else: an empty box the user locked (kept empty against the
      // computation), or with a note, must come back with it on undo.
      if (empty && snapshot && !item->GetCalcLockByUser() && item->GetNote().isEmpty() &&
          item->GetSumatorObliczeniowki().isEmpty())
        continue;
      w.StartElement(kField);
      SetAttrTrue(w, kAttrEmpty, empty);
      if (shortForm) {
        // The display text: it changes with every value, as the item's own
        // text does, and costs a fraction of it.
        SetAttrText(w, kAttrValue, GetItemValueText(item.get()));
      } else {
        SetAttrText(w, kAttrAnalytic, item->GetAnalytic());
        QString input = item->GetInputValue();
        // Stored without prefix and currency, as LoadFormulData also stores it, so saving and
        // loading again does not alter the input value.
        if (item->DataType() == dtt_Currency) input = CleanCurrencyInput(input);
        SetAttrText(w, kAttrInputvalue, input);
        SetAttrTrue(w, kAttrLock, item->GetCalcLockByUser());
        SetAttrText(w, kAttrValue, GetItemValueText(item.get()));
        // A state is one digit (a number text for any other).
        const int state = int(item->GetValueState());
        if (state >= 0 && state <= 9) {
          const char16_t digit = char16_t(u'0' + state);
          w.PlainAttribute(kAttrValuestate, QStringView(&digit, 1));
        } else {
          w.Attribute(kAttrValuestate, QString::number(state));
        }
      }
      SetAttrText(w, kAttrNote, item->GetNote());
      SetAttrText(w, kAttrSumatorobliczeniowka, item->GetSumatorObliczeniowki());
      w.EndElement();
    }
  }
  w.EndElement();
  if (!FSubFormulCollectionList.empty()) {
    w.StartElement(kSubFormuls);
    for (TFormulCollection* c : FSubFormulCollectionList) c->SaveToXMLNode(w);
    w.EndElement();
  }
  w.EndElement();
}

// The order matters: the imported text is kept before values are changed, the document's own
// fields come next, then the annexes, and the baseline last so that it covers them all.
void TPITFormul::LoadFromXMLNode(const TRXmlNode& Node) {
  // GetImportedAmount reads this copy later on.
  if (FRozliczenie->Importing()) FImportedXML = Node.Xml();
  const QString& v = FRozliczenie->Version();
  // The settlement's version selects how fields are matched: "0" by position, "0.1" by name, and
  // any other value by name with receipt, notes, summing entries and value states as well.
  if (v == u"0") LoadFormulDataV0(Node);
  else if (v == u"0.1") LoadFormulDataV01(Node);
  else LoadFormulData(Node);
  if (!FSubFormulCollectionList.empty()) {
    if (const TRXmlNode* sub = Node.Child(kSubFormuls)) {
      for (TFormulCollection* c : FSubFormulCollectionList) {
        // Each collection is offered all the elements and takes those whose NAME fits, so the
        // order of collections in the text need not match the order here.
        for (const auto& child : sub->Children()) c->LoadFromXMLNode(*child);
      }
    }
  }
  // The constructor stored no baseline while loading, so it is made here from the loaded values.
  if (FRozliczenie->DataTransferSet()->GetLoadingData()) StoreNewState();
}

// Fields carry no usable name in this layout: the n-th element belongs to the n-th item. The item
// order of the form must therefore stay as it was when the text was written; surplus elements or
// items are left alone.
void TPITFormul::LoadFormulDataV0(const TRXmlNode& Node) {
  const TRXmlNode* data = Node.Child(kFormulData);
  if (!data || !FDataTransferForm) return;
  const int n = FDataTransferForm->ItemCount();
  const auto& fields = data->Children();
  for (int i = 0; i < n && i < int(fields.size()); ++i) {
    TIntf<IDataTransferItem> item = FDataTransferForm->GetItem(i);
    const TRXmlNode& f = *fields[i];
    item->SetCalcLockByUser(GetAttrBool(f, QStringLiteral("LOCK")));
    SetItemValueText(item.get(), GetAttrText(f, QStringLiteral("VALUE")));
    item->SetInputValue(GetAttrText(f, QStringLiteral("INPUTVALUE")));
  }
}

void TPITFormul::LoadFormulDataV01(const TRXmlNode& Node) {
  const TRXmlNode* data = Node.Child(kFormulData);
  if (!data || !FDataTransferForm) return;
  for (const auto& fp : data->Children()) {
    const TRXmlNode& f = *fp;
    TIntf<IDataTransferItem> item = FindFieldItem(FDataTransferForm.get(), GetAttrText(f, QStringLiteral("ANALYTIC")));
    if (!item) continue;
    item->SetCalcLockByUser(GetAttrBool(f, QStringLiteral("LOCK")));
    if (!GetAttrBool(f, QStringLiteral("EMPTY"))) {
      const QString input = GetAttrText(f, QStringLiteral("INPUTVALUE"));
      // The typed input is preferred to the displayed value for the types listed before dtt_Bits,
      // so the order of that enumeration matters here and in LoadFormulData.
      const bool useInput = !input.isEmpty() && item->DataType() < dtt_Bits;
      SetItemValueText(item.get(), useInput ? input : GetAttrText(f, QStringLiteral("VALUE")));
      item->SetInputValue(input);
    } else {
      item->SetIsEmpty(true);
    }
  }
}

// Loads by name and skips what the form does not know or the settlement does not let in, so boxes
// not mentioned in the text keep their values.
void TPITFormul::LoadFormulData(const TRXmlNode& Node) {
  if (Node.HasAttribute(QStringLiteral("UPO"))) SetUPOData(Node.Attribute(QStringLiteral("UPO")));
  const TRXmlNode* data = Node.Child(kFormulData);
  if (!data || !FDataTransferForm) return;
  static const QString kSkipped =
      QStringLiteral("PITO.PITO_UlgaNaDzieci.PITO_pp1UlgaNaDzieci.UlgaNaDzieciObliczanaPrzezProgram");
  // The fields were written in the order of the form's items.
  const auto* ordered = dynamic_cast<const TDataTransferForm*>(FDataTransferForm.get());
  std::size_t next = 0;
  for (const auto& fp : data->Children()) {
    const TRXmlNode& f = *fp;
    if (f.Name() != kField) continue;
    const TFieldAttributes a(f);
    const QString& analytic = a.Text(a.Analytic);
    // This one box is not taken from the text. The length test comes first because it rules out
    // shorter names without a search.
    if (analytic.size() >= kSkipped.size() && analytic.contains(kSkipped)) continue;
    if (!FRozliczenie->CanImportAnalytic(FFormulName.Symbol, analytic)) continue;
    TIntf<IDataTransferItem> item = FindFieldItem(FDataTransferForm.get(), analytic, ordered, &next);
    if (!item) continue;
    item->SetCalcLockByUser(ReadBool(a.Text(a.Lock)));
    if (ReadBool(a.Text(a.Empty))) {
      // An empty field clears the value through its text and does not touch the input value; the
      // note and the summing entries below are still taken over.
      SetItemValueText(item.get(), QString());
    } else {
      const QString& input = a.Text(a.Inputvalue);
      if (!input.isEmpty() && item->DataType() < dtt_Bits) {
        // Only the input value goes through FilterFieldText; a displayed VALUE is set as it was
        // written.
        SetItemValueText(item.get(), FilterFieldText(analytic, input));
      } else {
        SetItemValueText(item.get(), a.Text(a.Value));
      }
      item->SetInputValue(item->DataType() == dtt_Currency ? CleanCurrencyInput(input) : input);
    }
    // Set even when the attribute is missing, so an older note on the box is cleared.
    item->SetNote(a.Text(a.Note));
    // A SUMATOR child element takes precedence over the attribute. Each SUMATORITEM becomes a
    // comma text of description, value and "0", and these entries are joined into a comma text
    // again, so the inner ones are quoted as needed.
    if (const TRXmlNode* sum = f.Child(QStringLiteral("SUMATOR"))) {
      QStringList entries;
      for (const auto& si : sum->Children()) {
        if (si->Name().toUpper() != u"SUMATORITEM") continue;
        entries.append(ToCommaText({si->Attribute(QStringLiteral("DESCRIPTION")), si->Attribute(QStringLiteral("VALUE")),
                                    QStringLiteral("0")}));
      }
      item->SetSumatorObliczeniowki(ToCommaText(entries));
    } else {
      item->SetSumatorObliczeniowki(a.Text(a.Sumator));
    }
    // Only the three states the item knows; anything else is no number.
    int state = -1;
    // A missing, unreadable or larger number leaves the item in the state it has after the steps
    // above.
    if (TryStrToInt(a.Text(a.Valuestate), state) && state >= 0 && state <= 2) {
      item->SetValueState(static_cast<TDataTransferValueState>(state));
    }
  }
}

// --- routines -----------------------------------------------------------------------------------

QString KogoText(TKogoDanePIT Kogo) {
  return Kogo == kogo_malzonka ? QStringLiteral("małżonka") : QStringLiteral("podatnika");
}

// Walks all items and answers the first whose name matches regardless of case. An empty name can
// match an item that has none, so callers such as FindFieldItem rule it out beforehand.
TIntf<IDataTransferItem> FindItemByAnalyticText(IDataTransferForm* Form, const QString& Analytic) {
  if (!Form) return {};
  const int n = Form->ItemCount();
  for (int i = 0; i < n; ++i) {
    TIntf<IDataTransferItem> item = Form->GetItem(i);
    if (item->GetAnalytic().compare(Analytic, Qt::CaseInsensitive) == 0) return item;
  }
  return {};
}

bool IsFieldChecked(IDataTransferForm* Form, const QString& Analytic) {
  if (!Form) return false;
  TIntf<IDataTransferItem> item = Form->FindItemByAnalytic(Analytic);
  // The cast gives null for a missing item as well as for one that is no tick box, and both answer
  // false.
  auto* b = dynamic_cast<IDataTransferBool*>(item.get());
  return b && b->GetAsBool();
}

namespace {

// Several collections may carry the same symbol, so their counts for the person are added up.
int CountOf(TPITFormul* owner, const QString& symbol, TKogoDanePIT kogo) {
  int n = 0;
  for (TFormulCollection* c : owner->SubFormulCollectionList()) {
    if (c->FormulName().Symbol == symbol) n += c->GetCountKogoDanePIT(kogo);
  }
  return n;
}

int CountAll(TPITFormul* owner, const QString& symbol) {
  return CountOf(owner, symbol, kogo_podatnika) + CountOf(owner, symbol, kogo_malzonka);
}

}  // namespace

// Only decides and words the refusal; deleting is left to the caller. An annex others depend on
// must stay while they exist: PIT/D while there is a PIT-2K, and a person's last PIT/B while that
// person has a PIT/Z or PIT/BR.
bool CanDeleteFormul(TFormulCollection* Collection, TPITFormul* Formul, QString& Message) {
  Message.clear();
  // The one refusal that comes with an empty Message.
  if (!Collection || !Formul) return false;
  bool allowed = true;
  auto* zal = dynamic_cast<TPITFormulZal*>(Formul);
  // Documents that are no annex have no owner, and none of the rules below applies to them.
  TPITFormul* owner = zal ? zal->OwnerFormul() : nullptr;
  if (dynamic_cast<TPITD*>(Formul) && owner) {
    QString form;
    if (dynamic_cast<TPIT37*>(owner)) form = QStringLiteral("PIT-37");
    else if (dynamic_cast<TPIT36*>(owner)) form = QStringLiteral("PIT-36");
    else if (dynamic_cast<TPIT28*>(owner)) form = QStringLiteral("PIT-28");
    // Counted for both persons together, unlike the PIT/B rule below, which looks at one person.
    if (!form.isEmpty() && CountAll(owner, TPIT2K::kName.Symbol) > 0) {
      allowed = false;
      Message = QStringLiteral("Aby móc usunąć załącznik PIT/D dołączony do \r\n") + form +
                QStringLiteral(" należy najpierw usunąć załącznik PIT-2K dołączony do tego formularza.");
    }
  } else if (dynamic_cast<TPITB*>(Formul) && owner &&
             (dynamic_cast<TPIT36*>(owner) || dynamic_cast<TPIT36L*>(owner))) {
    const TKogoDanePIT k = Formul->Kogo();
    const int b = CountOf(owner, TPITB::kName.Symbol, k);
    const int z = CountOf(owner, TPITZ::kName.Symbol, k);
    const int r = CountOf(owner, TPITBR::kName.Symbol, k);
    // With two PIT/B and one PIT/Z, b is 2 and either PIT/B may go; after that b is 1 and the
    // remaining one is held back.
    if ((z != 0 || r != 0) && b == 1) {
      allowed = false;
      if (dynamic_cast<TPIT36*>(owner)) {
        // Names the person only in a joint settlement, where each spouse may have annexes of their
        // own; otherwise the text stays empty.
        const QString p = Formul->Rozliczenie()->RodzajRozliczenia() == rrMalzonkowRazem
                              ? QLatin1Char(' ') + KogoText(k)
                              : QString();
        if (z && r) {
          Message = u"Aby móc usunąć załącznik PIT/B " + p + u" dołączony do PIT-36 należy najpierw usunąć załącznik PIT/Z " +
                    p + u" oraz wszystkie załączniki PIT/BR " + p + u" dołączone do tego formularza.";
        } else if (z) {
          Message = u"Aby móc usunąć załącznik PIT/B " + p + u" dołączony do PIT-36 należy najpierw usunąć załącznik PIT/Z " +
                    p + u" dołączony do tego formularza.";
        } else {
          Message = u"Aby móc usunąć załącznik PIT/B " + p +
                    u" dołączony do PIT-36 należy najpierw usunąć wszystkie załączniki PIT/BR " + p +
                    u" dołączone do tego formularza.";
        }
      } else if (z && r) {
        Message = QStringLiteral(
            "Aby móc usunąć załącznik PIT/B dołączony do PIT-36L należy najpierw usunąć załącznik PIT/Z oraz wszystkie "
            "załączniki PIT/BR dołączone do tego formularza.");
      } else if (z) {
        Message = QStringLiteral(
            "Aby móc usunąć załącznik PIT/B dołączony do PIT-36L należy najpierw usunąć załącznik PIT/Z dołączony do "
            "tego formularza.");
      } else {
        Message = QStringLiteral(
            "Aby móc usunąć załącznik PIT/B dołączony do PIT-36L należy najpierw usunąć wszystkie załączniki PIT/BR "
            "dołączone do tego formularza.");
      }
    }
  }
  // The pieces put a space on both sides of the person's name, which brings one of its own or is
  // empty; either way two spaces meet and are made one here.
  Message.replace(QStringLiteral("  "), QStringLiteral(" "));
  return allowed;
}

// --- TFormulCollection ------------------------------------------------------------------------------

TFormulCollection::TFormulCollection(TRozliczenie* Rozliczenie, TPITFormul* OwnerFormul,
                                     const TFormulNameRecord& FormulName)
    : FRozliczenie(Rozliczenie), FOwnerFormul(OwnerFormul), FFormulName(FormulName) {
  // An annex collection is listed with its owning document, others with the settlement. The
  // destructor picks the list by the same test, so FOwnerFormul must not change in between, and
  // the owner must still exist when its collections are deleted.
  if (FOwnerFormul) FOwnerFormul->SubFormulCollectionList().push_back(this);
  else FRozliczenie->SubFormulCollectionList().push_back(this);
}

// Filling waits for this call so that AddFormul runs on a fully constructed collection.
void TFormulCollection::AfterCreate() {
  if (FRozliczenie->LoadingFromCalc()) LoadFromCalc();
}

TFormulCollection::~TFormulCollection() {
  auto& list = FOwnerFormul ? FOwnerFormul->SubFormulCollectionList() : FRozliczenie->SubFormulCollectionList();
  // Leaves the list before its documents are deleted, so that a text written meanwhile does not
  // walk into a collection half taken down.
  list.erase(std::remove(list.begin(), list.end(), this), list.end());
  Clear();
}

bool TFormulCollection::LoadingFromCalc() const { return FRozliczenie->LoadingFromCalc(); }

int TFormulCollection::GetCountKogoDanePIT(TKogoDanePIT Kogo) const {
  int n = 0;
  for (const TPITFormul* f : FFormulCollection) n += f->Kogo() == Kogo;
  return n;
}

TPITFormul* TFormulCollection::GetFormul(int Index) const {
  // Negative indexes are refused too, and this check must stay ahead of the conversion to size_t,
  // which would turn them into huge numbers.
  if (Index < 0 || Index >= Count()) throw std::out_of_range("Indeks listy poza zakresem (" + std::to_string(Index) + ")");
  return FFormulCollection[size_t(Index)];
}

int TFormulCollection::IndexOf(const TPITFormul* PITFormul) const {
  auto it = std::find(FFormulCollection.begin(), FFormulCollection.end(), PITFormul);
  return it == FFormulCollection.end() ? -1 : int(it - FFormulCollection.begin());
}

void TFormulCollection::Clear() {
  while (!FFormulCollection.empty()) {
    TPITFormul* f = FFormulCollection.back();
    // Taken out before the deletion because the document's destructor may record a snapshot, which
    // must not meet the document being destroyed.
    FFormulCollection.pop_back();
    delete f;
  }
}

void TFormulCollection::LoadFromCalc() {
  Clear();
  for (TKogoDanePIT k : {kogo_podatnika, kogo_malzonka}) {
    for (;;) {
      const int before = Count();
      AddFormul(k);
      // AddFormul adding nothing is the end signal: with two forms for a person the count goes 0,
      // 1, 2 and the third call leaves it at 2. An AddFormul that always adds while loading from
      // the calculation would never let this loop end.
      if (Count() == before) break;
    }
  }
}

// Adds a document with the set marked as initialising its values, except during undo or redo and
// while loading from the calculation, where the mark stays as it was. The former mark is restored
// on both ways out, so nested calls do not switch it off early.
void TFormulCollection::AddExternal(TKogoDanePIT Kogo) {
  const TIntf<IDataTransferSet>& set = FRozliczenie->DataTransferSet();
  const bool old = set->GetinitializingValues();
  if (!FRozliczenie->InUndoRedoStates() && !FRozliczenie->LoadingFromCalc()) set->SetinitializingValues(true);
  try {
    AddFormul(Kogo);
  } catch (...) {
    set->SetinitializingValues(old);
    throw;
  }
  set->SetinitializingValues(old);
}

// A pointer that is not in this collection is left alone and not deleted. The walk goes from the
// end so that removing an entry does not shift those still to be looked at.
void TFormulCollection::Delete(TPITFormul* PITFormul) {
  for (int i = Count() - 1; i >= 0; --i) {
    if (FFormulCollection[size_t(i)] != PITFormul) continue;
    FFormulCollection.erase(FFormulCollection.begin() + i);
    delete PITFormul;
  }
}

TPITFormul* TFormulCollection::IsErrorMessageFormul(const TErrorWeightArray& ErrorTypeArray) {
  for (TPITFormul* f : FFormulCollection) {
    if (f->IsErrorMessage(ErrorTypeArray, true)) return f;
  }
  return nullptr;
}

// The document is entered before the snapshot, so the recorded state contains it. From here on the
// collection owns it and deletes it in Clear or Delete.
void TFormulCollection::RegisterFormul(TPITFormul* PITFormul) {
  FFormulCollection.push_back(PITFormul);
  FRozliczenie->SaveUndoRedoState();
}

// Compares the form objects themselves, so another form with the same contents does not count.
bool TFormulCollection::ContainsDataTransferForm(const TIntf<IDataTransferForm>& Form) const {
  if (!Form) return false;
  for (const TPITFormul* f : FFormulCollection) {
    if (f->DataTransferForm().get() == Form.get()) return true;
  }
  return false;
}

void TFormulCollection::SaveToXMLNode(TRXmlWriter& w) {
  // Written even without documents: on loading, an element without children removes the documents
  // the collection then has, whereas a missing element would leave them in place.
  w.StartElement(kFormulCollection);
  w.Attribute(kAttrName, FFormulName.Symbol);
  for (TPITFormul* f : FFormulCollection) f->SaveToXMLNode(w);
  w.EndElement();
}

namespace {

// Answers the name in upper case up to and including its first underscore: "Abc_12" becomes
// "ABC_". A name without one is kept whole.
QString CutAfterUnderscore(const QString& s) {
  const QString u = s.toUpper();
  const qsizetype i = u.indexOf(QLatin1Char('_'));
  return i < 0 ? u : u.left(i + 1);
}

}  // namespace

// Brings the collection in line with the element in three steps: add documents where a person has
// too few, load them pairwise, and delete the surplus. Existing documents are reused instead of
// being created anew.
void TFormulCollection::LoadFromXMLNode(const TRXmlNode& XMLNode) {
  // The owner offers each collection all elements, so one meant for another collection is simply
  // passed over. What follows the first underscore does not count in the comparison.
  if (CutAfterUnderscore(XMLNode.Attribute(QStringLiteral("NAME"))) != CutAfterUnderscore(FFormulName.Symbol)) return;
  // Asks with "*" in place of a box name; a refusal leaves the present documents untouched.
  if (!FRozliczenie->CanImportAnalytic(FFormulName.Symbol, QStringLiteral("*"))) return;
  // The elements of each person, in order. An element whose KOGO names no
  // person adds no document and receives none.
  std::vector<const TRXmlNode*> elements[2];
  // The documents of each person so far, counted as they are added (a count
  // per element made reading many forms quadratic).
  int documents[2] = {GetCountKogoDanePIT(kogo_podatnika), GetCountKogoDanePIT(kogo_malzonka)};
  for (const auto& child : XMLNode.Children()) {
    int kogo = -1;
    if (!TryStrToInt(child->Attribute(QStringLiteral("KOGO")), kogo) || kogo < 0 || kogo > 1) continue;
    elements[kogo].push_back(child.get());
    // A document for the element when the person has fewer so far.
    const auto k = static_cast<TKogoDanePIT>(kogo);
    // If a person has one document and three elements, the second and the third element each add
    // one.
    if (documents[kogo] < int(elements[kogo].size())) {
      // AddFormul may add nothing, so the count is compared instead of assuming a new document.
      const int before = Count();
      AddFormul(k);
      // Counted for the person it belongs to (an annex takes its owner's).
      if (Count() > before) ++documents[GetFormul(Count() - 1)->Kogo() == kogo_malzonka ? 1 : 0];
    }
  }
  // The n-th element of a person goes to that person's n-th document.
  std::vector<TPITFormul*> docs[2];
  // Sorted only now, so that the documents just added are included.
  for (TPITFormul* f : FFormulCollection) docs[f->Kogo() == kogo_malzonka ? 1 : 0].push_back(f);
  for (int k = 0; k < 2; ++k) {
    // Stops at the shorter of the two lists: elements for which no document could be added are not
    // loaded.
    for (size_t i = 0; i < docs[k].size() && i < elements[k].size(); ++i) docs[k][i]->LoadFromXMLNode(*elements[k][i]);
  }
  // The documents beyond a person's elements go, last first.
  for (int k = 1; k >= 0; --k) {
    // With three documents and one element, those at positions 2 and 1 go and the one at 0 stays.
    // Matching by position has already finished, so these deletions cannot shift a pair.
    for (size_t i = docs[k].size(); i > elements[k].size(); --i) Delete(docs[k][i - 1]);
  }
}

QString TFormulCollection::GetXML() {
  TRXmlWriter w;
  SaveToXMLNode(w);
  return w.Take();
}

void TFormulCollection::SetXML(const QString& Value) {
  std::unique_ptr<TRXmlNode> root = ParseRXml(Value);
  // As in TPITFormul::SetXML, an unreadable text changes nothing; a readable one replaces the set
  // of documents and can therefore delete some.
  if (root) LoadFromXMLNode(*root);
}
