#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// The lines of one exercise text, kept as the bytes read plus a sparse index of where
// lines start. A line ends at CR LF, at a lone CR or at a lone LF, which gives the same
// lines as turning every lone CR and lone LF into CR LF first and splitting at CR LF,
// without a second copy of a text that may be hundreds of megabytes.
class LineIndex
{
public:
    // A fetched line is cut to this many characters, the longest line the store has ever
    // handed out; zarvento-check warns of longer ones.
    static constexpr int MaxLineLength = 4096;

    // Holds no text and so no line.
    LineIndex() = default;
    // The text ends at its first NUL byte, if it has one.
    explicit LineIndex(QByteArray bytes);

    // Where the text of data ends: at the first NUL byte, or at size.
    static qsizetype textLength(const char *data, qsizetype size);

    // Every break ends one line and the part after the last break is a line too, empty or
    // not; an empty text holds none.
    qint64 lineCount() const { return m_lineCount; }
    // The lines as a person counts them: a break at the very end closes the last line
    // instead of opening an empty one, which the store still counts.
    qint64 writtenLineCount() const;
    // The length of the text with every break written as CR LF: what the store holds.
    qint64 normalisedLength() const { return m_text.size() + m_loneBreaks; }

    // The text held, up to its first NUL, with its breaks as they came.
    const QByteArray &text() const { return m_text; }

    // The bytes of a line without its break, cut to MaxLineLength; empty past the end.
    QByteArray lineBytes(qint64 index) const;
    // The same line decoded from Windows-1252.
    QString line(qint64 index) const;
    // How many bytes the line has before it is cut; 0 past the end.
    qint64 lineLength(qint64 index) const;

private:
    // The whole line, uncut, without its break; empty past the end.
    QByteArrayView uncutLine(qint64 index) const;

    // The start of one line in every Stride lines, so a fetch walks at most Stride - 1
    // breaks and the index stays a few kilobytes even for a file of short lines: a load's
    // peak stays near the file's size (bench/run rows 4a and 4b).
    static constexpr qint64 Stride = 256;

    QByteArray m_text;
    std::vector<qint64> m_checkpoints;
    qint64 m_lineCount = 0;
    qint64 m_loneBreaks = 0;
};
