#include "app/FirstLook.h"

#include "base/ApplicationTitle.h"
#include "base/OperatorLine.h"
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
    return QStringLiteral("; visitors will see \"%1\"").arg(withFullStop(text(Text::CannotOpenFile, path())));
}

} // namespace

FirstLook::FirstLook(QObject *parent, const QString &driveRoot)
    : QObject(parent), m_outcome(std::make_shared<Outcome>())
{
    try {
        m_job = ReadingThread::start([outcome = m_outcome, driveRoot] {
            outcome->search = searchExercisePath(path(), driveRoot);
            if (outcome->search.found)
                outcome->open = probeExerciseFile(*outcome->search.found);
        });
    } catch (const std::system_error &) {
        return; // the first visitor's load reports what it meets
    }
    ReadingThread::whenDone(m_job, [this] { QMetaObject::invokeMethod(this, [this] { report(); }, Qt::QueuedConnection); });
    QTimer::singleShot(LineStore::DefaultSilence, this, [this] {
        if (!ReadingThread::isDone(m_job))
            tellOperator(noAnswer());
    });
}

FirstLook::~FirstLook()
{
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
        QString why = QStringLiteral("no %1 in %2, in any case").arg(search.missing, folders.join(QStringLiteral(" or ")));
        if (search.error != 0)
            why += QStringLiteral(" (%1)").arg(systemError(search.error));
        return QStringLiteral("zarvento: cannot find the exercise file %1: %2%3").arg(path(), why, seen());
    }
    using Stage = ExerciseFileText::Stage;
    QString why;
    switch (outcome.open.stage) {
    case Stage::None:
        return {};
    case Stage::NotAFile:
        why = QStringLiteral("not a regular file");
        break;
    case Stage::Missing:
    case Stage::Open:
    case Stage::Locked:
    case Stage::Read:
    case Stage::NoAnswer:
        why = systemError(outcome.open.error);
        break;
    }
    return QStringLiteral("zarvento: cannot open the exercise file %1 (%2): %3%4")
        .arg(path(), printablePath(*search.found), why, seen());
}

QString FirstLook::noAnswer()
{
    return QStringLiteral("zarvento: the exercise file %1: no answer from the file system for %2 s%3")
        .arg(path())
        .arg(LineStore::DefaultSilence.count() / 1000)
        .arg(seen());
}
