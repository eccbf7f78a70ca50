#pragma once

// The person-bound forms, annexes and lists of the tax year, and the class
// references by which the set of forms creates and finds its forms.

#include "engine/IKogoDane.h"
#include "engine/TCustomFormularzKogoData.h"
#include "engine/TCustomZalacznikKogoData.h"
#include "engine/TEnumItem.h"
#include "engine/TPFEnum.h"
#include "engine/TPFLogiczne.h"
#include "engine/TPFTekst.h"

#include <array>
#include "engine/TFormulDataList.h"
#include "engine/XmlElementTree.h"

#include <QString>

#include <functional>
#include <typeinfo>
#include <vector>

class TZestawFormularzy;

// The annex element names that a return collects from its saved element to
// rebuild its annex lists.
const QStringList& ZalacznikiClassNames();

// Appends to pList the annex elements below pNode in document order: an
// element named after an annex class is taken (and not entered), any other
// element is searched the same way. Nothing for a null element.
void CollectZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList);
// The same with the further element names pDodatkowe taken as annexes too
// (a form whose own lists hold forms of other names, as PIT-11 its PIT-R).
void CollectZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList, const QStringList& pDodatkowe);

// The most PIT/O annexes one return holds: the annex number's range.
constexpr int kMaxZalacznikowPITO = 99;

// A saved annex element that a return did not rebuild: its class name, the
// person of its "kogodata", the reason (Polish, for the user) and the
// element itself, valid while the saved document lives.
struct TNieOdtworzonyZalacznik {
  QString Klasa;
  TKogoDane KogoDane = kdUndef;
  QString Powod;
  TXmlElement Element;
};

// The taxation-method choice of a tax-scale return with the four options the
// settlement kind enables and chooses.
struct TSposOpodatkowaniaOptions {
  TPFEnum* Field = nullptr;
  TEnumItem* OpodatkowIndywidualne = nullptr;
  TEnumItem* OpodatkowWspolnieZMalzonkiemZyjacym = nullptr;
  TEnumItem* OpodatkowWspolnieZMalzonkiemZmarlym = nullptr;
  TEnumItem* OpodatkowJakoOsSamotnieWychowDzieci = nullptr;
};

// The address of residence of one person on a tax-scale return: its ten
// parts (Kraj, Wojewodztwo, Powiat, Gmina, Ulica, Miejscowosc, NrDomu,
// NrLokalu, KodPocztowy, Poczta) and, on the spouse's block, the box
// AdresZamieszMalzonkTakiSamJakPodatn.
struct TAdresZamieszkaniaOsoby {
  std::array<TPFTekst*, 10> Parts{};
  TPFLogiczne* AdresZamieszMalzonkTakiSamJakPodatn = nullptr;
};

// A return or information form of the tax year that belongs to one person.
class TFormularzKogoData : public TCustomFormularzKogoData {
 public:
  using TCustomFormularzKogoData::TCustomFormularzKogoData;

  // Spouses separately, or spouses jointly on a form other than the common
  // tax-scale return.
  bool OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz() override;
  virtual void GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList);

  // What the set of forms reads of a return. A return answers its annex list
  // of the annex class pAnnexClass ("TPITO", "TPITD", "TPIT2K"), or nullptr
  // when it has none of that kind.
  virtual TFormulDataList* AnnexList(const QString& pAnnexClass) {
    (void)pAnnexClass;
    return nullptr;
  }
  // A tax-scale return answers whether one of the two joint taxation methods
  // is chosen (the spouse's boxes may be filled).
  virtual bool WypelnianiePolMalzonkaDozwolone() { return false; }
  // A tax-scale return answers the person's address of residence on it.
  virtual TAdresZamieszkaniaOsoby AdresZamieszkania(TKogoDane pKogoDane) {
    (void)pKogoDane;
    return {};
  }
  // The list that receives a loaded annex of the class for the person; the
  // person's own list by default (AnnexList), nullptr when there is none.
  virtual TFormulDataList* AnnexListOfPerson(const QString& pAnnexClass, TKogoDane pKogoDane) {
    (void)pKogoDane;
    return AnnexList(pAnnexClass);
  }
  // Rebuilds the annex lists from the form's saved element: each annex
  // element found by GetZalacznikiNodes adds one annex to the list of its
  // class for the person of its "kogodata", and the annex loads from it.
  // Elements that find no list, are refused by their list or exceed the
  // PIT/O limit are not rebuilt and go to NieOdtworzoneZalaczniki.
  void RecreateZalaczniki() override;
  // The saved annex elements the last rebuild left out, in the order met;
  // the caller that rebuilt the set (the settlement converter, a what-if
  // copy) reads and reports them.
  const std::vector<TNieOdtworzonyZalacznik>& NieOdtworzoneZalaczniki() const { return FNieOdtworzone; }
  // A tax-scale return answers its taxation-method choice
  // (PIT36PIT37_SposOpodatkowania); other forms have none.
  virtual TSposOpodatkowaniaOptions SposOpodatkowania() { return {}; }

 protected:
  // The inherited construction, then the enclosing set learns of the new form.
  void AfterConstruction() override;
  // Rebuilds one saved annex element into the list of its class for its
  // person (AnnexListOfPerson) and loads it; an element that finds no list,
  // is refused or would be PIT/O number 100 is recorded instead. True when
  // rebuilt.
  bool OdtworzZalacznik(const TXmlElement& pElement);
  // Starts a rebuild: forgets the elements the previous one left out.
  void ZacznijOdtwarzanie() { FNieOdtworzone.clear(); }

 private:
  std::vector<TNieOdtworzonyZalacznik> FNieOdtworzone;
};

// An annex of the tax year that belongs to one person.
class TZalacznikKogoData : public TCustomZalacznikKogoData {
 public:
  using TCustomZalacznikKogoData::TCustomZalacznikKogoData;

  bool OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz() override;
  virtual void GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList);

 protected:
  void AfterConstruction() override;
};

// A list of repeatable items that belong to one person.
class TFormulDataListKogoData : public TFormulDataList, public IKogoDane {
 public:
  // The person comes from the nearest IKogoDane ancestor; raises
  // "Nie odnaleziono obiektu przeznaczenie IKogoDane" when there is none.
  explicit TFormulDataListKogoData(TFormNode* AParent, const QString& ACaption = QString(), bool AEnabled = true);
  TFormulDataListKogoData(TFormNode* AParent, TKogoDane AKogoDane, bool APodatnikOnForm, const QString& ACaption,
                          bool AEnable);

  TKogoDane GetKogoDane() const override { return FKogoDane; }
  TKogoDane KogoDane() const { return FKogoDane; }
  bool PodatnikOnForm() const { return FPodatnikOnForm; }

 protected:
  TKogoDane FKogoDane = kdUndef;
  bool FPodatnikOnForm = false;
};

// A reference to a form class of the set: its class name, how to create a
// form of it for a person and whether a node is of the class (subclasses
// match).
struct TFormularzClass {
  QString Name;
  // A new form with the parent and the person; with a saved element the form
  // loads from it while it is built.
  std::function<TFormularzKogoData*(TFormNode* pParent, TKogoDane pKogoDane, TXmlElement pNode)> Create;
  std::function<bool(const TFormNode*)> IsInstance;
  // For an annex class (ZalacznikClass): a new annex for the person, created
  // as a child of the list pParent, which still takes it into its items
  // (TFormulDataList::AddItem). Empty for a form class.
  std::function<TZalacznikKogoData*(TFormNode* pParent, TKogoDane pKogoDane)> CreateZalacznik;

  bool IsNull() const { return Name.isEmpty(); }
};

// The demangled class name without namespaces ("TPIT11").
QString ClassNameOfType(const std::type_info& pType);

// The class reference of a form class T (constructible as
// T(parent, person, caption, enabled, saved element)).
template <class T>
TFormularzClass FormularzClass() {
  TFormularzClass c;
  c.Name = ClassNameOfType(typeid(T));
  c.Create = [](TFormNode* pParent, TKogoDane pKogoDane, TXmlElement pNode) -> TFormularzKogoData* {
    return TFormNode::CreateObj<T>(pParent, pKogoDane, QString(), true, pNode);
  };
  c.IsInstance = [](const TFormNode* n) { return dynamic_cast<const T*>(n) != nullptr; };
  return c;
}

// The class reference of an annex class T (constructible as
// T(parent, person, caption, enabled)); the annex lists of a return create
// their annexes through it by class name.
template <class T>
TFormularzClass ZalacznikClass() {
  TFormularzClass c;
  c.Name = ClassNameOfType(typeid(T));
  c.CreateZalacznik = [](TFormNode* pParent, TKogoDane pKogoDane) -> TZalacznikKogoData* {
    return TFormNode::CreateObj<T>(pParent, pKogoDane, QString(), true);
  };
  c.IsInstance = [](const TFormNode* n) { return dynamic_cast<const T*>(n) != nullptr; };
  return c;
}
