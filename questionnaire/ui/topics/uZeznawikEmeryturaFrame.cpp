/*
 * Presents pension and annuity income for one person as either a domestic item or a foreign one.
 * The item asks its node which of the two interfaces it supports and fills only the matching field
 * pointers in CreateFields. The frame builds the widgets of both blocks once, in its constructor;
 * ZeznawikItemChanged then binds the current item's fields to one block, shows that block and
 * hides the other. The rows of the foreign block are placed by hand in ApplyProporcjaLayout, which
 * ComputeSize runs before it fits the body. The buttons for advances look the item up when
 * clicked, so they need no rebinding when it changes.
 */
#include "questionnaire/ui/topics/uZeznawikEmeryturaFrame.h"

#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

using namespace uZeznawikControls;
using T = TZaliczkiSkalaShowModalType;

namespace {

// The name the topic is registered under in RegisterZeznawikEmerytura. It is built during static
// initialisation, so that function must not run from another file's static initialiser, where the
// string may not exist yet.
const QString kClassName = QStringLiteral("TZeznawikEmeryturaCollection");
// Shared by the four links to art. 55 ust. 6 and by both help texts, so that they all change
// together.
const QString kArt55 = QStringLiteral("{030C5EF4-746D-43c2-8491-0F354BB8A7EE}");
const QString kCrLf = QStringLiteral("\r\n");

// The foreign block's rows: the heading, the captions, the amounts, the
// buttons; the amounts and buttons move down while the captions show.
constexpr int kCaptionTop = 27, kCaptionHeight = 37, kEditTopCompact = 33, kEditTopProporcja = 65;
// With captions: they end at 27 + 37 = 64, the editors take 65 to 90 and the 30 pixel buttons 95
// to 125, which is kLayout2Proporcja. Without them the editors take 33 to 58 and the buttons 63 to
// 93, which is kLayout2Compact. Editors, buttons and total height all shift by the same 32 pixels,
// so a change to one of these constants has to be carried through to the others.
constexpr int kButtonsTopCompact = 63, kButtonsTopProporcja = 95;
constexpr int kLayout2Compact = 93, kLayout2Proporcja = 125;

// A help button holding one text.
uZeznawikControls::TSpeedButton* TextHelp(const QString& Text, QWidget* Parent) {
  auto* b = new uZeznawikControls::TSpeedButton(Parent);
  // The button takes over the controller when it is moved in below, which leaves this pointer
  // empty, so the caption and text have to be set before that.
  auto help = std::make_unique<THelpController>(htText);
  help->Caption = QStringLiteral("Pomoc");
  help->Text = Text;
  b->AddHelpMenu(std::move(help));
  SetZeznawikHelpButtonLook(b);
  return b;
}

// Used by HelpButton3 and HelpButton5, so the domestic and the foreign block explain this amount
// in the same words.
QString NieubruttowioneHelp() {
  return QStringLiteral("Emerytury - renty zagraniczne nieubruttowione stosownie do <a href=\"art. 55 ust. 6 "
                        "ustawy\">") +
         kArt55 +
         QStringLiteral("</a> (prawo do emer. - renty i obowiązek podatkowy istniały w dniu 1 stycznia 1992 r. lub "
                        "po tym dniu)");
}

// The counterpart for HelpButton4 and HelpButton6: the same article, but for rights that existed
// before 1 January 1992.
QString UbruttowioneHelp() {
  return QStringLiteral("Emerytury - renty zagraniczne, do których nie stosuje się <a href=\"art. 55 ust. 6 "
                        "ustawy\">") +
         kArt55 +
         QStringLiteral("</a> (prawo do emer. - renty i obowiązek podatkowy istniały przed dniem 1 stycznia 1992 r.)");
}

// A caption row: the text, its link and its help button.
QWidget* CaptionRow(QWidget* Parent, std::initializer_list<QWidget*> Parts, QWidget* Stretch) {
  // Stretch must be one of Parts or null. The matching part gets factor 1 and takes the spare
  // width, which pushes what follows it to the right edge: {Label7, HelpButton1} with Label7 gets
  // factors 1 and 0. With null, a trailing stretch packs the parts to the left instead.
  auto* w = new QWidget(Parent);
  auto* h = new QHBoxLayout(w);
  h->setContentsMargins(0, 0, 0, 0);
  h->setSpacing(4);
  for (QWidget* p : Parts) {
    p->setParent(w);
    h->addWidget(p, p == Stretch ? 1 : 0);
  }
  if (!Stretch) h->addStretch(1);
  return w;
}

// A caption over a column of the foreign block: its text, then its link
// and help on the next line, in the small font.
QWidget* ColumnCaption(QWidget* Parent, QLabel* Text, std::initializer_list<QWidget*> Rest) {
  auto* w = new QWidget(Parent);
  auto* v = new QVBoxLayout(w);
  v->setContentsMargins(0, 0, 0, 0);
  v->setSpacing(0);
  auto* h = new QHBoxLayout;
  h->setSpacing(4);
  QFont small = Text->font();
  // Scaled once from the text's own font and then given to the link and help too, so 10 points
  // become 8.5 for the whole caption. The font has to be sized in points, because Qt reports -1 as
  // the point size of a font set in pixels.
  small.setPointSizeF(small.pointSizeF() * 0.85);
  for (QWidget* p : std::initializer_list<QWidget*>{Text}) {
    p->setParent(w);
    p->setFont(small);
    v->addWidget(p);
  }
  for (QWidget* p : Rest) {
    p->setParent(w);
    p->setFont(small);
    h->addWidget(p);
  }
  h->addStretch(1);
  v->addLayout(h);
  // Takes the height left over, so the text and its link stay at the top of the fixed caption box
  // instead of spreading over it.
  v->addStretch(1);
  return w;
}

}  // namespace

TZaliczkiSkalaShowModalTypes EmeryturaZaliczkiTypes(bool P, bool N, bool U, bool Z) {
  // With nothing filled in there is no amount to choose by, so every section this function knows
  // is offered.
  if (!P && !N && !U && !Z) return {T::EmeryturaKraj, T::InneZrodla, T::ZaliczkiArt44ust1a};
  TZaliczkiSkalaShowModalTypes types{T::ZaliczkiArt44ust1a};
  // InneZrodla is left out only when the revenue stands without either foreign pension amount. P
  // alone gives ZaliczkiArt44ust1a and EmeryturaKraj; P with N gives all three; N alone, or Z
  // alone, gives ZaliczkiArt44ust1a and InneZrodla. Z matters only in the all-empty test above: P
  // with Z gives the same as P alone.
  if (!(P && !N && !U)) types.Include(T::InneZrodla);
  if (P) types.Include(T::EmeryturaKraj);
  return types;
}

// --- collection ---------------------------------------------------------------------------------------

TZeznawikEmeryturaCollection::TZeznawikEmeryturaCollection(TZeznawikBaseClass* Owner,
                                                           const TIntf<IZezCollection>& Collection,
                                                           const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikEmeryturaItem::TZeznawikEmeryturaItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FEmerytura(Supports<IEmerytura>(Node)) {}

TZeznawikEmeryturaItem::~TZeznawikEmeryturaItem() { FEmerytura.reset(); }

void TZeznawikEmeryturaItem::ClearFieldRefs() {
  // Only the pointers declared in this class are cleared here, and nothing is deleted. Kraj,
  // Proporcja, Progresja and Podatek are not among them and are left to the base call.
  Przychod = NieubruttowionaPolska = UbruttowionaPolska = Zaliczka = nullptr;
  NieubruttowionaZagranica = UbruttowionaZagranica = nullptr;
  TZeznawikZrodloItem::ClearFieldRefs();
}

void TZeznawikEmeryturaItem::CreateFields() {
  TZeznawikZrodloItem::CreateFields();
  // Clearing before the branches means that the pointers of the kind this node is not stay null.
  // ZaliczkiTypes relies on that, since it treats a null field as an empty amount.
  ClearFieldRefs();
  // The constructor has already asked its node; asking again keeps FEmerytura in step with the
  // node the fields are made from.
  FEmerytura = Supports<IEmerytura>(ZezNode());
  // The domestic interface is tried first, and a node with neither interface gets no fields from
  // this method. The flag cleared in this branch is the one ZeznawikItemChanged reads to choose
  // the block.
  if (TIntf<IEmeryturaPolska> p = Supports<IEmeryturaPolska>(ZezNode())) {
    SetZagranica(false);
    Przychod = Field(p->GetPrzychod());
    NieubruttowionaPolska = Field(p->GetNieubruttowiona());
    UbruttowionaPolska = Field(p->GetUbruttowiona());
    Zaliczka = Field(p->GetZaliczka());
  } else if (TIntf<IEmeryturaZagranica> z = Supports<IEmeryturaZagranica>(ZezNode())) {
    SetKraj(Field(z->GetKraj()));
    Proporcja = Field(z->GetProporcja());
    Progresja = Field(z->GetProgresja());
    NieubruttowionaZagranica = Field(z->GetNieubruttowiona());
    UbruttowionaZagranica = Field(z->GetUbruttowiona());
    Podatek = Field(z->GetPodatek());
  }
}

TZeznawikFrameClass TZeznawikEmeryturaItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikEmeryturaFrame(Parent); };
}

TZaliczkiSkalaShowModalTypes TZeznawikEmeryturaItem::ZaliczkiTypes() const {
  // A missing field counts as not filled. A foreign item has none of these four fields, so it
  // would get the all-empty answer, EmeryturaKraj included, which is why the foreign button passes
  // its own list.
  auto filled = [](TZeznawikField* f) { return f && !f->IsEmpty(); };
  return EmeryturaZaliczkiTypes(filled(Przychod), filled(NieubruttowionaPolska), filled(UbruttowionaPolska),
                                filled(Zaliczka));
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikEmeryturaFrame::TZeznawikEmeryturaFrame(QWidget* Parent) : TZeznawikZrodloFrame(Parent) {
  // The cast is unchecked: the base constructor must already have given FBody a QVBoxLayout.
  auto* body = static_cast<QVBoxLayout*>(FBody->layout());
  auto edit = [](const QString& Name, QWidget* Parent) {
    auto* e = new TEdit(Parent);
    e->setObjectName(Name);
    return e;
  };

  LayoutTopText = new QWidget(FBody);
  {
    auto* h = new QHBoxLayout(LayoutTopText);
    h->setContentsMargins(0, 0, 0, 0);
    Label2 = ZeznawikPlainLabel(QStringLiteral("Emerytury – renty oraz inne krajowe świadczenia, o których mowa w"),
                                LayoutTopText, false, true);
    // Without wrapping, and with the stretch after the link, the article link stays on the same
    // line right behind the sentence it completes.
    Label2->setWordWrap(false);
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    LInfo9 = ZeznawikLegalLink(QStringLiteral("art. 34 ust. 7 ustawy"), QStringLiteral("{77033E85-769B-4DB5-941E-CC0DD0322296}"),
                  LayoutTopText);
    h->addWidget(Label2);
    h->addWidget(LInfo9);
    h->addStretch(1);
  }
  body->addWidget(LayoutTopText);

  lPolska = new QWidget(FBody);
  {
    // Two columns: the revenue in rows 0 and 1, the foreign pensions taxed only in Poland in rows
    // 2 to 4 with one amount per column, the advance in rows 5 to 7 and the buttons in row 8. A
    // row added in between means renumbering the ones below it.
    auto* g = new QGridLayout(lPolska);
    g->setContentsMargins(0, 0, 0, 0);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(3);
    Label10 = ZeznawikPlainLabel(QStringLiteral("Przychód"), lPolska, false, true);
    Przychod = edit(QStringLiteral("Przychod"), lPolska);
    g->addWidget(Label10, 0, 0);
    g->addWidget(Przychod, 1, 0);
    Label7 = ZeznawikPlainLabel(QStringLiteral("Emerytury - renty zagraniczne podlegające opodatkowaniu TYLKO w Polsce"), lPolska, false, true);
    HelpButton1 = TextHelp(QStringLiteral("Emerytury - renty zagraniczne podlegające opodatkowaniu TYLKO w Polsce, "
                                          "których nie wykazuje się na PIT/ZG") +
                               kCrLf +
                               QStringLiteral("(tj. emerytury - renty zagraniczne, do których nie ma zastosowania "
                                              "żadna metoda unikania podwójnego opodatkowania, bo zgodnie z umową "
                                              "podlega ona opodatkowaniu tylko w Polsce)"),
                           lPolska);
    g->addWidget(CaptionRow(lPolska, {Label7, HelpButton1}, Label7), 2, 0, 1, 2);
    Label5 = ZeznawikPlainLabel(QStringLiteral("nieubruttowione stosownie do"), lPolska, false, true);
    LInfo1 = ZeznawikLegalLink(QStringLiteral("art. 55 ust. 6 ustawy"), kArt55, lPolska);
    HelpButton3 = TextHelp(NieubruttowioneHelp(), lPolska);
    Label4 = ZeznawikPlainLabel(QStringLiteral("ubruttowione stosownie do"), lPolska, false, true);
    LInfo2 = ZeznawikLegalLink(QStringLiteral("art. 55 ust. 6 ustawy"), kArt55, lPolska);
    HelpButton4 = TextHelp(UbruttowioneHelp(), lPolska);
    Label5->setWordWrap(false);
    Label4->setWordWrap(false);
    g->addWidget(CaptionRow(lPolska, {Label5, LInfo1, HelpButton3}, nullptr), 3, 0);
    g->addWidget(CaptionRow(lPolska, {Label4, LInfo2, HelpButton4}, nullptr), 3, 1);
    NieubruttowionaPolska = edit(QStringLiteral("NieubruttowionaPolska"), lPolska);
    UbruttowionaPolska = edit(QStringLiteral("UbruttowionaPolska"), lPolska);
    g->addWidget(NieubruttowionaPolska, 4, 0);
    g->addWidget(UbruttowionaPolska, 4, 1);
    Label3 = ZeznawikPlainLabel(QStringLiteral("Należna zaliczka, w tym"), lPolska, false, true);
    Label12 = ZeznawikPlainLabel(QStringLiteral("zaliczka pobrana przez płatnika"), lPolska, false, true);
    g->addWidget(Label3, 5, 0);
    g->addWidget(Label12, 6, 0);
    Zaliczka = edit(QStringLiteral("Zaliczka"), lPolska);
    g->addWidget(Zaliczka, 7, 0);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(10);
    // Rectangle3 and RectangleSkladki have no value until these two calls fill them in, so the
    // calls must come before the frames are added to the row.
    SpeedButton5 = MakeZaliczkiButton(lPolska, Rectangle3);
    SpeedButton5->OnClick = [this] { SpeedButton5Click(); };
    SpeedButton1 = MakeSkladkiButton(lPolska, RectangleSkladki);
    buttons->addWidget(Rectangle3);
    buttons->addWidget(RectangleSkladki);
    buttons->addStretch(1);
    g->addLayout(buttons, 8, 0, 1, 2);
  }
  body->addWidget(lPolska);

  lZagranica = new QWidget(FBody);
  {
    auto* v = new QVBoxLayout(lZagranica);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    // The shared block has to be made first: the code below takes its method help button, and its
    // label, link and editor for the tax paid abroad.
    v->addWidget(MakeZagranica(lZagranica));
    HelpButton2 = MetodaHelpButton;
    // The rows of the foreign pension, placed by ApplyProporcjaLayout.
    Layout2 = new QWidget(lZagranica);
    Label9 = ZeznawikPlainLabel(QStringLiteral("Przychód z emerytur - rent zagranicznych"), Layout2, false, true);
    QFont bold = Label9->font();
    bold.setBold(true);
    Label9->setFont(bold);
    SpeedButton3 = ZeznawikTopicHelpButton(Layout2, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"));
    Label1 = ZeznawikPlainLabel(QStringLiteral("nieubruttowione stosownie do"), Layout2, false, true);
    LInfo3 = ZeznawikLegalLink(QStringLiteral("art. 55 ust. 6 ustawy"), kArt55, Layout2);
    HelpButton5 = TextHelp(NieubruttowioneHelp(), Layout2);
    FNieubruttowionaCaption = ColumnCaption(Layout2, Label1, {LInfo3, HelpButton5});
    Label8 = ZeznawikPlainLabel(QStringLiteral("do których nie stosuje się"), Layout2, false, true);
    LInfo4 = ZeznawikLegalLink(QStringLiteral("art. 55 ust. 6 ustawy"), kArt55, Layout2);
    HelpButton6 = TextHelp(UbruttowioneHelp(), Layout2);
    FUbruttowionaCaption = ColumnCaption(Layout2, Label8, {LInfo4, HelpButton6});
    // The shared block's tax paid abroad, its caption over the third column.
    const TZeznawikZagranicaBlock& block = ZagranicaBlock();
    // The label, link and editor of the tax are not copies but the shared block's own widgets,
    // moved into Layout2 so that they line up with the pension amounts.
    Label22 = block.PodatekLabel;
    Label22->setWordWrap(true);
    LInfo8 = block.PodatekLink;
    FPodatekCaption = ColumnCaption(Layout2, Label22, {LInfo8});
    Rectangle1 = new QFrame(Layout2);
    static_cast<QFrame*>(Rectangle1)->setFrameShape(QFrame::VLine);
    Rectangle1->setObjectName(QStringLiteral("Rectangle1"));
    nieubruttowionaZagranica = edit(QStringLiteral("nieubruttowionaZagranica"), Layout2);
    UbruttowionaZagranica = edit(QStringLiteral("UbruttowionaZagranica"), Layout2);
    Podatek = block.Podatek;
    // A widget given a new parent leaves the layout of the old one, so the size hint that
    // ApplyProporcjaLayout takes from the shared layout no longer counts this editor.
    Podatek->setParent(Layout2);
    Podatek->setObjectName(QStringLiteral("Podatek"));
    // Qt keeps setGeometry within a widget's minimum and maximum width, so both limits are lifted
    // to let the editor take the column width, which can be as small as 70 pixels.
    Podatek->setMinimumWidth(0);
    Podatek->setMaximumWidth(QWIDGETSIZE_MAX);
    SpeedButton4 = MakeZaliczkiButton(Layout2, RectangleZaliczki);
    SpeedButton4->OnClick = [this] { SpeedButton4Click(); };
    SpeedButton2 = MakeSkladkiButton(Layout2, RectangleSkladki2);
    // The rows leave the buttons 30 pixels.
    RectangleZaliczki->setFixedSize(90, 30);
    RectangleSkladki2->setFixedSize(90, 30);
    v->addWidget(Layout2);
  }
  body->addWidget(lZagranica);
  body->addStretch(1);
  // Stays last: the widget pointers have no initial value, and FillControlList and
  // ApplyProporcjaLayout use them without a check.
  FinishCreate();
}

TZeznawikEmeryturaFrame::~TZeznawikEmeryturaFrame() = default;

TZeznawikEmeryturaItem* TZeznawikEmeryturaFrame::Item() const {
  // Null when there is no item or it is of another type, so callers test the result.
  return dynamic_cast<TZeznawikEmeryturaItem*>(ZeznawikItem());
}

void TZeznawikEmeryturaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  if (TZeznawikEmeryturaItem* item = Item()) {
    const bool polska = !item->Zagranica();
    if (polska) {
      Przychod->SetZeznawikField(item->Przychod);
      NieubruttowionaPolska->SetZeznawikField(item->NieubruttowionaPolska);
      UbruttowionaPolska->SetZeznawikField(item->UbruttowionaPolska);
      Zaliczka->SetZeznawikField(item->Zaliczka);
    } else {
      // The country, proportion and progression fields are bound together by the shared block; the
      // three amounts below belong to this frame's own rows.
      BindZagranica(item->Kraj, item->Proporcja, item->Progresja);
      Podatek->SetZeznawikField(item->Podatek);
      UbruttowionaZagranica->SetZeznawikField(item->UbruttowionaZagranica);
      nieubruttowionaZagranica->SetZeznawikField(item->NieubruttowionaZagranica);
    }
    // Exactly one block is visible once an item is set; without an item the visibility stays as it
    // was. The size is updated after the switch so that it reflects the block now shown.
    lPolska->setVisible(polska);
    LayoutTopText->setVisible(polska);
    lZagranica->setVisible(!polska);
  }
  UpdateSize();
}

void TZeznawikEmeryturaFrame::ApplyProporcjaLayout() {
  // Layout2 has no layout of its own, so every position is set here. When the proportion is not
  // checked, only the heading, the first amount without its caption and the buttons remain.
  const bool proporcja = ProporcjaChecked();
  for (QWidget* w : {static_cast<QWidget*>(UbruttowionaZagranica), static_cast<QWidget*>(Podatek), FUbruttowionaCaption,
                     FPodatekCaption, Rectangle1, FNieubruttowionaCaption})
    w->setVisible(proporcja);
  // The help and links inside the caption rows follow their rows.
  for (QWidget* w : {static_cast<QWidget*>(HelpButton6), static_cast<QWidget*>(Label8), static_cast<QWidget*>(LInfo4),
                     static_cast<QWidget*>(Label22), static_cast<QWidget*>(LInfo8), static_cast<QWidget*>(Label1),
                     static_cast<QWidget*>(LInfo3), static_cast<QWidget*>(HelpButton5)})
    w->setVisible(proporcja);
  // For a body 600 wide, width is 580, column is (580 - 20) / 4 = 140 and last is 580 - 20 - 280 =
  // 280. The columns then start at 0, 150 and 300, and the last one ends exactly at 580. The floor
  // of 300 keeps the columns at 70 or more while the body is still narrow.
  const int width = std::max(300, FBody->width() - 20);
  // The tax paid abroad has the longest caption: the widest column.
  const int column = (width - 20) / 4, last = width - 20 - 2 * column;
  Label9->setGeometry(0, 2, width - 30, 24);
  SpeedButton3->setGeometry(width - 25, 2, 25, 24);
  FNieubruttowionaCaption->setGeometry(0, kCaptionTop, column, kCaptionHeight);
  FUbruttowionaCaption->setGeometry(column + 10, kCaptionTop, column, kCaptionHeight);
  FPodatekCaption->setGeometry(2 * column + 20, kCaptionTop, last, kCaptionHeight);
  // Three pixels wide within the 10 pixel gap before the last column: for columns of 140 the gap
  // runs from 290 to 300 and the line from 293 to 296. It reaches from the top of the captions to
  // the bottom of the editors.
  Rectangle1->setGeometry(2 * column + 13, kCaptionTop, 3, kEditTopProporcja + 25 - kCaptionTop);
  const int edits = proporcja ? kEditTopProporcja : kEditTopCompact;
  nieubruttowionaZagranica->setGeometry(0, edits, column, 25);
  UbruttowionaZagranica->setGeometry(column + 10, edits, column, 25);
  // The last column is at least twice as wide as the others, so the minimum gives this editor the
  // same width as its neighbours, 140 of 280 in the example, while its caption uses the full
  // column.
  Podatek->setGeometry(2 * column + 20, edits, std::min(last, column), 25);
  const int buttons = proporcja ? kButtonsTopProporcja : kButtonsTopCompact;
  RectangleZaliczki->move(0, buttons);
  RectangleSkladki2->move(RectangleZaliczki->width() + 10, buttons);
  // Must come before lZagranica is sized, because the sum there reads the height set here.
  Layout2->setFixedHeight(proporcja ? kLayout2Proporcja : kLayout2Compact);
  // The shared foreign block over the pension's rows.
  lZagranica->setFixedHeight(ZagranicaBlock().Layout->sizeHint().height() + Layout2->height());
}

void TZeznawikEmeryturaFrame::ComputeSize() {
  // The rows are placed first, since they set the fixed heights that the body is then measured by.
  // UpdateHeight only fits the body, so a change of the proportion needs this path to move the
  // rows.
  ApplyProporcjaLayout();
  FitBody(FBody);
}

void TZeznawikEmeryturaFrame::FillControlList() {
  TZeznawikBaseFrame::FillControlList();
  FControlList.append({SpeedButton4, SpeedButton1, SpeedButton2, SpeedButton5});
  // Follows the append so that the four buttons are in the list when the controls are numbered.
  NumberZrodloControls();
}

void TZeznawikEmeryturaFrame::SpeedButton5Click() {
  TZeznawikEmeryturaItem* item = Item();
  if (!item || !item->Emerytura()) return;
  // The sections are worked out at the click, so they follow the amounts filled in at that moment.
  TZeznawikZaliczkiSkalaItem::ShowModal(item, item->Emerytura()->GetKogo(), item->ZaliczkiTypes());
}

void TZeznawikEmeryturaFrame::SpeedButton4Click() {
  TZeznawikEmeryturaItem* item = Item();
  if (!item || !item->Emerytura()) return;
  // A fixed pair without EmeryturaKraj, since a foreign item has no domestic amounts for
  // ZaliczkiTypes to choose by.
  TZeznawikZaliczkiSkalaItem::ShowModal(item, item->Emerytura()->GetKogo(), {T::InneZrodla, T::ZaliczkiArt44ust1a});
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikEmerytura() { RegisterZeznawikTopicOf<TZeznawikEmeryturaCollection>(kClassName); }
