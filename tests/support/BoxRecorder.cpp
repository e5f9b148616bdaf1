/*
 * Both kinds of box take one path: the box is logged, checked against the front of the expected
 * queue, then a real window holds the activation while the test's callback runs. That window
 * closes as the call returns, so the caller continues with the activation back at the owner.
 */
#include "support/BoxRecorder.h"

#include "base/ApplicationTitle.h"
#include "ui/ReturnedActivation.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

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
        // Taken off even on a mismatch: with A, B expected and X, B shown, only the first
        // comparison fails.
        const Box wanted = m_expected.takeFirst();
        if (!(wanted == box))
            QTest::qFail(qPrintable(QStringLiteral("box shown: %1, expected: %2").arg(describe(box), describe(wanted))),
                         __FILE__, __LINE__);
    }
    // Lives until this function returns, so the callback runs with the owner inactive.
    WindowAbove open(owner);
    if (whileOpen)
        whileOpen(box);
}

WindowAbove::WindowAbove(QWidget *owner) : m_owner(owner), m_window(std::make_unique<QWidget>())
{
    m_window->setWindowTitle(applicationTitle());
    m_window->show();
    if (!QTest::qWaitForWindowActive(m_window.get()))
        QTest::qFail("the window standing for a box did not become active", __FILE__, __LINE__);
}

WindowAbove::~WindowAbove()
{
    // Destroyed first, since it would otherwise still hold the activation being handed back.
    m_window.reset();
    returnActivation(m_owner);
    // A null or hidden owner cannot become active, so it is not waited for.
    if (m_owner && m_owner->isVisible() && !QTest::qWaitForWindowActive(m_owner->window()))
        QTest::qFail("the window did not get the activation back", __FILE__, __LINE__);
}

// QCOMPARE finds this by argument-dependent lookup; the caller frees the result with delete[].
char *toString(const BoxRecorder::Box &box)
{
    return QTest::toString(describe(box));
}
