#pragma once

// The additional child-relief refund: for the taxpayer and the spouse the
// contributions that limit the refund (or the program computes them), how
// the amounts of the refund are computed (one choice for the settlement),
// the relief not deducted and the refund due. No collection: the
// child-relief item owns the item and shows its frame in a modal window.

#include "questionnaire/ui/uZeznawikBaseFrame.h"
#include "questionnaire/ui/uZeznawikClasses.h"

#include "questionnaire/model/uZwkInterfaces.h"

#include <functional>
#include <vector>

class QLabel;
namespace uZeznawikControls {
class TSpeedButton;
}  // namespace uZeznawikControls

// The thirty fields in creation order: the name of each (the field's own
// name has an F in front), the name of its control, whose it is (kdUndef:
// the settlement's one choice of the method) and its model property.
struct TUlgaNaDzieciDodatkowyZwrotPole {
  QString Name;
  QString ControlName;
  TKogoDane Kogo;
  std::function<TIntf<IZezField>(IUlgaNaDzieci& Ulga)> Model;
  bool CheckBox;
};
const std::vector<TUlgaNaDzieciDodatkowyZwrotPole>& UlgaNaDzieciDodatkowyZwrotPola();

class TUlgaNaDzieciZeznawikDodatkowyZwrotItem : public TZeznawikItem {
 public:
  TUlgaNaDzieciZeznawikDodatkowyZwrotItem(TZeznawikBaseClass* Owner, const TIntf<IZezNode>& Node);

  void CreateFields() override;
  // A node of the child relief replaces the one held.
  void AssignIntf(const TIntf<IZezNode>& Node) override;
  void RemoveIntf() override;
  TZeznawikFrameClass GetFrameClass() override;
  QString GetCaption() override;

  const TIntf<IUlgaNaDzieci>& UlgaNaDzieci() const { return FUlgaNaDzieci; }
  // The field of that name (without the F), nil for none.
  TZeznawikField* Field(const QString& Name) const;
  const std::vector<TZeznawikField*>& Fields() const { return FFields; }

 private:
  TIntf<IUlgaNaDzieci> FUlgaNaDzieci;
  std::vector<TZeznawikField*> FFields;
};

class TZeznawikUlgaNaDzieciDodatkowyZwrotFrame : public TZeznawikBaseFrame {
 public:
  explicit TZeznawikUlgaNaDzieciDodatkowyZwrotFrame(QWidget* Parent = nullptr);

  TUlgaNaDzieciZeznawikDodatkowyZwrotItem* Item() const;
  // The bound control of the field of that name, nil for none.
  QWidget* Control(const QString& Name) const;
  // The help window about the contributions to enter.
  void HelpButton1Click();
  static QString HelpText();

  QLabel* Label13;
  QLabel* Label14;
  uZeznawikControls::TSpeedButton* HelpButton1;

 protected:
  void ZeznawikItemChanged() override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  void UpdateHeight() override;
  QWidget* FBody;
  std::vector<QWidget*> FControls;
};
