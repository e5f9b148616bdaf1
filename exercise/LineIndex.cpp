#include "exercise/LineIndex.h"

#include "exercise/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace {

const char *find(const char *from, const char *end, char byte)
{
    const void *found = from < end ? std::memchr(from, byte, size_t(end - from)) : nullptr;
    return found ? static_cast<const char *>(found) : end;
}

// Walks the breaks of a text in order. The text holds no NUL.
class BreakScanner
{
public:
    BreakScanner(const char *begin, const char *end) : m_pos(begin), m_end(end), m_lf(find(begin, end, '\n')) {}

    struct Break
    {
        const char *lineEnd; // where the line before the break ends
        int length;          // 2 for CR LF, 1 for a lone CR or LF
    };

    // The next break, or lineEnd == nullptr when the rest of the text is the last line.
    Break next()
    {
        // The next LF is kept until the walk passes it, so a text of lone CRs is not
        // searched to its end for an LF at every line.
        if (m_lf < m_pos)
            m_lf = find(m_pos, m_end, '\n');
        const char *cr = find(m_pos, m_lf, '\r');
        if (cr != m_lf) {
            const int length = cr + 1 == m_lf && m_lf != m_end ? 2 : 1;
            m_pos = cr + length;
            return {cr, length};
        }
        if (m_lf == m_end) {
            m_pos = m_end;
            return {nullptr, 0};
        }
        const char *found = m_lf;
        m_pos = found + 1;
        return {found, 1};
    }

    const char *position() const { return m_pos; }

private:
    const char *m_pos;
    const char *m_end;
    const char *m_lf; // the first LF at or after m_pos, or m_end
};

} // namespace

qsizetype LineIndex::textLength(const char *data, qsizetype size)
{
    const void *nul = size > 0 ? std::memchr(data, '\0', size_t(size)) : nullptr;
    return nul ? static_cast<const char *>(nul) - data : size;
}

LineIndex::LineIndex(QByteArray bytes) : m_text(std::move(bytes))
{
    const qsizetype length = textLength(m_text.constData(), m_text.size());
    if (length < m_text.size()) {
        m_text.truncate(length);
        m_text.squeeze();
    }
    if (m_text.isEmpty()) // an empty text holds no line at all
        return;

    const char *begin = m_text.constData();
    BreakScanner scanner(begin, begin + m_text.size());
    m_checkpoints.push_back(0);
    qint64 lineCount = 1;
    for (BreakScanner::Break br = scanner.next(); br.lineEnd; br = scanner.next()) {
        if (br.length == 1)
            ++m_loneBreaks;
        if (lineCount % Stride == 0)
            m_checkpoints.push_back(scanner.position() - begin);
        ++lineCount;
    }
    m_lineCount = lineCount;
}

qint64 LineIndex::writtenLineCount() const
{
    const bool closed = m_text.endsWith('\r') || m_text.endsWith('\n');
    return closed ? m_lineCount - 1 : m_lineCount;
}

QByteArrayView LineIndex::uncutLine(qint64 index) const
{
    if (index < 0 || index >= m_lineCount)
        return QByteArrayView();

    const char *begin = m_text.constData();
    const char *end = begin + m_text.size();
    BreakScanner scanner(begin + m_checkpoints[size_t(index / Stride)], end);
    for (qint64 skip = index % Stride; skip > 0; --skip)
        scanner.next();
    const char *start = scanner.position();
    const BreakScanner::Break br = scanner.next();
    const char *stop = br.lineEnd ? br.lineEnd : end;
    return QByteArrayView(start, stop - start);
}

QByteArray LineIndex::lineBytes(qint64 index) const
{
    const QByteArrayView whole = uncutLine(index);
    return whole.first(std::min<qsizetype>(whole.size(), MaxLineLength)).toByteArray();
}

qint64 LineIndex::lineLength(qint64 index) const
{
    return uncutLine(index).size();
}

QString LineIndex::line(qint64 index) const
{
    return decodeWindows1252(lineBytes(index));
}
