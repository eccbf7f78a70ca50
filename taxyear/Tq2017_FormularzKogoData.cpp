/*
 * Finds annex elements in the XML of a form and rebuilds the annexes from them, and tells the set
 * when a form or annex has been created. Rebuilding collects the elements by name, then adds an
 * item for each to the list of its class and person and loads it; refused elements are kept with a
 * reason. Forms and annexes also answer, from the set's settlement kind, whether the spouses file
 * on separate forms.
 */
#include "taxyear/Tq2017_FormularzKogoData.h"

#include "engine/TFormulKogoData.h"
#include "taxyear/Tq2017_ZestawFormularzy.h"
#include "taxyear/Tq2017_KlasyFormularzy.h"

#include <cxxabi.h>

#include <cstdlib>

namespace Klasa = Tq2017::Klasa;

const QStringList& ZalacznikiClassNames() {
  return Tq2017::Klasa::Zalaczniki();
}

void CollectZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) {
  CollectZalacznikiNodes(pNode, pList, QStringList());
}

void CollectZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList, const QStringList& pDodatkowe) {
  if (!pNode) return;
  for (TXmlElement e = pNode.FirstChildElement(); e; e = e.NextSiblingElement()) {
    const QString name = e.NodeName();
    // A matching element is taken whole and not searched further, so an annex nested in it is not
    // listed. Example: a form with annex A and a plain element B that contains annex C gives A,
    // then C, in document order.
    if (ZalacznikiClassNames().contains(name) || pDodatkowe.contains(name)) {
      pList.push_back(e);
    } else {
      CollectZalacznikiNodes(e, pList, pDodatkowe);
    }
  }
}

QString ClassNameOfType(const std::type_info& pType) {
  int status = 0;
  // The demangled name is allocated with malloc and has to be released with free, which accepts
  // the null returned on failure. In that case the mangled name is used.
  char* raw = abi::__cxa_demangle(pType.name(), nullptr, nullptr, &status);
  QString name = QString::fromUtf8(status == 0 && raw ? raw : pType.name());
  std::free(raw);
  const qsizetype colons = name.lastIndexOf(QLatin1String("::"));
  // Drops the enclosing scopes: in "A::B::C" the last "::" is at 4, so mid(6) leaves "C". A name
  // without "::" stays whole.
  if (colons >= 0) name = name.mid(colons + 2);
  return name;
}

namespace {

// The set learns of a new form or annex: its address synchroniser brings the
// new address fields in step in the next pass.
void MarkNewForm(const TFormNode* pForm) {
  // A form created outside a set has nothing to notify.
  if (auto* set = pForm->GetContextClass<TZestawFormularzy>()) {
    set->FDodananoFormularz = true;
    if (set->FAdresSynchro) set->FAdresSynchro->InvalidateBranch();
  }
}

TEnumRodzajRozliczenia KindOf(const TFormNode* pNode) {
  auto* set = pNode->GetContextClass<TZestawFormularzy>();
  // Without a set the kind is undefined, which makes both OsobneRozliczenie... methods below
  // answer false.
  return set ? set->_RodzajRozliczenia() : rroUndefined;
}

}  // namespace

// --- TFormularzKogoData ---------------------------------------------------------

void TFormularzKogoData::AfterConstruction() {
  TCustomFormularzKogoData::AfterConstruction();
  MarkNewForm(this);
}

bool TFormularzKogoData::OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz() {
  const TEnumRodzajRozliczenia kind = KindOf(this);
  if (kind == rroMalzonkowOsobno) return true;
  // In a joint settlement only a tax-scale return is shared by the spouses, so it answers false
  // and any other form true.
  return kind == rroMalzonkowRazem && !TZestawFormularzy::IsPITSkala(this);
}

void TFormularzKogoData::RecreateZalaczniki() {
  ZacznijOdtwarzanie();
  std::vector<TXmlElement> elements;
  GetZalacznikiNodes(FNode, elements);
  // The result is ignored on purpose of the loop: a refused annex is recorded and the remaining
  // ones are still restored.
  for (const TXmlElement& e : elements) OdtworzZalacznik(e);
}

bool TFormularzKogoData::OdtworzZalacznik(const TXmlElement& pElement) {
  const QString klasa = pElement.NodeName();
  const TKogoDane person = StrToKogoDane(pElement.Attribute(QStringLiteral("kogodata")));
  auto pomin = [&](const QString& pPowod) {
    // Stores the element itself with the reason, so the content of a refused annex is not lost.
    // Returning false lets each refusal below end in one statement.
    FNieOdtworzone.push_back({klasa, person, pPowod, pElement});
    return false;
  };
  TFormulDataList* list = AnnexListOfPerson(klasa, person);
  if (!list) return pomin(QStringLiteral("Formularz nie przyjmuje za\u0142\u0105cznika %1.").arg(klasa));
  // Tested before adding: a list that already holds kMaxZalacznikowPITO items refuses the next
  // one. The count covers the list picked for this person.
  if (klasa == Klasa::PITO && list->GetCountWithoutCalcInvok() >= kMaxZalacznikowPITO) {
    return pomin(QStringLiteral("Do zeznania mo\u017cna do\u0142\u0105czy\u0107 najwy\u017cej %1 za\u0142\u0105cznik\u00f3w PIT/O.")
                     .arg(kMaxZalacznikowPITO));
  }
  TFormNode* annex = list->AddItem();
  if (!annex) {
    // The list's own explanation is preferred; the general text is used only when it gives none.
    const QString powod = list->LastErrorMessage();
    return pomin(powod.isEmpty() ? QStringLiteral("Nie uda\u0142o si\u0119 doda\u0107 za\u0142\u0105cznika %1.").arg(klasa) : powod);
  }
  annex->LoadFromNode(pElement, 0);
  return true;
}

void TFormularzKogoData::GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) {
  CollectZalacznikiNodes(pNode, pList);
}

// --- TZalacznikKogoData ---------------------------------------------------------

void TZalacznikKogoData::AfterConstruction() {
  TCustomZalacznikKogoData::AfterConstruction();
  MarkNewForm(this);
}

bool TZalacznikKogoData::OsobneRozliczenieMalzonkowLubRazemAleNieWspolnyFormularz() {
  const TEnumRodzajRozliczenia kind = KindOf(this);
  if (kind == rroMalzonkowOsobno) return true;
  if (kind != rroMalzonkowRazem) return false;
  const QString name = ClassName();
  // In a joint settlement these three annexes go with the shared return and answer false; any
  // other annex answers true.
  return name != Klasa::PITO && name != Klasa::PITD && name != Klasa::PIT2K;
}

void TZalacznikKogoData::GetZalacznikiNodes(TXmlElement pNode, std::vector<TXmlElement>& pList) {
  CollectZalacznikiNodes(pNode, pList);
}

// --- TFormulDataListKogoData ------------------------------------------------------

TFormulDataListKogoData::TFormulDataListKogoData(TFormNode* AParent, const QString& ACaption, bool AEnabled)
    : TFormulDataList(AParent, ACaption, AEnabled) {
  // This constructor is given no person, so it reads one from the context; that needs the parent
  // link, which the base constructor receives first.
  FKogoDane = TFormulKogoData::KogoDaneFromContext(this);
}

TFormulDataListKogoData::TFormulDataListKogoData(TFormNode* AParent, TKogoDane AKogoDane, bool APodatnikOnForm,
                                                 const QString& ACaption, bool AEnable)
    : TFormulDataList(AParent, ACaption, AEnable), FKogoDane(AKogoDane) {
  (void)APodatnikOnForm;  // the lists keep PodatnikOnForm false
}
