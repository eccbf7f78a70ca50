#pragma once

// The frame on the first page of a PIT-40A/11A whose title is not chosen
// yet: two check boxes, "PIT-11A" and "PIT-40A", written into the form's
// strike-out boxes. It shows only while neither strike-out box is set.

#include "document/UPIT11A40A_W1State.h"

#include <QFrame>

#include <functional>
#include <memory>
#include <vector>

class QCheckBox;
class QLabel;

class TPIT11A40A_W1Frame : public QFrame {
  Q_OBJECT

 public:
  // AOwner: the page; ControlList: the page's field controls (not owned,
  // they outlive the frame).
  TPIT11A40A_W1Frame(QWidget* AOwner, const std::vector<IFormulFieldControl*>& ControlList);
  ~TPIT11A40A_W1Frame() override;

  // Showing or hiding ignores the asked value: the frame's own rule
  // (neither strike-out set) decides.
  void setVisible(bool visible) override;

  void PIT40AChange(QCheckBox* Sender);
  void PIT11AChange(QCheckBox* Sender);

  const TPIT11A40A_W1State& State() const { return *FState; }

  // Ticking it strikes out PIT-40A: its text is "PIT-11A".
  QCheckBox* PIT40A = nullptr;
  // Ticking it strikes out PIT-11A: its text is "PIT-40A".
  QCheckBox* PIT11A = nullptr;
  QLabel* Image1 = nullptr;

 private:
  std::unique_ptr<TPIT11A40A_W1State> FState;
};

// The form view's step for one page: on page 0 of a PIT-40A/11A document
// with background page rendering on, a frame with the page and its field
// controls, hidden by its rule until neither strike-out is set, child of
// the page and registered through AddExtraControl at (340, 150) in page
// coordinates. nullptr (and nothing registered) on any other page.
TPIT11A40A_W1Frame* CreatePIT11A40AFrame(QWidget* Page, const TPITFormul* Document, int PageNumber,
                                         bool FormulThreadRender,
                                         const std::vector<IFormulFieldControl*>& ControlList,
                                         const std::function<void(QWidget* Control, int X, int Y)>& AddExtraControl);
