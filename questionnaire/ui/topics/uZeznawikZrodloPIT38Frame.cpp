/*
 * Edits capital income for PIT-38, with one frame class serving both the domestic and the foreign
 * node. The item asks its node which interfaces it supports and makes fields to match, leaving the
 * rest null. The frame builds the blocks of both variants once; each item change then binds the
 * fields, shows the blocks that apply and swaps the heading. Because the heading's height depends
 * on the width it gets, a resize of it starts a short timer that fits the frame's height again
 * after the layout has settled.
 */
#include "questionnaire/ui/topics/uZeznawikZrodloPIT38Frame.h"

#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

using namespace uZeznawikPrzychodFrames;

namespace {

// Registration and removal share this constant, so the two cannot drift apart.
const QString kClassName = QStringLiteral("TZeznawikZrodloPIT38Collection");

// Restarts the frame's timer on every resize of the heading.
class TResizeWatch : public QObject {
 public:
  // Parent owns the watcher; the timer is only borrowed and belongs to the frame.
  TResizeWatch(QObject* Parent, QTimer* Timer) : QObject(Parent), FTimer(Timer) {}
  bool eventFilter(QObject*, QEvent* Event) override {
    // Starting a running single-shot timer begins its interval again, so a burst of resizes ends
    // in one timeout.
    if (Event->type() == QEvent::Resize) FTimer->start();
    // False lets the label handle the event itself as well.
    return false;
  }

 private:
  QTimer* FTimer;
};

}  // namespace

// --- collection and item ----------------------------------------------------------------------------

TZeznawikZrodloPIT38Collection::TZeznawikZrodloPIT38Collection(TZeznawikBaseClass* Owner,
                                                               const TIntf<IZezCollection>& Collection,
                                                               const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// The reference is null when the node does not support the interface; CreateFields asks again each
// time it runs.
TZeznawikZrodloPIT38Item::TZeznawikZrodloPIT38Item(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FZrodloPIT38(Supports<IZrodloPIT38>(Node)) {}

void TZeznawikZrodloPIT38Item::ClearFieldRefs() {
  TZeznawikZrodloItem::ClearFieldRefs();
  Przychod = Koszty = Przychod2 = Koszty2 = Stawka = nullptr;
}

void TZeznawikZrodloPIT38Item::CreateFields() {
  // The former fields, with the country's handler, are gone already.
  TZeznawikZrodloItem::CreateFields();
  // The pointers still name the former fields, so they are cleared before the early return below
  // can leave them in place.
  ClearFieldRefs();
  // SetKraj only ever turns the flag on, so it is reset here in case the fields are made again for
  // a domestic node.
  SetZagranica(false);
  FZrodloPIT38 = Supports<IZrodloPIT38>(ZezNode());
  if (!FZrodloPIT38) return;
  // A null answer gives a null field instead of a field over nothing. The calls below also fix the
  // order in which fields are made: country, tax abroad, revenue, costs, rate, then the PIT-8C
  // pair.
  auto field = [this](auto f) { return f ? Make<TZeznawikField>(this, TIntf<IZezField>(f)) : nullptr; };
  // Proporcja and Progresja stay null, as this foreign node has no method boxes; that is why
  // CreateZagranicaFields is not used.
  if (TIntf<IZrodloPIT38Zagranica> z = Supports<IZrodloPIT38Zagranica>(ZezNode())) {
    SetKraj(field(z->GetKraj()));
    Podatek = field(z->GetPodatek());
  }
  Przychod = field(FZrodloPIT38->GetPrzychod());
  Koszty = field(FZrodloPIT38->GetKoszty());
  Stawka = field(FZrodloPIT38->GetStawkaPodatku());
  // Tested apart from the foreign interface: a node without the PIT-8C row simply keeps Przychod2
  // and Koszty2 null.
  if (TIntf<IZrodloPIT38_WierszPIT8C> p = Supports<IZrodloPIT38_WierszPIT8C>(ZezNode())) {
    Przychod2 = field(p->GetPrzychodPIT8C());
    Koszty2 = field(p->GetKosztyPIT8C());
  }
}

void TZeznawikZrodloPIT38Item::RemoveIntf() {
  // The item's own reference is released first; the base call then reaches ClearFieldRefs above
  // through the virtual call.
  FZrodloPIT38.reset();
  TZeznawikZrodloItem::RemoveIntf();
}

TZeznawikFrameClass TZeznawikZrodloPIT38Item::GetFrameClass() {
  // The new frame is a Qt child of Parent, which therefore deletes it.
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZrodloPIT38Frame(Parent); };
}

// --- frame ------------------------------------------------------------------------------------------

QString TZeznawikZrodloPIT38Frame::CaptionPolska() {
  return QStringLiteral(
      "Przychody z kapitałów pieniężnych uzyskane w Polsce:\r\n"
      "a) z odpłatnego zbycia papierów wartościowych i realizacji praw z nich wynikających, co do których płatnik "
      "nie był w stanie określić czy podlegają opodatkowaniu czy nie podlegają opodatkowaniu na podstawie art. 19 "
      "ustawy z dnia 12 listopada 2003 r. o zmianie ustawy o podatku dochodowym od osób fizycznych oraz niektórych "
      "innych ustaw (Dz. U. Nr 202, poz. 1956, z późn. zm.), które ostatecznie PODLEGAJĄ opodatkowaniu,\r\n"
      "b) z odpłatnego zbycia papierów wartościowych, udziałów (akcji), pochodnych instrumentów finansowych w tym z "
      "realizacji praw z nich wynikających oraz z tytułu objęcia udziałów (akcji) w spółkach albo wkładów w "
      "spółdzielniach w zamian za wkład niepieniężny w innej postaci niż przedsiębiorstwo lub jego zorganizowana "
      "część - otrzymane od podmiotu niebędącego płatnikiem podatku, który nie był zobowiązany do sporządzenia "
      "informacji PIT-8C");
}

QString TZeznawikZrodloPIT38Frame::CaptionZagranica() {
  return QStringLiteral(
      "Przychody z kapitałów pieniężnych uzyskane za granicą:\r\n"
      "a) z odpłatnego zbycia:\r\n"
      "- papierów wartościowych,\r\n"
      "- pochodnych instrumentów finansowych oraz realizacji praw z nich wynikających,\r\n"
      "- udziałów (akcji),\r\n"
      "b) z tytułu objęcia udziałów (akcji) w spółkach albo wkładów w spółdzielniach w zamian za wkład "
      "niepieniężny w innej postaci niż przedsiębiorstwo lub jego zorganizowana część.");
}

TZeznawikZrodloPIT38Frame::TZeznawikZrodloPIT38Frame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  // The timer exists before the heading can be resized.
  FResizeTimer = new QTimer(this);
  FResizeTimer->setSingleShot(true);
  FResizeTimer->setInterval(1);
  // The first timeout also ends the creation phase. While FAfterCreate is true, resizeEvent fits
  // the height directly; afterwards that is left to this timer, restarted by the heading's
  // resizes, and to ZeznawikItemChanged.
  QObject::connect(FResizeTimer, &QTimer::timeout, this, [this] {
    UpdateHeight();
    FAfterCreate = false;
  });
  resize(620, 300);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);

  // The PIT-8C amounts, shown for domestic items only. The last arguments of the edit helpers run
  // from 1 to 7 down the frame: 1 and 2 here, 3 and 4 abroad, 5 and 6 for the other amounts, 7 for
  // the rate.
  Layout1 = new QWidget(FBody);
  {
    auto* g = new QGridLayout(Layout1);
    g->setContentsMargins(0, 0, 0, 4);
    g->setVerticalSpacing(2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    Label1 = PlainLabel(QStringLiteral("Przychody wykazane w części F informacji PIT-8C"), Layout1, true);
    g->addWidget(Label1, 0, 0, 1, 2);
    PrzychodPolska2 = EditUnder(g, 1, 0, Label5, QStringLiteral("Przychód"), QStringLiteral("PrzychodPolska2"), 1);
    KosztyPolska2 =
        EditUnder(g, 1, 1, Label6, QStringLiteral("Koszty uzyskania przychodu"), QStringLiteral("KosztyPolska2"), 2);
  }
  body->addWidget(Layout1);

  auto* heading = new QHBoxLayout;
  CaptionLabel = PlainLabel(CaptionPolska(), FBody, true);
  HelpButton = ZeznawikTopicHelpButton(FBody, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"), QStringLiteral("HelpButton"));
  heading->addWidget(CaptionLabel, 1);
  heading->addWidget(HelpButton, 0, Qt::AlignTop);
  body->addLayout(heading);

  {
    const TPodatekZagranicaBlock b = MakePodatekZagranicaBlock(
        FBody, QStringLiteral("art. 30b ust. 5a i 5b ustawy"), QStringLiteral("{4724FDE0-8DE4-4A1F-86BC-0C97034A8161}"), 3, 4);
    lZagranica = b.Block;
    Kraj = b.Kraj;
    Label14 = b.KrajLabel;
    Label2 = b.PodatekLabel;
    LInfo8 = b.Link;
    Podatek = b.Podatek;
  }
  body->addWidget(lZagranica);

  // Despite the name, this block serves both variants: ZeznawikItemChanged never hides it and
  // binds its edits to Przychod and Koszty either way.
  lPolska = new QWidget(FBody);
  {
    auto* g = new QGridLayout(lPolska);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    PrzychodPolska = EditUnder(g, 0, 0, Label3, QStringLiteral("Przychód"), QStringLiteral("PrzychodPolska"), 5);
    KosztyPolska =
        EditUnder(g, 0, 1, Label4, QStringLiteral("Koszty uzyskania przychodu"), QStringLiteral("KosztyPolska"), 6);
  }
  body->addWidget(lPolska);

  lStawka = new QWidget(FBody);
  {
    auto* g = new QGridLayout(lStawka);
    g->setContentsMargins(0, 4, 0, 0);
    g->setVerticalSpacing(2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    StawkaPodatku = EditUnder(g, 0, 0, Label7, QStringLiteral("Stawka podatku (%)"), QStringLiteral("StawkaPodatku"), 7);
  }
  body->addWidget(lStawka);

  CaptionLabel->installEventFilter(new TResizeWatch(this, FResizeTimer));
  // The two nulls stand for the method boxes, which this topic lacks, so only the country is left
  // to check.
  FZagranica = std::make_unique<TZeznawikZagranica>(this, Kraj, nullptr, nullptr);
  // The frame starts out in its domestic form, matching the heading set above, until an item is
  // bound.
  lZagranica->hide();
  HelpButton->hide();
  FAfterCreate = true;
  UpdateHeight();
}

// The timer is a child object and outlives this destructor body, so it is stopped before its
// lambda could touch a partly destroyed frame.
TZeznawikZrodloPIT38Frame::~TZeznawikZrodloPIT38Frame() { FResizeTimer->stop(); }

TZeznawikZrodloPIT38Item* TZeznawikZrodloPIT38Frame::Item() const {
  return dynamic_cast<TZeznawikZrodloPIT38Item*>(ZeznawikItem());
}

void TZeznawikZrodloPIT38Frame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZrodloPIT38Item* item = Item();
  // Without an item of this type, the bindings, the heading and the visible blocks stay as they
  // were.
  if (!item) return;
  const bool zagranica = item->Zagranica();
  if (zagranica) {
    Kraj->SetZeznawikField(item->Kraj);
    Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled = true;
    Podatek->SetZeznawikField(item->Podatek);
  }
  // These two fields are null for a node without the PIT-8C row, which unbinds the edits.
  PrzychodPolska2->SetZeznawikField(item->Przychod2);
  KosztyPolska2->SetZeznawikField(item->Koszty2);
  PrzychodPolska->SetZeznawikField(item->Przychod);
  KosztyPolska->SetZeznawikField(item->Koszty);
  StawkaPodatku->SetZeznawikField(item->Stawka);
  lZagranica->setVisible(zagranica);
  HelpButton->setVisible(zagranica);
  Layout1->setVisible(!zagranica);
  CaptionLabel->setText(zagranica ? CaptionZagranica() : CaptionPolska());
  // The two headings differ in length, so the height must be fitted again even when the width has
  // not changed.
  UpdateHeight();
}

void TZeznawikZrodloPIT38Frame::AcceptButtonClick() {
  // The item is handed over for both variants, without a test of Zagranica() here; a false result
  // keeps the base from accepting.
  if (FZagranica->CheckKrajOf(Item())) TZeznawikBaseFrame::AcceptButtonClick();
}

void TZeznawikZrodloPIT38Frame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

void TZeznawikZrodloPIT38Frame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  // Places the body at its present height; a new height is worked out here only until the first
  // timeout. Later, a width change that resizes the heading gets its new height through the timer.
  PlaceBody(FBody, FBody->height());
  if (FAfterCreate) UpdateHeight();
}

// --- registration -----------------------------------------------------------------------------------

void RegisterZeznawikZrodloPIT38() { RegisterZeznawikTopicOf<TZeznawikZrodloPIT38Collection>(kClassName); }

// Uses the same key as the registration above.
void UnregisterZeznawikZrodloPIT38() { UnregisterZeznawikTopic(kClassName); }
