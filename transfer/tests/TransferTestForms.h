/*
 * Builds a small working settlement for tests. TransferTest creates the calculation set, adds one
 * TFormularzTestowy, runs the engine's pending passes and then lays the data-transfer set and form
 * over it. Changes travel back through TTestTransferSet::Calculate, which takes the changed nodes
 * from the engine, finds their items by identifier and files them with the items' forms. The
 * data-transfer objects point into the calculation tree without owning it, so they have to be
 * released before it.
 */
#pragma once

// Small calculation forms of every field kind and the data-transfer set,
// forms and fixture the tests of the data-transfer layer build on.

#include "engine/TABSLiczba.h"
#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZestawFormularzy.h"
#include "engine/TEnumItem.h"
#include "engine/TKwota2.h"
#include "engine/TKwotaC.h"
#include "engine/TPFData.h"
#include "engine/TPFDouble.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFNumeryczne.h"
#include "engine/TPFProcent.h"
#include "engine/TPFTekst.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransferForm.h"
#include "transfer/TDataTransferItem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace transfer_test {

// A computed amount: twice its source (empty with an empty source).
class TPodwojonaKwota : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  // Not owned. The form links it after both amounts exist; until then DoCalculate leaves the value
  // alone.
  TKwota2* Zrodlo = nullptr;

 protected:
  void DoCalculate() override {
    TKwota2::DoCalculate();
    // With calculation switched off the amount keeps the value it has, so one that was set by hand
    // is not overwritten.
    if (!GlobalSettings()->Calculation() || !Zrodlo) return;
    // Empty is not the same as zero: an empty source empties the result, a source of 0 gives 0,
    // and one of 150 gives 300.
    if (Zrodlo->Empty()) {
      SetEmpty(true);
    } else {
      SetValue(Zrodlo->Value() + Zrodlo->Value());
    }
  }
};

class TSekcjaTestowa : public TFormNode {
 public:
  using TFormNode::TFormNode;
};

// A choice of three options.
class TWyborTestowy : public TPFEnum {
 public:
  using TPFEnum::TPFEnum;
  TEnumItem* Opcja1 = nullptr;
  TEnumItem* Opcja2 = nullptr;
  TEnumItem* Opcja3 = nullptr;

 protected:
  void InitializeChilds() override {
    TPFEnum::InitializeChilds();
    // The order of the AddEnum calls is the order in which the options are added to the choice.
    Opcja1 = AddEnum();
    Opcja1->SetCaption(QStringLiteral("pierwsza"));
    Opcja2 = AddEnum();
    Opcja2->SetCaption(QStringLiteral("druga"));
    Opcja3 = AddEnum();
    Opcja3->SetCaption(QStringLiteral("trzecia"));
  }
};

// An amount with an amount below it (a field that owns a field).
class TKwotaZPodpolem : public TKwota2 {
 public:
  using TKwota2::TKwota2;
  TKwota2* Podpole = nullptr;

 protected:
  void InitializeChilds() override {
    TKwota2::InitializeChilds();
    // The parent passed is the amount itself, so the subfield lies one level deeper than the
    // form's other fields.
    KOLTAR_MEMBER(Podpole, TKwota2, this, QStringLiteral("Podpole %SYM%"), true);
  }
};

// A form with a section holding a field of every kind.
class TFormularzTestowy : public TCustomFormularzKogoData {
 public:
  using TCustomFormularzKogoData::TCustomFormularzKogoData;

  TSekcjaTestowa* Sekcja = nullptr;
  TPFTekst* Tekst = nullptr;
  TPFNumeryczne* Liczba = nullptr;
  TABSLiczba* Abs = nullptr;
  TPFDouble* Ulamek = nullptr;
  TPFProcent* Procent = nullptr;
  TKwota2* Kwota = nullptr;
  TKwotaC* KwotaC = nullptr;
  TPodwojonaKwota* Podwojona = nullptr;
  TPFData* Data = nullptr;
  TPFLogiczne* Logiczne = nullptr;
  TWyborTestowy* Wybor = nullptr;
  TPFLogiczne* Kratka1 = nullptr;
  TPFLogiczne* Kratka2 = nullptr;
  TKwotaZPodpolem* Wlasciciel = nullptr;

  // Set by a test to choose the answer of the override below, which reads it at each call.
  bool osobne = false;
  bool OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz() override { return osobne; }

 protected:
  void InitializeChilds() override {
    TCustomFormularzKogoData::InitializeChilds();
    // The section has to be made first, since it is the parent passed for all the fields that
    // follow.
    KOLTAR_MEMBER(Sekcja, TSekcjaTestowa, this, QStringLiteral("Sekcja"), true);
    KOLTAR_MEMBER(Tekst, TPFTekst, Sekcja, QStringLiteral("Nazwisko"), true);
    KOLTAR_MEMBER(Liczba, TPFNumeryczne, Sekcja, QStringLiteral("Liczba"), true);
    KOLTAR_MEMBER(Abs, TABSLiczba, Sekcja, QStringLiteral("Liczba bezwzględna"), true);
    KOLTAR_MEMBER(Ulamek, TPFDouble, Sekcja, QStringLiteral("Ułamek"), true);
    KOLTAR_MEMBER(Procent, TPFProcent, Sekcja, QStringLiteral("Procent"), true);
    KOLTAR_MEMBER(Kwota, TKwota2, Sekcja, QStringLiteral("Przychód (poz. %SYM%)"), true);
    KOLTAR_MEMBER(KwotaC, TKwotaC, Sekcja, QStringLiteral("Kwota w złotych"), true);
    KOLTAR_MEMBER(Podwojona, TPodwojonaKwota, Sekcja, QStringLiteral("Podwojona"), true);
    // Can be linked only now that Kwota exists. Both amounts belong to the same section, so the
    // pointer lives as long as its target.
    Podwojona->Zrodlo = Kwota;
    KOLTAR_MEMBER(Data, TPFData, Sekcja, QStringLiteral("Data"), true);
    KOLTAR_MEMBER(Logiczne, TPFLogiczne, Sekcja, QStringLiteral("Tak"), true);
    KOLTAR_MEMBER(Wybor, TWyborTestowy, Sekcja, QStringLiteral("Wybór"), true);
    KOLTAR_MEMBER(Kratka1, TPFLogiczne, Sekcja, QStringLiteral("Kratka 1"), true);
    KOLTAR_MEMBER(Kratka2, TPFLogiczne, Sekcja, QStringLiteral("Kratka 2"), true);
    KOLTAR_MEMBER(Wlasciciel, TKwotaZPodpolem, Sekcja, QStringLiteral("Właściciel"), true);
  }
};

// The calculation set of the tests.
class TZestawTestowy : public TCustomZestawFormularzy {
 public:
  TZestawTestowy() : TCustomZestawFormularzy(nullptr, QString(), true) { SetHasRegisterChanges(true); }
  TEnumRodzajRozliczenia _RodzajRozliczenia() override { return rroPodatnika; }
  // Declaring this overload hides the base class's AddItem overloads; the using line below brings
  // them back, and Dodaj needs the one that takes a node.
  TFormNode* AddItem() override { return Dodaj(kdPod); }
  using TFormulDataList::AddItem;
  // Makes a form for the person given, enters it in the set's list and then invalidates its whole
  // branch, so the next engine passes take in the new fields. The pointer returned is valid only
  // while the set keeps the form.
  TFormularzTestowy* Dodaj(TKogoDane kd) {
    auto* f = TFormNode::CreateObj<TFormularzTestowy>(this, kd, QStringLiteral("Formularz"), true);
    AddItem(f);
    f->InvalidateBranch();
    return f;
  }
};

class TTestTransferSet;

// A return's data-transfer form; it keeps its annexes in a counted array,
// as the per-form classes do.
class TTestTransferForm : public TDataTransferFormV2 {
 public:
  using TDataTransferFormV2::TDataTransferFormV2;
  TFormularz* Formularz() override { return Form(); }
  // The cast is unchecked: the transfer form must have been made over a TFormularzTestowy, as
  // SetUp does.
  TFormularzTestowy* Calc() const { return static_cast<TFormularzTestowy*>(Form()); }
  // Counted references, so an annex lives at least as long as it stands in this array.
  std::vector<TIntf<IDataTransferForm>> Zalaczniki;

  QString short_caption = QStringLiteral("PIT-37");
  QString GetShortCaption() override { return short_caption; }
};

// An annex's data-transfer form.
class TTestAnnexTransferForm : public TDataTransferForm {
 public:
  using TDataTransferForm::TDataTransferForm;
  TFormularz* Formularz() override { return Form(); }
  QString GetShortCaption() override { return QStringLiteral("PIT/O"); }
};

// The data-transfer set of the tests: its calculation collects what the
// engine changed into the forms' changed-box lists.
class TTestTransferSet : public TCustomDataTransferSet {
 public:
  // Borrows calc; the caller keeps ownership and must keep it alive while this set can still
  // calculate.
  explicit TTestTransferSet(TZestawTestowy* calc) : FCalc(calc) {}

  bool GetCalcEnabled() override { return calcEnabled; }
  void SetCalcEnabled(bool Value) override {
    calcEnabled = Value;
    // Counts writes, not changes: setting true over true still adds one.
    ++calcEnabledWrites;
  }
  // Takes changed objects from the calculation set until it reports none, and drains each one's
  // own changed nodes in an inner loop. A call without a calculation set is still counted but
  // collects nothing.
  void Calculate() override {
    ++calculations;
    if (!FCalc) return;
    while (TFormNode* changed = FCalc->GetNextModifedObject()) {
      // The set can report itself as changed. Draining it in the inner loop would take entries
      // that belong to the outer one.
      if (changed == FCalc) continue;
      while (TFormNode* node = changed->GetNextModifedObject()) {
        // Item identifiers are the node's class name, "_id" and its number: node 12 of class
        // TKwota2 gives TKwota2_id12. The lookup depends on this exact form.
        const QString id = node->ClassName() + QStringLiteral("_id") + QString::number(node->ID());
        if (TDataTransferItem* item = FindItemByItemIDObj(id)) {
          // A changed node may have no item and an item may have no form; both are passed over.
          if (item->Form()) item->Form()->AddCalcItem(item);
        }
      }
    }
  }
  int ErrorCount() override { return 0; }
  TIntf<IDataTransferError> GetError(int) override { return nullptr; }
  bool GetLoadingData() override { return loading; }
  TFormulDataList* GetFormulDataList() override { return FCalc; }
  // Does nothing, so dropping a transfer form leaves the calculation form in place.
  void RemoveForm(TDataTransferForm*, bool) override {}
  void RemoveFormWithoutDataTransfer() override {}

  bool calcEnabled = true;
  int calcEnabledWrites = 0;
  int calculations = 0;
  bool loading = false;

 private:
  TZestawTestowy* FCalc;
};

// A calculation set with one form, its data-transfer set and form. The
// data-transfer objects go before the calculation tree.
class TransferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    calc = TFormNode::CreateRoot<TZestawTestowy>();
    pit = calc->Dodaj(kdPod);
    // Uses up the passes caused by creating the form while no transfer set exists yet, so a test's
    // first Calculate reports what the test changed and not the set-up.
    Drain();
    set = TIntf<TTestTransferSet>(new TTestTransferSet(calc.get()));
    set->SetNoRemoveForms(true);
    form = TIntf<TTestTransferForm>(new TTestTransferForm(set.get(), pit, 0));
    form->SetFormSymbol(QStringLiteral("PIT37"));
  }
  // Releases in the reverse order of SetUp. The null check covers a test that has already reset
  // the set itself.
  void TearDown() override {
    form.reset();
    if (set) set->Clear();
    set.reset();
    calc.reset();
  }

  // Runs the engine's pending passes the way the user interface does.
  void Drain() {
    // The returned objects are dropped on purpose: asking for the next changed object until there
    // is none is what runs the passes. The set itself is left out of the inner loop for the same
    // reason as in Calculate.
    while (TFormNode* n = calc->GetNextModifedObject()) {
      if (n != calc.get()) {
        while (n->GetNextModifedObject()) {
        }
      }
    }
  }

  std::unique_ptr<TZestawTestowy> calc;
  // Points into calc's tree and is not valid once calc is reset.
  TFormularzTestowy* pit = nullptr;
  TIntf<TTestTransferSet> set;
  TIntf<TTestTransferForm> form;
};

}  // namespace transfer_test
