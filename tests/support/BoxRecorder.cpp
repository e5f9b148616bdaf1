#include "support/BoxRecorder.h"

#include "base/ApplicationTitle.h"

#include <QApplication>
#include <QTest>

BoxRecorder::Box BoxRecorder::message(const QString &text)
{
    return {Kind::Message, applicationTitle(), text};
}

BoxRecorder::Box BoxRecorder::error(const QString &text)
{
    return {Kind::Error, applicationTitle(), text};
}

void BoxRecorder::showMessage(QWidget *owner, const QString &text)
{
    record(owner, message(text));
}

void BoxRecorder::showError(QWidget *owner, const QString &text)
{
    record(owner, error(text));
}

void BoxRecorder::record(QWidget *owner, const Box &box)
{
    shown.append(box);
    if (m_expected.isEmpty()) {
        QTest::qFail(qPrintable(QStringLiteral("unexpected box: ") + box.text), __FILE__, __LINE__);
    } else {
        const Box wanted = m_expected.takeFirst();
        if (!(wanted == box))
            QTest::qFail(qPrintable(QStringLiteral("box shown: «%1», expected: «%2»").arg(box.text, wanted.text)),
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
    const char *kind = box.kind == BoxRecorder::Kind::Message ? "message" : "error";
    return QTest::toString(QStringLiteral("%1 [%2] %3").arg(QLatin1String(kind), box.caption, box.text));
}
