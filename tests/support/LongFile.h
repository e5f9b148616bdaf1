#pragma once

#include "exercise/ExerciseFile.h"

#include <QByteArray>

#include <algorithm>
#include <cstring>

// A file as long as a test wants, none of it held anywhere: it says it has `size` bytes and
// delivers `length` bytes of a repeated pattern ("x", "\r\n"), a piece at a time. Once it has
// been read from the start a second time, as a reader does to keep a text that fits, every
// read fails with KeptError: a test sees that the text was taken to be kept, without a
// gigabyte in memory.
class LongFile : public ExerciseSource
{
public:
    static constexpr int KeptError = 0x5eed;

    LongFile(qint64 size, qint64 length, const QByteArray &pattern) : m_size(size), m_length(length)
    {
        constexpr qsizetype Block = 1 << 20;
        m_block.reserve(Block + pattern.size());
        while (m_block.size() < Block + pattern.size())
            m_block += pattern;
        m_period = pattern.size();
    }

    qint64 size() const override { return m_size; }

    qint64 read(char *into, qint64 wanted) override
    {
        if (m_rewound) {
            m_error = KeptError;
            return -1;
        }
        const qint64 count = std::min({wanted, m_length - m_at, qint64(m_block.size() - m_period)});
        std::memcpy(into, m_block.constData() + m_at % m_period, size_t(count));
        m_at += count;
        return count;
    }

    bool rewind() override
    {
        m_at = 0;
        m_rewound = true;
        return true;
    }

    int error() const override { return m_error; }

private:
    qint64 m_size;
    qint64 m_length;
    QByteArray m_block;
    qsizetype m_period = 1;
    qint64 m_at = 0;
    bool m_rewound = false;
    int m_error = 0;
};
