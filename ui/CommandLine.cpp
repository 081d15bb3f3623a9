#include "ui/CommandLine.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QStringList>
#include <cstdio>

#include "ui/AppInfo.h"
#include "ui/Platform.h"

std::optional<int> AnswerCommandLine(int argc, char* argv[]) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments.append(QString::fromLocal8Bit(argv[i]));

  QCommandLineParser parser;
  // Qt's own options are single-dash words (-platform, -reverse); read as
  // bundles of letters, "-reverse" would ask for the version.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("Desktop calculator with a Japanese interface.\n"
                     "Every other argument is Qt's own, for example -platform NAME."));
  const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
                                QStringLiteral("Displays help on commandline options."));
  const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                   QStringLiteral("Displays version information."));
  parser.addOption(help);
  parser.addOption(version);
  // Qt's own options that take a value, so that their value is never read as
  // one of ours: "-qwindowtitle -v" titles the window "-v". Those of Qt 6.4
  // and 6.8, with the X11 plugin's (-display, -name, -visual).
  for (const char* name :
       {"platform", "platformpluginpath", "platformtheme", "plugin", "qwindowgeometry", "geometry",
        "qwindowicon", "icon", "qwindowtitle", "title", "display", "name", "visual", "session",
        "style", "stylesheet", "qmljsdebugger"}) {
    QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(qtOption);
  }
  // Qt's options and anything else are not ours to refuse; only ours count.
  parser.parse(arguments);

  if (parser.isSet(help) || parser.isSet(version)) UseStartingConsole();
  if (parser.isSet(help)) {
    // No application object: one would need no window system, but Qt's
    // warnings about the locale would come with it. Without one the parser
    // writes a placeholder for the program's name.
    QString text = parser.helpText();
    text.replace(QLatin1String("<executable_name>"), QFileInfo(arguments.value(0)).fileName());
    std::fputs(text.toLocal8Bit().constData(), stdout);
  } else if (parser.isSet(version)) {
    std::printf("%s %s\n", qPrintable(AppName()), qPrintable(AppVersion()));
  } else {
    return std::nullopt;
  }
  return std::fflush(stdout) == 0 ? 0 : 1;
}
