/*
 * Shows one country's row of foreign tax: the country name and two tax amounts, one for the tax
 * scale and one for the flat-rate tax. The row object wraps the three values of a model node as
 * questionnaire fields, and the row frame lays out three edits and binds them to those fields.
 * Data passes between edit and model through the bound field, so this code copies no amounts
 * itself. The frame is built empty and has no values until a row object is handed to it.
 */
#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaKwotyFrame.h"

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/uZeznawikClasses.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QLabel>

using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;

// With a null node the constructor returns early and the three field pointers stay null, while
// Index is still set. The frame then passes those nulls on to its edits.
TZeznawikPodatekZaplaconyZaGranicaKwoty::TZeznawikPodatekZaplaconyZaGranicaKwoty(
    int pIndex, TZeznawikBaseClass* ZeznawikBaseClass, const TIntf<IPodatekZaplaconyZaGranicaItem>& Item)
    : Index(pIndex), PodatekZaplaconyZaGranicaItem(Item) {
  if (!Item) return;
  Kraj = TZeznawikBaseClass::Make<TZeznawikField>(ZeznawikBaseClass, TIntf<IZezField>(Item->GetKraj()));
  Skala = TZeznawikBaseClass::Make<TZeznawikField>(ZeznawikBaseClass, TIntf<IZezField>(Item->GetPodatekSkala()));
  Liniowka =
      TZeznawikBaseClass::Make<TZeznawikField>(ZeznawikBaseClass, TIntf<IZezField>(Item->GetPodatekLiniowka()));
}

// Releases the reference to the node and leaves the field pointers alone, since the row does not
// own them.
TZeznawikPodatekZaplaconyZaGranicaKwoty::~TZeznawikPodatekZaplaconyZaGranicaKwoty() {
  PodatekZaplaconyZaGranicaItem.reset();
}

namespace {}  // namespace

TZeznawikPodatekZaplaconyZaGranicaKwotyFrame::TZeznawikPodatekZaplaconyZaGranicaKwotyFrame(QWidget* Parent)
    : QFrame(Parent) {
  auto* g = new QGridLayout(this);
  g->setContentsMargins(10, 4, 10, 6);
  g->setVerticalSpacing(2);
  LabelKraj = ZeznawikPlainLabel(QStringLiteral("Państwo uzyskania dochodu"), this, false, true);
  Kraj = new TEdit(this);
  Kraj->setObjectName(QStringLiteral("Kraj"));
  LabelSkala = ZeznawikPlainLabel(QStringLiteral("Podatek zapłacony za granicą od dochodów, o których mowa w"), this,
                                  false, true);
  QFont bold = LabelSkala->font();
  bold.setBold(true);
  LabelSkala->setFont(bold);
  LInfo1 = new TLabel(this);
  LInfo1->setText(QStringLiteral("art. 27 ust. 9 i 9a ustawy"));
  Label1 = ZeznawikPlainLabel(QStringLiteral("(dot. skali podatkowej)"), this, false, true);
  Skala = new TEdit(this);
  Skala->setObjectName(QStringLiteral("Skala"));
  LInfo2 = new TLabel(this);
  LInfo2->setText(QStringLiteral("art. 30c ust. 4 i 5 ustawy"));
  Label2 = ZeznawikPlainLabel(QStringLiteral("(dot. podatku liniowego)"), this, false, true);
  Liniowka = new TEdit(this);
  Liniowka->setObjectName(QStringLiteral("Liniowka"));
  g->addWidget(LabelKraj, 0, 0);
  g->addWidget(Kraj, 1, 0);
  // The bold heading spans columns 1 and 2 because its sentence is finished by the two article
  // links below it, one above each amount.
  g->addWidget(LabelSkala, 0, 1, 1, 2);
  g->addWidget(LInfo1, 1, 1);
  g->addWidget(Label1, 2, 1);
  g->addWidget(Skala, 3, 1);
  g->addWidget(LInfo2, 1, 2);
  g->addWidget(Label2, 2, 2);
  g->addWidget(Liniowka, 3, 2);
  LInfo1->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                      QStringLiteral("{7332CB54-977A-429C-AA01-CE33B9E84448}"));
  LInfo2->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                      QStringLiteral("{A68DAC97-24B5-4774-AD07-2704C56B7DDB}"));
}

// For Index 2 the base is 20, so the edits get the tags 21, 22 and 23. A null Value gives the tags
// 1 to 3, the same as Index 0, and null fields. The frame keeps Value as a plain pointer and does
// not own it.
void TZeznawikPodatekZaplaconyZaGranicaKwotyFrame::SetZeznawikPodatekZaplaconyZaGranicaKwoty(
    TZeznawikPodatekZaplaconyZaGranicaKwoty* Value) {
  FKwoty = Value;
  const int base = Value ? 10 * Value->Index : 0;
  // Both arrays must keep the same order, as one loop index picks the edit, its field and its tag.
  TEdit* edits[] = {Kraj, Skala, Liniowka};
  TZeznawikField* fields[] = {Value ? Value->Kraj : nullptr, Value ? Value->Skala : nullptr,
                              Value ? Value->Liniowka : nullptr};
  for (int i = 0; i < 3; ++i) {
    edits[i]->setProperty("Tag", base + i + 1);
    edits[i]->SetZeznawikField(fields[i]);
  }
}
