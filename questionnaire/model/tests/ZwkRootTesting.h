#pragma once

// The model root over a settlement of the tax year's real forms, for the
// root's and the topics' tests: scripted questions, a settlement converter
// that makes an empty set of the asked kind (or fails), and the boxes of a
// person's block of a return read by member path.

#include "engine/FieldVariant.h"
#include "engine/TFormularz.h"
#include "engine/TPFKwotowe.h"
#include "engine/TPoleFormularza.h"
#include "forms/pit36/TPITSkala.h"
#include "questionnaire/model/uZwkStosunekPracy.h"
#include "questionnaire/model/uZwkSystem.h"
#include "questionnaire/model/uZwkZaliczki.h"
#include "testing/taxyear/TaxyearTesting.h"
#include "transfer/ISettlementConverter.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferSet.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace zwk_test {

// Questions answered from a script; every question asked is noted.
class TScriptedDialogs : public DataTransfer::TMainInterfacedObject, public IZeznawikDialogs {
 public:
  struct TConvertAsked {
    QString Text;
    bool Osobne;
    bool Wspolne;
  };

  TCreateSkalaRyczaltDialogResult ShowCreateSkalaRyczaltDialogResult() override { return csrdrCancel; }
  TConvertRozliczenieDialog ShowConvertRozliczenieDialog(const QString& Text, bool OsobneEnabled,
                                                         bool WspolneEnabled) override {
    Convert.push_back({Text, OsobneEnabled, WspolneEnabled});
    if (Answers.empty()) return crdAnuluj;
    const TConvertRozliczenieDialog a = Answers.front();
    Answers.pop_front();
    return a;
  }
  bool ShowAcceptKraj(const QString&) override { return false; }
  TWyborDialogResult ShowDialogMantis0005234(const QString&) override { return wdrAnuluj; }
  void ShowInfoMessage(const QString& Text) override { Infos.push_back(Text); }
  TOKCancelDialogResult ShowDialogMantis0005063(const QString&, TKogoDane) override { return Cancel; }
  TDialogResultMantis0005928 ShowDialogMantis0005928(bool) override { return Cancel5928; }
  TDialogResultMantis0006357 ShowDialogMantis0006357() override { return Cancel_6357; }

  std::deque<TConvertRozliczenieDialog> Answers;
  std::vector<TConvertAsked> Convert;
  QStringList Infos;
};

// A converter that allows every conversion and makes an empty set of the
// asked kind, or none when Fail is set.
struct TFakeConversion {
  bool Fail = false;
  int Made = 0;

  TFakeConversion() {
    RegisterSettlementConverterFactory([this](TDataTransferSet&) -> std::unique_ptr<ISettlementConverter> {
      return std::make_unique<TConverter>(this);
    });
  }
  ~TFakeConversion() { RegisterSettlementConverterFactory({}); }

 private:
  class TConverter : public ISettlementConverter {
   public:
    explicit TConverter(TFakeConversion* pOwner) : FOwner(pOwner) {}
    QString CheckConversionTo(TDataTransfer_RodzajRozliczenia, bool) override { return QString(); }
    TIntf<IDataTransferSet> KonwertujDo(TDataTransfer_RodzajRozliczenia pRodzaj) override {
      if (FOwner->Fail) return nullptr;
      ++FOwner->Made;
      return TIntf<IDataTransferSet>(new TDataTransferSet(pRodzaj));
    }

   private:
    TFakeConversion* FOwner;
  };
};

// The PIT/ZG annexes of a person below a return's holder.
inline std::vector<TFormularz*> Annexes(THolder* pReturn, TKogoDane k) {
  std::vector<TFormularz*> out;
  for (int i = 0; pReturn; ++i) {
    THolder* h = pReturn->FHolder<THPITZG>(k, false, i);
    if (!h) break;
    out.push_back(h->Form());
  }
  return out;
}

// A root attached to a new settlement of the kind, its questions scripted.
class RootTest : public ::testing::Test {
 protected:
  void Attach(TDataTransfer_RodzajRozliczenia pRodzaj, bool pCheckAll = false) {
    set = TIntf<IDataTransferSet>(new TDataTransferSet(pRodzaj));
    set->SetCheckAllErrors(pCheckAll);
    Attach(set);
  }
  void Attach(const TIntf<IDataTransferSet>& pSet) {
    set = pSet;
    rootIntf = CreateZeznawik();
    root = dynamic_cast<uZwkSystem::TZeznawik*>(rootIntf.get());
    dialogs = TIntf<IZeznawikDialogs>(new TScriptedDialogs);
    rootIntf->SetZeznawikDialogs(dialogs);
    rootIntf->SetZestaw(set);
    rootIntf->Update();
  }
  TScriptedDialogs& Dialogs() { return *dynamic_cast<TScriptedDialogs*>(dialogs.get()); }
  TStosunekPracyCol* Praca() const { return root->StosunekPracy(); }
  TZaliczkiSkalaCol* Zaliczki() const { return root->ZaliczkiSkala(); }
  TDataTransfer_RodzajRozliczenia Rodzaj() const { return rootIntf->GetZestaw()->GetRodzajRozliczenia(); }

  // The person's scale return of the attached set, or of the last set
  // without a root (nullptr for none).
  TPITSkala* PIT(TKogoDanePIT pKogo) const {
    TIntf<IDataTransferSet> s = rootIntf ? rootIntf->GetZestaw() : set;
    TIntf<IDataTransferPITSkala> f = s->GetPITSkala(pKogo, false, rp_Default);
    auto* form = dynamic_cast<TDataTransferForm*>(f.get());
    return form ? dynamic_cast<TPITSkala*>(form->Form()) : nullptr;
  }
  // The box at the path below person k's column of the return's pair.
  static TPoleFormularza* Box(TPITSkala* pPIT, const QString& pPara, TKogoDane k, const QString& pPath) {
    return zwk::Pole(zwk::Wiersz(pPIT, pPara, k), pPath);
  }
  static KwotaPola Amount(TPoleFormularza* pBox) {
    auto* k = dynamic_cast<TPFKwotowe*>(pBox);
    return k ? koltar::testing::Wartosc(k) : KwotaPola();
  }
  static QVariant Zl(std::int64_t z) { return QVariant::fromValue(koltar::testing::Zl(z)); }
  // An answer's value as an amount (a typed amount comes back as its text).
  static KwotaPola Kw(const QVariant& v) {
    Currency c;
    if (!v.isValid() || !VariantToCurrency(v, c)) return KwotaPola();
    return c;
  }
  static KwotaPola Kw(std::int64_t z) { return koltar::testing::Zl(z); }
  // Runs what the root left for a later turn of the loop.
  static void Pump() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }

  TIntf<IDataTransferSet> set;
  TIntf<IZeznawikRoot> rootIntf;
  uZwkSystem::TZeznawik* root = nullptr;
  TIntf<IZeznawikDialogs> dialogs;
};

}  // namespace zwk_test
