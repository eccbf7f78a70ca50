/*
 * Finds the same deduction in a scale annex and a lump-sum annex by composing analytic ids, and
 * builds the widgets that edit both amounts. The static CanCreate functions gather the items and
 * test them first; a pair that passes goes through TPodsumowanieBaseFrame::Create, and
 * FrameCreated finishes what the constructor left open. Lookups give null for an absent annex,
 * form or box, and the section tests treat null like a blank amount. Donations and rehabilitation
 * are driven by tables: each entry becomes a row specification, which the row's own CanCreate may
 * still drop.
 */
#include "summary/uPodsumowaniePodzialKwotFrames.h"

#include "document/UFormul.h"
#include "document/URozliczenie.h"
#include "document/forms/UPITFormuls.h"
#include "summary/uPodsumowanieControls.h"

#include <QGridLayout>
#include <QLabel>

namespace {

constexpr int kSingleWidth = 336;
constexpr int kSingleHeight = 86;
// Starting height of a row; TPodsumowanieMultiFrame adds up the row heights to size the whole
// section.
constexpr int kItemHeight = 85;

using uPodsumowanie::TEdit;
using uPodsumowanie::TTrackBar;

// An absent annex or one without a transfer form gives a null item, so callers can look up both
// sides without checking the annexes first.
TIntf<IDataTransferItem> Find(TPITFormul* f, const QString& analytic) {
  if (!f || !f->DataTransferForm()) return {};
  return f->DataTransferForm()->FindItemByAnalytic(analytic);
}

bool Empty(const TIntf<IDataTransferItem>& i) { return !i || i->GetIsEmpty(); }

// The result is a segment of the analytic ids, so its spelling must match them. Every value other
// than kogo_malzonka falls to the taxpayer.
QString Person(TKogoDanePIT k) { return k == kogo_malzonka ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik"); }

// Tells the scale side of a pair from the lump-sum side by the return that owns the annex; null or
// a formula that is no annex counts as not scale.
bool ScaleOwned(TPITFormul* pito) {
  auto* zal = dynamic_cast<dokumenty::TPITFormulZal*>(pito);
  TPITFormul* owner = zal ? zal->OwnerFormul() : nullptr;
  return dynamic_cast<dokumenty::TPIT36*>(owner) || dynamic_cast<dokumenty::TPIT37*>(owner);
}

// The two amounts side by side with the slider between their labels.
void BuildPair(QWidget* host, QGridLayout* g, int row, TEdit*& skala, TEdit*& ryczalt, TTrackBar*& track) {
  // Fills two grid rows starting at row: labels and slider above, edits below in columns 0 and 2.
  // The edits start with Tag 1 and 2, which puts the scale amount before the lump-sum one; a row
  // in a larger section shifts these numbers afterwards.
  auto* ls = new QLabel(QStringLiteral("Skala(PIT36/37)"), host);
  auto* lr = new QLabel(QStringLiteral("Ryczałt(PIT28)"), host);
  lr->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  track = new TTrackBar(host);
  track->setObjectName(QStringLiteral("TrackBar"));
  skala = new TEdit(host);
  skala->setObjectName(QStringLiteral("Skala"));
  skala->setProperty("Tag", 1);
  ryczalt = new TEdit(host);
  ryczalt->setObjectName(QStringLiteral("Ryczalt"));
  ryczalt->setProperty("Tag", 2);
  g->addWidget(ls, row, 0);
  g->addWidget(track, row, 1);
  g->addWidget(lr, row, 2);
  g->addWidget(skala, row + 1, 0);
  g->addWidget(ryczalt, row + 1, 2);
}

// Ties a donation box of the form to its row title and to the structure field that carries its
// item, so that reading and displaying run over the same table and cannot pair a box with the
// wrong field.
struct TDarowiznaKind {
  const char* Box;
  const char* Title;
  // Added to the edits' Tags 1 and 2. Steps of 10 keep the rows apart: offset 10 gives 11 and 12,
  // offset 20 gives 21 and 22.
  int TabOffset;
  TIntf<IDataTransferItem> TPodsumowanieDarowiznaStructre::*Field;
};
// The order of the entries is the order of the rows; keep TabOffset rising with it so that Tab
// follows the screen.
const TDarowiznaKind kDarowizny[] = {
    {"PITO_ppDarowiznaLimitowanaPozytekPublicznyKw", "organizacji pożytku publicznego", 10,
     &TPodsumowanieDarowiznaStructre::Opp},
    {"PITO_ppDarowiznaLimitowanaKultReligijnyKw", "kultu religijnego", 20, &TPodsumowanieDarowiznaStructre::Religia},
    {"PITO_ppDarowiznaLimitowanaKrwiodawstwoKw", "krwiodawstwa", 30, &TPodsumowanieDarowiznaStructre::Krew},
    {"PITO_ppDarowiznaOdrebneUstawyKw", "wynikające z odrębnych ustaw", 40,
     &TPodsumowanieDarowiznaStructre::InneUstawy},
};

// The boxes that together identify a recipient. CompareDarowiznaData requires all of them to
// agree, so adding one here makes the matching stricter.
const char* const kObdarowany[] = {"PITO_NazwaObdarowanego",  "PITO_KrajObdarowanego",    "PITO_MiejscObdarowanego",
                                   "PITO_UlicaObdarowanego",  "PITO_NrDomuObdarowanego",  "PITO_NrLokObdarowanego",
                                   "PITO_KodPocztObdarowanego", "PITO_PocztaObdarowanego"};

// The index is part of the analytic id and counts from 1: dsUp is [1], dsDown is [2].
QString Block(TDarowiznaSection s) { return s == dsUp ? QStringLiteral("[1]") : QStringLiteral("[2]"); }

struct TRehabilitacjaKind {
  // Analytic id whose %KOGO% mark is replaced by AnalyticConvert, separately for each side of the
  // pair.
  const char* Template;
  const char* Title;
  int TabOffset;
};
const TRehabilitacjaKind kRehabilitacja[] = {
    {"PITO.%KOGO%.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_PiesAsystujacy.Kwota", "Wydatki na psa asystującego",
     10},
    {"PITO.%KOGO%.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_SamochodOsobowy.Kwota",
     "Wydatki na samochód osobowy", 20},
    {"PITO.%KOGO%.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_Przewodnik.Kwota", "Wydatki na przewodnika", 30},
    {"PITO.%KOGO%.PITO_Rehabilitacyjne.PITO_pp1Rehabilitacyjne.PITO_OdliczeniaRehabilitacyjneBezLimitu.Kwota",
     "Odliczenia nielimitowane", 40},
};

}  // namespace

// ---- single-amount sections --------------------------------------------------------------------

QString TPodsumowaniePodzialKwotFrame::Caption(TPodzialKwotKind Kind) {
  // There is no default branch, so a compiler can warn about a kind added to the enum but not
  // handled here; the return below covers values outside the enum.
  switch (Kind) {
    case TPodzialKwotKind::Internet: return QStringLiteral("Internet");
    case TPodzialKwotKind::ZwrotNienalezniePobranychSwiadczen: return QStringLiteral("Zwrot nienależnie pobranych świadczeń");
    case TPodzialKwotKind::WyszkolenieUczniow: return QStringLiteral("Wyszkolenie uczniów");
    case TPodzialKwotKind::SkladkiSpolGosp: return QStringLiteral("Składki dot. umowy aktywizacyjnej");
    case TPodzialKwotKind::InneOdliczeniaOdDochodu: return QStringLiteral("Inne odliczenia od dochodu");
    case TPodzialKwotKind::InneOdliczeniaOdPodatku: return QStringLiteral("Inne odliczenia od podatku");
  }
  return {};
}

// Every id must contain ".Podatnik." with both dots, because Items derives the spouse's id by
// replacing that segment.
QString TPodsumowaniePodzialKwotFrame::Analytic(TPodzialKwotKind Kind) {
  switch (Kind) {
    case TPodzialKwotKind::Internet: return QStringLiteral("PITO.Podatnik.PITO_UlgaInternetowa.PITO_pp1UlgaInternetowa.Kwota");
    case TPodzialKwotKind::ZwrotNienalezniePobranychSwiadczen:
      return QStringLiteral("PITO.Podatnik.PITO_ZwrotSwiadczen.PITO_pp1ZwrotSwiadczen.Kwota");
    case TPodzialKwotKind::WyszkolenieUczniow:
      return QStringLiteral("PITO.Podatnik.PITO_UlgaZaWyszkolenieUczniow.PITO_pp1UlgaZaWyszkolenieUczniow.Kwota");
    case TPodzialKwotKind::SkladkiSpolGosp:
      return QStringLiteral("PITO.Podatnik.PITO_SkladkiZUSAktywiz.PITO_pp1SkladkiZUSAktywiz.Kwota");
    case TPodzialKwotKind::InneOdliczeniaOdDochodu:
      return QStringLiteral("PITO.Podatnik.PITO_InneUlgiOdDochodu.PITO_pp1InneUlgiOdDochodu.Kwota");
    case TPodzialKwotKind::InneOdliczeniaOdPodatku:
      return QStringLiteral("PITO.Podatnik.PITO_InneUlgiOdPodatku.PITO_pp1InneUlgiOdPodatku.Kwota");
  }
  return {};
}

void TPodsumowaniePodzialKwotFrame::Items(TPodzialKwotKind Kind, TPITFormul* PitOSkala, TPITFormul* PitORyczalt,
                                          TIntf<IDataTransferItem>& Skala, TIntf<IDataTransferItem>& Ryczalt) {
  const QString pod = Analytic(Kind);
  QString mal = pod;
  // For Internet, "PITO.Podatnik.PITO_UlgaInternetowa..." becomes
  // "PITO.Malzonek.PITO_UlgaInternetowa..."; the dots in the pattern keep the replacement to a
  // whole segment.
  mal.replace(QStringLiteral(".Podatnik."), QStringLiteral(".Malzonek."));
  // The person comes from the lump-sum annex, since in a joint settlement the scale annex is filed
  // under the taxpayer even when the pair is about the spouse. The same person is then used for
  // choosing the column on both sides.
  const TKogoDanePIT kogo = PitORyczalt ? PitORyczalt->Kogo() : kogo_podatnika;
  Skala = Find(PitOSkala, ChooseKogoAnalytic(PitOSkala, kogo, pod, mal));
  Ryczalt = Find(PitORyczalt, ChooseKogoAnalytic(PitORyczalt, kogo, pod, mal));
}

TPodsumowaniePodzialKwotFrame* TPodsumowaniePodzialKwotFrame::CanCreate(TPodzialKwotKind Kind, QWidget* AOwner,
                                                                        TPITFormul* PitOSkala,
                                                                        TPITFormul* PitORyczalt) {
  TIntf<IDataTransferItem> s, r;
  Items(Kind, PitOSkala, PitORyczalt, s, r);
  // One filled side is normally enough, since the amount can then be shared with the blank one.
  // With a blank scale amount and a filled lump-sum amount, Internet gets a section but
  // InneOdliczeniaOdDochodu, which needs both, does not.
  bool create = !Empty(s) || !Empty(r);
  if (Kind == TPodzialKwotKind::InneOdliczeniaOdDochodu) create = !Empty(s) && !Empty(r);
  // This kind has a further condition on top of a filled amount: at least one side must pass
  // HasNonzeroDisabledSumator. Each item is checked for null before it is handed over.
  if (Kind == TPodzialKwotKind::ZwrotNienalezniePobranychSwiadczen)
    create = create && ((s && HasNonzeroDisabledSumator(s.get())) || (r && HasNonzeroDisabledSumator(r.get())));
  if (!create) return nullptr;
  return TPodsumowanieBaseFrame::Create<TPodsumowaniePodzialKwotFrame>(
      AOwner, Kind, s, r, PitORyczalt ? PitORyczalt->Kogo() : kogo_podatnika);
}

// Creates the widgets but only stores the two items; FrameCreated binds them.
TPodsumowaniePodzialKwotFrame::TPodsumowaniePodzialKwotFrame(QWidget* AOwner, TPodzialKwotKind Kind,
                                                             TIntf<IDataTransferItem> Skala,
                                                             TIntf<IDataTransferItem> Ryczalt, TKogoDanePIT Kogo)
    : TPodsumowanieBaseFrame(AOwner), FKind(Kind), FSkalaItem(std::move(Skala)), FRyczaltItem(std::move(Ryczalt)),
      FKogoRyczalt(Kogo) {
  resize(kSingleWidth, kSingleHeight);
  ItemCaption()->setText(Caption(Kind));
  auto* g = new QGridLayout(Content());
  g->setContentsMargins(0, 4, 0, 4);
  BuildPair(Content(), g, 0, FSkala, FRyczalt, FTrackBar);
}

// Each edit gets its item and then the slider, and the slider is updated last because it works
// from both edits. The person is added to the caption text that the constructor has set.
void TPodsumowaniePodzialKwotFrame::FrameCreated() {
  FSkala->SetDataTransferItem(FSkalaItem);
  FRyczalt->SetDataTransferItem(FRyczaltItem);
  FSkala->SetTrackBar(FTrackBar);
  FRyczalt->SetTrackBar(FTrackBar);
  FTrackBar->Update(FSkala, FRyczalt);
  AddKogoToCaption(FKogoRyczalt);
}

// ---- rows of a multi-amount section ----------------------------------------------------------

TPodsumowanieDarowiznaItemFrame* TPodsumowanieDarowiznaItemFrame::CanCreate(
    TPodsumowanieGridPanelLayout* GridPanelLayout, const QString& Title, const TIntf<IDataTransferItem>& Skala,
    const TIntf<IDataTransferItem>& Ryczalt, int TabOffset) {
  // A row needs the box on both sides, though one of the two amounts may be blank. This is also
  // where table entries with a missing side are dropped.
  if (!Skala || !Ryczalt) return nullptr;
  if (Skala->GetIsEmpty() && Ryczalt->GetIsEmpty()) return nullptr;
  return new TPodsumowanieDarowiznaItemFrame(GridPanelLayout, Title, Skala, Ryczalt, TabOffset);
}

// Unlike the single-amount section, a row is created with plain new and has no FrameCreated step,
// so it binds its items and slider right here.
TPodsumowanieDarowiznaItemFrame::TPodsumowanieDarowiznaItemFrame(TPodsumowanieGridPanelLayout* GridPanelLayout,
                                                                 const QString& Title,
                                                                 const TIntf<IDataTransferItem>& Skala,
                                                                 const TIntf<IDataTransferItem>& Ryczalt,
                                                                 int TabOffset)
    : QWidget(GridPanelLayout) {
  resize(355, kItemHeight);
  auto* g = new QGridLayout(this);
  g->setContentsMargins(0, 2, 0, 2);
  FLabel10 = new QLabel(Title, this);
  FLabel10->setObjectName(QStringLiteral("Label10"));
  FLabel10->setTextFormat(Qt::PlainText);
  QFont f = FLabel10->font();
  f.setPixelSize(13);
  FLabel10->setFont(f);
  // The title spans all three columns of the grid; the pair therefore starts at row 1, with its
  // edits in row 2.
  g->addWidget(FLabel10, 0, 0, 1, 3);
  BuildPair(this, g, 1, FSkala, FRyczalt, FTrackBar);
  FSkala->SetDataTransferItem(Skala);
  FRyczalt->SetDataTransferItem(Ryczalt);
  FSkala->SetTrackBar(FTrackBar);
  FRyczalt->SetTrackBar(FTrackBar);
  FTrackBar->Update(FSkala, FRyczalt);
  // Shifts the Tags given by BuildPair: with TabOffset 30 the edits end up with 31 and 32.
  FSkala->setProperty("Tag", FSkala->property("Tag").toInt() + TabOffset);
  FRyczalt->setProperty("Tag", FRyczalt->property("Tag").toInt() + TabOffset);
  GridPanelLayout->AddControl(this);
}

// ---- multi-amount sections -------------------------------------------------------------------

TPodsumowanieMultiFrame::TPodsumowanieMultiFrame(QWidget* AOwner, const QString& Caption, std::vector<TRowSpec> Rows,
                                                 TKogoDanePIT Kogo)
    : TPodsumowanieBaseFrame(AOwner), FRows(std::move(Rows)), FKogoCaption(Kogo) {
  // The width stays; the height is provisional and is replaced once the rows are known.
  resize(507, 380);
  ItemCaption()->setText(Caption);
  FContentGrid = new TPodsumowanieGridPanelLayout(Content());
  FContentGrid->setObjectName(QStringLiteral("ContentGrid"));
  FContentGrid->ResetGrid();
  // The rows' edits join this section (its tag shift included).
  for (const TRowSpec& r : FRows)
    if (auto* item = TPodsumowanieDarowiznaItemFrame::CanCreate(FContentGrid, r.Title, r.Skala, r.Ryczalt, r.TabOffset))
      FItems.append(item);
  // The height follows the rows that were really created, not the specifications. Four rows still
  // at kItemHeight give 4 * 85 = 340 plus kTopBarHeight.
  int h = kTopBarHeight;
  for (TPodsumowanieDarowiznaItemFrame* i : FItems) h += i->height();
  resize(width(), h);
  // No layout manages the grid inside Content, so its geometry is set by hand to the part below
  // the top bar.
  FContentGrid->setGeometry(0, 0, width(), h - kTopBarHeight);
}

void TPodsumowanieMultiFrame::FrameCreated() { AddKogoToCaption(FKogoCaption); }

// Overwrites all four fields of the structure for one block and one person's column. A blank
// amount is stored as null, which lets CanCreate judge a kind by its pointers alone.
void TPodsumowanieDarowiznaFrame::GetDarowiznaData(TDarowiznaSection DarowiznaSection, TPITFormul* PITO,
                                                   TKogoDanePIT Kogo,
                                                   TPodsumowanieDarowiznaStructre& DarowiznaStructure) {
  for (const TDarowiznaKind& k : kDarowizny) {
    // For kogo_malzonka, dsDown and the blood donation entry this gives
    // "PITO.Malzonek.PITO_InformacjaOObdarowanymIDarowiznie[2].PITO_KwotaDarowizny.PITO_ppDarowiznaLimitowanaKrwiodawstwoKw.Kwota".
    const QString id = QStringLiteral("PITO.%1.PITO_InformacjaOObdarowanymIDarowiznie%2.PITO_KwotaDarowizny.%3.Kwota")
                           .arg(Person(Kogo), Block(DarowiznaSection), QLatin1String(k.Box));
    TIntf<IDataTransferItem> item = Find(PITO, id);
    DarowiznaStructure.*(k.Field) = Empty(item) ? TIntf<IDataTransferItem>() : item;
  }
}

// Compares the recipient texts exactly, including case and spaces, and stops at the first
// difference. The ids carry no person segment, so one comparison serves both columns of a block.
bool TPodsumowanieDarowiznaFrame::CompareDarowiznaData(TDarowiznaSection DarowiznaSectionPITO1,
                                                       TDarowiznaSection DarowiznaSectionPITO2, TPITFormul* PITO1,
                                                       TPITFormul* PITO2) {
  for (const char* box : kObdarowany) {
    const auto text = [&](TDarowiznaSection s, TPITFormul* f) {
      TIntf<IDataTransferItem> i =
          Find(f, QStringLiteral("PITO.PITO_InformacjaOObdarowanymIDarowiznie%1.%2.Tekst").arg(Block(s), QLatin1String(box)));
      // A missing box reads as empty text, so it equals a blank one, and two blocks with no
      // recipient at all also match.
      return i ? i->GetAsString() : QString();
    };
    if (text(DarowiznaSectionPITO1, PITO1) != text(DarowiznaSectionPITO2, PITO2)) return false;
  }
  return true;
}

TPodsumowanieDarowiznaFrame* TPodsumowanieDarowiznaFrame::CanCreate(
    QWidget* AOwner, TKogoDanePIT Kogo, const TPodsumowanieDarowiznaMainStructure& Structure) {
  std::vector<TRowSpec> rows;
  bool any = false;
  for (const TDarowiznaKind& k : kDarowizny) {
    const TIntf<IDataTransferItem>& s = Structure.Skala.*(k.Field);
    const TIntf<IDataTransferItem>& r = Structure.Ryczalt.*(k.Field);
    // The same kind must be filled on both sides. A public benefit amount on the scale side with
    // only a religious one on the lump-sum side makes no section.
    if (s && r) any = true;
    // Kinds without a pair are pushed too; the row's CanCreate skips them when the section is
    // built.
    rows.push_back({QString::fromUtf8(k.Title), s, r, k.TabOffset});
  }
  if (!any) return nullptr;
  return TPodsumowanieBaseFrame::Create<TPodsumowanieDarowiznaFrame>(AOwner, QStringLiteral("Darowizna"),
                                                                     std::move(rows), Kogo);
}

// Chooses the column for one document of the pair: PITFormulZal is the document being read, while
// the other two arguments tell whether the pair concerns the spouse.
QString TPodsumowanieRehabilitacjaFrame::AnalyticConvert(const QString& Analytic, TPITFormul* PITFormulZal,
                                                         TPITFormul* PitOSkala, TPITFormul* PitORyczalt) {
  QString person;
  const TDataTransfer_RodzajRozliczenia kind =
      PITFormulZal && PITFormulZal->Rozliczenie() ? PITFormulZal->Rozliczenie()->RodzajRozliczenia() : rrUndefined;
  if (kind == rrMalzonkowRazem) {
    // In a joint settlement the scale annex holds both persons' columns, while the lump-sum annex
    // is read from its taxpayer column. With a taxpayer's scale annex and a spouse's lump-sum
    // annex, the scale id gets "Malzonek" and the lump-sum id "Podatnik".
    const bool spouse = (PitOSkala && PitOSkala->Kogo() == kogo_malzonka) ||
                        (PitORyczalt && PitORyczalt->Kogo() == kogo_malzonka);
    person = ScaleOwned(PITFormulZal) && spouse ? QStringLiteral("Malzonek") : QStringLiteral("Podatnik");
  } else if (kind == rrMalzonkowOsobno) {
    person = QStringLiteral("Podatnik");
  } else {
    // For the remaining kinds of settlement, including rrUndefined when no settlement is known,
    // the document's own person decides; without a document it is the taxpayer.
    person = Person(PITFormulZal ? PITFormulZal->Kogo() : kogo_podatnika);
  }
  QString out = Analytic;
  out.replace(QStringLiteral("%KOGO%"), person, Qt::CaseInsensitive);
  return out;
}

TPodsumowanieRehabilitacjaFrame* TPodsumowanieRehabilitacjaFrame::CanCreate(QWidget* AOwner, TPITFormul* PitOSkala,
                                                                            TPITFormul* PitORyczalt) {
  std::vector<TRowSpec> rows;
  bool any = false;
  for (const TRehabilitacjaKind& k : kRehabilitacja) {
    const QString t = QString::fromUtf8(k.Template);
    // Each side is converted with its own annex as the document being read, so the two ids may
    // name different columns of the same deduction.
    TIntf<IDataTransferItem> s = Find(PitOSkala, AnalyticConvert(t, PitOSkala, PitOSkala, PitORyczalt));
    TIntf<IDataTransferItem> r = Find(PitORyczalt, AnalyticConvert(t, PitORyczalt, PitOSkala, PitORyczalt));
    // One filled amount on either side is enough here, whereas the donation section asks for both.
    if (!Empty(s) || !Empty(r)) any = true;
    rows.push_back({QString::fromUtf8(k.Title), s, r, k.TabOffset});
  }
  if (!any) return nullptr;
  return TPodsumowanieBaseFrame::Create<TPodsumowanieRehabilitacjaFrame>(
      AOwner, QStringLiteral("Rehabilitacja"), std::move(rows), PitORyczalt ? PitORyczalt->Kogo() : kogo_podatnika);
}
