#pragma once

// One country of the tax paid abroad: the row object over the per-country
// model node with its three fields, and the row frame that shows them.

#include "questionnaire/model/uZwkInterfaces.h"

#include <QFrame>

class QLabel;
class TZeznawikBaseClass;
class TZeznawikField;
namespace uZeznawikControls {
class TEdit;
class TLabel;
}  // namespace uZeznawikControls

// The fields belong to the topic item (they are freed with its fields);
// the row keeps the node and its place in the model.
class TZeznawikPodatekZaplaconyZaGranicaKwoty {
 public:
  TZeznawikPodatekZaplaconyZaGranicaKwoty(int pIndex, TZeznawikBaseClass* ZeznawikBaseClass,
                                          const TIntf<IPodatekZaplaconyZaGranicaItem>& Item);
  ~TZeznawikPodatekZaplaconyZaGranicaKwoty();
  TZeznawikPodatekZaplaconyZaGranicaKwoty(const TZeznawikPodatekZaplaconyZaGranicaKwoty&) = delete;
  TZeznawikPodatekZaplaconyZaGranicaKwoty& operator=(const TZeznawikPodatekZaplaconyZaGranicaKwoty&) = delete;

  int Index;
  TZeznawikField* Kraj = nullptr;
  TZeznawikField* Skala = nullptr;
  TZeznawikField* Liniowka = nullptr;
  TIntf<IPodatekZaplaconyZaGranicaItem> PodatekZaplaconyZaGranicaItem;
};

class TZeznawikPodatekZaplaconyZaGranicaKwotyFrame : public QFrame {
 public:
  explicit TZeznawikPodatekZaplaconyZaGranicaKwotyFrame(QWidget* Parent = nullptr);

  TZeznawikPodatekZaplaconyZaGranicaKwoty* ZeznawikPodatekZaplaconyZaGranicaKwoty() const { return FKwoty; }
  // Numbers the three edits 10 x Index + 1 to 3 and binds them to the
  // row's fields (nil unbinds them).
  void SetZeznawikPodatekZaplaconyZaGranicaKwoty(TZeznawikPodatekZaplaconyZaGranicaKwoty* Value);

  uZeznawikControls::TEdit* Kraj;
  uZeznawikControls::TEdit* Skala;
  uZeznawikControls::TEdit* Liniowka;
  QLabel* LabelKraj;
  QLabel* LabelSkala;
  uZeznawikControls::TLabel* LInfo1;
  uZeznawikControls::TLabel* LInfo2;
  QLabel* Label1;
  QLabel* Label2;

 private:
  TZeznawikPodatekZaplaconyZaGranicaKwoty* FKwoty = nullptr;
};
