// A day at the event in one process: a thousand visitors, one after another, on the same
// window. Every visitor must leave the window as the first one found it, and the program
// must not grow while it stands there.
#include "quiz/AnswerKey.h"
#include "support/ExpectedTexts.h"
#include "support/QuizFixture.h"
#include "support/TestMain.h"

#include <QFile>

#include <cstddef>

// The program file tst_soak: the title rule keeps its first character and lowers the rest.
const QString BoxRecorder::ExpectedCaption = QStringLiteral("tst_soak");

#if defined(__SANITIZE_ADDRESS__)
#define ZARVENTO_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZARVENTO_ASAN 1
#endif
#endif
#ifdef ZARVENTO_ASAN
// From the sanitizer's runtime; GCC does not install the header that declares it.
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

// The sanitizer build runs several times slower: there fewer visitors, still many after the
// warm-up, keep the test within its time on a busy machine.
#ifdef ZARVENTO_ASAN
constexpr int Visitors = 300;
#else
constexpr int Visitors = 1000;
#endif
constexpr int WarmUpVisitors = 50;
constexpr qint64 AllowedGrowth = 1 << 20;

// Names a visitor might type, the awkward ones among them.
QStringList names()
{
    return {
        QStringLiteral("Ana"),
        QString(2000, u'x'),
        QStringLiteral("Jo&ão"),
        QStringLiteral("<b>x</b><img src=/etc/passwd>"),
        QStringLiteral("&&&"),
        QStringLiteral("Łukasz 王芳"),
        QStringLiteral("Maria das Dores de Souza Magalhães Albuquerque"),
        QStringLiteral(" "),
        QStringLiteral("%1 %2 \\n <br/>"),
    };
}

// Visitor i answers argument n by bit n - 1 of i, so 32 visitors in a row give every pattern.
Answer answerOf(int visitor, int n)
{
    return (visitor >> (n - 1)) & 1 ? Answer::Incorreto : Answer::Correto;
}

// Resident memory, or under AddressSanitizer the bytes held by live allocations: its
// quarantine keeps freed memory resident on purpose, which would hide what is measured.
qint64 memoryInUse()
{
#ifdef ZARVENTO_ASAN
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
    }
    return -1;
#endif
}

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT
private slots:
    void thousandVisitors();
};

void TestSoak::thousandVisitors()
{
    QuizFixture fx;
    TForm1 &form = *fx.form;
    QCOMPARE(form.state.Argumento, 1);
    const QStringList visitorNames = names();
    qint64 memoryAfterWarmUp = -1;

    for (int visitor = 0; visitor < Visitors; ++visitor) {
        const QString name = visitorNames.at(visitor % visitorNames.size());
        QTest::mouseClick(form.Registro, Qt::LeftButton);
        QCOMPARE(fx.visibleControls(), RegistrationScreen);
        form.Edit1->insert(name);
        fx.boxes.expect(BoxRecorder::message(Expected::greeting(name)));
        QTest::mouseClick(form.Iniciar, Qt::LeftButton);
        QCOMPARE(fx.visibleControls(), QuestionScreen);
        fx.clock.advance(1000); // the owl is on its next frame when the visitor finishes

        qint32 expectedTotal = 0;
        for (int n = 1; n <= 5; ++n) {
            const Answer pressed = answerOf(visitor, n);
            const bool correto = pressed == Answer::Correto;
            expectedTotal += correto == Expected::CorretoIsRight[n - 1] ? 20 : 0;
            fx.boxes.expect(BoxRecorder::message(Expected::feedback(n, correto, name)));
            if (n == 5)
                fx.boxes.expect(BoxRecorder::message(Expected::result(expectedTotal, name)));
            QTest::mouseClick(pressed == Answer::Correto ? form.correto : form.Incorreto, Qt::LeftButton);
            if (n < 5) {
                QCOMPARE(form.state.Argumento, n + 1);
                QCOMPARE(form.Label6->text(), QuizFixture::line(4 * n + 1));
            }
        }

        QVERIFY2(fx.boxes.allShown(), qPrintable(QStringLiteral("visitor %1: a box never came").arg(visitor)));
        QCOMPARE(fx.boxes.shown.size(), 7);
        fx.boxes.shown.clear();
        QCOMPARE(form.state.Total, expectedTotal);
        QCOMPARE(form.state.Argumento, 1);
        QCOMPARE(form.state.Quadro, 1);
        QCOMPARE(form.state.Nome, name);
        QVERIFY(form.Edit1->text().isEmpty());
        QCOMPARE(fx.visibleControls(), TitleScreen);
        QCOMPARE(fx.focusedControl(), QString());

        // What a real loop would do between two visitors: paint, run the timer, delete.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();

        if (visitor + 1 == WarmUpVisitors)
            memoryAfterWarmUp = memoryInUse();
    }

    const qint64 memoryAtEnd = memoryInUse();
    QVERIFY(memoryAfterWarmUp > 0 && memoryAtEnd > 0);
    const qint64 growth = memoryAtEnd - memoryAfterWarmUp;
    qInfo("memory in use after visitor %d: %lld KiB, after visitor %d: %lld KiB", WarmUpVisitors,
          memoryAfterWarmUp / 1024, Visitors, memoryAtEnd / 1024);
    QVERIFY2(growth <= AllowedGrowth,
             qPrintable(QStringLiteral("memory grew by %1 KiB").arg(growth / 1024)));
}

ZARVENTO_WIDGET_TEST_MAIN(TestSoak)
#include "tst_soak.moc"
