/*
 * Builds the questionnaire page for one person's rehabilitation expenses and ties its controls to
 * the model. The item asks its node for a scale part and a lump-sum part and wraps their values in
 * fields; the frame creates its controls once in the constructor and attaches those fields
 * whenever the bound item changes. Binding reads the person first, because the form marks on the
 * edits and the wording of the texts depend on it. Height is refitted after construction, after
 * binding and when the wrapped heading changes size. The collection keeps one item per person, and
 * registration makes the topic available under its class name.
 */
#include "questionnaire/ui/topics/uZeznawikRehabilitacjaFrame.h"

#include "questionnaire/ui/topics/uZeznawikOdliczeniaJednejKwotyFrame.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include "formview/tooltip/uFormulTooltipWebBrowser.h"

#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

using uZeznawikControls::TCheckBox;
using uZeznawikControls::TEdit;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;
using TZwkLabel = uZeznawikControls::TLabel;

// These go into object names through QLatin1String, so they stay plain ASCII. They run parallel to
// kNazwyMiesiecy, and the same index must mean the same month in both arrays.
const std::array<const char*, 12> kRehabilitacjaMiesiace = {"Styczen",  "Luty",        "Marzec",   "Kwiecien",
                                                            "Maj",      "Czerwiec",    "Lipiec",   "Sierpien",
                                                            "Wrzesien", "Pazdziernik", "Listopad", "Grudzien"};

namespace {

// Key under which the topic is registered and later removed; both calls must use the same string.
const QString kClassName = QStringLiteral("TRehabilitacjaZeznawikCollection");
const QString kCrLf = QStringLiteral("\r\n");
// Captions for the screen, with Polish letters, so they are decoded with fromUtf8 and not as
// Latin-1.
const char* const kNazwyMiesiecy[12] = {"Styczeń", "Luty",     "Marzec",   "Kwiecień",    "Maj",      "Czerwiec",
                                        "Lipiec",  "Sierpień", "Wrzesień", "Październik", "Listopad", "Grudzień"};

// The plain text format is set before the text, so the ">" in the captions is never taken for
// markup. The explanation behind the link is not known yet here; SetInfoTexts attaches it once the
// person is bound.
TZwkLabel* InfoLink(const QString& Text, QWidget* Parent, const QString& Name) {
  auto* l = new TZwkLabel(Parent);
  l->setObjectName(Name);
  l->setTextFormat(Qt::PlainText);
  l->setText(Text);
  return l;
}

// Creates an edit without placing it; the caller adds it to a grid. The tag is stored as a dynamic
// property, and callers pass a running number so that no two edits on the page share one.
TEdit* AmountEdit(QWidget* Parent, const QString& Name, int Tag) {
  auto* e = new TEdit(Parent);
  e->setObjectName(Name);
  e->setProperty("Tag", Tag);
  e->setMinimumWidth(100);
  return e;
}

}  // namespace

// --- collection ---------------------------------------------------------------------------------------

TRehabilitacjaZeznawikCollection::TRehabilitacjaZeznawikCollection(TZeznawikBaseClass* Owner,
                                                                   const TIntf<IZezCollection>& Collection,
                                                                   const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo, [](IRehabilitacjaCol& Col, TKogoDane K, bool) {
        // The model hands back the person's item when he has one; that item
        // is already shown by this collection, so nothing new is made.
        if (Col.GetItemByKogoIntf(K)) return TIntf<IZezNode>();
        // Reached only when the lookup found no item for the person. The unnamed bool argument has
        // no influence on the result.
        return TIntf<IZezNode>(Col.Add(K));
      }) {}

// --- item ---------------------------------------------------------------------------------------------

TRehabilitacjaZeznawikItem::TRehabilitacjaZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FRehabilitacjaForma(Supports<IRehabilitacjaForma>(Node)) {}

// Asks the current node for its interface again instead of relying on the constructor's copy,
// since RemoveIntf may have cleared it. If the node lacks the interface, or either of the two
// parts is missing, the method stops before making a field and the pointers stay as they were.
void TRehabilitacjaZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  FRehabilitacjaForma = Supports<IRehabilitacjaForma>(ZezNode());
  if (!FRehabilitacjaForma) return;
  const TIntf<IRehabilitacja> skala = FRehabilitacjaForma->GetSkala();
  const TIntf<IRehabilitacja> ryczalt = FRehabilitacjaForma->GetRyczalt();
  if (!skala || !ryczalt) return;
  // The model's getters return different interface types; the generic lambda converts each to
  // IZezField so one helper serves amounts and switches alike.
  auto make = [this](auto Field) { return Make<TZeznawikField>(this, TIntf<IZezField>(Field)); };
  // The model counts months from 1 and the arrays from 0, so index 0 takes GetLeki(1) and index 11
  // takes GetLeki(12). Each table gets its own loop to keep the fields in declared order; merging
  // the loops would interleave the four tables.
  for (int m = 0; m < 12; ++m) FSkalaLeki[m] = make(skala->GetLeki(m + 1));
  for (int m = 0; m < 12; ++m) FSkalaLekiDoOdliczenia[m] = make(skala->GetLekiDoOdliczenia(m + 1));
  for (int m = 0; m < 12; ++m) FRyczaltLeki[m] = make(ryczalt->GetLeki(m + 1));
  for (int m = 0; m < 12; ++m) FRyczaltLekiDoOdliczenia[m] = make(ryczalt->GetLekiDoOdliczenia(m + 1));
  FSkalaRehabNieObliczajAutomatem = make(skala->GetRehabNieObliczajAutomatem());
  FRyczaltRehabNieObliczajAutomatem = make(ryczalt->GetRehabNieObliczajAutomatem());
  FPiesSkala = make(skala->GetPies());
  FPiesRyczalt = make(ryczalt->GetPies());
  FSamochodSkala = make(skala->GetSamochod());
  FSamochodRyczalt = make(ryczalt->GetSamochod());
  FPrzewodnikSkala = make(skala->GetPrzewodnik());
  FPrzewodnikRyczalt = make(ryczalt->GetPrzewodnik());
  FOdliczeniaSkala = make(skala->GetNielimitowane());
  FOdliczeniaRyczalt = make(ryczalt->GetNielimitowane());
}

// Forgets the model interface and the field pointers before the base class does its part, so
// nothing here still points at a field afterwards. The pointers are only cleared, not deleted. A
// field added to the class must be added to one of these lists too.
void TRehabilitacjaZeznawikItem::RemoveIntf() {
  FRehabilitacjaForma.reset();
  for (TMiesiace* t : {&FSkalaLeki, &FSkalaLekiDoOdliczenia, &FRyczaltLeki, &FRyczaltLekiDoOdliczenia})
    t->fill(nullptr);
  for (TZeznawikField** f : {&FSkalaRehabNieObliczajAutomatem, &FRyczaltRehabNieObliczajAutomatem, &FPiesSkala,
                             &FPiesRyczalt, &FSamochodSkala, &FSamochodRyczalt, &FPrzewodnikSkala, &FPrzewodnikRyczalt,
                             &FOdliczeniaSkala, &FOdliczeniaRyczalt})
    *f = nullptr;
  TZeznawikTopicItem::RemoveIntf();
}

// Returns a factory, not a frame: the caller invokes it with the parent widget when it needs the
// page.
TZeznawikFrameClass TRehabilitacjaZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikRehabilitacjaFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikRehabilitacjaFrame::TZeznawikRehabilitacjaFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(640, 900);
  // The body carries the whole content but is not put in a layout of the frame. FitBody and
  // PlaceBody handle it instead, which is why resizeEvent and UpdateFrameHeight exist.
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 4, 10, 6);
  body->setSpacing(4);

  Label25 = ZeznawikNamedLabel(QString(), FBody, QStringLiteral("Label25"));
  Label25->setWordWrap(true);
  QFont bold = Label25->font();
  bold.setBold(true);
  Label25->setFont(bold);
  // The heading wraps, so its height depends on the width and on the person's text. Watching its
  // resize lets eventFilter refit the frame when the number of lines changes.
  Label25->installEventFilter(this);
  body->addWidget(Label25);

  Layout1 = new QWidget(FBody);
  Layout1->setObjectName(QStringLiteral("Layout1"));
  auto* layout1 = new QVBoxLayout(Layout1);
  layout1->setContentsMargins(0, 0, 0, 0);
  body->addWidget(Layout1);

  auto* head = new QHBoxLayout;
  Label26 = ZeznawikNamedLabel(QStringLiteral("Kwota wydana na:"), Layout1, QStringLiteral("Label26"));
  Label26->setFont(bold);
  HelpButton = new TZwkSpeedButton(Layout1);
  HelpButton->setObjectName(QStringLiteral("HelpButton"));
  HelpButton->setText(QStringLiteral("?"));
  head->addWidget(Label26, 1);
  head->addWidget(HelpButton);
  layout1->addLayout(head);

  // The medicines, month by month, one tab per return.
  Label2 = ZeznawikNamedLabel(QStringLiteral("Leki"), Layout1, QStringLiteral("Label2"));
  Label2->setFont(bold);
  layout1->addWidget(Label2);
  TabControl1 = new QTabWidget(Layout1);
  TabControl1->setObjectName(QStringLiteral("TabControl1"));
  // One counter runs through the whole constructor, so creation order decides the tags: 1 to 25 on
  // the first tab, 26 to 50 on the second and 51 to 58 in the yearly rows. Inserting a control in
  // the middle shifts the tags after it.
  int tag = 1;
  // Builds one tab and stores the new widgets through the reference parameters, so both returns
  // get the same grid: captions in row 0, months in rows 1 to 12, the switch in row 13 and the
  // link in row 14.
  auto tab = [&](QWidget*& Tab, const QString& Name, const QString& Caption, const QString& Stem, TEdits& Leki,
                 TEdits& Odliczenia, TCheckBox*& NieObliczaj, const QString& NieObliczajName, TZwkLabel*& Wiecej,
                 const QString& WiecejName) {
    Tab = new QWidget(TabControl1);
    Tab->setObjectName(Name);
    auto* g = new QGridLayout(Tab);
    g->setVerticalSpacing(1);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Miesiąc"), Tab), 0, 0);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Kwota wydana na leki"), Tab), 0, 1);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Kwota do odliczenia"), Tab), 0, 2);
    for (int m = 0; m < 12; ++m) {
      // On the lump-sum tab m = 9 gives "PazdziernikRyczalt" for the amount spent and
      // "PazdziernikRyczaltOdliczenia" for the deductible part. Their tags are 26 + 2 * 9 = 44 and
      // 45.
      const QString stem = QLatin1String(kRehabilitacjaMiesiace[m]) + Stem;
      g->addWidget(ZeznawikPlainLabel(QString::fromUtf8(kNazwyMiesiecy[m]), Tab), m + 1, 0);
      Leki[m] = AmountEdit(Tab, stem, tag++);
      Odliczenia[m] = AmountEdit(Tab, stem + QStringLiteral("Odliczenia"), tag++);
      g->addWidget(Leki[m], m + 1, 1);
      g->addWidget(Odliczenia[m], m + 1, 2);
    }
    NieObliczaj = new TCheckBox(Tab);
    NieObliczaj->setObjectName(NieObliczajName);
    NieObliczaj->setText(QStringLiteral("Nie obliczaj automatycznie"));
    // The switch takes the number after the tab's 24 edits, so it gets tag 25 on the first tab and
    // 50 on the second.
    NieObliczaj->setProperty("Tag", tag++);
    g->addWidget(NieObliczaj, 13, 1, 1, 2);
    Wiecej = InfoLink(QStringLiteral("Więcej >"), Tab, WiecejName);
    g->addWidget(Wiecej, 14, 1, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(2, 1);
    TabControl1->addTab(Tab, Caption);
  };
  tab(TabItem1, QStringLiteral("TabItem1"), QStringLiteral("Skala"), QStringLiteral("Skala"), SkalaEdits,
      SkalaOdliczeniaEdits, SkalaRehabNieObliczajAutomatem, QStringLiteral("SkalaRehabNieObliczajAutomatem"), Label31,
      QStringLiteral("Label31"));
  tab(TabItem2, QStringLiteral("TabItem2"), QStringLiteral("Ryczałt"), QStringLiteral("Ryczalt"), RyczaltEdits,
      RyczaltOdliczeniaEdits, RyczaltRehabNieObliczajAutomatem, QStringLiteral("RyczaltRehabNieObliczajAutomatem"),
      Label27, QStringLiteral("Label27"));
  layout1->addWidget(TabControl1);

  // The yearly amounts: scale, slider, lump sum, the conditions button and
  // the conditions link per row.
  Label23 = ZeznawikNamedLabel(QStringLiteral("Inne"), Layout1, QStringLiteral("Label23"));
  Label23->setFont(bold);
  layout1->addWidget(Label23);
  auto* g = new QGridLayout;
  g->setHorizontalSpacing(6);
  Label19 = ZeznawikNamedLabel(QStringLiteral("Skala(PIT-36/37)"), Layout1, QStringLiteral("Label19"));
  Label20 = ZeznawikNamedLabel(QStringLiteral("Ryczałt(PIT-28)"), Layout1, QStringLiteral("Label20"));
  g->addWidget(Label19, 0, 1, Qt::AlignCenter);
  g->addWidget(Label20, 0, 3, Qt::AlignCenter);
  // Describes one yearly row. The pointer-to-pointer members hold the addresses of the frame's own
  // members, so the loop below can create the widgets and store them where the other methods look
  // for them.
  struct TRow {
    QLabel** Caption;
    const char* CaptionName;
    const char* CaptionText;
    const char* Stem;
    TEdit** Skala;
    TEdit** Ryczalt;
    uZeznawikControls::TTrackBar** TrackBar;
    TZwkSpeedButton** Button;
    QLabel** ButtonLabel;
    TZwkLabel** Info;
    const char* InfoName;
  };
  // The order of the entries sets both the place on the screen and the tags. Caption texts contain
  // Polish letters and are decoded as UTF-8, while names and stems are ASCII and go through
  // QLatin1String.
  const TRow rows[] = {
      {&Label10, "Label10", "psa asystującego", "Pies", &PiesSkala, &PiesRyczalt, &PiesTrackBar, &PiesButton,
       &PiesLabel, &LInfo1, "LInfo1"},
      {&Label17, "Label17", "samochód osobowy", "Samochod", &SamochodSkala, &SamochodRyczalt, &SamochodTrackBar,
       &SamochodButton, &SamochodLabel, &LInfo2, "LInfo2"},
      {&Label18, "Label18", "przewodnika", "Przewodnik", &PrzewodnikSkala, &PrzewodnikRyczalt, &PrzewodnikTrackBar,
       &PrzewodnikButton, &PrzewodnikLabel, &LInfo3, "LInfo3"},
      {&Label21, "Label21", "odliczenia nielimitowane", "Odliczenia", &OdliczeniaSkala, &OdliczeniaRyczalt,
       &OdliczeniaTrackBar, &OdliczeniaButton, &OdliczeniaLabel, &LInfo4, "LInfo4"},
  };
  // Grid row 0 already holds the two column headings, so the amounts start at row 1.
  int r = 1;
  for (const TRow& row : rows) {
    // The stem "Pies" yields PiesSkala and PiesRyczalt with tags 51 and 52, then PiesTrackBar,
    // PiesButton and PiesLabel. The fourth row ends at tag 58, which matches the item's 58 fields.
    const QString stem = QLatin1String(row.Stem);
    *row.Caption = ZeznawikNamedLabel(QString::fromUtf8(row.CaptionText), Layout1, QLatin1String(row.CaptionName));
    *row.Skala = AmountEdit(Layout1, stem + QStringLiteral("Skala"), tag++);
    *row.Ryczalt = AmountEdit(Layout1, stem + QStringLiteral("Ryczalt"), tag++);
    auto* t = *row.TrackBar = new uZeznawikControls::TTrackBar(Layout1);
    t->setObjectName(stem + QStringLiteral("TrackBar"));
    t->setFixedWidth(70);
    auto* b = *row.Button = new TZwkSpeedButton(Layout1);
    b->setObjectName(stem + QStringLiteral("Button"));
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    // The button's caption is a separate label laid out inside it. The label is made transparent
    // for the mouse, because otherwise it would receive the clicks and hover meant for the button
    // beneath.
    auto* bl = new QHBoxLayout(b);
    bl->setContentsMargins(2, 0, 2, 0);
    *row.ButtonLabel = ZeznawikNamedLabel(QStringLiteral("dodatkowe warunki"), b, stem + QStringLiteral("Label"));
    (*row.ButtonLabel)->setAttribute(Qt::WA_TransparentForMouseEvents);
    bl->addWidget(*row.ButtonLabel);
    // The 4 added pixels are the layout's left and right margins of 2 each, so the caption is not
    // cut off.
    b->setMinimumWidth((*row.ButtonLabel)->sizeHint().width() + 4);
    // The button pointer is captured by value because b is local to this pass of the loop. The
    // text is built at the moment of the click, so it names the person bound then and not the one
    // known during construction.
    b->OnClick = [this, b] { ShowWebBrowserTooltip(QString(), ButtonText(b)); };
    *row.Info = InfoLink(QStringLiteral("Dodatkowe warunki >"), Layout1, QLatin1String(row.InfoName));
    // The conditions link under the row's caption.
    auto* caption = new QVBoxLayout;
    caption->setSpacing(0);
    caption->addWidget(*row.Caption);
    caption->addWidget(*row.Info);
    g->addLayout(caption, r, 0);
    g->addWidget(*row.Skala, r, 1);
    g->addWidget(t, r, 2);
    g->addWidget(*row.Ryczalt, r, 3);
    g->addWidget(b, r, 4);
    ++r;
  }
  g->setColumnStretch(1, 1);
  g->setColumnStretch(3, 1);
  layout1->addLayout(g);
  // Must be set before the call below, since UpdateFrameHeight returns at once while the flag is
  // false. Until this point a resize of the heading could arrive with the body only partly built.
  FAfterCreate = true;
  UpdateFrameHeight();
}

// Gives null both when nothing is bound and when the bound item is of another type, so callers
// have to check the result.
TRehabilitacjaZeznawikItem* TZeznawikRehabilitacjaFrame::Item() const {
  return dynamic_cast<TRehabilitacjaZeznawikItem*>(ZeznawikItem());
}

// The genitive form, used after "Kwota" and after "przez". Any value other than kdPod, kdUndef
// included, gives the spouse's form, so FKogo has to be set before a text is built.
QString TZeznawikRehabilitacjaFrame::GetKogoDopelniacz() const {
  return FKogo == kdPod ? QStringLiteral("podatnika") : QStringLiteral("małżonka");
}

// The nominative form, needed where the person is the subject of the sentence, as in "podatnik
// odlicza". It follows the same rule for values other than kdPod.
QString TZeznawikRehabilitacjaFrame::GetKogoMianownik() const {
  return FKogo == kdPod ? QStringLiteral("podatnik") : QStringLiteral("małżonek");
}

// Serves both the button and the link of the fourth yearly row, so the two show identical text.
// Some entries are joined from pieces cut in the middle of a word, such as "opie" and
// "kuńczo-leczniczych"; no space may be added at those joins.
QString TZeznawikRehabilitacjaFrame::NielimitowaneText() const {
  const QString lines[] = {
      QStringLiteral(
          "- adaptację i wyposażenie mieszkań oraz budynków mieszkalnych stosownie do potrzeb wynikających z "
          "niepełnosprawności;"),
      QStringLiteral("- przystosowanie pojazdów mechanicznych do potrzeb wynikających z niepełnosprawności;"),
      QStringLiteral("- zakup i naprawę indywidualnego sprzętu, urządzeń i narzędzi technicznych niezbędnych w "
                     "rehabilitacji oraz ułatwiających wykonywanie ") +
          QStringLiteral("czynności życiowych, stosownie do potrzeb wynikających z niepełnosprawności, z wyjątkiem "
                         "sprzętu gospodarstwa domowego;"),
      QStringLiteral("- zakup wydawnictw i materiałów (pomocy) szkoleniowych, stosownie do potrzeb wynikających z "
                     "niepełnosprawności;"),
      QStringLiteral("- odpłatność za pobyt na turnusie rehabilitacyjnym;"),
      QStringLiteral("- odpłatność za pobyt na leczeniu w zakładzie lecznictwa uzdrowiskowego, za pobyt w zakładzie "
                     "rehabilitacji leczniczej, zakładach opie") +
          QStringLiteral("kuńczo-leczniczych i pielęgnacyjno-opiekuńczych oraz odpłatność za zabiegi rehabilitacyjne;"),
      QStringLiteral("- opiekę pielęgniarską w domu nad osobą niepełnosprawną w okresie przewlekłej choroby "
                     "uniemożliwiającej poruszanie się oraz usługi opi") +
          QStringLiteral("ekuńcze świadczone dla osób niepełnosprawnych zaliczonych do I grupy inwalidztwa;"),
      QStringLiteral("- opłacenie tłumacza języka migowego;"),
      QStringLiteral("- kolonie i obozy dla dzieci i młodzieży niepełnosprawnej oraz dzieci osób niepełnosprawnych, "
                     "które nie ukończyły 25 roku życia;"),
      QStringLiteral("- odpłatny, konieczny przewóz na niezbędne zabiegi leczniczo-rehabilitacyjne osoby "
                     "niepełnosprawnej – karetką transportu sanitarnego lub") +
          QStringLiteral(" osoby niepełnosprawnej, zaliczonej do I lub II grupy inwalidztwa, oraz dzieci "
                         "niepełnosprawnych do lat 16 – również innymi środkami transportu niż karetka transportu "
                         "sanitarnego;"),
      QStringLiteral("- odpłatne przejazdy środkami transportu publicznego związane z pobytem: na turnusie "
                     "rehabilitacyjnym, w zakładzie lecznictwa uzdrowiskow") +
          QStringLiteral("ego, w zakładzie rehabilitacji leczniczej, zakładach opiekuńczo-leczniczych i "
                         "pielęgnacyjno-opiekuńczych, na koloniach i obozach dla dzieci i młodzieży niepełnosprawnej "
                         "oraz dzieci osób niepełnosprawnych, które nie ukończyły 25 roku życia."),
  };
  // The line break goes in front of each entry, which separates the opening sentence from the list
  // and leaves no empty line at the end.
  QString s = QStringLiteral("Kwota ") + GetKogoDopelniacz() + QStringLiteral(" wydana na:");
  for (const QString& l : lines) s += kCrLf + l;
  return s;
}

namespace {
// Kept outside the class because ButtonText and SetInfoTexts both need this wording; the person's
// genitive form comes in as the parameter.
QString PrzewodnikText(const QString& D) {
  return QStringLiteral("Kwota ") + D +
         QStringLiteral(
             " wydana na opłacenie przewodników osób niewidomych I lub II grupy inwalidztwa oraz osób z "
             "niepełnosprawnością narządu ruchu zaliczonych do I grupy inwalidztwa");
}
}  // namespace

// Recognises the row by comparing the button's address with the frame's members, so the text does
// not depend on object names or captions. A button outside the four rows falls through to the
// empty string.
QString TZeznawikRehabilitacjaFrame::ButtonText(const TSpeedButton* Button) const {
  const QString D = GetKogoDopelniacz();
  if (Button == PiesButton)
    return QStringLiteral("Kwota ") + D +
           QStringLiteral(
               " wydana na utrzymanie przez osoby niewidome i niedowidzące zaliczone do I lub II grupy "
               "inwalidztwa oraz osoby z niepełnosprawnością narządu ruchu zaliczone do") +
           QStringLiteral(" I grupy inwalidztwa psa asystującego, o którym mowa w ustawie o rehabilitacji zawodowej");
  // The person appears twice here, as the spender and as the one supporting a disabled relative.
  // The pieces "mają" and "cego" form a single word when joined.
  if (Button == SamochodButton)
    return QStringLiteral("Kwota ") + D +
           QStringLiteral(
               " wydana na używanie samochodu osobowego, stanowiącego własność (współwłasność) osoby "
               "niepełnosprawnej zaliczonej do I lub II grupy inwalidztwa lub ") +
           D + QStringLiteral(" mają") +
           QStringLiteral(
               "cego na utrzymaniu osobę niepełnosprawną zaliczoną do I lub II grupy inwalidztwa albo "
               "dzieci niepełnosprawne, które nie ukończyły 16 roku życia, dla potrzeb związanych z "
               "koniecznym przewozem na niezbędne zabiegi leczniczo-rehabilitacyjne");
  if (Button == PrzewodnikButton) return PrzewodnikText(D);
  if (Button == OdliczeniaButton) return NielimitowaneText();
  return {};
}

// Runs its body once per frame: the flag is cleared on the first call, so later bindings neither
// rewrite the texts nor call AddHelpMenu again. ZeznawikItemChanged must therefore have stored the
// person in FKogo before the first call.
void TZeznawikRehabilitacjaFrame::SetInfoTexts() {
  if (!FFirstInfoLabelSet) return;
  FFirstInfoLabelSet = false;
  const QString D = GetKogoDopelniacz();
  const QString M = GetKogoMianownik();
  Label25->setText(QStringLiteral("Wydatki na cele rehabilitacyjne oraz wydatki związane z ułatwieniem wykonywania "
                                  "czynności życiowych odliczane przez ") +
                   D);
  // The links of the first two rows have their own shorter wording, so editing ButtonText does not
  // change them. LInfo3 and LInfo4 share their text with the matching buttons.
  LInfo1->SetAdditionalInfoLink(QStringLiteral("Kwota ") + D +
                                QStringLiteral(" wydana na utrzymanie psa asystującego, o którym mowa w ustawie o "
                                               "rehabilitacji zawodowej"));
  LInfo2->SetAdditionalInfoLink(
      QStringLiteral("Kwota ") + D +
      QStringLiteral(" wydana na używanie samochodu osobowego, stanowiącego własność (współwłasność) osoby "
                     "niepełnosprawnej lub ") +
      D +
      QStringLiteral(" mającego na utrzymaniu osobę niepełnosprawną albo dziecko niepełnosprawne, które nie ukończyło "
                     "16 roku życia"));
  LInfo3->SetAdditionalInfoLink(PrzewodnikText(D));
  LInfo4->SetAdditionalInfoLink(NielimitowaneText());
  // The limit tags carry a name instead of an amount and are passed on as written; no number is
  // filled in here. Both occurrences must use the same name to refer to the same limit. One text
  // is built for the medicine links of both tabs.
  const QString leki =
      QStringLiteral("Dolny limit odliczeń w miesiącu wynosi <limit>LimitMiesiecznyWydatekNaLeki</limit> zł.") + kCrLf +
      QStringLiteral(
          "Program - na podstawie wpisanej kwoty wydanej na leki - obliczy kwotę możliwą do odliczenia za "
          "dany miesiąc (tj. kwota wpisana za dany miesiąc minus "
          "<limit>LimitMiesiecznyWydatekNaLeki</limit> zł).") +
      kCrLf +
      QStringLiteral(
          "Jeśli program ma nie obliczać kwoty, wybierz \"Nie obliczaj automatycznie\" - dotyczy "
          "przypadków gdy ") +
      M +
      QStringLiteral(
          " odlicza wydatki na leki za przynajmniej jeden dany miesiąc na kilku PIT/O (tj. załączonych do "
          "PIT-28 i PIT-37/PIT-36).");
  Label31->SetAdditionalInfoLink(leki);
  Label27->SetAdditionalInfoLink(leki);
  HelpButton->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                          QStringLiteral("PITO.Podatnik.PITO_Rehabilitacyjne.Kwota"));
  // The icon may be unavailable; the button then keeps the "?" it was given in the constructor.
  const QImage info = FormViewIcon(QStringLiteral("Info"));
  if (!info.isNull()) HelpButton->AssignBitmap(info);
}

// Without an item only the height is refitted, and the control bindings are not touched here. With
// one, the order matters: person, fields, form marks, sliders, texts, height.
void TZeznawikRehabilitacjaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TRehabilitacjaZeznawikItem* item = Item();
  if (!item) {
    UpdateFrameHeight();
    return;
  }
  const TIntf<IRehabilitacjaForma> node = item->RehabilitacjaForma();
  // A missing interface leaves the person undefined. The form marks are then skipped, while the
  // texts use the spouse's form.
  FKogo = node ? node->GetKogo() : kdUndef;
  // Edits and fields share the month index, so position m in each edit array must stand for the
  // same month as position m in the item's tables. The pointers are null when CreateFields stopped
  // early, and that null is handed to the edits.
  for (int m = 0; m < 12; ++m) {
    SkalaEdits[m]->SetZeznawikField(item->FSkalaLeki[m]);
    SkalaOdliczeniaEdits[m]->SetZeznawikField(item->FSkalaLekiDoOdliczenia[m]);
    RyczaltEdits[m]->SetZeznawikField(item->FRyczaltLeki[m]);
    RyczaltOdliczeniaEdits[m]->SetZeznawikField(item->FRyczaltLekiDoOdliczenia[m]);
  }
  SkalaRehabNieObliczajAutomatem->SetZeznawikField(item->FSkalaRehabNieObliczajAutomatem);
  RyczaltRehabNieObliczajAutomatem->SetZeznawikField(item->FRyczaltRehabNieObliczajAutomatem);
  PiesSkala->SetZeznawikField(item->FPiesSkala);
  PiesRyczalt->SetZeznawikField(item->FPiesRyczalt);
  SamochodSkala->SetZeznawikField(item->FSamochodSkala);
  SamochodRyczalt->SetZeznawikField(item->FSamochodRyczalt);
  PrzewodnikSkala->SetZeznawikField(item->FPrzewodnikSkala);
  PrzewodnikRyczalt->SetZeznawikField(item->FPrzewodnikRyczalt);
  OdliczeniaSkala->SetZeznawikField(item->FOdliczeniaSkala);
  OdliczeniaRyczalt->SetZeznawikField(item->FOdliczeniaRyczalt);

  // Marks are set only for a known person. For kdMal the scale edits get afrSkalaMalzonek and the
  // lump-sum edits afrRyczaltMalzonek; for kdPod the taxpayer's two values are used. The two check
  // boxes receive no mark.
  if (FKogo == kdPod || FKogo == kdMal) {
    using namespace uZeznawikControls;
    const bool mal = FKogo == kdMal;
    const TZeznawikFormulRequire skala = mal ? afrSkalaMalzonek : afrSkalaPodatnik;
    const TZeznawikFormulRequire ryczalt = mal ? afrRyczaltMalzonek : afrRyczaltPodatnik;
    for (int m = 0; m < 12; ++m) {
      SkalaEdits[m]->SetFormulRequire(skala);
      SkalaOdliczeniaEdits[m]->SetFormulRequire(skala);
      RyczaltEdits[m]->SetFormulRequire(ryczalt);
      RyczaltOdliczeniaEdits[m]->SetFormulRequire(ryczalt);
    }
    for (TEdit* e : {PiesSkala, SamochodSkala, PrzewodnikSkala, OdliczeniaSkala}) e->SetFormulRequire(skala);
    for (TEdit* e : {PiesRyczalt, SamochodRyczalt, PrzewodnikRyczalt, OdliczeniaRyczalt}) e->SetFormulRequire(ryczalt);
  }
  // Each slider is given the scale and lump-sum edits of its own row. This comes after the edits
  // have received the new item's fields, so the sliders do not work from the previous binding.
  PiesTrackBar->Update(PiesSkala, PiesRyczalt);
  SamochodTrackBar->Update(SamochodSkala, SamochodRyczalt);
  PrzewodnikTrackBar->Update(PrzewodnikSkala, PrzewodnikRyczalt);
  OdliczeniaTrackBar->Update(OdliczeniaSkala, OdliczeniaRyczalt);
  // Placed before the height update because new text can change how many lines the heading wraps
  // to.
  SetInfoTexts();
  UpdateFrameHeight();
}

// The guard keeps resize events that arrive during construction from measuring an unfinished body.
void TZeznawikRehabilitacjaFrame::UpdateFrameHeight() {
  if (!FAfterCreate) return;
  FitBody(FBody, TBodyHeight::ForWidth);
}

// Uses the same ForWidth mode as the FitBody calls, so placing and fitting treat the height alike;
// wrapped text needs a different height at each width.
void TZeznawikRehabilitacjaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody, TBodyHeight::ForWidth);
}

// Only reacts to the heading's resize and does not swallow it: the event still goes on to the base
// class.
bool TZeznawikRehabilitacjaFrame::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == Label25 && Event->type() == QEvent::Resize) UpdateFrameHeight();
  return TZeznawikBaseFrame::eventFilter(Watched, Event);
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikRehabilitacja() { RegisterZeznawikTopicOf<TRehabilitacjaZeznawikCollection>(kClassName); }

// Has to name the same key as the registration, otherwise the topic would stay registered.
void UnregisterZeznawikRehabilitacja() { UnregisterZeznawikTopic(kClassName); }
