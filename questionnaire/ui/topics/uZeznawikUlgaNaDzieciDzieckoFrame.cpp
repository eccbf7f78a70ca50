/*
 * Lets the user enter the children of the child relief, one item and one frame per child, with the
 * months and amounts of both the taxpayer and the spouse. The collection creates the items, an
 * item reads its fields from the model node, and the frame binds its controls to them. Changes
 * pass from the child to the relief item two owners up. The child frames and the relief's frame
 * share one accept and cancel bar: a child frame that takes it hides it on the others, and its
 * buttons act on the relief's frame.
 */
#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciDzieckoFrame.h"

#include "questionnaire/ui/topics/uZeznawikUlgaNaDzieciFrame.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;

namespace {

// Key under which the topic is looked up; the fallback topic carries the same class name.
const QString kClassName = QStringLiteral("TUlgaNaDzieciDzieckoZeznawikCollection");
// Captions of the month boxes, indexed from 0 while the model counts months from 1.
const char* const kMiesiace[kUlgaNaDzieciMiesiace] = {"I", "II", "III", "IV", "V", "VI",
                                                      "VII", "VIII", "IX", "X", "XI", "XII"};

// Both statics are set on the first call, so the lookup runs once and its outcome is kept, even
// when nothing was found. The fallback then supplies the captions, and the collection has a topic
// in either case.
const TZeznawikTopicInfo& DzieciTopic() {
  static const TZeznawikTopicInfo* row = FindZeznawikTopic(kClassName);
  static const TZeznawikTopicInfo fallback = [] {
    TZeznawikTopicInfo t;
    t.ClassName = kClassName;
    t.CaptionPodatnik = t.CaptionMalzonek = QStringLiteral("Dzieci");
    t.ItemCaptionPodatnik = t.ItemCaptionMalzonek = QStringLiteral("Dziecko");
    t.TreeCaptionPodatnik = t.TreeCaptionMalzonek = QStringLiteral("Dziecko");
    t.NameSuffix = false;
    t.MaxCount = -1;
    t.PerPerson = false;
    return t;
  }();
  return row ? *row : fallback;
}

// Brings the model's property pointers to the one type a field takes, so that the conditionals
// below can pair them with nullptr.
TIntf<IZezField> AsField(const auto& p) { return TIntf<IZezField>(p); }

// Makes one person's set of fields. With no Info the fields are still made, with an empty model,
// so the frame has something to bind.
void MakeOsoba(TZeznawikItem* Item, const TIntf<IUlgaNaDzieciDzieckoPodatnikInfo>& Info,
               TUlgaNaDzieciDzieckoOsobaFields& F) {
  F.OdliczenieCalyRok = TZeznawikBaseClass::Make<TZeznawikField>(Item, Info ? AsField(Info->GetOdliczenieCalyRok()) : nullptr);
  // Index 0 is month 1 in the model, and index 11 is month 12.
  for (int m = 0; m < kUlgaNaDzieciMiesiace; ++m)
    F.Miesiac[m] = TZeznawikBaseClass::Make<TZeznawikField>(Item, Info ? AsField(Info->GetOdliczenieMiesiac(m + 1)) : nullptr);
  F.PrzyslugujacaKwota = TZeznawikBaseClass::Make<TZeznawikField>(Item, Info ? AsField(Info->GetPrzyslugujacaKwota()) : nullptr);
  F.ppPrzyslugujacaKwota =
      TZeznawikBaseClass::Make<TZeznawikField>(Item, Info ? AsField(Info->GetppPrzyslugujacaKwota()) : nullptr);
}

// Flattens one person's fields into a list of 1 + 12 + 2 = 15 entries, for steps that treat them
// alike. A field added to the struct and to MakeOsoba() has to be added here as well, or it misses
// the marking as the spouse's.
std::vector<TZeznawikField*> OsobaFields(const TUlgaNaDzieciDzieckoOsobaFields& F) {
  std::vector<TZeznawikField*> v{F.OdliczenieCalyRok};
  v.insert(v.end(), std::begin(F.Miesiac), std::end(F.Miesiac));
  v.push_back(F.PrzyslugujacaKwota);
  v.push_back(F.ppPrzyslugujacaKwota);
  return v;
}

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TUlgaNaDzieciDzieckoZeznawikCollection::TUlgaNaDzieciDzieckoZeznawikCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection)
    : TZeznawikTopicCollectionOf(Owner, Collection, DzieciTopic(), kdUndef) {}

// Marks the child as new. Delete() and the frame's SetAcceptCancelContentVisible() read that mark,
// and AcceptButtonClick() clears it.
TZeznawikItem* TUlgaNaDzieciDzieckoZeznawikCollection::CreateNewItem() {
  TZeznawikItem* item = TZeznawikTopicCollectionOf::CreateNewItem();
  if (auto* child = dynamic_cast<TUlgaNaDzieciDzieckoZeznawikItem*>(item)) child->SetIsNew(true);
  return item;
}

// Returns the last item after loading, which relies on LoadItem() adding at the end. An empty
// collection gives nullptr.
TZeznawikItem* TUlgaNaDzieciDzieckoZeznawikCollection::AddItemWidthIntf(const TIntf<IZezNode>& Node) {
  LoadItem(Node);
  return Count() > 0 ? Item(Count() - 1) : nullptr;
}

// --- item ---------------------------------------------------------------------------------------------

TUlgaNaDzieciDzieckoZeznawikItem::TUlgaNaDzieciDzieckoZeznawikItem(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FUlgaNaDzieciDziecko(Supports<IUlgaNaDzieciDziecko>(Node)) {}

// The node is queried again here because it may have changed since the constructor ran. A node of
// another kind gives fields without a model.
void TUlgaNaDzieciDzieckoZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  FUlgaNaDzieciDziecko = Supports<IUlgaNaDzieciDziecko>(ZezNode());
  const TIntf<IUlgaNaDzieciDziecko>& d = FUlgaNaDzieciDziecko;
  Pesel = Make<TZeznawikField>(this, d ? AsField(d->GetPesel()) : nullptr);
  Imie = Make<TZeznawikField>(this, d ? AsField(d->GetImie()) : nullptr);
  Nazwisko = Make<TZeznawikField>(this, d ? AsField(d->GetNazwisko()) : nullptr);
  DataUrodzenia = Make<TZeznawikField>(this, d ? AsField(d->GetDataUrodzenia()) : nullptr);
  MakeOsoba(this, d ? d->GetPodatnik() : nullptr, Podatnik);
  MakeOsoba(this, d ? d->GetMalzonek() : nullptr, Malzonek);
  // The fields start without a mark for the spouse, so the whole second set is marked here after
  // it is made.
  for (TZeznawikField* f : OsobaFields(Malzonek)) f->SetKogo(kdMal);
}

// The pointers are cleared before the base class removes the node, so nothing here still refers to
// the old fields. GetCaption() tests them for null and then falls back to the topic's caption.
void TUlgaNaDzieciDzieckoZeznawikItem::RemoveIntf() {
  FUlgaNaDzieciDziecko.reset();
  Pesel = Imie = Nazwisko = DataUrodzenia = nullptr;
  Podatnik = {};
  Malzonek = {};
  TZeznawikTopicItem::RemoveIntf();
}

TZeznawikFrameClass TUlgaNaDzieciDzieckoZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikUlgaNaDzieciDzieckoFrame(Parent); };
}

// Captions the child by what has been typed so far: the PESEL, else the first name with the
// surname if there is one, else the topic's caption. Values are trimmed, so a PESEL of blanks
// counts as empty. A surname without a first name is not used.
QString TUlgaNaDzieciDzieckoZeznawikItem::GetCaption() {
  const QString pesel = Pesel ? Pesel->AsText().trimmed() : QString();
  if (!pesel.isEmpty()) return pesel;
  const QString imie = Imie ? Imie->AsText().trimmed() : QString();
  const QString nazwisko = Nazwisko ? Nazwisko->AsText().trimmed() : QString();
  if (!imie.isEmpty()) return nazwisko.isEmpty() ? imie : imie + QLatin1Char(' ') + nazwisko;
  return TZeznawikTopicItem::GetCaption();
}

// The owner of the child is the collection, and the owner of the collection is the relief item. A
// gap in that chain or another class at its end gives nullptr, which callers have to test.
TUlgaNaDzieciZeznawikItem* TUlgaNaDzieciDzieckoZeznawikItem::UlgaNaDzieciItem() const {
  return Owner() ? dynamic_cast<TUlgaNaDzieciZeznawikItem*>(Owner()->Owner()) : nullptr;
}

void TUlgaNaDzieciDzieckoZeznawikItem::OnFieldChanged(TZeznawikField* Sender) {
  TZeznawikTopicItem::OnFieldChanged(Sender);
  // The tree's row is captioned by the PESEL or the name typed.
  if (Sender && (Sender == Pesel || Sender == Imie || Sender == Nazwisko)) UpdateTreeItemCaption();
  // The relief item gets the change first. The call below comes after it, so if the relief's frame
  // has just shown the bar, this child's frame can still take it over.
  if (TUlgaNaDzieciZeznawikItem* topic = UlgaNaDzieciItem()) topic->OnFieldChanged(Sender);
  if (ZeznawikFrame() && IsModified()) ZeznawikFrame()->SetAcceptCancelContentVisible(true);
}

void TUlgaNaDzieciDzieckoZeznawikItem::Delete() {
  TZeznawikTopicItem::Delete();
  // A child that is still new leaves the count of saved children alone. For example, one added and
  // deleted before it was accepted does not lower it.
  if (!FIsNew)
    if (TUlgaNaDzieciZeznawikItem* topic = UlgaNaDzieciItem()) topic->DecSavedChildsCount();
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikUlgaNaDzieciDzieckoFrame::TZeznawikUlgaNaDzieciDzieckoFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(600, 200);
  FBody = new QWidget(this);
  // The grid has 16 columns: four edits of four columns each, and below them four columns for the
  // whole year plus one for each of twelve months.
  auto* g = new QGridLayout(FBody);
  g->setContentsMargins(10, 4, 10, 4);
  g->setHorizontalSpacing(6);
  g->setVerticalSpacing(2);
  // Shared by both lambdas, so tags follow the order of creation: 1 to 4 for the child's data, 5
  // to 19 for the taxpayer and 20 to 34 for the spouse.
  int tag = 0;
  auto edit = [&](const char* Name, const QString& Caption, int Column, int Span) {
    auto* e = new TEdit(FBody);
    e->setObjectName(QLatin1String(Name));
    e->setProperty("Tag", ++tag);
    auto* l = ZeznawikPlainLabel(Caption, FBody);
    g->addWidget(l, 0, Column, 1, Span);
    g->addWidget(e, 1, Column, 1, Span);
    return e;
  };
  Pesel = edit("Pesel", QStringLiteral("PESEL"), 0, 4);
  Imie = edit("Imie", QStringLiteral("Pierwsze imię"), 4, 4);
  Nazwisko = edit("Nazwisko", QStringLiteral("Nazwisko"), 8, 4);
  DataUrodzenia = edit("DataUrodzenia", QStringLiteral("Data urodzenia (dzień - miesiąc - rok)"), 12, 4);

  Label5 = ZeznawikPlainLabel(QStringLiteral("Miesiące, za które przysługuje odliczenie"), FBody);
  QFont bold = Label5->font();
  bold.setBold(true);
  Label5->setFont(bold);
  Label7 = ZeznawikPlainLabel(QStringLiteral("(zaznaczyć właściwe kwadraty)"), FBody);
  g->addWidget(Label5, 2, 0, 1, 10);
  g->addWidget(Label7, 2, 10, 1, 6);
  Label13 = ZeznawikPlainLabel(QStringLiteral("Przysługujące odliczenie z tytułu ulgi na dzieci"), FBody);
  Label13->setFont(bold);

  const QString info = QStringLiteral(
      "Kwota z tytułu ulgi na dzieci odliczana przez małżonka / drugiego opiekuna w części przypadającej na "
      "opiekę nad podanym dzieckiem w tym samym czasie.");
  // Creates one person's controls but places only the heading and the boxes, in Row and Row + 1.
  // The amounts and the note are created here and placed later, below the boxes of both persons.
  auto osoba = [&](TUlgaNaDzieciDzieckoOsobaControls& C, const QString& Prefix, const QString& Header, int Row) {
    C.Header = ZeznawikPlainLabel(Header, FBody);
    C.Header->setFont(bold);
    g->addWidget(C.Header, Row, 0, 1, 16);
    C.OdliczenieCalyRok = new TCheckBox(FBody);
    C.OdliczenieCalyRok->setObjectName(Prefix + QStringLiteral("OdliczenieCalyRok"));
    C.OdliczenieCalyRok->setText(QStringLiteral("cały rok albo"));
    C.OdliczenieCalyRok->setProperty("Tag", ++tag);
    g->addWidget(C.OdliczenieCalyRok, Row + 1, 0, 1, 4);
    for (int m = 0; m < kUlgaNaDzieciMiesiace; ++m) {
      auto* b = C.Miesiac[m] = new TCheckBox(FBody);
      b->setObjectName(Prefix + QStringLiteral("Miesiac%1").arg(m + 1));
      b->setText(QLatin1String(kMiesiace[m]));
      b->setProperty("Tag", ++tag);
      g->addWidget(b, Row + 1, 4 + m);
    }
    C.PrzyslugujacaKwota = new TEdit(FBody);
    C.PrzyslugujacaKwota->setObjectName(Prefix + QStringLiteral("PrzyslugujacaKwota"));
    C.PrzyslugujacaKwota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    C.PrzyslugujacaKwota->setProperty("Tag", ++tag);
    C.ppPrzyslugujacaKwota = new TEdit(FBody);
    C.ppPrzyslugujacaKwota->setObjectName(Prefix + QStringLiteral("ppPrzyslugujacaKwota"));
    C.ppPrzyslugujacaKwota->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    C.ppPrzyslugujacaKwota->setProperty("Tag", ++tag);
    C.InfoLabel = new TLabel(FBody);
    C.InfoLabel->setTextFormat(Qt::PlainText);
    C.InfoLabel->setText(QStringLiteral("Kwota z tytułu ulgi na dzieci... więcej > "));
    C.InfoLabel->SetAdditionalInfoLink(info);
  };
  // Each call uses two rows, so the taxpayer takes 3 and 4, the spouse 5 and 6, and Label13
  // follows in 7.
  osoba(Podatnik, QStringLiteral("Podatnik"), QStringLiteral("Podatnik"), 3);
  osoba(Malzonek, QStringLiteral("Malzonek"), QStringLiteral("Małżonek"), 5);
  Podatnik.InfoLabel->setObjectName(QStringLiteral("Label6"));
  Malzonek.InfoLabel->setObjectName(QStringLiteral("Label14"));
  Podatnik.Header->setObjectName(QStringLiteral("Label11"));
  Malzonek.Header->setObjectName(QStringLiteral("Label12"));
  g->addWidget(Label13, 7, 0, 1, 16);
  int row = 8;
  // Rows 8 and 9 hold the amounts. The spans 3 + 4 + 5 + 4 fill the 16 columns.
  for (TUlgaNaDzieciDzieckoOsobaControls* c : {&Podatnik, &Malzonek}) {
    g->addWidget(ZeznawikPlainLabel(c == &Podatnik ? QStringLiteral("Podatnik") : QStringLiteral("Małżonek"), FBody),
                 row, 0, 1, 3);
    g->addWidget(c->PrzyslugujacaKwota, row, 3, 1, 4);
    g->addWidget(c->InfoLabel, row, 7, 1, 5);
    g->addWidget(c->ppPrzyslugujacaKwota, row, 12, 1, 4);
    ++row;
  }

  // A PESEL number has eleven digits.
  Pesel->setMaxLength(11);
  Pesel->Pesel = true;
  Pesel->SetDictionarySymbol(QStringLiteral("nip,pesel,nip_pesel"));
  Imie->SetDictionarySymbol(QStringLiteral("imie1"));
  Nazwisko->SetDictionarySymbol(QStringLiteral("nazwisko"));
  DataUrodzenia->SetDictionarySymbol(QStringLiteral("data_ur"));
  UpdateHeight();
}

TUlgaNaDzieciDzieckoZeznawikItem* TZeznawikUlgaNaDzieciDzieckoFrame::Item() const {
  return dynamic_cast<TUlgaNaDzieciDzieckoZeznawikItem*>(ZeznawikItem());
}

// Goes from the child to the relief item and on to its frame; a missing link gives nullptr.
TZeznawikBaseFrame* TZeznawikUlgaNaDzieciDzieckoFrame::TopicFrame() const {
  TUlgaNaDzieciDzieckoZeznawikItem* item = Item();
  TUlgaNaDzieciZeznawikItem* topic = item ? item->UlgaNaDzieciItem() : nullptr;
  return topic ? topic->ZeznawikFrame() : nullptr;
}

// Binds the controls to the new item and prepares the takeover of the bar. It can run many times
// for one frame, so the steps below replace the earlier setup and do not add to it.
void TZeznawikUlgaNaDzieciDzieckoFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TUlgaNaDzieciDzieckoZeznawikItem* item = Item();
  if (!item) return;
  Pesel->SetZeznawikField(item->Pesel);
  Imie->SetZeznawikField(item->Imie);
  Nazwisko->SetZeznawikField(item->Nazwisko);
  DataUrodzenia->SetZeznawikField(item->DataUrodzenia);
  auto bind = [](TUlgaNaDzieciDzieckoOsobaControls& C, const TUlgaNaDzieciDzieckoOsobaFields& F) {
    C.OdliczenieCalyRok->SetZeznawikField(F.OdliczenieCalyRok);
    for (int m = 0; m < kUlgaNaDzieciMiesiace; ++m) C.Miesiac[m]->SetZeznawikField(F.Miesiac[m]);
    C.PrzyslugujacaKwota->SetZeznawikField(F.PrzyslugujacaKwota);
    C.ppPrzyslugujacaKwota->SetZeznawikField(F.ppPrzyslugujacaKwota);
  };
  bind(Podatnik, item->Podatnik);
  bind(Malzonek, item->Malzonek);
  uZeznawik::TZeznawik* z = item->Zeznawik();
  // The name is appended directly, with no separator added here. Without a controller the heading
  // is just Podatnik or Małżonek.
  Podatnik.Header->setText(QStringLiteral("Podatnik") + (z ? z->ImieNazwisko0005710(kdPod, 28) : QString()));
  Malzonek.Header->setText(QStringLiteral("Małżonek") + (z ? z->ImieNazwisko0005710(kdMal, 28) : QString()));
  // Entering an edit or ticking a box takes the shared bar over.
  for (TEdit* e : {Pesel, Imie, Nazwisko, DataUrodzenia, Podatnik.PrzyslugujacaKwota, Podatnik.ppPrzyslugujacaKwota,
                   Malzonek.PrzyslugujacaKwota, Malzonek.ppPrzyslugujacaKwota}) {
    // Removing the filter first leaves a single one per edit when the frame is bound again.
    e->removeEventFilter(this);
    e->installEventFilter(this);
  }
  for (TUlgaNaDzieciDzieckoOsobaControls* c : {&Podatnik, &Malzonek}) {
    // Boxes report through OnChange, so the bar moves when a box changes; edits report on focus
    // through eventFilter().
    c->OdliczenieCalyRok->OnChange = [this](TCheckBox*) { TakeOverAcceptCancel(); };
    for (TCheckBox* b : c->Miesiac) b->OnChange = [this](TCheckBox*) { TakeOverAcceptCancel(); };
  }
  if (z)
    for (TZeznawikBaseFrame* f : z->ZeznawikFrameList()) f->ResetControlList();
  UpdateHeight();
}

// Hiding goes straight to the base class. Showing is conditional, because the bar should stand on
// one frame at a time.
void TZeznawikUlgaNaDzieciDzieckoFrame::SetAcceptCancelContentVisible(bool Value) {
  TUlgaNaDzieciDzieckoZeznawikItem* item = Item();
  if (!Value || !item) {
    TZeznawikBaseFrame::SetAcceptCancelContentVisible(Value);
    return;
  }
  TUlgaNaDzieciZeznawikItem* topic = item->UlgaNaDzieciItem();
  // There must be something to accept or cancel: a new child, a change in the relief or its
  // children, or a control edited but not yet stored. Otherwise the request is dropped and the
  // bars stay as they are.
  const bool take = item->IsNew() || (topic && (topic->IsModified() || topic->IsChildsModified())) ||
                    item->IsControlModified();
  if (!take) return;
  if (topic) {
    // The other bars are hidden before this one is shown. The calls pass false, which in a child
    // frame goes to the base class, so they do not come back into this branch.
    if (topic->ZeznawikFrame()) topic->ZeznawikFrame()->SetAcceptCancelContentVisible(false);
    if (TUlgaNaDzieciDzieckoZeznawikCollection* children = topic->Dzieci())
      for (TZeznawikItem* other : children->ZeznawikItems())
        if (other != item && other->ZeznawikFrame()) other->ZeznawikFrame()->SetAcceptCancelContentVisible(false);
  }
  TZeznawikBaseFrame::SetAcceptCancelContentVisible(true);
  UpdateHeight();
}

// Moves the bar here only if some frame is showing it already; merely entering an edit does not
// bring it up. One visible bar is enough, so the search ends at the first.
void TZeznawikUlgaNaDzieciDzieckoFrame::TakeOverAcceptCancel() {
  uZeznawik::TZeznawik* z = Controller();
  if (!z) return;
  for (TZeznawikBaseFrame* f : z->ZeznawikFrameList())
    if (f->AcceptCancelContentVisible()) {
      SetAcceptCancelContentVisible(true);
      return;
    }
}

// The new mark is cleared before the relief's frame accepts, since accepting covers the whole
// relief and not just this child. Deleting the child later does lower the saved count.
void TZeznawikUlgaNaDzieciDzieckoFrame::AcceptButtonClick() {
  if (TUlgaNaDzieciDzieckoZeznawikItem* item = Item()) item->SetIsNew(false);
  if (TZeznawikBaseFrame* topic = TopicFrame()) topic->Accept();
}

// Cancelling also goes to the relief's frame, and the new mark is left as it was.
void TZeznawikUlgaNaDzieciDzieckoFrame::CancelButtonClick() {
  if (TZeznawikBaseFrame* topic = TopicFrame()) topic->Cancel();
}

void TZeznawikUlgaNaDzieciDzieckoFrame::UpdateHeight() {
  FitBody(FBody);
}

void TZeznawikUlgaNaDzieciDzieckoFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
}

// Only watches the focus: the event goes on to the base class, whose answer is returned, so the
// edit still receives it unless the base filters it out.
bool TZeznawikUlgaNaDzieciDzieckoFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Event->type() == QEvent::FocusIn && dynamic_cast<TEdit*>(Watched)) TakeOverAcceptCancel();
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}
