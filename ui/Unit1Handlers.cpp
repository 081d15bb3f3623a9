// The click handlers: each runs its key in the core, then the window shows
// the outcome.
#include "ui/Unit1.h"

using dentaku::Control;

// Hands each key's Control value to ClickKey, which drops it while another key is running and
// otherwise runs it in calculator_, mirrors the state and announces the outcome. CreateControls
// connects these handlers to the buttons through kKeyMembers, which forms each handler's name by
// adding Click to the control's name, so the two must keep matching.
void TForm1::Button0Click() { ClickKey(Control::Button0); }
void TForm1::Button1Click() { ClickKey(Control::Button1); }
void TForm1::Button2Click() { ClickKey(Control::Button2); }
void TForm1::Button3Click() { ClickKey(Control::Button3); }
void TForm1::Button4Click() { ClickKey(Control::Button4); }
void TForm1::Button5Click() { ClickKey(Control::Button5); }
void TForm1::Button6Click() { ClickKey(Control::Button6); }
void TForm1::Button7Click() { ClickKey(Control::Button7); }
void TForm1::Button8Click() { ClickKey(Control::Button8); }
void TForm1::Button9Click() { ClickKey(Control::Button9); }
void TForm1::ButtonDotClick() { ClickKey(Control::ButtonDot); }
void TForm1::ButtonMinPlusClick() { ClickKey(Control::ButtonMinPlus); }
// AnnounceKey treats ButtonPlus to ButtonWaru as one range of Control values and adds the key's
// name to the display unless the key failed.
void TForm1::ButtonPlusClick() { ClickKey(Control::ButtonPlus); }
void TForm1::ButtonMinusClick() { ClickKey(Control::ButtonMinus); }
void TForm1::ButtonKakeruClick() { ClickKey(Control::ButtonKakeru); }
void TForm1::ButtonWaruClick() { ClickKey(Control::ButtonWaru); }
void TForm1::ButtonEqClick() { ClickKey(Control::ButtonEq); }
void TForm1::ButtonSqrtClick() { ClickKey(Control::ButtonSqrt); }
void TForm1::ButtonShisuClick() { ClickKey(Control::ButtonShisu); }
void TForm1::ButtonPIClick() { ClickKey(Control::ButtonPI); }
void TForm1::ButtonClearClick() { ClickKey(Control::ButtonClear); }
void TForm1::ButtonAllClearClick() { ClickKey(Control::ButtonAllClear); }
void TForm1::ButtonM_AClick() { ClickKey(Control::ButtonM_A); }
void TForm1::ButtonM_BClick() { ClickKey(Control::ButtonM_B); }
void TForm1::ButtonM_CClick() { ClickKey(Control::ButtonM_C); }
void TForm1::ButtonM_DClick() { ClickKey(Control::ButtonM_D); }
void TForm1::ButtonM_EClick() { ClickKey(Control::ButtonM_E); }
void TForm1::ButtonM_FClick() { ClickKey(Control::ButtonM_F); }
void TForm1::ButtonMemARClick() { ClickKey(Control::ButtonMemAR); }
void TForm1::ButtonMemBRClick() { ClickKey(Control::ButtonMemBR); }
void TForm1::ButtonMemCRClick() { ClickKey(Control::ButtonMemCR); }
void TForm1::ButtonMemDRClick() { ClickKey(Control::ButtonMemDR); }
void TForm1::ButtonMemERClick() { ClickKey(Control::ButtonMemER); }
// Counted from ButtonMemAR this is index 5, so AnnounceKey names EditMemF for it.
void TForm1::Button11Click() { ClickKey(Control::Button11); }
void TForm1::ButtonM_AClrClick() { ClickKey(Control::ButtonM_AClr); }
void TForm1::ButtonM_BClrClick() { ClickKey(Control::ButtonM_BClr); }
void TForm1::ButtonM_CClrClick() { ClickKey(Control::ButtonM_CClr); }
void TForm1::ButtonM_DClrClick() { ClickKey(Control::ButtonM_DClr); }
void TForm1::ButtonM_EClrClick() { ClickKey(Control::ButtonM_EClr); }
void TForm1::ButtonM_FClrClick() { ClickKey(Control::ButtonM_FClr); }
// MirrorOverlay disables a hidden overlay, so a click gets here only while the overlay is shown.
void TForm1::ButtonErrorClrClick() { ClickKey(Control::ButtonErrorClr); }
void TForm1::Button12Click() { ClickKey(Control::Button12); }
// Bypasses ClickKey, so nothing is mirrored or announced here; keyRunning_ stays true until
// ClickKey returns.
void TForm1::Exit1Click() {
  // Not while a key's box is open, which keeps the window from its menu too.
  if (!keyRunning_) calculator_.Exit();
}
