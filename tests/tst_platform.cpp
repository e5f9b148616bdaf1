// What the program takes from the system that starts it: the launcher's show command,
// which Windows hands over in STARTUPINFO and Linux launchers never give; the font of the
// boxes' text, which Windows may name by a substitute; an error number in the system's own
// words. The tables run on both systems.
#include "app/Startup.h"
#include "base/SystemError.h"
#include "check/ReportTexts.h"
#include "text/Fonts.h"
#include "ui/MessageBox.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QHash>
#include <QPushButton>
#include <QTest>

#include <cerrno>

using Startup::LauncherShow;
Q_DECLARE_METATYPE(Startup::LauncherShow)

class TestPlatform : public QObject
{
    Q_OBJECT
private slots:
    void launcherShow_data();
    void launcherShow();
    void substituteFamily_data();
    void substituteFamily();
    void boxesTakeTheSystemMessageFont();
    void errorInTheSystemsWords_data();
    void errorInTheSystemsWords();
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

using Substitutes = QHash<QString, QString>;

void TestPlatform::substituteFamily_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("charset"); // lfCharSet
    QTest::addColumn<Substitutes>("table");
    QTest::addColumn<QString>("family");

    const Substitutes wine = {{"MS Shell Dlg", "Tahoma"}, {"MS Shell Dlg 2", "Tahoma"}, {"Helv", "MS Sans Serif"},
                              {"Arial CE,238", "Arial,238"}};
    QTest::newRow("Wine's message font") << "MS Shell Dlg" << 1 << wine << "Tahoma";
    QTest::newRow("the newer dialog name") << "MS Shell Dlg 2" << 0 << wine << "Tahoma";
    QTest::newRow("an entry for the character set, its own set dropped") << "Arial CE" << 238 << wine << "Arial";
    QTest::newRow("an entry for another character set only") << "Arial CE" << 0 << wine << "Arial CE";
    QTest::newRow("a real family") << "Segoe UI" << 1 << wine << "Segoe UI";
    QTest::newRow("the character set's entry before the plain one")
        << "Helv" << 0 << Substitutes{{"Helv", "MS Sans Serif"}, {"Helv,0", "Arial"}} << "Arial";
    QTest::newRow("an empty table") << "MS Shell Dlg" << 0 << Substitutes{} << "MS Shell Dlg";
}

void TestPlatform::substituteFamily()
{
    QFETCH(QString, name);
    QFETCH(int, charset);
    QFETCH(Substitutes, table);
    QFETCH(QString, family);
    QCOMPARE(Fonts::substituteFamily(name, charset, [&](const QString &key) { return table.value(key); }), family);
}

// A box's text and its "OK" are in the system's message font; on Windows that is a face
// Qt has, not the fallback Qt takes for a name it does not know.
void TestPlatform::boxesTakeTheSystemMessageFont()
{
    const QFont system = Fonts::messageFont();
    MessageBox box(QStringLiteral("Ana, obrigado por registrar-se!"));
    QCOMPARE(box.messageText()->font(), system);
    QCOMPARE(box.okButton()->font(), system);
#ifdef Q_OS_WIN
    qInfo() << "the system's message font:" << system.family() << system.pixelSize() << "px";
    QVERIFY2(QFontDatabase::families().contains(system.family()), qPrintable(system.family()));
    QCOMPARE(QFontInfo(system).family(), system.family());
#endif
}

// The same number means another error on each system: 3 is "path not found" to Windows and
// "No such process" (ESRCH) to Linux. An operator reads the system's own meaning, named.
void TestPlatform::errorInTheSystemsWords_data()
{
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("words"); // found in the words, whatever their case
    QTest::addColumn<QString>("named");
#ifdef Q_OS_WIN
    QTest::newRow("path not found") << 3 << "path" << "(erro 3 do Windows)";
    QTest::newRow("access denied") << 5 << "access" << "(erro 5 do Windows)";
#else
    QTest::newRow("no such process") << 3 << "No such process" << "No such process (ESRCH)";
    QTest::newRow("input/output error") << EIO << "Input/output error" << "Input/output error (EIO)";
#endif
}

void TestPlatform::errorInTheSystemsWords()
{
    QFETCH(int, error);
    QFETCH(QString, words);
    QFETCH(QString, named);
    const QString said = systemError(error);
    QVERIFY2(said.contains(words, Qt::CaseInsensitive), qPrintable(said));
    QVERIFY2(namedSystemError(error).endsWith(named), qPrintable(namedSystemError(error)));
    QVERIFY2(namedSystemError(error).startsWith(said), qPrintable(namedSystemError(error)));
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
