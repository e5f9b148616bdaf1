#include "check/CheckCommand.h"

#include "check/ExerciseCheck.h"
#include "exercise/ExerciseFile.h"
#include "exercise/ExercisePath.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <optional>

namespace {

const QString Usage = QStringLiteral(
    "Uso: zarvento-check [ARQUIVO]\n"
    "Mostra os cinco argumentos do arquivo de exercícios como o quiz os mostrará, com os números\n"
    "das linhas, e avisa do que o visitante veria errado. Sem ARQUIVO, confere o arquivo que o\n"
    "quiz lê, c:\\zarvento\\Exer.txt, isto é, ~/zarvento/Exer.txt (maiúsculas e minúsculas à parte).\n"
    "Só lê o arquivo, nunca o altera.\n"
    "Código de saída: 0 sem avisos, 1 com avisos, 2 quando o arquivo não pode ser lido.\n");

bool isQuizPath(const QString &path)
{
    return path.size() >= 2 && path.at(1) == u':' && path.at(0).toLower() == u'c';
}

// Why the quiz's read failed, as far as can be told from outside.
QString whyUnreadable(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists())
        return QStringLiteral("o arquivo não existe");
    if (info.isDir())
        return QStringLiteral("é uma pasta");
    if (!info.isFile())
        return QStringLiteral("não é um arquivo comum");
    if (!info.isReadable())
        return QStringLiteral("não há permissão de leitura");
    return QStringLiteral("outro programa o mantém aberto e bloqueado");
}

void printArguments(const ExerciseCheck &check, QTextStream &out)
{
    for (const ExerciseCheck::Argument &argument : check.arguments) {
        out << "\nArgumento " << argument.n << " (linhas " << argument.lines.first().number << " a "
            << argument.lines.last().number << ")\n";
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
}

} // namespace

int runCheck(const QStringList &arguments, QTextStream &out, QTextStream &err, const QString &driveRoot)
{
    if (arguments.size() == 1 && (arguments[0] == u"-h" || arguments[0] == u"--help")) {
        out << Usage;
        return 0;
    }
    if (arguments.size() > 1 || (arguments.size() == 1 && arguments[0].startsWith(u'-'))) {
        err << Usage;
        return 2;
    }

    const QString named = arguments.isEmpty() ? ExercisePathAtRegistration : arguments[0];
    std::optional<QString> path = isQuizPath(named) ? resolveExercisePath(named, driveRoot) : named;
    if (!path) {
        const QString drive = driveRoot.isEmpty() ? QDir::homePath() : driveRoot;
        const QString local = QDir::cleanPath(drive + u'/' + named.mid(2).replace(u'\\', u'/'));
        err << "zarvento-check: " << named << " não foi encontrado: o quiz o procura em " << local
            << " (maiúsculas e minúsculas à parte).\n";
        return 2;
    }

    const ExerciseFileText read = readExerciseFile(*path, LineStore::DefaultCapacity);
    ExerciseCheck check;
    if (read.status == ExerciseFileText::TooLarge) {
        check = ExerciseCheck::tooLarge();
    } else {
        // The quiz's own read stops at a NUL; the check wants what follows it too.
        QFile file(*path);
        if (read.status != ExerciseFileText::Read || !file.open(QIODevice::ReadOnly)) {
            err << "zarvento-check: não foi possível ler " << *path << ": " << whyUnreadable(*path) << ".\n";
            return 2;
        }
        check = checkExercise(file.readAll());
    }

    // Argument 1 is read at the registration, the others at each answer, under two spellings
    // of the path, which lead to different files when both ~/zarvento and ~/Zarvento exist.
    if (arguments.isEmpty()) {
        const std::optional<QString> answers = resolveExercisePath(ExercisePathAtAnswers, driveRoot);
        if (answers && *answers != *path)
            check.findings.prepend({ExerciseCheck::Problem::TwoFiles, -1,
                                    QStringLiteral("o quiz lê o argumento 1 de %1 e os argumentos 2 a 5 de %2: "
                                                   "deixe só uma pasta zarvento.")
                                        .arg(*path, *answers)});
    }

    out << "Arquivo: " << *path;
    if (named != *path)
        out << " (" << named << ")";
    out << '\n';
    if (check.findings.isEmpty() || check.findings.first().problem != ExerciseCheck::Problem::TooLarge)
        out << check.lineCount << (check.lineCount == 1 ? " linha" : " linhas")
            << " de texto; o quiz mostra as linhas 1 a 20.\n";
    printArguments(check, out);

    if (check.findings.isEmpty()) {
        out << "\nNenhum problema encontrado.\n";
        return 0;
    }
    out << "\nAvisos:\n";
    for (const ExerciseCheck::Finding &finding : check.findings)
        out << "  - " << finding.message << '\n';
    out << check.findings.size() << (check.findings.size() == 1 ? " aviso.\n" : " avisos.\n");
    return 1;
}
