/*
 * Binds one property-sale source in the settlement model to an edit form for revenue, costs and
 * depreciation, with country and foreign tax added when the source lies abroad. The item asks its
 * node which interfaces it supports and wraps the model's fields as mirror fields; the frame then
 * attaches those mirrors to its edits. CreateFields must therefore have run before the frame
 * receives the item. The frame starts in its domestic layout and shows the foreign block once it
 * has a foreign item.
 */
#include "questionnaire/ui/topics/uZeznawikZrodloPIT39Frame.h"

#include "questionnaire/ui/topics/uZeznawikNajemRyczaltFrame.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikControl.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace uZeznawikPrzychodFrames;

namespace {
const QString kClassName = QStringLiteral("TZeznawikZrodloPIT39Collection");
}  // namespace

// --- collection and item ----------------------------------------------------------------------------

TZeznawikZrodloPIT39Collection::TZeznawikZrodloPIT39Collection(TZeznawikBaseClass* Owner,
                                                               const TIntf<IZezCollection>& Collection,
                                                               const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TZeznawikZrodloPIT39Item::TZeznawikZrodloPIT39Item(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikZrodloItem(Owner, Node), FZrodloPIT39(Supports<IZrodloPIT39>(Node)) {}

// Forgets the pointers without freeing the fields they point to.
void TZeznawikZrodloPIT39Item::ClearFieldRefs() {
  TZeznawikZrodloItem::ClearFieldRefs();
  Przychod = Koszty = SumaOdpisowAmortyzacyjnych = nullptr;
}

void TZeznawikZrodloPIT39Item::CreateFields() {
  // The former fields, with the country's handler, are gone already.
  TZeznawikZrodloItem::CreateFields();
  // Done before the early return below, so a node without the PIT-39 interface leaves null
  // pointers instead of ones to fields already freed.
  ClearFieldRefs();
  SetZagranica(false);
  // The node is asked again because it may not be the one the constructor saw.
  FZrodloPIT39 = Supports<IZrodloPIT39>(ZezNode());
  if (!FZrodloPIT39) return;
  // A field the model lacks stays null here, and the frame then passes that null to its edit.
  auto field = [this](auto f) { return f ? Make<TZeznawikField>(this, TIntf<IZezField>(f)) : nullptr; };
  // The supported interface decides whether the source is foreign; a domestic node skips this
  // block and gets no country or tax field from it.
  if (TIntf<IZrodloPIT39Zagranica> z = Supports<IZrodloPIT39Zagranica>(ZezNode())) {
    SetKraj(field(z->GetKraj()));
    Podatek = field(z->GetPodatek());
  }
  Przychod = field(FZrodloPIT39->GetPrzychod());
  Koszty = field(FZrodloPIT39->GetKoszty());
  SumaOdpisowAmortyzacyjnych = field(FZrodloPIT39->GetSumaOdpisowAmortyzacyjnych());
}

void TZeznawikZrodloPIT39Item::RemoveIntf() {
  // The typed reference is let go before the base class drops the node itself.
  FZrodloPIT39.reset();
  TZeznawikZrodloItem::RemoveIntf();
}

TZeznawikFrameClass TZeznawikZrodloPIT39Item::GetFrameClass() {
  // A factory is returned instead of a frame, so the widget is built only when the factory is
  // called, with the parent passed to it.
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikZrodloPIT39Frame(Parent); };
}

// --- frame ------------------------------------------------------------------------------------------

TZeznawikZrodloPIT39Frame::TZeznawikZrodloPIT39Frame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(620, 240);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);

  Layout2 = new QWidget(FBody);
  {
    auto* h = new QHBoxLayout(Layout2);
    h->setContentsMargins(0, 0, 0, 0);
    Label6 = PlainLabel(QStringLiteral("Przychody z odpłatnego zbycia nieruchomości i praw majątkowych opodatkowanych "
                                       "na zasadach określonych w "),
                        Layout2, true);
    LInfo9 = ZeznawikLegalLink(QStringLiteral("art. 30e ustawy"), QStringLiteral("{4D63B7A4-A448-4575-8B13-1C1E6B12A26A}"),
                       Layout2);
    LInfo9->setObjectName(QStringLiteral("LInfo9"));
    HelpButton = ZeznawikTopicHelpButton(Layout2, QStringLiteral("{A93E147E-A7CA-434e-B237-4442851CBFB2}"), QStringLiteral("HelpButton"));
    // Stretch 1 gives the text the spare width, while the link and the button keep their own size.
    h->addWidget(Label6, 1);
    h->addWidget(LInfo9, 0, Qt::AlignBottom);
    h->addWidget(HelpButton, 0, Qt::AlignTop);
  }
  body->addWidget(Layout2);

  {
    // The builder makes the whole foreign block; its widgets are copied into members because
    // ZeznawikItemChanged binds and shows them one by one.
    const TPodatekZagranicaBlock b = MakePodatekZagranicaBlock(
        FBody, QStringLiteral("art. 30e ust. 8 i 9 ustawy"), QStringLiteral("{DCF50AB7-9AFF-4E91-82CE-98F687107F50}"), 0, 1);
    lZagranica = b.Block;
    Kraj = b.Kraj;
    Label14 = b.KrajLabel;
    Label22 = b.PodatekLabel;
    LInfo8 = b.Link;
    Podatek = b.Podatek;
  }
  body->addWidget(lZagranica);

  lPolska = new QWidget(FBody);
  {
    auto* g = new QGridLayout(lPolska);
    g->setContentsMargins(0, 0, 0, 0);
    g->setVerticalSpacing(2);
    g->setColumnStretch(0, 1);
    g->setColumnStretch(1, 1);
    PrzychodPolska = EditUnder(g, 0, 0, Label3, QStringLiteral("Przychód"), QStringLiteral("PrzychodPolska"), 2);
    KosztyPolska =
        EditUnder(g, 0, 1, Label4, QStringLiteral("Koszty uzyskania przychodu"), QStringLiteral("KosztyPolska"), 3);
    // Placed in row 2, below the two captioned edits that start in row 0.
    SumaOdpisowAmortyzacyjnych = EditUnder(g, 2, 0, Label1, QStringLiteral("Suma opisów amortyzacyjnych"),
                                           QStringLiteral("SumaOdpisowAmortyzacyjnych"), 4);
  }
  body->addWidget(lPolska);

  // Built after the foreign block because it takes the Kraj edit; AcceptButtonClick relies on it
  // for the country check.
  FZagranica = std::make_unique<TZeznawikZagranica>(this, Kraj, nullptr, nullptr);
  // Hidden until ZeznawikItemChanged meets a foreign item.
  lZagranica->hide();
  HelpButton->hide();
  // Set once the whole layout stands; until then resizeEvent does not refit the height.
  FAfterCreate = true;
  UpdateHeight();
}

// Defined here because the header only declares TZeznawikZagranica, and unique_ptr needs the
// complete type to delete it.
TZeznawikZrodloPIT39Frame::~TZeznawikZrodloPIT39Frame() = default;

TZeznawikZrodloPIT39Item* TZeznawikZrodloPIT39Frame::Item() const {
  // Gives null when there is no item or it is of another class.
  return dynamic_cast<TZeznawikZrodloPIT39Item*>(ZeznawikItem());
}

void TZeznawikZrodloPIT39Frame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikZrodloPIT39Item* item = Item();
  if (!item) return;
  const bool zagranica = item->Zagranica();
  // Only a foreign item has these two fields to bind; for a domestic one the block is hidden
  // below.
  if (zagranica) {
    Kraj->SetZeznawikField(item->Kraj);
    Kraj->ZeznawikControl()->CountryWidthoutPolskaListEnabled = true;
    Podatek->SetZeznawikField(item->Podatek);
  }
  PrzychodPolska->SetZeznawikField(item->Przychod);
  KosztyPolska->SetZeznawikField(item->Koszty);
  SumaOdpisowAmortyzacyjnych->SetZeznawikField(item->SumaOdpisowAmortyzacyjnych);
  lZagranica->setVisible(zagranica);
  HelpButton->setVisible(zagranica);
  // Must follow the visibility changes, because the foreign block counts towards the body's height
  // only while shown.
  UpdateHeight();
}

void TZeznawikZrodloPIT39Frame::AcceptButtonClick() {
  // The base handling runs only when the country check passes.
  if (FZagranica->CheckKrajOf(Item())) TZeznawikBaseFrame::AcceptButtonClick();
}

void TZeznawikZrodloPIT39Frame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

void TZeznawikZrodloPIT39Frame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  // The body first takes the new width at its present height, then the refit below works out the
  // height that width needs.
  PlaceBody(FBody, FBody->height());
  if (FAfterCreate) UpdateHeight();
}

// --- registration -----------------------------------------------------------------------------------

void RegisterZeznawikZrodloPIT39() { RegisterZeznawikTopicOf<TZeznawikZrodloPIT39Collection>(kClassName); }

void UnregisterZeznawikZrodloPIT39() { UnregisterZeznawikTopic(kClassName); }
