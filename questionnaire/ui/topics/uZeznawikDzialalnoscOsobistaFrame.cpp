/*
 * Presents one source of income from activity performed in person, as a domestic or a foreign
 * variant of the same form. The item asks its node which interfaces it supports and wraps the
 * node's values in fields; the frame builds the widgets of both variants once and binds them to
 * those fields whenever its item changes. The fields therefore have to exist before the frame gets
 * the item. The variant decides which blocks are visible and whether accepting needs the foreign
 * check first. Registration makes the collection known under a class name, and the collection
 * leads to the items, which name the frame to create.
 */
#include "questionnaire/ui/topics/uZeznawikDzialalnoscOsobistaFrame.h"

#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/topics/uZeznawikZaliczkiSkalaFrame.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

// Registering and unregistering both use this name as the key, so they must go on sharing it.
const QString kClassName = QStringLiteral("TZeznawikDzialalnoscOsobistaCollection");
const QString kCrLf = QStringLiteral("\r\n");

// Article goes into the href and Id between the tags, so for LInfo5 the link's target is "art. 13
// pkt 5 ustawy" and its text the identifier in braces. Article is inserted unescaped and must hold
// no double quote. The text ends without a line break, which is why FTextCz2 begins with one.
QString RelationshipsInfo(const QString& Article, const QString& Id) {
  return QStringLiteral(
             "Ilość podmiotów dotyczących kosztów uzyskania przychodu z tytułu źródeł przychodów "
             "wymienionych w <a href=\"") +
         Article + QStringLiteral("\">") + Id + QStringLiteral("</a>:") + kCrLf +
         QStringLiteral("a) z JEDNEGO stosunku prawnego,") + kCrLf +
         QStringLiteral(
             "b) od więcej niż jednego podmiotu albo od tego samego podmiotu, ale z tytułu KILKU stosunków "
             "prawnych");
}

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TZeznawikDzialalnoscOsobistaCollection::TZeznawikDzialalnoscOsobistaCollection(TZeznawikBaseClass* Owner,
                                                                               const TIntf<IZezCollection>& Collection,
                                                                               const TZeznawikTopicInfo& Topic,
                                                                               TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikDzialalnoscOsobistaItem::TZeznawikDzialalnoscOsobistaItem(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FDzialalnoscOsobista(Supports<IDzialalnoscOsobista>(Node)) {}

TZeznawikDzialalnoscOsobistaItem::~TZeznawikDzialalnoscOsobistaItem() { FDzialalnoscOsobista.reset(); }

// Only the pointers are set to null; no field is deleted here. A new field pointer of this class
// must join the list, or it would keep its old value when CreateFields runs again and leaves early
// or takes the other variant.
void TZeznawikDzialalnoscOsobistaItem::ClearFieldRefs() {
  for (TZeznawikField** f :
       {&Dochod, &Strata, &Przychod, &KosztyArt2, &KosztyArt5, &KosztyArt7, &KosztyArt9, &KosztyArt5IloscStosunkowJeden,
        &KosztyArt5IloscStosunkowWiele, &KosztyArt7IloscStosunkowJeden, &KosztyArt7IloscStosunkowWiele,
        &KosztyArt9IloscStosunkowJeden, &KosztyArt9IloscStosunkowWiele})
    *f = nullptr;
  TZeznawikZrodloItem::ClearFieldRefs();
}

// Can run again on the same item: the old pointers are cleared and the interface is taken from the
// node anew, since RemoveIntf may have dropped it.
void TZeznawikDzialalnoscOsobistaItem::CreateFields() {
  TZeznawikZrodloItem::CreateFields();
  ClearFieldRefs();
  // Reset before the node is examined, so that a value from an earlier run does not remain when no
  // foreign interface is found.
  SetZagranica(false);
  FDzialalnoscOsobista = Supports<IDzialalnoscOsobista>(ZezNode());
  IDzialalnoscOsobista* d = FDzialalnoscOsobista.get();
  // Without the main interface all fields of this class stay null.
  if (!d) return;
  // The foreign interface is tried first, so a node supporting both would count as foreign. Dochod
  // and Strata are set only in the domestic branch and stay null for a foreign source.
  if (TIntf<IDzialalnoscOsobistaZagranica> z = Supports<IDzialalnoscOsobistaZagranica>(ZezNode())) {
    CreateZagranicaFields(*z);
  } else if (TIntf<IDzialalnoscOsobistaPolska> p = Supports<IDzialalnoscOsobistaPolska>(ZezNode())) {
    // The domestic advance is answered in the scale advances.
    Dochod = Field(p->GetDochod());
    Strata = Field(p->GetStrata());
  }
  // The revenue, the costs and the numbers of relationships come from the common interface, so
  // both variants have them.
  Przychod = Field(d->GetPrzychod());
  KosztyArt2 = Field(d->GetKosztyArt2());
  KosztyArt5 = Field(d->GetKosztyArt5());
  KosztyArt5IloscStosunkowJeden = Field(d->GetKosztyArt5IloscStosunkowJeden());
  KosztyArt5IloscStosunkowWiele = Field(d->GetKosztyArt5IloscStosunkowWiele());
  KosztyArt7IloscStosunkowJeden = Field(d->GetKosztyArt7IloscStosunkowJeden());
  KosztyArt7IloscStosunkowWiele = Field(d->GetKosztyArt7IloscStosunkowWiele());
  KosztyArt9IloscStosunkowJeden = Field(d->GetKosztyArt9IloscStosunkowJeden());
  KosztyArt9IloscStosunkowWiele = Field(d->GetKosztyArt9IloscStosunkowWiele());
  KosztyArt7 = Field(d->GetKosztyArt7());
  KosztyArt9 = Field(d->GetKosztyArt9());
}

// The item lets go of its own interface before the base class does the same with its part.
// CreateFields can take it from the node again.
void TZeznawikDzialalnoscOsobistaItem::RemoveIntf() {
  FDzialalnoscOsobista.reset();
  TZeznawikZrodloItem::RemoveIntf();
}

// The lambda captures nothing, so the frame it makes is not tied to this item; the item reaches
// the frame later, through ZeznawikItemChanged.
TZeznawikFrameClass TZeznawikDzialalnoscOsobistaItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikDzialalnoscOsobistaFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikDzialalnoscOsobistaFrame::TZeznawikDzialalnoscOsobistaFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // No item is known yet, so the constructor builds the blocks of both variants and binds nothing.
  // From top to bottom they are the heading, the foreign block, the shared revenue and costs, and
  // the domestic result. The size set here is only a start, as UpdateHeight fits the body at the
  // end.
  resize(640, 400);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(0);

  LayoutTopText = new QWidget(FBody);
  {
    auto* top = new QHBoxLayout(LayoutTopText);
    top->setContentsMargins(10, 6, 10, 4);
    auto* text = new QVBoxLayout;
    text->setSpacing(0);
    LInfo9 = ZeznawikLinkLabel(QStringLiteral("art. 13 ustawy"), LayoutTopText);
    text->addLayout(ZeznawikLine(
        {ZeznawikPlainLabel(QStringLiteral("Działalność wykonywana osobiście, o której mowa w "), LayoutTopText, true),
         LInfo9}));
    text->addLayout(
        ZeznawikLine({ZeznawikPlainLabel(QStringLiteral("(w tym umowy o dzieło i zlecenia)"), LayoutTopText, true)}));
    top->addLayout(text, 1);
    HelpButton = ZeznawikTopicHelpButton(LayoutTopText, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
    top->addWidget(HelpButton, 0, Qt::AlignTop);
  }
  body->addWidget(LayoutTopText);

  // The block arrives as a set of pointers, copied into the frame's own members so that binding
  // and showing can address each widget directly.
  TZeznawikZagranicaBlock zb = MakeZeznawikZagranicaBlock(FBody, 1);
  lZagranica = zb.Layout;
  Kraj = zb.Kraj;
  Proporcja = zb.Proporcja;
  Progresja = zb.Progresja;
  HelpButton1 = zb.HelpButton;
  LabelUnikaniePomoc = zb.LabelUnikaniePomoc;
  PodatekRow = zb.PodatekRow;
  PodatekLabel = zb.PodatekLabel;
  LInfo8 = zb.PodatekLink;
  Podatek = zb.Podatek;
  body->addWidget(lZagranica);
  // The helper is given the three controls by value of their pointers, so it has to be made after
  // they are assigned above.
  FZagranica = std::make_unique<TZeznawikZagranica>(this, Kraj, Proporcja, Progresja);

  // Shared by both variants in spite of its name, and so never hidden by ZeznawikItemChanged. Only
  // LPolska2 is purely domestic.
  lPolska = new QWidget(FBody);
  auto* pv = new QVBoxLayout(lPolska);
  pv->setContentsMargins(10, 4, 10, 4);
  pv->setSpacing(6);
  {
    auto* h = new QHBoxLayout;
    h->addWidget(ZeznawikPlainLabel(QStringLiteral("Przychód"), lPolska, true));
    Przychod = ZeznawikAmountEdit(lPolska, 5);
    h->addWidget(Przychod);
    h->addStretch(1);
    pv->addLayout(h);
  }
  // The groups of sources share one grid, so that their costs stand in
  // one column whatever else a group puts in it: each group its heading,
  // its costs and, but for the first group, the number of legal
  // relationships (whose line is wider than the costs' edit).
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(8);
  // The group headings depend on this spacing: their top margin is 6 - 2 = 4, which together with
  // the grid's own 2 gives the 6 that separates the other rows of the block.
  g->setVerticalSpacing(2);
  // The label column takes the spare width, which keeps the costs' edits together at the right.
  g->setColumnStretch(0, 1);
  pv->addLayout(g);
  int nextRow = 0;
  // Adds one group and stores its widgets in the frame's members. Jeden, Wiele and More must be
  // given all together or not at all, as only Jeden is tested before all three are written. Tag
  // goes to the costs' edit and the next two numbers to the check boxes, so the second group uses
  // 7, 8 and 9 and the third starts at 10.
  auto group = [&](TLabel*& Link, const QString& Article, const QString& Note, TEdit*& Costs, int Tag,
                   TCheckBox** Jeden, TCheckBox** Wiele, TLabel** More) {
    const int row = nextRow;
    // A group takes a heading row and a costs row, plus one for the relationships if it has them.
    // The four groups thus start at rows 0, 2, 5 and 8.
    nextRow += Jeden ? 3 : 2;
    Link = ZeznawikLinkLabel(Article, lPolska);
    auto* heading = new QVBoxLayout;
    heading->setSpacing(0);
    // The room between two groups, as between the frame's other blocks.
    if (row > 0) heading->setContentsMargins(0, pv->spacing() - g->verticalSpacing(), 0, 0);
    heading->addLayout(
        ZeznawikLine({ZeznawikPlainLabel(QStringLiteral("Źródła przychodów wymienione"), lPolska, true), Link}));
    if (!Note.isEmpty()) heading->addLayout(ZeznawikLine({ZeznawikPlainLabel(Note, lPolska)}));
    g->addLayout(heading, row, 0, 1, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Koszty uzyskania przychodu"), lPolska), row + 1, 0);
    Costs = ZeznawikAmountEdit(lPolska, Tag);
    g->addWidget(Costs, row + 1, 1);
    if (Jeden) {
      g->addWidget(ZeznawikPlainLabel(QStringLiteral("Ilość stosunków prawnych"), lPolska), row + 2, 0);
      *Jeden = ZeznawikCheckBox(QStringLiteral("jeden"), lPolska, Tag + 1);
      *Wiele = ZeznawikCheckBox(QStringLiteral("kilka"), lPolska, Tag + 2);
      *More = ZeznawikLinkLabel(QStringLiteral("więcej >"), lPolska);
      g->addLayout(ZeznawikLine({*Jeden, *Wiele, *More}), row + 2, 1);
    }
  };
  // The null pointers leave out the relationships line, so this group uses only tag 6 and the next
  // one can start at 7.
  group(LInfo1, QStringLiteral("w art. 13 pkt 2, 4, 6 i 8 ustawy"), QString(), KosztyArt2, 6, nullptr, nullptr,
        nullptr);
  group(LInfo2, QStringLiteral("w art. 13 pkt 5 ustawy"),
        QStringLiteral("(z obowiązków społecznych i obywatelskich...)"), KosztyArt5, 7, &KosztyArt5IloscStosunkowJeden,
        &KosztyArt5IloscStosunkowWiele, &LInfo5);
  group(LInfo3, QStringLiteral("w art. 13 pkt 7 ustawy"), QStringLiteral("(z zarządów, rad nadzorczych, komisji...)"),
        KosztyArt7, 10, &KosztyArt7IloscStosunkowJeden, &KosztyArt7IloscStosunkowWiele, &LInfo6);
  group(LInfo4, QStringLiteral("w art. 13 pkt 9 ustawy"),
        QStringLiteral("(z zarządzania, kontraktów menadżerskich...)"), KosztyArt9, 13, &KosztyArt9IloscStosunkowJeden,
        &KosztyArt9IloscStosunkowWiele, &LInfo7);
  // A widget of its own inside the shared block, so that the foreign buttons can be hidden without
  // the revenue and costs. The domestic pair sits in LPolska2 and calls the same handlers.
  FForeignButtons = new QWidget(lPolska);
  {
    auto* h = new QHBoxLayout(FForeignButtons);
    h->setContentsMargins(0, 4, 0, 2);
    h->addStretch(1);
    RectangleZaliczki = new TZeznawikButtonRectangle(FForeignButtons, QStringLiteral("Zaliczki"));
    SpeedButton4 = RectangleZaliczki->Button();
    SpeedButton4->setProperty("Tag", 20);
    SpeedButton4->OnClick = [this] { ZaliczkiClick(); };
    h->addWidget(RectangleZaliczki);
    RectangleSkladki =
        new TZeznawikButtonRectangle(FForeignButtons, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
    SpeedButton2 = RectangleSkladki->Button();
    SpeedButton2->setProperty("Tag", 21);
    SpeedButton2->OnClick = [this] { SkladkiClick(); };
    h->addWidget(RectangleSkladki);
  }
  pv->addWidget(FForeignButtons);
  body->addWidget(lPolska);

  // Shown for a domestic source only, since a foreign item has no Dochod or Strata field to bind.
  LPolska2 = new QWidget(FBody);
  {
    auto* h = new QHBoxLayout(LPolska2);
    h->setContentsMargins(10, 4, 10, 6);
    h->setSpacing(12);
    auto column = [&](const QString& Caption, TEdit* Edit) {
      auto* c = new QVBoxLayout;
      c->setSpacing(2);
      c->addWidget(ZeznawikPlainLabel(Caption, LPolska2, true));
      c->addWidget(Edit);
      h->addLayout(c);
    };
    Dochod = ZeznawikAmountEdit(LPolska2, 16);
    column(QStringLiteral("Dochód"), Dochod);
    Strata = ZeznawikAmountEdit(LPolska2, 17);
    column(QStringLiteral("Strata"), Strata);
    h->addStretch(1);
    Rectangle5 = new TZeznawikButtonRectangle(LPolska2, QStringLiteral("Zaliczki"));
    SpeedButton1 = Rectangle5->Button();
    SpeedButton1->setProperty("Tag", 18);
    SpeedButton1->OnClick = [this] { ZaliczkiClick(); };
    h->addWidget(Rectangle5, 0, Qt::AlignBottom);
    RectangleSkladki2 = new TZeznawikButtonRectangle(LPolska2, QStringLiteral("Składki"), QStringLiteral("ZUS / KRUS"));
    SpeedButton3 = RectangleSkladki2->Button();
    SpeedButton3->setProperty("Tag", 19);
    SpeedButton3->OnClick = [this] { SkladkiClick(); };
    h->addWidget(RectangleSkladki2, 0, Qt::AlignBottom);
  }
  body->addWidget(LPolska2);

  // Help and information links.
  const QString podstawa = QStringLiteral("Podstawa prawna");
  // The pairs hold the identifiers as plain character pointers, which gives literals of any length
  // one common type for the loop; hence the conversion to QString inside it.
  for (auto [label, id] : {std::pair{LInfo1, "{D1035268-B079-4584-A89C-A309A1D58D4E}"},
                           std::pair{LInfo2, "{2FF7B736-7736-4553-A83D-0C682D1618AA}"},
                           std::pair{LInfo3, "{07394959-4F9A-436C-BBD3-3EDF4923E555}"},
                           std::pair{LInfo4, "{F7202CB5-3013-42AD-B84A-D7A86F313F4C}"},
                           std::pair{LInfo9, "{54EB5327-E00C-4191-8CE6-035D8464DC37}"}})
    label->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, podstawa, QString::fromLatin1(id));
  // LInfo5, LInfo6 and LInfo7 repeat the identifiers given to LInfo2, LInfo3 and LInfo4 above, so
  // a changed identifier has to be changed in both places.
  LInfo5->SetAdditionalInfoLink(RelationshipsInfo(QStringLiteral("art. 13 pkt 5 ustawy"),
                                                  QStringLiteral("{2FF7B736-7736-4553-A83D-0C682D1618AA}")));
  LInfo6->SetAdditionalInfoLink(RelationshipsInfo(QStringLiteral("art. 13 pkt 7 ustawy"),
                                                  QStringLiteral("{07394959-4F9A-436C-BBD3-3EDF4923E555}")));
  LInfo7->SetAdditionalInfoLink(RelationshipsInfo(QStringLiteral("art. 13 pkt 9 ustawy"),
                                                  QStringLiteral("{F7202CB5-3013-42AD-B84A-D7A86F313F4C}")));
  // Kept aside rather than added at once, because it belongs to the domestic variant only and the
  // variant is unknown until the first item arrives.
  FTextCz2 = kCrLf + QStringLiteral(
                         "z Polski oraz zagranicy, których dotyczy <a href=\"art. 27 ust. 9 i 9a ustawy\">"
                         "{7332CB54-977A-429C-AA01-CE33B9E84448}</a>");

  // Until an item arrives the frame stands in its domestic form.
  lZagranica->hide();
  FForeignButtons->hide();
  HelpButton->hide();
  // Set only when every widget exists. Until then UpdateHeight and resizeEvent leave the body
  // alone, so a call during construction does not lay out a half-built frame.
  FAfterCreate = true;
  UpdateHeight();
}

// Defined here, where the helper's header is included, because destroying the unique_ptr needs the
// complete type.
TZeznawikDzialalnoscOsobistaFrame::~TZeznawikDzialalnoscOsobistaFrame() = default;

// Null when there is no item or when it is of another kind, so callers test the result before
// using its fields.
TZeznawikDzialalnoscOsobistaItem* TZeznawikDzialalnoscOsobistaFrame::Item() const {
  return dynamic_cast<TZeznawikDzialalnoscOsobistaItem*>(ZeznawikItem());
}

// Both variants' buttons are added whatever the item, the domestic pair first and the foreign pair
// second, advances before contributions in each.
void TZeznawikDzialalnoscOsobistaFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  // The hidden variant's buttons are passed over by the focus.
  for (TSpeedButton* b : {SpeedButton1, SpeedButton3, SpeedButton4, SpeedButton2}) FControlList.append(b);
}

// The base class handles the change first; then the widgets are bound to the new item's fields and
// the blocks switched to its variant. Without an item of this kind the bindings and visibility
// made here stay as they were.
void TZeznawikDzialalnoscOsobistaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikDzialalnoscOsobistaItem* item = Item();
  if (!item) return;
  const bool zagranica = item->Zagranica();
  if (!zagranica) {
    Dochod->SetZeznawikField(item->Dochod);
    Strata->SetZeznawikField(item->Strata);
  } else {
    Kraj->SetZeznawikField(item->Kraj);
    Proporcja->SetZeznawikField(item->Proporcja);
    Progresja->SetZeznawikField(item->Progresja);
    Podatek->SetZeznawikField(item->Podatek);
    // Called after the country and the two method controls have received the new item's fields, as
    // the helper works on those controls.
    FZagranica->ShowPodatek({PodatekRow});
  }
  Przychod->SetZeznawikField(item->Przychod);
  KosztyArt2->SetZeznawikField(item->KosztyArt2);
  KosztyArt5->SetZeznawikField(item->KosztyArt5);
  KosztyArt7->SetZeznawikField(item->KosztyArt7);
  KosztyArt9->SetZeznawikField(item->KosztyArt9);
  KosztyArt5IloscStosunkowJeden->SetZeznawikField(item->KosztyArt5IloscStosunkowJeden);
  KosztyArt5IloscStosunkowWiele->SetZeznawikField(item->KosztyArt5IloscStosunkowWiele);
  KosztyArt7IloscStosunkowJeden->SetZeznawikField(item->KosztyArt7IloscStosunkowJeden);
  KosztyArt7IloscStosunkowWiele->SetZeznawikField(item->KosztyArt7IloscStosunkowWiele);
  KosztyArt9IloscStosunkowJeden->SetZeznawikField(item->KosztyArt9IloscStosunkowJeden);
  KosztyArt9IloscStosunkowWiele->SetZeznawikField(item->KosztyArt9IloscStosunkowWiele);
  // The extra text is appended to what the links already hold, so without the flag it would be
  // added again with every change of item. The first item's variant settles whether the frame gets
  // it.
  if (FFirstRun) {
    FFirstRun = false;
    if (!zagranica)
      for (TLabel* l : {LInfo5, LInfo6, LInfo7}) l->SetAdditionalInfoLink(l->AdditionalInfoLink() + FTextCz2);
  }
  lZagranica->setVisible(zagranica);
  FForeignButtons->setVisible(zagranica);
  HelpButton->setVisible(zagranica);
  LPolska2->setVisible(!zagranica);
  // Comes after the visibility changes, so that the body is fitted to the blocks now shown.
  UpdateHeight();
}

void TZeznawikDzialalnoscOsobistaFrame::UpdateHeight() {
  if (!FAfterCreate) return;
  FitBody(FBody);
}

void TZeznawikDzialalnoscOsobistaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  if (!FAfterCreate) return;
  PlaceBody(FBody);
}

// For a foreign collection the helper's check comes first, and if it fails the base class is not
// called and nothing is accepted here. The test asks the collection, not the item, for the
// variant; without an item or a collection the click goes straight to the base class.
void TZeznawikDzialalnoscOsobistaFrame::AcceptButtonClick() {
  TZeznawikDzialalnoscOsobistaItem* item = Item();
  TZeznawikTopicCollection* own = item ? item->TopicCollection() : nullptr;
  if (own && !own->Polska() && !FZagranica->Check()) return;
  TZeznawikBaseFrame::AcceptButtonClick();
}

// Serves the advances buttons of both variants. The dialog gets the item, the person the source
// belongs to and the two kinds of advances to offer; without the item or its interface the click
// does nothing.
void TZeznawikDzialalnoscOsobistaFrame::ZaliczkiClick() {
  TZeznawikDzialalnoscOsobistaItem* item = Item();
  if (!item || !item->DzialalnoscOsobista()) return;
  TZeznawikZaliczkiSkalaItem::ShowModal(
      item, item->DzialalnoscOsobista()->GetKogo(),
      {TZaliczkiSkalaShowModalType::DzialOsob, TZaliczkiSkalaShowModalType::ZaliczkiArt44ust1a});
}

// Serves the contributions buttons of both variants, with the same Skala focus for either. Without
// a controller the click does nothing.
void TZeznawikDzialalnoscOsobistaFrame::SkladkiClick() {
  if (uZeznawik::TZeznawik* z = Controller()) z->ShowSkladkiZUS(Item(), uZeznawik::TSkladkiZUSFocusType::Skala);
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikDzialalnoscOsobista() {
  RegisterZeznawikTopicOf<TZeznawikDzialalnoscOsobistaCollection>(kClassName);
}

void UnregisterZeznawikDzialalnoscOsobista() { UnregisterZeznawikTopic(kClassName); }
