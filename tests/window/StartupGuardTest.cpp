// What the start holds back for its window (the platform plugins' warnings)
// reaches the handler Qt had before once the window shows, with the context
// Qt gave it: the same file, line, function and category, and none where Qt
// gave none. This program is built with the messages' context, which
// release builds of Qt leave out of their own.
#include <QLoggingCategory>
#include <QStringList>
#include <QTest>
#include <cerrno>

#include "WindowTestMain.h"
#include "ui/StartupGuard.h"

namespace {

Q_LOGGING_CATEGORY(lcPlatformTest, "qt.qpa.dentaku-test")

QStringList received;

QString Described(const char* text) {
  return text == nullptr ? QStringLiteral("(none)")
                         : QLatin1Char('"') + QString::fromUtf8(text) + QLatin1Char('"');
}

void Receive(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  received.append(QStringLiteral("type %1, file %2, line %3, function %4, category %5: %6")
                      .arg(int(type))
                      .arg(Described(context.file))
                      .arg(context.line)
                      .arg(Described(context.function), Described(context.category), text));
}

// What the plugins write while a start looks for its window system: a
// warning of theirs, and the Wayland plugin's report, which comes with no
// context at all.
void WritePlatformWarnings() {
  qCWarning(lcPlatformTest, "display %d does not answer", 99);
  qErrnoWarning(ENOENT, "Failed to create wl_display");
}

}  // namespace

class StartupGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void heldMessagesKeepTheirContext() {
    // Nothing asks Qt for its diagnostics, so that the start holds them.
    for (const char* name : {"QT_DEBUG_PLUGINS", "QT_LOGGING_RULES", "QT_LOGGING_CONF"}) {
      qunsetenv(name);
    }
    received.clear();
    const QtMessageHandler testHandler = qInstallMessageHandler(Receive);
    WritePlatformWarnings();
    const QStringList given = received;
    received.clear();
    QStringList beforeWindow;
    {
      dentaku::ui::StartupGuard start;
      WritePlatformWarnings();
      beforeWindow = received;
      start.WindowShown();
    }
    const QStringList passedOn = received;
    qInstallMessageHandler(testHandler);

    QCOMPARE(given.size(), 2);
    QVERIFY2(given.first().contains(QLatin1String("StartupGuardTest.cpp")),
             qPrintable(given.first()));
    QCOMPARE(beforeWindow, QStringList());
    QCOMPARE(passedOn, given);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<StartupGuardTest>(argc, argv); }

#include "StartupGuardTest.moc"
