// Renders the main window into a PNG file, for the documentation and the
// tests: as it looks at start, or after clicking the named keys in turn.
// Usage: dentaku-screenshot OUTPUT.png [CONTROL...]   e.g. Button1 ButtonWaru
#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "core/extended/FloatEnv.h"
#include "ui/ApplicationSetup.h"
#include "ui/Platform.h"
#include "ui/StartupGuard.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
  dentaku::InitFloatEnv();
  ProtectStandardStreams();
  dentaku::ui::StartupGuard start;
  QApplication app(argc, argv);
  start.WindowSystemReached();
  const QStringList args = QCoreApplication::arguments();
  if (args.size() < 2) {
    std::fputs("usage: dentaku-screenshot OUTPUT.png [CONTROL...]\n", stderr);
    return 2;
  }
  SetUpApplication(app);
  TForm1 form(QCoreApplication::applicationFilePath().toStdString());
  form.show();
  for (const QString& name : args.mid(2)) {
    auto* key = form.centralWidget()->findChild<QPushButton*>(name);
    if (key == nullptr) {
      std::fprintf(stderr, "dentaku-screenshot: no key named %s\n", qPrintable(name));
      return 2;
    }
    key->click();
  }
  int status = 0;
  // Give the window system a moment to map and paint the window.
  QTimer::singleShot(300, &form, [&] {
    if (!form.grab().save(args[1], "PNG")) {
      std::fprintf(stderr, "dentaku-screenshot: cannot write %s\n", qPrintable(args[1]));
      status = 1;
    }
    form.close();
  });
  QApplication::exec();
  return status;
}
