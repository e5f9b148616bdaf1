/*
 * Turns an identifier and a set of named values into the Portuguese text the operator reads. The
 * wording sits in one constant table, a row for each identifier, with named places in braces for
 * what varies. A lookup takes the row by its position, so table and enumeration must keep the same
 * order, which a compile-time assertion ties together. Longer messages are put together by the
 * caller, who gives one finished text as a value for a place in another, or sets one after the
 * other. System errors get a helper of their own, built on the same lookup. Nothing here changes
 * after the build, so calls share no mutable state.
 */
#include "check/ReportTexts.h"

#include "base/SystemError.h"

#include <iterator>

namespace {

// Pairs an identifier with its wording, so that the order of the table can be checked while
// compiling instead of trusted. A new text needs its enumerator and its row at the same position
// in both lists. If it goes after the present last row, the static_assert under the table must
// name it in place of LinesTooMany.
struct ReportRow
{
    // The lookup at run time does not read this field: it goes by position alone. It is here for
    // the compile-time check and for whoever reads the table. Were Usage and UsageWhereWindows to
    // change places in the table but not in the enumeration, a request for the help would fetch
    // the short ending of a sentence, and this field is what shows the mismatch.
    ReportText which;
    // Points at a string literal, which lives as long as the program, so nobody frees it.
    // Neighbouring literals in a row join into one pattern with nothing between them, so each
    // piece must bring its own spaces and line breaks. The ends matter too: Unreadable puts a full
    // stop after {why}, so a reason given there must not end with one, and Shifted stops without
    // one because ShiftedUp and ShiftedDown open with it.
    const char16_t *pattern;
};

using enum ReportText;

// clang-format off
constexpr ReportRow texts[] = {
    {Usage,
     u"Uso: zarvento-check [OPÇÕES] [--] [ARQUIVO]\n"
     u"Mostra os cinco argumentos do arquivo de exercícios como o quiz os mostrará, com os números\n"
     u"das linhas, e avisa do que o visitante veria errado. Sem ARQUIVO, confere o arquivo que o quiz\n"
     u"lê, c:\\zarvento\\Exer.txt (ou c:\\Zarvento\\Exer.txt, que dá no mesmo){where}"
     u"Cada linha tem dois números: o que o quiz lhe dá, a partir de 0 (a linha 0 é um título que\n"
     u"o quiz não mostra), e o do editor, a partir de 1. Só lê os arquivos, nunca os altera.\n"
     u"\n"
     u"Opções:\n"
     u"  -h, --help     mostra esta ajuda e sai\n"
     u"      --version  mostra a versão e sai\n"
     u"  --             o que vem depois é o ARQUIVO, mesmo que comece com \"-\"\n"
     u"\n"
     u"Código de saída:\n"
     u"  0   nenhum aviso\n"
     u"  1   avisos: o quiz funciona, mas o visitante verá algo errado\n"
     u"  2   o arquivo que o quiz lê não pode ser lido: o quiz mostrará um erro\n"
     u"  64  linha de comando errada\n"},
    {UsageWhereWindows,    u".\n"},
    {UsageWhereLinux,
     u", isto é,\n"
     u"~/zarvento/Exer.txt com maiúsculas e minúsculas à parte; quando mais de um nome serve, o quiz\n"
     u"lê o primeiro em ordem de bytes (maiúsculas antes) que leva a um arquivo, e o aviso diz qual.\n"},
    {Version,              u"zarvento-check {version}\n"},
    {WrongCommand,         u"zarvento-check: {why}\n\n"},
    {UnknownOption,        u"opção desconhecida: {option}"},
    {OneFileOnly,          u"só um ARQUIVO de cada vez"},
    {HomeSilent,           u"zarvento-check: a pasta {folder} não responde: {why}.\n"},
    {OutputFailed,         u"zarvento-check: não foi possível escrever a saída{why}\n"},
    {OutputFailedWhy,      u": {error}"},

    {Unreadable,           u"zarvento-check: não foi possível ler {file}: {why}."},
    {QuizWillShow,         u" O quiz mostrará \"{atStart}\" ao iniciar o teste e \"{afterAnswer}\" depois de cada "
                           u"resposta."},
    {FoundAs,              u"{file} ({named})"},
    {NotARegularFile,      u"não é um arquivo comum"},
    {IsAFolder,            u"é uma pasta"},
    {IsAFifo,              u"é um FIFO (pipe com nome), não um arquivo comum"},
    {IsADevice,            u"é um dispositivo, não um arquivo comum"},
    {DanglingLink,         u"é um link simbólico para {target}, que não existe"},
    {NoSuchFile,           u"o arquivo não existe"},
    {LinkLoop,             u"é um laço de links simbólicos, que não leva a arquivo nenhum"},
    {FolderNotEnterable,   u"não há permissão para entrar numa das pastas do caminho"},
    {NotReadable,          u"não há permissão de leitura"},
    {PathPartNotAFolder,   u"uma parte do caminho não é uma pasta"},
    {DiskError,            u"o sistema acusou um erro de leitura no disco ou na rede: {error}"},
    {SystemRefused,        u"o sistema recusou abri-lo: {error}"},
    {FolderOnPathMissing,  u"uma das pastas do caminho não existe"},
    {WindowsRefused,       u"o Windows recusou abri-lo: {error}"},
    {FolderMissing,        u"a pasta {folder} não existe"},
    {FolderNotAFolder,     u"{folder} não é uma pasta"},
    {FolderUnreadable,     u"a pasta {folder} não pode ser lida: {error}"},
    {NothingNamedInOne,    u"{folder} não tem nada chamado {name} (maiúsculas e minúsculas à parte)"},
    {NothingNamedInAny,    u"nem {folders} tem nada chamado {name} (maiúsculas e minúsculas à parte)"},
    {Nor,                  u" nem "},
    {VanishedWhileRead,    u"o arquivo sumiu enquanto era lido"},
    {HeldOpen,             u"outro programa o mantém aberto"},
    {HeldOpenAndLocked,    u"outro programa o mantém aberto e bloqueado"},
    {ReadFailed,           u"a leitura falhou: {error}"},
    {ErrorNamed,           u"{words} ({name})"},
    {ErrorNumbered,        u"{words} (erro {n} do Windows)"},
    {FileSystemSilent,     u"o sistema de arquivos não deu resposta por {seconds} segundos: não responde"},
    {NotLetIn,             u"o sistema não o deixa abrir"},
    {NoAnswerInTime,       u"o sistema de arquivos não respondeu em {seconds} segundos"},
    {NoMemory,             u"não há memória para lê-lo"},
    {OthersAnswer,         u"{others} também {answer} ao nome {name}, mas o quiz lê só {file}: de todos os nomes que "
                           u"servem, maiúsculas e minúsculas à parte, ele toma o primeiro em ordem de bytes "
                           u"(maiúsculas antes) que leva a um arquivo. Deixe só uma pasta zarvento, com o arquivo "
                           u"certo."},
    {OneAnswers,           u"responde"},
    {SeveralAnswer,        u"respondem"},

    {FileHeading,          u"Arquivo: {file}\n"},
    {TextLines,            u"{lines} de texto; o quiz mostra as linhas 1 a 20 (2 a 21 no editor).\n"},
    {LinesNumbered,        u"\nCada linha com o número que o quiz lhe dá (a partir de 0) e o do editor (a partir "
                           u"de 1):\n"},
    {ArgumentHeading,      u"\nArgumento {n} (linhas {first} a {last}; {firstInEditor} a {lastInEditor} no editor)\n"},
    {NumberedLine,         u"{number} {inEditor}  {line}\n"},
    {MissingLine,          u"(falta)"},
    {BlankLine,            u"(vazia)"},
    {NoProblem,            u"\nNenhum problema encontrado.\n"},
    {WarningsHeading,      u"\nAvisos:\n"},
    {Warning,              u"  - {warning}\n"},
    {OneWarning,           u"1 aviso.\n"},
    {Warnings,             u"{count} avisos.\n"},

    {LineName,             u"linha {number} ({inEditor} no editor)"},
    {LineList,             u"{numbers} ({inEditor} no editor)"},
    {Comma,                u", "},
    {And,                  u" e "},
    {LinesRange,           u"linhas {first} a {last} ({firstInEditor} a {lastInEditor} no editor)"},
    {OneLine,              u"1 linha"},
    {Lines,                u"{count} linhas"},
    {OneLineWord,          u"uma linha"},

    {TooLarge,             u"o texto passa de {size}: o quiz não mostra nenhum argumento, só a mensagem de erro "
                           u"\"{message}\"."},
    {SizeInUnit,           u"{count} {unit}"},
    {OneByte,              u"1 byte"},
    {Bytes,                u"{count} bytes"},
    {MissingLines,         u"o texto tem {has} e o quiz usa {uses} (0 a {last}): {missing}, e {which} com rótulos "
                           u"vazios."},
    {LastArgumentWillShow, u"o argumento {n} aparecerá"},
    {ArgumentsWillShow,    u"os argumentos {first} a {last} aparecerão"},
    {LastLineMissing,      u"falta a {line}"},
    {LinesMissing,         u"faltam as {lines}"},
    {OnlyOneLineShort,     u" Só falta uma linha: se for a linha de título do começo (a linha 0, 1 no editor), que o "
                           u"quiz nunca mostra, todos os argumentos aparecerão uma linha acima do lugar, com uma "
                           u"premissa no lugar do título. Confira o começo do arquivo."},
    {Nul,                  u"o byte {byte}, na {line}, é um NUL: o quiz termina o texto aí e ignora o resto do "
                           u"arquivo."},
    {LooksLikeUtf16,       u" O arquivo parece estar em UTF-16; salve-o em Windows-1252."},
    {TooWide,              u"a {line} não cabe na janela: a {ppp} ppp, a resolução para a qual o quiz é desenhado, o "
                           u"rótulo passa {pixels} da borda direita e o visitante não vê o fim da linha ({small}). "
                           u"Encurte a linha."},
    {SmallAlsoTooWide,     u"a {ppp} ppp também não cabe (passa {pixels})"},
    {SmallWouldFit,        u"a {ppp} ppp caberia"},
    {OnePixel,             u"1 pixel"},
    {Pixels,               u"{count} pixels"},
    {EmptyLine,            u"a {line} está vazia: o visitante verá um rótulo em branco."},
    {EmptyHeading,         u" É o lugar do título do argumento {n}: se for uma linha em branco posta entre dois "
                           u"argumentos, ela empurra {pushed} uma linha para baixo; então apague-a."},
    {CutLine,              u"a {line} tem {length} caracteres: o quiz mostra só os primeiros {kept}."},
    {Control,              u"a {line} tem caracteres de controle, que o rótulo não mostra como letras: \"{text}\"."},
    {LoneAmpersand,        u"na {line} um \"&\" sozinho não aparece e sublinha a letra seguinte; escreva \"&&\" "
                           u"para mostrar um \"&\"."},
    {Utf8,                 u"a {line} parece estar em UTF-8: cada letra acentuada aparece como dois caracteres, "
                           u"\"{seen}\" em vez de \"{meant}\"{elsewhere}. Converta o arquivo para Windows-1252 com "
                           u"iconv."},
    {Utf8Elsewhere,        u"; também nas linhas {lines}"},
    {OneArgument,          u"o argumento {n}"},
    {TwoArguments,         u"os argumentos {first} e {last}"},
    {ArgumentsRange,       u"os argumentos {first} a {last}"},
    {Shifted,              u"{arguments} {are} {distance} {direction} do lugar: o título do argumento {n} está na "
                           u"{found}, e não na {place}"},
    {Is,                   u"está"},
    {Are,                  u"estão"},
    {Above,                u"acima"},
    {Below,                u"abaixo"},
    {ShiftedUp,            u". O visitante veria uma premissa no lugar do título e a linha seguinte no lugar da "
                           u"conclusão."},
    {TitleLineMissing,     u" Falta a linha de título do começo do arquivo (a linha 0, 1 no editor), que o quiz "
                           u"nunca mostra: acrescente uma linha de título antes do argumento 1."},
    {LinesMissingBefore,   u" Falta {distance} antes dele: confira o argumento {previous}."},
    {ShiftedDown,          u". O visitante veria o título no lugar de uma premissa e a conclusão só no argumento "
                           u"seguinte."},
    {BlankBefore,          u" A {place} está em branco: uma linha em branco antes do argumento {n} empurra {pushed} "
                           u"para baixo. Apague-a."},
    {TheFollowing,         u"os seguintes"},
    {TheArgument,          u"o argumento"},
    {LinesTooMany,         u" Há {distance} a mais antes dele: apague o que sobra."},
};
// clang-format on

static_assert(oneRowEachInOrder(texts, LinesTooMany), "one row for each ReportText, in its order");

} // namespace

// A value may itself be a text from this table. Usage, for one, has no line break after {where}:
// UsageWhereWindows supplies just a full stop and the break, while UsageWhereLinux goes on with
// the sentence for three more lines. Choosing between singular and plural is the caller's part as
// well: for a count of 1 it must ask for OneWarning, since Warnings would give "1 avisos." The
// names in values must be spelled as in the pattern, without the braces.
QString reportText(ReportText which, std::initializer_list<PlaceValue> values)
{
    // The enumerator's number is the row's index: Usage, the first row, must be 0,
    // UsageWhereWindows 1, and so on. No search is made and the index is not tested here, so which
    // must be an enumerator that has a row.
    return fillPlaces(texts[int(which)].pattern, values);
}

// Gives the system's words for an error followed by something exact to look up, its name or else
// its number. The result has no full stop and no line break, so it fits inside a longer sentence,
// as at {error} in ReadFailed. The code comes in by value, so a later system call that changes the
// last error does not affect the text.
QString namedSystemError(int error)
{
    // Both endings below use these words; just the part in parentheses differs.
    const QString words = systemError(error);
    const QString name = systemErrorName(error);
    // An empty name means there is none to show, and ErrorNamed would then end in empty
    // parentheses. The number takes its place, in decimal: 1234 gives the words followed by "(erro
    // 1234 do Windows)". That pattern speaks of Windows outright, so this branch suits codes from
    // that system.
    if (name.isEmpty())
        return reportText(ReportText::ErrorNumbered, {{u"words", words}, {u"n", QString::number(error)}});
    // With a name, the number is left out: for an error named EIO the text ends in "(EIO)".
    return reportText(ReportText::ErrorNamed, {{u"words", words}, {u"name", name}});
}
