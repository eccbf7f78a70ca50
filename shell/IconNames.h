/*
 * KOLTAR_ICONS(X) calls X once for each image with a bare identifier and a string literal. A
 * caller defines X to turn a row into a declaration, a table entry or a load step, and expansions
 * made from the one list cannot drift apart in names or order. The resource name must come from
 * the second argument: X(PITR, ...) gives pitR_x32_PNG, which cannot be built from the identifier.
 * The macro is one logical line, so each row but the last needs its closing backslash, and the row
 * order is the loading order.
 */
#pragma once

// The shared images of the icons module in loading order: property name and
// resource name (the property name + "_PNG" but for six). The build-time
// image generator draws one picture per resource name.

#define KOLTAR_ICONS(X) \
  X(Back, "Back_PNG") \
  X(Forward, "Forward_PNG") \
  X(Info, "Info_PNG") \
  X(Zoom, "Zoom_PNG") \
  X(ZoomIn, "ZoomIn_PNG") \
  X(ZoomOut, "ZoomOut_PNG") \
  X(ZoomAuto, "ZoomAuto_PNG") \
  X(Add, "Add_PNG") \
  X(Delete, "Delete_PNG") \
  X(Calendar, "Calendar_PNG") \
  X(Lock, "Lock_PNG") \
  X(Notes, "Notes_PNG") \
  X(Sum, "Sum_PNG") \
  X(ListDown, "ListDown_PNG") \
  X(ListUp, "ListUp_PNG") \
  X(NewFile, "NewFile_PNG") \
  X(OpenFile, "OpenFile_PNG") \
  X(ListRight, "ListRight_PNG") \
  X(ExpanderLeft, "ExpanderLeft_PNG") \
  X(ExpanderLeftMouseOver, "ExpanderLeftMouseOver_PNG") \
  X(ExpanderRight, "ExpanderRight_PNG") \
  X(ExpanderRightMouseOver, "ExpanderRightMouseOver_PNG") \
  X(Save, "Save_PNG") \
  X(SaveAs, "SaveAs_PNG") \
  X(Print, "Print_PNG") \
  X(Letter, "Letter_PNG") \
  X(Question, "Question_PNG") \
  X(Warning, "Warning_PNG") \
  X(Error, "Error_PNG") \
  X(Undo, "Undo_PNG") \
  X(Redo, "Redo_PNG") \
  X(Exit, "Exit_PNG") \
  X(Formul, "Formul_PNG") \
  X(Checked, "Checked_PNG") \
  X(Download, "Download_PNG") \
  X(LeftAndRight, "LeftAndRight_PNG") \
  X(Settings, "Settings_PNG") \
  X(No, "No_PNG") \
  X(ResizeLine, "ResizeLine_PNG") \
  X(Resize1Page, "Resize1Page_PNG") \
  X(Resize2Page, "Resize2Page_PNG") \
  X(Resize3Page, "Resize3Page_PNG") \
  X(Resize4Page, "Resize4Page_PNG") \
  X(Resize5Page, "Resize5Page_PNG") \
  X(Resize6Page, "Resize6Page_PNG") \
  X(PaperList, "PaperList_PNG") \
  X(FormulPages, "FormulPages_PNG") \
  X(SearchDefault, "SearchDefault_PNG") \
  X(SearchActive, "SearchActive_PNG") \
  X(SearchClear, "SearchClear_PNG") \
  X(PITR, "pitR_x32_PNG") \
  X(PIT8C, "pit8c_x32_PNG") \
  X(PIT11, "pit11_x32_PNG") \
  X(PIT11A40A, "pit11a40a_x32_PNG") \
  X(GreeArrowRight, "GreenArrowRight_PNG") \
  X(ListDownGreen, "ListDownGreen_PNG") \
  X(ListUpGreen, "ListUpGreen_PNG") \
  X(Przewodnik, "przedownik1_PNG") \
  X(Clipboard, "Clipboard_PNG") \
  X(Import, "Import_PNG") \
  X(PodsumowanieEye, "PodsumowanieEye_PNG") \
  X(LongGreenDrawArrow, "LongGreenDrawArrow_PNG") \
  X(PodsumowanieRefresh, "PodsumowanieRefresh_PNG") \
  X(Expand, "Expand_PNG") \
  X(Expand2, "Expand2_PNG") \
  X(Link, "Link_PNG") \
  X(LeftRightArrows, "LeftRightArrows_PNG") \
  X(UpDownArrows, "UpDownArrows_PNG") \
  X(MaximizeArrows, "MaximizeArrows_PNG") \
  X(MinimizeArrows, "MinimizeArrows_PNG") \
  X(PrintOrientationVertical, "PrintOrientationVertical_PNG") \
  X(PrintOrientationHorizontal, "PrintOrientationHorizontal_PNG")

// Kept by hand beside the list, not computed from it, so adding or removing a row means changing
// this number too. Expanding the list with an X that yields +1, starting from 0, gives 72 today.
inline constexpr int kIconCount = 72;
