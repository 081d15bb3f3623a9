// The program's entry: answer --help and --version, set up the
// floating-point environment, create the application and its main window,
// and run the message loop.
#include <QApplication>
#include <string>

#include "core/Errors.h"
#include "core/extended/FloatEnv.h"
#include "ui/ApplicationSetup.h"
#include "ui/CommandLine.h"
#include "ui/Dialogs.h"
#include "ui/FirstPaint.h"
#include "ui/FontCheck.h"
#include "ui/Platform.h"
#include "ui/StartupGuard.h"
#include "ui/Unit1.h"

int main(int argc, char* argv[]) {
  if (const auto status = AnswerCommandLine(argc, argv)) return *status;
  dentaku::InitFloatEnv();
  ProtectStandardStreams();
  // Qt itself finds out whether the chosen platform and display can be
  // reached; a start that cannot open a window ends with one line and status 1.
  dentaku::ui::StartupGuard start;
  QApplication app(argc, argv);
  start.WindowSystemReached();
  SetUpApplication(app);
  const std::string programPath = QCoreApplication::applicationFilePath().toStdString();
  try {
    TForm1 form(programPath);
    form.show();
    // Once the window is on the screen, so that it opens no later for the
    // check. It opens all the same; the line says why its captions are boxes.
    AfterFirstPaint(form, [&form] { WarnOfUndrawableCaptions(form); });
    return QApplication::exec();
  } catch (const dentaku::Exception& error) {
    // An error of the calculator escaped the making of the window.
    ShowMessageBox(nullptr, {dentaku::BoxKind::Error, dentaku::ApplicationTitle(programPath),
                             dentaku::DialogText(error.Message())});
    // A start that failed must not report success.
    return 1;
  }
}
