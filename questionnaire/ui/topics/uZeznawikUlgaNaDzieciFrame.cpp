/*
 * Edits the child relief of the taxpayer and the spouse and keeps the list of children that goes
 * with it. The item turns a model node into fields, a child collection and an additional-refund
 * item; the frame binds its check boxes to those fields and shows either the child-count buttons
 * or the settings, depending on whether there are children. New children are made by the model
 * first and then mirrored in the collection. Accept and Cancel handle the topic before its
 * children and end by destroying the children's collection frame. The item keeps two child counts,
 * one to detect changes and one to tell saved children from added ones.
 */
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"

#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciDodatkowyZwrotFrame.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include "formview/uColorUtils.h"
#include "formview/uComponents.h"

#include <QEvent>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TLabel;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

// Key under which the topic is registered; unregistering must use the same string.
const QString kClassName = QStringLiteral("TUlgaNaDzieciZeznawikCollection");
const QString kCrLf = QStringLiteral("\r\n");

// Gives the conditional expressions below a first branch of type TIntf<IZezField>, to which their
// nullptr branch converts, whatever interface type the getter returns.
TIntf<IZezField> AsField(const auto& p) { return TIntf<IZezField>(p); }

// Makes half of one person's six fields: the three calculation methods when Sposob is true, else
// the three income conditions. The split lets CreateFields alternate between the persons. With a
// null P the fields are still made, each around an empty interface.
void MakeOsoba(TZeznawikItem* Item, const TIntf<IUlgaNaDzieciPodatnik>& P, TUlgaNaDzieciOsobaFields& F, bool Sposob) {
  auto make = [Item](const TIntf<IZezField>& f) { return TZeznawikBaseClass::Make<TZeznawikField>(Item, f); };
  if (Sposob) {
    F.SposobObliczaniaSamodzielnie = make(P ? AsField(P->GetSposobObliczaniaSamodzielnie()) : nullptr);
    F.SposobObliczaniaPrzezProgramMiesiace = make(P ? AsField(P->GetSposobObliczaniaPrzezProgramMiesiace()) : nullptr);
    F.SposobObliczaniaPrzezProgram = make(P ? AsField(P->GetSposobObliczaniaPrzezProgram()) : nullptr);
  } else {
    F.DochodMalzonkowWZwiazkuPrzezCalyRok = make(P ? AsField(P->GetDochodMalzonkowWZwiazkuPrzezCalyRok()) : nullptr);
    F.DochodOsSamotnieWychowujacejDziecko = make(P ? AsField(P->GetDochodOsSamotnieWychowujacejDziecko()) : nullptr);
    F.DochodOsNiePozostajacejWZwiazku = make(P ? AsField(P->GetDochodOsNiePozostajacejWZwiazku()) : nullptr);
  }
}

// Lists one person's six fields so that a setting can be applied to them in a loop. Both MakeOsoba
// passes must have run before, as an entry not yet made is a null pointer here.
std::vector<TZeznawikField*> OsobaFields(const TUlgaNaDzieciOsobaFields& F) {
  return {F.SposobObliczaniaSamodzielnie,        F.SposobObliczaniaPrzezProgramMiesiace,
          F.SposobObliczaniaPrzezProgram,        F.DochodMalzonkowWZwiazkuPrzezCalyRok,
          F.DochodOsSamotnieWychowujacejDziecko, F.DochodOsNiePozostajacejWZwiazku};
}

// The word-wrapped caption of a check box whose text is too long for its
// column: a click on it is a click on the box, and it is greyed with it.
class TBoxCaption : public QLabel {
 public:
  TBoxCaption(QCheckBox* Box, const QString& Text, QWidget* Parent)
      : QLabel(Text, Parent), FBox(Box), FBoxObject(Box) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setBuddy(Box);
    // The caption is not a child of the box, so it learns of the box being enabled or disabled
    // only by watching its events.
    Box->installEventFilter(this);
    // The filter reports later changes only, so the state at construction is copied once.
    setEnabled(Box->isEnabled());
  }

 protected:
  // Uses click() rather than setting the state, so that the box toggles and emits its signals as
  // if it had been pressed itself. A box that is gone or disabled is left alone.
  void mouseReleaseEvent(QMouseEvent* Event) override {
    QLabel::mouseReleaseEvent(Event);
    if (FBox && FBox->isEnabled()) FBox->click();
  }
  // The box's events reach here until its last base destructor has run, so
  // the box is compared by address only and taken as a check box through
  // its meta-object, which no longer says QCheckBox while it is destroyed.
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    if (Event->type() == QEvent::EnabledChange && Watched == FBoxObject)
      if (auto* box = qobject_cast<QCheckBox*>(Watched)) setEnabled(box->isEnabled());
    return QLabel::eventFilter(Watched, Event);
  }

 private:
  // Cleared by Qt when the box is destroyed, so a click on a caption that outlives it does
  // nothing.
  QPointer<QCheckBox> FBox;
  const QObject* FBoxObject;
};

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TUlgaNaDzieciZeznawikCollection::TUlgaNaDzieciZeznawikCollection(TZeznawikBaseClass* Owner,
                                                                 const TIntf<IZezCollection>& Collection,
                                                                 const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// Marks the item as new, which makes CancelButtonClick remove it altogether instead of restoring
// it. The mark goes when the topic frame is accepted.
TZeznawikItem* TUlgaNaDzieciZeznawikCollection::CreateNewItem() {
  TZeznawikItem* item = TZeznawikTopicCollectionOf::CreateNewItem();
  if (auto* ulga = dynamic_cast<TUlgaNaDzieciZeznawikItem*>(item)) ulga->SetIsNew(true);
  return item;
}

// --- item ---------------------------------------------------------------------------------------------

TUlgaNaDzieciZeznawikItem::TUlgaNaDzieciZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FUlgaNaDzieci(Supports<IUlgaNaDzieci>(Node)) {}

// The additional-refund item is held by a plain pointer outside the collections, so it is freed
// here, before this item lets go of the node's interface.
TUlgaNaDzieciZeznawikItem::~TUlgaNaDzieciZeznawikItem() {
  if (FUlgaNaDzieciZeznawikDodatkowyZwrotItem) {
    FUlgaNaDzieciZeznawikDodatkowyZwrotItem->Free();
    FUlgaNaDzieciZeznawikDodatkowyZwrotItem = nullptr;
  }
  FUlgaNaDzieci.reset();
}

// Makes thirteen fields in a fixed order: the split between the spouses, the taxpayer's and the
// spouse's calculation methods, then the taxpayer's and the spouse's income conditions (1 + 3 + 3
// + 3 + 3). A node without the child-relief interface gives the same fields around empty
// interfaces, so the frame can bind either way.
void TUlgaNaDzieciZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // RemoveIntf drops the interface taken by the constructor, so it is asked for again from the
  // node the item has now.
  FUlgaNaDzieci = Supports<IUlgaNaDzieci>(ZezNode());
  const TIntf<IUlgaNaDzieci>& u = FUlgaNaDzieci;
  FKwotaDzielonaMiedzyMalzonkow = Make<TZeznawikField>(this, u ? AsField(u->GetKwotaDzielonaMiedzyMalzonkow()) : nullptr);
  const TIntf<IUlgaNaDzieciPodatnik> p = u ? u->GetPodatnik() : nullptr;
  const TIntf<IUlgaNaDzieciPodatnik> m = u ? u->GetMalzonek() : nullptr;
  MakeOsoba(this, p, FPodatnik, true);
  MakeOsoba(this, m, FMalzonek, true);
  MakeOsoba(this, p, FPodatnik, false);
  MakeOsoba(this, m, FMalzonek, false);
  // Has to follow both passes for the spouse: after the first one the three income entries are
  // still unset and SetKogo would be called on null.
  for (TZeznawikField* f : OsobaFields(FMalzonek)) f->SetKogo(kdMal);
  // Made on the first call only. RemoveIntf leaves this item in place and AssignIntf hands it the
  // new node, so a second call must not replace it, or the first one would never be freed by the
  // destructor. It works on the same node as the topic.
  if (!FUlgaNaDzieciZeznawikDodatkowyZwrotItem) {
    FUlgaNaDzieciZeznawikDodatkowyZwrotItem = Make<TUlgaNaDzieciZeznawikDodatkowyZwrotItem>(this, ZezNode());
    FUlgaNaDzieciZeznawikDodatkowyZwrotItem->SetShowModalForm(true);
  }
}

// Clears the item's own references before the base drops the node, so that no field pointer of the
// old node stays behind. The additional-refund item is deliberately not among them, since it lives
// until the destructor.
void TUlgaNaDzieciZeznawikItem::RemoveIntf() {
  FUlgaNaDzieci.reset();
  FKwotaDzielonaMiedzyMalzonkow = nullptr;
  FPodatnik = {};
  FMalzonek = {};
  TZeznawikTopicItem::RemoveIntf();
}

// Makes the child collection even when the node has no child-relief interface, then around an
// empty one. Dzieci() takes the front collection, so this must stay the first one made.
void TUlgaNaDzieciZeznawikItem::CreateCollections() {
  TZeznawikTopicItem::CreateCollections();
  Make<TUlgaNaDzieciDzieckoZeznawikCollection>(
      this, FUlgaNaDzieci ? TIntf<IZezCollection>(FUlgaNaDzieci->GetDzieci()) : TIntf<IZezCollection>());
}

// Null when there are no collections yet or the front one is of another type; callers have to
// check.
TUlgaNaDzieciDzieckoZeznawikCollection* TUlgaNaDzieciZeznawikItem::Dzieci() const {
  return ZeznawikCollections().empty()
             ? nullptr
             : dynamic_cast<TUlgaNaDzieciDzieckoZeznawikCollection*>(ZeznawikCollections().front());
}

// Moves the item to another node, together with the additional-refund item and the children. A
// node that is not a child relief is refused before anything changes.
void TUlgaNaDzieciZeznawikItem::AssignIntf(const TIntf<IZezNode>& Node) {
  TIntf<IUlgaNaDzieci> u = Supports<IUlgaNaDzieci>(Node);
  if (!u) return;
  TZeznawikTopicItem::AssignIntf(Node);
  // Goes on only if the base really took the node; otherwise the refund item and the children
  // would point to a different node than the topic itself.
  if (ZezNode() != Node) return;
  if (FUlgaNaDzieciZeznawikDodatkowyZwrotItem) FUlgaNaDzieciZeznawikDodatkowyZwrotItem->AssignIntf(Node);
  if (TUlgaNaDzieciDzieckoZeznawikCollection* c = Dzieci()) c->AssignIntf(TIntf<IZezNode>(u->GetDzieci()));
}

TZeznawikFrameClass TUlgaNaDzieciZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikUlgaNaDzieciFrame(Parent); };
}

// Takes the number of children at the time the frame is made as the baseline for IsChildsModified.
// With 2 children then and a third added later, 3 differs from 2 and the topic counts as modified,
// even if no field was touched.
void TUlgaNaDzieciZeznawikItem::AfterCreateFrame() {
  TZeznawikTopicItem::AfterCreateFrame();
  FChildsCount = Dzieci() ? Dzieci()->Count() : 0;
}

// True when the number of children differs from the baseline or one of them reports a change of
// its own. The count is compared first because a removed child is no longer there to report
// anything.
bool TUlgaNaDzieciZeznawikItem::IsChildsModified() const {
  TUlgaNaDzieciDzieckoZeznawikCollection* c = Dzieci();
  if (!c) return false;
  if (c->Count() != FChildsCount) return true;
  for (TZeznawikItem* child : c->ZeznawikItems())
    if (child->IsModified()) return true;
  return false;
}

// Shows the topic's accept and cancel bar when the topic or a child is modified, then hides the
// bars of the children, so that a single bar is left. A child without a frame is passed over.
void TUlgaNaDzieciZeznawikItem::OnFieldChanged(TZeznawikField*) {
  if (ZeznawikFrame()) ZeznawikFrame()->SetAcceptCancelContentVisible(IsModified() || IsChildsModified());
  if (TUlgaNaDzieciDzieckoZeznawikCollection* c = Dzieci())
    for (TZeznawikItem* child : c->ZeznawikItems())
      if (child->ZeznawikFrame()) child->ZeznawikFrame()->SetAcceptCancelContentVisible(false);
}

// Counts the children that are not new. DeleteNotSavedChilds uses the result as the index of the
// first child to remove, which holds only while the added children stand after the saved ones. It
// has to be called again whenever the new marks are cleared.
void TUlgaNaDzieciZeznawikItem::SaveChildsCount() {
  FSavedChildsCount = 0;
  if (TUlgaNaDzieciDzieckoZeznawikCollection* c = Dzieci())
    for (int i = 0; i < c->Count(); ++i)
      if (TUlgaNaDzieciDzieckoZeznawikItem* child = c->Dziecko(i); child && !child->IsNew()) ++FSavedChildsCount;
}

// Children still marked as new are left out of the count taken here; AcceptCancel counts again
// once it has cleared their marks.
void TUlgaNaDzieciZeznawikItem::SaveAsText() {
  TZeznawikTopicItem::SaveAsText();
  SaveChildsCount();
}

// Removes the children past the saved count, from the last one backwards, so that the indexes
// still to be visited do not shift. With 5 children and 3 saved it removes index 4, then 3; with 5
// saved the loop does not run.
void TUlgaNaDzieciZeznawikItem::DeleteNotSavedChilds() {
  TUlgaNaDzieciDzieckoZeznawikCollection* c = Dzieci();
  if (!c) return;
  const int last = c->Count() - 1;
  const int first = FSavedChildsCount;
  for (int i = last; i >= first; --i) {
    // The count is read anew at each step, as an earlier removal may have shortened the collection
    // further than by the one child.
    if (i >= c->Count()) continue;
    TZeznawikItem* child = c->Item(i);
    // Delete works on the live object, so Free comes last and the pointer must not be used after
    // it.
    child->Delete();
    child->Free();
  }
}

// The added children go first, so that the base restores a topic that holds only the saved ones.
void TUlgaNaDzieciZeznawikItem::LoadAsText() {
  DeleteNotSavedChilds();
  TZeznawikTopicItem::LoadAsText();
}

// Adds 1 to 5 children, since the upper bound of bounded() is exclusive. Without a frame of this
// type only the base part runs.
void TUlgaNaDzieciZeznawikItem::Test() {
  TZeznawikTopicItem::Test();
  if (auto* frame = dynamic_cast<TZeznawikUlgaNaDzieciFrame*>(ZeznawikFrame()))
    frame->AddChilds(QRandomGenerator::global()->bounded(1, 6));
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikUlgaNaDzieciFrame::TZeznawikUlgaNaDzieciFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // A starting size; its width is what the texts are first wrapped to when the constructor ends
  // with UpdateFrameHeight.
  resize(640, 300);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(0, 3, 0, 0);
  body->setSpacing(3);
  // Numbers the boxes in the order they are made: the split box gets 1, the taxpayer's boxes 2 to
  // 7 and the spouse's 8 to 13. Making a box earlier or later shifts the tags after it.
  int tag = 0;
  auto check = [&](QWidget* Parent, const QString& Name, const QString& Caption) {
    auto* b = new TCheckBox(Parent);
    b->setObjectName(Name);
    b->setText(Caption);
    b->setProperty("Tag", ++tag);
    // Lets the frame's eventFilter see the box receive the focus, on which it rearranges the
    // accept and cancel bars.
    b->installEventFilter(this);
    return b;
  };

  // The note on the cases the program cannot compute and the split box.
  UlgaTopLayout = new QWidget(FBody);
  UlgaTopLayout->setObjectName(QStringLiteral("UlgaTopLayout"));
  auto* top = new QVBoxLayout(UlgaTopLayout);
  top->setContentsMargins(10, 2, 10, 2);
  Label2 = new TLabel(UlgaTopLayout);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  Label2->setText(QStringLiteral("UWAGA: przypadki uniemożliwiające obliczenie ulgi prorodzinnej przez program  "));
  top->addWidget(Label2);
  auto* layout1 = new QHBoxLayout;
  KwotaDzielonaMiedzyMalzonkow = check(UlgaTopLayout, QStringLiteral("KwotaDzielonaMiedzyMalzonkow"),
                                       QStringLiteral("Wspólną kwotę ulgi dziel pomiędzy małżonków PO POŁOWIE"));
  layout1->addWidget(KwotaDzielonaMiedzyMalzonkow);
  HelpButton1 = new TZwkSpeedButton(UlgaTopLayout);
  HelpButton1->setObjectName(QStringLiteral("HelpButton1"));
  layout1->addWidget(HelpButton1);
  Label1 = new TLabel(UlgaTopLayout);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  Label1->setText(QStringLiteral("więcej >"));
  layout1->addWidget(Label1);
  layout1->addStretch(1);
  top->addLayout(layout1);
  body->addWidget(UlgaTopLayout);

  // The persons' columns.
  UlgaMiddleLayout = new QWidget(FBody);
  UlgaMiddleLayout->setObjectName(QStringLiteral("UlgaMiddleLayout"));
  auto* mid = new QGridLayout(UlgaMiddleLayout);
  mid->setContentsMargins(10, 2, 10, 2);
  mid->setVerticalSpacing(2);
  // Builds one person's column of the grid. Row 0 holds the header and row 1 the title of the
  // calculation methods; the loop below fills rows 2 to 4 with the method boxes, 5 and 6 with the
  // two condition labels and 7 to 9 with the income boxes. The label names are passed in because,
  // unlike those of the boxes, they do not follow from the prefix.
  auto osoba = [&](TUlgaNaDzieciOsobaControls& C, const QString& Prefix, const QString& Header, const char* HeaderName,
                   const char* SposobName, const char* WarunkiName, const char* DochodName, int Column) {
    C.Header = ZeznawikPlainLabel(Header, UlgaMiddleLayout, true, true);
    C.Header->setObjectName(QLatin1String(HeaderName));
    mid->addWidget(C.Header, 0, Column);
    QLabel* sposob =
        ZeznawikPlainLabel(QStringLiteral("Sposób obliczania ulgi na dzieci"), UlgaMiddleLayout, false, true);
    sposob->setObjectName(QLatin1String(SposobName));
    mid->addWidget(sposob, 1, Column);
    C.SposobObliczaniaSamodzielnie =
        check(UlgaMiddleLayout, Prefix + QStringLiteral("SposobObliczaniaSamodzielnie"), QStringLiteral("samodzielnie"));
    C.SposobObliczaniaPrzezProgramMiesiace =
        check(UlgaMiddleLayout, Prefix + QStringLiteral("SposobObliczaniaPrzezProgramMiesiace"),
              QStringLiteral("przez program na podst. ilości pełnych miesięcy"));
    C.SposobObliczaniaPrzezProgram =
        check(UlgaMiddleLayout, Prefix + QStringLiteral("SposobObliczaniaPrzezProgram"),
              QStringLiteral("przez program j.w. oraz wszystkie PIT-y małżonków / opiekunów dołączono do rozliczenia"));
    QLabel* warunki = ZeznawikPlainLabel(QStringLiteral("Dodatkowe warunki odliczenia ulgi na jedno dziecko "),
                                         UlgaMiddleLayout, false, true);
    warunki->setObjectName(QLatin1String(WarunkiName));
    QLabel* dochod =
        ZeznawikPlainLabel(QStringLiteral("Dochód po odliczeniu składek ZUS/KRUS:"), UlgaMiddleLayout, false, true);
    dochod->setObjectName(QLatin1String(DochodName));
    C.DochodMalzonkowWZwiazkuPrzezCalyRok =
        check(UlgaMiddleLayout, Prefix + QStringLiteral("DochodMalzonkowWZwiazkuPrzezCalyRok"),
              QStringLiteral("\"łączny\" - małżonków będących w związku małż. przez cały rok nie przekracza kwoty "
                             "112 tys. zł"));
    C.DochodOsSamotnieWychowujacejDziecko =
        check(UlgaMiddleLayout, Prefix + QStringLiteral("DochodOsSamotnieWychowujacejDziecko"),
              QStringLiteral("os. samotnie wychowującej dziecko nie przekracza 112 tys. zł"));
    C.DochodOsNiePozostajacejWZwiazku =
        check(UlgaMiddleLayout, Prefix + QStringLiteral("DochodOsNiePozostajacejWZwiazku"),
              QStringLiteral("os. niebędącej w związku małż., (także przez część roku) nie przekracza kwoty 56 tys. zł"));
    int row = 2;
    // Labels and boxes are listed together in display order, which gives the row numbers. A label
    // goes into the grid as it is; a box is put on a line of its own with a separate caption.
    for (QWidget* w : std::initializer_list<QWidget*>{
             C.SposobObliczaniaSamodzielnie, C.SposobObliczaniaPrzezProgramMiesiace, C.SposobObliczaniaPrzezProgram,
             warunki, dochod, C.DochodMalzonkowWZwiazkuPrzezCalyRok, C.DochodOsSamotnieWychowujacejDziecko,
             C.DochodOsNiePozostajacejWZwiazku}) {
      auto* b = qobject_cast<QCheckBox*>(w);
      if (!b) {
        mid->addWidget(w, row++, Column);
        continue;
      }
      // The caption wraps beside the box.
      auto* line = new QHBoxLayout;
      line->setContentsMargins(8, 0, 0, 0);
      line->setSpacing(2);
      // The text is read before the box is emptied. It then serves as the accessible name too, as
      // a screen reader would otherwise find a box without a text.
      const QString caption = b->text();
      b->setText(QString());
      b->setAccessibleName(caption);
      auto* label = new TBoxCaption(b, caption, UlgaMiddleLayout);
      label->setObjectName(b->objectName() + QStringLiteral("Caption"));
      // Keeps the box beside the first line of a caption that wraps over several.
      line->addWidget(b, 0, Qt::AlignTop);
      line->addWidget(label, 1);
      mid->addLayout(line, row++, Column);
    }
  };
  osoba(Podatnik, QStringLiteral("Podatnik"), QStringLiteral("Podatnik"), "Label11", "Label3", "Label5", "Label8", 0);
  osoba(Malzonek, QStringLiteral("Malzonek"), QStringLiteral("Małżonek"), "Label7", "Label4", "Label6", "Label9", 1);
  // Equal stretch shares the spare width evenly between the two persons, however long their texts
  // are.
  mid->setColumnStretch(0, 1);
  mid->setColumnStretch(1, 1);
  body->addWidget(UlgaMiddleLayout);

  // The additional refund's button.
  UlgaButtonLayout = new QWidget(FBody);
  UlgaButtonLayout->setObjectName(QStringLiteral("UlgaButtonLayout"));
  auto* buttons = new QHBoxLayout(UlgaButtonLayout);
  buttons->setContentsMargins(10, 2, 10, 4);
  auto* rect = new TZeznawikGradientPanel(UlgaButtonLayout);
  rect->setObjectName(QStringLiteral("DodatkowyZwrotRectangle"));
  auto* rectLayout = new QHBoxLayout(rect);
  rectLayout->setContentsMargins(2, 2, 2, 2);
  DodatkowyZwrotButton = new TZwkSpeedButton(rect);
  DodatkowyZwrotButton->setObjectName(QStringLiteral("DodatkowyZwrotButton"));
  DodatkowyZwrotButton->setText(QStringLiteral("Dodatkowy zwrot z tytułu ulgi na dzieci"));
  DodatkowyZwrotButton->setAutoRaise(true);
  DodatkowyZwrotButton->OnClick = [this] { DodatkowyZwrotButtonClick(); };
  rectLayout->addWidget(DodatkowyZwrotButton);
  buttons->addWidget(rect);
  buttons->addStretch(1);
  body->addWidget(UlgaButtonLayout);

  // The count buttons.
  UlgaIloscDzieciLayout = new QWidget(FBody);
  UlgaIloscDzieciLayout->setObjectName(QStringLiteral("UlgaIloscDzieciLayout"));
  auto* ilosc = new QHBoxLayout(UlgaIloscDzieciLayout);
  ilosc->setContentsMargins(10, 4, 10, 4);
  ilosc->setSpacing(4);
  Label10 = ZeznawikPlainLabel(QStringLiteral("Ilość dzieci do odliczenia ulgi:"), UlgaIloscDzieciLayout, false, true);
  Label10->setWordWrap(false);
  Label10->setObjectName(QStringLiteral("Label10"));
  ilosc->addWidget(Label10);
  // The numbers in these names jump from 2 to 4, so they are listed rather than built from the
  // button's number.
  const char* const rectangles[kWiecejDzieci] = {"Rectangle2",  "Rectangle4",  "Rectangle5",  "Rectangle6",
                                                 "Rectangle7",  "Rectangle8",  "Rectangle9",  "Rectangle10",
                                                 "Rectangle11", "Rectangle12", "Rectangle13"};
  // Each button asks for as many children as its number. The last one reads differently but works
  // the same way, passing kWiecejDzieci as the count.
  for (int n = 1; n <= kWiecejDzieci; ++n) {
    auto* r = new TZeznawikGradientPanel(UlgaIloscDzieciLayout);
    r->setObjectName(QLatin1String(rectangles[n - 1]));
    auto* rl = new QHBoxLayout(r);
    rl->setContentsMargins(1, 1, 1, 1);
    auto* b = FSpeedButtons[n - 1] = new TZwkSpeedButton(r);
    b->setObjectName(QStringLiteral("SpeedButton%1").arg(n));
    b->setText(n == kWiecejDzieci ? QStringLiteral("więcej dzieci >") : QString::number(n));
    b->setAutoRaise(true);
    // The number is captured by value: the click comes long after the loop variable is gone.
    b->OnClick = [this, n] { AddChilds(n); };
    rl->addWidget(b);
    ilosc->addWidget(r);
  }
  ilosc->addStretch(1);
  body->addWidget(UlgaIloscDzieciLayout);

  // The information texts and the help.
  Label1->SetAdditionalInfoLink(
      QStringList{QStringLiteral("Jeśli odliczenie ulgi na dziecko(-i) dotyczy łącznie:"),
                  QStringLiteral("- obojga rodziców,"), QStringLiteral("- opiekunów prawnych,"),
                  QStringLiteral("- rodziców zastępczych pozostających w związku małżeńskim"),
                  QStringLiteral("kwotę tą ww. osoby mogą odliczyć od podatku w częściach równych lub w dowolnej "
                                 "proporcji przez nich ustalonej."),
                  QStringLiteral("Kwadrat należy zaznaczyć w przypadku, gdy wspólną kwotę odliczenia program ma "
                                 "podzielić w części równej pomiędzy małżonków (po połowie); brak zaznaczenia oznacza "
                                 "podział wspólnej kwoty ulgi w dowolnej proporcji.")}
          .join(kCrLf));
  Label2->SetAdditionalInfoLink(
      QStringList{
          QStringLiteral("Przypadki uniemożliwiające automatyczne (przez program) obliczenie ulgi prorodzinnej:"),
          QStringLiteral("- przynajmniej w jednym miesiącu pełniono różne formy opieki (tzn. stosuje się dzienny "
                         "sposób naliczania kwoty ulgi);"),
          QStringLiteral("- osoba(-y) ze związku małżeńskiego sprawuje(-ą) wspólnie opiekę z inną osobą niż jej "
                         "małżonek - dotyczy przypadku OSOBNEGO rozliczenia małżonków, dla których istnieją oddzielne "
                         "PIT/O załączone do ich oddzielnych PIT-36 / PIT-37;"),
          QStringLiteral("- w rozliczeniu wspólnym małżonków, jeżeli ma zastosowanie różny limit dot. kryterium "
                         "odliczenia ulgi na jedno dziecko - dotyczy przypadku rozliczenia małżonków RAZEM."),
          QStringLiteral("UWAGA: w sytuacji, gdy okresy opieki małżonków nie pokrywają się dane dot. dzieci w części E "
                         "należy podać w kolejności \"pojawienia się\" dziecka w rodzinie - dotyczy przypadku "
                         "OSOBNEGO rozliczenia małżonków, dla których istnieją oddzielne PIT/O załączone do ich "
                         "oddzielnych PIT-36 / PIT-37 oraz dotyczy przypadku rozliczenia małżonków RAZEM.")}
          .join(kCrLf));
  HelpButton1->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                           QStringLiteral("PITO.Podatnik.PITO_UlgaNaDzieci.Kwota"));
  const QImage info = FormViewIcon(QStringLiteral("Info"));
  // Without the icon the button would be blank, so it falls back to a letter.
  if (!info.isNull()) HelpButton1->AssignBitmap(info);
  else HelpButton1->setText(QStringLiteral("i"));
  // Comes last because the height is measured from the layouts built above.
  UpdateFrameHeight();
}

// The children's frames belong to their collections and not to this frame, so they have to be
// taken down explicitly with it.
TZeznawikUlgaNaDzieciFrame::~TZeznawikUlgaNaDzieciFrame() { DestroyCollectionFrames(ZeznawikItem()); }

void TZeznawikUlgaNaDzieciFrame::DestroyCollectionFrames(TZeznawikItem* Item) {
  if (!Item) return;
  for (TZeznawikCollection* c : Item->ZeznawikCollections()) c->DestroyCollectionFrame();
}

// Notes the old item before the base replaces it, since afterwards its collections could no longer
// be reached from here. The children's frames are destroyed only when the frame is left without an
// item, not when it changes over to another one.
void TZeznawikUlgaNaDzieciFrame::SetZeznawikItem(TZeznawikItem* Item) {
  TZeznawikItem* old = ZeznawikItem();
  TZeznawikBaseFrame::SetZeznawikItem(Item);
  if (!Item && old) DestroyCollectionFrames(old);
}

TUlgaNaDzieciZeznawikItem* TZeznawikUlgaNaDzieciFrame::Item() const {
  return dynamic_cast<TUlgaNaDzieciZeznawikItem*>(ZeznawikItem());
}

// The topic's thirteen boxes, the split box and six for each person. The event filter uses the
// list to tell them from other check boxes.
std::vector<TCheckBox*> TZeznawikUlgaNaDzieciFrame::CheckBoxes() const {
  std::vector<TCheckBox*> v{KwotaDzielonaMiedzyMalzonkow};
  for (const TUlgaNaDzieciOsobaControls* c : {&Podatnik, &Malzonek})
    v.insert(v.end(), {c->SposobObliczaniaSamodzielnie, c->SposobObliczaniaPrzezProgramMiesiace,
                       c->SposobObliczaniaPrzezProgram, c->DochodMalzonkowWZwiazkuPrzezCalyRok,
                       c->DochodOsSamotnieWychowujacejDziecko, c->DochodOsNiePozostajacejWZwiazku});
  return v;
}

// Binds the boxes to the item's fields and chooses what is shown. Without children only the count
// buttons appear; from the first child on they give way to the settings, the refund button and the
// children themselves. Without an item the old visibility stays and only the height is fitted.
void TZeznawikUlgaNaDzieciFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TUlgaNaDzieciZeznawikItem* item = Item();
  if (!item) {
    UpdateFrameHeight();
    return;
  }
  KwotaDzielonaMiedzyMalzonkow->SetZeznawikField(item->FKwotaDzielonaMiedzyMalzonkow);
  auto bind = [](TUlgaNaDzieciOsobaControls& C, const TUlgaNaDzieciOsobaFields& F) {
    C.SposobObliczaniaSamodzielnie->SetZeznawikField(F.SposobObliczaniaSamodzielnie);
    C.SposobObliczaniaPrzezProgramMiesiace->SetZeznawikField(F.SposobObliczaniaPrzezProgramMiesiace);
    C.SposobObliczaniaPrzezProgram->SetZeznawikField(F.SposobObliczaniaPrzezProgram);
    C.DochodMalzonkowWZwiazkuPrzezCalyRok->SetZeznawikField(F.DochodMalzonkowWZwiazkuPrzezCalyRok);
    C.DochodOsSamotnieWychowujacejDziecko->SetZeznawikField(F.DochodOsSamotnieWychowujacejDziecko);
    C.DochodOsNiePozostajacejWZwiazku->SetZeznawikField(F.DochodOsNiePozostajacejWZwiazku);
  };
  bind(Podatnik, item->FPodatnik);
  bind(Malzonek, item->FMalzonek);
  uZeznawik::TZeznawik* z = item->Zeznawik();
  // The name is appended directly to the caption; without a controller the caption stands alone.
  Podatnik.Header->setText(QStringLiteral("Podatnik") + (z ? z->ImieNazwisko0005710(kdPod, 38) : QString()));
  Malzonek.Header->setText(QStringLiteral("Małżonek") + (z ? z->ImieNazwisko0005710(kdMal, 38) : QString()));
  TUlgaNaDzieciDzieckoZeznawikCollection* dzieci = item->Dzieci();
  const bool full = dzieci && dzieci->Count() > 0;
  UlgaTopLayout->setVisible(full);
  UlgaMiddleLayout->setVisible(full);
  UlgaButtonLayout->setVisible(full);
  UlgaIloscDzieciLayout->setVisible(!full);
  if (dzieci) dzieci->SetVisible(full);
  // Follows the visibility changes, because the height depends on which layouts are shown.
  UpdateFrameHeight();
}

// The width is noted before the body is fitted: a resize event raised by the new height then finds
// the width unchanged in resizeEvent and does not start the fitting again.
void TZeznawikUlgaNaDzieciFrame::UpdateFrameHeight() {
  // The top bar, the layouts shown (wrapped to the frame's width) and the
  // accept and cancel bar when it shows.
  FLaidOutWidth = width();
  FitBody(FBody, TBodyHeight::ForWidth);
}

// A new width can wrap the texts differently, so the whole height is worked out again. When only
// the height changed, the body is just placed in the room left.
void TZeznawikUlgaNaDzieciFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  if (width() != FLaidOutWidth) {
    UpdateFrameHeight();
    return;
  }
  const int bar = AcceptCancelContentVisible() ? AcceptCancelContent()->height() : 0;
  // With a height of 300, a top bar of 24 and an accept and cancel bar of 30 the body gets 246. A
  // frame shorter than its bars gives 0 instead of a negative height.
  PlaceBody(FBody, std::max(0, height() - ShownTopBarHeight() - bar));
}

// When one of the topic's own boxes takes the focus, the accept and cancel bars are set anew. The
// event is not consumed; it goes on to the base and to the box.
bool TZeznawikUlgaNaDzieciFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::FocusIn && ZeznawikItem())
    if (auto* b = dynamic_cast<TCheckBox*>(Watched)) {
      const std::vector<TCheckBox*> boxes = CheckBoxes();
      if (std::find(boxes.begin(), boxes.end(), b) != boxes.end()) UpdateChildsAcceptCancel();
    }
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}

// Adds children in one go: the model makes the nodes, the collection mirrors them, and each gets a
// frame. Control updates and focus changes are locked meanwhile, so that the refresh happens once
// at the end and not for each child.
void TZeznawikUlgaNaDzieciFrame::AddChilds(int Count) {
  TUlgaNaDzieciZeznawikItem* item = Item();
  if (!item) return;
  uZeznawik::TZeznawik* z = Controller();
  // An override cursor needs a GUI application; under a plain QCoreApplication the cursor is left
  // alone.
  const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  // The earlier lock states are kept and put back later, so that a caller who already holds a lock
  // does not lose it here.
  const bool oldFocus = z ? z->LockSetFocusFirstControl : false;
  const bool oldUpdate = z ? z->LockUpdateControls() : false;
  if (z) {
    z->LockSetFocusFirstControl = true;
    z->SetLockUpdateControls(true);
  }
  // The frame may go with the refresh; the last steps need it alive.
  QPointer<TZeznawikUlgaNaDzieciFrame> self(this);
  // Runs on every way out, including the early returns below. The update lock is lifted first and
  // the controls refreshed while the focus lock still holds, so the refresh does not move the
  // focus; only then is that lock restored and the first control focused.
  const auto restore = qScopeGuard([&] {
    if (z) {
      z->SetLockUpdateControls(oldUpdate);
      z->UpdateControls();
      z->LockSetFocusFirstControl = oldFocus;
    }
    if (self) self->SetFocusFirstControl();
    if (cursor) QGuiApplication::restoreOverrideCursor();
  });
  TIntf<IUlgaNaDzieci> ulga = item->UlgaNaDzieci();
  TIntf<IUlgaNaDzieciDzieckoCol> col = ulga ? ulga->GetDzieci() : nullptr;
  if (!col) return;
  const std::vector<TIntf<IUlgaNaDzieciDziecko>> added = col->AddDzieci(Count);
  TUlgaNaDzieciDzieckoZeznawikCollection* dzieci = item->Dzieci();
  if (!dzieci) return;
  // The nodes are mirrored in the order the model returned them, which keeps both lists in step. A
  // node that yields no item gets no frame.
  for (const TIntf<IUlgaNaDzieciDziecko>& node : added)
    if (TZeznawikItem* child = dzieci->AddItemWidthIntf(TIntf<IZezNode>(node))) child->CreateFrame(nullptr);
}

// Called when a topic box takes the focus. The children's bars are hidden and the topic's own
// shows while the children are modified; the height is fitted again because that bar takes up room
// in the frame.
void TZeznawikUlgaNaDzieciFrame::UpdateChildsAcceptCancel() {
  TUlgaNaDzieciZeznawikItem* item = Item();
  if (!item) return;
  SetAcceptCancelContentVisible(item->IsChildsModified());
  UpdateFrameHeight();
  if (TUlgaNaDzieciDzieckoZeznawikCollection* c = item->Dzieci())
    for (TZeznawikItem* child : c->ZeznawikItems())
      if (child->ZeznawikFrame()) child->ZeznawikFrame()->SetAcceptCancelContentVisible(false);
}

// Saves or reloads each child after the topic itself has been handled, then takes the children's
// frames down. Nothing happens unless the children have a collection frame.
void TZeznawikUlgaNaDzieciFrame::AcceptCancel(bool Save) {
  uZeznawik::TZeznawik* z = Controller();
  const bool old = z ? z->LockZeznawikControlUpdate : false;
  // Holds back control updates while the children's fields are written or reloaded; the guard
  // restores the former state on the early returns too.
  if (z) z->LockZeznawikControlUpdate = true;
  const auto restore = qScopeGuard([&] {
    if (z) z->LockZeznawikControlUpdate = old;
  });
  TUlgaNaDzieciZeznawikItem* item = Item();
  if (!item || item->ZeznawikCollections().empty()) return;
  TUlgaNaDzieciDzieckoZeznawikCollection* dzieci = item->Dzieci();
  if (!dzieci || !dzieci->ZeznawikBaseCollectionFrame()) return;
  // A copy of the list, so that the loop does not depend on the collection staying unchanged while
  // the children are saved or reloaded.
  const std::vector<TZeznawikItem*> children = dzieci->ZeznawikItems();
  for (TZeznawikItem* child : children) {
    if (Save) {
      // Saved with the topic, a child added one by one is no longer new:
      // a later Cancel must not take it for one added since.
      if (auto* dziecko = dynamic_cast<TUlgaNaDzieciDzieckoZeznawikItem*>(child)) dziecko->ClearIsNew();
      child->SaveAsText();
      if (auto* frame = dynamic_cast<TZeznawikUlgaNaDzieciDzieckoFrame*>(child->ZeznawikFrame()))
        frame->SetAcceptedByTopic();
    } else {
      child->LoadAsText();
    }
  }
  // Counted only after the loop has cleared the new marks. With 2 saved children and 1 new one, a
  // count taken before gives 2 and this one 3, which keeps the third from being removed by a later
  // reload.
  if (Save) item->SaveChildsCount();
  // Must come after the loop, which still reaches the children's frames to mark them as accepted.
  dzieci->DestroyCollectionFrame();
}

// Once accepted, the item loses its new mark, so a later Cancel restores it instead of deleting
// it. The children follow after the topic.
void TZeznawikUlgaNaDzieciFrame::AcceptButtonClick() {
  TZeznawikBaseFrame::AcceptButtonClick();
  if (TUlgaNaDzieciZeznawikItem* item = Item()) item->SetIsNew(false);
  AcceptCancel(true);
}

void TZeznawikUlgaNaDzieciFrame::CancelButtonClick() {
  TUlgaNaDzieciZeznawikItem* item = Item();
  if (item && item->IsNew()) {
    // A topic item just made from the menu goes altogether (its frame with it).
    item->Delete();
    item->Free();
    // The frame no longer exists at this point, so neither the base nor AcceptCancel may run on
    // it.
    return;
  }
  TZeznawikBaseFrame::CancelButtonClick();
  AcceptCancel(false);
}

// Opens the additional refund through the item made in CreateFields, which was set there to show
// as a modal form and so needs no parent from this frame.
void TZeznawikUlgaNaDzieciFrame::DodatkowyZwrotButtonClick() {
  TUlgaNaDzieciZeznawikItem* item = Item();
  if (item && item->UlgaNaDzieciZeznawikDodatkowyZwrotItem())
    item->UlgaNaDzieciZeznawikDodatkowyZwrotItem()->CreateFrame(nullptr);
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikUlgaNaDzieci() { RegisterZeznawikTopicOf<TUlgaNaDzieciZeznawikCollection>(kClassName); }

void UnregisterZeznawikUlgaNaDzieci() { UnregisterZeznawikTopic(kClassName); }
