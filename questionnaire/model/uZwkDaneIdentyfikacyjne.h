#pragma once

// The identification data topic: the identity, address and tax office of
// the taxpayer and of the spouse, and the person-level switches of a
// settlement of spouses. Its answers mirror the person records of the
// settlement (from which every form's identification takes its values),
// the separation answer of the first PIT/D and the spouse-data switch of
// the person's PIT/O. The root writes them after every other topic
// (UpdateForms_Direct); the ordinary form passes leave them alone, so the
// identification is never emptied by the clearing pass.

#include "questionnaire/model/uZwkInterfaces.h"
#include "questionnaire/model/uZwkTopics.h"

#include <optional>

class TCalcPodatnik;

namespace uZwkDaneIdentyfikacyjne {

// The topic's text answer: it takes the box's value while its lock is
// undecided or on and the box is not locked by the user, and whenever the
// box changed since the answer last wrote or read it (an edit on a form, or
// its undo, wins over the answer); otherwise it keeps its own value.
class TZezText : public ::TZezText {
 public:
  using ::TZezText::TZezText;
  void Update(TPoleFormularza* pCalcField, bool pLoadMessages) override;
  using ::TZezText::Update;
  void UpdateField(TPoleFormularza* pCalcField, bool pForce, bool pLeaveShortLock) override;
  // The lock undecided again, without a change notification.
  void ResetLock() { FLocked = QVariant(); }

 private:
  // The box's text at the last exchange with it (none before the first).
  std::optional<QString> FTekstPola;
};

// A yes/no answer whose lock can be reset the same way.
class TZezBoolean : public ::TZezBoolean {
 public:
  using ::TZezBoolean::TZezBoolean;
  void ResetLock() { FLocked = QVariant(); }
};

}  // namespace uZwkDaneIdentyfikacyjne

class TZezDaneIdentyfikacyjne : public TSubNode, public virtual IDaneIdentyfikacyjne {
 public:
  using TText = uZwkDaneIdentyfikacyjne::TZezText;
  using TSubNode::TSubNode;

  TKogoDane Kogo() const { return FKogo; }
  void SetKogo(TKogoDane Value) { FKogo = Value; }

  TText* NrIdent = nullptr;
  TText* Nazwisko = nullptr;
  TText* Imie = nullptr;
  TZezDate* DataUrodzenia = nullptr;
  TText* Kraj = nullptr;
  TText* Wojewodztwo = nullptr;
  TText* Powiat = nullptr;
  TText* Gmina = nullptr;
  TText* Ulica = nullptr;
  TText* NrDomu = nullptr;
  TText* NrLokalu = nullptr;
  TText* Miescowosc = nullptr;
  TText* KodPocztowy = nullptr;
  TText* Poczta = nullptr;
  TText* UrzadSkarbowy = nullptr;
  TZezBoolean* Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków = nullptr;
  TZezBoolean* PITD_OrzeczenieSeparacji = nullptr;
  TZezBoolean* PITO_NieWypelniamDanychMalzonkaNaPITO = nullptr;
  uZwkDaneIdentyfikacyjne::TZezBoolean* PodatnikBezMalzonek = nullptr;
  TZezBoolean* MalzonekZmarl = nullptr;
  TZezBoolean* BrakWspolnMajatkow = nullptr;
  TZezBoolean* AdresZamieszMalzonkTakiSamJakPodatn = nullptr;

  void CreateChilds() override;
  // The two messages of a settlement that is not joint.
  void CheckErrors() override;
  // The text answers and the no-spouse switch follow their boxes again
  // (their locks undecided). No pass of the model calls it. The locks are
  // reset without a change notification: a notification would start a
  // change cycle that writes the answers' own values over the record
  // before they could follow it.
  void ClearLocks();

  TKogoDane GetKogo() override { return FKogo; }
  TIntf<IZezText> GetNrIdent() override { return TIntf<IZezText>(NrIdent); }
  TIntf<IZezText> GetNazwisko() override { return TIntf<IZezText>(Nazwisko); }
  TIntf<IZezText> GetImie() override { return TIntf<IZezText>(Imie); }
  TIntf<IZezDate> GetDataUrodzenia() override { return TIntf<IZezDate>(DataUrodzenia); }
  TIntf<IZezText> GetKraj() override { return TIntf<IZezText>(Kraj); }
  TIntf<IZezText> GetWojewodztwo() override { return TIntf<IZezText>(Wojewodztwo); }
  TIntf<IZezText> GetPowiat() override { return TIntf<IZezText>(Powiat); }
  TIntf<IZezText> GetGmina() override { return TIntf<IZezText>(Gmina); }
  TIntf<IZezText> GetUlica() override { return TIntf<IZezText>(Ulica); }
  TIntf<IZezText> GetNrDomu() override { return TIntf<IZezText>(NrDomu); }
  TIntf<IZezText> GetNrLokalu() override { return TIntf<IZezText>(NrLokalu); }
  TIntf<IZezText> GetMiescowosc() override { return TIntf<IZezText>(Miescowosc); }
  TIntf<IZezText> GetKodPocztowy() override { return TIntf<IZezText>(KodPocztowy); }
  TIntf<IZezText> GetPoczta() override { return TIntf<IZezText>(Poczta); }
  TIntf<IZezText> GetUrzadSkarbowy() override { return TIntf<IZezText>(UrzadSkarbowy); }
  TIntf<IZezBoolean> GetTen_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków() override {
    return TIntf<IZezBoolean>(Ten_urząd_wykaż_na_wspólnym_rozliczeniu_małżonków);
  }
  TIntf<IZezBoolean> GetPITD_OrzeczenieSeparacji() override { return TIntf<IZezBoolean>(PITD_OrzeczenieSeparacji); }
  TIntf<IZezBoolean> GetPITO_NieWypelniamDanychMalzonkaNaPITO() override {
    return TIntf<IZezBoolean>(PITO_NieWypelniamDanychMalzonkaNaPITO);
  }
  TIntf<IZezBoolean> GetPodatnikBezMalzonek() override { return TIntf<IZezBoolean>(PodatnikBezMalzonek); }
  TIntf<IZezBoolean> GetMalzonekZmarl() override { return TIntf<IZezBoolean>(MalzonekZmarl); }
  TIntf<IZezBoolean> GetBrakWspolnMajatkow() override { return TIntf<IZezBoolean>(BrakWspolnMajatkow); }
  TIntf<IZezBoolean> GetAdresZamieszMalzonkTakiSamJakPodatn() override {
    return TIntf<IZezBoolean>(AdresZamieszMalzonkTakiSamJakPodatn);
  }

 private:
  TKogoDane FKogo = kdUndef;
};

class TZezDaneIdentyfikacyjneCol : public TZwkKogoCollection, public virtual IDaneIdentyfikacyjneCol {
 public:
  using TZwkKogoCollection::TZwkKogoCollection;

  TKogoDane KogoOfItem(TZezNode* pItem) const override;
  const TZezNodeClass* GetItemClass() override { return TZezNodeClass::Of<TZezDaneIdentyfikacyjne>(); }
  TZezDaneIdentyfikacyjne* Item(int pIndex) const;
  TZezDaneIdentyfikacyjne* ItemOf(TKogoDane pKogo) const;

  // The person's item when there is one; else a new one, which takes the
  // other person's separation answer (outside a reconstruction).
  TIntf<IDaneIdentyfikacyjne> Add(TKogoDane pKogo) override;
  using TZezCollection::Add;
  TZezNode* AddKogo(TKogoDane pKogo) override;

  // For the taxpayer, then the spouse: the item (made when the person has
  // data) rereads its answers from the person record, the first PIT/D and
  // the person's PIT/O.
  void Update() override;
  // The answers written to the person records, the first item's separation
  // to the first PIT/D, each person's spouse-data switch to its PIT/O.
  void UpdateForms_Direct();
  // The separation answer is the same for both persons; only one person's
  // tax office is shown on the joint return.
  void ChangeNotification(TSysNode* Sender, TSysNode* Node, bool& Accept) override;
  // No joint marital property turns a joint settlement into separate
  // filing.
  TEnumRodzajRozliczenia RequiredRodzajRozliczenia(TEnumRodzajRozliczenia pValue) override;
  TPITSkalaRodzajPowiazan RequiredSkalaType(TKogoDane, TPITSkalaRodzajPowiazan pValue) override { return pValue; }
  // The identical-identifier message on the spouse's identifier.
  void CheckErrors() override;

  // The person record of the attached settlement (nullptr without one).
  TCalcPodatnik* Podatnik(TKogoDane pKogo) const;
  // The first PIT/D below any holder, and the person's PIT/O (only the
  // first PIT/O below each holder is looked at).
  TFormularz* PierwszyPITD() const;
  TFormularz* PITOOsoby(TKogoDane pKogo) const;
  // Whether the person has identification data anywhere the topic looks.
  bool OsobaMaDane(TKogoDane pKogo) const;
};
