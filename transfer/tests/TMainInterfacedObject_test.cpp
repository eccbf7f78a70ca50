/*
 * Checks what the transfer objects rest on: counted lifetime, object numbers, interfaces found by
 * identifier, the mapping of engine error weights, and registration from two threads. TLicznik
 * adds to a test's local int in its destructor, so a missing or a second destruction shows as a
 * wrong number. TObserwator holds a counted reference to the object it watches and drops it from
 * inside that object's destruction. The object counter and the lists belong to the whole program,
 * so the tests compare against a starting value and not against fixed totals.
 */
#include "engine/EConversionError.h"
#include "transfer/TCustomDataTransferSet.h"
#include "transfer/TDataTransfer.h"
#include "transfer/TDataTransferItem.h"
#include "transfer/tests/TransferTestForms.h"

#include <gtest/gtest.h>

#include <thread>

namespace TMainInterfacedObject_test {

using namespace transfer_test;
using DataTransfer::IVosk2LibInterfaceEvents;


namespace {

// An object that counts its destructions.
class TLicznik : public TDataTransfer {
 public:
  explicit TLicznik(int* destroyed) : destroyed_(destroyed) {}
  ~TLicznik() override { ++*destroyed_; }

 private:
  int* destroyed_;
};

// Events that drop the watcher's own counted reference when told, the way
// a holder forgets a dying object.
class TObserwator : public DataTransfer::TMainInterfacedObject, public virtual IVosk2LibInterfaceEvents {
 public:
  void ObjectDestroyed(IInterface* Sender) override {
    ++calls;
    sender = Sender;
    held.reset();  // a release from inside the destruction
  }
  int calls = 0;
  // Kept for comparing addresses; the object behind it is being destroyed when this is set, so it
  // must not be used afterwards.
  IInterface* sender = nullptr;
  TIntf<IInterface> held;
};

}  // namespace

// The count goes 1, 2 with the copy, back to 1 after b.reset(), and reaches 0 at the end of the
// block, which is where the destructor runs.
TEST(TMainInterfacedObjectTest, LastReleaseFreesAnAutoFreeObject) {
  int destroyed = 0;
  {
    TIntf<TLicznik> a(new TLicznik(&destroyed));
    EXPECT_EQ(a->_RefCount(), 1);
    TIntf<TLicznik> b = a;
    EXPECT_EQ(a->_RefCount(), 2);
    b.reset();
    EXPECT_EQ(destroyed, 0);
  }
  EXPECT_EQ(destroyed, 1);
}

TEST(TMainInterfacedObjectTest, WithoutAutoFreeTheCountDoesNotFree) {
  int destroyed = 0;
  auto* obj = new TLicznik(&destroyed);
  // Has to be switched off before the first TIntf takes the object; otherwise the block below
  // would free it and Free() would act on a dead object.
  obj->SetAutoFree(false);
  { TIntf<TLicznik> ref(obj); }
  EXPECT_EQ(destroyed, 0);
  obj->Free();
  EXPECT_EQ(destroyed, 1);
}

TEST(TMainInterfacedObjectTest, ReleaseDuringDestructionAnswersZeroAndFreesOnce) {
  int destroyed = 0;
  TIntf<TObserwator> events(new TObserwator());
  auto* obj = new TLicznik(&destroyed);
  // Gives the object a count of 1 that is still outstanding when Free() is called. The release
  // from ObjectDestroyed then brings it to 0 in the middle of the destruction, and a second free
  // would raise destroyed to 2.
  events->held = TIntf<IInterface>(static_cast<IInterface*>(obj));
  obj->SetEvents(TIntf<IVosk2LibInterfaceEvents>(events.get()));
  EXPECT_EQ(obj->_RefCount(), 1);
  // Converted while the object is alive; after Free() the address may only be compared.
  IInterface* asInterface = obj;
  // The watcher drops its reference from inside the destruction.
  obj->Free();
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(events->calls, 1);
  EXPECT_EQ(events->sender, asInterface);
  EXPECT_EQ(events->_RefCount(), 1) << "the dying object let go of its events";
}

// The number is given at the first call of IDObj and not at construction. Here a is made first but
// b is asked first: if b gets 7, a gets 8, and asking again returns the same 7 and 8.
TEST(TMainInterfacedObjectTest, IDObjIsTakenOnceFromTheCounter) {
  TIntf<TDataTransferError> unused(new TDataTransferError());
  int destroyed = 0;
  TIntf<TLicznik> a(new TLicznik(&destroyed));
  TIntf<TLicznik> b(new TLicznik(&destroyed));
  const int first = b->IDObj();  // asked first, numbered first
  EXPECT_GE(first, 1);
  EXPECT_EQ(a->IDObj(), first + 1);
  EXPECT_EQ(b->IDObj(), first);
  EXPECT_EQ(a->IDObj(), first + 1);
}

TEST(TMainInterfacedObjectTest, QueryInterfaceStrFindsTheLayersInterfacesByIdentifier) {
  TIntf<TDataTransferStringWithoutPF> item(new TDataTransferStringWithoutPF());
  TIntf<IInterface> out;
  EXPECT_EQ(item->QueryInterfaceStr(QStringLiteral("{A869DFA3-EAB2-4122-9DEB-A2D590565E96}"), out),
            DataTransfer::S_OK);
  // Both sides are brought to the same interface type, so equal addresses mean that the very same
  // object came back.
  EXPECT_EQ(dynamic_cast<IDataTransferItem*>(out.get()), static_cast<IDataTransferItem*>(item.get()));
  // One reference is item's and the other is out's: a successful query hands over a counted
  // reference.
  EXPECT_EQ(item->_RefCount(), 2);
  out.reset();
  EXPECT_EQ(item->QueryInterfaceStr(QStringLiteral("{4c03dfec-778e-48f5-b6b2-6645a85dd3fc}"), out),
            DataTransfer::S_OK);
  EXPECT_TRUE(dynamic_cast<IDataTransferString*>(out.get()));
  EXPECT_EQ(item->QueryInterfaceStr(QStringLiteral("{38FEEE45-871C-42BA-8477-D6494BDE0348}"), out),
            DataTransfer::E_NOINTERFACE);
  // The previous query had left a valid interface in out, so this shows that a miss also clears
  // it.
  EXPECT_FALSE(out);
  EXPECT_EQ(item->QueryInterfaceStr(QStringLiteral("{11111111-2222-3333-4444-555555555555}"), out),
            DataTransfer::E_NOINTERFACE);
  // Text that is not an identifier in braces throws, while a well-formed identifier that is not
  // supported answers E_NOINTERFACE.
  EXPECT_THROW(item->QueryInterfaceStr(QStringLiteral("IDataTransferItem"), out), EConversionError);
  EXPECT_THROW(item->QueryInterfaceStr(QStringLiteral("A869DFA3-EAB2-4122-9DEB-A2D590565E96"), out),
               EConversionError);
}

// Both enumerations are called TErrorWeight, so the engine's one needs the leading :: to be told
// from the layer's.
struct WeightCase {
  ::TErrorWeight engine;
  DataTransfer::TErrorWeight layer;
};

class EngineWeightTest : public ::testing::TestWithParam<WeightCase> {};

TEST_P(EngineWeightTest, MapsOntoFourWeights) {
  // Starts at the weight that the two unmapped cases expect, so the comparison below holds for
  // them even if w is left untouched.
  DataTransfer::TErrorWeight w = DataTransfer::err_Info;
  const bool mapped = MapEngineErrorWeight(GetParam().engine, w);
  EXPECT_EQ(mapped, GetParam().engine != errUndef && GetParam().engine != errSys);
  EXPECT_EQ(w, GetParam().layer);
}

// The NullChild and NotNullChild variants fall onto the plain weight of the same level, and
// errHigh2 joins errHigh.
INSTANTIATE_TEST_SUITE_P(
    AllFifteen, EngineWeightTest,
    ::testing::Values(WeightCase{errUndef, DataTransfer::err_Info}, WeightCase{errInfo, DataTransfer::err_Info},
                      WeightCase{errLow, DataTransfer::err_Low}, WeightCase{errMid, DataTransfer::err_Mid},
                      WeightCase{errHigh, DataTransfer::err_High}, WeightCase{errHigh2, DataTransfer::err_High},
                      WeightCase{errInfoForNullChild, DataTransfer::err_Info},
                      WeightCase{errLowForNullChild, DataTransfer::err_Low},
                      WeightCase{errMidForNullChild, DataTransfer::err_Mid},
                      WeightCase{errHighForNullChild, DataTransfer::err_High},
                      WeightCase{errInfoForNotNullChild, DataTransfer::err_Info},
                      WeightCase{errLowForNotNullChild, DataTransfer::err_Low},
                      WeightCase{errMidForNotNullChild, DataTransfer::err_Mid},
                      WeightCase{errHighForNotNullChild, DataTransfer::err_High},
                      WeightCase{errSys, DataTransfer::err_Info}));

// Two settlements bound at once, as the summary's background thread does
// while the main thread works: the object counter and the two program-wide
// lists must come out whole.
TEST(TransferThreadsTest, TwoSettlementsRegisterItemsOnTwoThreadsAtOnce) {
  constexpr int kRounds = 40;
  const int listBefore = GlobalAnalyticAndSymbolList().Count();
  // Each thread appends to its own vector, so these need no lock.
  std::vector<int> ids[2];
  auto bind = [&](int who) {
    for (int round = 0; round < kRounds; ++round) {
      // Every round builds its own calculation tree and set, so the two threads meet only in the
      // program-wide counter and lists.
      auto calc = TFormNode::CreateRoot<TZestawTestowy>();
      TFormularzTestowy* pit = calc->Dodaj(kdPod);
      TIntf<TTestTransferSet> set(new TTestTransferSet(calc.get()));
      set->SetNoRemoveForms(true);
      TIntf<TTestTransferForm> form(new TTestTransferForm(set.get(), pit, 0));
      // Thread and round make the names unique, as in Watek1.Runda7.Kwota, so no entry can replace
      // another and the totals can be exact.
      const QString tag = QStringLiteral("Watek%1.Runda%2.").arg(who).arg(round);
      form->Add(45, pit->Kwota, tag + QStringLiteral("Kwota"));
      form->Add(46, pit->Tekst, tag + QStringLiteral("Tekst"));
      form->Add(QStringLiteral("7_1"), pit->Kratka1, tag + QStringLiteral("Kratka1"));
      form->AddSectionCountInfo(round, tag + QStringLiteral("Sekcje"));
      for (int i = 0; i < form->ItemCount(); ++i) ids[who].push_back(form->Item(i)->IDObj());
      form.reset();
      // The set works on a bare pointer to calc, so it is cleared and released before calc ends
      // with the round.
      set->Clear();
      set.reset();
    }
  };
  std::thread other(bind, 1);
  bind(0);
  // The ids of the other thread may be read only after this join.
  other.join();

  std::vector<int> all(ids[0]);
  all.insert(all.end(), ids[1].begin(), ids[1].end());
  // Sorting puts equal numbers side by side, which is what adjacent_find needs to see a duplicate.
  std::sort(all.begin(), all.end());
  EXPECT_EQ(std::adjacent_find(all.begin(), all.end()), all.end()) << "two objects took one number";
  // 4 items a round (the group item of the check box too), 4 identifiers
  // and 1 "_parent" key each.
  EXPECT_EQ(all.size(), static_cast<size_t>(2 * kRounds * 4));
  // 2 threads, 40 rounds and 4 entries make 320. The sets are gone by now, so entries outlive the
  // forms that registered them, and an insertion lost between the threads would make the sum
  // smaller.
  EXPECT_EQ(GlobalAnalyticAndSymbolList().Count() - listBefore, 2 * kRounds * 4);
  for (int who = 0; who < 2; ++who) {
    for (int round = 0; round < kRounds; ++round) {
      const QString tag = QStringLiteral("Watek%1.Runda%2.").arg(who).arg(round);
      EXPECT_EQ(GlobalAnalyticAndSymbolList().FindSymbolByAnalytic(tag + QStringLiteral("Kwota")),
                QStringLiteral("45"));
      // Rounds run from 0 to 39, so -1 cannot pass for a stored value if Find leaves v alone.
      std::int32_t v = -1;
      EXPECT_TRUE(IntegerValuesList().Find(tag + QStringLiteral("Sekcje"), v));
      EXPECT_EQ(v, round);
    }
  }
}

}  // namespace TMainInterfacedObject_test
