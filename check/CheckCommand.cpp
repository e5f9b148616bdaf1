#include "check/CheckCommand.h"

#include "base/ApplicationTitle.h"
#include "base/Failure.h"
#include "base/Texts.h"
#include "check/ExerciseCheck.h"
#include "check/FontApplication.h"
#include "check/InTime.h"
#include "check/ReportTexts.h"
#include "exercise/ExercisePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <optional>

namespace {

using Stage = ExerciseFileText::Stage;

QString usage()
{
#ifdef Q_OS_WIN
    const ReportText where = ReportText::UsageWhereWindows;
#else
    const ReportText where = ReportText::UsageWhereLinux;
#endif
    return reportText(ReportText::Usage, {{u"where", reportText(where)}});
}

struct Command
{
    enum Action { Check, Help, Version, Wrong } action = Check;
    QString wrong;                // why the command line is wrong
    std::optional<QByteArray> file;
};

Command parse(const QList<QByteArray> &arguments)
{
    Command command;
    bool options = true;
    for (const QByteArray &argument : arguments) {
        if (options && argument == "--") {
            options = false;
        } else if (options && (argument == "-h" || argument == "--help")) {
            return {Command::Help, {}, {}};
        } else if (options && argument == "--version") {
            command.action = Command::Version;
        } else if (options && argument.startsWith('-') && argument.size() > 1) {
            return {Command::Wrong, reportText(ReportText::UnknownOption, {{u"option", printablePath(argument)}}), {}};
        } else if (command.file) {
            return {Command::Wrong, reportText(ReportText::OneFileOnly), {}};
        } else {
            command.file = argument;
        }
    }
    return command;
}

#ifndef Q_OS_WIN
// What stands at a path that is no regular file.
QString whatItIs(const QByteArray &path)
{
    struct stat info;
    if (::stat(path.constData(), &info) != 0)
        return reportText(ReportText::NotARegularFile);
    if (S_ISDIR(info.st_mode))
        return reportText(ReportText::IsAFolder);
    if (S_ISFIFO(info.st_mode))
        return reportText(ReportText::IsAFifo);
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return reportText(ReportText::IsADevice);
    return reportText(ReportText::NotARegularFile);
}

// Where a link that leads nowhere points, as the link holds it.
std::optional<QByteArray> danglingTarget(const QByteArray &path)
{
    struct stat link;
    if (::lstat(path.constData(), &link) != 0 || !S_ISLNK(link.st_mode))
        return std::nullopt;
    QByteArray target(4096, Qt::Uninitialized);
    const ssize_t length = ::readlink(path.constData(), target.data(), size_t(target.size()));
    if (length < 0)
        return std::nullopt;
    target.truncate(length);
    return target;
}

// The system refused to find or open the file: why, from its own error number.
QString whyRefused(const QByteArray &path, int error)
{
    switch (error) {
    case ENOENT:
        if (const std::optional<QByteArray> target = danglingTarget(path))
            return reportText(ReportText::DanglingLink, {{u"target", printablePath(*target)}});
        return reportText(ReportText::NoSuchFile);
    case ELOOP:
        return reportText(ReportText::LinkLoop);
    case EACCES: {
        // The search of a folder on the way, or the reading of the file itself.
        struct stat info;
        if (::stat(path.constData(), &info) != 0 && errno == EACCES)
            return reportText(ReportText::FolderNotEnterable);
        return reportText(ReportText::NotReadable);
    }
    case ENOTDIR:
        return reportText(ReportText::PathPartNotAFolder);
    case EIO:
        return reportText(ReportText::DiskError, {{u"error", namedSystemError(error)}});
    default:
        return reportText(ReportText::SystemRefused, {{u"error", namedSystemError(error)}});
    }
}
#else
QString whatItIs(const QString &)
{
    return reportText(ReportText::IsADevice);
}

// Windows refused to open the file: why, from its own error code.
QString whyRefused(const QString &path, int error)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return reportText(ReportText::IsAFolder);
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return reportText(ReportText::NoSuchFile);
    case ERROR_PATH_NOT_FOUND:
        return reportText(ReportText::FolderOnPathMissing);
    case ERROR_ACCESS_DENIED:
        return reportText(ReportText::NotReadable);
    default:
        return reportText(ReportText::WindowsRefused, {{u"error", namedSystemError(error)}});
    }
}
#endif

// Where the quiz's search for a path stopped, from the search itself.
QString whereMissing(const ExerciseSearch &search)
{
    QStringList folders;
    for (const LocalPath &folder : search.searched)
        folders << printablePath(folder);
    const QString name = printable(search.missing);
    if (folders.size() != 1)
        return reportText(ReportText::NothingNamedInAny,
                          {{u"folders", folders.join(reportText(ReportText::Nor))}, {u"name", name}});
    const QString folder = folders.first();
    if (search.error != 0) {
        switch (search.error) {
        case ENOENT:
            return reportText(ReportText::FolderMissing, {{u"folder", folder}});
        case ENOTDIR:
            return reportText(ReportText::FolderNotAFolder, {{u"folder", folder}});
        default:
            return reportText(ReportText::FolderUnreadable,
                              {{u"folder", folder}, {u"error", namedSystemError(search.error)}});
        }
    }
    return reportText(ReportText::NothingNamedInOne, {{u"folder", folder}, {u"name", name}});
}

// The file to check, as the quiz or the operator names it, and what its load gave.
struct Load
{
    QString named;                // the path as the quiz writes it, or the operator's file
    bool quizFile = false;        // the file the quiz reads, not one the operator named
    bool quizPath = false;        // named on the quiz's drive, found by the quiz's search
    LocalPath given;              // the operator's file, as given
    std::optional<LocalPath> local; // the file it leads to
    QList<LocalPath> others;      // files that answer to the same name, which the quiz never reads
    bool read = false;
    QString why;                  // why it cannot be read
    ExerciseCheck check;
};

QString explain(const LineStore &store, const Load &load, const ExerciseSearch &search)
{
    const LineStore::OpenFailure &failure = store.lastOpenFailure();
    // The file was found by the search, or named by the operator; one that went away between
    // the two looks has no place to look at.
    if (!load.local && failure.stage != Stage::Missing)
        return reportText(ReportText::VanishedWhileRead);
    switch (failure.stage) {
    case Stage::Missing:
        return whereMissing(search);
    case Stage::NotAFile:
        return whatItIs(*load.local);
    case Stage::Locked:
#ifdef Q_OS_WIN
        return reportText(ReportText::HeldOpen);
#else
        return reportText(ReportText::HeldOpenAndLocked);
#endif
    case Stage::Read:
        return reportText(ReportText::ReadFailed, {{u"error", namedSystemError(failure.error)}});
    case Stage::NoAnswer:
        return reportText(ReportText::FileSystemSilent,
                          {{u"seconds", QString::number(LineStore::DefaultSilence.count() / 1000)}});
    case Stage::Open:
        if (failure.error != 0)
            return whyRefused(*load.local, failure.error);
        break;
    case Stage::None:
        break;
    }
    return reportText(ReportText::NotLetIn);
}

// Said where the file system has not answered a look in time.
QString noAnswer()
{
    return reportText(ReportText::NoAnswerInTime, {{u"seconds", QString::number(LineStore::DefaultSilence.count() / 1000)}});
}

Load loadAndCheck(Load load, const QString &driveRoot)
{
    LineStore store(LineStore::DefaultCapacity, driveRoot);
    ExerciseSearch search;
    if (load.quizPath) {
        struct Searched
        {
            ExerciseSearch search;
            QList<LocalPath> every;
        };
        const std::optional<Searched> searched = inTime<Searched>([named = load.named, driveRoot] {
            return Searched{searchExercisePath(named, driveRoot), everyExercisePath(named, driveRoot)};
        });
        if (!searched) {
            load.why = noAnswer();
            return load;
        }
        search = searched->search;
        load.local = search.found;
        load.others = searched->every.mid(1);
    } else {
        load.local = load.given;
    }
    try {
        if (load.quizPath)
            store.load(load.named);
        else
            store.loadLocalFile(load.given);
        load.read = true;
        load.check = checkStore(store);
    } catch (const EInvalidOperation &) {
        load.read = true;
        load.check = ExerciseCheck::tooLarge(LineStore::DefaultCapacity);
    } catch (const EFOpenError &) {
        load.why = explain(store, load, search);
    } catch (const EOutOfMemory &) {
        load.why = reportText(ReportText::NoMemory);
    }
    return load;
}

QString describe(const Load &load)
{
    if (!load.local)
        return load.quizPath ? printable(load.named) : printablePath(load.given);
    const QString local = printablePath(*load.local);
    return load.quizPath ? reportText(ReportText::FoundAs, {{u"file", local}, {u"named", printable(load.named)}}) : local;
}

void printFile(const Load &load, QTextStream &out)
{
    out << reportText(ReportText::FileHeading, {{u"file", describe(load)}});
    if (load.check.findings.isEmpty() || load.check.findings.first().problem != ExerciseCheck::Problem::TooLarge)
        out << reportText(ReportText::TextLines, {{u"lines", linesWord(load.check.lineCount)}});
}

void printArgument(const ExerciseCheck::Argument &argument, QTextStream &out)
{
    const int first = argument.lines.first().number;
    const int last = argument.lines.last().number;
    out << reportText(ReportText::ArgumentHeading, {{u"n", QString::number(argument.n)},
                                                     {u"first", QString::number(first)},
                                                     {u"last", QString::number(last)},
                                                     {u"firstInEditor", QString::number(first + 1)},
                                                     {u"lastInEditor", QString::number(last + 1)}});
    for (const ExerciseCheck::Line &line : argument.lines) {
        const QString shown = !line.present          ? reportText(ReportText::MissingLine)
                              : line.shown.isEmpty() ? reportText(ReportText::BlankLine)
                                                     : printable(line.shown);
        // The numbers stand in columns four wide, so that the lines start one under the other.
        out << reportText(ReportText::NumberedLine, {{u"number", QString::number(line.number).rightJustified(4)},
                                                     {u"inEditor", QString::number(line.number + 1).rightJustified(4)},
                                                     {u"line", shown}});
    }
}

void printArguments(const Load &load, QTextStream &out)
{
    out << reportText(ReportText::LinesNumbered);
    for (const ExerciseCheck::Argument &argument : load.check.arguments)
        printArgument(argument, out);
}

void printWarnings(const QStringList &warnings, QTextStream &out)
{
    if (warnings.isEmpty()) {
        out << reportText(ReportText::NoProblem);
        return;
    }
    out << reportText(ReportText::WarningsHeading);
    for (const QString &warning : warnings)
        out << reportText(ReportText::Warning, {{u"warning", warning}});
    out << (warnings.size() == 1 ? reportText(ReportText::OneWarning)
                                 : reportText(ReportText::Warnings, {{u"count", QString::number(warnings.size())}}));
}

// More than one file answers to the quiz's name: it reads the first the search finds, and
// the operator may be editing another.
QString othersWarning(const Load &load)
{
    QStringList others;
    for (const LocalPath &other : load.others)
        others << printablePath(other);
    return reportText(ReportText::OthersAnswer,
                      {{u"others", others.join(reportText(ReportText::And))},
                       {u"answer", reportText(others.size() == 1 ? ReportText::OneAnswers : ReportText::SeveralAnswer)},
                       {u"name", printable(load.named)},
                       {u"file", printablePath(*load.local)}});
}

int report(const Load &load, QTextStream &out, QTextStream &err)
{
    if (!load.read) {
        err << reportText(ReportText::Unreadable, {{u"file", describe(load)}, {u"why", load.why}});
        if (load.quizFile)
            err << reportText(ReportText::QuizWillShow,
                              {{u"atStart", withFullStop(text(Text::CannotOpenFile, ExercisePathAtRegistration))},
                               {u"afterAnswer", withFullStop(text(Text::CannotOpenFile, ExercisePathAtAnswers))}});
        if (!load.others.isEmpty())
            err << ' ' << othersWarning(load);
        err << '\n';
        return CheckExit::Unreadable;
    }
    QStringList warnings;
    if (!load.others.isEmpty())
        warnings << othersWarning(load);
    for (const ExerciseCheck::Finding &finding : load.check.findings)
        warnings << finding.message;

    printFile(load, out);
    if (load.check.findings.isEmpty() || load.check.findings.first().problem != ExerciseCheck::Problem::TooLarge)
        printArguments(load, out);
    printWarnings(warnings, out);
    return warnings.isEmpty() ? CheckExit::Clean : CheckExit::Warnings;
}

} // namespace

int runCheck(const QList<QByteArray> &arguments, QTextStream &out, QTextStream &err, const QString &driveRoot)
{
    const Command command = parse(arguments);
    switch (command.action) {
    case Command::Help:
        out << usage();
        return CheckExit::Clean;
    case Command::Version:
        out << reportText(ReportText::Version, {{u"version", QStringLiteral(ZARVENTO_VERSION)}});
        return CheckExit::Clean;
    case Command::Wrong:
        err << reportText(ReportText::WrongCommand, {{u"why", command.wrong}}) << usage();
        return CheckExit::Usage;
    case Command::Check:
        break;
    }

    // Qt and fontconfig read their settings in the home as the font application starts: a
    // home that does not answer is said so in time instead.
    const QString home = driveRoot.isEmpty() ? QDir::homePath() : driveRoot;
    if (!answersInTime(home)) {
        err << reportText(ReportText::HomeSilent, {{u"folder", printable(home)}, {u"why", noAnswer()}});
        return CheckExit::Unreadable;
    }
    const std::unique_ptr<QGuiApplication> fonts = makeFontApplication();
    Load load;
    if (command.file) {
        // A path on the drive "c:" is the quiz's way of naming a file, written as text.
        const QString asText = QString::fromUtf8(*command.file);
        load.quizPath = isOnExerciseDrive(asText);
        load.named = load.quizPath ? asText : QString();
#ifdef Q_OS_WIN
        load.given = asText;
#else
        load.given = *command.file;
#endif
    } else {
        // Both of the quiz's spellings lead to the same file, by the same search.
        load.named = ExercisePathAtRegistration;
        load.quizPath = true;
        load.quizFile = true;
    }
    return report(loadAndCheck(load, driveRoot), out, err);
}
