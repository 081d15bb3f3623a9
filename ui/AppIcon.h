#pragma once
// The program's icon, 32 x 32 pixels in 16 colours, built into the program.
#include <QIcon>

QIcon AppIcon();
