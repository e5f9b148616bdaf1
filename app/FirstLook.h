#pragma once

#include "exercise/ExerciseFile.h"
#include "exercise/ReadingThread.h"

#include <QObject>
#include <QString>

#include <memory>

// At start, a look at the exercise file on the reading thread: when it cannot be found or
// read, or its file system does not answer, one line on stderr says so, and the operator
// learns it before the first visitor does. It asks the system about the file's name and
// never opens the file. Neither start-up nor the window waits for it.
class FirstLook : public QObject
{
public:
    explicit FirstLook(QObject *parent, const QString &driveRoot = QString());
    ~FirstLook() override;

    // What the look found: where the search for the file ended, and whether the file
    // opens. complaint() is the line that says what is wrong, or empty when all is well.
    struct Outcome
    {
        ExerciseSearch search;
        ExerciseFileText open;
    };
    static QString complaint(const Outcome &outcome);
    static QString noAnswer();

private:
    void report();

    std::shared_ptr<Outcome> m_outcome;
    std::shared_ptr<ReadingThread::Job> m_job;
};
