#include "exercise/LineIndex.h"

#include "exercise/Windows1252.h"

#include <algorithm>
#include <cstring>

namespace {

// Walks the breaks of a text in order. Each byte is searched at most twice, once for LF
// and once for CR, and memchr does the searching, so the walk keeps pace with a plain
// line count. The next LF is kept between calls and CR is only looked for before it.
class BreakScanner
{
public:
    BreakScanner(const char *begin, const char *end) : m_pos(begin), m_end(end), m_lf(findLf(begin))
    {
    }

    struct Break
    {
        const char *lineEnd; // where the line before the break ends
        int length;          // 2 for CR LF, 1 for a lone CR or LF
    };

    // The next break, or lineEnd == nullptr when the rest of the text is the last line.
    Break next()
    {
        if (m_pos >= m_end)
            return {nullptr, 0};
        if (m_lf < m_pos)
            m_lf = findLf(m_pos);
        const void *found = std::memchr(m_pos, '\r', size_t(m_lf - m_pos));
        if (found) {
            const char *cr = static_cast<const char *>(found);
            const int length = (m_lf < m_end && cr + 1 == m_lf) ? 2 : 1;
            m_pos = cr + length;
            return {cr, length};
        }
        if (m_lf < m_end) {
            const char *lf = m_lf;
            m_pos = lf + 1;
            return {lf, 1};
        }
        m_pos = m_end;
        return {nullptr, 0};
    }

    const char *position() const { return m_pos; }

private:
    const char *findLf(const char *from) const
    {
        const void *lf = from < m_end ? std::memchr(from, '\n', size_t(m_end - from)) : nullptr;
        return lf ? static_cast<const char *>(lf) : m_end;
    }

    const char *m_pos;
    const char *m_end;
    const char *m_lf;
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
    if (m_text.isEmpty())
        return;

    const char *begin = m_text.constData();
    BreakScanner scanner(begin, begin + m_text.size());
    m_checkpoints.push_back(0);
    m_lineCount = 1;
    for (BreakScanner::Break br = scanner.next(); br.lineEnd; br = scanner.next()) {
        if (br.length == 1)
            ++m_loneBreaks;
        if (m_lineCount % Stride == 0)
            m_checkpoints.push_back(scanner.position() - begin);
        ++m_lineCount;
    }
}

QByteArray LineIndex::lineBytes(qint64 index) const
{
    if (index < 0 || index >= m_lineCount)
        return QByteArray();

    const char *begin = m_text.constData();
    const char *end = begin + m_text.size();
    BreakScanner scanner(begin + m_checkpoints[size_t(index / Stride)], end);
    for (qint64 skip = index % Stride; skip > 0; --skip)
        scanner.next();
    const char *start = scanner.position();
    const BreakScanner::Break br = scanner.next();
    const char *stop = br.lineEnd ? br.lineEnd : end;
    return QByteArray(start, std::min<qsizetype>(stop - start, MaxLineLength));
}

QString LineIndex::line(qint64 index) const
{
    return decodeWindows1252(lineBytes(index));
}
