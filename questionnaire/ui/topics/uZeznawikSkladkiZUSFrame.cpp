/*
 * Shows social and health insurance contributions, with income and tax, for the taxpayer and the
 * spouse in three sections: scale, flat-rate and lump-sum tax. The item wraps the model's values
 * in a table indexed by section, person and kind, and the frame keeps its edits in a table of the
 * same shape, so binding walks both together. Two link rows open the settlement settings for a
 * person who has a payer's form. The item can also be created outside a collection for a modal
 * window, where a focus type chooses the section to start in.
 */
#include "questionnaire/ui/topics/uZeznawikSkladkiZUSFrame.h"

#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikHost.h"

#include "formview/uColorUtils.h"
#include "formview/uComponents.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

using uZeznawikControls::TEdit;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

const QString kClassName = QStringLiteral("TZeznawikSkladkiZUSCollection");
// Names the temporary item class, registered apart from the collection so that an item can be made
// without one.
const QString kItemClassName = QStringLiteral("TZeznawikSkladkiZUSItem");
const QString kCaption = QStringLiteral("Składki ZUS / KRUS");
const QString kCrLf = QStringLiteral("\r\n");

// These three arrays supply the parts of the edits' names and are indexed by the enum values, so
// their order must follow the enums. Reordering them would give edits the names of other fields.
const char* const kSekcje[kSkladkiZUSSekcje] = {"Skala", "Liniowka", "Ryczalt"};
const char* const kOsoby[kSkladkiZUSOsoby] = {"Podatnik", "Malzonek"};
const char* const kRodzaje[kSkladkiZUSRodzaje] = {"SpolecznePolska", "SpoleczneZagranica", "ZdrowotnePolska",
                                                  "ZdrowotneZagranica", "Dochod", "Podatek"};

// Maps a section index to the model's getter, with the lump sum as the default branch. A missing
// person gives an empty section, which Pole in turn accepts.
TIntf<ISkladkiZus> Sekcja(const TIntf<ISkladkiZusPodatnika>& P, int S) {
  if (!P) return {};
  switch (S) {
    case szSkala: return P->GetSkala();
    case szLiniowka: return P->GetLiniowka();
    default: return P->GetRyczalt();
  }
}

// Translates the kind index into the getter that supplies the value, with the tax due as the
// default. An empty section yields an empty field interface instead of a call through null.
TIntf<IZezField> Pole(const TIntf<ISkladkiZus>& S, int R) {
  if (!S) return {};
  switch (R) {
    case szSpolecznePolska: return TIntf<IZezField>(S->GetSpoleczne());
    case szSpoleczneZagranica: return TIntf<IZezField>(S->GetSpoleczneZagranica());
    case szZdrowotnePolska: return TIntf<IZezField>(S->GetZdrowotne());
    case szZdrowotneZagranica: return TIntf<IZezField>(S->GetZdrowotneZagranica());
    case szDochod: return TIntf<IZezField>(S->GetDochodDoOpodatkowania());
    default: return TIntf<IZezField>(S->GetPodatekNalezny());
  }
}

// The person has an information form of a payer in the set (without
// making one): PIT-11, PIT-R, PIT-40A/11A or PIT-8C.
bool MaFormularzPlatnika(uZeznawik::TZeznawik* Z, TKogoDanePIT Kogo) {
  // The controller, its interface and the set may each be absent. The answer is then false, which
  // leaves the person's link row disabled.
  TIntf<IDataTransferSet> set = Z && Z->ZeznawikIntf() ? Z->ZeznawikIntf()->GetZestaw() : nullptr;
  if (!set) return false;
  return set->GetPIT11(Kogo, 0, false) || set->GetPITR(Kogo, 0, false) || set->GetPIT40A11A(Kogo, 0, false) ||
         set->GetPIT8C(Kogo, 0, false);
}

}  // namespace

// The name is put together as section, kind, person, while the tables are indexed by section,
// person, kind. Scale, social contributions in Poland and taxpayer give
// "SkalaSpolecznePolskaPodatnik".
QString SkladkiZUSFieldName(TSkladkiZUSSekcja Sekcja, TSkladkiZUSRodzaj Rodzaj, TSkladkiZUSOsoba Osoba) {
  return QLatin1String(kSekcje[Sekcja]) + QLatin1String(kRodzaje[Rodzaj]) + QLatin1String(kOsoby[Osoba]);
}

// --- collection ---------------------------------------------------------------------------------------

TZeznawikSkladkiZUSCollection::TZeznawikSkladkiZUSCollection(TZeznawikBaseClass* Owner,
                                                             const TIntf<IZezCollection>& Collection,
                                                             const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TZeznawikSkladkiZUSItem::TZeznawikSkladkiZUSItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FSkladkiZUS(Supports<ISkladkiZusItem>(Node)) {}

TZeznawikSkladkiZUSItem::~TZeznawikSkladkiZUSItem() { FSkladkiZUS.reset(); }

// Releases the model and clears the whole field table before the base class does its own removal,
// so no stale pointer stays in the item. The fields are not deleted here.
void TZeznawikSkladkiZUSItem::RemoveIntf() {
  FSkladkiZUS.reset();
  for (auto& s : FFields)
    for (auto& o : s)
      for (TZeznawikField*& f : o) f = nullptr;
  TZeznawikTopicItem::RemoveIntf();
}

// Queries the node again because RemoveIntf may have dropped the interface. If the node does not
// support it, the table is left without new fields.
void TZeznawikSkladkiZUSItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  FSkladkiZUS = Supports<ISkladkiZusItem>(ZezNode());
  if (!FSkladkiZUS) return;
  const TIntf<ISkladkiZusPodatnika> osoby[kSkladkiZUSOsoby] = {FSkladkiZUS->GetPodatnik(),
                                                               FSkladkiZUS->GetMalzonek()};
  for (int s = 0; s < kSkladkiZUSSekcje; ++s)
    for (int o = 0; o < kSkladkiZUSOsoby; ++o) {
      // The section is fetched once for each section and person pair, and its six fields are then
      // made in enum order, not in the order of the rows on the screen.
      const TIntf<ISkladkiZus> sekcja = Sekcja(osoby[o], s);
      for (int r = 0; r < kSkladkiZUSRodzaje; ++r) FFields[s][o][r] = Make<TZeznawikField>(this, Pole(sekcja, r));
    }
  // A second pass marks the spouse's fields with their owner; the taxpayer's fields keep the
  // setting they were created with. The check skips places in the table that hold no field.
  for (auto& s : FFields)
    for (TZeznawikField* f : s[szMalzonek])
      if (f) f->SetKogo(kdMal);
}

TZeznawikFrameClass TZeznawikSkladkiZUSItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikSkladkiZUSFrame(Parent); };
}

// An item without a collection, such as one made through the temporary item class, uses the fixed
// caption.
QString TZeznawikSkladkiZUSItem::GetCaption() {
  return Collection() ? TZeznawikTopicItem::GetCaption() : kCaption;
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikSkladkiZUSFrame::TZeznawikSkladkiZUSFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(600, 700);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(0, 0, 0, 0);
  body->setSpacing(3);
  const QImage formIcon = FormViewIcon(QStringLiteral("Form"));
  const QImage infoIcon = FormViewIcon(QStringLiteral("Info"));

  // The note and the two links to the settlement settings dialog.
  Rectangle4 = new TZeznawikGradientPanel(FBody);
  Rectangle4->setObjectName(QStringLiteral("Rectangle4"));
  auto* top = new QVBoxLayout(Rectangle4);
  top->setContentsMargins(0, 0, 0, 0);
  top->setSpacing(0);
  TopText =
      ZeznawikPlainLabel(QStringLiteral("Uwaga: ") + kCrLf +
                             QStringLiteral("W przypadku posiadania PIT-11 i/lub PIT-40A/11A należy wypełnić moduł "
                                            "\"Podział kwot odliczeń z PIT-ów od płatnika ...\". Natomiast w przypadku "
                                            "uzyskiwania innych przychodów w pierwszej kolejności należy podać "
                                            "informacje o tych przychodach."),
                         Rectangle4);
  TopText->setWordWrap(true);
  TopText->setContentsMargins(5, 5, 5, 5);
  // The note wraps, so a new width can change its height and, with it, the height of the whole
  // body.
  TopText->installEventFilter(this);
  top->addWidget(TopText);
  // Builds one link row and returns its widgets through the references. The handler comes as a
  // member function pointer and is captured by value, since the parameter is gone by the time of a
  // click.
  auto link = [&](QWidget*& Row, QLabel*& Text, TZwkSpeedButton*& Button, const QString& Caption, void (TZeznawikSkladkiZUSFrame::*Click)()) {
    Row = new QWidget(Rectangle4);
    auto* h = new QHBoxLayout(Row);
    h->setContentsMargins(5, 0, 5, 3);
    auto* image = new QLabel(Row);
    if (!formIcon.isNull()) image->setPixmap(QPixmap::fromImage(formIcon));
    h->addWidget(image);
    Text = ZeznawikPlainLabel(Caption, Row);
    Text->installEventFilter(this);
    h->addWidget(Text);
    h->addStretch(1);
    // The button is deliberately not added to the row's layout: it lies over the icon and text,
    // and PlaceLinkButtons sets its geometry. The transparent style keeps what is beneath visible.
    // As a child of the row, it is disabled together with it.
    Button = new TZwkSpeedButton(Row);
    Button->setAutoRaise(true);
    Button->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    Button->setCursor(Qt::PointingHandCursor);
    Button->OnClick = [this, Click] { (this->*Click)(); };
    Button->raise();
    top->addWidget(Row);
  };
  link(lPodzialKwotPodatnik, Label18, SpeedButton1, QStringLiteral("Podział kwot odliczeń z PIT-ów od płatnika podatnika"),
       &TZeznawikSkladkiZUSFrame::SpeedButton1Click);
  link(lPodzialKwotMalzonek, Label29, SpeedButton2, QStringLiteral("Podział kwot odliczeń z PIT-ów od płatnika małżonka"),
       &TZeznawikSkladkiZUSFrame::SpeedButton2Click);
  body->addWidget(Rectangle4);

  const QString headings[kSkladkiZUSSekcje] = {QStringLiteral("do odliczenia od PIT progresywnego (wg skali podatkowej)"),
                                               QStringLiteral("do odliczenia od PIT liniowego"),
                                               QStringLiteral("do odliczenia od RYCZAŁTU")};
  // Headings, panels and edits all use the section index, so the first panel belongs to the scale,
  // the second to the flat rate and the third to the lump sum.
  QWidget** rects[kSkladkiZUSSekcje] = {&Rectangle1, &Rectangle2, &Rectangle3};
  for (int s = 0; s < kSkladkiZUSSekcje; ++s) {
    QWidget* r = *rects[s] = new TZeznawikGradientPanel(FBody);
    r->setObjectName(QStringLiteral("Rectangle%1").arg(s + 1));
    auto* g = new QGridLayout(r);
    g->setContentsMargins(10, 5, 10, 5);
    g->setVerticalSpacing(2);
    auto* heading = ZeznawikPlainLabel(headings[s], r);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    g->addWidget(heading, 0, 0, 1, 4);
    FHeaders[s][szPodatnik] = ZeznawikPlainLabel(QStringLiteral("Podatnika"), r);
    FHeaders[s][szMalzonek] = ZeznawikPlainLabel(QStringLiteral("Małżonka"), r);
    g->addWidget(FHeaders[s][szPodatnik], 1, 2);
    g->addWidget(FHeaders[s][szMalzonek], 1, 3);
    // Only the last two captions differ for the lump sum, which speaks of revenue after deductions
    // and lump-sum tax due instead of income and tax.
    const bool ryczalt = s == szRyczalt;
    const QString labels[kSkladkiZUSRodzaje] = {
        QStringLiteral("społeczne:"),
        QStringLiteral("w tym zagraniczne:"),
        QStringLiteral("zdrowotne:"),
        QStringLiteral("w tym zagraniczne:"),
        ryczalt ? QStringLiteral("łączna kwota przychodów po odliczeniach:") : QStringLiteral("dochód do opodatkowania:"),
        ryczalt ? QStringLiteral("kwota należnego ryczałtu:") : QStringLiteral("podatek należny:")};
    // Rows on the screen: social, of which abroad, income, health, of
    // which abroad, tax.
    const TSkladkiZUSRodzaj order[kSkladkiZUSRodzaje] = {szSpolecznePolska, szSpoleczneZagranica, szDochod,
                                                         szZdrowotnePolska, szZdrowotneZagranica, szPodatek};
    for (int row = 0; row < kSkladkiZUSRodzaje; ++row) {
      // Two orders meet here: the row decides the place in the grid and the tag, the kind decides
      // the caption, the name and the slot in FEdits. Row 2, for example, holds szDochod, which is
      // not the third kind in the labels array.
      const TSkladkiZUSRodzaj rodzaj = order[row];
      auto* label = ZeznawikPlainLabel(labels[rodzaj], r);
      if (rodzaj == szSpolecznePolska || rodzaj == szZdrowotnePolska) {
        QFont f = label->font();
        f.setBold(true);
        f.setUnderline(true);
        label->setFont(f);
      }
      g->addWidget(label, row + 2, 0);
      if (rodzaj == szZdrowotnePolska) {
        // Each section has one help button, next to the Polish health contribution. That is row 3
        // of the list and grid row 5, since the heading and the person captions take the first
        // two.
        auto* help = HelpButton[s] = new TZwkSpeedButton(r);
        help->SetHint(QStringLiteral("Kwota składki na ubezpieczenie zdrowotne, o którą zmniejsza się podatek, ") + kCrLf +
                      QStringLiteral("nie może przekroczyć 7,75% podstawy wymiaru tej składki."));
        help->ShowHintOnClick = true;
        help->LeaveHintOpen = true;
        if (!infoIcon.isNull()) help->AssignBitmap(infoIcon);
        g->addWidget(help, row + 2, 1);
      }
      for (int o = 0; o < kSkladkiZUSOsoby; ++o) {
        auto* e = FEdits[s][o][rodzaj] = new TEdit(r);
        e->setObjectName(SkladkiZUSFieldName(static_cast<TSkladkiZUSSekcja>(s), rodzaj, static_cast<TSkladkiZUSOsoba>(o)));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Numbers the edits as they are read on the screen, row by row and taxpayer first. The
        // flat-rate section's row 3 for the spouse gives 12 * 1 + 2 * 3 + 1 + 1 = 20. The sections
        // take 1 to 12, 13 to 24 and 25 to 36, and SetFocusFirstControl relies on those starts.
        e->setProperty("Tag", 12 * s + 2 * row + 1 + o);
        // Income and tax are shown for reference and cannot be typed in here.
        if (rodzaj == szDochod || rodzaj == szPodatek) e->setEnabled(false);
        g->addWidget(e, row + 2, 2 + o);
      }
    }
    g->setColumnStretch(0, 1);
    body->addWidget(r);
  }
  UpdateHeights();
}

TZeznawikSkladkiZUSItem* TZeznawikSkladkiZUSFrame::Item() const {
  return dynamic_cast<TZeznawikSkladkiZUSItem*>(ZeznawikItem());
}

void TZeznawikSkladkiZUSFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikSkladkiZUSItem* item = Item();
  if (item) {
    // In a modal window the top bar is hidden, the body has no margins and the item's fields keep
    // their messages out of the main list. On the normal page the bar is visible and 3 pixels are
    // left above the body.
    const bool modal = item->ShowModalForm();
    TopBar()->setVisible(!modal);
    if (modal) {
      FBody->layout()->setContentsMargins(0, 0, 0, 0);
      for (TZeznawikField* f : item->ZeznawikFields()) f->SetIsMessageVisibleInMainList(false);
    } else {
      FBody->layout()->setContentsMargins(0, 3, 0, 0);
    }
    // Field takes the kind before the person, unlike the index order of FEdits. Swapping the last
    // two arguments would not match the enum casts.
    for (int s = 0; s < kSkladkiZUSSekcje; ++s)
      for (int o = 0; o < kSkladkiZUSOsoby; ++o)
        for (int r = 0; r < kSkladkiZUSRodzaje; ++r)
          FEdits[s][o][r]->SetZeznawikField(item->Field(static_cast<TSkladkiZUSSekcja>(s), static_cast<TSkladkiZUSRodzaj>(r),
                                                        static_cast<TSkladkiZUSOsoba>(o)));
    uZeznawik::TZeznawik* z = item->Zeznawik();
    // Without a controller the names stay empty and the captions show just the person's role. No
    // separator is added between the role and the name.
    const QString pod = z ? z->ImieNazwisko0005710(kdPod, 12) : QString();
    const QString mal = z ? z->ImieNazwisko0005710(kdMal, 12) : QString();
    for (auto& h : FHeaders) {
      h[szPodatnik]->setText(QStringLiteral("Podatnika") + pod);
      h[szMalzonek]->setText(QStringLiteral("Małżonka") + mal);
    }
    // Disabling the row also disables its text and the button over it, so a person without a
    // payer's form cannot open the settings from here.
    lPodzialKwotPodatnik->setEnabled(MaFormularzPlatnika(z, kogo_podatnika));
    lPodzialKwotMalzonek->setEnabled(MaFormularzPlatnika(z, kogo_malzonka));
  }
  UpdateHeights();
}

// The body is fitted first because the link buttons are sized from the text and row geometry that
// the layout produces.
void TZeznawikSkladkiZUSFrame::UpdateHeights() {
  FitBody(FBody);
  PlaceLinkButtons();
}

// The clickable area of a link row ends with its text.
void TZeznawikSkladkiZUSFrame::PlaceLinkButtons() {
  for (auto [row, text, button] : {std::tuple{lPodzialKwotPodatnik, Label18, SpeedButton1},
                                   std::tuple{lPodzialKwotMalzonek, Label29, SpeedButton2}}) {
    (void)row;
    // Coordinates are relative to the row, so the area starts at its left edge and takes in the
    // icon too. A text whose right edge is at 300 gives a button 305 wide and as high as the row;
    // the empty space to the right does not react.
    button->setGeometry(0, 0, text->geometry().right() + 5, text->parentWidget()->height());
    button->raise();
  }
}

void TZeznawikSkladkiZUSFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
  PlaceLinkButtons();
}

// The layout can resize a link text without the frame itself changing size, so the buttons are
// realigned from here as well. The event is then passed on to the base class.
bool TZeznawikSkladkiZUSFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::Resize) {
    if (Watched == TopText) UpdateHeights();
    else if (Watched == Label18 || Watched == Label29) PlaceLinkButtons();
  }
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}

// Opens the settlement settings for the taxpayer, or does nothing when there is no controller or
// no host to show them. SpeedButton2Click does the same for the spouse.
void TZeznawikSkladkiZUSFrame::SpeedButton1Click() {
  uZeznawik::TZeznawik* z = Controller();
  if (z && z->Host) z->Host->ShowFormulSettingForm(kogo_podatnika, 0);
}

void TZeznawikSkladkiZUSFrame::SpeedButton2Click() {
  uZeznawik::TZeznawik* z = Controller();
  if (z && z->Host) z->Host->ShowFormulSettingForm(kogo_malzonka, 0);
}

// For a modal item the starting tag is chosen before the base class moves the focus. The values 13
// and 25 are the lowest tags of the flat-rate and lump-sum sections, and 0 lies just below the
// first scale edit. On the normal page the tag is left unchanged.
void TZeznawikSkladkiZUSFrame::SetFocusFirstControl() {
  if (TZeznawikSkladkiZUSItem* item = Item(); item && item->ShowModalForm()) {
    switch (item->SkladkiZUSFocusType) {
      case uZeznawik::TSkladkiZUSFocusType::Skala: FFirstControlFocusTag = 0; break;
      case uZeznawik::TSkladkiZUSFocusType::Liniowka: FFirstControlFocusTag = 13; break;
      case uZeznawik::TSkladkiZUSFocusType::Ryczalt: FFirstControlFocusTag = 25; break;
    }
  }
  TZeznawikBaseFrame::SetFocusFirstControl();
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikSkladkiZUS() {
  RegisterZeznawikTopicOf<TZeznawikSkladkiZUSCollection>(kClassName);
  uZeznawik::RegisterZeznawikTemporaryItemClass(
      kItemClassName, [](const uZeznawik::TZeznawikTemporaryItemArgs& Args) -> TZeznawikItem* {
        // The item belongs to the owner item given in the arguments, not to a collection. The
        // focus type is stored before the item is handed back, so it is already there when the
        // frame asks for its first control.
        auto* item = TZeznawikBaseClass::Make<TZeznawikSkladkiZUSItem>(Args.OwnerItem, Args.Node);
        item->SkladkiZUSFocusType = Args.FocusType;
        return item;
      });
}

// Removes both registrations in one call, so the two names must match those used when registering.
void UnregisterZeznawikSkladkiZUS() {
  UnregisterZeznawikTopic(kClassName, kItemClassName);
}
