/*
 * Edits the tax paid abroad on business income as a list of amount rows. The item makes one row
 * object per supported entry of the model node, and the frame makes one sub-frame per row and
 * keeps only a plain pointer to it. Rows in turn point to the item's fields, so rows are freed
 * before fields, and after a rebuild the frame has to be bound again. The item is used either in
 * its topic collection or as a temporary item, which also carries the country whose edit should
 * get the focus.
 */
#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaFrame.h"

#include "questionnaire/ui/topics/uZeznawikPodatekZaplaconyZaGranicaKwotyFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {

const QString kClassName = QStringLiteral("TZeznawikPodatekZaplaconyZaGranicaCollection");
const QString kItemClassName = QStringLiteral("TZeznawikPodatekZaplaconyZaGranicaItem");

// A missing widget and a widget without the property both give 0.
int TagOf(const QWidget* W) { return W ? W->property("Tag").toInt() : 0; }

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TZeznawikPodatekZaplaconyZaGranicaCollection::TZeznawikPodatekZaplaconyZaGranicaCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic,
    TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikPodatekZaplaconyZaGranicaItem::TZeznawikPodatekZaplaconyZaGranicaItem(TZeznawikBaseClass* Owner,
                                                                               const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FPodatekZaplaconyZaGranica(Supports<IPodatekZaplaconyZaGranica>(Node)) {}

// The rows go first, while the item they were given a pointer to and its fields still exist.
TZeznawikPodatekZaplaconyZaGranicaItem::~TZeznawikPodatekZaplaconyZaGranicaItem() {
  FreeRows();
  FPodatekZaplaconyZaGranica.reset();
}

// Destroys the rows one at a time from last to first, an order that clear() would not promise.
void TZeznawikPodatekZaplaconyZaGranicaItem::FreeRows() {
  while (!FPodatekZaplaconyZaGranicaItems.empty()) FPodatekZaplaconyZaGranicaItems.pop_back();
}

// Starts from an empty list, so a repeated call replaces the rows instead of doubling them.
// Without a supported node the list simply stays empty.
void TZeznawikPodatekZaplaconyZaGranicaItem::MakeRows() {
  FreeRows();
  FPodatekZaplaconyZaGranica = Supports<IPodatekZaplaconyZaGranica>(ZezNode());
  if (FPodatekZaplaconyZaGranica) {
    const int n = FPodatekZaplaconyZaGranica->GetItemCount();
    // A row keeps the index of its entry in the model, which can differ from its place in the
    // list: if entry 1 of three is not supported, the list holds two rows, made with indexes 0 and
    // 2.
    for (int i = 0; i < n; ++i) {
      TIntf<IPodatekZaplaconyZaGranicaItem> node =
          Supports<IPodatekZaplaconyZaGranicaItem>(FPodatekZaplaconyZaGranica->GetItem(i));
      if (node)
        FPodatekZaplaconyZaGranicaItems.push_back(
            std::make_unique<TZeznawikPodatekZaplaconyZaGranicaKwoty>(i, this, node));
    }
  }
  // Runs after the rows are made, because the fields come into being with them. In a modal form
  // their messages are kept out of the main list.
  for (TZeznawikField* f : ZeznawikFields()) f->SetIsMessageVisibleInMainList(!ShowModalForm());
}

void TZeznawikPodatekZaplaconyZaGranicaItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  TZeznawikLockScope lock(Zeznawik());
  MakeRows();
}

// Makes rows and fields anew from the current node under one lock. Pointers to the old ones are
// invalid afterwards, so a frame that shows this item has to be bound again, as AcceptButtonClick
// does.
void TZeznawikPodatekZaplaconyZaGranicaItem::RebuildRows() {
  TZeznawikLockScope lock(Zeznawik());
  // The rows go before the fields they point to.
  FreeRows();
  DestroyFields();
  MakeRows();
}

// The rows were built on interfaces of the model, so they are released before the item lets go of
// its own.
void TZeznawikPodatekZaplaconyZaGranicaItem::RemoveIntf() {
  FreeRows();
  FPodatekZaplaconyZaGranica.reset();
  TZeznawikTopicItem::RemoveIntf();
}

// Rebuilds only while no frame is attached, since the sub-frames hold plain pointers to the rows
// and would be left with freed ones. An item being destroyed makes no new rows either.
void TZeznawikPodatekZaplaconyZaGranicaItem::UpdateControls() {
  if (!ZeznawikFrame() && ClassState() != acsDestroy) RebuildRows();
  TZeznawikTopicItem::UpdateControls();
}

TZeznawikFrameClass TZeznawikPodatekZaplaconyZaGranicaItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikPodatekZaplaconyZaGranicaFrame(Parent); };
}

// An item outside a collection has no topic caption to rely on and names the person itself. Only
// kdMal gives the spouse's text; any other person, or a missing node, gives the taxpayer's.
QString TZeznawikPodatekZaplaconyZaGranicaItem::GetCaption() {
  if (Collection()) return TZeznawikTopicItem::GetCaption();
  const bool mal = FPodatekZaplaconyZaGranica && FPodatekZaplaconyZaGranica->GetKogo() == kdMal;
  return mal ? QStringLiteral("Podatek zapłacony za granicą - małżonka")
             : QStringLiteral("Podatek zapłacony za granicą - podatnika");
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikPodatekZaplaconyZaGranicaFrame::TZeznawikPodatekZaplaconyZaGranicaFrame(QWidget* Parent)
    : TZeznawikBaseFrame(Parent) {
  resize(600, 120);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 4);
  body->setSpacing(0);
  auto* head = new QHBoxLayout;
  Label1 = ZeznawikPlainLabel(QStringLiteral("Podatek zapłacony za granicą z działalności gospodarczej"), FBody, false,
                              true);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  HelpButton = new uZeznawikControls::TSpeedButton(FBody);
  HelpButton->setText(QStringLiteral("H"));
  head->addWidget(Label1, 1);
  head->addWidget(HelpButton);
  body->addLayout(head);
  Label2 = ZeznawikPlainLabel(QStringLiteral("(przed wprowadzeniem kwoty podatku należy utworzyć moduł zagranicznej "
                                             "działalności gospodarczej dla danego kraju)"),
                              FBody, false, true);
  Label2->setContentsMargins(0, 5, 0, 0);
  body->addWidget(Label2);
  LayoutContent = new QWidget(FBody);
  auto* content = new QVBoxLayout(LayoutContent);
  content->setContentsMargins(0, 0, 0, 0);
  // Stays empty here; ZeznawikItemChanged adds the row frames at the first binding, when the
  // number of rows is known.
  GridPanelLayout1 = new QWidget(LayoutContent);
  auto* grid = new QVBoxLayout(GridPanelLayout1);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  content->addWidget(GridPanelLayout1);
  body->addWidget(LayoutContent);

  HelpButton->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                          QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
  // The letter H set above is the fallback: when the icon is missing, the image is null and the
  // button keeps its text.
  const QImage info = FormViewIcon(QStringLiteral("Info"));
  if (!info.isNull()) HelpButton->AssignBitmap(info);
  HelpButton->SetHint(QStringLiteral("Pomoc merytoryczna"));
}

// Only the list of pointers is emptied. The row frames are children of GridPanelLayout1, and Qt
// deletes them with their parent.
TZeznawikPodatekZaplaconyZaGranicaFrame::~TZeznawikPodatekZaplaconyZaGranicaFrame() {
  FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList.clear();
}

TZeznawikPodatekZaplaconyZaGranicaItem* TZeznawikPodatekZaplaconyZaGranicaFrame::Item() const {
  return dynamic_cast<TZeznawikPodatekZaplaconyZaGranicaItem*>(ZeznawikItem());
}

void TZeznawikPodatekZaplaconyZaGranicaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikPodatekZaplaconyZaGranicaItem* item = Item();
  if (!item) return;
  TopBar()->setVisible(!item->ShowModalForm());
  // The item may have made its rows before it was marked modal.
  for (TZeznawikField* f : item->ZeznawikFields()) f->SetIsMessageVisibleInMainList(!item->ShowModalForm());
  const auto& rows = item->PodatekZaplaconyZaGranicaItems();
  // The row frames are built once and then reused: a rebuild replaces the row objects, and the
  // other branch points the existing frames at the new ones by position. A call without an item
  // returns earlier and does not use up the flag.
  if (FFirstCreate) {
    FFirstCreate = false;
    for (TZeznawikPodatekZaplaconyZaGranicaKwotyFrame* f : FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList) delete f;
    FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList.clear();
    for (const auto& row : rows) {
      auto* f = new TZeznawikPodatekZaplaconyZaGranicaKwotyFrame(GridPanelLayout1);
      f->SetZeznawikPodatekZaplaconyZaGranicaKwoty(row.get());
      f->setObjectName(QString());
      FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList.push_back(f);
      GridPanelLayout1->layout()->addWidget(f);
    }
  } else {
    // The number of rows is that of the first binding; a row the model no
    // longer has leaves its frame unbound.
    for (std::size_t i = 0; i < FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList.size(); ++i)
      FZeznawikPodatekZaplaconyZaGranicaKwotyFrameList[i]->SetZeznawikPodatekZaplaconyZaGranicaKwoty(
          i < rows.size() ? rows[i].get() : nullptr);
  }
  UpdateHeight();
}

void TZeznawikPodatekZaplaconyZaGranicaFrame::UpdateHeight() {
  FitBody(FBody);
}

void TZeznawikPodatekZaplaconyZaGranicaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
}

void TZeznawikPodatekZaplaconyZaGranicaFrame::AcceptButtonClick() {
  // The edit being typed in writes its value while its field still exists;
  // only then are the fields made anew.
  if (uZeznawik::TZeznawik* z = Controller()) z->KillFocusControl();
  if (TZeznawikPodatekZaplaconyZaGranicaItem* item = Item()) {
    item->RebuildRows();
    // Has to follow the rebuild at once, because the row frames still point to the rows just
    // freed.
    ZeznawikItemChanged();
  }
  TZeznawikBaseFrame::AcceptButtonClick();
}

// In a modal form, looks for the first edit whose text is the requested country and stores its tag
// before the base call sets the focus. Without a match the stored tag stays unchanged.
void TZeznawikPodatekZaplaconyZaGranicaFrame::SetFocusFirstControl() {
  TZeznawikPodatekZaplaconyZaGranicaItem* item = Item();
  if (item && item->ShowModalForm()) {
    for (int i = 0; i < FControlList.size(); ++i) {
      auto* edit = dynamic_cast<QLineEdit*>(FControlList[i]);
      if (!edit || edit->text() != item->FocusedKraj) continue;
      // For the flat-rate case the focus moves two controls on, but never to the last control of
      // the list. With 8 controls and the country at 3, control 5 is taken; with the country at 5,
      // 7 < 7 fails and the country edit itself is used.
      const bool liniowka = item->FocusedLiniowka && i + 2 < FControlList.size() - 1;
      FFirstControlFocusTag = TagOf(FControlList[liniowka ? i + 2 : i]);
      break;
    }
  }
  TZeznawikBaseFrame::SetFocusFirstControl();
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikPodatekZaplaconyZaGranica() {
  RegisterZeznawikTopicOf<TZeznawikPodatekZaplaconyZaGranicaCollection>(kClassName);
  // The temporary item gets its country and flat-rate flag right after it is made, before any
  // frame can read them in SetFocusFirstControl.
  uZeznawik::RegisterZeznawikTemporaryItemClass(
      kItemClassName, [](const uZeznawik::TZeznawikTemporaryItemArgs& Args) -> TZeznawikItem* {
        auto* item = TZeznawikBaseClass::Make<TZeznawikPodatekZaplaconyZaGranicaItem>(Args.OwnerItem, Args.Node);
        item->FocusedKraj = Args.Kraj;
        item->FocusedLiniowka = Args.Liniowy;
        return item;
      });
}

// Takes both names because the collection and the temporary item class were registered separately.
void UnregisterZeznawikPodatekZaplaconyZaGranica() {
  UnregisterZeznawikTopic(kClassName, kItemClassName);
}
