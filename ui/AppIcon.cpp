#include "ui/AppIcon.h"

QIcon AppIcon() {
  // The resource lives in a static library, whose initialiser the linker
  // would otherwise drop.
  Q_INIT_RESOURCE(dentaku);
  return QIcon(QStringLiteral(":/dentaku/dentaku.png"));
}
