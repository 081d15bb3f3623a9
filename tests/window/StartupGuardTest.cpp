// While the start is guarded, each message reaches the handler Qt had before
// at once, with the context Qt gave it: the same file, line, function and
// category, and none where Qt gave none. Once the window system is reached,
// that handler is Qt's again. This program is built with the messages'
// context, which release builds of Qt leave out of their own.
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

// What the plugins write while a start looks for its window system, each
// followed by how many messages had arrived by then: a warning of theirs, the
// Wayland plugin's report, which comes with no context at all, and a message
// of the program's own.
QList<qsizetype> WriteStartMessages() {
  QList<qsizetype> arrived;
  qCWarning(lcPlatformTest, "display %d does not answer", 99);
  arrived.append(received.size());
  qErrnoWarning(ENOENT, "Failed to create wl_display");
  arrived.append(received.size());
  qInfo("the program's own");
  arrived.append(received.size());
  return arrived;
}

}  // namespace

class StartupGuardTest : public QObject {
  Q_OBJECT

 private slots:
  void messagesPassOnAtOnceWithTheirContext() {
    const QtMessageHandler testHandler = qInstallMessageHandler(Receive);
    received.clear();
    WriteStartMessages();
    const QStringList given = received;
    received.clear();
    QList<qsizetype> arrived;
    QtMessageHandler afterwards = nullptr;
    {
      dentaku::ui::StartupGuard start;
      arrived = WriteStartMessages();
      start.WindowSystemReached();
      afterwards = qInstallMessageHandler(Receive);
    }
    const QStringList passedOn = received;
    qInstallMessageHandler(testHandler);

    QCOMPARE(given.size(), 3);
    QVERIFY2(given.first().contains(QLatin1String("StartupGuardTest.cpp")),
             qPrintable(given.first()));
    QCOMPARE(arrived, (QList<qsizetype>{1, 2, 3}));
    QCOMPARE(passedOn, given);
    QVERIFY(afterwards == Receive);
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<StartupGuardTest>(argc, argv); }

#include "StartupGuardTest.moc"
