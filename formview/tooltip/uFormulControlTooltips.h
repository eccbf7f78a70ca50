#pragma once

// The sumator and the note of a field control, opened from the main
// window's field buttons and the box's own menu.

class TFormulControl;

// The item's sumator rows edited; on saving they are stored (an empty
// text as a single space, which removes the sumator), the settlement
// recalculated and every box refreshed. True when saved.
bool ShowSumatorForm(TFormulControl* control);
// The item's note edited; on saving it is stored and the box refreshed.
bool ShowNoteForm(TFormulControl* control);
