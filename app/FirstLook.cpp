/*
 * Runs the search for the exercise file and the probe of it as one job on the reading thread, and
 * tells the operator what is wrong. The job fills a shared Outcome; once it is done, a queued call
 * brings report() back to this object, and complaint() turns the outcome into a line or into
 * nothing. A timer runs beside the job and writes the line from noAnswer() if the job is still
 * going when it fires. A job that ends after that still reports, so both lines can appear.
 */
#include "app/FirstLook.h"

#include "base/ApplicationTitle.h"
#include "base/OperatorLine.h"
#include "base/OperatorTexts.h"
#include "base/Printable.h"
#include "base/SystemError.h"
#include "base/Texts.h"
#include "exercise/ExercisePath.h"
#include "exercise/LineStore.h"

#include <QStringList>
#include <QTimer>

#include <cstring>
#include <system_error>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif

namespace {

const QString &path()
{
    return ExercisePathAtRegistration;
}

QString seen()
{
    return operatorText(OperatorText::VisitorsWillSee, {{u"text", withFullStop(text(Text::CannotOpenFile, path()))}});
}

} // namespace

FirstLook::FirstLook(QObject *parent, const QString &driveRoot)
    : QObject(parent), m_outcome(std::make_shared<Outcome>())
{
    try {
        // The job captures the shared outcome and a copy of driveRoot, not this object, so it can
        // go on writing after the object is gone.
        m_job = ReadingThread::start([outcome = m_outcome, driveRoot] {
            outcome->search = searchExercisePath(path(), driveRoot);
            if (outcome->search.found)
                outcome->open = probeExerciseFile(*outcome->search.found);
        });
    } catch (const std::system_error &) {
        return; // the first visitor's load reports what it meets
    }
    // Queued, so report() runs from this object's event loop; a call still waiting there when the
    // object is destroyed is dropped.
    ReadingThread::whenDone(m_job, [this] { QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection); });
    QTimer::singleShot(LineStore::DefaultSilence, this, [this] {
        if (!ReadingThread::isDone(m_job))
            tellOperator(noAnswer());
    });
}

FirstLook::~FirstLook()
{
    // The job is null when its thread could not be started.
    if (m_job)
        ReadingThread::forget(m_job);
}

void FirstLook::report()
{
    const QString line = complaint(*m_outcome);
    if (!line.isEmpty())
        tellOperator(line);
}

QString FirstLook::complaint(const Outcome &outcome)
{
    const ExerciseSearch &search = outcome.search;
    if (!search.found) {
        QStringList folders;
        for (const LocalPath &folder : search.searched)
            folders << printablePath(folder);
        // An error of 0 means the system gave no reason, and the aside stays empty.
        const QString error =
            search.error != 0 ? operatorText(OperatorText::Aside, {{u"what", systemError(search.error)}}) : QString();
        return operatorText(OperatorText::ExerciseNotFound,
                            {{u"path", path()},
                             {u"missing", search.missing},
                             {u"folders", folders.join(operatorText(OperatorText::Or))},
                             {u"error", error},
                             {u"seen", seen()}});
    }
    using Stage = ExerciseFileText::Stage;
    QString why;
    switch (outcome.open.stage) {
    case Stage::None:
        // No stage failed, and the empty line keeps report() quiet.
        return {};
    case Stage::NotAFile:
        why = operatorText(OperatorText::NotARegularFile);
        break;
    case Stage::Missing:
    case Stage::Open:
    case Stage::Locked:
    case Stage::Read:
    case Stage::NoAnswer:
        why = systemError(outcome.open.error);
        break;
    }
    return operatorText(OperatorText::ExerciseUnopenable,
                        {{u"path", path()}, {u"found", printablePath(*search.found)}, {u"why", why}, {u"seen", seen()}});
}

QString FirstLook::noAnswer()
{
    // The division drops a fraction: a count of 2500 would be shown as 2.
    return operatorText(OperatorText::ExerciseSilent,
                        {{u"path", path()},
                         {u"seconds", QString::number(LineStore::DefaultSilence.count() / 1000)},
                         {u"seen", seen()}});
}
