#include "support/BoxRecorder.h"

#include "base/ApplicationTitle.h"

#include <QApplication>
#include <QTest>


namespace {

QString describe(const BoxRecorder::Box &box)
{
    const char *kind = box.kind == BoxRecorder::Kind::Message ? "message" : "error";
    return QStringLiteral("%1 [%2] %3").arg(QLatin1String(kind), box.caption, box.text);
}

} // namespace

void BoxRecorder::showMessage(QWidget *owner, const QString &text)
{
    record(owner, {Kind::Message, applicationTitle(), text});
}

void BoxRecorder::showError(QWidget *owner, const QString &text)
{
    record(owner, {Kind::Error, applicationTitle(), text});
}

void BoxRecorder::record(QWidget *owner, const Box &box)
{
    shown.append(box);
    if (m_expected.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected box: ") + box.text), __FILE__, __LINE__);
    } else {
        const Box wanted = m_expected.takeFirst();
        if (!(wanted == box))
            QTest::qFail(qPrintable(QStringLiteral("box shown: %1, expected: %2").arg(describe(box), describe(wanted))),
                         __FILE__, __LINE__);
    }
    if (QApplication::activeWindow())
        QApplication::setActiveWindow(nullptr);
    if (whileOpen)
        whileOpen(box);
    returnActivation(owner);
}

char *toString(const BoxRecorder::Box &box)
{
    return QTest::toString(describe(box));
}
