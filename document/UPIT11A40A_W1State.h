#pragma once

// The logic of the small frame on the first page of a PIT-40A/11A that
// lets the user choose which of the two titles the form is: two check
// boxes, "PIT-11A" (which strikes out PIT-40A) and "PIT-40A" (which strikes
// out PIT-11A), written into the form's own strike-out boxes. The frame
// shows only while neither strike-out box is set.
//
// The window (shell/settlement) shows the check boxes; this class decides
// what they show, what they write and when the frame is visible.

#include <QString>

#include <functional>
#include <vector>

class TPITFormul;

// One field control of a form page, as far as the frame uses it.
class IFormulFieldControl {
 public:
  using TChangeHandler = std::function<void(IFormulFieldControl* Sender)>;
  virtual ~IFormulFieldControl() = default;
  // The analytic identifier of the control's item; empty without item.
  virtual QString AnalyticClassName() const = 0;
  // The tick of a check-box control. Setting it makes the control write
  // its item, after which it calls its change handlers.
  virtual bool IsChecked() const = 0;
  virtual void SetIsChecked(bool Value) = 0;
  // The handlers called, with the control as sender, after the control
  // wrote a new value; Key names a handler for its removal.
  virtual void AddChangeHandler(const void* Key, TChangeHandler Handler) = 0;
  virtual void RemoveChangeHandler(const void* Key) = 0;
};

inline constexpr char16_t kSkresleniePIT40A[] = u"PIT40A11A.PIT40A11A_SkresleniePIT40A.Logiczny";
inline constexpr char16_t kSkresleniePIT11A[] = u"PIT40A11A.PIT40A11A_SkresleniePIT11A.Logiczny";

// Where the form view puts the frame on its page, in page coordinates.
inline constexpr int kPIT11A40AFrameX = 340;
inline constexpr int kPIT11A40AFrameY = 150;

// Whether the form view makes the frame for a page: page number 0 of a
// PIT-40A/11A document, with background page rendering on.
bool PIT11A40AFrameWanted(const TPITFormul* Document, int PageNumber, bool FormulThreadRender);

class TPIT11A40A_W1State {
 public:
  // What the window shows: its two check boxes ("PIT-11A" is the box named
  // PIT40A, "PIT-40A" the box named PIT11A) and its visibility.
  struct TView {
    std::function<void(bool PIT40A, bool PIT11A)> SetCheckBoxes;
    std::function<void(bool Visible)> ApplyVisible;
  };

  // Finds both strike-out controls among the page's controls (a later
  // match replaces an earlier one), hooks the state update into their
  // change handlers when both are there, and runs the state update once.
  TPIT11A40A_W1State(const std::vector<IFormulFieldControl*>& ControlList, TView View);
  // Unhooks the state update from both controls.
  ~TPIT11A40A_W1State();
  TPIT11A40A_W1State(const TPIT11A40A_W1State&) = delete;
  TPIT11A40A_W1State& operator=(const TPIT11A40A_W1State&) = delete;

  // Copies the form's strike-outs into the frame's check boxes and shows
  // the frame exactly when neither is set; nothing without both controls.
  void UpdateState();
  // The frame's check boxes changed (by the user): the matching strike-out
  // box of the form takes the new tick, unless the frame is copying the
  // form's state or lacks its controls.
  void PIT40AChange(bool Checked);
  void PIT11AChange(bool Checked);

  bool Assigned() const { return FAssigned; }
  // The frame's own visibility rule.
  bool Visible() const { return FVisible; }
  bool PIT40AChecked() const { return FPIT40A; }
  bool PIT11AChecked() const { return FPIT11A; }

 private:
  TView FView;
  bool FAssigned = false;
  bool FLockCheckBox = false;
  bool FVisible = false;
  bool FPIT40A = false;
  bool FPIT11A = false;
  IFormulFieldControl* FSkresleniePIT40A = nullptr;
  IFormulFieldControl* FSkresleniePIT11A = nullptr;
};
