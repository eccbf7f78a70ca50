#pragma once

// What the income topics with a domestic and a foreign variant share: an
// item whose fields depend on whether its model node is a domestic or a
// foreign one (a foreign one with its country, method of avoiding double
// taxation and tax paid abroad, the country in the tree entry; the
// employment, personal activity, pension, authors' rights, sale-of-things,
// other-sources, capital and property-sale items). The pension, authors'
// rights, sale-of-things and other-sources topics also share a frame with
// the foreign block (country, method of avoiding double taxation, their
// help), the tax-paid-abroad row, the contributions
// and "Zaliczki" buttons, the foreign acceptance checks and a height worked
// out by the topic on every resize.

#include "questionnaire/ui/topics/uZeznawikTopic.h"
#include "questionnaire/ui/topics/uZeznawikZagranica.h"
#include "questionnaire/ui/uZeznawikBaseFrame.h"

#include <memory>

class QLabel;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TSpeedButton;
}  // namespace uZeznawikControls

class TZeznawikZrodloItem : public TZeznawikTopicItem {
 public:
  using TZeznawikTopicItem::TZeznawikTopicItem;
  ~TZeznawikZrodloItem() override;

  // The field references go before the fields free themselves.
  void RemoveIntf() override;
  // A domestic node: the collection's caption; a foreign one: "Przychód"
  // and the country on a second line.
  QString GetTreeItemCaption() override;

  // The model node is a foreign one (set by CreateFields).
  bool Zagranica() const { return FZagranica; }
  // The foreign node's country, method boxes and tax paid abroad (nil for
  // a domestic node, and the method boxes for a node without them).
  TZeznawikField* Kraj = nullptr;
  TZeznawikField* Proporcja = nullptr;
  TZeznawikField* Progresja = nullptr;
  TZeznawikField* Podatek = nullptr;

 protected:
  // Clears every field reference; the topic's override clears its own
  // and calls this one.
  virtual void ClearFieldRefs();
  // The field over the model answer, made in the order of the calls.
  template <class T>
  TZeznawikField* Field(const TIntf<T>& Answer) {
    return Make<TZeznawikField>(this, TIntf<IZezField>(Answer));
  }
  // Marks the node foreign and makes its country the tree entry's second
  // line, followed as it changes.
  void SetKraj(TZeznawikField* Field);
  void SetZagranica(bool Value) { FZagranica = Value; }
  // The foreign node's country (SetKraj), method boxes and tax paid abroad,
  // in this order.
  template <class Z>
  void CreateZagranicaFields(Z& z) {
    SetKraj(Field(z.GetKraj()));
    Proporcja = Field(z.GetProporcja());
    Progresja = Field(z.GetProgresja());
    Podatek = Field(z.GetPodatek());
  }

 private:
  bool FZagranica = false;
};

class TZeznawikZrodloFrame : public TZeznawikBaseFrame {
 public:
  using TEdit = uZeznawikControls::TEdit;
  using TCheckBox = uZeznawikControls::TCheckBox;
  using TLabel = uZeznawikControls::TLabel;
  using TSpeedButton = uZeznawikControls::TSpeedButton;

  explicit TZeznawikZrodloFrame(QWidget* Parent = nullptr);
  ~TZeznawikZrodloFrame() override;

  TZeznawikZrodloItem* ZrodloItem() const;
  // The item's node is a foreign one.
  bool Zagranica() const;
  TZeznawikZagranica* ZagranicaChecks() const { return FZagranicaChecks.get(); }
  bool AfterCreate() const { return FAfterCreate; }

  // The common foreign parts (made by MakeZagranica).
  TEdit* Kraj = nullptr;
  TCheckBox* Proporcja = nullptr;
  TCheckBox* Progresja = nullptr;
  TLabel* LabelUnikaniePomoc = nullptr;
  // The help button beside the method heading.
  TSpeedButton* MetodaHelpButton = nullptr;

  // Runs the topic's layout and height computation once the frame is made
  // (not again from the resize it causes).
  void UpdateSize();

  // The contributions button's action: the contributions in a modal view
  // focused on the scale. Nothing without an item.
  void SkladkiClick();

 protected:
  // The shared foreign block in Parent: "Kraj" and its edit (countries
  // other than Poland), the method heading with its help, the two method
  // boxes; its tax-paid-abroad row is left out until MakePodatek.
  QWidget* MakeZagranica(QWidget* Parent);
  // The foreign block's tax paid abroad (the amount under its label and
  // link) moved into Parent; after MakeZagranica.
  QWidget* MakePodatek(QWidget* Parent, TEdit*& Edit, QLabel*& Label, TLabel*& Link);
  // The revenue and costs edits side by side under their captions
  // ("Przychód", "Koszty uzyskania przychodu"), in a block 280 wide in
  // Parent.
  static QWidget* MakePrzychodKoszty(QWidget* Parent, QLabel*& PrzychodLabel, QLabel*& KosztyLabel, TEdit*& Przychod,
                                     TEdit*& Koszty);
  const TZeznawikZagranicaBlock& ZagranicaBlock() const { return FZagranicaBlock; }
  // The shared gradient button of contributions ("Składki", "ZUS / KRUS"
  // in green) or of "Zaliczki", sized to its caption.
  TSpeedButton* MakeSkladkiButton(QWidget* Parent, QWidget*& Rectangle);
  TSpeedButton* MakeZaliczkiButton(QWidget* Parent, QWidget*& Rectangle);
  // A widget's width, 0 while it is hidden.
  static int ShownWidth(QWidget* W) { return W->isHidden() ? 0 : W->width(); }
  // Binds the common foreign parts (nil fields unbind them).
  void BindZagranica(TZeznawikField* KrajField, TZeznawikField* ProporcjaField, TZeznawikField* ProgresjaField);
  // "Odliczenia proporcjonalnego" is ticked.
  bool ProporcjaChecked() const;

  // The topic's layout by the ticks and its height, run by UpdateSize.
  virtual void ComputeSize() = 0;
  // Ends the construction: the height computations run from now on.
  void FinishCreate();

  // Numbers the controls of ControlList (the bound controls in field
  // order, then the topic's buttons) from 1, the focus order; the accept
  // and cancel buttons are numbered after them by the base.
  void NumberZrodloControls();

  // A foreign item is accepted only with a country other than Poland and a
  // method; a domestic one without checks.
  void AcceptButtonClick() override;
  void resizeEvent(QResizeEvent* Event) override;

  QWidget* FBody;

 private:
  TZeznawikZagranicaBlock FZagranicaBlock;
  std::unique_ptr<TZeznawikZagranica> FZagranicaChecks;
  bool FAfterCreate = false;
  bool FInUpdateSize = false;
};

// Gives the controller the collections of the pension, authors' rights,
// sale-of-things and other-sources topics; the second takes them back.
void RegisterZeznawikZrodla();
void UnregisterZeznawikZrodla();
