// What the program takes from the system that starts it: the launcher's show command,
// which Windows hands over in STARTUPINFO and Linux launchers never give. The table runs
// on both systems.
#include "app/Startup.h"

#include <QTest>

using Startup::LauncherShow;
Q_DECLARE_METATYPE(Startup::LauncherShow)

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void launcherShow_data();
    void launcherShow();
};

void TestPlatform::launcherShow_data()
{
    QTest::addColumn<bool>("given");   // STARTF_USESHOWWINDOW
    QTest::addColumn<int>("command");  // wShowWindow, as Windows numbers them
    QTest::addColumn<LauncherShow>("shown");

    QTest::newRow("show maximised") << true << 3 << LauncherShow::Maximized;
    QTest::newRow("show minimised without activating") << true << 7 << LauncherShow::Minimized;
    QTest::newRow("show minimised, activating") << true << 2 << LauncherShow::Normal;
    QTest::newRow("minimise") << true << 6 << LauncherShow::Normal;
    QTest::newRow("hide") << true << 0 << LauncherShow::Normal;
    QTest::newRow("show normal") << true << 1 << LauncherShow::Normal;
    QTest::newRow("show without activating") << true << 4 << LauncherShow::Normal;
    QTest::newRow("show default") << true << 10 << LauncherShow::Normal;
    QTest::newRow("maximised, but no command given") << false << 3 << LauncherShow::Normal;
    QTest::newRow("minimised, but no command given") << false << 7 << LauncherShow::Normal;
}

void TestPlatform::launcherShow()
{
    QFETCH(bool, given);
    QFETCH(int, command);
    QFETCH(LauncherShow, shown);
    QCOMPARE(Startup::launcherShowFor(given, command), shown);
}

QTEST_APPLESS_MAIN(TestPlatform)
#include "tst_platform.moc"
