#include "check/CheckCommand.h"

#include "base/ApplicationTitle.h"
#include "base/Failure.h"
#include "check/ExerciseCheck.h"
#include "check/FontApplication.h"
#include "exercise/ExercisePath.h"

#include <QFileInfo>
#include <QTextStream>

#ifdef Q_OS_WIN
#include <QDir>
#include <qt_windows.h>
#else
#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <optional>

namespace {

const QString Usage = QStringLiteral(
    "Uso: zarvento-check [OPÇÕES] [--] [ARQUIVO]\n"
    "Mostra os cinco argumentos do arquivo de exercícios como o quiz os mostrará, com os números\n"
    "das linhas, e avisa do que o visitante veria errado. Sem ARQUIVO, confere o que o quiz lê:\n"
    "o argumento 1 de c:\\zarvento\\Exer.txt e os argumentos 2 a 5 de c:\\Zarvento\\Exer.txt"
#ifdef Q_OS_WIN
    ", que no\n"
    "Windows são o mesmo arquivo.\n"
#else
    ", isto é,\n"
    "~/zarvento/Exer.txt (maiúsculas e minúsculas à parte); quando os dois caminhos levam a\n"
    "arquivos diferentes, confere os dois.\n"
#endif
    "As linhas são numeradas como o quiz as conta, a partir de 0 (a linha 0 é um título que o\n"
    "quiz não mostra; num editor ela é a linha 1). Só lê os arquivos, nunca os altera.\n"
    "\n"
    "Opções:\n"
    "  -h, --help     mostra esta ajuda e sai\n"
    "      --version  mostra a versão e sai\n"
    "  --             o que vem depois é o ARQUIVO, mesmo que comece com \"-\"\n"
    "\n"
    "Código de saída:\n"
    "  0   nenhum aviso\n"
    "  1   avisos: o quiz funciona, mas o visitante verá algo errado\n"
    "  2   um arquivo que o quiz lê não pode ser lido: o quiz mostrará um erro\n"
    "  64  linha de comando errada\n");

struct Command
{
    enum Action { Check, Help, Version, Wrong } action = Check;
    QString wrong;              // why the command line is wrong
    std::optional<QString> file;
};

Command parse(const QStringList &arguments)
{
    Command command;
    bool options = true;
    for (const QString &argument : arguments) {
        if (options && argument == u"--") {
            options = false;
        } else if (options && (argument == u"-h" || argument == u"--help")) {
            return {Command::Help, {}, {}};
        } else if (options && argument == u"--version") {
            command.action = Command::Version;
        } else if (options && argument.startsWith(u'-') && argument.size() > 1) {
            return {Command::Wrong, QStringLiteral("opção desconhecida: %1").arg(argument), {}};
        } else if (command.file) {
            return {Command::Wrong, QStringLiteral("só um ARQUIVO de cada vez"), {}};
        } else {
            command.file = argument;
        }
    }
    return command;
}

// Why the quiz's read of an existing path failed, as far as can be told from outside.
QString whyUnreadable(const QString &path)
{
#ifndef Q_OS_WIN
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    if (::stat(name.constData(), &info) != 0) {
        const int error = errno;
        struct stat link;
        switch (error) {
        case ELOOP:
            return QStringLiteral("é um laço de links simbólicos, que não leva a arquivo nenhum");
        case ENOENT:
            if (::lstat(name.constData(), &link) == 0 && S_ISLNK(link.st_mode))
                return QStringLiteral("é um link simbólico para %1, que não existe")
                    .arg(QFileInfo(path).symLinkTarget());
            return QStringLiteral("o arquivo não existe");
        case EACCES:
            return QStringLiteral("não há permissão para entrar numa das pastas do caminho");
        case ENOTDIR:
            return QStringLiteral("uma parte do caminho não é uma pasta");
        default:
            return QString::fromLocal8Bit(std::strerror(error));
        }
    }
    if (S_ISDIR(info.st_mode))
        return QStringLiteral("é uma pasta");
    if (S_ISFIFO(info.st_mode))
        return QStringLiteral("é um FIFO (pipe com nome), não um arquivo comum");
    if (S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode))
        return QStringLiteral("é um dispositivo, não um arquivo comum");
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("não é um arquivo comum");
    if (::access(name.constData(), R_OK) != 0)
        return QStringLiteral("não há permissão de leitura");
    return QStringLiteral("outro programa o mantém aberto e bloqueado");
#else
    const std::wstring native = QDir::toNativeSeparators(path).toStdWString();
    const DWORD attributes = ::GetFileAttributesW(native.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        switch (::GetLastError()) {
        case ERROR_FILE_NOT_FOUND:
            return QStringLiteral("o arquivo não existe");
        case ERROR_PATH_NOT_FOUND:
            return QStringLiteral("uma das pastas do caminho não existe");
        case ERROR_ACCESS_DENIED:
            return QStringLiteral("não há permissão para entrar numa das pastas do caminho");
        default:
            return QStringLiteral("o Windows não o encontra");
        }
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return QStringLiteral("é uma pasta");
    // Asked with every sharing allowed, the open fails only for a reason of its own.
    const HANDLE file = ::CreateFileW(native.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                      nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return ::GetLastError() == ERROR_ACCESS_DENIED ? QStringLiteral("não há permissão de leitura")
                                                       : QStringLiteral("outro programa o mantém aberto");
    const DWORD type = ::GetFileType(file);
    ::CloseHandle(file);
    if (type != FILE_TYPE_DISK)
        return QStringLiteral("é um dispositivo, não um arquivo comum");
    return QStringLiteral("outro programa o mantém aberto");
#endif
}

// Where the quiz's search for a path it cannot resolve stops: the first part of the path
// that is not there, whatever its case, asked of the quiz's own resolution.
QString whereMissing(const QString &quizPath, const QString &driveRoot)
{
    const QStringList parts = quizPath.split(u'\\', Qt::SkipEmptyParts);
    QString found = resolveExercisePath(parts.first() + u'\\', driveRoot).value_or(QString());
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const std::optional<QString> deeper = resolveExercisePath(parts.mid(0, i + 1).join(u'\\'), driveRoot);
        if (!deeper)
            return QStringLiteral("%1 não tem nada chamado %2 (maiúsculas e minúsculas à parte)").arg(found, parts[i]);
        found = *deeper;
    }
    return QStringLiteral("o arquivo não existe");
}

// One load of the quiz: the path as it is written, which arguments it brings, where it leads.
struct Load
{
    QString named;                // as the quiz writes it, or the operator's file
    QString arguments;            // "argumento 1", "argumentos 2 a 5", or empty for all
    QString when;                 // when the quiz loads it; empty for a file the quiz does not read
    bool quizPath = false;        // named on the quiz's drive, found by the quiz's resolution
    std::optional<QString> local; // the file it leads to
    bool read = false;
    QString failure;              // the error box the quiz shows, when it cannot read
    QString why;
    ExerciseCheck check;
};

Load loadAndCheck(Load load, const QString &driveRoot)
{
    LineStore store(LineStore::DefaultCapacity, driveRoot);
    load.local = load.quizPath ? resolveExercisePath(load.named, driveRoot) : std::optional<QString>(load.named);
    try {
        if (load.quizPath)
            store.load(load.named);
        else
            store.loadLocalFile(load.named);
        load.read = true;
        load.check = checkStore(store, QFileInfo(*load.local).size());
    } catch (const EInvalidOperation &) {
        load.read = true;
        load.check = ExerciseCheck::tooLarge();
    } catch (const EFOpenError &failure) {
        load.failure = withFullStop(failure.message());
        load.why = load.local ? whyUnreadable(*load.local) : whereMissing(load.named, driveRoot);
    }
    return load;
}

QString describe(const Load &load)
{
    if (!load.local)
        return load.named;
    return load.named == *load.local ? *load.local : QStringLiteral("%1 (%2)").arg(*load.local, load.named);
}

void printFile(const Load &load, QTextStream &out)
{
    out << "Arquivo: " << describe(load);
    if (!load.arguments.isEmpty())
        out << ", " << load.arguments;
    out << '\n';
    if (!load.read)
        out << "não pode ser lido: " << load.why << ".\n";
    else if (load.check.findings.isEmpty() || load.check.findings.first().problem != ExerciseCheck::Problem::TooLarge)
        out << load.check.lineCount << (load.check.lineCount == 1 ? " linha" : " linhas")
            << " de texto; o quiz mostra as linhas 1 a 20.\n";
}

void printArgument(const ExerciseCheck::Argument &argument, const QString &from, QTextStream &out)
{
    out << "\nArgumento " << argument.n << " (linhas " << argument.lines.first().number << " a "
        << argument.lines.last().number << from << ")\n";
    for (const ExerciseCheck::Line &line : argument.lines) {
        out << QStringLiteral("%1  ").arg(line.number, 4);
        if (!line.present)
            out << "(falta)";
        else if (line.shown.isEmpty())
            out << "(vazia)";
        else
            out << printable(line.shown);
        out << '\n';
    }
}

// The arguments as the quiz shows them, each from the load that brings it. A failed load
// ends the test where it happens: the quiz stays on the argument before.
void printArguments(const QList<Load> &loads, QTextStream &out)
{
    for (const Load &load : loads) {
        if (!load.read) {
            out << '\n' << load.when.front().toUpper() << load.when.mid(1) << ", o quiz mostra o erro \""
                << load.failure << "\" e não mostra " << (&load == &loads.first() ? QStringLiteral("nenhum argumento") : "os " + load.arguments)
                << ".\n";
            return;
        }
        const QString from = loads.size() == 1 ? QString() : QStringLiteral(", de %1").arg(*load.local);
        const int first = &load == &loads.first() ? 1 : 2;
        const int last = loads.size() == 1 || &load != &loads.first() ? int(load.check.arguments.size()) : 1;
        for (int n = first; n <= last; ++n)
            printArgument(load.check.arguments[n - 1], from, out);
    }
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

int report(const QList<Load> &loads, QTextStream &out, QTextStream &err)
{
    QStringList warnings;
    if (loads.size() == 2) {
        warnings << QStringLiteral("o quiz lê o argumento 1 de %1 e os argumentos 2 a 5 de %2: deixe só uma pasta "
                                   "zarvento, com o arquivo certo.")
                        .arg(describe(loads.first()), describe(loads.last()));
    }
    for (const Load &load : loads) {
        for (const ExerciseCheck::Finding &finding : load.check.findings)
            warnings << (loads.size() == 1 ? finding.message
                                           : QStringLiteral("em %1: %2").arg(*load.local, finding.message));
    }

    const bool unreadable = std::any_of(loads.begin(), loads.end(), [](const Load &load) { return !load.read; });
    if (std::any_of(loads.begin(), loads.end(), [](const Load &load) { return load.read; })) {
        for (const Load &load : loads)
            printFile(load, out);
        printArguments(loads, out);
        printWarnings(warnings, out);
    }
    out.flush(); // the failures come last, after all that could be read
    for (const Load &load : loads) {
        if (!load.read)
            err << "zarvento-check: não foi possível ler " << describe(load) << ": " << load.why << '.'
                << (load.when.isEmpty() ? QString()
                                        : QStringLiteral(" O quiz mostrará \"%1\" %2.").arg(load.failure, load.when))
                << '\n';
    }
    if (unreadable)
        return CheckExit::Unreadable;
    return warnings.isEmpty() ? CheckExit::Clean : CheckExit::Warnings;
}

} // namespace

int runCheck(const QStringList &arguments, QTextStream &out, QTextStream &err, const QString &driveRoot)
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

    const std::unique_ptr<QGuiApplication> fonts = makeFontApplication();
    QList<Load> loads;
    if (command.file) {
        Load load;
        load.named = *command.file;
        load.quizPath = isOnExerciseDrive(load.named);
        loads << loadAndCheck(load, driveRoot);
    } else {
        // Argument 1 is read at the registration, the others at each answer, under two
        // spellings of the path, which lead to different files when both ~/zarvento and
        // ~/Zarvento exist, or to a file and to nothing.
        Load registration;
        registration.named = ExercisePathAtRegistration;
        registration.quizPath = true;
        registration.when = QStringLiteral("ao iniciar o teste");
        Load answers = registration;
        answers.named = ExercisePathAtAnswers;
        answers.when = QStringLiteral("depois da resposta ao argumento 1");
#ifdef Q_OS_WIN
        // Windows compares file names without regard to case: both spellings name one file.
        const Qt::CaseSensitivity names = Qt::CaseInsensitive;
#else
        const Qt::CaseSensitivity names = Qt::CaseSensitive;
#endif
        const QString registrationFile = resolveExercisePath(registration.named, driveRoot).value_or(QString());
        const QString answersFile = resolveExercisePath(answers.named, driveRoot).value_or(QString());
        if (QString::compare(registrationFile, answersFile, names) == 0) {
            loads << loadAndCheck(registration, driveRoot);
        } else {
            registration.arguments = QStringLiteral("argumento 1");
            answers.arguments = QStringLiteral("argumentos 2 a 5");
            loads << loadAndCheck(registration, driveRoot) << loadAndCheck(answers, driveRoot);
        }
    }
    return report(loads, out, err);
}
