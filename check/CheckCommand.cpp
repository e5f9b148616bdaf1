#include "check/CheckCommand.h"

#include "base/ApplicationTitle.h"
#include "base/Failure.h"
#include "base/SystemError.h"
#include "base/Texts.h"
#include "check/ExerciseCheck.h"
#include "check/FontApplication.h"
#include "check/InTime.h"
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

const QString Usage = QStringLiteral(
    "Uso: zarvento-check [OPÇÕES] [--] [ARQUIVO]\n"
    "Mostra os cinco argumentos do arquivo de exercícios como o quiz os mostrará, com os números\n"
    "das linhas, e avisa do que o visitante veria errado. Sem ARQUIVO, confere o arquivo que o quiz\n"
    "lê, c:\\zarvento\\Exer.txt (ou c:\\Zarvento\\Exer.txt, que dá no mesmo)"
#ifdef Q_OS_WIN
    ".\n"
#else
    ", isto é,\n"
    "~/zarvento/Exer.txt com maiúsculas e minúsculas à parte; quando mais de um nome serve, o quiz\n"
    "lê o primeiro em ordem de bytes (maiúsculas antes) que leva a um arquivo, e o aviso diz qual.\n"
#endif
    "Cada linha tem dois números: o que o quiz lhe dá, a partir de 0 (a linha 0 é um título que\n"
    "o quiz não mostra), e o do editor, a partir de 1. Só lê os arquivos, nunca os altera.\n"
    "\n"
    "Opções:\n"
    "  -h, --help     mostra esta ajuda e sai\n"
    "      --version  mostra a versão e sai\n"
    "  --             o que vem depois é o ARQUIVO, mesmo que comece com \"-\"\n"
    "\n"
    "Código de saída:\n"
    "  0   nenhum aviso\n"
    "  1   avisos: o quiz funciona, mas o visitante verá algo errado\n"
    "  2   o arquivo que o quiz lê não pode ser lido: o quiz mostrará um erro\n"
    "  64  linha de comando errada\n");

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
            return {Command::Wrong, QStringLiteral("opção desconhecida: %1").arg(printablePath(argument)), {}};
        } else if (command.file) {
            return {Command::Wrong, QStringLiteral("só um ARQUIVO de cada vez"), {}};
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
        return QStringLiteral("não é um arquivo comum");
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("é uma pasta");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("é um FIFO (pipe com nome), não um arquivo comum");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("é um dispositivo, não um arquivo comum");
    return QStringLiteral("não é um arquivo comum");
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
            return QStringLiteral("é um link simbólico para %1, que não existe").arg(printablePath(*target));
        return QStringLiteral("o arquivo não existe");
    case ELOOP:
        return QStringLiteral("é um laço de links simbólicos, que não leva a arquivo nenhum");
    case EACCES: {
        // The search of a folder on the way, or the reading of the file itself.
        struct stat info;
        if (::stat(path.constData(), &info) != 0 && errno == EACCES)
            return QStringLiteral("não há permissão para entrar numa das pastas do caminho");
        return QStringLiteral("não há permissão de leitura");
    }
    case ENOTDIR:
        return QStringLiteral("uma parte do caminho não é uma pasta");
    case EIO:
        return QStringLiteral("o sistema acusou um erro de leitura no disco ou na rede: %1").arg(namedSystemError(error));
    default:
        return QStringLiteral("o sistema recusou abri-lo: %1").arg(namedSystemError(error));
    }
}
#else
QString whatItIs(const QString &)
{
    return QStringLiteral("é um dispositivo, não um arquivo comum");
}

// Windows refused to open the file: why, from its own error code.
QString whyRefused(const QString &path, int error)
{
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return QStringLiteral("é uma pasta");
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
        return QStringLiteral("o arquivo não existe");
    case ERROR_PATH_NOT_FOUND:
        return QStringLiteral("uma das pastas do caminho não existe");
    case ERROR_ACCESS_DENIED:
        return QStringLiteral("não há permissão de leitura");
    default:
        return QStringLiteral("o Windows recusou abri-lo: %1").arg(namedSystemError(error));
    }
}
#endif

// Where the quiz's search for a path stopped, from the search itself.
QString whereMissing(const ExerciseSearch &search)
{
    QStringList folders;
    for (const LocalPath &folder : search.searched)
        folders << printablePath(folder);
    const QString which = folders.size() == 1 ? folders.first()
                                              : QStringLiteral("nem %1").arg(folders.join(QStringLiteral(" nem ")));
    if (search.error != 0 && folders.size() == 1) {
        switch (search.error) {
        case ENOENT:
            return QStringLiteral("a pasta %1 não existe").arg(which);
        case ENOTDIR:
            return QStringLiteral("%1 não é uma pasta").arg(which);
        default:
            return QStringLiteral("a pasta %1 não pode ser lida: %2").arg(which, namedSystemError(search.error));
        }
    }
    return QStringLiteral("%1 tem nada chamado %2 (maiúsculas e minúsculas à parte)")
        .arg(folders.size() == 1 ? which + QStringLiteral(" não") : which, printable(search.missing));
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
        return QStringLiteral("o arquivo sumiu enquanto era lido");
    switch (failure.stage) {
    case Stage::Missing:
        return whereMissing(search);
    case Stage::NotAFile:
        return whatItIs(*load.local);
    case Stage::Locked:
#ifdef Q_OS_WIN
        return QStringLiteral("outro programa o mantém aberto");
#else
        return QStringLiteral("outro programa o mantém aberto e bloqueado");
#endif
    case Stage::Read:
        return QStringLiteral("a leitura falhou: %1").arg(namedSystemError(failure.error));
    case Stage::NoAnswer:
        return QStringLiteral("o sistema de arquivos não deu resposta por %1 segundos: não responde")
            .arg(LineStore::DefaultSilence.count() / 1000);
    case Stage::Open:
        if (failure.error != 0)
            return whyRefused(*load.local, failure.error);
        break;
    case Stage::None:
        break;
    }
    return QStringLiteral("o sistema não o deixa abrir");
}

// Said where the file system has not answered a look in time.
QString noAnswer()
{
    return QStringLiteral("o sistema de arquivos não respondeu em %1 segundos").arg(LineStore::DefaultSilence.count() / 1000);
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
        load.why = QStringLiteral("não há memória para lê-lo");
    }
    return load;
}

QString describe(const Load &load)
{
    if (!load.local)
        return load.quizPath ? printable(load.named) : printablePath(load.given);
    const QString local = printablePath(*load.local);
    return load.quizPath ? QStringLiteral("%1 (%2)").arg(local, printable(load.named)) : local;
}

void printFile(const Load &load, QTextStream &out)
{
    out << "Arquivo: " << describe(load) << '\n';
    if (load.check.findings.isEmpty() || load.check.findings.first().problem != ExerciseCheck::Problem::TooLarge)
        out << load.check.lineCount << (load.check.lineCount == 1 ? " linha" : " linhas")
            << " de texto; o quiz mostra as linhas 1 a 20 (2 a 21 no editor).\n";
}

void printArgument(const ExerciseCheck::Argument &argument, QTextStream &out)
{
    const int first = argument.lines.first().number;
    const int last = argument.lines.last().number;
    out << "\nArgumento " << argument.n << " (linhas " << first << " a " << last << "; " << first + 1 << " a "
        << last + 1 << " no editor)\n";
    for (const ExerciseCheck::Line &line : argument.lines) {
        out << QStringLiteral("%1 %2  ").arg(line.number, 4).arg(line.number + 1, 4);
        if (!line.present)
            out << "(falta)";
        else if (line.shown.isEmpty())
            out << "(vazia)";
        else
            out << printable(line.shown);
        out << '\n';
    }
}

void printArguments(const Load &load, QTextStream &out)
{
    out << "\nCada linha com o número que o quiz lhe dá (a partir de 0) e o do editor (a partir de 1):\n";
    for (const ExerciseCheck::Argument &argument : load.check.arguments)
        printArgument(argument, out);
}

void printWarnings(const QStringList &warnings, QTextStream &out)
{
    if (warnings.isEmpty()) {
        out << "\nNenhum problema encontrado.\n";
        return;
    }
    out << "\nAvisos:\n";
    for (const QString &warning : warnings)
        out << "  - " << warning << '\n';
    out << warnings.size() << (warnings.size() == 1 ? " aviso.\n" : " avisos.\n");
}

// More than one file answers to the quiz's name: it reads the first the search finds, and
// the operator may be editing another.
QString othersWarning(const Load &load)
{
    QStringList others;
    for (const LocalPath &other : load.others)
        others << printablePath(other);
    return QStringLiteral("%1 também %2 ao nome %3, mas o quiz lê só %4: de todos os nomes que servem, maiúsculas "
                          "e minúsculas à parte, ele toma o primeiro em ordem de bytes (maiúsculas antes) que leva a "
                          "um arquivo. Deixe só uma pasta zarvento, com o arquivo certo.")
        .arg(others.join(QStringLiteral(" e ")),
             others.size() == 1 ? QStringLiteral("responde") : QStringLiteral("respondem"), printable(load.named),
             printablePath(*load.local));
}

int report(const Load &load, QTextStream &out, QTextStream &err)
{
    if (!load.read) {
        err << "zarvento-check: não foi possível ler " << describe(load) << ": " << load.why << '.';
        if (load.quizFile)
            err << " O quiz mostrará \"" << withFullStop(text(Text::CannotOpenFile, ExercisePathAtRegistration))
                << "\" ao iniciar o teste e \"" << withFullStop(text(Text::CannotOpenFile, ExercisePathAtAnswers))
                << "\" depois de cada resposta.";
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
        out << Usage;
        return CheckExit::Clean;
    case Command::Version:
        out << "zarvento-check " << ZARVENTO_VERSION << '\n';
        return CheckExit::Clean;
    case Command::Wrong:
        err << "zarvento-check: " << command.wrong << "\n\n" << Usage;
        return CheckExit::Usage;
    case Command::Check:
        break;
    }

    // Qt and fontconfig read their settings in the home as the font application starts: a
    // home that does not answer is said so in time instead.
    const QString home = driveRoot.isEmpty() ? QDir::homePath() : driveRoot;
    if (!answersInTime(home)) {
        err << "zarvento-check: a pasta " << printable(home) << " não responde: " << noAnswer() << ".\n";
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
