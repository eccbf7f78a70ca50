/*
 * Provides six deduction topics whose data is little more than one amount for each tax return.
 * Items list their model fields under text names, and a shared frame creates editors under the
 * same names, so binding is a lookup by name with no code per topic. What differs between the
 * frames, such as headings, amounts, help and the split slider, is put in a description that the
 * shared constructor reads. Only the Internet relief adds widgets and its own check before
 * accepting. When the item changes, the shared frame binds the editors, sets the marker for person
 * and return, and then updates the slider.
 */
#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"

#include "questionnaire/ui/topics/uZeznawikInneOdliczeniaFrame.h"
#include "questionnaire/ui/topics/uZeznawikRehabilitacjaFrame.h"
#include "questionnaire/ui/topics/uZeznawikUlgaAbolicyjnaFrame.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using uZeznawikControls::TZeznawikFormulRequire;

namespace {

// Registry keys of the six collections. The same constants serve registering and unregistering, so
// the two cannot drift apart.
const QString kInternet = QStringLiteral("TInternetZeznawikCollection");
const QString kNoweTechnologie = QStringLiteral("TNoweTechnologieZeznawikCollection");
const QString kIKZE = QStringLiteral("TIKZEZeznawikCollection");
const QString kWyszkolenieUczniow = QStringLiteral("TWyszkolenieUczniowZeznawikCollection");
const QString kZwrotSwiadczen = QStringLiteral("TZwrotNienalezniePobranychSwiadczenZeznawikCollection");
const QString kSkladkiSpolGosp = QStringLiteral("TSkladkiSpolGospZeznawikCollection");

// These names link both sides: ModelFields stores a field under the name and the frame gives its
// edit the same one. If they differ, Field returns null and the edit stays unbound.
const QString kSkala = QStringLiteral("Skala");
const QString kRyczalt = QStringLiteral("Ryczalt");
const QString kLiniowka = QStringLiteral("Liniowka");
// Column captions shown to the user; unlike the names above, nothing is looked up by them.
const QString kSkalaColumn = QStringLiteral("Skala(PIT-36/37)");
const QString kRyczaltColumn = QStringLiteral("Ryczałt(PIT-28)");

// Amounts and check marks have different interfaces; both are turned into IZezField so that they
// fit in one list.
TIntf<IZezField> AsField(const TIntf<IZezCurrency>& F) { return TIntf<IZezField>(F); }
TIntf<IZezField> AsField(const TIntf<IZezBoolean>& F) { return TIntf<IZezField>(F); }

// The two amounts of a topic for the scale and the lump-sum return.
template <class INode>
TZeznawikJednaKwotaItem::TModelFields SkalaRyczalt(const TIntf<INode>& N) {
  // A node without the expected interface gives an empty list, so callers can pass the result of
  // their accessor unchecked.
  if (!N) return {};
  return {{kSkala, AsField(N->GetSkala())}, {kRyczalt, AsField(N->GetRyczalt())}};
}

// Picks the marker from the return and the person. For example, jkRyczalt with kdMal gives
// afrRyczaltMalzonek. For a person who is neither kdPod nor kdMal, jkSkala gives afrNone if
// NoMarkerForOther is set and afrSkalaPodatnik if it is not.
TZeznawikFormulRequire Marker(TJednaKwotaZeznanie Zeznanie, TKogoDane Kogo, bool NoMarkerForOther) {
  using namespace uZeznawikControls;
  if (Kogo != kdPod && Kogo != kdMal && NoMarkerForOther) return afrNone;
  // From here on everyone except kdMal is treated as the taxpayer, including kdUndef.
  const bool mal = Kogo == kdMal;
  switch (Zeznanie) {
    case jkSkala:
      return mal ? afrSkalaMalzonek : afrSkalaPodatnik;
    case jkRyczalt:
      return mal ? afrRyczaltMalzonek : afrRyczaltPodatnik;
    case jkLiniowka:
      return mal ? afrLiniowkaMalzonek : afrLiniowkaPodatnik;
    // An amount tied to no return leaves the switch and gets afrNone.
    case jkBrak:
      break;
  }
  return afrNone;
}

// Returns the first entry with the name, or null. A plain search is enough for lists of a few
// entries, but names must be unique, since a second entry with the same name could not be found.
template <class T>
T* Named(const std::vector<std::pair<QString, T*>>& List, const QString& Name) {
  for (const auto& [n, w] : List)
    if (n == Name) return w;
  return nullptr;
}

}  // namespace

// --- items --------------------------------------------------------------------------------------------

void TZeznawikJednaKwotaItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // Pointers from an earlier call are dropped before new fields are added; otherwise Named would
  // keep finding the old ones, which come first.
  FNamedFields.clear();
  // ModelFields is virtual, so each topic supplies its own list. Fields the model does not have
  // are skipped, and Field then answers null for their names.
  for (const auto& [name, field] : ModelFields())
    if (field) FNamedFields.emplace_back(name, Make<TZeznawikField>(this, field));
}

// The names are forgotten before the base class lets go of its part, so Field cannot hand out a
// pointer to a field that is going away.
void TZeznawikJednaKwotaItem::RemoveIntf() {
  FNamedFields.clear();
  TZeznawikTopicItem::RemoveIntf();
}

// Null for an unknown name; the frame passes that on to the editor as having no field.
TZeznawikField* TZeznawikJednaKwotaItem::Field(const QString& Name) const { return Named(FNamedFields, Name); }

// The person is read from the node itself. A node that does not belong to a person gives kdUndef,
// which Marker handles as neither taxpayer nor spouse.
TKogoDane TZeznawikJednaKwotaItem::NodeKogo() const {
  TIntf<IOdliczenieOsoby> n = Supports<IOdliczenieOsoby>(ZezNode());
  return n ? n->GetKogo() : kdUndef;
}

TInternetZeznawikItem::TInternetZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikJednaKwotaItem(Owner, Node) {}

// The two amounts are joined by two marks about earlier years. Their names must match the check
// boxes that TZeznawikInternetFrame creates.
TZeznawikJednaKwotaItem::TModelFields TInternetZeznawikItem::ModelFields() {
  TIntf<IInternet> n = Internet();
  if (!n) return {};
  TModelFields f = SkalaRyczalt(n);
  f.emplace_back(QStringLiteral("CheckBox1"), AsField(n->GetKorzystalRokPoprzedni1()));
  f.emplace_back(QStringLiteral("CheckBox2"), AsField(n->GetKorzystalRokPoprzedni2()));
  return f;
}

TZeznawikFrameClass TInternetZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikInternetFrame(Parent); };
}

TNoweTechnologieZeznawikItem::TNoweTechnologieZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikJednaKwotaItem(Owner, Node) {}

// The only topic here with a single amount, so it uses the name "Kwota" instead of one name per
// return.
TZeznawikJednaKwotaItem::TModelFields TNoweTechnologieZeznawikItem::ModelFields() {
  TIntf<INoweTechnologie> n = NoweTechnologie();
  if (!n) return {};
  return {{QStringLiteral("Kwota"), AsField(n->GetKwota())}};
}

TZeznawikFrameClass TNoweTechnologieZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TNoweTechnologieFrame(Parent); };
}

TIKZEZeznawikItem::TIKZEZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikJednaKwotaItem(Owner, Node) {}

// Adds a third amount, for the flat-rate return, to the usual two.
TZeznawikJednaKwotaItem::TModelFields TIKZEZeznawikItem::ModelFields() {
  TIntf<IIKZE> n = IKZE();
  if (!n) return {};
  TModelFields f = SkalaRyczalt(n);
  f.emplace_back(kLiniowka, AsField(n->GetLiniowka()));
  return f;
}

TZeznawikFrameClass TIKZEZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikIKZEFrame(Parent); };
}

TWyszkolenieUczniowZeznawikItem::TWyszkolenieUczniowZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikJednaKwotaItem(Owner, Node) {}

// No null check is needed here, because SkalaRyczalt answers a missing node with an empty list.
TZeznawikJednaKwotaItem::TModelFields TWyszkolenieUczniowZeznawikItem::ModelFields() {
  return SkalaRyczalt(WyszkolenieUczniow());
}

TZeznawikFrameClass TWyszkolenieUczniowZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikWyszkolenieUczniowFrame(Parent); };
}

TZwrotNienalezniePobranychSwiadczenZeznawikItem::TZwrotNienalezniePobranychSwiadczenZeznawikItem(
    TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikJednaKwotaItem(Owner, Node) {}

TZeznawikJednaKwotaItem::TModelFields TZwrotNienalezniePobranychSwiadczenZeznawikItem::ModelFields() {
  return SkalaRyczalt(ZwrotNienalezniePobranychSwiadczen());
}

TZeznawikFrameClass TZwrotNienalezniePobranychSwiadczenZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* {
    return new TZeznawikZwrotNienalezniePobranychSwiadczenFrame(Parent);
  };
}

TSkladkiSpolGospZeznawikItem::TSkladkiSpolGospZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikJednaKwotaItem(Owner, Node) {}

TZeznawikJednaKwotaItem::TModelFields TSkladkiSpolGospZeznawikItem::ModelFields() {
  return SkalaRyczalt(SkladkiSpolGosp());
}

TZeznawikFrameClass TSkladkiSpolGospZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikSkladkiSpolGospFrame(Parent); };
}

// --- collections --------------------------------------------------------------------------------------

TInternetZeznawikCollection::TInternetZeznawikCollection(TZeznawikBaseClass* Owner,
                                                         const TIntf<IZezCollection>& Collection,
                                                         const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TNoweTechnologieZeznawikCollection::TNoweTechnologieZeznawikCollection(TZeznawikBaseClass* Owner,
                                                                       const TIntf<IZezCollection>& Collection,
                                                                       const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TIKZEZeznawikCollection::TIKZEZeznawikCollection(TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection,
                                                 const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TWyszkolenieUczniowZeznawikCollection::TWyszkolenieUczniowZeznawikCollection(TZeznawikBaseClass* Owner,
                                                                             const TIntf<IZezCollection>& Collection,
                                                                             const TZeznawikTopicInfo& Topic,
                                                                             TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TZwrotNienalezniePobranychSwiadczenZeznawikCollection::TZwrotNienalezniePobranychSwiadczenZeznawikCollection(
    TZeznawikBaseClass* Owner, const TIntf<IZezCollection>& Collection, const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

TSkladkiSpolGospZeznawikCollection::TSkladkiSpolGospZeznawikCollection(TZeznawikBaseClass* Owner,
                                                                       const TIntf<IZezCollection>& Collection,
                                                                       const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikJednaKwotaFrame::TZeznawikJednaKwotaFrame(const TJednaKwotaFrameOpis& Opis, QWidget* Parent)
    : TZeznawikBaseFrame(Parent), FOpis(Opis) {
  // A starting size only; UpdateHeight at the end fits the height to the contents.
  resize(600, 160);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(2);

  // The heading: its lines, the help button at the right of the first.
  auto* head = new QGridLayout;
  head->setContentsMargins(0, 0, 0, 4);
  // Each heading is a pair of object name and text and takes one row of the first column. Word
  // wrap makes its height depend on the width, which is why the body is fitted with ForWidth.
  for (std::size_t i = 0; i < FOpis.Headings.size(); ++i) {
    QLabel* l = AddLabel(FOpis.Headings[i].first, FOpis.Headings[i].second, FBody);
    l->setWordWrap(true);
    QFont bold = l->font();
    bold.setBold(true);
    l->setFont(bold);
    head->addWidget(l, static_cast<int>(i), 0);
  }
  auto* buttons = new QHBoxLayout;
  // The spare button is created hidden and takes the object name "HelpButton", so a description
  // that asks for it has to give the visible button another name, as NoweTechnologieOpis does with
  // "HelpButton1".
  if (FOpis.SpareHelpButton) {
    SpareHelpButton = new uZeznawikControls::TSpeedButton(FBody);
    SpareHelpButton->setObjectName(QStringLiteral("HelpButton"));
    SpareHelpButton->hide();
    buttons->addWidget(SpareHelpButton);
  }
  HelpButton = new uZeznawikControls::TSpeedButton(FBody);
  HelpButton->setObjectName(FOpis.HelpButtonName);
  HelpButton->setText(QStringLiteral("?"));
  buttons->addWidget(HelpButton);
  head->addLayout(buttons, 0, 1, Qt::AlignTop | Qt::AlignRight);
  // The headings take all the spare width, which keeps the help button at the right edge.
  head->setColumnStretch(0, 1);
  body->addLayout(head);

  // The amounts: "Kwota do odliczenia" over the column captions and one
  // edit per return, the split slider under the first two.
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  const int columns = static_cast<int>(FOpis.Kwoty.size());
  QLabel* kwota = AddLabel(QStringLiteral("LabelKwota"), QStringLiteral("Kwota do odliczenia"), FBody);
  QFont bold = kwota->font();
  bold.setBold(true);
  kwota->setFont(bold);
  grid->addWidget(kwota, 0, 0, 1, columns, Qt::AlignLeft);
  // Tags number the edits from 1 in the order of Kwoty. With two amounts they are 1 and 2, which
  // is why the Internet frame gives its check boxes 3 and 4.
  int tag = 1;
  for (std::size_t i = 0; i < FOpis.Kwoty.size(); ++i) {
    const auto& k = FOpis.Kwoty[i];
    const int col = static_cast<int>(i);
    // Without a column caption no label is made. For the amount named "Kwota" that also keeps
    // names unique, since its label would be called "LabelKwota" like the title above.
    if (!k.Column.isEmpty()) {
      QLabel* c = AddLabel(QStringLiteral("Label") + k.Name, k.Column, FBody);
      c->setAlignment(Qt::AlignCenter);
      grid->addWidget(c, 1, col);
    }
    auto* e = new TEdit(FBody);
    e->setObjectName(k.Name);
    e->setProperty("Tag", tag++);
    e->setMinimumWidth(140);
    grid->addWidget(e, 2, col);
    // Edit() and ZeznawikItemChanged work from this list, so an edit missing from it would never
    // be bound.
    FEdits.emplace_back(k.Name, e);
    grid->setColumnStretch(col, 1);
  }
  // The slider spans columns 0 and 1, so a description that turns it on must put the scale and
  // lump-sum amounts first, in that order.
  if (FOpis.TrackBar) {
    TrackBar = new uZeznawikControls::TTrackBar(FBody);
    TrackBar->setObjectName(QStringLiteral("TrackBar"));
    grid->addWidget(TrackBar, 3, 0, 1, 2);
  }
  body->addLayout(grid);

  HelpButton->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"), FOpis.HelpAnalytic);
  // The icon replaces the question mark only if it could be loaded; otherwise the text set above
  // remains.
  const QImage info = FormViewIcon(QStringLiteral("Info"));
  if (!info.isNull()) HelpButton->AssignBitmap(info);
  if (!FOpis.HelpHint.isEmpty()) HelpButton->SetHint(FOpis.HelpHint);
  // Frames that add widgets after this constructor must fit the height again themselves.
  UpdateHeight();
}

// The cast holds because the constructor gives FBody a QVBoxLayout. Derived frames use this to add
// their rows under the shared part.
QVBoxLayout* TZeznawikJednaKwotaFrame::BodyLayout() const { return static_cast<QVBoxLayout*>(FBody->layout()); }

// Without a parent the label goes into the body. Plain text keeps Qt from reading markup in a
// caption, and the entry in FLabels makes the label available through Label().
QLabel* TZeznawikJednaKwotaFrame::AddLabel(const QString& Name, const QString& Text, QWidget* Parent) {
  auto* l = new QLabel(Text, Parent ? Parent : FBody);
  l->setObjectName(Name);
  l->setTextFormat(Qt::PlainText);
  FLabels.emplace_back(Name, l);
  return l;
}

// Adding the box to FCheckBoxes is what gets it bound: ZeznawikItemChanged asks the item for a
// field of the same name. The caller places it in a layout and picks a tag not used by the edits.
TCheckBox* TZeznawikJednaKwotaFrame::AddCheckBox(const QString& Name, const QString& Text, int Tag, QWidget* Parent) {
  auto* c = new TCheckBox(Parent ? Parent : FBody);
  c->setObjectName(Name);
  c->setText(Text);
  c->setProperty("Tag", Tag);
  FCheckBoxes.emplace_back(Name, c);
  return c;
}

// Null when there is no item or it is of another kind; ZeznawikItemChanged then skips the binding.
TZeznawikJednaKwotaItem* TZeznawikJednaKwotaFrame::Item() const {
  return dynamic_cast<TZeznawikJednaKwotaItem*>(ZeznawikItem());
}

TEdit* TZeznawikJednaKwotaFrame::Edit(const QString& Name) const { return Named(FEdits, Name); }
TCheckBox* TZeznawikJednaKwotaFrame::CheckBox(const QString& Name) const { return Named(FCheckBoxes, Name); }
QLabel* TZeznawikJednaKwotaFrame::Label(const QString& Name) const { return Named(FLabels, Name); }

void TZeznawikJednaKwotaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TZeznawikJednaKwotaItem* item = Item();
  if (item) {
    // A name the item does not know gives a null field, so the control does not keep the field of
    // the previous item.
    for (auto& [name, c] : FCheckBoxes) c->SetZeznawikField(item->Field(name));
    for (auto& [name, e] : FEdits) e->SetZeznawikField(item->Field(name));
    // Read again for every item, because the same frame description serves the taxpayer, the
    // spouse and other persons.
    const TKogoDane kogo = item->NodeKogo();
    for (const auto& k : FOpis.Kwoty) {
      // Not checked for null: the constructor created one edit for each entry of Kwoty under this
      // very name.
      TEdit* e = Edit(k.Name);
      e->SetFormulRequire(Marker(k.Zeznanie, kogo, FOpis.NoMarkerForOther));
      // The flat-rate amount has its own warning text; the other returns use the default of the
      // control. It is set in both cases, so no earlier text remains.
      e->ZeznawikControl()->FormulWillBeDeletedMessage =
          k.Zeznanie == jkLiniowka ? kZeznawikLiniowkaWillBeDeletedMessage
                                   : uZeznawikControls::TZeznawikControl::kFormulWillBeDeletedMessage;
    }
    // Comes after the edits are bound, so that the slider is updated with the new item's amounts.
    // Both edits must exist, which holds for the descriptions that keep the slider.
    if (TrackBar) TrackBar->Update(Edit(kSkala), Edit(kRyczalt));
  }
  UpdateHeight();
}

void TZeznawikJednaKwotaFrame::UpdateHeight() { FitBody(FBody, TBodyHeight::ForWidth); }

void TZeznawikJednaKwotaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  // Places the body for the new width after the base class has handled the event.
  PlaceBody(FBody, TBodyHeight::ForWidth);
}

// --- the six frames -----------------------------------------------------------------------------------

namespace {

// Common start for the descriptions with a scale and a lump-sum amount. The order of Kwoty sets
// the columns and tags: scale in column 0 with tag 1, lump sum in column 1 with tag 2. The slider
// setting is left at its default.
TJednaKwotaFrameOpis SkalaRyczaltOpis(std::vector<std::pair<QString, QString>> Headings, const QString& Analytic) {
  TJednaKwotaFrameOpis o;
  o.Headings = std::move(Headings);
  o.Kwoty = {{kSkala, kSkalaColumn, jkSkala}, {kRyczalt, kRyczaltColumn, jkRyczalt}};
  o.HelpAnalytic = Analytic;
  return o;
}

TJednaKwotaFrameOpis InternetOpis() {
  TJednaKwotaFrameOpis o = SkalaRyczaltOpis(
      {{QStringLiteral("Label6"), QStringLiteral("Wydatki z tytułu użytkowania sieci Internet")},
       {QStringLiteral("Label1"),
        QStringLiteral("Odliczenie przysługuje wyłącznie w kolejno po sobie następujących dwóch latach podatkowych.")}},
      QStringLiteral("PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota"));
  // An item of someone other than the taxpayer or spouse gets no marker here, instead of the
  // taxpayer's.
  o.NoMarkerForOther = true;
  return o;
}

// One amount counted under the scale, with no column caption. The slider is off because there is
// nothing to split, and the edits it needs do not exist.
TJednaKwotaFrameOpis NoweTechnologieOpis() {
  TJednaKwotaFrameOpis o;
  o.Headings = {{QStringLiteral("Label1"), QStringLiteral("Wydatki na nabycie nowych technologii")}};
  o.Kwoty = {{QStringLiteral("Kwota"), QString(), jkSkala}};
  o.TrackBar = false;
  o.HelpButtonName = QStringLiteral("HelpButton1");
  o.HelpAnalytic = QStringLiteral("PITO.Podatnik.PITO_Technologie.PITO_pp1Technologie.Kwota");
  o.HelpHint = QStringLiteral("Pomoc merytoryczna");
  o.SpareHelpButton = true;
  return o;
}

TJednaKwotaFrameOpis IKZEOpis() {
  TJednaKwotaFrameOpis o = SkalaRyczaltOpis(
      {{QStringLiteral("Label1"), QStringLiteral("Wpłaty na indywidualne konto zabezpieczenia emerytalnego (IKZE)")}},
      QStringLiteral("PITO.Podatnik.PITO_WplatyNaIKZE.PITO_ppWplatyNaIKZE.Kwota"));
  // Appended after the usual two, so it lands in column 2 with tag 3.
  o.Kwoty.push_back({kLiniowka, QStringLiteral("Podatek liniowy(PIT-36L)"), jkLiniowka});
  // The slider works on two amounts only, and this topic has three.
  o.TrackBar = false;
  o.HelpButtonName = QStringLiteral("HelpButton1");
  o.HelpHint = QStringLiteral("Pomoc merytoryczna");
  return o;
}

// One sentence is split over two labels; the second continues the first, so their order must stay.
TJednaKwotaFrameOpis WyszkolenieUczniowOpis() {
  return SkalaRyczaltOpis(
      {{QStringLiteral("Label1"),
        QStringLiteral("Ulga za wyszkolenie uczniów lub z tytułu zatrudnienia pracowników w celu przygotowania")},
       {QStringLiteral("Label2"), QStringLiteral("zawodowego, przyznana na podstawie decyzji")}},
      QStringLiteral("PITO.Podatnik.PITO_UlgaZaWyszkolenieUczniow.PITO_pp1UlgaZaWyszkolenieUczniow.Kwota"));
}

TJednaKwotaFrameOpis ZwrotSwiadczenOpis() {
  TJednaKwotaFrameOpis o = SkalaRyczaltOpis(
      {{QStringLiteral("Label1"), QStringLiteral("Zwrot nienależnie pobranych świadczeń, które uprzednio zwiększyły "
                                                 "dochód podlegający opodatkowaniu")},
       {QStringLiteral("Label2"),
        QStringLiteral("(w kwotach uwzględniających podatek), jeżeli nie zostały one potrącone przez płatnika")}},
      QStringLiteral("PITO.Podatnik.PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen.Kwota"));
  // As with the Internet relief, items of other persons carry no marker.
  o.NoMarkerForOther = true;
  return o;
}

TJednaKwotaFrameOpis SkladkiSpolGospOpis() {
  return SkalaRyczaltOpis(
      {{QStringLiteral("Label1"),
        QStringLiteral("Składki na ubezpieczenia społeczne opłacone przez osobę prowadzącą  gospodarstwo")},
       {QStringLiteral("Label2"), QStringLiteral("domowe z tytułu zawarcia umowy aktywizacyjnej z osobą bezrobotną")}},
      QStringLiteral("PITO.Podatnik.PITO_SkladkiZUSAktywiz.PITO_pp1SkladkiZUSAktywiz.Kwota"));
}

}  // namespace

TZeznawikInternetFrame::TZeznawikInternetFrame(QWidget* Parent) : TZeznawikJednaKwotaFrame(InternetOpis(), Parent) {
  // The body widget, used as parent so that the added controls lie in the same layout as the
  // shared part.
  QWidget* body = BodyLayout()->parentWidget();
  auto* row = new QGridLayout;
  row->setContentsMargins(0, 6, 0, 0);
  // The %s stands for the person and is replaced in ZeznawikItemChanged, as no item is known while
  // the frame is built.
  Label2 = AddLabel(QStringLiteral("Label2"), QStringLiteral("%s korzystał z ulgi"), body);
  Label3 = AddLabel(QStringLiteral("Label3"), QStringLiteral("internetowej w rozliczeniach"), body);
  Label4 = AddLabel(QStringLiteral("Label4"), QStringLiteral("(zaznaczyć właściwe kwadraty)"), body);
  // Names match the entries of TInternetZeznawikItem::ModelFields; tags 3 and 4 continue after the
  // two edits.
  CheckBox1 = AddCheckBox(QStringLiteral("CheckBox1"), QStringLiteral("za rok ubiegły"), 3, body);
  CheckBox2 =
      AddCheckBox(QStringLiteral("CheckBox2"), QStringLiteral("za rok (lata) poprzedzający(e) rok ubiegły"), 4, body);
  row->addWidget(Label2, 0, 0);
  row->addWidget(Label3, 1, 0);
  row->addWidget(Label4, 2, 0);
  row->addWidget(CheckBox1, 0, 1);
  row->addWidget(CheckBox2, 1, 1);
  row->setColumnStretch(1, 1);
  BodyLayout()->addLayout(row);
  // The base constructor fitted the height before this row existed, so it has to be done again.
  UpdateHeight();
}

void TZeznawikInternetFrame::ZeznawikItemChanged() {
  TZeznawikJednaKwotaItem* item = Item();
  // Only kdMal counts as the spouse; any other person, or no item at all, is worded as the
  // taxpayer.
  const bool mal = item && item->NodeKogo() == kdMal;
  Label2->setText(
      Label2->text().replace(QStringLiteral("%s"), mal ? QStringLiteral("Małżonek") : QStringLiteral("Podatnik")));
  // Called after the label has its text, because the base method ends by fitting the height and
  // should measure the final wording.
  TZeznawikJednaKwotaFrame::ZeznawikItemChanged();
}

// Accepts once either amount has any text, so a typed 0 is enough while the check boxes alone are
// not. With both edits empty the base class is not called and the two edits glow to show where
// input is expected.
void TZeznawikInternetFrame::AcceptButtonClick() {
  TEdit* skala = Edit(kSkala);
  TEdit* ryczalt = Edit(kRyczalt);
  if (!skala->text().isEmpty() || !ryczalt->text().isEmpty()) {
    TZeznawikJednaKwotaFrame::AcceptButtonClick();
    return;
  }
  skala->StartGlowAnimation();
  ryczalt->StartGlowAnimation();
}

// This frame and the four below add no behaviour; everything particular to them is in the
// description passed to the base class.
TNoweTechnologieFrame::TNoweTechnologieFrame(QWidget* Parent)
    : TZeznawikJednaKwotaFrame(NoweTechnologieOpis(), Parent) {}

TZeznawikIKZEFrame::TZeznawikIKZEFrame(QWidget* Parent) : TZeznawikJednaKwotaFrame(IKZEOpis(), Parent) {}

TZeznawikWyszkolenieUczniowFrame::TZeznawikWyszkolenieUczniowFrame(QWidget* Parent)
    : TZeznawikJednaKwotaFrame(WyszkolenieUczniowOpis(), Parent) {}

TZeznawikZwrotNienalezniePobranychSwiadczenFrame::TZeznawikZwrotNienalezniePobranychSwiadczenFrame(QWidget* Parent)
    : TZeznawikJednaKwotaFrame(ZwrotSwiadczenOpis(), Parent) {}

TZeznawikSkladkiSpolGospFrame::TZeznawikSkladkiSpolGospFrame(QWidget* Parent)
    : TZeznawikJednaKwotaFrame(SkladkiSpolGospOpis(), Parent) {}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikOdliczeniaJednejKwoty() {
  // Each collection class is paired with its own key; a new topic needs a line here and its key in
  // the list of the unregister function.
  RegisterZeznawikTopicOf<TInternetZeznawikCollection>(kInternet);
  RegisterZeznawikTopicOf<TNoweTechnologieZeznawikCollection>(kNoweTechnologie);
  RegisterZeznawikTopicOf<TIKZEZeznawikCollection>(kIKZE);
  RegisterZeznawikTopicOf<TWyszkolenieUczniowZeznawikCollection>(kWyszkolenieUczniow);
  RegisterZeznawikTopicOf<TZwrotNienalezniePobranychSwiadczenZeznawikCollection>(kZwrotSwiadczen);
  RegisterZeznawikTopicOf<TSkladkiSpolGospZeznawikCollection>(kSkladkiSpolGosp);
}

void UnregisterZeznawikOdliczeniaJednejKwoty() {
  // Must name the same keys as the function above, or a topic would stay registered.
  for (const QString& c : {kInternet, kNoweTechnologie, kIKZE, kWyszkolenieUczniow, kZwrotSwiadczen, kSkladkiSpolGosp})
    UnregisterZeznawikTopic(c);
}

// Single entry point for the deduction topics: the six from here together with rehabilitation, the
// abolition relief and the other deductions, each of which registers itself in its own unit.
void RegisterZeznawikOdliczenia() {
  RegisterZeznawikRehabilitacja();
  RegisterZeznawikOdliczeniaJednejKwoty();
  RegisterZeznawikUlgaAbolicyjna();
  RegisterZeznawikInneOdliczenia();
}
