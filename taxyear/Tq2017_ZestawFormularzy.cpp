/*
 * Holds the forms of one settlement, decides which may be added for the taxpayer and the spouse,
 * and answers questions about them. Registered form classes are looked up by name when a saved set
 * is read, and each form found goes through AddForm, the same gate that tests person, settlement
 * kind and duplicates. The lookups and predicates walk the forms with ForEachForm, whose callback
 * returns false to end the walk. Calculation then enables or disables forms already present as the
 * settlement kind changes, and checking reports conflicts between the two persons' data and forms.
 */
#include "taxyear/Tq2017_ZestawFormularzy.h"

#include "engine/TWholeTreeFreeing.h"

#include "taxyear/TPITGlobalSettings.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"
#include "taxyear/Tq2017_MiniGenerator2.h"

#include <QFile>

namespace Klasa = Tq2017::Klasa;


namespace {


// The kinds of form a person may have several of.
bool ManyPerPerson(const QString& pName) {
  return Klasa::FormyWielokrotne().contains(pName);
}

// The kinds of form of one person only, refused in the joint and the
// single-parent settlements.
bool OnlyIndividualKinds(const QString& pName) {
  return pName == Klasa::PIT16A || pName == Klasa::PIT19A || pName == Klasa::PIT36L;
}

}  // namespace

TZestawFormularzy::TZestawFormularzy(TEnumRodzajRozliczenia ARodzajRozliczenia, TFormNode* AParent,
                                     const QString& ACaption, bool AEnabled)
    : TCustomZestawFormularzy(AParent, ACaption, AEnabled), FRodzajRozliczenia(ARodzajRozliczenia) {
  ReplaceGlobalSettings(std::make_unique<TPITGlobalSettings>(this));
  SetHasRegisterChanges(true);
}

TZestawFormularzy::~TZestawFormularzy() {
  // The forms and the buffers take their fields out of the address list while
  // they are destroyed, so they go while the list (and this set as the list's
  // owner) still exists. The whole tree goes: its nodes need not take
  // their links to each other apart.
  TWholeTreeFreeing whole(this);
  FreeChilds();
  FList.clear();
  FListaDanychAdresowych.clear();
}

std::unique_ptr<TZestawFormularzy> TZestawFormularzy::Create(TEnumRodzajRozliczenia ARodzajRozliczenia) {
  return CreateRoot<TZestawFormularzy>(ARodzajRozliczenia, nullptr, QString(), true);
}

std::unique_ptr<TZestawFormularzy> TZestawFormularzy::Recreate(TEnumRodzajRozliczenia ARodzajRozliczenia,
                                                               const QString& pFileName,
                                                               const std::vector<TFormularzClass>& pClasses) {
  // Calculation off and the file name in place before the children are made.
  auto set = std::unique_ptr<TZestawFormularzy>(new TZestawFormularzy(ARodzajRozliczenia, nullptr, QString(), true));
  set->SetCalcEnabled(false);
  set->FFileName = pFileName;
  // The classes have to be registered before AfterConstruction, which reads the file: an element
  // whose class is not known by then is skipped.
  for (const TFormularzClass& c : pClasses) set->RegisterFormularzClass(c);
  set->AfterConstruction();
  return set;
}

void TZestawFormularzy::AfterConstruction() {
  FDodananoFormularz = false;
  TCustomZestawFormularzy::AfterConstruction();
  // Cleared before the file is read, so a load started here takes only the form classes of a saved
  // set. Mirror can be switched on only afterwards, for a later LoadFromNode.
  Mirror = false;
  // A missing file, one that cannot be opened or one that does not parse leaves the set without
  // forms and raises no error here.
  if (!FFileName.isEmpty() && QFile::exists(FFileName)) {
    QFile file(FFileName);
    if (file.open(QIODevice::ReadOnly)) {
      TXmlDocument doc = TXmlDocument::Parse(file.readAll());
      if (doc.IsValid()) LoadFromNode(doc.DocumentElement(), 0);
    }
  }
}

void TZestawFormularzy::InitializeChilds() {
  TCustomZestawFormularzy::InitializeChilds();
  KOLTAR_MEMBER(FMiniGenerator, TMiniGenerator, this, QString(), true);
  FMiniGenerator->SetSysObject(true);
  // The second generator with its rules (Tq2017_MiniGenerator2.h).
  KOLTAR_MEMBER(FMiniGenerator2, TMiniGenerator2Kroki, this, QString(), true);
  FMiniGenerator2->SetSysObject(true);
  // These starting values go straight into the members; the setters would also pass a change on to
  // the buffers or invalidate the tree, whose children are still being made.
  FBuforDanychIdentyfikacyjnychAktywny = false;
  FKomunikatyDanychIdentyfikacyjnychAktywne = true;
  FKomunikatyNaZakladcePodsumowaniaAktywne = false;
  FZeznawikAktywny = false;
  KOLTAR_MEMBER(RodzajRozliczenia, TRodzajRozliczenia, this, QStringLiteral("Rodzaj rozliczenia"), true);
  KOLTAR_MEMBER(WplatyNaIKZEOgolem, TWplatyNaIKZEOgolemMalzonkow, this, QString(), true);
  KOLTAR_MEMBER(UlgaInternetowaDoOdliczeniaOgolemMalzonkow, TUlgaInternetowaDoOdliczeniaOgolemMalzonkow, this, QString(), true);
  KOLTAR_MEMBER(PITO_KwWspolnaUlgaNaDzieci, TPITO_KwWspolnaUlgaNaDzieci, this, QString(), true);
  KOLTAR_MEMBER(IndywidualnaKwUlgiNaDzieci, TIndywidualnaKwUlgiNaDzieciMalzonkow, this, QString(), true);
  // The kind given to the constructor only sets the starting choice. A value beyond
  // rroMalzonkowOsobno in the enum is not written, and later questions read the choice field, not
  // FRodzajRozliczenia.
  if (FRodzajRozliczenia <= rroMalzonkowOsobno) RodzajRozliczeniaField()->SetValue(FRodzajRozliczenia);
  SynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym =
      CreateObj<TSynchronizacjaSposobuObliczaniaUlgiNaDzieciPrzyRozliczeniuOsobnym>(this, QString(), true);
  KOLTAR_MEMBER(SynchronizacjaPITO_pp2UlgaNaDzieci, TSynchronizacjaPITO_pp2UlgaNaDzieci, this, QString(), true);
  KOLTAR_MEMBER(SynchroContainer, TSynchroContainer, this, QString(), true);
  KOLTAR_MEMBER(OPP_DefaultKRS, TPFTekst, this, QString(), true);
  KOLTAR_MEMBER(OPP_DefaultName, TPFTekst, this, QString(), true);
  KOLTAR_MEMBER(Podatnicy, TPodatnicy, this, QString(), true);
  PodzialSkladekZdrowotnychRazemPITWejsc_Podatnikow =
      CreateObj<TPodzialSkladekZdrowotnychRazemPITWejsc_Podatnikow>(this, QString(), true);
  KOLTAR_MEMBER(FKrajSynchro, TKrajSynchro, this, QString(), true);
  KOLTAR_MEMBER(FWojewodztwoSynchro, TWojewodztwoSynchro, this, QString(), true);
  KOLTAR_MEMBER(FPowiatSynchro, TPowiatSynchro, this, QString(), true);
  KOLTAR_MEMBER(FGminaSynchro, TGminaSynchro, this, QString(), true);
  KOLTAR_MEMBER(FUlicaSynchro, TUlicaSynchro, this, QString(), true);
  KOLTAR_MEMBER(FNrDomuSynchro, TNrDomuSynchro, this, QString(), true);
  KOLTAR_MEMBER(FNrLokaluSynchro, TNrLokaluSynchro, this, QString(), true);
  KOLTAR_MEMBER(FMiejscowoscSynchro, TMiejscowoscSynchro, this, QString(), true);
  KOLTAR_MEMBER(FKodPocztowySynchro, TKodPocztowySynchro, this, QString(), true);
  KOLTAR_MEMBER(FPocztaSynchro, TPocztaSynchro, this, QString(), true);
  KOLTAR_MEMBER(FAdresSynchro, TAdresSynchro, this, QString(), true);
}

// --- form classes ---------------------------------------------------------------

void TZestawFormularzy::RegisterFormularzClass(const TFormularzClass& pClass) {
  // Null classes are ignored, and registering a name again replaces the earlier class.
  if (!pClass.IsNull()) FFormClasses.insert(pClass.Name, pClass);
}

TFormularzClass TZestawFormularzy::FormularzClassByName(const QString& pName) const {
  // An unknown name gives a default class instead of an error, so callers test IsNull or Create
  // before using it.
  return FFormClasses.value(pName);
}

std::vector<TFormularzClass> TZestawFormularzy::FormularzClasses() const {
  std::vector<TFormularzClass> classes;
  classes.reserve(FFormClasses.size());
  for (auto it = FFormClasses.cbegin(); it != FFormClasses.cend(); ++it) classes.push_back(it.value());
  return classes;
}

bool TZestawFormularzy::IsPITSkala(const TFormNode* pNode) { return pNode && pNode->ClassName() == Klasa::PITSkala; }

bool TZestawFormularzy::OptionChosen(TFormNode* pOption) const {
  // The options of the settlement kind are choice items by their members'
  // type: they are recognised without a cast (asked many times per pass).
  if (pOption && RodzajRozliczenia) {
    for (TEnumItem* item : {RodzajRozliczenia->RozliczeniePodatnika,
                            RodzajRozliczenia->RozliczenieOsobySamotnieWychowujacejDziecko,
                            RodzajRozliczenia->RozliczenieMalzonkowRazem, RodzajRozliczenia->RozliczenieMalzonkowOsobno}) {
      if (item && static_cast<TFormNode*>(item) == pOption) return item->GetValue();
    }
  }
  // Any other node counts as chosen only if it is a choice item that is set; a null or a node of
  // another type gives false.
  auto* option = dynamic_cast<TEnumItem*>(pOption);
  return option && option->GetValue();
}

// --- forms ----------------------------------------------------------------------

TFormularzKogoData* TZestawFormularzy::AddForm(const TFormularzClass& pForm, TKogoDane pKogoDane, TXmlElement pNode) {
  // Every refusal leaves a code and a message as the last error and returns null: 1 for a missing
  // person, 2 for a form the settlement kind does not allow, 3 for a duplicate, 4 for a class that
  // cannot be created. All tests run before the form is made, so a refusal leaves the list of
  // forms unchanged.
  auto refuse = [this](int pError, const QString& pMessage) -> TFormularzKogoData* {
    SetLastError(pError, pMessage);
    return nullptr;
  };
  // Clears the outcome of the previous call, so that after a success no old refusal is left to be
  // read.
  SetLastError(0, QString());
  if (pKogoDane != kdPod && pKogoDane != kdMal) {
    return refuse(1, QStringLiteral("Informacja o przeznaczeniu formularza wymagana!"));
  }
  // Only the two kinds for one person refuse the spouse's forms; while no kind is chosen, they
  // pass this test.
  if (pKogoDane == kdMal && (OptionChosen(RodzajRozliczenia->RozliczeniePodatnika) ||
                             OptionChosen(RodzajRozliczenia->RozliczenieOsobySamotnieWychowujacejDziecko))) {
    return refuse(2, QStringLiteral("Niedozwolone tworzenie formularzy ma\u0142\u017conka w rozliczeniu tego rodzaju"));
  }
  const QString one = QStringLiteral("W rozliczeniu mo\u017ce istnie\u0107 tylko jeden formularz tego typu dla danego podatnika");
  if (!ManyPerPerson(pForm.Name) && IstniejeFormularzOsoby(pForm.Name, pKogoDane)) return refuse(3, one);
  // Outside separate filing, one tax-scale return covers both persons. With the taxpayer's return
  // present in a joint settlement, adding one for kdMal passes the duplicate test above, since
  // that return belongs to kdPod, but is caught here. The spouse has no return of their own, so
  // the longer message is given.
  if (pForm.Name == Klasa::PITSkala && PITSkalaObejmujeOsobe(pKogoDane)) {
    if (PITSkalaWKtorymPodatnikJestPodatnikiem(pKogoDane)) return refuse(3, one);
    return refuse(3, one + QStringLiteral(", podatnik ten wyst\u0119puje ju\u017c jako ma\u0142\u017conek na formularzu "
                                          "ma\u0142\u017conka"));
  }
  if (OnlyIndividualKinds(pForm.Name) && (OptionChosen(RodzajRozliczenia->RozliczenieOsobySamotnieWychowujacejDziecko) ||
                                          OptionChosen(RodzajRozliczenia->RozliczenieMalzonkowRazem))) {
    return refuse(2, QStringLiteral("Niedozwolone przy danym rodzaju rozliczenia"));
  }
  // A class this set cannot build (not registered with it) is refused as
  // such, not as a missing person.
  if (!pForm.Create) {
    return refuse(4, QStringLiteral("Nieobs\u0142ugiwany rodzaj formularza: %1")
                         .arg(pForm.Name.isEmpty() ? QStringLiteral("(brak nazwy)") : pForm.Name));
  }
  // From here on the form is part of the set: it is built with the set as its parent, listed, and
  // then its whole branch is invalidated.
  TFormularzKogoData* form = pForm.Create(this, pKogoDane, pNode);
  AddItem(form);
  form->InvalidateBranch();
  return form;
}

TFormularzKogoData* TZestawFormularzy::GetForm(const TFormularzClass& pForm, TKogoDane pKogoDane) const {
  TFormularzKogoData* found = nullptr;
  ForEachForm([&](TFormularzKogoData* f) {
    // kdUndef stands for either person here; a class without an IsInstance test matches nothing.
    // The first match in the order of the walk is returned.
    if (pForm.IsInstance && pForm.IsInstance(f) && (pKogoDane == kdUndef || f->KogoDane() == pKogoDane)) {
      found = f;
      return false;
    }
    return true;
  });
  return found;
}

TFormularzKogoData* TZestawFormularzy::FormularzZDanymiOsoby(TKogoDane pKD) const {
  TFormularzKogoData* found = nullptr;
  ForEachForm([&](TFormularzKogoData* f) {
    // A tax-scale return that admits the spouse's fields serves both persons, so it is accepted
    // whichever of them is asked for. As the first match wins, it can come before a form of the
    // person's own.
    if ((IsPITSkala(f) && f->WypelnianiePolMalzonkaDozwolone()) || f->KogoDane() == pKD) {
      found = f;
      return false;
    }
    return true;
  });
  return found;
}

TFormularzKogoData* TZestawFormularzy::PITSkalaWKtorymPodatnikJestPodatnikiem(TKogoDane pKogoDane) const {
  TFormularzKogoData* found = nullptr;
  ForEachForm([&](TFormularzKogoData* f) {
    // Matches the person the return belongs to. In a joint settlement with one return of the
    // taxpayer, asking for kdMal gives null, whereas PITSkalaWKtorymPodatnikWykazujeSwojeDane
    // gives that return.
    if (IsPITSkala(f) && f->KogoDane() == pKogoDane) {
      found = f;
      return false;
    }
    return true;
  });
  return found;
}

TFormularzKogoData* TZestawFormularzy::PITSkalaWKtorymPodatnikWykazujeSwojeDane(TKogoDane pKogoDane) {
  // In a joint settlement both spouses show their data on one return, so the person is left out of
  // the comparison.
  const bool joint = OptionChosen(RodzajRozliczenia->RozliczenieMalzonkowRazem);
  TFormularzKogoData* found = nullptr;
  ForEachForm([&](TFormularzKogoData* f) {
    if (IsPITSkala(f) && (joint || f->KogoDane() == pKogoDane)) {
      found = f;
      return false;
    }
    return true;
  });
  return found;
}

TFormularzKogoData* TZestawFormularzy::FormularzKlasyOsoby(const TFormularzClass& pClass, TKogoDane pKogoDane) const {
  TFormularzKogoData* found = nullptr;
  ForEachForm([&](TFormularzKogoData* f) {
    // Unlike in GetForm, kdUndef is no wildcard here: the person has to be the same.
    if (pClass.IsInstance && pClass.IsInstance(f) && f->KogoDane() == pKogoDane) {
      found = f;
      return false;
    }
    return true;
  });
  return found;
}

TFormNode* TZestawFormularzy::PierwszyPITD() const {
  TFormNode* found = nullptr;
  ForEachForm([&](TFormularzKogoData* f) {
    // Only PIT-28 and tax-scale returns are looked at. One with no PIT/D list, or an empty one,
    // lets the walk go on to the next form.
    if (f->ClassName() != Klasa::PIT28 && !IsPITSkala(f)) return true;
    TFormulDataList* list = f->AnnexList(Klasa::PITD);
    if (list && list->GetCountWithoutCalcInvok() > 0) {
      found = list->GetItem(0);
      return false;
    }
    return true;
  });
  return found;
}

// --- predicates -----------------------------------------------------------------

bool TZestawFormularzy::HasAnnexes(TFormularzKogoData* pForm, const QString& pAnnexClass) const {
  // The form must not be null. A form with no list for this annex class counts as having no
  // annexes.
  TFormulDataList* list = pForm->AnnexList(pAnnexClass);
  return list && list->GetCountWithoutCalcInvok() > 0;
}

bool TZestawFormularzy::IstniejaDwaFormularzePITSkala() const {
  int count = 0;
  ForEachForm([&](TFormularzKogoData* f) {
    if (IsPITSkala(f)) ++count;
    // The second return settles the answer, so the walk ends there.
    return count < 2;
  });
  return count > 1;
}

bool TZestawFormularzy::PITDExist() const {
  bool found = false;
  ForEachForm([&](TFormularzKogoData* f) {
    // PIT-28 and tax-scale returns are the forms whose annexes count, for either person;
    // PIT2KExist follows the same rule.
    if ((IsPITSkala(f) || f->ClassName() == Klasa::PIT28) && HasAnnexes(f, Klasa::PITD)) found = true;
    return !found;
  });
  return found;
}

bool TZestawFormularzy::PIT2KExist() const {
  bool found = false;
  ForEachForm([&](TFormularzKogoData* f) {
    if ((IsPITSkala(f) || f->ClassName() == Klasa::PIT28) && HasAnnexes(f, Klasa::PIT2K)) found = true;
    return !found;
  });
  return found;
}

bool TZestawFormularzy::ZdefiniowanoFormularzePITODlaPitSkalaWylacznieDlaJednegoZPodatnikow() const {
  bool taxpayers = false;
  bool others = false;
  ForEachForm([&](TFormularzKogoData* f) {
    // Notes on which side a PIT/O was found: kdPod, or any other person. PIT-28 plays no part
    // here, and the walk always goes through all forms.
    if (IsPITSkala(f) && HasAnnexes(f, Klasa::PITO)) (f->KogoDane() == kdPod ? taxpayers : others) = true;
    return true;
  });
  // True when exactly one side has a PIT/O; with both or neither the two flags are equal and the
  // answer is false.
  return taxpayers != others;
}

bool TZestawFormularzy::ZdefiniowanoTykoFormularzePITODlaJednegoZPodatnikow() const {
  bool result = false;
  TKogoDane person = kdUndef;
  ForEachForm([&](TFormularzKogoData* f) {
    // A PIT-28 with a PIT/O makes the answer false whoever it belongs to, even after a matching
    // tax-scale return was found. This is what sets the method apart from the one above.
    if (f->ClassName() == Klasa::PIT28 && HasAnnexes(f, Klasa::PITO)) {
      result = false;
      return false;
    }
    if (IsPITSkala(f) && HasAnnexes(f, Klasa::PITO)) {
      // The first tax-scale return with a PIT/O fixes the person. A second return of that person
      // keeps the answer true, one of the other person turns it to false, and with no such return
      // it stays false.
      if (person == kdUndef) {
        person = f->KogoDane();
        result = true;
      } else if (f->KogoDane() != person) {
        result = false;
        return false;
      }
    }
    return true;
  });
  return result;
}

// Reads the kind from the options as they stand now, so it follows every change of choice; with no
// option set, or before the field exists, the kind is rroUndefined.
TEnumRodzajRozliczenia TZestawFormularzy::_RodzajRozliczenia() {
  if (!RodzajRozliczenia) return rroUndefined;
  if (OptionChosen(RodzajRozliczenia->RozliczeniePodatnika)) return rroPodatnika;
  if (OptionChosen(RodzajRozliczenia->RozliczenieOsobySamotnieWychowujacejDziecko)) {
    return rroOsobySamotnieWychowujacejDziecko;
  }
  if (OptionChosen(RodzajRozliczenia->RozliczenieMalzonkowRazem)) return rroMalzonkowRazem;
  if (OptionChosen(RodzajRozliczenia->RozliczenieMalzonkowOsobno)) return rroMalzonkowOsobno;
  return rroUndefined;
}

bool TZestawFormularzy::PITSkalaObejmujeOsobe(TKogoDane pKogoDane) {
  const bool separately = OptionChosen(RodzajRozliczenia->RozliczenieMalzonkowOsobno);
  bool found = false;
  ForEachForm([&](TFormularzKogoData* f) {
    // Unless the spouses file separately, any tax-scale return covers whoever is asked about, also
    // while no kind is chosen.
    if (IsPITSkala(f) && (f->KogoDane() == pKogoDane || !separately)) found = true;
    return !found;
  });
  return found;
}

bool TZestawFormularzy::IstniejeFormularzOsoby(const QString& pClassName, TKogoDane pKogoDane) const {
  bool found = false;
  ForEachForm([&](TFormularzKogoData* f) {
    // Compares the exact class name, not IsInstance as GetForm does, so a form counts only under
    // its own name.
    if (f->ClassName() == pClassName && f->KogoDane() == pKogoDane) found = true;
    return !found;
  });
  return found;
}

bool TZestawFormularzy::AdresZamieszMalzonkTakiSamJakPodatn() {
  // The question makes sense only in a joint settlement, where the spouse's address stands on the
  // taxpayer's return; otherwise the answer is false.
  if (_RodzajRozliczenia() != rroMalzonkowRazem || !Podatnicy) return false;
  TFormularzKogoData* skala = Podatnicy->GetPodatnik(kdPod)->PITSkala();
  if (!skala) return false;
  TPFLogiczne* box = skala->AdresZamieszkania(kdMal).AdresZamieszMalzonkTakiSamJakPodatn;
  return box && box->GetValue();
}

bool TZestawFormularzy::AdresZamieszMalzonkZawieraDaneIJestInnyOdAdresuPodatnika() {
  if (_RodzajRozliczenia() != rroMalzonkowRazem || !Podatnicy) return false;
  TFormularzKogoData* skala = Podatnicy->GetPodatnik(kdPod)->PITSkala();
  if (!skala) return false;
  const TAdresZamieszkaniaOsoby pod = skala->AdresZamieszkania(kdPod);
  const TAdresZamieszkaniaOsoby mal = skala->AdresZamieszkania(kdMal);
  bool filled = false;
  bool differs = false;
  // The parts are compared pairwise by index, so both lists need the same order. One missing part
  // on either side ends the comparison with false.
  for (std::size_t i = 0; i < mal.Parts.size(); ++i) {
    if (!mal.Parts[i] || !pod.Parts[i]) return false;
    if (!mal.Parts[i]->Empty()) filled = true;
    if (mal.Parts[i]->GetValue() != pod.Parts[i]->GetValue()) differs = true;
  }
  // The two flags may come from different parts. If the spouse's town is filled in and equal but
  // the street is empty against a filled one, the answer is true; with all the spouse's parts
  // empty it is false, although the addresses differ.
  return filled && differs;
}

// --- switches -------------------------------------------------------------------

void TZestawFormularzy::SetZeznawikAktywny(bool Value) {
  if (Value == FZeznawikAktywny) return;
  FZeznawikAktywny = Value;
  // The global settings keep a copy of this switch, so it has to be changed through this method
  // for the two to agree.
  GlobalSettings()->SetZeznawikAktywny(Value);
  FDodananoFormularz = false;
}

void TZestawFormularzy::SetBuforDanychIdentyfikacyjnychAktywny(bool Value) {
  if (Value == FBuforDanychIdentyfikacyjnychAktywny) return;
  FBuforDanychIdentyfikacyjnychAktywny = Value;
  // Fifteen fields of each person, the taxpayer first: the identity and the
  // address of the buffer, then the person's tax office.
  for (TKogoDane k : {kdPod, kdMal}) {
    TCalcPodatnik* person = Podatnicy ? Podatnicy->GetPodatnik(k) : nullptr;
    if (!person) continue;
    if (person->DaneIdentyfikacyjne) {
      for (TFormNode* field : person->DaneIdentyfikacyjne->PolaSynchronizowane()) field->SetSynchronization(Value);
    }
    if (person->UrzadSkarbowy) person->UrzadSkarbowy->SetSynchronization(Value);
  }
}

void TZestawFormularzy::SetKomunikatyDanychIdentyfikacyjnychAktywne(bool Value) {
  if (Value == FKomunikatyDanychIdentyfikacyjnychAktywne) return;
  FKomunikatyDanychIdentyfikacyjnychAktywne = Value;
  // The branch is invalidated because the messages depend on this switch; setting the value it
  // already has costs nothing.
  InvalidateBranch();
}

void TZestawFormularzy::SetKomunikatyNaZakladcePodsumowaniaAktywne(bool Value) {
  if (Value == FKomunikatyNaZakladcePodsumowaniaAktywne) return;
  FKomunikatyNaZakladcePodsumowaniaAktywne = Value;
  InvalidateBranch();
}

// --- passes ---------------------------------------------------------------------

void TZestawFormularzy::DoCalculate() {
  TCustomZestawFormularzy::DoCalculate();
  // With calculation switched off, the forms keep the enabled state they have.
  if (!GlobalSettings()->Calculation()) return;
  const int k = RodzajRozliczenia->GetValue();
  const bool spouses = k == rroMalzonkowRazem || k == rroMalzonkowOsobno;
  // AddForm tests the kind only at the moment of adding. When the user changes it later, the forms
  // are not removed but disabled here, and enabled again once the kind allows them.
  const bool individualKinds = k != rroMalzonkowRazem && k != rroOsobySamotnieWychowujacejDziecko;
  for (int i = 0; i < GetCountWithoutCalcInvok(); ++i) {
    auto* form = dynamic_cast<TFormularzKogoData*>(GetItem(i));
    if (!form) continue;
    // Both rules hold at once: a spouse's PIT-36L, PIT-16A or PIT-19A is
    // disabled by either of them.
    const bool malzonka = form->KogoDane() == kdMal;
    const bool indywidualna = OnlyIndividualKinds(form->ClassName());
    // A spouse's PIT-36L is enabled with rroMalzonkowOsobno, where both rules hold;
    // rroMalzonkowRazem fails the second rule and rroPodatnika the first. Other forms of the
    // taxpayer are under neither rule, so their state is not touched.
    if (malzonka || indywidualna) form->SetEnabled((!malzonka || spouses) && (!indywidualna || individualKinds));
  }
}

bool TZestawFormularzy::DaneMalzonkaWymagane() {
  // With this switch on, the spouse's data is required whatever forms there are.
  if (ZeznawikAktywny()) return true;
  const TEnumRodzajRozliczenia rodzaj = _RodzajRozliczenia();
  const bool malzonkowie = rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno;
  bool found = false;
  ForEachForm([&](TFormularzKogoData* f) {
    // Any one form is enough: a form of the spouse, a tax-scale return when the spouses settle
    // jointly or separately, or a PIT-28 or tax-scale return with a PIT/O or PIT/D. The last case
    // holds also when one person settles alone.
    if (f->KogoDane() == kdMal) {
      found = true;
    } else if (IsPITSkala(f) && malzonkowie) {
      found = true;
    } else if ((IsPITSkala(f) || f->ClassName() == Klasa::PIT28) &&
               (HasAnnexes(f, Klasa::PITO) || HasAnnexes(f, Klasa::PITD))) {
      found = true;
    }
    return !found;
  });
  return found;
}

void TZestawFormularzy::DoCheck() {
  TCustomZestawFormularzy::DoCheck();
  // The taxpayer and the spouse with the same identifier.
  if (Podatnicy) {
    TCalcPodatnik* pod = Podatnicy->GetPodatnik(kdPod);
    TCalcPodatnik* mal = Podatnicy->GetPodatnik(kdMal);
    TPFTekst* nrPod = pod && pod->DaneIdentyfikacyjne ? pod->DaneIdentyfikacyjne->NrIdent : nullptr;
    TPFTekst* nrMal = mal && mal->DaneIdentyfikacyjne ? mal->DaneIdentyfikacyjne->NrIdent : nullptr;
    if (nrPod && nrMal && !nrPod->Empty() && !nrMal->Empty() && nrPod->Value() == nrMal->Value()) {
      const TEnumRodzajRozliczenia rodzaj = _RodzajRozliczenia();
      const bool malzonkowie = rodzaj == rroMalzonkowRazem || rodzaj == rroMalzonkowOsobno;
      // Equal identifiers are reported only where the spouse's data matters: when it is required,
      // or when the summary messages are on and the kind is one for spouses. Two empty identifiers
      // never count as equal.
      if (DaneMalzonkaWymagane() || (KomunikatyNaZakladcePodsumowaniaAktywne() && malzonkowie)) {
        AddErr(errMid, TUserMsg{QStringLiteral("Identyfikator podatkowy NIP / numer PESEL podatnika i "
                                               "małżonka są takie same."),
                                QString()});
      }
    }
  }
  // A PIT-OP together with a tax-scale return of the same person.
  const TUserMsg msg{QStringLiteral("Utworzono jednocze\u015bnie PIT-OP i PIT-37/PIT-36 dla %s - %s mo\u017ce mie\u0107 "
                                    "tylko jeden z tych formularzy."),
                     QString()};
  const bool podSkala = PITSkalaWKtorymPodatnikJestPodatnikiem(kdPod) != nullptr;
  const bool malSkala = PITSkalaWKtorymPodatnikJestPodatnikiem(kdMal) != nullptr;
  const bool podOP = IstniejeFormularzOsoby(Klasa::PITOP, kdPod);
  const bool malOP = IstniejeFormularzOsoby(Klasa::PITOP, kdMal);
  // The message takes two different cases of the same word, so each person needs both: the first
  // stands after "dla", the second is the subject of the next clause.
  const QString podatnika = QStringLiteral("podatnika");
  const QString podatnik = QStringLiteral("podatnik");
  const QString malzonka = QStringLiteral("ma\u0142\u017conka");
  const QString malzonek = QStringLiteral("ma\u0142\u017conek");
  if (podSkala && podOP) {
    AddErr(errHigh, msg, {podatnika, podatnik});
  }
  if (malSkala && malOP) {
    // A taxpayer's tax-scale return covers the spouse too unless they file separately, so it also
    // conflicts with the spouse's PIT-OP. Being an alternative to the test above, it never reports
    // the same conflict twice.
    AddErr(errHigh, msg, {malzonka, malzonek});
  } else if (podSkala && malOP && _RodzajRozliczenia() != rroMalzonkowOsobno) {
    AddErr(errHigh, msg, {malzonka, malzonek});
  }
}

// --- reading a saved set ----------------------------------------------------------

const QStringList& TZestawFormularzy::SavedFormClassNames() {
  return Klasa::FormyZestawu();
}

void TZestawFormularzy::LoadFromNode(TXmlElement pNode, int pOfset) {
  // The destructor clears the loading flag on every way out, including the early return for a null
  // node. The flag must be on while forms are read: the tax office field, for one, copies its name
  // to the person's buffer only then.
  struct LoadingGuard {
    TGlobalSettings* gs;
    explicit LoadingGuard(TGlobalSettings* s) : gs(s) { gs->SetLoading(true); }
    ~LoadingGuard() { gs->SetLoading(false); }
  } guard(GlobalSettings());
  TCustomZestawFormularzy::LoadFromNode(pNode, pOfset);
  if (!pNode) return;
  for (TXmlElement e = pNode.FirstChildElement(); e; e = e.NextSiblingElement()) {
    const QString name = e.NodeName();
    // A mirror (a what-if copy made in memory) reads every form class it
    // knows, also those a saved settlement keeps elsewhere.
    const TFormularzClass cls = FormularzClassByName(name);
    // Elements that are not forms of a saved set are passed over here, which lets the set's other
    // data stand beside the forms. A mirror takes in addition every class that can be created.
    if (!SavedFormClassNames().contains(name) && !(Mirror && cls.Create)) continue;
    if (cls.IsNull()) continue;
    // The saved form goes through the same tests as a new one, against the settlement kind and
    // forms present at that moment, so the order of the elements matters. A refused one is left
    // out and reading goes on with the next.
    AddForm(cls, StrToKogoDane(e.Attribute(QStringLiteral("kogodata"))), e);
  }
}
