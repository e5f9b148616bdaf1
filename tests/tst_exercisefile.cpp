#include "base/Failure.h"
#include "exercise/ExercisePath.h"
#include "exercise/LineStore.h"
#include "support/LongFile.h"
#include "support/StalledFileSystem.h"
#include "support/WaitClock.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#else
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

// Loading the exercise file from disk: where "c:\zarvento\Exer.txt" is found, what a load
// does with hostile files and with a file system that does not answer, and that every
// failed load leaves the store as it was. A temporary folder stands for the drive "c:".
// Fixture bytes are escaped literals. The tables run on Linux and on Windows, each with
// the rows that its file system can show.
class TestExerciseFile : public QObject
{
    Q_OBJECT

private slots:
    void init();

#ifndef Q_OS_WIN
    // Windows itself finds a path without regard to case, from its own drive.
    void resolvesPath_data();
    void resolvesPath();
    void emptyRootIsHomeFolder();
    void homeOfAnyBytes_data();
    void homeOfAnyBytes();
#endif

    void failsToOpen_data();
    void failsToOpen();
#ifndef Q_OS_WIN
    // Links, devices, modes and /proc: what Linux can put where the file should be.
    void linksToWhatIsNoExerciseFile_data();
    void linksToWhatIsNoExerciseFile();
    void unreadableThenReadable();
    void loadsFileLongerThanItsSize();
#endif
    void refusesTextOverCapacity_data();
    void refusesTextOverCapacity();
    void holdsOneGibibyte_data();
    void holdsOneGibibyte();

    void loadsFileWithDifferentCase();
    void seesFileReplacedBetweenLoads();
    void releasesFileAfterEveryLoad();
    void sampleFileHoldsFiveArguments();

    void stalledReadFailsAsACannotOpen();
    void readThatNeverEndsCostsOneThread();
    void slowFileSystemIsWaitedFor_data();
    void slowFileSystemIsWaitedFor();
    void comparesOnlyWhatCouldMatch();

private:
    QString write(const QString &relativePath, const QByteArray &bytes);
    LineStore loadedStore(qint64 capacity = LineStore::DefaultCapacity);
    void verifyKept(const LineStore &store);

    std::unique_ptr<QTemporaryDir> m_root;
};

namespace {

const QString registrationPath = QStringLiteral("c:\\zarvento\\Exer.txt");
const QString answerPath = QStringLiteral("c:\\Zarvento\\Exer.txt");
// Small enough for the smallest capacity used below.
const QByteArray keptText("k0\r\nk1\r\n");

#ifdef Q_OS_WIN
// The file held open by someone else: through a second handle of this process, which the
// share mode treats as a stranger, allowing others read and write access, or nothing.
class HeldFile
{
public:
    HeldFile(const QString &path, bool sharesAll)
    {
        const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
        const DWORD share = sharesAll ? FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE : 0;
        m_handle = ::CreateFileW(name.c_str(), GENERIC_READ, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                 nullptr);
    }
    ~HeldFile()
    {
        if (m_handle != INVALID_HANDLE_VALUE)
            ::CloseHandle(m_handle);
    }
    bool held() const { return m_handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE m_handle = INVALID_HANDLE_VALUE;
};

// Nobody holds the file: an open that shares nothing succeeds.
bool openableAlone(const QString &path)
{
    const std::wstring name = QDir::toNativeSeparators(path).toStdWString();
    const HANDLE handle = ::CreateFileW(name.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                       nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return false;
    ::CloseHandle(handle);
    return true;
}
#else
// A lock on the file held elsewhere for as long as this object lives: by another process
// when forked, else through a second open of the file, which flock treats as a stranger.
class HeldFile
{
public:
    HeldFile(const QString &path, bool otherProcess)
    {
        const QByteArray name = QFile::encodeName(path);
        if (!otherProcess) {
            m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
            m_held = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
            return;
        }
        int ready[2], release[2];
        if (::pipe2(ready, O_CLOEXEC) != 0 || ::pipe2(release, O_CLOEXEC) != 0)
            return;
        m_child = ::fork();
        if (m_child == 0) {
            ::close(ready[0]);
            ::close(release[1]);
            const int fd = ::open(name.constData(), O_RDONLY);
            const char ok = (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0) ? 1 : 0;
            (void)!::write(ready[1], &ok, 1);
            char c;
            (void)!::read(release[0], &c, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        m_release = release[1];
        char ok = 0;
        m_held = m_child > 0 && ::read(ready[0], &ok, 1) == 1 && ok == 1;
        ::close(ready[0]);
    }

    ~HeldFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_release >= 0)
            ::close(m_release); // the child reads end of file and exits
        if (m_child > 0)
            ::waitpid(m_child, nullptr, 0);
    }

    bool held() const { return m_held; }

private:
    int m_fd = -1;
    int m_release = -1;
    pid_t m_child = -1;
    bool m_held = false;
};

// Runs `check` as a user without privileges, as the program runs at an event, and returns
// what it says (empty: all is well). Where the test runs as root, as in CI, that is a child
// process that gives root up for the user nobody, with `folder` and all in it handed over.
QString asUnprivilegedUser(const QString &folder, const std::function<QString()> &check)
{
    if (::geteuid() != 0)
        return check();
    constexpr uid_t Nobody = 65534;
    QStringList paths{folder};
    for (QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        paths << it.next();
    for (const QString &path : paths) {
        if (::lchown(QFile::encodeName(path).constData(), Nobody, Nobody) != 0)
            return QStringLiteral("cannot hand %1 to nobody").arg(path);
    }
    int said[2];
    if (::pipe2(said, O_CLOEXEC) != 0)
        return QStringLiteral("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(said[0]);
        QByteArray words;
        if (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0 || ::geteuid() == 0)
            words = "cannot give root up";
        else
            words = check().toUtf8();
        (void)!::write(said[1], words.constData(), size_t(words.size()));
        ::_exit(0);
    }
    ::close(said[1]);
    QByteArray words;
    char buffer[512];
    for (ssize_t got; (got = ::read(said[0], buffer, sizeof buffer)) > 0;)
        words.append(buffer, got);
    ::close(said[0]);
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return QStringLiteral("the unprivileged process did not end well");
    return QString::fromUtf8(words);
}

// How many of this process's descriptors are open on the file. Not a count of them all: a
// reading thread left behind by an earlier test may open or close its own meanwhile.
int descriptorsOn(const QString &path)
{
    const QString file = QFileInfo(path).canonicalFilePath();
    int count = 0;
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::Files | QDir::System))
        count += QFileInfo(fds.filePath(fd)).symLinkTarget() == file;
    return count;
}

// Nobody holds the lock: another program can take it at once.
bool openableAlone(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    ::close(fd);
    return locked;
}
#endif

} // namespace

void TestExerciseFile::init()
{
    m_root = std::make_unique<QTemporaryDir>();
    QVERIFY(m_root->isValid());
}

QString TestExerciseFile::write(const QString &relativePath, const QByteArray &bytes)
{
    const QString path = m_root->filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture %s", qPrintable(path));
    return path;
}

// A store that already holds a text of its own, so a failed load can be seen to keep it.
LineStore TestExerciseFile::loadedStore(qint64 capacity)
{
    LineStore store(capacity, m_root->path());
    store.loadBytes(keptText);
    return store;
}

void TestExerciseFile::verifyKept(const LineStore &store)
{
    QCOMPARE(store.lineCount(), 3);
    QCOMPARE(store.line(0), QStringLiteral("k0"));
    QCOMPARE(store.line(1), QStringLiteral("k1"));
    QCOMPARE(store.line(2), QString());
}

#ifndef Q_OS_WIN
// Both spellings, and any other, lead to the same file by one rule: each part is matched
// without regard to case, and among several matches the first in byte order (capitals
// first) through which the rest of the path is found.
void TestExerciseFile::resolvesPath_data()
{
    QTest::addColumn<QStringList>("files"); // a name ending in "/" is an empty folder
    QTest::addColumn<QString>("windowsPath");
    QTest::addColumn<QString>("expected"); // relative to the root; empty: not found

    QTest::newRow("exact spelling") << QStringList{"zarvento/Exer.txt"} << registrationPath
                                    << "zarvento/Exer.txt";
    QTest::newRow("folder and file differ in case")
        << QStringList{"Zarvento/exer.TXT"} << registrationPath << "Zarvento/exer.TXT";
    QTest::newRow("answer handling's spelling")
        << QStringList{"zarvento/Exer.txt"} << answerPath << "zarvento/Exer.txt";
    QTest::newRow("both folders hold the file: capitals first, at the registration")
        << QStringList{"Zarvento/Exer.txt", "zarvento/Exer.txt"} << registrationPath << "Zarvento/Exer.txt";
    QTest::newRow("both folders hold the file: capitals first, at the answers")
        << QStringList{"Zarvento/Exer.txt", "zarvento/Exer.txt"} << answerPath << "Zarvento/Exer.txt";
    QTest::newRow("an empty folder first in byte order is passed over")
        << QStringList{"Zarvento/", "zarvento/Exer.txt"} << answerPath << "zarvento/Exer.txt";
    QTest::newRow("a folder holding other files is passed over")
        << QStringList{"ZARVENTO/notas.txt", "zarvento/Exer.txt"} << registrationPath << "zarvento/Exer.txt";
    QTest::newRow("a file where the first folder would be is passed over")
        << QStringList{"ZARVENTO", "zarvento/Exer.txt"} << answerPath << "zarvento/Exer.txt";
    QTest::newRow("first case match in sorted order")
        << QStringList{"zarvento/exer.txt", "zarvento/EXER.TXT", "zarvento/Exer.TXT"}
        << registrationPath << "zarvento/EXER.TXT";
    QTest::newRow("drive letter in upper case, forward slashes")
        << QStringList{"zarvento/Exer.txt"} << "C:/zarvento/Exer.txt" << "zarvento/Exer.txt";
    QTest::newRow("doubled separators") << QStringList{"zarvento/Exer.txt"}
                                        << "c:\\\\zarvento\\\\Exer.txt" << "zarvento/Exer.txt";
    QTest::newRow("dot-dot stops at the drive root")
        << QStringList{"zarvento/Exer.txt"} << "c:\\..\\..\\zarvento\\.\\Exer.txt"
        << "zarvento/Exer.txt";
    QTest::newRow("missing folder") << QStringList{"outro/Exer.txt"} << registrationPath << "";
    QTest::newRow("missing file") << QStringList{"zarvento/Exer.bak"} << registrationPath << "";
    QTest::newRow("both folders, neither holds the file")
        << QStringList{"Zarvento/", "zarvento/Exer.bak"} << answerPath << "";
    QTest::newRow("name that only starts alike")
        << QStringList{"zarvento/Exer.txt.old"} << registrationPath << "";
    QTest::newRow("another drive") << QStringList{"zarvento/Exer.txt"} << "d:\\zarvento\\Exer.txt"
                                   << "";
    QTest::newRow("no drive") << QStringList{"zarvento/Exer.txt"} << "\\zarvento\\Exer.txt" << "";
}

void TestExerciseFile::resolvesPath()
{
    QFETCH(QStringList, files);
    QFETCH(QString, windowsPath);
    QFETCH(QString, expected);

    for (const QString &file : std::as_const(files)) {
        if (file.endsWith(u'/'))
            QVERIFY(QDir(m_root->path()).mkpath(file));
        else
            write(file, "x");
    }
    const std::optional<LocalPath> resolved = searchExercisePath(windowsPath, m_root->path()).found;
    // The rule never looks at the spelling: the path in capitals leads to the same place.
    QCOMPARE(searchExercisePath(windowsPath.toUpper(), m_root->path()).found, resolved);
    if (expected.isEmpty()) {
        QVERIFY2(!resolved, resolved.value_or(QByteArray()).constData());
        return;
    }
    QVERIFY(resolved);
    QCOMPARE(*resolved, QFile::encodeName(m_root->filePath(expected)));
}

void TestExerciseFile::emptyRootIsHomeFolder()
{
    write("Zarvento/Exer.txt", "em casa\r\n");
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(m_root->path()));
    LineStore store;
    try {
        store.load(registrationPath);
    } catch (const Failure &failure) {
        qputenv("HOME", home);
        QFAIL(qPrintable(failure.message()));
    }
    qputenv("HOME", home);
    QCOMPARE(store.line(0), QStringLiteral("em casa"));
}

// HOME as the system hands it over, any bytes: the file below it is found and read.
void TestExerciseFile::homeOfAnyBytes_data()
{
    QTest::addColumn<QByteArray>("home"); // a folder's name under the root
    QTest::newRow("Latin-1 letter") << QByteArray("h\xE9me");
    QTest::newRow("UTF-8 letter") << QByteArray("h\xC3\xA9me");
    QTest::newRow("bytes that are no text") << QByteArray("\xFF\xFE\x80");
    QTest::newRow("tab and line break") << QByteArray("a\tb\nc");
}

void TestExerciseFile::homeOfAnyBytes()
{
    QFETCH(QByteArray, home);
    const QByteArray folder = QFile::encodeName(m_root->path()) + '/' + home;
    QVERIFY(::mkdir(folder.constData(), 0700) == 0 && ::mkdir(folder + "/Zarvento", 0700) == 0);
    const int fd = ::open(folder + "/Zarvento/exer.txt", O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    QVERIFY(fd >= 0);
    QCOMPARE(::write(fd, "t\xEDtulo\r\nArgumento 1\r\n", 20), ssize_t(20));
    ::close(fd);

    const QByteArray before = qgetenv("HOME");
    qputenv("HOME", folder);
    QCOMPARE(searchExercisePath(registrationPath).found, std::optional<LocalPath>(folder + "/Zarvento/exer.txt"));
    LineStore store;
    QString failed;
    try {
        store.load(answerPath);
    } catch (const Failure &failure) {
        failed = failure.message();
    }
    qputenv("HOME", before);
    QCOMPARE(failed, QString());
    QCOMPARE(store.line(1), QStringLiteral("Argumento 1"));
}

#endif

enum class Obstacle { MissingFolder, MissingFile, Directory, FolderIsAFile, NameWindowsRefuses, Fifo, Device,
                      LockedHere, LockedByOtherProcess, Unreadable, DanglingLink, ReservedDeviceName,
                      HeldSharingNothing, HeldSharingAll };
Q_DECLARE_METATYPE(Obstacle)

namespace {
enum System { Linux = 1, Windows = 2, Both = Linux | Windows };
#ifdef Q_OS_WIN
constexpr System ThisSystem = Windows;
#else
constexpr System ThisSystem = Linux;
#endif
} // namespace

void TestExerciseFile::failsToOpen_data()
{
    QTest::addColumn<Obstacle>("obstacle");
    QTest::addColumn<QString>("windowsPath");

    const auto row = [](System where, const char *name, Obstacle obstacle, const QString &path) {
        if (where & ThisSystem)
            QTest::newRow(name) << obstacle << path;
    };
    row(Both, "missing folder", Obstacle::MissingFolder, registrationPath);
    row(Both, "missing file", Obstacle::MissingFile, answerPath);
    row(Both, "directory at the path", Obstacle::Directory, registrationPath);
    row(Both, "a file where the folder should be", Obstacle::FolderIsAFile, answerPath);
    row(Both, "a name Windows refuses", Obstacle::NameWindowsRefuses, QStringLiteral("c:\\zarvento\\Ex<e>r|.txt"));
    row(Linux, "fifo at the path", Obstacle::Fifo, answerPath);
    row(Linux, "link to an endless device", Obstacle::Device, registrationPath);
    row(Linux, "locked through another open", Obstacle::LockedHere, answerPath);
    row(Linux, "locked by another process", Obstacle::LockedByOtherProcess, registrationPath);
    row(Linux, "unreadable", Obstacle::Unreadable, answerPath);
    row(Linux, "dangling link", Obstacle::DanglingLink, registrationPath);
    row(Windows, "a device's reserved name", Obstacle::ReservedDeviceName, QStringLiteral("c:\\zarvento\\NUL"));
    row(Windows, "held open, sharing nothing", Obstacle::HeldSharingNothing, registrationPath);
    row(Windows, "held open, sharing reading and writing", Obstacle::HeldSharingAll, answerPath);
}

void TestExerciseFile::failsToOpen()
{
    QFETCH(Obstacle, obstacle);
    QFETCH(QString, windowsPath);

    const QString target = m_root->filePath("zarvento/Exer.txt");
    std::unique_ptr<HeldFile> held;
    switch (obstacle) {
    case Obstacle::MissingFolder:
        break;
    case Obstacle::MissingFile:
        write("zarvento/Exer.bak", "x");
        break;
    case Obstacle::Directory:
        QVERIFY(QDir().mkpath(target));
        break;
    case Obstacle::FolderIsAFile:
        write("zarvento", "x");
        break;
    case Obstacle::NameWindowsRefuses:
        write("zarvento/Exer.txt", "a\r\n");
        break;
    case Obstacle::ReservedDeviceName:
        write("zarvento/Exer.txt", "a\r\n");
        break;
#ifdef Q_OS_WIN
    case Obstacle::HeldSharingNothing:
    case Obstacle::HeldSharingAll:
        write("zarvento/Exer.txt", "a\r\n");
        held = std::make_unique<HeldFile>(target, obstacle == Obstacle::HeldSharingAll);
        QVERIFY(held->held());
        break;
    default:
        QFAIL("a row for another system");
#else
    case Obstacle::Fifo:
        QVERIFY(QDir().mkpath(m_root->filePath("zarvento")));
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0644), 0);
        break;
    case Obstacle::Device:
        QVERIFY(QDir().mkpath(m_root->filePath("zarvento")));
        QVERIFY(QFile::link(QStringLiteral("/dev/zero"), target));
        break;
    case Obstacle::LockedHere:
    case Obstacle::LockedByOtherProcess:
        write("zarvento/Exer.txt", "a\r\n");
        held = std::make_unique<HeldFile>(target, obstacle == Obstacle::LockedByOtherProcess);
        QVERIFY(held->held());
        break;
    case Obstacle::Unreadable:
        write("zarvento/Exer.txt", "a\r\n");
        QVERIFY(QFile::setPermissions(target, QFileDevice::WriteOwner));
        break;
    case Obstacle::DanglingLink:
        QVERIFY(QDir().mkpath(m_root->filePath("zarvento")));
        QVERIFY(QFile::link(m_root->filePath("zarvento/gone.txt"), target));
        break;
    default:
        QFAIL("a row for another system");
#endif
    }

    LineStore store = loadedStore();
    const auto load = [&]() -> QString {
        try {
            store.load(windowsPath);
            return QStringLiteral("the load succeeded");
        } catch (const EFOpenError &failure) {
            if (failure.message() != QStringLiteral("Cannot open file ") + windowsPath)
                return QStringLiteral("the load failed with: ") + failure.message();
        }
        if (store.lineCount() != 3 || store.line(0) != QLatin1String("k0") || store.line(1) != QLatin1String("k1"))
            return QStringLiteral("the store did not keep what it held");
        return {};
    };
#ifdef Q_OS_WIN
    const QString fault = load();
#else
    // Root reads every file: an unreadable one is tried as a user without privileges.
    const QString fault = obstacle == Obstacle::Unreadable ? asUnprivilegedUser(m_root->path(), load) : load();
#endif
    QVERIFY2(fault.isEmpty(), qPrintable(fault));
}

#ifndef Q_OS_WIN
// The exercise file as a link to what is no text: it never blocks, never reads without
// end, and fails like a missing file or, for what looks like a huge file, like one that
// is too large (the store's capacity is small here, so nothing is read for long).
void TestExerciseFile::linksToWhatIsNoExerciseFile_data()
{
    QTest::addColumn<QString>("linkTarget"); // relative: inside the zarvento folder
    QTest::addColumn<bool>("mayBeTooLarge");
    QTest::newRow("/dev/zero") << "/dev/zero" << false;
    QTest::newRow("/dev/urandom") << "/dev/urandom" << false;
    QTest::newRow("/proc/self/mem") << "/proc/self/mem" << true;
    QTest::newRow("/proc/kcore") << "/proc/kcore" << true;
    QTest::newRow("a loop onto itself") << "Exer.txt" << false;
    QTest::newRow("a loop of two") << "other.txt" << false;
}

void TestExerciseFile::linksToWhatIsNoExerciseFile()
{
    QFETCH(QString, linkTarget);
    QFETCH(bool, mayBeTooLarge);
    if (linkTarget.startsWith(u'/') && !QFileInfo::exists(linkTarget))
        QSKIP("not on this system");
    const QString folder = m_root->filePath("zarvento");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QFile::link(linkTarget, folder + QStringLiteral("/Exer.txt")));
    if (linkTarget == QLatin1String("other.txt"))
        QVERIFY(QFile::link(QStringLiteral("Exer.txt"), folder + QStringLiteral("/other.txt")));

    LineStore store = loadedStore(8);
    try {
        store.load(registrationPath);
        QFAIL("the load succeeded");
    } catch (const EFOpenError &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Cannot open file ") + registrationPath);
    } catch (const EInvalidOperation &failure) {
        QVERIFY2(mayBeTooLarge, "refused as too large");
        QCOMPARE(failure.message(), QStringLiteral("Text exceeds memo capacity"));
    }
    verifyKept(store);
}

// Mode 000 keeps the file from anyone but root; made readable again, it loads.
void TestExerciseFile::unreadableThenReadable()
{
    const QString path = write("zarvento/Exer.txt", "a\r\nb\r\n");
    QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions()));
    LineStore store = loadedStore();
    bool opened = true;
    try {
        store.load(answerPath);
    } catch (const EFOpenError &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Cannot open file ") + answerPath);
        opened = false;
    }
    QCOMPARE(opened, ::geteuid() == 0);
    if (!opened)
        verifyKept(store);

    QVERIFY(QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                            | QFileDevice::ReadOther));
    store.load(answerPath);
    QCOMPARE(store.lineCount(), 3); // "a", "b", and the empty line after the last break
    QCOMPARE(store.line(1), QStringLiteral("b"));
}

void TestExerciseFile::loadsFileLongerThanItsSize()
{
    // /proc/self/status is a regular file whose size reads as 0: only the bytes read count.
    QVERIFY(QDir().mkpath(m_root->filePath("zarvento")));
    QVERIFY(QFile::link(QStringLiteral("/proc/self/status"), m_root->filePath("zarvento/Exer.txt")));
    LineStore store(LineStore::DefaultCapacity, m_root->path());
    store.load(registrationPath);
    QVERIFY2(store.line(0).startsWith(QStringLiteral("Name:")), qPrintable(store.line(0)));
    QVERIFY(store.lineCount() > 10);
}

#endif

enum class Content { Bytes, GrowingFile };
Q_DECLARE_METATYPE(Content)

void TestExerciseFile::refusesTextOverCapacity_data()
{
    QTest::addColumn<qint64>("capacity");
    QTest::addColumn<Content>("content");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("fits");

    QTest::newRow("one byte over") << qint64(8) << Content::Bytes << QByteArray("123456789") << false;
    QTest::newRow("exactly the capacity") << qint64(8) << Content::Bytes << QByteArray("12345678")
                                          << true;
    QTest::newRow("lone breaks grow into crlf") << qint64(8) << Content::Bytes
                                                << QByteArray("a\nb\nc\nd") << false;
    QTest::newRow("nul ends the text before the capacity")
        << qint64(8) << Content::Bytes << QByteArray("1234\0" "5678901234567890", 21) << true;
    QTest::newRow("large file, nul at the start")
        << qint64(8) << Content::Bytes << QByteArray(1, '\0') + QByteArray(3 << 20, 'x') << true;
    QTest::newRow("large file, no nul")
        << qint64(1 << 20) << Content::Bytes << QByteArray(3 << 20, 'x') << false;
#ifndef Q_OS_WIN
    // A file under /proc reports the size 0 and then delivers more.
    QTest::newRow("file longer than its size says") << qint64(16) << Content::GrowingFile
                                                    << QByteArray() << false;
#endif
}

void TestExerciseFile::refusesTextOverCapacity()
{
    QFETCH(qint64, capacity);
    QFETCH(Content, content);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, fits);

    if (content == Content::GrowingFile) {
        QVERIFY(QDir().mkpath(m_root->filePath("zarvento")));
        QVERIFY(QFile::link(QStringLiteral("/proc/self/status"), m_root->filePath("zarvento/Exer.txt")));
    } else {
        write("zarvento/Exer.txt", bytes);
    }

    LineStore store = loadedStore(capacity);
    if (fits) {
        store.load(registrationPath);
        LineStore unlimited;
        unlimited.loadBytes(bytes);
        QCOMPARE(store.lineCount(), unlimited.lineCount());
        QCOMPARE(store.line(0), unlimited.line(0));
        return;
    }
    try {
        store.load(registrationPath);
        QFAIL("the load succeeded");
    } catch (const EInvalidOperation &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Text exceeds memo capacity"));
    }
    verifyKept(store);
}

void TestExerciseFile::holdsOneGibibyte_data()
{
    QTest::addColumn<qint64>("length");
    QTest::addColumn<QByteArray>("pattern");
    QTest::addColumn<bool>("fits");

    // The store the window reads holds 1 GiB of text, counted as the text stands with its
    // breaks as CR LF; a file larger than that is refused as too large.
    constexpr qint64 Capacity = 1073741824;
    QTest::newRow("exactly the capacity") << Capacity << QByteArray("x") << true;
    QTest::newRow("one byte over") << Capacity + 1 << QByteArray("x") << false;
    QTest::newRow("CR LF pairs up to the capacity") << Capacity << QByteArray("\r\n") << true;
    QTest::newRow("CR LF pairs and one byte over") << Capacity + 1 << QByteArray("\r\n") << false;
}

// Through the store as the window makes it and the reader the program uses, with a file that
// says it is far larger and then ends where the row says: its text is either refused, or taken
// to be kept, when the stand-in fails the second read it would take.
void TestExerciseFile::holdsOneGibibyte()
{
    QFETCH(qint64, length);
    QFETCH(QByteArray, pattern);
    QFETCH(bool, fits);

    LineStore store;
    const WaitClock clock; // stands still: the read's pace is no matter here
    store.setWait(LineStore::DefaultSilence, clock.now());
    store.setFileSystem([=](const LineStore::FileRequest &request) {
        LongFile file(qint64(1) << 33, length, pattern);
        request.answered();
        return readExerciseText(file, request.capacity, request.held, request.answered);
    });
    try {
        store.load(registrationPath);
        QFAIL("the load succeeded");
    } catch (const EFOpenError &) {
        QVERIFY2(fits, "the text was taken to be kept");
        QCOMPARE(store.lastOpenFailure().stage, ExerciseFileText::Stage::Read);
        QCOMPARE(store.lastOpenFailure().error, LongFile::KeptError);
    } catch (const EInvalidOperation &failure) {
        QVERIFY2(!fits, "the text was refused as too large");
        QCOMPARE(failure.message(), QStringLiteral("Text exceeds memo capacity"));
    }
}

void TestExerciseFile::loadsFileWithDifferentCase()
{
    write("ZARVENTO/exer.TXT", "T\xedtulo\r\nArgumento 1\nSe a teoria \xe9 verdadeira,\r");
    LineStore store(LineStore::DefaultCapacity, m_root->path());
    store.load(registrationPath);
    QCOMPARE(store.lineCount(), 4);
    QCOMPARE(store.line(0), QStringLiteral(u"Título"));
    QCOMPARE(store.line(1), QStringLiteral("Argumento 1"));
    QCOMPARE(store.line(2), QStringLiteral(u"Se a teoria é verdadeira,"));
    QCOMPARE(store.line(3), QString());
    QCOMPARE(store.line(4), QString());
}

void TestExerciseFile::seesFileReplacedBetweenLoads()
{
    const QString path = write("zarvento/Exer.txt", "primeiro\r\nA\r\nB\r\nC\r\nD\r\nE\r\n");
    LineStore store(LineStore::DefaultCapacity, m_root->path());
    store.load(registrationPath);
    QCOMPARE(store.line(1), QStringLiteral("A"));
    QCOMPARE(store.line(5), QStringLiteral("E"));

    // Saved the way editors save: a new file renamed over the old one.
    QSaveFile replacement(path);
    QVERIFY(replacement.open(QIODevice::WriteOnly));
    replacement.write("segundo\nX\nY");
    QVERIFY(replacement.commit());
    store.load(answerPath);
    QCOMPARE(store.lineCount(), 3);
    QCOMPARE(store.line(1), QStringLiteral("X"));
    QCOMPARE(store.line(2), QStringLiteral("Y"));
    QCOMPARE(store.line(5), QString());

    // Cut short in place.
    write("zarvento/Exer.txt", "terceiro");
    store.load(answerPath);
    QCOMPARE(store.lineCount(), 1);
    QCOMPARE(store.line(0), QStringLiteral("terceiro"));
    QCOMPARE(store.line(1), QString());
}

void TestExerciseFile::releasesFileAfterEveryLoad()
{
    const QString path = write("zarvento/Exer.txt", "a\nb\nc\nd\ne\n");
    LineStore roomy(LineStore::DefaultCapacity, m_root->path());
    roomy.load(registrationPath);
    LineStore tight(4, m_root->path());
    QVERIFY_THROWS_EXCEPTION(EInvalidOperation, tight.load(registrationPath));
#ifndef Q_OS_WIN
    QCOMPARE(descriptorsOn(path), 0);
#endif
    QVERIFY(openableAlone(path));
}

void TestExerciseFile::sampleFileHoldsFiveArguments()
{
    QString sample = QString::fromLocal8Bit(qgetenv("ZARVENTO_SOURCE_DIR"));
    sample = sample.isEmpty() ? QFINDTESTDATA("../data/Exer.txt") : sample + "/data/Exer.txt";
    QFile source(sample);
    QVERIFY2(source.open(QIODevice::ReadOnly), qPrintable(sample));
    const QByteArray bytes = source.readAll();
    QVERIFY2(!bytes.contains("\xc3"), "the sample must be Windows-1252, not UTF-8");
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    write("zarvento/Exer.txt", bytes);

    LineStore store(LineStore::DefaultCapacity, m_root->path());
    store.load(registrationPath);
    QVERIFY(store.lineCount() >= 21);
    for (int k = 1; k <= 5; ++k)
        QCOMPARE(store.line(4 * k - 3), QStringLiteral("Argumento %1").arg(k));
    for (int i = 1; i <= 20; ++i) {
        const QString line = store.line(i);
        QVERIFY2(!line.isEmpty(), qPrintable(QString::number(i)));
        QVERIFY2(line.size() <= 60, qPrintable(line));
        // A label would take "&" as an accelerator mark and hide it.
        QVERIFY2(!line.contains(u'&'), qPrintable(line));
    }
    QVERIFY(store.line(2).contains(u'é'));
}

// A read that does not end, as on a network home whose server has gone: the load blocks,
// taking no event meanwhile, gives up once the file system has given nothing for the
// silence, fails as a file that cannot be opened, and the store keeps its lines. The log
// learns why.
void TestExerciseFile::stalledReadFailsAsACannotOpen()
{
    write("zarvento/Exer.txt", "a\r\n");
    LineStore store = loadedStore();
    StalledFileSystem stalled;
    store.setFileSystem(stalled.fileSystem());
    const WaitClock clock(std::chrono::milliseconds(1000));
    store.setWait(std::chrono::milliseconds(5000), clock.now());
    int delivered = 0;
    QTimer receiver;
    connect(&receiver, &QTimer::timeout, [&] { ++delivered; });
    receiver.start(0); // due at once, in the first event loop that runs
    try {
        store.load(answerPath);
        QFAIL("the load succeeded");
    } catch (const EFOpenError &failure) {
        QCOMPARE(failure.message(), QStringLiteral("Cannot open file ") + answerPath);
        QCOMPARE(failure.detail(), QStringLiteral("no answer from the file system for 5 s"));
    }
    QCOMPARE(delivered, 0);
    QCOMPARE(store.lastOpenFailure().stage, ExerciseFileText::Stage::NoAnswer);
    verifyKept(store);
    QTRY_VERIFY(delivered > 0); // taken once the caller's loop runs again
}

// Visitor after visitor meets a file system that never answers: each load gives up, none
// starts a thread of its own or a read of its own behind the one that hangs, and once the
// file system answers, the next load reads the file.
void TestExerciseFile::readThatNeverEndsCostsOneThread()
{
    write("zarvento/Exer.txt", "a\r\nb\r\n");
    LineStore store = loadedStore();
    StalledFileSystem stalled;
    store.setFileSystem(stalled.fileSystem());
    const WaitClock clock(std::chrono::milliseconds(1000));
    store.setWait(LineStore::DefaultSilence, clock.now());
    // The threads of this process, as Linux lists them; Windows has no such list to read.
    auto threads = [] {
#ifdef Q_OS_WIN
        return qsizetype(0);
#else
        return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
#endif
    };

    QVERIFY_THROWS_EXCEPTION(EFOpenError, store.load(answerPath));
    const qsizetype afterFirst = threads();
    for (int visitor = 2; visitor <= 6; ++visitor)
        QVERIFY_THROWS_EXCEPTION(EFOpenError, store.load(answerPath));
    QCOMPARE(threads(), afterFirst);
    QCOMPARE(stalled.reads(), 1);
    verifyKept(store);

    stalled.release();
    store.setWait(LineStore::DefaultSilence);
    store.load(answerPath);
    QCOMPARE(store.line(1), QStringLiteral("b"));
    QCOMPARE(stalled.reads(), 2);
}

// A file system that answers slowly is waited for as long as it keeps answering; only
// silence for the whole limit gives up. Each row is the time that passes before each answer
// (the search, the open, the pieces), then whether the file system falls silent for good.
void TestExerciseFile::slowFileSystemIsWaitedFor_data()
{
    QTest::addColumn<QList<int>>("gaps");
    QTest::addColumn<bool>("silentAtLast");

    QTest::newRow("an answer every 4 s, 16 s in all") << QList<int>{4000, 4000, 4000, 4000} << false;
    QTest::newRow("an answer just before the limit") << QList<int>{4999, 4999} << false;
    QTest::newRow("nothing from the first moment") << QList<int>{} << true;
    QTest::newRow("answers, then nothing") << QList<int>{1000, 2000, 3000} << true;
}

void TestExerciseFile::slowFileSystemIsWaitedFor()
{
    QFETCH(QList<int>, gaps);
    QFETCH(bool, silentAtLast);
    write("zarvento/Exer.txt", "a\r\nb\r\n");
    LineStore store = loadedStore();
    const WaitClock clock;
    StalledFileSystem stalled;
    const LineStore::FileSystem silent = stalled.fileSystem();
    store.setWait(std::chrono::milliseconds(5000), clock.now());
    store.setFileSystem([clock, silent, gaps, silentAtLast](const LineStore::FileRequest &request) {
        for (int gap : gaps) {
            clock.advance(std::chrono::milliseconds(gap));
            request.answered();
        }
        if (silentAtLast) {
            clock.advance(std::chrono::milliseconds(5000));
            return silent(request);
        }
        return LineStore::readFromDisk(request);
    });
    if (silentAtLast) {
        QVERIFY_THROWS_EXCEPTION(EFOpenError, store.load(answerPath));
        QCOMPARE(store.lastOpenFailure().stage, ExerciseFileText::Stage::NoAnswer);
        verifyKept(store);
    } else {
        store.load(answerPath);
        QCOMPARE(store.line(1), QStringLiteral("b"));
    }
}

// A text is compared with the file only where the file could hold it: never the design
// text a store holds before its first load, never a text longer than the file.
void TestExerciseFile::comparesOnlyWhatCouldMatch()
{
    const QString path = write("zarvento/Exer.txt", "Memo1");
    LineStore store(LineStore::DefaultCapacity, m_root->path());
    QList<QByteArray> held;
    store.setFileSystem([&held](const LineStore::FileRequest &request) {
        held.append(request.held);
        return LineStore::readFromDisk(request);
    });
    store.load(answerPath);
    store.load(answerPath);
    QCOMPARE(held, QList<QByteArray>({QByteArray(), QByteArrayLiteral("Memo1")}));

    // The open, a piece, the end: three answers, and none for a comparison.
    int answers = 0;
    const ExerciseFileText read = readExerciseFile(toLocalPath(path), LineStore::DefaultCapacity,
                                                   QByteArrayLiteral("Memo1 and more"), [&] { ++answers; });
    QCOMPARE(read.status, ExerciseFileText::Read);
    QCOMPARE(read.text, QByteArrayLiteral("Memo1"));
    QCOMPARE(answers, 3);
}

QTEST_GUILESS_MAIN(TestExerciseFile)
#include "tst_exercisefile.moc"
