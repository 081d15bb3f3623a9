#pragma once
// The form's design: every control with its place, size, place in the focus
// order and spoken name, in the order they are created. Plain data, without
// Qt or the window class, so that the start-up benchmark's floor builds the
// same controls from it. The keys' names and captions come from the core's
// list of controls; the edit fields are listed here.
#include <iterator>

#include "core/keys/Controls.h"

// The edit fields, by the names the window gives them.
#define DENTAKU_FIELDS(X) \
  X(Edit1)                \
  X(EditMemA)             \
  X(EditMemB)             \
  X(EditMemC)             \
  X(EditMemD)             \
  X(EditMemE)             \
  X(EditMemF)

namespace dentaku::ui {

enum class FieldId {
#define DENTAKU_FIELD_ENUM(name) name,
  DENTAKU_FIELDS(DENTAKU_FIELD_ENUM)
#undef DENTAKU_FIELD_ENUM
};

// The field's name in the window ("EditMemA").
inline constexpr const char* kFieldNames[] = {
#define DENTAKU_FIELD_NAME(name) #name,
    DENTAKU_FIELDS(DENTAKU_FIELD_NAME)
#undef DENTAKU_FIELD_NAME
};

struct ControlDesign {
  bool isField;
  Control control;  // a key's control (for a field: unused)
  FieldId field;    // a field's name (for a key: unused)
  int left;
  int top;
  int width;
  int height;
  int tabOrder;  // its place in the focus order, from 0
  // The name assistive technology reads, in words, where the caption is a
  // sign a speech engine cannot say or does not tell the keys apart; null
  // where the caption says it.
  const char* spokenName;
};

constexpr ControlDesign KeyDesign(Control control, int left, int top, int width, int height,
                                  int tabOrder, const char* spokenName = nullptr) {
  return {false, control, FieldId{}, left, top, width, height, tabOrder, spokenName};
}

constexpr ControlDesign FieldDesign(FieldId field, int left, int top, int width, int height,
                                    int tabOrder, const char* spokenName) {
  return {true, Control{}, field, left, top, width, height, tabOrder, spokenName};
}

// In creation order, which is also the stacking order.
inline constexpr ControlDesign kControls[] = {
    KeyDesign(Control::ButtonClear, 200, 160, 65, 25, 47, "クリア"),
    KeyDesign(Control::Button1, 0, 96, 41, 25, 0),
    KeyDesign(Control::Button2, 48, 96, 41, 25, 1),
    KeyDesign(Control::Button3, 96, 96, 41, 25, 2),
    KeyDesign(Control::Button4, 0, 64, 41, 25, 3),
    KeyDesign(Control::Button5, 48, 64, 41, 25, 4),
    KeyDesign(Control::Button6, 96, 64, 41, 25, 5),
    KeyDesign(Control::Button7, 0, 32, 41, 25, 6),
    KeyDesign(Control::Button8, 48, 32, 41, 25, 7),
    KeyDesign(Control::Button9, 96, 32, 41, 25, 8),
    KeyDesign(Control::Button0, 0, 128, 41, 25, 9),
    FieldDesign(FieldId::Edit1, 0, 0, 249, 24, 10, "表示"),
    KeyDesign(Control::ButtonEq, 0, 160, 185, 25, 11, "イコール"),
    KeyDesign(Control::ButtonPlus, 144, 128, 41, 25, 12, "プラス"),
    KeyDesign(Control::ButtonAllClear, 200, 128, 65, 25, 13, "オールクリア"),
    KeyDesign(Control::ButtonMinus, 144, 96, 41, 25, 14, "マイナス"),
    KeyDesign(Control::ButtonKakeru, 144, 64, 41, 25, 15, "かける"),
    KeyDesign(Control::ButtonWaru, 144, 32, 41, 25, 16, "わる"),
    KeyDesign(Control::ButtonDot, 48, 128, 41, 25, 17, "小数点"),
    KeyDesign(Control::ButtonMinPlus, 96, 128, 41, 25, 18, "符号反転"),
    KeyDesign(Control::ButtonSqrt, 200, 32, 41, 25, 19, "ルート"),
    KeyDesign(Control::ButtonShisu, 200, 64, 41, 25, 20, "eのx乗"),
    KeyDesign(Control::ButtonPI, 200, 96, 41, 25, 21, "円周率"),
    FieldDesign(FieldId::EditMemA, 352, 0, 265, 24, 22, "メモリA"),
    KeyDesign(Control::ButtonM_AClr, 616, 0, 57, 25, 23, "メモリAをクリア"),
    KeyDesign(Control::ButtonMemAR, 288, 0, 25, 25, 24, "メモリAを呼び出す"),
    FieldDesign(FieldId::EditMemB, 352, 32, 265, 24, 25, "メモリB"),
    KeyDesign(Control::ButtonM_BClr, 616, 32, 57, 25, 26, "メモリBをクリア"),
    KeyDesign(Control::ButtonM_A, 328, 0, 25, 25, 27, "メモリAに記憶"),
    KeyDesign(Control::ButtonM_B, 328, 32, 25, 25, 28, "メモリBに記憶"),
    KeyDesign(Control::ButtonMemBR, 288, 32, 25, 25, 29, "メモリBを呼び出す"),
    KeyDesign(Control::ButtonMemCR, 288, 64, 25, 25, 30, "メモリCを呼び出す"),
    KeyDesign(Control::ButtonMemDR, 288, 96, 25, 25, 31, "メモリDを呼び出す"),
    KeyDesign(Control::ButtonMemER, 288, 128, 25, 25, 32, "メモリEを呼び出す"),
    KeyDesign(Control::Button11, 288, 160, 25, 25, 33, "メモリFを呼び出す"),
    KeyDesign(Control::ButtonM_C, 328, 64, 25, 25, 34, "メモリCに記憶"),
    KeyDesign(Control::ButtonM_D, 328, 96, 25, 25, 35, "メモリDに記憶"),
    KeyDesign(Control::ButtonM_E, 328, 128, 25, 25, 36, "メモリEに記憶"),
    KeyDesign(Control::ButtonM_F, 328, 160, 25, 25, 37, "メモリFに記憶"),
    FieldDesign(FieldId::EditMemC, 352, 64, 265, 24, 38, "メモリC"),
    FieldDesign(FieldId::EditMemD, 352, 96, 265, 24, 39, "メモリD"),
    FieldDesign(FieldId::EditMemE, 352, 128, 265, 24, 40, "メモリE"),
    FieldDesign(FieldId::EditMemF, 352, 160, 265, 24, 41, "メモリF"),
    KeyDesign(Control::ButtonM_CClr, 616, 64, 57, 25, 42, "メモリCをクリア"),
    KeyDesign(Control::ButtonM_DClr, 616, 96, 57, 25, 43, "メモリDをクリア"),
    KeyDesign(Control::ButtonM_EClr, 616, 128, 57, 25, 44, "メモリEをクリア"),
    KeyDesign(Control::ButtonM_FClr, 616, 160, 57, 25, 45, "メモリFをクリア"),
    KeyDesign(Control::ButtonErrorClr, 0, 0, 673, 185, 46,
              "エラー表示：０で割れないエラー（クリックでリセット）"),
    KeyDesign(Control::Button12, 0, 0, 673, 185, 48,
              "エラー表示：不明なエラー（クリックでリセット）"),
};

// Every key and every field, once.
static_assert(std::size(kControls) == kControlCount + std::size(kFieldNames));

}  // namespace dentaku::ui
