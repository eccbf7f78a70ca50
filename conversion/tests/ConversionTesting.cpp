/*
 * Creates settlements, fills and reads their boxes by member path, and runs the check and the
 * conversion on them. A test takes a set from Zestaw, adds forms through its getters, writes boxes
 * with the typed helpers, settles the set with Przelicz and then calls Sprawdz or Konwertuj. The
 * box helpers find their node through W, so a path that names nothing fails the running test. The
 * exports need a converter factory, which a global gtest environment installs before the first
 * test and removes after the last.
 */
#include "conversion/tests/ConversionTesting.h"

#include "conversion/KonwersjaWezly.h"
#include "conversion/TKonwerterZestawu.h"
#include "transfer/ISettlementConverter.h"
#include "engine/TFormulDataList.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"
#include "taxyear/Tq2017_FormularzKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"
#include "transfer/UDataTransferExports.h"

#include <gtest/gtest.h>

namespace konwersja_test {

TIntf<IDataTransferSet> Zestaw(TDataTransfer_RodzajRozliczenia pRodzaj) { return CreateDataTransferSet(pRodzaj); }

// The result is a borrowed reference into the set, so the caller must keep pSet alive while using
// it.
TDataTransferSet& Obiekt(const TIntf<IDataTransferSet>& pSet) { return *dynamic_cast<TDataTransferSet*>(pSet.get()); }

TFormularz* FormularzZ(IDataTransferForm* pForm) {
  auto* f = dynamic_cast<TDataTransferForm*>(pForm);
  return f ? f->Formularz() : nullptr;
}

TFormNode* W(TFormNode* pNode, const QString& pPath) {
  TFormNode* n = pNode ? pNode->FindMember(pPath) : nullptr;
  if (!n) ADD_FAILURE() << "no node " << pPath.toStdString();
  return n;
}

void Kwota(TFormNode* pNode, const QString& pPath, Currency pValue) {
  auto* k = dynamic_cast<TPFKwotowe*>(W(pNode, pPath));
  // Stops before the null dereference when the node is missing or is not an amount box. Only this
  // helper is left; the caller continues.
  ASSERT_NE(k, nullptr) << pPath.toStdString();
  k->SetValue(pValue);
}

void Tekst(TFormNode* pNode, const QString& pPath, const QString& pValue) {
  auto* t = dynamic_cast<TPFTekst*>(W(pNode, pPath));
  ASSERT_NE(t, nullptr) << pPath.toStdString();
  t->SetValue(pValue);
}

void Zaznacz(TFormNode* pNode, const QString& pPath, bool pValue) {
  auto* l = dynamic_cast<TPFLogiczne*>(W(pNode, pPath));
  ASSERT_NE(l, nullptr) << pPath.toStdString();
  l->SetValue(pValue);
}

std::optional<Currency> KwotaW(TFormNode* pNode, const QString& pPath) {
  auto* k = dynamic_cast<TPFKwotowe*>(W(pNode, pPath));
  // Keeps an empty box apart from one that holds 0, which comes back as a value.
  if (!k || k->Empty()) return std::nullopt;
  return k->Value();
}

QString TekstPola(TFormNode* pNode, const QString& pPath) {
  auto* t = dynamic_cast<TPFTekst*>(W(pNode, pPath));
  return t ? t->Value() : QString();
}

bool Zaznaczone(TFormNode* pNode, const QString& pPath) {
  auto* l = dynamic_cast<TPFLogiczne*>(W(pNode, pPath));
  return l && l->Value();
}

TFormNode* Kol(TFormNode* pNode, const QString& pPara, int pK) {
  TFormNode* k = Konwersja::Kolumna(W(pNode, pPara), pK);
  if (!k) ADD_FAILURE() << "no column " << pK << " of " << pPara.toStdString();
  return k;
}

void Przelicz(const TIntf<IDataTransferSet>& pSet) {
  TZestawFormularzy* z = Obiekt(pSet).Zestaw();
  // The work happens in the call in the condition, repeated until nothing modified is left. The
  // limit ends the loop if the calculations keep changing each other.
  for (int i = 0; i < 100000 && z->GetNextModifedObject(); ++i) {
  }
}

TIntf<IDataTransferSet> Konwertuj(const TIntf<IDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia pRodzaj) {
  return TransformZestawToRodzajRozliczenia(pSet, pRodzaj);
}

QString Sprawdz(const TIntf<IDataTransferSet>& pSet, TDataTransfer_RodzajRozliczenia pRodzaj) {
  QString message;
  // The returned answer is dropped because the text carries it: an empty message means nothing
  // blocks.
  CheckConvertRodzajRozliczenia(pSet, pRodzaj, message);
  return message;
}

QStringList FormyZestawu(const TIntf<IDataTransferSet>& pSet) {
  QStringList wynik;
  for (TFormularzKogoData* f : Konwersja::Formularze(Obiekt(pSet).Zestaw())) {
    wynik << f->ClassName() + u':' + KogoDaneToStr(f->GetKogoDane());
  }
  return wynik;
}

}  // namespace konwersja_test

namespace {

// The converter serves the layer's exports in every test of the folder.
class TZKonwerterem : public ::testing::Environment {
 public:
  void SetUp() override { RejestrujKonwerterZestawu(); }
  void TearDown() override { RegisterSettlementConverterFactory({}); }
};
// The variable exists for its initializer, which registers the environment before the tests run.
// gtest takes ownership and deletes the object.
[[maybe_unused]] ::testing::Environment* const kZKonwerterem = ::testing::AddGlobalTestEnvironment(new TZKonwerterem);

}  // namespace
