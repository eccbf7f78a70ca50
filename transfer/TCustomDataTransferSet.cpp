/*
 * Keeps the forms of one settlement in registration order and answers lookups by walking them, so
 * the first form that knows an identifier wins. Forms enter the list through RegisterForm while
 * they are constructed and leave it through RemoveChildForm; it holds plain pointers and counts no
 * references. Engine messages go through MakeDataTransferError, which maps the weight and has
 * ExpandBoxReferences look up the boxes they mention in the same set. The program-wide lists lock
 * around each access, the parameter list does not.
 */
#include "transfer/TCustomDataTransferSet.h"

#include "engine/TPFEnum.h"
#include "transfer/DataTransferErrors.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"

#include <algorithm>

// --- the set -------------------------------------------------------------------------------

TCustomDataTransferSet::~TCustomDataTransferSet() {
  // A form may outlive the set. With its link cleared, its later destruction finds no set to call
  // back.
  for (TDataTransferForm* form : FForms) form->DetachParent();
  FForms.clear();
}

void TCustomDataTransferSet::RegisterForm(TDataTransferForm* AForm) {
  if (!AForm) return;
  auto it = std::find(FForms.begin(), FForms.end(), AForm);
  // Erasing first keeps a form on the list once. Registering A again turns A, B into B, A, which
  // also changes which form the finders ask first.
  if (it != FForms.end()) FForms.erase(it);
  FForms.push_back(AForm);
}

void TCustomDataTransferSet::RemoveChildForm(TDataTransferForm* AChild) {
  if (!AChild) return;
  auto it = std::find(FForms.begin(), FForms.end(), AChild);
  if (it != FForms.end()) FForms.erase(it);
  // Runs also for a form that was not listed, so no parent link is left after the call.
  AChild->DetachParent();
}

void TCustomDataTransferSet::Clear() {
  // Collected before anything is removed, because the loop below changes FForms. Child forms may
  // stand on the same list and are left out; they are detached through their parents.
  std::vector<TDataTransferForm*> topLevel;
  for (auto it = FForms.rbegin(); it != FForms.rend(); ++it) {
    if ((*it)->Zestaw() == this && !(*it)->ParentForm()) topLevel.push_back(*it);
  }
  for (TDataTransferForm* form : topLevel) {
    // The list is read anew for every child: a removed child may take
    // another with it (a PIT/Z that held the only reference to its PIT/B).
    while (!form->ChildForms().empty()) {
      const std::size_t before = form->ChildForms().size();
      form->RemoveChildForm(form->ChildForms().back());
      // Without this exit, a removal that leaves the count unchanged would repeat forever.
      if (form->ChildForms().size() == before) break;
    }
    RemoveChildForm(form);
    // A form that still has references is only detached and lives on with its holder.
    if (form->_RefCount() == 0) form->Free();
  }
}

TDataTransferForm* TCustomDataTransferSet::Form(int i) const {
  if (i < 0 || i >= static_cast<int>(FForms.size())) return nullptr;
  return FForms[static_cast<size_t>(i)];
}

TIntf<IDataTransferForm> TCustomDataTransferSet::GetForms(int i) { return TIntf<IDataTransferForm>(Form(i)); }

TDataTransferItem* TCustomDataTransferSet::FindItemByItemIDObj(const QString& AID) const {
  for (TDataTransferForm* form : FForms) {
    // The form also searches its child forms, so a child's item can be found before the child's
    // own turn on the list.
    if (TDataTransferItem* item = form->FindItemByItemID(AID)) return item;
  }
  return nullptr;
}

TDataTransferItem* TCustomDataTransferSet::FindItemByAnalyticObj(const QString& cn) const {
  for (TDataTransferForm* form : FForms) {
    // Each form tries its analytic index and then its symbols, so a symbol match in an earlier
    // form beats an analytic match in a later one.
    if (TDataTransferItem* item = form->FindItemByAnalyticObj(cn)) return item;
  }
  return nullptr;
}

TIntf<IDataTransferItem> TCustomDataTransferSet::FindItemByItemID(const QString& AID) {
  return TIntf<IDataTransferItem>(FindItemByItemIDObj(AID));
}

TIntf<IDataTransferItem> TCustomDataTransferSet::FindItemByAnalytic(const QString& cn) {
  return TIntf<IDataTransferItem>(FindItemByAnalyticObj(cn));
}

bool TCustomDataTransferSet::FindAllItemsByAnalytic(const QString& cn,
                                                    std::vector<TIntf<IDataTransferItem>>& FoundItems) {
  FoundItems.clear();
  for (TDataTransferForm* form : FForms) {
    // Takes at most one item from each form, in list order.
    if (TDataTransferItem* item = form->FindItemByAnalyticObj(cn)) FoundItems.emplace_back(item);
  }
  return !FoundItems.empty();
}

bool TCustomDataTransferSet::FindByAnalytic(const QString& cn, QString& FieldSymbol, QString& FormClassName) {
  return GlobalAnalyticAndSymbolList().FindByAnalytic(cn, FieldSymbol, FormClassName);
}

// --- messages ------------------------------------------------------------------------------

TIntf<IDataTransferError> MakeDataTransferError(TCustomDataTransferSet* Set, const TError* Message,
                                                bool UseZeznawikWording, bool WithCaptions) {
  auto* error = new TDataTransferError();
  // The reference is taken before the early return, so a missing set or message gives an empty
  // message object and not null.
  TIntf<IDataTransferError> result(error);
  if (!Set || !Message) return result;
  const QString text = UseZeznawikWording ? Message->TextZeznawik() : Message->Text();
  DataTransfer::TErrorWeight weight = DataTransfer::err_Info;
  // An engine weight without a counterpart leaves weight untouched, hence the err_Info set
  // beforehand.
  MapEngineErrorWeight(Message->Weight(), weight);
  error->SetError(ExpandBoxReferences(Set, WithCaptions, text), weight);
  return result;
}

QString ExpandBoxReferences(TCustomDataTransferSet* Set, bool WithCaptions, const QString& Text) {
  if (!Set) return Text;
  static const QString kMarker = QStringLiteral("<poz_");
  QString text = Text;
  for (qsizetype c = text.indexOf(kMarker); c >= 0; c = text.indexOf(kMarker)) {
    const qsizetype e = text.indexOf(QLatin1Char('>'), c + kMarker.size());
    if (e < 0) break;
    // With the marker at c = 5 and ID 12, the closing bracket is at e = 12: the ID is 2 characters
    // long and the removal below takes 8.
    const QString id = text.mid(c + kMarker.size(), e - c - kMarker.size());
    TDataTransferItem* item = Set->FindItemByItemIDObj(id);
    // Read before the removal, while e still fits the text. A hyphen right after the marker
    // suppresses the form caption, unless it is the last character.
    const bool dash = e + 1 < text.size() - 1 && text.at(e + 1) == QLatin1Char('-');
    text.remove(c, e - c + 1);
    if (!item) {
      // The colon in place of the underscore keeps the next search from finding this text again.
      text.insert(c, QStringLiteral("<poz: ") + id + QLatin1Char('>'));
      continue;
    }
    bool loose = false;
    if (auto* box = dynamic_cast<TDataTransferBool*>(item); box && box->UserSymbol().contains(QLatin1Char('_'))) {
      // A box outside a choice field keeps its own label, shortened below when captions are off; a
      // box inside one is quoted by its group's label.
      if (!box->PF() || !dynamic_cast<TPFEnum*>(box->PF()->Parent())) {
        loose = true;
      } else if (box->Group()) {
        item = box->Group();
      }
    }
    TDataTransferForm* form = item->Form();
    QString person;
    if (form) {
      TFormularz* calcForm = form->Form();
      if (calcForm && calcForm->OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz()) {
        person = form->KogoForm() == kdtPod ? QStringLiteral(" podatnika") : QStringLiteral(" małżonka");
      }
    }
    const QString formCaption = dash || !form ? QString() : QStringLiteral(" w ") + form->GetShortCaption();
    const QString userSymbol = item->GetUserSymbol();
    if (WithCaptions) {
      text.insert(c, userSymbol);
      if (!formCaption.isEmpty()) {
        // Moving c is harmless to the loop, which searches from the start of the text each time.
        c += userSymbol.size();
        // A caption already standing there is not doubled, and then the person word is not added
        // either.
        if (!QStringView(text).mid(c).startsWith(formCaption)) {
          // Both literals are 9 characters long. A form name written into the message gives way to
          // the caption of the form that really holds the box.
          const QStringView next = QStringView(text).mid(c, 9);
          if (next == QLatin1String(" w PIT-37") || next == QLatin1String(" w PIT-36")) text.remove(c, 9);
          text.insert(c, formCaption);
          text.insert(c + formCaption.size(), person);
        }
      }
    } else {
      // A loose box labelled 20_1 is quoted as 20.
      text.insert(c, loose ? userSymbol.left(userSymbol.indexOf(QLatin1Char('_'))) : userSymbol);
    }
  }
  return text;
}

// --- program-wide lists ----------------------------------------------------------------------

bool TGlobalAnalyticAndSymbolList::Add(const QString& Analytic, const QString& Symbol, const QString& FormSymbol) {
  return Add(TIndexKey(Analytic), Symbol, FormSymbol);
}

bool TGlobalAnalyticAndSymbolList::Add(const TIndexKey& Analytic, const QString& Symbol, const QString& FormSymbol) {
  std::lock_guard<std::mutex> guard(FLock);
  // The current size is the position the record gets on the next line, so both steps must stay
  // under one lock.
  if (!FSortedByAnalytic.AddIfAbsent(Analytic, static_cast<int>(FList.size()))) return false;
  FList.push_back({Analytic.Text(), Symbol, FormSymbol});
  return true;
}

bool TGlobalAnalyticAndSymbolList::FindByAnalytic(const QString& AAnalytic, QString& ASymbol,
                                                  QString& AFormClassName) const {
  std::lock_guard<std::mutex> guard(FLock);
  int pos = -1;
  if (!FSortedByAnalytic.Find(AAnalytic, pos)) {
    ASymbol.clear();
    AFormClassName.clear();
    return false;
  }
  ASymbol = FList[static_cast<size_t>(pos)].Symbol;
  AFormClassName = FList[static_cast<size_t>(pos)].FormClassName;
  return true;
}

QString TGlobalAnalyticAndSymbolList::FindSymbolByAnalytic(const QString& AAnalytic) const {
  QString symbol;
  QString formClassName;
  // The result can be ignored because a miss clears symbol. The call takes the lock itself, so it
  // must not be held here.
  FindByAnalytic(AAnalytic, symbol, formClassName);
  return symbol;
}

int TGlobalAnalyticAndSymbolList::Count() const {
  std::lock_guard<std::mutex> guard(FLock);
  return static_cast<int>(FList.size());
}

void TIntegerValuesList::Add(const QString& Symbol, std::int32_t Value) {
  std::lock_guard<std::mutex> guard(FLock);
  FList.Replace(Symbol, Value);
}

bool TIntegerValuesList::Find(const QString& Symbol, std::int32_t& Value) const {
  std::lock_guard<std::mutex> guard(FLock);
  Value = 0;
  return FList.Find(Symbol, Value);
}

TGlobalAnalyticAndSymbolList& GlobalAnalyticAndSymbolList() {
  static TGlobalAnalyticAndSymbolList list;
  return list;
}

TIntegerValuesList& IntegerValuesList() {
  static TIntegerValuesList list;
  return list;
}

// --- parameters --------------------------------------------------------------------------------

void TCustomDataTransferParams::AddParam(const QString& key, std::unique_ptr<TRDataTransferParamBase> param) {
  // The index goes first: a duplicate key raises here, before FList grows, and the positions stay
  // in step.
  FIndex.Add(key, static_cast<int>(FList.size()));
  FList.push_back(std::move(param));
}

void TCustomDataTransferParams::Add(long double Value, const QString& Symbol, std::uint16_t Rok) {
  AddParam(Key(Symbol, Rok), std::make_unique<TRDataTransferParam<long double>>(Symbol, Rok, Value));
}

void TCustomDataTransferParams::Add(const QString& Value, const QString& Symbol, std::uint16_t Rok) {
  AddParam(Key(Symbol, Rok), std::make_unique<TRDataTransferParam<QString>>(Symbol, Rok, Value));
}

double TCustomDataTransferParams::GetDouble(const QString& Symbol, std::uint16_t Rok) {
  int pos = -1;
  if (!FIndex.Find(Key(Symbol, Rok), pos)) return 0;
  auto* param = dynamic_cast<TRDataTransferParam<long double>*>(FList[static_cast<size_t>(pos)].get());
  // The stored type must match exactly; a text parameter is not converted to a number.
  if (!param) throw EInvalidCast();
  return static_cast<double>(param->Value());
}

QString TCustomDataTransferParams::GetString(const QString& Symbol, std::uint16_t Rok) {
  int pos = -1;
  if (!FIndex.Find(Key(Symbol, Rok), pos)) return QString();
  auto* param = dynamic_cast<TRDataTransferParam<QString>*>(FList[static_cast<size_t>(pos)].get());
  if (!param) throw EInvalidCast();
  return param->Value();
}
