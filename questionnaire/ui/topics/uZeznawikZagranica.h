#pragma once

// What the frames of foreign income items share: the acceptance checks of
// the country and of the method of avoiding double taxation, the glow cue
// of a topic frame's check box, the tax-paid-abroad controls that follow
// "Odliczenia proporcjonalnego", and the tree caption of a foreign item
// ("Przychód" and the country on a second line).
//
// A frame keeps one TZeznawikZagranica over its country edit and its two
// method check boxes and calls Check() from its AcceptButtonClick before
// the base acceptance:
//
//   if (Item is foreign && !FZagranica->Check()) return;  // stays open
//   TZeznawikBaseFrame::AcceptButtonClick();
//
// A frame with checks of its own runs them first (their glows start), then
// Check(): the country warning comes after every glow has started.
//
// MakeZeznawikZagranicaBlock builds the foreign block those frames show
// (country, method, tax paid abroad) with its help entries, and
// TZeznawikButtonRectangle the gradient buttons ("Zaliczki", "Składki"
// "ZUS / KRUS") of the income frames.

#include <QString>

#include <QWidget>

#include <initializer_list>
#include <memory>

class QCheckBox;
class QLabel;
class TZeznawikBaseFrame;
class TZeznawikField;
class TZeznawikItem;
namespace uZeznawikControls {
class TCheckBox;
class TEdit;
class TLabel;
class TSpeedButton;
class TZeznawikGlow;
}  // namespace uZeznawikControls

// A country a foreign item may name: not blank and not Poland ("POLSKA" in
// any case, blanks around ignored).
bool IsZagranicaKrajValid(const QString& Kraj);

// The glow cue of a check box of a topic frame: each Start gives one pulse,
// which repeats while the frame's LoopAcceptedAnimation is set (the
// controller accepting every open frame at once).
std::unique_ptr<uZeznawikControls::TZeznawikGlow> MakeZeznawikCheckBoxGlow(TZeznawikBaseFrame* Frame, QWidget* Box);

class TZeznawikZagranica {
 public:
  // The controls stay the frame's; the glows of the check boxes are made
  // on their first pulse.
  TZeznawikZagranica(TZeznawikBaseFrame* Frame, uZeznawikControls::TEdit* Kraj, QCheckBox* Proporcja,
                     QCheckBox* Progresja);
  ~TZeznawikZagranica();
  TZeznawikZagranica(const TZeznawikZagranica&) = delete;
  TZeznawikZagranica& operator=(const TZeznawikZagranica&) = delete;

  // The country as typed (not as stored): a wrong one makes the edit glow
  // in a loop; false then.
  bool CheckKraj();
  // Neither method ticked: both check boxes pulse; false then.
  bool CheckMetoda();
  // After a failed country check: the blank-country warning ("Pole
  // \"Kraj\" nie może być puste.", none for "POLSKA"), unless the frame is
  // accepted with all the others; then the edit's glow ends after its
  // current pulse.
  void ReportKraj();
  // The country, the method, then the warning: true when both pass. The
  // typed values are left as they are.
  bool Check();
  // For an item of a foreign collection, the country alone (checked and,
  // when wrong, reported); true for any other item.
  bool CheckKrajOf(TZeznawikItem* Item);

  // Shows the widgets (the tax paid abroad with its label and link)
  // exactly while "Odliczenia proporcjonalnego" is ticked.
  void ShowPodatek(std::initializer_list<QWidget*> Widgets) const;

  uZeznawikControls::TEdit* Kraj() const { return FKraj; }
  QCheckBox* Proporcja() const { return FProporcja; }
  QCheckBox* Progresja() const { return FProgresja; }
  // Nil until the box first pulses.
  uZeznawikControls::TZeznawikGlow* ProporcjaGlowFloatAnimation() const { return FProporcjaGlow.get(); }
  uZeznawikControls::TZeznawikGlow* ProgresjaGlowFloatAnimation() const { return FProgresjaGlow.get(); }

 private:
  void Pulse(std::unique_ptr<uZeznawikControls::TZeznawikGlow>& Glow, QCheckBox* Box);
  TZeznawikBaseFrame* FFrame;
  uZeznawikControls::TEdit* FKraj;
  QCheckBox* FProporcja;
  QCheckBox* FProgresja;
  std::unique_ptr<uZeznawikControls::TZeznawikGlow> FProporcjaGlow, FProgresjaGlow;
};

// The tree caption of a foreign item: the owning collection's tree caption
// ("Przychód"; empty for a collection of neither person) and, when the
// trimmed answer of Kraj is not blank, CR LF and that country.
QString ZagranicaTreeItemCaption(TZeznawikItem* Item, TZeznawikField* Kraj);
// Refreshes the item's tree entry on every update of Kraj; the handler is
// keyed by the item (Kraj->RemoveOnUpdate(Item) takes it back).
void WatchZagranicaKraj(TZeznawikItem* Item, TZeznawikField* Kraj);

// The foreign block of an income frame, top to bottom: "Kraj" over the
// country edit (its list without Poland); "Metoda unikania podwójnego
// opodatkowania " with "Odliczenia proporcjonalnego", "Wyłączenia z
// progresją", the help button and the link "Pomoc w wyborze >"; and the tax
// paid abroad under "Podatek zapłacony za granicą od dochodów, o których
// mowa w" with the link "art. 27 ust. 9 i 9a ustawy". The controls take the
// tags FirstTag (country) to FirstTag + 3 (tax). Everything is the
// parent's.
struct TZeznawikZagranicaBlock {
  QWidget* Layout = nullptr;
  QLabel* KrajLabel = nullptr;
  uZeznawikControls::TEdit* Kraj = nullptr;
  QLabel* MetodaLabel = nullptr;
  uZeznawikControls::TCheckBox* Proporcja = nullptr;
  uZeznawikControls::TCheckBox* Progresja = nullptr;
  uZeznawikControls::TSpeedButton* HelpButton = nullptr;
  uZeznawikControls::TLabel* LabelUnikaniePomoc = nullptr;
  // The tax paid abroad's row: its label, its link and the edit.
  QWidget* PodatekRow = nullptr;
  QLabel* PodatekLabel = nullptr;
  uZeznawikControls::TLabel* PodatekLink = nullptr;
  uZeznawikControls::TEdit* Podatek = nullptr;
};
TZeznawikZagranicaBlock MakeZeznawikZagranicaBlock(QWidget* Parent, int FirstTag);

// The information icon and the hint "Pomoc merytoryczna" of a help button.
void SetZeznawikHelpButtonLook(uZeznawikControls::TSpeedButton* Button);
// A topic's help button "H" with the help entry "Dodatkowe informacje"
// ElementId and the help buttons' look; named Name when one is given.
uZeznawikControls::TSpeedButton* ZeznawikTopicHelpButton(QWidget* Parent, const QString& ElementId,
                                                         const QString& Name = {});

// A button on the standard light gradient, its caption in one or two lines
// (the second in green, as "ZUS / KRUS" under "Składki").
class TZeznawikButtonRectangle : public QWidget {
 public:
  TZeznawikButtonRectangle(QWidget* Parent, const QString& Caption, const QString& Caption2 = {});
  uZeznawikControls::TSpeedButton* Button() const { return FButton; }
  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;

 private:
  uZeznawikControls::TSpeedButton* FButton;
};
