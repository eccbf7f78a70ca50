/*
 * Lays out twelve monthly tax editors in one expander and ties them to the current item's fields.
 * The shared base frame does all the building and binding, and asks its subclass for the fields
 * through the virtual Fields(), so a subclass supplies only its item type. Fields() is called on
 * item changes and not from the constructor, where the subclass part would not exist yet.
 */
#include "questionnaire/ui/topics/uZeznawikZaliczkiPIT38Frame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>

using uZeznawikControls::TEdit;

namespace {

// Registering and unregistering must use the same name, so both take it from here.
const QString kClassName = QStringLiteral("TZeznawikZaliczkiPIT38Collection");
// Indexed by month number; the first entry only fills slot 0.
const char* const kMiesiace[13] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII"};

// Plain text keeps Qt from reading the caption as markup. The parent owns the label.
QLabel* MonthLabel(const QString& Text, QWidget* Parent, Qt::Alignment Align = Qt::AlignLeft | Qt::AlignVCenter) {
  auto* l = new QLabel(Text, Parent);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Align);
  return l;
}

}  // namespace

// --- the frame both returns share -------------------------------------------------------------------

TZeznawikZaliczkiArt44ust1bFrame::TZeznawikZaliczkiArt44ust1bFrame(QWidget* Parent)
    : TZeznawikZaliczkiFrameBase(Parent) {
  TZaliczkiSectionBuilder s(FContent);
  LPodatekArt44ust1b = s.Widget;
  LPodatekArt44ust1b->setObjectName(QStringLiteral("LPodatekArt44ust1b"));
  Label115 = s.Text(QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w"));
  LInfo6 = s.Link(QStringLiteral("art. 44 ust. 1b ustawy"), QStringLiteral("{4907F8C8-B3F9-4882-BBC1-186EC9AE61AB}"),
                  QStringLiteral("LInfo6"));
  // Two rows of six months, I-VI over VII-XII, parted by a thin light-grey line.
  auto* months = new QWidget(LPodatekArt44ust1b);
  auto* g = new QGridLayout(months);
  g->setContentsMargins(0, 4, 0, 0);
  g->setHorizontalSpacing(4);
  g->setVerticalSpacing(2);
  // Each half starts three rows further down: months I-VI use rows 0 and 1 with the line in row 2,
  // and VII-XII use rows 3 and 4.
  for (int half = 0; half < 2; ++half) {
    const int row = half * 3;
    QLabel* miesiac = MonthLabel(QStringLiteral("Miesiąc"), months);
    QLabel* kwota = MonthLabel(QStringLiteral("Kwota podatku"), months);
    // The members keep only the first half's two captions.
    if (half == 0) {
      Label64 = miesiac;
      Label65 = kwota;
    }
    g->addWidget(miesiac, row, 0);
    g->addWidget(kwota, row + 1, 0);
    for (int i = 1; i <= 6; ++i) {
      // For half 1 and i 3 this gives 9, so the editor is stored at [9] and named
      // PodatekArt44ust1bIX.
      const int m = half * 6 + i;
      g->addWidget(MonthLabel(QString::fromLatin1(kMiesiace[m]), months, Qt::AlignCenter), row, i);
      auto* e = new TEdit(months);
      e->setObjectName(QStringLiteral("PodatekArt44ust1b") + QString::fromLatin1(kMiesiace[m]));
      e->setMinimumWidth(70);
      PodatekArt44ust1b[m] = e;
      // These editors are not made by the builder's Edit, so they are listed by hand before
      // AddExpander receives the builder.
      s.Controls.push_back(e);
      g->addWidget(e, row + 1, i);
    }
    // Spans seven columns: the caption and six months.
    if (half == 0) {
      auto* line = new QFrame(months);
      line->setFrameShape(QFrame::HLine);
      line->setStyleSheet(QStringLiteral("color: #D3D3D3;"));
      g->addWidget(line, row + 2, 0, 1, 7);
    }
  }
  // The cast is unchecked, so the builder's widget must keep a QGridLayout.
  static_cast<QGridLayout*>(LPodatekArt44ust1b->layout())->addWidget(months, 10, 0, 1, 2);
  FPodatekArt44ust1bExpander =
      AddExpander(QStringLiteral("Zryczałtowany podatek dochodowy, o którym mowa w ..."), s);
  FinishSections();
}

// Without an item Fields() yields nulls, and the editors are then given null fields.
void TZeznawikZaliczkiArt44ust1bFrame::ZeznawikItemChanged() {
  TZeznawikZaliczkiFrameBase::ZeznawikItemChanged();
  const TZaliczkiArt44ust1bMiesiace fields = Fields();
  for (int m = 1; m <= 12; ++m) PodatekArt44ust1b[m]->SetZeznawikField(fields[m]);
  // Requiring an item keeps an empty first call from using up the initial opening.
  if (FFirstUpdate && ZeznawikItem()) {
    FFirstUpdate = false;
    FPodatekArt44ust1bExpander->SetIsExpanded(true);
  }
  UpdateHeight();
}

// --- PIT-38 -----------------------------------------------------------------------------------------

TZeznawikZaliczkiPIT38Collection::TZeznawikZaliczkiPIT38Collection(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezCollection>& Collection,
                                                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TZeznawikFrameClass TZeznawikZaliczkiPIT38Item::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZaliczkiPIT38Frame(Parent); };
}

TZeznawikZaliczkiPIT38Frame::TZeznawikZaliczkiPIT38Frame(QWidget* Parent) : TZeznawikZaliczkiArt44ust1bFrame(Parent) {}

TZeznawikZaliczkiPIT38Item* TZeznawikZaliczkiPIT38Frame::Item() const {
  return dynamic_cast<TZeznawikZaliczkiPIT38Item*>(ZeznawikItem());
}

// The empty braces make all thirteen entries null.
TZaliczkiArt44ust1bMiesiace TZeznawikZaliczkiPIT38Frame::Fields() const {
  TZeznawikZaliczkiPIT38Item* item = Item();
  return item ? item->PodatekArt44ust1b : TZaliczkiArt44ust1bMiesiace{};
}

void RegisterZeznawikZaliczkiPIT38() { RegisterZeznawikTopicOf<TZeznawikZaliczkiPIT38Collection>(kClassName); }

void UnregisterZeznawikZaliczkiPIT38() { UnregisterZeznawikTopic(kClassName); }
