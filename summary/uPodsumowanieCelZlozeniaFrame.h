#pragma once

// The summary's first section, "Cel złożenia": one line per return or
// declaration of the settlement, in document order, with two boxes bound to
// the document's own "first filing" and "correction" boxes. The lines flow
// left to right and wrap with the section's width.

#include "summary/uPodsumowanieBaseFrame.h"

#include <QList>

class QLabel;
class QTimer;
class TPITFormul;
class TRozliczenie;

namespace uPodsumowanie {
class TCheckBox;
}

class TPodsumowanieCelZlozeniaInternalFrame;

// A widget that places its children left to right, wrapping into lines.
class TPodsumowanieFlowLayout : public QWidget {
  Q_OBJECT
 public:
  explicit TPodsumowanieFlowLayout(QWidget* Parent = nullptr) : QWidget(Parent) {}
  // Places the children; answers the lowest bottom edge.
  int Arrange();

 protected:
  void resizeEvent(QResizeEvent* Event) override;
};

class TPodsumowanieCelZlozeniaFrame : public TPodsumowanieBaseFrame {
  Q_OBJECT
 public:
  TPodsumowanieCelZlozeniaFrame(QWidget* AOwner, TRozliczenie* Rozliczenie);
  ~TPodsumowanieCelZlozeniaFrame() override;

  void SetExpanded(bool Value) override;
  // Recomputes the height on the next turn of the loop.
  void UpdateHeightTimer();
  const QList<TPodsumowanieCelZlozeniaInternalFrame*>& CelZlozeniaFrameList() const { return FCelZlozeniaFrameList; }
  TPodsumowanieFlowLayout* FlowLayout1() const { return FFlowLayout1; }
  QTimer* HeightTimer() const { return FUpdateHeightTimer; }

 protected:
  void FrameCreated() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  friend class TPodsumowanieCelZlozeniaInternalFrame;
  void CalculateHeight();

  TRozliczenie* FRozliczenie;
  TPodsumowanieFlowLayout* FFlowLayout1 = nullptr;
  int FTempWidth = 0;
  QTimer* FUpdateHeightTimer = nullptr;
  QList<TPodsumowanieCelZlozeniaInternalFrame*> FCelZlozeniaFrameList;
};

// One document's line: its name and the two boxes.
class TPodsumowanieCelZlozeniaInternalFrame : public TPodsumowanieBaseFrame {
  Q_OBJECT
 public:
  // The analytic ids of the two boxes of a document class; false for a
  // document that has no line.
  static bool Bindings(TPITFormul* PITFormul, QString& Zlozenie, QString& Korekta);
  // The line of a document, nullptr unless AOwner is the section and the
  // document is one of the returns and declarations that have one.
  static TPodsumowanieCelZlozeniaInternalFrame* CanCreate(TPodsumowanieCelZlozeniaFrame* AOwner,
                                                          TPITFormul* PITFormul);
  // AOwner: the section.
  TPodsumowanieCelZlozeniaInternalFrame(QWidget* AOwner, TPITFormul* PITFormul);
  ~TPodsumowanieCelZlozeniaInternalFrame() override;

  TPITFormul* PITFormul() const { return FPITFormul; }
  QLabel* Label1() const { return FLabel1; }
  uPodsumowanie::TCheckBox* Zlozenie() const { return FZlozenie; }
  uPodsumowanie::TCheckBox* Korekta() const { return FKorekta; }

 protected:
  void FrameCreated() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void Label1Resize();

  TPodsumowanieCelZlozeniaFrame* FPodsumowanieCelZlozeniaFrame;
  TPITFormul* FPITFormul;
  QLabel* FLabel1 = nullptr;
  uPodsumowanie::TCheckBox* FZlozenie = nullptr;
  uPodsumowanie::TCheckBox* FKorekta = nullptr;
};
