/*
 * Gathers the errors of the payers' forms and shared amounts into records and turns these into
 * messages that lead to the place concerned. LoadUserMessages collects the records, gives them
 * their controller and wraps them; the message shares ownership of its record, so ShowError can
 * still use it later. There are two kinds of record. A form record has a form type and no text of
 * its own, while an amount record has fwtNull for both types, the error's text and a code. GetText
 * and ShowError work from these fields.
 */
#include "questionnaire/ui/uZeznawikMessages.h"

#include <algorithm>
#include <functional>

using uZeznawik::TFormularzWejsciowyType;
using uZeznawik::fwtNull;
using uZeznawik::fwtPIT11;
using uZeznawik::fwtPIT40;
using uZeznawik::fwtPIT8C;
using uZeznawik::fwtPITR;

// The controller is not passed in: Zeznawik stays null until LoadUserMessages sets it, and
// ShowError does nothing before that.
TZeznawikMessagesOtherFormul::TZeznawikMessagesOtherFormul(DataTransfer::TErrorWeight ErrorWeight,
                                                           TFormularzWejsciowyType ParentFormularzWejsciowyType,
                                                           int ParentIndex, TKogoDanePIT ParentKogo,
                                                           TFormularzWejsciowyType FormularzWejsciowyType, int Index,
                                                           TKogoDanePIT Kogo, const QString& Text,
                                                           TOthersErrors OthersErrors)
    : ParentFormularzWejsciowyType(ParentFormularzWejsciowyType),
      FormularzWejsciowyType(FormularzWejsciowyType),
      ParentIndex(ParentIndex),
      Index(Index),
      ParentKogo(ParentKogo),
      Kogo(Kogo),
      ErrorWeight(ErrorWeight),
      Text(Text),
      OthersErrors(OthersErrors) {}

// Index counts from 0 and the shown number from 1: the spouse's PIT-8C with Index 2 reads
// "Wystąpiły błędy na formularzu PIT-8C małżonka (nr 3)."
QString TZeznawikMessagesOtherFormul::GetText() const {
  if (!Text.isEmpty()) return Text;
  QString form;
  switch (FormularzWejsciowyType) {
    case fwtPIT11:
      form = QStringLiteral("PIT-11");
      break;
    case fwtPITR:
      form = QStringLiteral("PIT-R");
      break;
    case fwtPIT40:
      form = QStringLiteral("PIT-40A11A");
      break;
    case fwtPIT8C:
      form = QStringLiteral("PIT-8C");
      break;
    case fwtNull:
      break;
  }
  return QStringLiteral("Wystąpiły błędy na formularzu ") + form +
         (Kogo == kogo_malzonka ? QStringLiteral(" małżonka ") : QStringLiteral(" podatnika ")) +
         QStringLiteral("(nr ") + QString::number(Index + 1) + QStringLiteral(").");
}

void TZeznawikMessagesOtherFormul::ShowError() const {
  if (!Zeznawik) return;
  // One form type other than fwtNull is enough to make this a form record. It ends here even
  // without a tree and does not go on to the settings.
  if (ParentFormularzWejsciowyType != fwtNull || FormularzWejsciowyType != fwtNull) {
    if (Zeznawik->FormulTree)
      Zeznawik->FormulTree->ShowFormularz(ParentFormularzWejsciowyType, ParentKogo, ParentIndex,
                                          FormularzWejsciowyType, Kogo, Index, true);
    return;
  }
  const int code = static_cast<int>(OthersErrors);
  // Codes outside 1 to 20, for which there is no field to open, are ignored. The code is passed on
  // whole: 13 opens the spouse's settings with 13, not 3.
  if (code < 1 || code > 20 || !Zeznawik->Host) return;
  Zeznawik->Host->ShowFormulSettingForm(code <= 10 ? kogo_podatnika : kogo_malzonka, code);
}

namespace uZeznawik {

namespace {

using TRecords = std::vector<std::shared_ptr<TZeznawikMessagesOtherFormul>>;

// Every error of every item of the form raises (or makes) the one record
// of its key.
void MergeForm(TRecords& records, const TIntf<IDataTransferForm>& form, TFormularzWejsciowyType parentType,
               int parentIndex, TKogoDanePIT parentKogo, TFormularzWejsciowyType type, int index, TKogoDanePIT kogo) {
  if (!form) return;
  for (int i = 0; i < form->ItemCount(); ++i) {
    TIntf<IDataTransferItem> item = form->GetItem(i);
    if (!item) continue;
    for (int e = 0; e < item->ErrorCount(); ++e) {
      TIntf<IDataTransferError> error = item->GetError(e);
      if (!error) continue;
      const DataTransfer::TErrorWeight weight = error->GetWeight();
      // The key is all six fields, so an attached PIT-R and a free-standing one with the same
      // index stay separate records.
      auto same = std::find_if(records.begin(), records.end(), [&](const auto& r) {
        return r->ParentFormularzWejsciowyType == parentType && r->ParentIndex == parentIndex &&
               r->ParentKogo == parentKogo && r->FormularzWejsciowyType == type && r->Index == index &&
               r->Kogo == kogo;
      });
      if (same != records.end()) {
        // The weight only goes up, so the order of the errors does not matter. This relies on
        // TErrorWeight listing heavier weights with higher values.
        if (weight > (*same)->ErrorWeight) (*same)->ErrorWeight = weight;
      } else {
        // The text is left empty so that GetText composes the sentence from the form, person and
        // number.
        records.push_back(std::make_shared<TZeznawikMessagesOtherFormul>(
            weight, parentType, parentIndex, parentKogo, type, index, kogo, QString(), oeUndef));
      }
    }
  }
}

using TAmountGetter = std::function<TIntf<IDataTransferCurr>(IPodatnik*)>;

// An entry's place in the list sets its code: the first gives 1, the tenth 10. Moving an entry
// would send clicks to another field, and an eleventh would run into the spouse's codes, which
// start at 11.
const std::vector<TAmountGetter>& SharedAmounts() {
  static const std::vector<TAmountGetter> amounts = {
      [](IPodatnik* p) { return p->GetRazemKwOdliczenOdDochPrzychPITWejsc(); },
      [](IPodatnik* p) { return p->GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT36PIT37(); },
      [](IPodatnik* p) { return p->GetKwOdliczenOdDochPrzychPITWejscZTegoOdliczNaPIT28(); },
      [](IPodatnik* p) { return p->GetRazemKwSkladekZUSPITWejsc(); },
      [](IPodatnik* p) { return p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT36PIT37(); },
      [](IPodatnik* p) { return p->GetKwSkladekZUSPITWejscZTegoOdliczNaPIT28(); },
      [](IPodatnik* p) { return p->GetRazemKwSkladekZdrowotnychPITWejsc(); },
      [](IPodatnik* p) { return p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36PIT37(); },
      [](IPodatnik* p) { return p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT36L(); },
      [](IPodatnik* p) { return p->GetKwSkladekZdrowotnychPITWejscZTegoOdliczNaPIT28(); },
  };
  return amounts;
}

}  // namespace

// A null record gives a default message. The text and weight are read before the record is moved
// into the message, since the pointer is empty afterwards.
TZeznawikMessage MakeZeznawikMessage(std::shared_ptr<TZeznawikMessagesOtherFormul> Record) {
  TZeznawikMessage m;
  if (!Record) return m;
  m.Text = Record->GetText();
  // The cast keeps the number, so the two weight enums must use the same values.
  m.Weight = static_cast<TZezErrorWeight>(Record->ErrorWeight);
  m.ZeznawikMessagesOtherFormul = std::move(Record);
  return m;
}

// Records come out by form type (PIT-11 with its attached PIT-R, PIT-R, PIT-40A/11A, PIT-8C), the
// taxpayer's before the spouse's within each, and then the amounts. The form loops have no count
// to go by and stop at the first index that gives null.
TRecords CollectMessagesOtherFormul(const TIntf<IDataTransferSet>& Set) {
  TRecords records;
  if (!Set) return records;
  IDataTransferSet* set = Set.get();
  const TKogoDanePIT persons[] = {kogo_podatnika, kogo_malzonka};
  for (TKogoDanePIT k : persons) {
    for (int i = 0;; ++i) {
      TIntf<IDataTransferPIT11> f = set->GetPIT11(k, i, false);
      if (!f) break;
      MergeForm(records, TIntf<IDataTransferForm>(f), fwtNull, i, k, fwtPIT11, i, k);
      // The attached PIT-R gets index 0 and the PIT-11's index as its parent's, so those under two
      // PIT-11 forms do not merge.
      if (f->PITRCount() > 0)
        MergeForm(records, TIntf<IDataTransferForm>(f->GetDataTransferPITR(0, false)), fwtPIT11, i, k, fwtPITR, 0, k);
    }
  }
  for (TKogoDanePIT k : persons)
    for (int i = 0;; ++i) {
      TIntf<IDataTransferPITR> f = set->GetPITR(k, i, false);
      if (!f) break;
      // fwtNull as the parent type marks a form that stands on its own.
      MergeForm(records, TIntf<IDataTransferForm>(f), fwtNull, i, k, fwtPITR, i, k);
    }
  for (TKogoDanePIT k : persons)
    for (int i = 0;; ++i) {
      TIntf<IDataTransferPIT40A11A> f = set->GetPIT40A11A(k, i, false);
      if (!f) break;
      MergeForm(records, TIntf<IDataTransferForm>(f), fwtNull, i, k, fwtPIT40, i, k);
    }
  for (TKogoDanePIT k : persons)
    for (int i = 0;; ++i) {
      TIntf<IDataTransferPIT8C> f = set->GetPIT8C(k, i, false);
      if (!f) break;
      MergeForm(records, TIntf<IDataTransferForm>(f), fwtNull, i, k, fwtPIT8C, i, k);
    }
  for (int person = 0; person < 2; ++person) {
    TIntf<IPodatnik> p = set->GetPodatnik(persons[person]);
    if (!p) continue;
    const auto& amounts = SharedAmounts();
    for (std::size_t n = 0; n < amounts.size(); ++n) {
      TIntf<IDataTransferCurr> amount = amounts[n](p.get());
      if (!amount) continue;
      // For the spouse (person 1) and the third amount (n = 2) this gives 2 + 1 + 10 = 13; the
      // same amount of the taxpayer gives 3.
      const auto code = static_cast<TOthersErrors>(static_cast<int>(n) + 1 + person * 10);
      for (int e = 0; e < amount->ErrorCount(); ++e) {
        TIntf<IDataTransferError> error = amount->GetError(e);
        if (!error) continue;
        // Amount errors are not merged; each keeps its own text and weight. The person fields hold
        // kogo_podatnika even for the spouse, so only the code tells whose amount it is.
        records.push_back(std::make_shared<TZeznawikMessagesOtherFormul>(
            error->GetWeight(), fwtNull, 0, kogo_podatnika, fwtNull, 0, kogo_podatnika, error->GetText(), code));
      }
    }
  }
  return records;
}

// The model root's messages, then (while no form page view is shown) those
// about the payers' forms and the shared amounts.
void TZeznawik::LoadUserMessages() {
  TZeznawikBaseItem::LoadUserMessages();
  // Without a model root or its set, only the messages loaded by the base class remain.
  if (FormulVisible || !FZeznawikIntf) return;
  TIntf<IDataTransferSet> set = FZeznawikIntf->GetZestaw();
  if (!set) return;
  for (auto& record : CollectMessagesOtherFormul(set)) {
    // Set before the record is moved away. It is a plain pointer, so the controller must outlive
    // any use of the record's ShowError.
    record->Zeznawik = this;
    UserMessages().push_back(MakeZeznawikMessage(std::move(record)));
  }
}

}  // namespace uZeznawik
