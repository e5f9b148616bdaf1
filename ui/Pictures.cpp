#include "ui/Pictures.h"

#include "base/Failure.h"
#include "base/OperatorLine.h"
#include "base/OperatorTexts.h"
#include "base/Texts.h"

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QResource>
#include <QtEndian>

#include <cstring>

namespace {

// scripts/draw-pictures stores each picture raw, and the window's are embedded without
// compression, so such a picture is read where it lies (the icon's larger sizes come
// compressed, see ui/CMakeLists.txt): little-endian words "ZPX1", width, height, QImage format,
// bytes per line and colour count, the colour table, then the rows. Measured against the
// same pictures as PNG through Qt's reader (bench/run): PNG costs 1.8 M more instructions
// before the first paint, 0.904 x the plain window where the goal is 0.9 (row 0), and
// 0.3 MiB more resident memory, above the plain window where the goal is at most it (row 2).
constexpr int HeaderWords = 6;

quint32 word(const uchar *data, int index)
{
    return qFromLittleEndian<quint32>(data + 4 * index);
}

QImage load(const QString &name)
{
    const QString path = QStringLiteral(":/ui/pictures/") + name;
    const QResource resource(path);
    const auto fail = [&] { return EResourceError(text(Text::CannotLoadPicture, path)); };
    if (!resource.isValid())
        throw fail();
    // A compressed picture comes out into memory of its own, held until the image is copied.
    const bool compressed = resource.compressionAlgorithm() != QResource::NoCompression;
    const QByteArray unpacked = compressed ? resource.uncompressedData() : QByteArray();
    const auto *data = compressed ? reinterpret_cast<const uchar *>(unpacked.constData()) : resource.data();
    const qint64 size = compressed ? unpacked.size() : resource.size();
    if (!data || size < 4 * HeaderWords || std::memcmp(data, "ZPX1", 4) != 0)
        throw fail();
    const int width = int(word(data, 1));
    const int height = int(word(data, 2));
    const auto format = QImage::Format(word(data, 3));
    const qint64 bytesPerLine = word(data, 4);
    const qint64 colours = word(data, 5);
    const qint64 pixelsAt = 4 * (HeaderWords + colours);
    if ((format != QImage::Format_Indexed8 && format != QImage::Format_ARGB32) || colours > 256
        || size != pixelsAt + bytesPerLine * height)
        throw fail();
    const uchar *pixels = data + pixelsAt;

    QImage image;
    const bool inPlace = Q_BYTE_ORDER == Q_LITTLE_ENDIAN && quintptr(pixels) % 4 == 0;
    if (inPlace) {
        // Read-only: Qt copies the pixels only if someone writes to them.
        image = QImage(pixels, width, height, bytesPerLine, format);
    } else {
        image = QImage(width, height, format);
        for (int y = 0; y < height; ++y) {
            const uchar *row = pixels + y * bytesPerLine;
            if (format == QImage::Format_ARGB32) {
                auto *out = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = 0; x < width; ++x)
                    out[x] = word(row, x);
            } else {
                std::memcpy(image.scanLine(y), row, size_t(width));
            }
        }
    }
    if (colours > 0) {
        QList<QRgb> table(colours);
        for (qint64 i = 0; i < colours; ++i)
            table[i] = word(data, int(HeaderWords + i));
        image.setColorTable(table);
    }
    return compressed ? image.copy() : image;
}

// The program's icon, each size made from the embedded pixels when asked for and not kept:
// a QIcon of pixmaps would hold the third of a megabyte of its five sizes on the heap for
// as long as the program runs, 0.3 MiB above the plain window where the goal is at most it
// (bench/run, row 2).
class ProgramIconEngine : public QIconEngine
{
public:
    explicit ProgramIconEngine(QList<int> sizes) : m_sizes(std::move(sizes)) {}

    // Qt asks from its own code, where nothing would catch a failure: a size that cannot be
    // had is no pixmap, and the window goes without that icon.
    QPixmap pixmap(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        try {
            const QImage image = load(nameOf(nearest(size)));
            if (image.size() == size)
                return QPixmap::fromImage(image);
            return QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        } catch (const std::exception &failure) { // a Failure, or no memory
            tellOperator(operatorText(OperatorText::IconMissing, {{u"width", QString::number(size.width())},
                                                                  {u"height", QString::number(size.height())},
                                                                  {u"why", QString::fromLocal8Bit(failure.what())}}));
        }
        return {};
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        painter->drawPixmap(rect, pixmap(rect.size(), mode, state));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        const int side = nearest(size);
        return side <= std::min(size.width(), size.height()) ? QSize(side, side) : size.boundedTo(QSize(side, side));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        QList<QSize> sizes;
        for (int side : m_sizes)
            sizes.append(QSize(side, side));
        return sizes;
    }

    QIconEngine *clone() const override { return new ProgramIconEngine(m_sizes); }
    QString key() const override { return QStringLiteral("ProgramIconEngine"); }

private:
    // The smallest stored size at least as large as asked for, else the largest.
    int nearest(const QSize &size) const
    {
        const int wanted = std::max(size.width(), size.height());
        for (int side : m_sizes)
            if (side >= wanted)
                return side;
        return m_sizes.last();
    }

    static QString nameOf(int side)
    {
        return side == 32 ? QStringLiteral("icon.pix") : QStringLiteral("icon-%1.pix").arg(side);
    }

    QList<int> m_sizes;
};

} // namespace

namespace Pictures {

QImage emblemFrame(int n)
{
    return load(QStringLiteral("frame%1.pix").arg(n));
}

QImage banner()
{
    return load(QStringLiteral("banner.pix"));
}

QIcon programIcon()
{
    return QIcon(new ProgramIconEngine({32, 48, 64, 128, 256}));
}

QIcon firstProgramIcon()
{
    return QIcon(new ProgramIconEngine({32}));
}

} // namespace Pictures
