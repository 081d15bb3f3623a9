#pragma once
// What the click storm (ClickStormTest.cpp) compares after every click: the
// window against the second calculator's state and the boxes it asked for.
// Each check returns what differs, or the empty string.
#include <QList>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "BoxCatcher.h"
#include "core/keys/CalcState.h"
#include "core/keys/WindowOps.h"
#include "ui/Unit1.h"

// A box as the core asked for it, with the display it had at that moment.
struct ExpectedBox {
  dentaku::MessageBox box;
  std::string display;
};

// Which of the three boxes the window showed, told by icon, owner and
// modality; empty for anything else.
std::optional<dentaku::BoxKind> KindOf(const SeenBox& seen, const QWidget* mainWindow);
QString KindName(dentaku::BoxKind kind);

// Whether the window shows `state`: its texts byte for byte, its overlays.
QString StateMismatch(const TForm1& form, const dentaku::CalcState& state);
// Whether the window showed the boxes the core asked for, in order, each over
// the display the core had then.
QString BoxMismatch(const QList<SeenBox>& seen, const std::vector<ExpectedBox>& expected,
                    const QWidget* mainWindow);
// Whether only the main window is open and no box is.
QString Escaped(const TForm1& form);
