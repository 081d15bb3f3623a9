// The program's entry: set up the floating-point environment, create the
// application and its main window, and run the message loop.
#include <QApplication>
#include <cstdio>
#include <string>

#include "core/Errors.h"
#include "core/FloatEnv.h"
#include "ui/AppIcon.h"
#include "ui/Dialogs.h"
#include "ui/DisplayCheck.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
  dentaku::InitFloatEnv();
  if (!CanOpenDisplay(argc, argv)) {
    std::fputs(kNoDisplayMessage, stderr);
    return 1;
  }
  QApplication app(argc, argv);
  ReleaseDisplayCheck();
  QApplication::setWindowIcon(AppIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("dentaku"));
  const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
  try {
    TForm1 form(programPath);
    form.show();
    return QApplication::exec();
  } catch (const dentaku::Exception& error) {
    ShowMessageBox(nullptr, {dentaku::BoxKind::Error, dentaku::ApplicationTitle(programPath),
                             dentaku::DialogText(error.Message())});
    // A start that failed must not report success.
    return 1;
  }
}
