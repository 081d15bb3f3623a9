// The decimal separator is read again each time the system announces that
// the regional settings changed, and only then; entries and results take
// the new one.
#include <QTest>

#include "SettingsAnnouncement.h"
#include "WindowTest.h"
#include "WindowTestMain.h"

class RegionalSettingsTest : public WindowTest {
  Q_OBJECT

 private slots:
  void separatorReadAgain() {
    TForm1& form = Window().Form();
    const char* separator = ",";
    int reads = 0;
    form.SetSeparatorSource([&] {
      ++reads;
      return std::string(separator);
    });
    AnnounceSettingChange(&form, false);
    QCOMPARE(reads, 0);
    AnnounceSettingChange(&form, true);
    QCOMPARE(reads, 1);
    Window().ClickAll({"Button1", "ButtonDot", "Button5", "ButtonPlus", "Button1", "ButtonEq"});
    QCOMPARE(Window().DisplayText(), QStringLiteral("2,5"));

    separator = ".";
    AnnounceSettingChange(&form, true);
    QCOMPARE(reads, 2);
    Window().ClickAll({"ButtonAllClear", "Button7", "ButtonDot", "Button5"});
    QCOMPARE(Window().DisplayText(), QStringLiteral("7.5"));
  }
};

int main(int argc, char* argv[]) { return RunWindowTest<RegionalSettingsTest>(argc, argv); }

#include "RegionalSettingsTest.moc"
