#include "exercise/LineIndex.h"

#include "exercise/Windows1252.h"

#include <algorithm>
#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
#endif

namespace {

// The first CR, LF or NUL at or after from, or end. Lines of a few dozen bytes are the
// rule, so one pass that looks for all three at once, sixteen bytes a step and with no call
// per line, beats searching for each with memchr: the walk keeps pace with a plain count
// of lines, and finds where the text ends on its way.
const char *findBreak(const char *from, const char *end)
{
    const char *p = from;
#if defined(__SSE2__) || defined(_M_X64)
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    const __m128i nul = _mm_setzero_si128();
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hits = _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, lf)),
                                          _mm_cmpeq_epi8(bytes, nul));
        const int found = _mm_movemask_epi8(hits);
        if (found != 0)
            return p + std::countr_zero(unsigned(found));
    }
#endif
    while (p < end && *p != '\r' && *p != '\n' && *p != '\0')
        ++p;
    return p;
}

// Walks the breaks of a text in order.
class BreakScanner
{
public:
    BreakScanner(const char *begin, const char *end) : m_pos(begin), m_end(end) {}

    struct Break
    {
        const char *lineEnd; // where the line before the break ends
        int length;          // 2 for CR LF, 1 for a lone CR or LF
    };

    // The next break, or lineEnd == nullptr when the rest of the text is the last line.
    // A NUL ends the text.
    Break next()
    {
        const char *found = findBreak(m_pos, m_end);
        if (found == m_end || *found == '\0') {
            m_end = found;
            m_pos = found;
            return {nullptr, 0};
        }
        const int length = (*found == '\r' && found + 1 < m_end && found[1] == '\n') ? 2 : 1;
        m_pos = found + length;
        return {found, length};
    }

    const char *position() const { return m_pos; }
    // Where the text ends: at its first NUL once the walk has come to it.
    const char *end() const { return m_end; }

private:
    const char *m_pos;
    const char *m_end;
};

} // namespace

qsizetype LineIndex::textLength(const char *data, qsizetype size)
{
    const void *nul = size > 0 ? std::memchr(data, '\0', size_t(size)) : nullptr;
    return nul ? static_cast<const char *>(nul) - data : size;
}

LineIndex::LineIndex(QByteArray bytes) : m_text(std::move(bytes))
{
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

    const qsizetype length = scanner.end() - begin;
    if (length < m_text.size()) {
        m_text.truncate(length);
        m_text.squeeze();
    }
    if (m_text.isEmpty()) { // an empty text holds no line at all
        m_checkpoints.clear();
        m_loneBreaks = 0;
        return;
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
