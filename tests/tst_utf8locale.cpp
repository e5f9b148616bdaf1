// The locale the program starts Qt in: the environment's, with a UTF-8 character set whatever
// the environment says, so that Qt has nothing to switch and nothing to say about it.
#include "base/Utf8Locale.h"

#include <QTest>

#include <clocale>
#include <cstdlib>
#include <langinfo.h>

namespace {

const char *const Variables[] = {"LC_ALL", "LC_CTYPE", "LANG"};

QByteArray codeset()
{
    return QByteArray(nl_langinfo(CODESET)).toUpper().replace("UTF8", "UTF-8");
}

} // namespace

class TestUtf8Locale : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startsInUtf8_data();
    void startsInUtf8();

private:
    QList<QByteArray> m_saved;
    QByteArray m_locale;
};

void TestUtf8Locale::init()
{
    m_saved.clear();
    for (const char *name : Variables)
        m_saved.append(qEnvironmentVariableIsSet(name) ? qgetenv(name) : QByteArray());
    m_locale = std::setlocale(LC_ALL, nullptr);
}

void TestUtf8Locale::cleanup()
{
    for (qsizetype i = 0; i < m_saved.size(); ++i) {
        if (m_saved[i].isNull())
            qunsetenv(Variables[i]);
        else
            qputenv(Variables[i], m_saved[i]);
    }
    std::setlocale(LC_ALL, m_locale.constData());
}

void TestUtf8Locale::startsInUtf8_data()
{
    QTest::addColumn<QByteArray>("lcAll");
    QTest::addColumn<QByteArray>("lcCtype");
    QTest::addColumn<QByteArray>("lang");
    QTest::addColumn<bool>("alreadyUtf8");

    // A null value leaves the variable unset.
    const QByteArray unset;
    QTest::newRow("nothing set, as a kiosk's session") << unset << unset << unset << false;
    QTest::newRow("LANG=C") << unset << unset << QByteArray("C") << false;
    QTest::newRow("LC_ALL=C over a UTF-8 LANG") << QByteArray("C") << unset << QByteArray("C.UTF-8") << false;
    QTest::newRow("LC_ALL=POSIX") << QByteArray("POSIX") << unset << unset << false;
    QTest::newRow("LC_CTYPE=C over a UTF-8 LANG") << unset << QByteArray("C") << QByteArray("C.UTF-8") << false;
    QTest::newRow("a Latin-1 locale this machine may lack")
        << unset << unset << QByteArray("pt_BR.ISO-8859-1") << false;
    QTest::newRow("an empty LC_ALL") << QByteArray("") << unset << QByteArray("C") << false;
    QTest::newRow("LANG=C.UTF-8") << unset << unset << QByteArray("C.UTF-8") << true;
    QTest::newRow("LC_ALL=C.utf8") << QByteArray("C.utf8") << unset << unset << true;
}

void TestUtf8Locale::startsInUtf8()
{
    QFETCH(QByteArray, lcAll);
    QFETCH(QByteArray, lcCtype);
    QFETCH(QByteArray, lang);
    QFETCH(bool, alreadyUtf8);
    const QByteArray values[] = {lcAll, lcCtype, lang};
    for (int i = 0; i < 3; ++i) {
        if (values[i].isNull())
            qunsetenv(Variables[i]);
        else
            qputenv(Variables[i], values[i]);
    }

    Utf8Locale::select();
    QCOMPARE(codeset(), QByteArray("UTF-8"));

    // What the application object does next: the locale from the environment again (kept as
    // it is where the environment names one the machine lacks). It is the UTF-8 one, so Qt
    // has nothing to switch.
    std::setlocale(LC_ALL, "");
    QCOMPARE(codeset(), QByteArray("UTF-8"));

    if (alreadyUtf8) {
        QCOMPARE(qgetenv("LC_CTYPE"), lcCtype);
        QCOMPARE(qgetenv("LC_ALL"), lcAll);
    }
}

QTEST_GUILESS_MAIN(TestUtf8Locale)
#include "tst_utf8locale.moc"
