/*
 * Shows one person's foldable section menu and carries out the choices made from it. A click on
 * one of the first four section buttons collects the ticked entries into records and hands them,
 * with a callback, to the shared menu host. The choice comes back through that callback and adds a
 * payer's form, adds topic items or selects existing ones in the tree. The fifth button goes
 * straight to the controller without a host. Folding runs on a single animated value, whose steps
 * set the frame's height and show or hide the sections.
 */
#include "questionnaire/ui/uZeznawikMenuFrame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikTree.h"

#include "formview/uAnimatedFloat.h"
#include "formview/uColorUtils.h"
#include "formview/uComponents.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPointer>

#include <cmath>
#include <exception>
#include <iterator>

namespace {

// A function-local static is built on first use, so the host can be set or read from another
// file's static initialiser whatever the start-up order.
std::shared_ptr<uZeznawikMenu::IZeznawikMenuHost>& MenuHost() {
  static std::shared_ptr<uZeznawikMenu::IZeznawikMenuHost> host;
  return host;
}

// The first four identifiers are caught in ZeznawikMenuItemClick before the collections are
// searched, so a collection with a MenuID from 5 to 8 would not be reached by a click.
// kUlgaNaDzieci is looked up like any other topic and differs only once its collection is full.
constexpr TMenuID kPIT11 = 5, kPITR = 6, kPIT11A40A = 7, kPIT8C = 8, kUlgaNaDzieci = 36;

// A collection of kdUndef belongs to both persons, so it is ticked in the taxpayer's and in the
// spouse's menu alike.
bool IsPersons(TZeznawikCollection* c, TKogoDane Kogo) {
  const TKogoDane k = c->MenuKogo();
  return k == Kogo || k == kdUndef;
}

// Anything but kdMal, kdUndef included, counts as the taxpayer.
TKogoDanePIT PersonPIT(TKogoDane Kogo) { return Kogo == kdMal ? kogo_malzonka : kogo_podatnika; }

// Gives null without a controller and also when its tree is of another type, so callers test the
// result once.
TZeznawikTree* TreeOf(uZeznawik::TZeznawik* Z) { return Z ? dynamic_cast<TZeznawikTree*>(Z->ZeznawikTree) : nullptr; }

// AddItem may give no item; then no frame is opened.
void OpenNew(TZeznawikCollection* c) {
  if (TZeznawikItem* item = c->AddItem()) item->CreateFrame(nullptr);
}

}  // namespace

namespace uZeznawikMenu {

IZeznawikMenuHost* ZeznawikMenuHost() { return MenuHost().get(); }
void SetZeznawikMenuHost(std::shared_ptr<IZeznawikMenuHost> Host) { MenuHost() = std::move(Host); }

// kNames is indexed by the enum's value, so its order must follow TZeznawikMenuSection and a new
// section needs a name here. UlgiOdliczenia (2) with kdMal gives "TOdliczeniaMenuFrame_Mal".
QString ZeznawikMenuFrameClass(TZeznawikMenuSection Section, TKogoDane Kogo) {
  static const char* const kNames[] = {"TPrzychodyMenuFrame", "TPrzychodyZagranicaMenuFrame", "TOdliczeniaMenuFrame",
                                       "TZaliczkiMenuFrame"};
  return QString::fromLatin1(kNames[static_cast<int>(Section)]) +
         (Kogo == kdMal ? QStringLiteral("_Mal") : QStringLiteral("_Pod"));
}

// The two sources are independent: a null controller skips the collections and a null tree skips
// the payers' forms. Identifiers are appended without a search for duplicates, so two PIT-11 rows
// give 5 twice.
std::vector<TMenuID> ZeznawikMenuCheckedItems(uZeznawik::TZeznawik* Zeznawik, TZeznawikTree* Tree, TKogoDane Kogo) {
  std::vector<TMenuID> checked;
  if (Zeznawik)
    for (TZeznawikCollection* c : Zeznawik->Collections())
      if (IsPersons(c, Kogo) && c->Count() > 0) checked.push_back(c->MenuID());
  if (!Tree) return checked;
  for (TZeznawikListViewItemInternal* row : Tree->Rows()) {
    if (!row->FormulItem()) continue;
    // A row is the spouse's or else the taxpayer's, so a call with kdUndef matches no form row.
    if ((row->Kogo() == kogo_malzonka ? kdMal : kdPod) != Kogo) continue;
    switch (row->FormularzWejsciowyType()) {
      case uZeznawik::fwtPIT11:
        checked.push_back(kPIT11);
        break;
      case uZeznawik::fwtPITR: {
        // A PIT-R whose parent row is itself a form is attached to that form and is passed over.
        // With no parent, or with a parent that is only a heading, it stands alone and is ticked.
        auto* parent = dynamic_cast<TZeznawikListViewItemInternal*>(row->ParentItem());
        if (!parent || !parent->FormulItem()) checked.push_back(kPITR);
        break;
      }
      case uZeznawik::fwtPIT40:
        checked.push_back(kPIT11A40A);
        break;
      case uZeznawik::fwtPIT8C:
        checked.push_back(kPIT8C);
        break;
      default:
        break;
    }
  }
  return checked;
}

// Payers' forms are dealt with first; other identifiers are looked up among the person's
// collections. An empty collection gets an item even for mi_OpenOrNew, as there is nothing to
// open.
void ZeznawikMenuItemClick(uZeznawik::TZeznawik* Zeznawik, TKogoDane Kogo, TMenuID Id, TMenuItemAction Action) {
  if (!Zeznawik) return;
  try {
    const bool showExisting = Action == mi_OpenOrNew;
    switch (Id) {
      case kPIT11:
        uZeznawik::ZeznawikDodajPIT11(Zeznawik, PersonPIT(Kogo), showExisting);
        return;
      case kPITR:
        uZeznawik::ZeznawikDodajPITR(Zeznawik, PersonPIT(Kogo), showExisting);
        return;
      case kPIT11A40A:
        uZeznawik::ZeznawikDodajPIT40A11A(Zeznawik, PersonPIT(Kogo), showExisting);
        return;
      case kPIT8C:
        uZeznawik::ZeznawikDodajPIT8C(Zeznawik, PersonPIT(Kogo), showExisting);
        return;
      default:
        break;
    }
    TZeznawikCollection* collection = nullptr;
    // The first matching collection decides whether to add or to select, and its limit is the one
    // tested; adding later covers all the matches.
    for (TZeznawikCollection* c : Zeznawik->Collections())
      if (c->MenuID() == Id && IsPersons(c, Kogo)) {
        collection = c;
        break;
      }
    if (!collection) return;
    if (Action == mi_AddNew || collection->Count() == 0) {
      // The limit is tested by inequality: with a MaxCount of 3, a Count of 2 still adds and a
      // Count of 3 does not. A MaxCount that Count never equals sets no limit.
      if (collection->MaxCount() != collection->Count()) {
        // Asked before any frame is closed, so a refusal leaves the open frames and the data as
        // they were.
        if (!Zeznawik->CheckDialog()) return;
        // The loop walks a copy, since closing a frame changes the controller's list. Closing one
        // may also take others with it, so each pointer is looked up in the current list before it
        // is used.
        const QList<TZeznawikBaseFrame*> frames = Zeznawik->ZeznawikFrameList();
        for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
          if (!Zeznawik->ZeznawikFrameList().contains(*it)) continue;
          // A frame with an item is closed through the item; one without is left for the event
          // loop to delete.
          if (TZeznawikItem* item = (*it)->ZeznawikItem())
            item->DestroyFrame();
          else
            (*it)->deleteLater();
        }
        // The list may change while items are added.
        const std::vector<TZeznawikCollection*> all = Zeznawik->Collections();
        // Several collections may share the identifier and the person, and each gets a new item
        // with its frame.
        for (TZeznawikCollection* c : all)
          if (c->MenuID() == Id && IsPersons(c, Kogo)) OpenNew(c);
      } else if (Id == kUlgaNaDzieci && Action == mi_AddNew && collection->Count() > 0) {
        // The collection is full here, so mi_AddNew goes one level down: the new item is added to
        // the first nested collection of the first relief.
        TZeznawikItem* relief = collection->Item(0);
        if (!relief->ZeznawikCollections().empty()) OpenNew(relief->ZeznawikCollections().front());
      }
      return;
    }
    // Only mi_OpenOrNew with at least one item gets this far, so Item(0) below exists.
    TZeznawikTree* tree = TreeOf(Zeznawik);
    if (!tree) return;
    tree->Unselect();
    tree->Select(collection, true);
    // The collection may not end up selected in the tree; its first item is then selected instead.
    if (!tree->IsSelected(collection)) tree->Select(collection->Item(0), true);
  } catch (const std::exception&) {
    // The menu window closes normally; nothing is added.
  } catch (...) {
  }
}

void ZeznawikMenuOpenDaneIdentyfikacyjne(uZeznawik::TZeznawik* Zeznawik, TKogoDane Kogo) {
  if (!Zeznawik || !Zeznawik->CheckDialog()) return;
  for (TZeznawikCollection* c : Zeznawik->DaneIdentyfikacyjne) {
    // The person must match exactly here. Unlike in IsPersons, a collection of kdUndef does not
    // serve both persons.
    if (c->MenuKogo() != Kogo) continue;
    if (c->Count() > 0) {
      if (TZeznawikTree* tree = TreeOf(Zeznawik)) tree->Select(c->Item(0), true);
    } else {
      OpenNew(c);
    }
    return;
  }
}

}  // namespace uZeznawikMenu

using namespace uZeznawikMenu;

// --- TZeznawikMenuRectangle ------------------------------------------------------------------

TZeznawikMenuRectangle::TZeznawikMenuRectangle(QWidget* Parent) : QFrame(Parent) {}

void TZeznawikMenuRectangle::SetFill(const QBrush& Fill) { SetFills({Fill}); }

void TZeznawikMenuRectangle::SetFills(const std::vector<QBrush>& Fills) {
  FFills = Fills;
  update();
}

// The fills go over the whole area in list order, so an upper one needs transparency for a lower
// one to show. The border is drawn last over them, one pixel smaller each way because a thin pen
// draws on the far right and bottom edges: a 200 by 32 rectangle is outlined with 199 by 31.
void TZeznawikMenuRectangle::paintEvent(QPaintEvent* Event) {
  QPainter p(this);
  p.setPen(Qt::NoPen);
  for (const QBrush& b : FFills) {
    p.setBrush(b);
    p.drawRect(rect());
  }
  p.setPen(QColor(0xD3, 0xD3, 0xD3));
  p.setBrush(Qt::NoBrush);
  p.drawRect(rect().adjusted(0, 0, -1, -1));
  QFrame::paintEvent(Event);
}

// --- TZeznawikMenuFrame ----------------------------------------------------------------------

namespace {

// The button is transparent, so the fill of the rectangle it sits on shows through. It must be a
// direct child of that rectangle, because LayoutSections finds it that way.
TSpeedButton* SectionButton(QWidget* Parent, const QString& Name, const QString& Caption) {
  auto* b = new TSpeedButton(Parent);
  b->setObjectName(Name);
  b->setText(Caption);
  b->setAutoRepeat(false);
  b->ShowFocusBorder = false;
  b->setFocusPolicy(Qt::NoFocus);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  b->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; text-align: left; "
                                  "padding-left: 12px; color: #000080; }"));
  return b;
}

}  // namespace

// Builds the frame already unfolded, with the arrow up and the full height, to agree with
// FExpanded starting as true; no animation runs.
TZeznawikMenuFrame::TZeznawikMenuFrame(QWidget* AOwner, uZeznawik::TZeznawik* Zeznawik, TClock Clock)
    : QFrame(AOwner), FZeznawik(Zeznawik), FExpandAnimation(std::make_unique<TAnimatedFloat>(std::move(Clock))) {
  setObjectName(QStringLiteral("ZeznawikMenuFrame"));
  Rectangle1 = new TZeznawikMenuRectangle(this);
  Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
  Rectangle1->SetFill(QColor(0xF0, 0xF0, 0xF0));
  Image1 = new QLabel(Rectangle1);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setAlignment(Qt::AlignCenter);
  Label1 = new QLabel(Rectangle1);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  QFont bold = Label1->font();
  bold.setBold(true);
  Label1->setFont(bold);
  SpeedButton1 = new TSpeedButton(Rectangle1);
  SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
  SpeedButton1->setAutoRepeat(false);
  SpeedButton1->ShowFocusBorder = false;
  SpeedButton1->setFocusPolicy(Qt::NoFocus);
  SpeedButton1->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
  SpeedButton1->OnClick = [this] { SetExpanded(!FExpanded); };

  Rectangle2 = new QWidget(this);
  Rectangle2->setObjectName(QStringLiteral("Rectangle2"));
  // Both arrays run parallel to kZeznawikMenuSectionRows. A row added or moved there must be added
  // or moved here too, or the members would point at the wrong widgets.
  TZeznawikMenuRectangle** rects[] = {&rPrzychodyWPolsce, &rPrzychodyZagraniczne, &rUlgiOdliczenia, &rZaliczki,
                                      &rDaneIdentyfikacyjne};
  TSpeedButton** buttons[] = {&btnPrzychodyWPolsce, &btnPrzychodyZagraniczne, &btnUlgiOdliczenia, &btnZaliczki,
                              &btnDaneIdentyfikacyjne};
  for (std::size_t i = 0; i < std::size(kZeznawikMenuSectionRows); ++i) {
    const TZeznawikMenuSectionRow& s = kZeznawikMenuSectionRows[i];
    auto* r = new TZeznawikMenuRectangle(Rectangle2);
    r->setObjectName(QString::fromLatin1(s.Rect));
    r->SetFill(SetDefaultGradient());
    *rects[i] = r;
    *buttons[i] = SectionButton(r, QString::fromLatin1(s.Button), QString::fromUtf8(s.Caption));
    FSections.push_back(r);
  }
  btnPrzychodyWPolsce->OnClick = [this] { ShowSectionMenu(TZeznawikMenuSection::PrzychodyWPolsce); };
  btnPrzychodyZagraniczne->OnClick = [this] { ShowSectionMenu(TZeznawikMenuSection::PrzychodyZagraniczne); };
  btnUlgiOdliczenia->OnClick = [this] { ShowSectionMenu(TZeznawikMenuSection::UlgiOdliczenia); };
  btnZaliczki->OnClick = [this] { ShowSectionMenu(TZeznawikMenuSection::Zaliczki); };
  btnDaneIdentyfikacyjne->OnClick = [this] { OpenDaneIdentyfikacyjne(); };

  FExpandAnimation->Time = kAnimationMs;
  FExpandAnimation->AnimatedFloatType = TAnimatedFloatType::aftTangensH;
  FExpandAnimation->AnimatedFloatEvent = [this](TAnimatedFloat*, double, double, double Value) {
    AnimationStep(Value);
  };
  SetArrow(true);
  setFixedHeight(ExpandedHeight());
  resize(200, ExpandedHeight());
  // Qt holds back the resize event of a widget not yet shown, so the first layout is done
  // directly.
  LayoutSections();
}

// The animation's callback uses FSections, which is declared after the animation and so destroyed
// before it. Stopping first keeps a late step from touching it.
TZeznawikMenuFrame::~TZeznawikMenuFrame() { FExpandAnimation->Stop(); }

bool TZeznawikMenuFrame::AnimationRunning() const { return FExpandAnimation->IsRunning(); }

// 5 * (2 + 32) + 30 + 2 = 202 pixels.
int TZeznawikMenuFrame::ExpandedHeight() const {
  return 5 * (kSectionMargin + kSectionHeight) + kHeaderHeight + 2;
}

void TZeznawikMenuFrame::SetArrow(bool Up) {
  const QImage icon = FormViewIcon(Up ? QStringLiteral("ListUp") : QStringLiteral("ListDown"));
  Image1->setPixmap(QPixmap::fromImage(icon));
  // A pixmap does not carry its icon's name, so the property records which arrow is shown.
  Image1->setProperty("IconName", Up ? QStringLiteral("ListUp") : QStringLiteral("ListDown"));
}

void TZeznawikMenuFrame::SetExpanded(bool Value) {
  FExpandAnimation->Stop();
  FExpandAnimation->Time = FAnimationEnabled ? kAnimationMs : 0;
  if (Value == FExpanded) return;
  // Set before Start, because AnimationStep reads it to choose between showing and hiding.
  FExpanded = Value;
  const int full = ExpandedHeight();
  if (Value) {
    SetArrow(true);
    FExpandAnimation->StartValue = kHeaderHeight;
    FExpandAnimation->StopValue = full;
    // The handler gets the final height, 202, before the first step runs.
    if (OnExpand) OnExpand(this, full);
  } else {
    if (OnCollapse) OnCollapse(this);
    SetArrow(false);
    FExpandAnimation->StartValue = full;
    FExpandAnimation->StopValue = kHeaderHeight;
  }
  FExpandAnimation->Start();
}

// With a pitch of 34, section k appears above 30 + 34k - 10 while unfolding and disappears below
// 30 + 34k while folding. The first shows above 54 and hides below 64; the fifth shows above 190
// and hides below 200.
void TZeznawikMenuFrame::AnimationStep(double Value) {
  const int height = static_cast<int>(std::lround(Value));
  setFixedHeight(height);
  const int h = kSectionHeight + kSectionMargin;
  for (int k = 1; k <= 5; ++k) {
    QWidget* s = FSections[static_cast<std::size_t>(k - 1)];
    if (FExpanded) {
      if (height > kHeaderHeight + k * h - 10) s->show();
    } else if (height < kHeaderHeight + k * h) {
      s->hide();
    }
  }
  if (OnAnimation) OnAnimation(this);
  // A value within 1 of the target counts as the end. Stop comes before OnEndAnimation, so an
  // animation started by the handler is not stopped here.
  if (std::abs(Value - FExpandAnimation->StopValue) <= 1) {
    FExpandAnimation->Stop();
    if (OnEndAnimation) OnEndAnimation(this);
  }
}

void TZeznawikMenuFrame::resizeEvent(QResizeEvent* Event) {
  QFrame::resizeEvent(Event);
  LayoutSections();
}

void TZeznawikMenuFrame::LayoutSections() {
  const int w = width();
  Rectangle1->setGeometry(0, 0, w, kHeaderHeight);
  Image1->setGeometry(4, 0, 20, kHeaderHeight);
  Label1->setGeometry(28, 0, std::max(0, w - 32), kHeaderHeight);
  SpeedButton1->setGeometry(0, 0, w, kHeaderHeight);
  // The header button covers the icon and the caption, and must lie on top to take clicks anywhere
  // on the header.
  SpeedButton1->raise();
  // The container keeps its full 172 pixels while folded; the frame's own height cuts it off. The
  // sections sit at 2, 36, 70, 104 and 138 inside it.
  Rectangle2->setGeometry(0, kHeaderHeight, w, ExpandedHeight() - kHeaderHeight);
  int y = 0;
  for (TZeznawikMenuRectangle* r : FSections) {
    y += kSectionMargin;
    r->setGeometry(0, y, w, kSectionHeight);
    if (auto* b = r->findChild<TSpeedButton*>(QString(), Qt::FindDirectChildrenOnly))
      b->setGeometry(0, 0, w, kSectionHeight);
    y += kSectionHeight;
  }
}

void TZeznawikMenuFrame::ShowSectionMenu(TZeznawikMenuSection Section, QWidget* Anchor) {
  IZeznawikMenuHost* host = ZeznawikMenuHost();
  if (!host || !FZeznawik) return;
  // The enum's values match the first four entries of FSections, so the section serves as the
  // index.
  if (!Anchor) Anchor = FSections[static_cast<std::size_t>(Section)]->findChild<TSpeedButton*>();
  TZeznawikTree* tree = TreeOf(FZeznawik);
  // The controller's own value is only a fallback; the settlement kind of the document's set
  // replaces it when there is one.
  TDataTransfer_RodzajRozliczenia kind = FZeznawik->RodzajRozliczenia;
  if (const TIntf<IZeznawikRoot>& root = FZeznawik->ZeznawikIntf())
    if (TIntf<IDataTransferSet> set = root->GetZestaw()) kind = set->GetRodzajRozliczenia();
  std::vector<TZeznawikMenuRecord> records;
  auto record = [&](TKogoDane k) {
    records.push_back({ZeznawikMenuFrameClass(Section, k), Section, k, ZeznawikMenuCheckedItems(FZeznawik, tree, k)});
  };
  // Both kinds of married settlement show two frames, the taxpayer's first, whichever person's
  // menu was clicked. Otherwise there is one, and kdUndef becomes the taxpayer.
  if (kind == rrMalzonkowRazem || kind == rrMalzonkowOsobno) {
    record(kdPod);
    record(kdMal);
  } else {
    record(FKogo == kdMal ? kdMal : kdPod);
  }
  // The choice may come after the menus were freed.
  QPointer<TZeznawikMenuFrame> self(this);
  // The controller is read when the choice arrives, so one replaced through SetZeznawik in the
  // meantime is the one that acts.
  host->ShowMenu(Anchor, records, [self](TKogoDane Kogo, TMenuID Id, TMenuItemAction Action) {
    if (self) ZeznawikMenuItemClick(self->FZeznawik, Kogo, Id, Action);
  });
}

void TZeznawikMenuFrame::OpenDaneIdentyfikacyjne() { ZeznawikMenuOpenDaneIdentyfikacyjne(FZeznawik, FKogo); }
