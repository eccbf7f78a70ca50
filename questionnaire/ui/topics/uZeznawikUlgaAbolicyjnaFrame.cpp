/*
 * Connects one model object of the relief to a form of twelve controls. The item wraps what the
 * model's getters return in field objects, and the frame passes each field to its matching control
 * whenever its item changes. The controls are built once, in the frame's constructor, and stay
 * unbound until then, so the item's fields must exist before the frame reads them. The collection
 * adds nothing to its template base, and registration ties it to the topic table by class name.
 */
#include "questionnaire/ui/topics/uZeznawikUlgaAbolicyjnaFrame.h"

#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;

namespace {

// Must equal the ClassName of the topic's table row, since registration finds the persons and
// variants by it.
const QString kClassName = QStringLiteral("TUlgaAbolicyjnaZeznawikCollection");

// Changes a copy of the label's font and sets it back, so size and family stay as they were and
// only the weight differs.
void SetBold(QLabel* L) {
  QFont f = L->font();
  f.setBold(true);
  L->setFont(f);
}

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TUlgaAbolicyjnaZeznawikCollection::TUlgaAbolicyjnaZeznawikCollection(TZeznawikBaseClass* Owner,
                                                                     const TIntf<IZezCollection>& Collection,
                                                                     const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TUlgaAbolicyjnaZeznawikItem::TUlgaAbolicyjnaZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FUlgaAbolicyjna(Supports<IUlgaAbolicyjna>(Node)) {}

void TUlgaAbolicyjnaZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // The interface is fetched again although the constructor has set it: after a rebind the item
  // stands on another model node, and the one kept from construction would be out of date.
  FUlgaAbolicyjna = Supports<IUlgaAbolicyjna>(ZezNode());
  // A node that is not this relief makes no fields, so the field pointers keep the value they had,
  // null in a new item.
  if (!FUlgaAbolicyjna) return;
  const TIntf<IUlgaAbolicyjna>& u = FUlgaAbolicyjna;
  // Generic because the getters may return different field interfaces; each is converted to
  // IZezField before it is wrapped, and the item is passed as the owner.
  auto make = [this](auto Field) { return Make<TZeznawikField>(this, TIntf<IZezField>(Field)); };
  FSkala = make(u->GetKwotaSkala());
  FSkladkSpolecznDotUlgArt27gSkala = make(u->GetSkladkSpolecznDotUlgArt27gSkala());
  FSposobSkalaPrzezProgram = make(u->GetSposobSkalaPrzezProgram());
  FSposobSkalaSamodzielnie = make(u->GetSposobSkalaSamodzielnie());
  FLiniowka = make(u->GetKwotaLiniowka());
  FSkladkSpolecznDotUlgArt27gLiniowka = make(u->GetSkladkSpolecznDotUlgArt27gLiniowka());
  FSposobLiniowkaPrzezProgram = make(u->GetSposobLiniowkaPrzezProgram());
  FSposobLiniowkaSamodzielnie = make(u->GetSposobLiniowkaSamodzielnie());
  FRyczalt = make(u->GetKwotaRyczalt());
  FSkladkSpolecznDotUlgArt27gRyczalt = make(u->GetSkladkSpolecznDotUlgArt27gRyczalt());
  FSposobRyczaltPrzezProgram = make(u->GetSposobRyczaltPrzezProgram());
  FSposobRyczaltSamodzielnie = make(u->GetSposobRyczaltSamodzielnie());
}

// Clears the item's own references before the base lets go of the node, so nothing here still
// points at fields of the old binding. The pointers are only set to null; no field is deleted in
// this method.
void TUlgaAbolicyjnaZeznawikItem::RemoveIntf() {
  FUlgaAbolicyjna.reset();
  for (TZeznawikField** f : {&FSkala, &FLiniowka, &FRyczalt, &FSposobSkalaPrzezProgram, &FSposobSkalaSamodzielnie,
                             &FSposobLiniowkaPrzezProgram, &FSposobLiniowkaSamodzielnie, &FSposobRyczaltPrzezProgram,
                             &FSposobRyczaltSamodzielnie, &FSkladkSpolecznDotUlgArt27gSkala,
                             &FSkladkSpolecznDotUlgArt27gLiniowka, &FSkladkSpolecznDotUlgArt27gRyczalt})
    *f = nullptr;
  TZeznawikTopicItem::RemoveIntf();
}

// Gives a factory, not a frame: each call of it makes a new frame, which Qt deletes together with
// its parent.
TZeznawikFrameClass TUlgaAbolicyjnaZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikUlgaAbolicyjnaFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikUlgaAbolicyjnaFrame::TZeznawikUlgaAbolicyjnaFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(600, 400);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);

  auto* head = new QHBoxLayout;
  head->setSpacing(0);
  Label5 = ZeznawikNamedLabel(QStringLiteral("Ulga abolicyjna, o której mowa w"), FBody, QStringLiteral("Label5"));
  Label2 = new uZeznawikControls::TLabel(FBody);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setTextFormat(Qt::PlainText);
  Label2->setText(QStringLiteral("art. 27g ustawy o PDoF "));
  Label6 = ZeznawikNamedLabel(QStringLiteral("(tzw. \"ulga na powrót\") "), FBody, QStringLiteral("Label6"));
  head->addWidget(Label5);
  head->addSpacing(4);
  head->addWidget(Label2);
  head->addWidget(Label6);
  head->addStretch(1);
  body->addLayout(head);

  // One section per tax: its heading, the way of computing, the
  // contributions and the maximum amount; tags in screen order.
  struct TSekcja {
    // The double pointers hold the addresses of the frame's own members, so the loop below can
    // fill Skala, Liniowka and the others while it builds the sections. The loop sets the names as
    // object names.
    QLabel** Heading;
    const char* HeadingName;
    const char* HeadingText;
    const char* MethodName;
    TCheckBox** PrzezProgram;
    const char* PrzezProgramName;
    TCheckBox** Samodzielnie;
    const char* SamodzielnieName;
    TEdit** Skladki;
    const char* SkladkiName;
    TEdit** Kwota;
    const char* KwotaName;
  };
  // The order of the rows decides both the place on screen and the tags, so moving a section also
  // changes the focus order.
  const TSekcja sekcje[] = {
      {&Label1, "Label1", "Ulga abolicyjna odliczana od podatku wg skali", "Label7", &SposobSkalaPrzezProgram,
       "SposobSkalaPrzezProgram", &SposobSkalaSamodzielnie, "SposobSkalaSamodzielnie", &SkladkSpolecznDotUlgArt27gSkala,
       "SkladkSpolecznDotUlgArt27gSkala", &Skala, "Skala"},
      {&Label11, "Label11", "Ulga abolicyjna odliczana od podatku liniowego", "Label12", &SposobLiniowkaPrzezProgram,
       "SposobLiniowkaPrzezProgram", &SposobLiniowkaSamodzielnie, "SposobLiniowkaSamodzielnie",
       &SkladkSpolecznDotUlgArt27gLiniowka, "SkladkSpolecznDotUlgArt27gLiniowka", &Liniowka, "Liniowka"},
      {&Label10, "Label10", "Ulga abolicyjna odliczana od ryczałtu", "Label9", &SposobRyczaltPrzezProgram,
       "SposobRyczaltPrzezProgram", &SposobRyczaltSamodzielnie, "SposobRyczaltSamodzielnie",
       &SkladkSpolecznDotUlgArt27gRyczalt, "SkladkSpolecznDotUlgArt27gRyczalt", &Ryczalt, "Ryczalt"},
  };
  // Runs on across the sections, four tags in each: the scale section gets 1 to 4, the flat-rate
  // one 5 to 8 and the lump sum 9 to 12, which makes the Ryczalt edit the last with 12.
  int tag = 1;
  for (const TSekcja& s : sekcje) {
    auto* g = new QGridLayout;
    g->setContentsMargins(0, 6, 0, 0);
    g->setVerticalSpacing(2);
    QLabel* h = *s.Heading = ZeznawikNamedLabel(QString::fromUtf8(s.HeadingText), FBody, QLatin1String(s.HeadingName));
    SetBold(h);
    g->addWidget(h, 0, 0, 1, 3);
    g->addWidget(ZeznawikNamedLabel(QStringLiteral("Sposób obliczenia ulgi"), FBody, QLatin1String(s.MethodName)), 1,
                 0);
    // Stores the new check box in the frame's member and takes the next tag. The calls below must
    // therefore stay in screen order: the program's box first, then the user's, then the two
    // edits.
    auto check = [&](TCheckBox** C, const char* Name, const QString& Text, int Column) {
      auto* c = *C = new TCheckBox(FBody);
      c->setObjectName(QLatin1String(Name));
      c->setText(Text);
      c->setProperty("Tag", tag++);
      g->addWidget(c, 1, Column);
    };
    check(s.PrzezProgram, s.PrzezProgramName, QStringLiteral("przez program"), 1);
    check(s.Samodzielnie, s.SamodzielnieName, QStringLiteral("samodzielnie"), 2);
    auto* skladki = new QVBoxLayout;
    // The text is split into three labels without spacing, which fixes its line breaks whatever
    // the width of the form.
    skladki->setSpacing(0);
    for (const char* line :
         {"Składki na ubezpieczenia społeczne", "odprowadzone w państwach, do których", "stosuje się tą ulgę"})
      skladki->addWidget(ZeznawikPlainLabel(QString::fromUtf8(line), FBody));
    g->addLayout(skladki, 2, 0);
    // The edit spans columns 1 and 2, so it lies under both check boxes of its section.
    auto edit = [&](TEdit** E, const char* Name, int Row) {
      auto* e = *E = new TEdit(FBody);
      e->setObjectName(QLatin1String(Name));
      e->setProperty("Tag", tag++);
      e->setMinimumWidth(140);
      g->addWidget(e, Row, 1, 1, 2, Qt::AlignVCenter);
    };
    edit(s.Skladki, s.SkladkiName, 2);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Maksymalna kwota ulgi"), FBody), 3, 0);
    edit(s.Kwota, s.KwotaName, 3);
    // Column 0 takes the spare width, which keeps the controls together at the right edge.
    g->setColumnStretch(0, 1);
    body->addLayout(g);
  }

  Label2->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                      QStringLiteral("{DF8589D2-8555-4F7E-A70F-A8D853235BED}"));
  Label2->installEventFilter(this);
  // Comes last because the height depends on the finished layout. Called from the constructor, it
  // runs this class's version even if a derived class overrides it.
  UpdateHeight();
}

// Gives null when there is no item or it is of another class, so callers must test the result.
TUlgaAbolicyjnaZeznawikItem* TZeznawikUlgaAbolicyjnaFrame::Item() const {
  return dynamic_cast<TUlgaAbolicyjnaZeznawikItem*>(ZeznawikItem());
}

void TZeznawikUlgaAbolicyjnaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  if (TUlgaAbolicyjnaZeznawikItem* item = Item()) {
    using namespace uZeznawikControls;
    Skala->SetZeznawikField(item->FSkala);
    SkladkSpolecznDotUlgArt27gSkala->SetZeznawikField(item->FSkladkSpolecznDotUlgArt27gSkala);
    SposobSkalaPrzezProgram->SetZeznawikField(item->FSposobSkalaPrzezProgram);
    SposobSkalaSamodzielnie->SetZeznawikField(item->FSposobSkalaSamodzielnie);
    Liniowka->SetZeznawikField(item->FLiniowka);
    SkladkSpolecznDotUlgArt27gLiniowka->SetZeznawikField(item->FSkladkSpolecznDotUlgArt27gLiniowka);
    SposobLiniowkaPrzezProgram->SetZeznawikField(item->FSposobLiniowkaPrzezProgram);
    SposobLiniowkaSamodzielnie->SetZeznawikField(item->FSposobLiniowkaSamodzielnie);
    Ryczalt->SetZeznawikField(item->FRyczalt);
    SkladkSpolecznDotUlgArt27gRyczalt->SetZeznawikField(item->FSkladkSpolecznDotUlgArt27gRyczalt);
    SposobRyczaltPrzezProgram->SetZeznawikField(item->FSposobRyczaltPrzezProgram);
    SposobRyczaltSamodzielnie->SetZeznawikField(item->FSposobRyczaltSamodzielnie);

    const TIntf<IUlgaAbolicyjna> node = item->UlgaAbolicyjna();
    // An item without a model node counts as the taxpayer's. For kdMal the scale controls get
    // afrSkalaMalzonek and the lump-sum ones afrRyczaltMalzonek.
    const bool mal = node && node->GetKogo() == kdMal;
    const TZeznawikFormulRequire skala = mal ? afrSkalaMalzonek : afrSkalaPodatnik;
    const TZeznawikFormulRequire ryczalt = mal ? afrRyczaltMalzonek : afrRyczaltPodatnik;
    Skala->SetFormulRequire(skala);
    SkladkSpolecznDotUlgArt27gSkala->SetFormulRequire(skala);
    SposobSkalaPrzezProgram->SetFormulRequire(skala);
    SposobSkalaSamodzielnie->SetFormulRequire(skala);
    Ryczalt->SetFormulRequire(ryczalt);
    SkladkSpolecznDotUlgArt27gRyczalt->SetFormulRequire(ryczalt);
    SposobRyczaltPrzezProgram->SetFormulRequire(ryczalt);
    SposobRyczaltSamodzielnie->SetFormulRequire(ryczalt);
    for (TZeznawikControl* c : {SposobLiniowkaSamodzielnie->ZeznawikControl(),
                                SposobLiniowkaPrzezProgram->ZeznawikControl(), Liniowka->ZeznawikControl()})
      c->FormulWillBeDeletedMessage = kZeznawikLiniowkaWillBeDeletedMessage;
  }
  // A widget transparent for mouse events would get no enter or leave events, and the hover effect
  // in eventFilter depends on them.
  Label2->setAttribute(Qt::WA_TransparentForMouseEvents, false);
  UpdateHeight();
}

bool TZeznawikUlgaAbolicyjnaFrame::eventFilter(QObject* Watched, QEvent* Event) {
  // Label2 holds plain text, so the link look is made by hand: entering underlines it and shows
  // the hand cursor, leaving undoes both. The event is not consumed and goes on to the base
  // filter.
  if (Watched == Label2 && (Event->type() == QEvent::Enter || Event->type() == QEvent::Leave)) {
    const bool over = Event->type() == QEvent::Enter;
    QFont f = Label2->font();
    f.setUnderline(over);
    Label2->setFont(f);
    if (over)
      Label2->setCursor(Qt::PointingHandCursor);
    else
      Label2->unsetCursor();
  }
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}

// Uses the same height mode as resizeEvent; the two must agree, or the body would be measured one
// way and placed another.
void TZeznawikUlgaAbolicyjnaFrame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

void TZeznawikUlgaAbolicyjnaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody, TBodyHeight::ForWidth);
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikUlgaAbolicyjna() { RegisterZeznawikTopicOf<TUlgaAbolicyjnaZeznawikCollection>(kClassName); }

// No item class name is passed, so only the collection class is taken back.
void UnregisterZeznawikUlgaAbolicyjna() { UnregisterZeznawikTopic(kClassName); }
