/*
 * Ties a donation entry of the tax questionnaire to its edit form: the donee's name and address,
 * plus sixteen amounts split by person, kind of return and purpose. The item takes the donation
 * interface from its node and wraps the values in fields, and it names the frame that edits them.
 * The frame builds its controls once, in the constructor; each change of item then binds those
 * controls to the new item's fields. Amounts, fields and name tables share one index order:
 * person, return, purpose. Accepting is passed to the base frame only when some donee detail is
 * filled in.
 */
#include "questionnaire/ui/topics/uZeznawikDarowiznaFrame.h"

#include "questionnaire/ui/uZeznawik.h"
#include "questionnaire/ui/uZeznawikEditors.h"
#include "questionnaire/ui/uZeznawikHelp.h"
#include "questionnaire/ui/uZeznawikTrackBar.h"

#include "formview/uComponents.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using uZeznawikControls::TEdit;
using uZeznawikControls::TLabel;
using uZeznawikControls::TTrackBar;
using TZwkSpeedButton = uZeznawikControls::TSpeedButton;

namespace {

// Registering and unregistering both use this key, so the two calls always name the same topic. It
// is a namespace-scope QString, so neither call may run before this file's statics are
// initialised.
const QString kClassName = QStringLiteral("TDarowiznaZeznawikCollection");

// The three tables are indexed by the enum values of person, return and purpose, so their order
// has to follow the enums. The texts end up in object names, so changing one renames controls.
const char* const kOsoby[kDarowiznaOsoby] = {"Podatnik", "Malzonek"};
const char* const kZeznania[kDarowiznaZeznania] = {"Skala", "Ryczalt"};
const char* const kCele[kDarowiznaCele] = {"Opp", "Kult", "Krew", "InneUstawy"};

// The formula requirement of a person's return.
using namespace uZeznawikControls;
// Indexed [person][return]: kRequire[1][0] is afrSkalaMalzonek. The purpose plays no part, so the
// four amounts of one person and return share a requirement.
const TZeznawikFormulRequire kRequire[kDarowiznaOsoby][kDarowiznaZeznania] = {
    {afrSkalaPodatnik, afrRyczaltPodatnik}, {afrSkalaMalzonek, afrRyczaltMalzonek}};

// Picks the amount of one purpose out of a person's amounts for one return. A null K gives an
// empty interface, so the caller can build its field without testing first. The separate-acts
// amount is the default branch, which also takes any value outside the enum.
TIntf<IZezField> KwotaCelu(const TIntf<IKwotyDarowizny>& K, int Cel) {
  if (!K) return {};
  switch (Cel) {
    case dcOpp: return TIntf<IZezField>(K->GetDarowiznaLimitowanaPozytekPublicznyKw());
    case dcKult: return TIntf<IZezField>(K->GetDarowiznaLimitowanaKultReligijnyKw());
    case dcKrew: return TIntf<IZezField>(K->GetDarowiznaLimitowanaKrwiodawstwoKw());
    default: return TIntf<IZezField>(K->GetDarowiznaOdrebneUstawyKw());
  }
}

}  // namespace

// Joins the three name parts, for example PodatnikSkalaKult. Only the public-benefit purpose
// differs between the two uses: with Edit set it gives PodatnikSkalaOPP, otherwise
// PodatnikSkalaOpp.
QString DarowiznaFieldName(TDarowiznaOsoba Osoba, TDarowiznaZeznanie Zeznanie, TDarowiznaCel Cel, bool Edit) {
  return QLatin1String(kOsoby[Osoba]) + QLatin1String(kZeznania[Zeznanie]) +
         (Edit && Cel == dcOpp ? QStringLiteral("OPP") : QString::fromLatin1(kCele[Cel]));
}

// --- collection ---------------------------------------------------------------------------------------

TDarowiznaZeznawikCollection::TDarowiznaZeznawikCollection(TZeznawikBaseClass* Owner,
                                                           const TIntf<IZezCollection>& Collection,
                                                           const TZeznawikTopicInfo& Topic, TKogoDane Kogo)
    : TZeznawikTopicCollectionOf(Owner, Collection, Topic, Kogo) {}

// --- item ---------------------------------------------------------------------------------------------

TDarowiznaZeznawikItem::TDarowiznaZeznawikItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node)
    : TZeznawikTopicItem(Owner, Node), FDarowizna(Supports<IDarowizna>(Node)) {}

// Creates a field for every value even when the node does not support IDarowizna; such fields just
// get an empty interface. The base part runs first.
void TDarowiznaZeznawikItem::CreateFields() {
  TZeznawikTopicItem::CreateFields();
  // The interface is fetched again here because RemoveIntf releases the one taken in the
  // constructor.
  FDarowizna = Supports<IDarowizna>(ZezNode());
  const TIntf<IDarowizna>& d = FDarowizna;
  // Laid out as [person][return] to match FKwoty, so the loops below can pair a source with its
  // fields by index alone.
  const TIntf<IKwotyDarowizny> kwoty[kDarowiznaOsoby][kDarowiznaZeznania] = {
      {d ? d->GetPodatnikSkala() : nullptr, d ? d->GetPodatnikRyczalt() : nullptr},
      {d ? d->GetMalzonekSkala() : nullptr, d ? d->GetMalzonekRyczalt() : nullptr}};
  for (int o = 0; o < kDarowiznaOsoby; ++o)
    for (int z = 0; z < kDarowiznaZeznania; ++z)
      for (int c = 0; c < kDarowiznaCele; ++c) {
        TZeznawikField* f = FKwoty[o][z][c] = Make<TZeznawikField>(this, KwotaCelu(kwoty[o][z], c));
        // Only the spouse's amounts are marked with a person; the taxpayer's keep the setting the
        // field was created with.
        if (o == doMalzonek) f->SetKogo(kdMal);
      }
  // Takes the getter as a member pointer, so the null test on the donation is written once for all
  // eight donee texts.
  auto text = [&](TIntf<IZezText> (IDarowizna::*Get)()) {
    return Make<TZeznawikField>(this, d ? TIntf<IZezField>(((*d).*Get)()) : TIntf<IZezField>());
  };
  NazwaObdarowanego = text(&IDarowizna::GetNazwaObdarowanego);
  KrajObdarowanego = text(&IDarowizna::GetKrajObdarowanego);
  MiejscObdarowanego = text(&IDarowizna::GetMiejscObdarowanego);
  UlicaObdarowanego = text(&IDarowizna::GetUlicaObdarowanego);
  NrDomuObdarowanego = text(&IDarowizna::GetNrDomuObdarowanego);
  NrLokObdarowanego = text(&IDarowizna::GetNrLokObdarowanego);
  KodPocztObdarowanego = text(&IDarowizna::GetKodPocztObdarowanego);
  PocztaObdarowanego = text(&IDarowizna::GetPocztaObdarowanego);
}

// Drops the interface and clears all field pointers before the base runs, so none is left dangling
// once the base has freed the fields. A new field member must be cleared here as well.
void TDarowiznaZeznawikItem::RemoveIntf() {
  FDarowizna.reset();
  // The base frees the fields.
  for (auto& o : FKwoty)
    for (auto& z : o)
      for (TZeznawikField*& f : z) f = nullptr;
  NazwaObdarowanego = KrajObdarowanego = MiejscObdarowanego = UlicaObdarowanego = nullptr;
  NrDomuObdarowanego = NrLokObdarowanego = KodPocztObdarowanego = PocztaObdarowanego = nullptr;
  TZeznawikTopicItem::RemoveIntf();
}

// Returns a factory instead of a frame: each call of the lambda makes a new frame under the given
// parent widget.
TZeznawikFrameClass TDarowiznaZeznawikItem::GetFrameClass() {
  return [](QWidget* Parent) -> TZeznawikBaseFrame* { return new TZeznawikDarowiznaFrame(Parent); };
}

// --- frame --------------------------------------------------------------------------------------------

TZeznawikDarowiznaFrame::TZeznawikDarowiznaFrame(QWidget* Parent) : TZeznawikBaseFrame(Parent) {
  resize(640, 520);
  FBody = new QWidget(this);
  auto* body = new QVBoxLayout(FBody);
  body->setContentsMargins(10, 5, 10, 5);
  body->setSpacing(4);
  // Incremented before use, so the donee edits get the tags 1 to 8 in the order of the edit()
  // calls below. Reordering those calls renumbers them.
  int tag = 0;

  // The donee.
  auto* label14 = ZeznawikPlainLabel(QStringLiteral("Dane identyfikacyjne"), FBody, true);
  label14->setObjectName(QStringLiteral("Label14"));
  body->addWidget(label14);
  auto* dane = new QGridLayout;
  dane->setVerticalSpacing(1);
  // Places a caption in Row and its edit in Row + 1, which is why the calls below step the row by
  // two. Both cover the same columns, so a caption stands directly above its edit.
  auto edit = [&](const char* Name, const char* LabelName, const QString& Caption, int Row, int Column, int Span) {
    auto* e = new TEdit(FBody);
    e->setObjectName(QLatin1String(Name));
    e->setProperty("Tag", ++tag);
    QLabel* l = ZeznawikPlainLabel(Caption, FBody);
    l->setObjectName(QLatin1String(LabelName));
    dane->addWidget(l, Row, Column, 1, Span);
    dane->addWidget(e, Row + 1, Column, 1, Span);
    return e;
  };
  Nazwa = edit("Nazwa", "Label1", QStringLiteral("Nazwa pełna"), 0, 0, 3);
  Kraj = edit("Kraj", "Label2", QStringLiteral("Kraj"), 2, 0, 1);
  Miejscowosc = edit("Miejscowosc", "Label3", QStringLiteral("Miejscowość"), 2, 1, 2);
  Ulica = edit("Ulica", "Label4", QStringLiteral("Ulica"), 4, 0, 1);
  NrDomu = edit("NrDomu", "Label5", QStringLiteral("Numer domu"), 4, 1, 1);
  NrMieszkania = edit("NrMieszkania", "Label6", QStringLiteral("Numer lokalu"), 4, 2, 1);
  KodPocztowy = edit("KodPocztowy", "Label7", QStringLiteral("Kod pocztowy"), 6, 0, 1);
  Poczta = edit("Poczta", "Label8", QStringLiteral("Poczta"), 6, 1, 2);
  body->addLayout(dane);

  // One grid of amounts for both persons, so that their edits stand in the
  // same columns whether or not a person's rows carry help buttons.
  const QString cele[kDarowiznaCele] = {QStringLiteral("organizacji pożytku publicznego"),
                                        QStringLiteral("kultu religijnego"), QStringLiteral("krwiodawstwa"),
                                        QStringLiteral("wynikające z odrębnych ustaw")};
  // These names are joined to the person's name for the object name, as in PodatnikKrewTrackBar,
  // and follow the same purpose order as the captions above.
  const char* const trackBars[kDarowiznaCele] = {"OPPTrackBar", "KultTrackBar", "KrewTrackBar", "InneUstawyTrackBar"};
  auto* g = new QGridLayout;
  g->setVerticalSpacing(1);
  g->setColumnStretch(0, 1);
  for (int o = 0; o < kDarowiznaOsoby; ++o) {
    // A person's block is one header row and four purpose rows. The taxpayer's header is in row 0
    // with amounts in rows 1 to 4; the spouse's header is in row 5 with amounts in rows 6 to 9.
    const int top = o * (kDarowiznaCele + 1);
    QLabel* header = ZeznawikPlainLabel(o == doPodatnik ? QStringLiteral("Kwoty darowizn podatnika na cele:")
                                                        : QStringLiteral("Kwoty darowizn małżonka na cele:"),
                                        FBody, true);
    header->setObjectName(o == doPodatnik ? QStringLiteral("Label9") : QStringLiteral("Label18"));
    (o == doPodatnik ? Label9 : Label18) = header;
    // The room between the persons' blocks, as between the frame's other blocks.
    if (o > 0) g->setRowMinimumHeight(top, header->sizeHint().height() + body->spacing());
    // Bottom alignment keeps the header texts next to the amounts below them, so the extra height
    // of the spouse's header row shows up as a gap above it.
    const Qt::Alignment bottom = Qt::AlignBottom;
    g->addWidget(header, top, 0, bottom | Qt::AlignLeft);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Skala(PIT-36/37)"), FBody), top, 1, bottom | Qt::AlignHCenter);
    g->addWidget(ZeznawikPlainLabel(QStringLiteral("Ryczałt(PIT-28)"), FBody), top, 3, bottom | Qt::AlignHCenter);
    for (int c = 0; c < kDarowiznaCele; ++c) {
      g->addWidget(ZeznawikPlainLabel(cele[c], FBody), top + c + 1, 0);
      for (int z = 0; z < kDarowiznaZeznania; ++z) {
        auto* e = FKwoty[o][z][c] = new TEdit(FBody);
        e->setObjectName(DarowiznaFieldName(static_cast<TDarowiznaOsoba>(o), static_cast<TDarowiznaZeznanie>(z),
                                            static_cast<TDarowiznaCel>(c), true));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Gives each amount its own tag. The return adds 0 or 2 and the purpose at most 12, so a
        // person's offsets stay below 16 and the two blocks cannot overlap. The spouse's
        // blood-donation amount on the second return gets 100 + 16 + 8 + 2 = 126.
        e->setProperty("Tag", 100 + 16 * o + 4 * c + 2 * z);
        g->addWidget(e, top + c + 1, z == dzSkala ? 1 : 3);
      }
      // The track bar sits in column 2, between the two amounts of its row, which it later
      // receives as a pair.
      auto* t = FTrackBars[o][c] = new TTrackBar(FBody);
      t->setObjectName(QLatin1String(kOsoby[o]) + QLatin1String(trackBars[c]));
      t->setMinimumWidth(90);
      g->addWidget(t, top + c + 1, 2);
      // There is one help button per purpose, not per person, so only the taxpayer's rows carry
      // them. Their menus are attached further down, once all four exist.
      if (o == doPodatnik) {
        auto* h = HelpButton[c] = new TZwkSpeedButton(FBody);
        h->setObjectName(QStringLiteral("HelpButton%1").arg(c + 1));
        g->addWidget(h, top + c + 1, 4);
      }
    }
  }
  body->addLayout(g);

  // The legal notes.
  auto* notes = new QGridLayout;
  notes->setVerticalSpacing(0);
  notes->addWidget(ZeznawikPlainLabel(QStringLiteral("Darowizny:"), FBody, true), 0, 0, 1, 2);
  notes->addWidget(
      ZeznawikPlainLabel(QStringLiteral(" - przekazane organizacjom na prowadzoną przez nie działalność pożytku "
                                        "publicznego w sferze zadań publicznych, o"),
                         FBody),
      1, 0, 1, 2);
  // The three links differ only in object name and caption; they all carry the same legal-basis
  // help entry.
  auto link = [&](const char* Name, const QString& Caption) {
    auto* l = new TLabel(FBody);
    l->setObjectName(QLatin1String(Name));
    // Set before the text, so QLabel does not try to detect rich text in the caption.
    l->setTextFormat(Qt::PlainText);
    l->setText(Caption);
    l->AddHelpMenu(uZeznawikControls::htPodstawaPrawna, QStringLiteral("Podstawa prawna"),
                   QStringLiteral("{8D157EA5-B662-4C05-A4DE-8BB338AA0DEE}"));
    return l;
  };
  LInfo1 = link("LInfo1", QStringLiteral("art. 26 ust. 1 pkt 9 lit. a ustawy"));
  LInfo2 = link("LInfo2", QStringLiteral("art. 26 ust. 1 pkt 9 lit. b ustawy"));
  LInfo3 = link("LInfo3", QStringLiteral("art. 26 ust. 1 pkt 9 lit. c ustawy"));
  notes->addWidget(ZeznawikPlainLabel(QStringLiteral(" których mowa w "), FBody), 2, 0);
  notes->addWidget(LInfo1, 2, 1);
  notes->addWidget(
      ZeznawikPlainLabel(QStringLiteral(" - przekazane na cele kultu religijnego, o których mowa w"), FBody), 3, 0);
  notes->addWidget(LInfo2, 3, 1);
  notes->addWidget(ZeznawikPlainLabel(QStringLiteral(" - przekazane na cele krwiodawstwa, o których mowa w"), FBody), 4,
                   0);
  notes->addWidget(LInfo3, 4, 1);
  notes->addWidget(ZeznawikPlainLabel(QStringLiteral(" - wynikające z odrębnych ustaw"), FBody), 5, 0, 1, 2);
  // The notes use columns 0 and 1. Stretching the empty column 2 lets it take the spare width, so
  // the links stay beside their sentences.
  notes->setColumnStretch(2, 1);
  body->addLayout(notes);

  // In purpose order, since entry c becomes the help topic of HelpButton[c].
  const char* const analytic[kDarowiznaCele] = {
      "PITO.Podatnik.PITO_DarowiznaLimitowanaPozytekPubliczny.PITO_pp1DarowiznaLimitowanaPozytekPubliczny.Kwota",
      "PITO.Podatnik.PITO_DarowiznaLimitowanaKultReligijny.PITO_pp1DarowiznaLimitowanaKultReligijny.Kwota",
      "PITO.Podatnik.PITO_DarowiznaLimitowanaKrwiodawstwo.PITO_pp1DarowiznaLimitowanaKrwiodawstwo.Kwota",
      "PITO.Podatnik.PITO_DarowiznaOdrebneUstawy.PITO_pp1DarowiznaOdrebneUstawy.Kwota"};
  const QImage info = FormViewIcon(QStringLiteral("Info"));
  for (int c = 0; c < kDarowiznaCele; ++c) {
    HelpButton[c]->AddHelpMenu(uZeznawikControls::htPlikiPomocy, QStringLiteral("Dodatkowe informacje"),
                               QLatin1String(analytic[c]));
    // If the icon cannot be loaded, the button shows the letter "i" instead of staying blank.
    if (!info.isNull()) HelpButton[c]->AssignBitmap(info);
    else HelpButton[c]->setText(QStringLiteral("i"));
  }
  const std::pair<TEdit*, const char*> symbols[] = {
      {Nazwa, "nazwa"},    {Kraj, "kraj"},           {Miejscowosc, "miejscowosc"},    {Ulica, "ulica"},
      {NrDomu, "nr_domu"}, {NrMieszkania, "nr_lokalu"}, {KodPocztowy, "kod_pocztowy"}, {Poczta, "poczta"}};
  for (const auto& [e, s] : symbols) e->SetDictionarySymbol(QLatin1String(s));
  Kraj->ZeznawikControl()->CountryListEnabled = true;
  // Comes last, when the body already holds all its rows.
  UpdateHeight();
}

// Gives null both when there is no item and when the item is of another type, so callers have to
// test the result.
TDarowiznaZeznawikItem* TZeznawikDarowiznaFrame::Item() const {
  return dynamic_cast<TDarowiznaZeznawikItem*>(ZeznawikItem());
}

// The edits that count as donee data when accepting. The amounts are left out, so filling in
// amounts alone is not enough to accept.
std::vector<TEdit*> TZeznawikDarowiznaFrame::DaneObdarowanego() const {
  return {Nazwa, Kraj, Miejscowosc, Ulica, NrDomu, NrMieszkania, Poczta, KodPocztowy};
}

// Rebinds the existing controls to the new item; no widget is created here. Without a donation
// item only the base handling and the height update run.
void TZeznawikDarowiznaFrame::ZeznawikItemChanged() {
  TZeznawikBaseFrame::ZeznawikItemChanged();
  TDarowiznaZeznawikItem* item = Item();
  if (item) {
    Nazwa->SetZeznawikField(item->NazwaObdarowanego);
    Kraj->SetZeznawikField(item->KrajObdarowanego);
    Miejscowosc->SetZeznawikField(item->MiejscObdarowanego);
    Ulica->SetZeznawikField(item->UlicaObdarowanego);
    NrDomu->SetZeznawikField(item->NrDomuObdarowanego);
    NrMieszkania->SetZeznawikField(item->NrLokObdarowanego);
    KodPocztowy->SetZeznawikField(item->KodPocztObdarowanego);
    Poczta->SetZeznawikField(item->PocztaObdarowanego);
    for (int o = 0; o < kDarowiznaOsoby; ++o)
      for (int z = 0; z < kDarowiznaZeznania; ++z)
        for (int c = 0; c < kDarowiznaCele; ++c) {
          const auto os = static_cast<TDarowiznaOsoba>(o);
          const auto ze = static_cast<TDarowiznaZeznanie>(z);
          const auto ce = static_cast<TDarowiznaCel>(c);
          FKwoty[o][z][c]->SetZeznawikField(item->Kwota(os, ze, ce));
          FKwoty[o][z][c]->SetFormulRequire(kRequire[o][z]);
        }
    // Runs as a separate pass because a track bar needs both amounts of its purpose. The loop
    // above binds all purposes of one return before the next, so a pair is complete only after
    // both returns are done.
    for (int o = 0; o < kDarowiznaOsoby; ++o)
      for (int c = 0; c < kDarowiznaCele; ++c) FTrackBars[o][c]->Update(FKwoty[o][dzSkala][c], FKwoty[o][dzRyczalt][c]);
    uZeznawik::TZeznawik* z = item->Zeznawik();
    // Without a questionnaire the person's part is empty and the caption reads as it did at
    // construction. No space is added before the inserted text here.
    Label9->setText(QStringLiteral("Kwoty darowizn podatnika") + (z ? z->ImieNazwisko0005710(kdPod, 17) : QString()) +
                    QStringLiteral(" na cele:"));
    Label18->setText(QStringLiteral("Kwoty darowizn małżonka") + (z ? z->ImieNazwisko0005710(kdMal, 17) : QString()) +
                     QStringLiteral(" na cele:"));
  }
  // The captions may have changed length, so the height is worked out again.
  UpdateHeight();
}

// One non-blank donee edit is enough to hand over to the base; text made only of spaces counts as
// empty. If all eight are blank, the base is not called and the entry is not accepted here.
void TZeznawikDarowiznaFrame::AcceptButtonClick() {
  for (TEdit* e : DaneObdarowanego())
    if (!e->text().trimmed().isEmpty()) {
      TZeznawikBaseFrame::AcceptButtonClick();
      return;
    }
  const std::vector<TEdit*> edits = DaneObdarowanego();
  for (TEdit* e : edits) {
    e->SetLoopGlowAnimation(true);
    e->StartGlowAnimation();
  }
  // The warning is shown only if the animation loop returns false. The glow is stopped afterwards
  // in either case, so no edit keeps pulsing.
  if (!LoopAcceptedAnimation()) ShowZeznawikWarning(QStringLiteral("Dane identyfikacyjne nie mogą pozostać puste."));
  for (TEdit* e : edits) e->StopGlowAnimation();
}

void TZeznawikDarowiznaFrame::UpdateHeight() {
  FitBody(FBody);
}

// The base handles the resize first, and the body is then placed in the frame's new size.
void TZeznawikDarowiznaFrame::resizeEvent(QResizeEvent* Event) {
  TZeznawikBaseFrame::resizeEvent(Event);
  PlaceBody(FBody);
}

// --- registration -------------------------------------------------------------------------------------

void RegisterZeznawikDarowizny() { RegisterZeznawikTopicOf<TDarowiznaZeznawikCollection>(kClassName); }

// Has to use the same key as the registration above, or the topic would stay registered.
void UnregisterZeznawikDarowizny() { UnregisterZeznawikTopic(kClassName); }
