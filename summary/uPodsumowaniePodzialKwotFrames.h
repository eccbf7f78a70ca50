#pragma once

// The summary's sections that split one deduction between the PIT/O annex
// of the scale return (PIT-36/37) and that of the lump-sum return (PIT-28):
// one amount each side with the split slider between them. Each creator
// answers nil when nothing is worth showing. The amounts are the PIT/O
// boxes themselves.

#include "summary/uPodsumowanieBaseFrame.h"

class QLabel;
class TPITFormul;

namespace uPodsumowanie {
class TEdit;
class TTrackBar;
}  // namespace uPodsumowanie

// The first or the second donation block of a PIT/O.
enum TDarowiznaSection { dsUp, dsDown };

struct TPodsumowanieDarowiznaStructre {
  TIntf<IDataTransferItem> Opp, Religia, Krew, InneUstawy;
};
struct TPodsumowanieDarowiznaMainStructure {
  TPodsumowanieDarowiznaStructre Skala, Ryczalt;
};

// The kinds of the single-amount sections.
enum class TPodzialKwotKind {
  Internet,
  ZwrotNienalezniePobranychSwiadczen,
  WyszkolenieUczniow,
  SkladkiSpolGosp,
  InneOdliczeniaOdDochodu,
  InneOdliczeniaOdPodatku,
};

// A section with one amount on each side.
class TPodsumowaniePodzialKwotFrame : public TPodsumowanieBaseFrame {
  Q_OBJECT
 public:
  // The section of the kind for the pair, nullptr when it has nothing to
  // split.
  static TPodsumowaniePodzialKwotFrame* CanCreate(TPodzialKwotKind Kind, QWidget* AOwner, TPITFormul* PitOSkala,
                                                  TPITFormul* PitORyczalt);
  static QString Caption(TPodzialKwotKind Kind);
  // The taxpayer's-column analytic id of the kind.
  static QString Analytic(TPodzialKwotKind Kind);
  // The items of the two sides (the scale side's column by ChooseKogoAnalytic).
  static void Items(TPodzialKwotKind Kind, TPITFormul* PitOSkala, TPITFormul* PitORyczalt,
                    TIntf<IDataTransferItem>& Skala, TIntf<IDataTransferItem>& Ryczalt);

  TPodsumowaniePodzialKwotFrame(QWidget* AOwner, TPodzialKwotKind Kind, TIntf<IDataTransferItem> Skala,
                                TIntf<IDataTransferItem> Ryczalt, TKogoDanePIT Kogo);
  TPodzialKwotKind KindOf() const { return FKind; }
  uPodsumowanie::TEdit* Skala() const { return FSkala; }
  uPodsumowanie::TEdit* Ryczalt() const { return FRyczalt; }
  uPodsumowanie::TTrackBar* TrackBar() const { return FTrackBar; }

 protected:
  void FrameCreated() override;

 private:
  TPodzialKwotKind FKind;
  TIntf<IDataTransferItem> FSkalaItem, FRyczaltItem;
  TKogoDanePIT FKogoRyczalt;
  uPodsumowanie::TEdit* FSkala = nullptr;
  uPodsumowanie::TEdit* FRyczalt = nullptr;
  uPodsumowanie::TTrackBar* FTrackBar = nullptr;
};

// One row of a multi-amount section: its title, the two amounts and the
// slider.
class TPodsumowanieDarowiznaItemFrame : public QWidget {
  Q_OBJECT
 public:
  static TPodsumowanieDarowiznaItemFrame* CanCreate(TPodsumowanieGridPanelLayout* GridPanelLayout,
                                                    const QString& Title,
                                                    const TIntf<IDataTransferItem>& SkalaDataTransferItem,
                                                    const TIntf<IDataTransferItem>& RyczaltDataTransferItem,
                                                    int TabOffset);
  TPodsumowanieDarowiznaItemFrame(TPodsumowanieGridPanelLayout* GridPanelLayout, const QString& Title,
                                  const TIntf<IDataTransferItem>& Skala, const TIntf<IDataTransferItem>& Ryczalt,
                                  int TabOffset);
  QLabel* Label10() const { return FLabel10; }
  uPodsumowanie::TEdit* Skala() const { return FSkala; }
  uPodsumowanie::TEdit* Ryczalt() const { return FRyczalt; }

 private:
  QLabel* FLabel10 = nullptr;
  uPodsumowanie::TEdit* FSkala = nullptr;
  uPodsumowanie::TEdit* FRyczalt = nullptr;
  uPodsumowanie::TTrackBar* FTrackBar = nullptr;
};

// A section of rows (donations, rehabilitation).
class TPodsumowanieMultiFrame : public TPodsumowanieBaseFrame {
  Q_OBJECT
 public:
  struct TRowSpec {
    QString Title;
    TIntf<IDataTransferItem> Skala, Ryczalt;
    int TabOffset;
  };
  TPodsumowanieMultiFrame(QWidget* AOwner, const QString& Caption, std::vector<TRowSpec> Rows, TKogoDanePIT Kogo);
  TPodsumowanieGridPanelLayout* ContentGrid() const { return FContentGrid; }
  const QList<TPodsumowanieDarowiznaItemFrame*>& ItemFrames() const { return FItems; }

 protected:
  void FrameCreated() override;

 private:
  std::vector<TRowSpec> FRows;
  TKogoDanePIT FKogoCaption;
  TPodsumowanieGridPanelLayout* FContentGrid = nullptr;
  QList<TPodsumowanieDarowiznaItemFrame*> FItems;
};

class TPodsumowanieDarowiznaFrame : public TPodsumowanieMultiFrame {
  Q_OBJECT
 public:
  using TPodsumowanieMultiFrame::TPodsumowanieMultiFrame;
  static void GetDarowiznaData(TDarowiznaSection DarowiznaSection, TPITFormul* PITO, TKogoDanePIT Kogo,
                               TPodsumowanieDarowiznaStructre& DarowiznaStructure);
  static bool CompareDarowiznaData(TDarowiznaSection DarowiznaSectionPITO1, TDarowiznaSection DarowiznaSectionPITO2,
                                   TPITFormul* PITO1, TPITFormul* PITO2);
  static TPodsumowanieDarowiznaFrame* CanCreate(QWidget* AOwner, TKogoDanePIT Kogo,
                                                const TPodsumowanieDarowiznaMainStructure& Structure);
};

class TPodsumowanieRehabilitacjaFrame : public TPodsumowanieMultiFrame {
  Q_OBJECT
 public:
  using TPodsumowanieMultiFrame::TPodsumowanieMultiFrame;
  // "%KOGO%" of a template replaced by the column of the document within
  // the pair being examined.
  static QString AnalyticConvert(const QString& Analytic, TPITFormul* PITFormulZal, TPITFormul* PitOSkala,
                                 TPITFormul* PitORyczalt);
  static TPodsumowanieRehabilitacjaFrame* CanCreate(QWidget* AOwner, TPITFormul* PitOSkala, TPITFormul* PitORyczalt);
};

// The single-amount kinds in the order the page offers them, after the
// rehabilitation section.
inline constexpr TPodzialKwotKind kPodzialKwotOrder[] = {
    TPodzialKwotKind::ZwrotNienalezniePobranychSwiadczen, TPodzialKwotKind::Internet,
    TPodzialKwotKind::WyszkolenieUczniow, TPodzialKwotKind::SkladkiSpolGosp,
    TPodzialKwotKind::InneOdliczeniaOdDochodu, TPodzialKwotKind::InneOdliczeniaOdPodatku};
