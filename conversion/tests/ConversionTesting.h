#pragma once

// Settlements for the conversion tests: sets of the tax year with the
// program's forms and bindings, forms added through the data-transfer
// getters (their references dropped safely), boxes filled by member path,
// and the conversion through the layer's exports with the converter
// installed.

#include "conversion/TTrzymanyObiekt.h"
#include "engine/TFormNode.h"
#include "platform/Currency.h"
#include "transfer/UDataTransferPITIntf.h"

#include <QString>
#include <QStringList>

#include <optional>

class TDataTransferSet;
class TFormularz;

namespace konwersja_test {

// A new empty set of the kind.
TIntf<IDataTransferSet> Zestaw(TDataTransfer_RodzajRozliczenia pRodzaj);
TDataTransferSet& Obiekt(const TIntf<IDataTransferSet>& pSet);

// The calculation form behind a data-transfer form; the reference is
// dropped without freeing the form.
TFormularz* FormularzZ(IDataTransferForm* pForm);
template <class I>
TFormularz* Formularz(TIntf<I> pRef) {
  TTrzymanyObiekt<I> h(std::move(pRef));
  return FormularzZ(dynamic_cast<IDataTransferForm*>(h.get()));
}

// The node at the path; the running test fails when there is none.
TFormNode* W(TFormNode* pNode, const QString& pPath);
void Kwota(TFormNode* pNode, const QString& pPath, Currency pValue);
void Tekst(TFormNode* pNode, const QString& pPath, const QString& pValue);
void Zaznacz(TFormNode* pNode, const QString& pPath, bool pValue = true);
// The amount at the path, empty as an unset optional.
std::optional<Currency> KwotaW(TFormNode* pNode, const QString& pPath);
QString TekstPola(TFormNode* pNode, const QString& pPath);
bool Zaznaczone(TFormNode* pNode, const QString& pPath);

// The column of a pair section (1 or 2).
TFormNode* Kol(TFormNode* pNode, const QString& pPara, int pK);

// Runs the set's pending calculations.
void Przelicz(const TIntf<IDataTransferSet>& pSet);

// The conversion through the layer's exports.
TIntf<IDataTransferSet> Konwertuj(const TIntf<IDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia pRodzaj);
QString Sprawdz(const TIntf<IDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia pRodzaj);

// The top-level forms of the set as "class:person" texts, in order.
QStringList FormyZestawu(const TIntf<IDataTransferSet>& pSet);

}  // namespace konwersja_test
