// Draws the program's pictures (three emblem frames, the title banner and the icon in five
// sizes) and writes them, raw, into the folder given as the only argument (see writePicture),
// with the icon also as PNG files for the desktop.
// Everything comes from fixed numbers, so every run writes the same bytes; the pictures'
// hard properties are checked here before anything is written, and a violation exits 1.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>
#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

[[noreturn]] void fail(const QString &message)
{
    std::fprintf(stderr, "drawpictures: %s\n", qPrintable(message));
    std::exit(1);
}

void require(bool ok, const QString &message)
{
    if (!ok)
        fail(message);
}

// ---------------------------------------------------------------------------------------
// Output: the pixels as the window uses them, stored raw so that the program reads them in
// place with nothing to inflate (a PNG decode cost more at start-up than the window's
// other pictures together). Little-endian throughout:
//   "ZPX1", width, height, QImage format, bytes per line, colour count (32-bit words),
//   the colour table (one ARGB word each), then the rows, each bytes-per-line long.

void appendWord(QByteArray &out, quint32 value)
{
    value = qToLittleEndian(value);
    out.append(reinterpret_cast<const char *>(&value), sizeof value);
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size(),
            QStringLiteral("cannot write %1").arg(path));
}

void writePicture(const QImage &image, const QString &path)
{
    require(image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_ARGB32,
            QStringLiteral("%1 is neither indexed nor true colour with alpha").arg(path));
    QByteArray out("ZPX1", 4);
    for (int word : {image.width(), image.height(), int(image.format()), int(image.bytesPerLine()), image.colorCount()})
        appendWord(out, quint32(word));
    for (QRgb colour : image.colorTable())
        appendWord(out, colour);
    for (int y = 0; y < image.height(); ++y) {
        if (image.format() == QImage::Format_ARGB32) {
            const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x)
                appendWord(out, row[x]);
            out.append(int(image.bytesPerLine()) - 4 * image.width(), char(0));
        } else {
            out.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.bytesPerLine());
        }
    }
    writeFile(path, out);
}

// ---------------------------------------------------------------------------------------
// PNG output, for the icon the desktop shows (packaging installs it). The 16-colour icon
// is encoded here, palette and transparency and all, so that it stays indexed as drawn.

quint32 crc32(const QByteArray &data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 c = 0xffffffffu;
    for (char ch : data)
        c = table[(c ^ quint8(ch)) & 0xffu] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

void appendBigEndian(QByteArray &out, quint32 value)
{
    char bytes[4];
    qToBigEndian(value, bytes);
    out.append(bytes, 4);
}

void appendChunk(QByteArray &png, const char *type, const QByteArray &data)
{
    appendBigEndian(png, quint32(data.size()));
    const QByteArray typed = QByteArray(type) + data;
    png += typed;
    appendBigEndian(png, crc32(typed));
}

void writeIndexedPng(const QImage &image, const QString &path)
{
    require(image.format() == QImage::Format_Indexed8 && image.colorCount() > 0
                && image.colorCount() <= 256,
            QStringLiteral("%1 is not an indexed image").arg(path));
    QByteArray png("\x89PNG\r\n\x1a\n", 8);

    QByteArray header;
    appendBigEndian(header, quint32(image.width()));
    appendBigEndian(header, quint32(image.height()));
    header.append(char(8)); // bits per index
    header.append(char(3)); // colour type: palette
    header.append(3, char(0)); // deflate, adaptive filtering, no interlace
    appendChunk(png, "IHDR", header);

    QByteArray palette;
    QByteArray alphas;
    int lastTranslucent = -1;
    for (int i = 0; i < image.colorCount(); ++i) {
        const QRgb c = image.color(i);
        palette.append(char(qRed(c)));
        palette.append(char(qGreen(c)));
        palette.append(char(qBlue(c)));
        alphas.append(char(qAlpha(c)));
        if (qAlpha(c) != 255)
            lastTranslucent = i;
    }
    appendChunk(png, "PLTE", palette);
    if (lastTranslucent >= 0)
        appendChunk(png, "tRNS", alphas.left(lastTranslucent + 1));

    QByteArray rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.append(char(0)); // filter "none"
        rows.append(reinterpret_cast<const char *>(image.constScanLine(y)), image.width());
    }
    appendChunk(png, "IDAT", qCompress(rows, 9).mid(4)); // drop qCompress's length prefix
    appendChunk(png, "IEND", QByteArray());
    writeFile(path, png);
}

void writeTrueColourPng(const QImage &image, const QString &path)
{
    require(image.save(path, "PNG"), QStringLiteral("cannot write %1").arg(path));
}

// ---------------------------------------------------------------------------------------
// Emblem: a black owl seen from the front, 40 x 58, on pure white. The three frames share
// one silhouette; only the eyes change.

constexpr int OwlWidth = 40;
constexpr int OwlHeight = 58;
constexpr int OwlBackgroundPixels = 637;
constexpr int HalfClosedWhitePixels = 13;
constexpr int White = 255;
constexpr double Axis = OwlWidth / 2.0;

using Mask = std::vector<bool>; // row by row; true marks a pixel of the figure

int at(int x, int y) { return y * OwlWidth + x; }

// The pixels that `open` lets through and that are 4-connected to the image border.
Mask reachedFromBorder(const Mask &open)
{
    Mask reached(open.size(), false);
    std::vector<int> pending;
    auto visit = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= OwlWidth || y >= OwlHeight)
            return;
        const int i = at(x, y);
        if (open[i] && !reached[i]) {
            reached[i] = true;
            pending.push_back(i);
        }
    };
    for (int x = 0; x < OwlWidth; ++x) {
        visit(x, 0);
        visit(x, OwlHeight - 1);
    }
    for (int y = 0; y < OwlHeight; ++y) {
        visit(0, y);
        visit(OwlWidth - 1, y);
    }
    while (!pending.empty()) {
        const int i = pending.back();
        pending.pop_back();
        const int x = i % OwlWidth;
        const int y = i / OwlWidth;
        visit(x - 1, y);
        visit(x + 1, y);
        visit(x, y - 1);
        visit(x, y + 1);
    }
    return reached;
}

// A figure never encloses background: whatever the border cannot reach belongs to it.
Mask withoutHoles(const Mask &figure)
{
    Mask outside(figure.size());
    for (size_t i = 0; i < figure.size(); ++i)
        outside[i] = !figure[i];
    const Mask reached = reachedFromBorder(outside);
    Mask filled(figure.size());
    for (size_t i = 0; i < figure.size(); ++i)
        filled[i] = !reached[i];
    return filled;
}

int backgroundCount(const Mask &figure)
{
    return int(std::count(figure.begin(), figure.end(), false));
}

// Half the body's width at height y: it grows to the full 40 pixels a third of the way
// down and then tapers to a point at the bottom.
double bodyHalfWidth(double y, double taper)
{
    const double widest = OwlHeight / 3.0;
    if (y <= widest)
        return 18.3 + 1.7 * std::sin(std::numbers::pi / 2 * y / widest);
    const double t = (y - widest) / (OwlHeight - widest);
    return Axis * std::pow(1.0 - std::pow(t, taper), 1.35);
}

// The head's upper edge at distance d from the axis: a shallow crown between two tufts
// that rise to points at the top corners.
double headTop(double d)
{
    const double tuftTip = 17.0;
    const double crownEdge = 11.5;
    const double crown = 5.0;
    if (d >= tuftTip)
        return 0.0;
    if (d >= crownEdge)
        return crown * (tuftTip - d) / (tuftTip - crownEdge);
    return crown - 0.8 * (1.0 - d * d / (crownEdge * crownEdge));
}

Mask silhouette(double taper)
{
    Mask figure(OwlWidth * OwlHeight);
    for (int y = 0; y < OwlHeight; ++y) {
        for (int x = 0; x < OwlWidth; ++x) {
            const double px = x + 0.5;
            const double py = y + 0.5;
            const double d = std::abs(px - Axis);
            figure[at(x, y)] = d <= bodyHalfWidth(py, taper) && py >= headTop(d);
        }
    }
    return withoutHoles(figure);
}

// The silhouette whose background is exactly the wanted size: first the body's taper
// that comes closest, then single pixels at the bottom tip, which nobody can tell apart.
Mask owlSilhouette()
{
    Mask best;
    int bestError = -1;
    for (int step = 0; step <= 300; ++step) {
        const Mask candidate = silhouette(1.0 + step * 0.01);
        const int error = std::abs(backgroundCount(candidate) - OwlBackgroundPixels);
        if (bestError < 0 || error < bestError) {
            best = candidate;
            bestError = error;
        }
    }

    const double tipX = Axis;
    const double tipY = OwlHeight;
    for (int round = 0; round < 64; ++round) {
        best = withoutHoles(best);
        const int background = backgroundCount(best);
        if (background == OwlBackgroundPixels)
            return best;
        const bool grow = background > OwlBackgroundPixels;
        int chosen = -1;
        double chosenDistance = 0;
        for (int y = 0; y < OwlHeight; ++y) {
            for (int x = 0; x < OwlWidth; ++x) {
                // Grow onto background beside the figure; shrink by an edge pixel.
                if (best[at(x, y)] == grow)
                    continue;
                bool besideOther = false;
                const int nx[4] = {x - 1, x + 1, x, x};
                const int ny[4] = {y, y, y - 1, y + 1};
                for (int k = 0; k < 4; ++k) {
                    const bool inside = nx[k] >= 0 && ny[k] >= 0 && nx[k] < OwlWidth && ny[k] < OwlHeight;
                    const bool neighbourIsFigure = inside && best[at(nx[k], ny[k])];
                    if (neighbourIsFigure == grow)
                        besideOther = true;
                }
                if (!besideOther)
                    continue;
                const double distance = std::hypot(x + 0.5 - tipX, y + 0.5 - tipY);
                if (chosen < 0 || distance < chosenDistance) {
                    chosen = at(x, y);
                    chosenDistance = distance;
                }
            }
        }
        require(chosen >= 0, QStringLiteral("no pixel left to adjust the owl's outline"));
        best[chosen] = grow;
    }
    fail(QStringLiteral("the owl's outline does not settle at %1 background pixels").arg(OwlBackgroundPixels));
}

enum class Eyes { Open, HalfClosed, Shut };

struct Eye
{
    int cx; // centre pixel
    int cy;
};

constexpr std::array<Eye, 2> OwlEyes{{{10, 17}, {29, 17}}};
constexpr double EyeRadius = 7.7;   // the pixel set of the whole eye, rim included
constexpr double IrisRadius = 5.0;  // the mid-grey disc inside the near-white rim
constexpr double PupilRadius = 1.7;
constexpr int RimGrey = 242;
constexpr int IrisGrey = 128;
constexpr int LidShadeTop = 56;     // the first row below the lid, shading down to white

bool inEye(const Eye &eye, int x, int y)
{
    const int dx = x - eye.cx;
    const int dy = y - eye.cy;
    return dx * dx + dy * dy <= EyeRadius * EyeRadius;
}

// The average of f over a 4 x 4 grid inside pixel (x, y): soft edges for inner shapes.
template<typename F>
double sampled(int x, int y, F f)
{
    double sum = 0;
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i)
            sum += f(x + (i + 0.5) / 4.0, y + (j + 0.5) / 4.0);
    return sum / 16.0;
}

bool insideTriangle(const QPointF &p, const QPointF &a, const QPointF &b, const QPointF &c)
{
    auto side = [](const QPointF &p, const QPointF &a, const QPointF &b) {
        return (b.x() - a.x()) * (p.y() - a.y()) - (b.y() - a.y()) * (p.x() - a.x());
    };
    const double s1 = side(p, a, b);
    const double s2 = side(p, b, c);
    const double s3 = side(p, c, a);
    return (s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0);
}

// The frame as grey levels, one per pixel, before it becomes an indexed image.
std::vector<int> drawOwl(const Mask &figure, Eyes eyes)
{
    std::vector<int> grey(figure.size());
    for (size_t i = 0; i < figure.size(); ++i)
        grey[i] = figure[i] ? 0 : White;

    // Beak: a small light-grey wedge pointing down between and below the eyes.
    const QPointF beakLeft(18.0, 21.0), beakRight(22.0, 21.0), beakTip(20.0, 28.0);
    for (int y = 19; y < 29; ++y)
        for (int x = 16; x < 24; ++x) {
            const double cover = sampled(x, y, [&](double px, double py) {
                return insideTriangle(QPointF(px, py), beakLeft, beakRight, beakTip) ? 1.0 : 0.0;
            });
            grey[at(x, y)] = int(std::lround(cover * 206));
        }

    // Claws: two small upright talons in the lower body, outlined in grey ('#') and black
    // inside, leaning a little towards the middle; the left one is the right one mirrored.
    static const char *const talon[] = {
        "..#..",
        ".#.#.",
        ".#.#.",
        "#..#.",
        "#...#",
        "#...#",
        "#...#",
        "#...#",
        ".###.",
    };
    const int talonTop = 40;
    const int talonWidth = 5;
    for (int side : {-1, 1}) {
        const int left = side < 0 ? 13 : 22;
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < talonWidth; ++col) {
                const char mark = talon[row][side < 0 ? col : talonWidth - 1 - col];
                if (mark == '#')
                    grey[at(left + col, talonTop + row)] = 150;
            }
    }

    for (const Eye &eye : OwlEyes) {
        const int reach = int(EyeRadius);
        for (int y = eye.cy - reach; y <= eye.cy + reach; ++y)
            for (int x = eye.cx - reach; x <= eye.cx + reach; ++x) {
                if (!inEye(eye, x, y))
                    continue;
                int value = 0;
                switch (eyes) {
                case Eyes::Open: {
                    const double ex = eye.cx + 0.5;
                    const double ey = eye.cy + 0.5;
                    value = int(std::lround(sampled(x, y, [&](double px, double py) {
                        const double r = std::hypot(px - ex, py - ey);
                        return r <= PupilRadius ? 0.0 : r <= IrisRadius ? IrisGrey : RimGrey;
                    })));
                    break;
                }
                case Eyes::HalfClosed: {
                    // The lid covers the upper half; below it the eye shades evenly down to
                    // white on its bottom row.
                    const int lastRow = eye.cy + reach;
                    value = y < eye.cy ? 0
                                       : LidShadeTop + (White - LidShadeTop) * (y - eye.cy) / (lastRow - eye.cy);
                    break;
                }
                case Eyes::Shut:
                    value = 0;
                    break;
                }
                grey[at(x, y)] = value;
            }
    }

    if (eyes == Eyes::HalfClosed) {
        // The two bottom rows give one pure-white pixel too many: the right eye's bottom
        // row gives up its rightmost one to the shade of the row above.
        int whites = 0;
        for (size_t i = 0; i < grey.size(); ++i)
            whites += figure[i] && grey[i] == White;
        const Eye &right = OwlEyes[1];
        const int bottom = right.cy + int(EyeRadius);
        for (int x = OwlWidth - 1; x >= 0 && whites > HalfClosedWhitePixels; --x) {
            if (grey[at(x, bottom)] == White && figure[at(x, bottom)]) {
                grey[at(x, bottom)] = grey[at(right.cx, bottom - 1)];
                --whites;
            }
        }
    }
    return grey;
}

QList<QRgb> greyPalette()
{
    QList<QRgb> palette;
    for (int n = 0; n < 256; ++n)
        palette.append(qRgb(n, n, n));
    return palette;
}

QImage indexedGrey(const std::vector<int> &grey)
{
    QImage image(OwlWidth, OwlHeight, QImage::Format_Indexed8);
    image.setColorTable(greyPalette());
    for (int y = 0; y < OwlHeight; ++y)
        for (int x = 0; x < OwlWidth; ++x)
            image.setPixel(x, y, uint(grey[at(x, y)]));
    return image;
}

// Background as the window sees it: pure white reached from the border.
Mask frameBackground(const QImage &frame)
{
    Mask white(OwlWidth * OwlHeight);
    for (int y = 0; y < OwlHeight; ++y)
        for (int x = 0; x < OwlWidth; ++x)
            white[at(x, y)] = frame.pixelIndex(x, y) == White;
    return reachedFromBorder(white);
}

int whitesInFigure(const QImage &frame)
{
    const Mask background = frameBackground(frame);
    int count = 0;
    for (int y = 0; y < OwlHeight; ++y)
        for (int x = 0; x < OwlWidth; ++x)
            count += !background[at(x, y)] && frame.pixelIndex(x, y) == White;
    return count;
}

std::array<QImage, 3> emblemFrames()
{
    const Mask figure = owlSilhouette();
    std::array<QImage, 3> frames{indexedGrey(drawOwl(figure, Eyes::Open)),
                                 indexedGrey(drawOwl(figure, Eyes::HalfClosed)),
                                 indexedGrey(drawOwl(figure, Eyes::Shut))};

    const Mask background = frameBackground(frames[0]);
    require(std::count(background.begin(), background.end(), true) == OwlBackgroundPixels,
            QStringLiteral("frame 1 has %1 background pixels")
                .arg(std::count(background.begin(), background.end(), true)));
    for (int n = 0; n < 3; ++n) {
        require(frameBackground(frames[n]) == background,
                QStringLiteral("frame %1 has another outline").arg(n + 1));
        require(frames[n].pixelIndex(0, OwlHeight - 1) == White,
                QStringLiteral("frame %1: bottom-left pixel is not white").arg(n + 1));
    }
    const int expectedWhites[3] = {0, HalfClosedWhitePixels, 0};
    for (int n = 0; n < 3; ++n)
        require(whitesInFigure(frames[n]) == expectedWhites[n],
                QStringLiteral("frame %1 has %2 white pixels inside the figure")
                    .arg(n + 1)
                    .arg(whitesInFigure(frames[n])));
    return frames;
}

// ---------------------------------------------------------------------------------------
// Title banner: the initials of the Universidade Estadual de Quaresmeiras across 380 x 68,
// black and dark red with soft grey shadows, quantised to a palette of greys and reds.

constexpr int BannerWidth = 380;
constexpr int BannerHeight = 68;
const QRgb DarkRed = qRgb(128, 0, 0);

// Greys, and the reds that the dark red makes when blended into white and grey. Every red
// has equal green and blue, so an antialiased edge quantises without a colour cast.
QList<QRgb> bannerPalette()
{
    QList<QRgb> reds;
    for (int a = 1; a <= 7; ++a)
        for (int level = 0; level < 16; ++level) {
            const double share = a / 8.0;
            const double s = level * 255.0 / 15.0;
            const int g = int(std::lround(s * (1 - share)));
            const int r = int(std::lround(qRed(DarkRed) * share + s * (1 - share)));
            reds.append(qRgb(r, g, g));
        }
    reds.append(DarkRed);
    QList<QRgb> palette;
    const int greys = 256 - int(reds.size());
    for (int i = 0; i < greys; ++i) {
        const int v = int(std::lround(i * 255.0 / (greys - 1)));
        palette.append(qRgb(v, v, v));
    }
    palette.append(reds);
    return palette;
}

// A separable box blur, run twice, which is close enough to a Gaussian for a shadow.
std::vector<double> blurred(std::vector<double> values, int width, int height, int radius)
{
    std::vector<double> scratch(values.size());
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += values[y * width + std::clamp(x + k, 0, width - 1)];
                scratch[y * width + x] = sum / (2 * radius + 1);
            }
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                double sum = 0;
                for (int k = -radius; k <= radius; ++k)
                    sum += scratch[std::clamp(y + k, 0, height - 1) * width + x];
                values[y * width + x] = sum / (2 * radius + 1);
            }
    }
    return values;
}

QFont bannerFont()
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setBold(true);
    font.setPixelSize(74);
    font.setHintingPreference(QFont::PreferNoHinting);
    const QString family = QFontInfo(font).family();
    require(family == QLatin1String("Liberation Sans"),
            QStringLiteral("font Liberation Sans is missing (got %1); install fonts-liberation2").arg(family));
    return font;
}

QImage banner()
{
    const QFont font = bannerFont();
    const QString initials = QStringLiteral("UEQ");
    const QList<QRgb> ink{qRgb(0, 0, 0), DarkRed, qRgb(0, 0, 0)};
    const QPointF shadowOffset(3.0, 3.0);
    const double margin = 12.0;
    const double top = 5.0;
    const double shadowSpread = 4.0; // how far the blurred shadow reaches past its letter
    const double widening = 1.9;     // extended capitals fill the banner's width better

    // Letters as outlines, so no hinting or subpixel rendering can make a run differ.
    QList<QPainterPath> letters;
    QRectF extent;
    for (QChar c : initials) {
        QPainterPath path;
        path.addText(0, 0, font, QString(c));
        path.translate(-path.boundingRect().left(), 0);
        extent = extent.united(path.boundingRect());
        letters.append(path);
    }
    // The tallest extent, from the cap line to the tail of the Q, fills the height.
    const double scale = (BannerHeight - top - shadowOffset.y() - shadowSpread) / extent.height();
    double lettersWidth = 0;
    for (QPainterPath &path : letters) {
        path = QTransform::fromScale(scale * widening, scale).map(path);
        lettersWidth += path.boundingRect().width();
    }
    const double gap = (BannerWidth - 2 * margin - shadowOffset.x() - lettersWidth) / (initials.size() - 1);
    require(gap > 0, QStringLiteral("banner letters too wide"));
    double left = margin;
    for (QPainterPath &path : letters) {
        const QRectF box = path.boundingRect();
        path.translate(left - box.left(), top - extent.top() * scale);
        left += box.width() + gap;
    }

    QImage shadowMask(BannerWidth, BannerHeight, QImage::Format_ARGB32_Premultiplied);
    shadowMask.fill(Qt::transparent);
    {
        QPainter p(&shadowMask);
        p.setRenderHint(QPainter::Antialiasing);
        p.translate(shadowOffset);
        for (const QPainterPath &path : letters)
            p.fillPath(path, Qt::black);
    }
    std::vector<double> shade(BannerWidth * BannerHeight);
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x)
            shade[y * BannerWidth + x] = qAlpha(shadowMask.pixel(x, y)) / 255.0;
    shade = blurred(shade, BannerWidth, BannerHeight, 2);

    QImage canvas(BannerWidth, BannerHeight, QImage::Format_RGB32);
    const double shadowGrey = 96;
    const double shadowStrength = 0.55;
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x) {
            const double a = shade[y * BannerWidth + x] * shadowStrength;
            const int v = int(std::lround(255 * (1 - a) + shadowGrey * a));
            canvas.setPixel(x, y, qRgb(v, v, v));
        }
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < letters.size(); ++i)
            p.fillPath(letters[i], QColor(ink[i]));
    }

    // Nearest palette colour for every pixel, so the file is truly 8-bit indexed.
    const QList<QRgb> palette = bannerPalette();
    require(palette.size() == 256, QStringLiteral("banner palette has %1 entries").arg(palette.size()));
    QImage indexed(BannerWidth, BannerHeight, QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    QHash<QRgb, int> nearest;
    for (int y = 0; y < BannerHeight; ++y)
        for (int x = 0; x < BannerWidth; ++x) {
            const QRgb c = canvas.pixel(x, y) | 0xff000000u;
            auto found = nearest.constFind(c);
            if (found == nearest.constEnd()) {
                int best = 0;
                int bestDistance = -1;
                for (int i = 0; i < palette.size(); ++i) {
                    const int dr = qRed(c) - qRed(palette[i]);
                    const int dg = qGreen(c) - qGreen(palette[i]);
                    const int db = qBlue(c) - qBlue(palette[i]);
                    const int distance = dr * dr + dg * dg + db * db;
                    if (bestDistance < 0 || distance < bestDistance) {
                        best = i;
                        bestDistance = distance;
                    }
                }
                found = nearest.insert(c, best);
            }
            indexed.setPixel(x, y, uint(*found));
        }

    for (QRgb c : palette) {
        const bool grey = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
        const bool red = qRed(c) > qGreen(c) && qGreen(c) == qBlue(c);
        require(grey || red, QStringLiteral("banner palette holds a colour that is neither grey nor red"));
    }
    return indexed;
}

// ---------------------------------------------------------------------------------------
// Program icon: a grey torch held diagonally, flame at its upper right, before a dithered
// blue disc. Drawn on a 32-unit grid; the 32 x 32 picture keeps to the 16 standard colours.

const std::array<QRgb, 16> StandardColours{
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
const QColor Navy(0, 0, 128), Blue(0, 0, 255), Silver(192, 192, 192), Grey(128, 128, 128),
    Red(255, 0, 0), Yellow(255, 255, 0), Black(0, 0, 0);

const QPointF DiscCentre(15.0, 17.0);
constexpr double DiscRadius = 14.5;

// A drop: a round end of the given radius and a point at `tip`.
QPolygonF drop(const QPointF &centre, double radius, const QPointF &tip)
{
    const QPointF toTip = tip - centre;
    const double distance = std::hypot(toTip.x(), toTip.y());
    const double towards = std::atan2(toTip.y(), toTip.x());
    const double spread = std::acos(radius / distance);
    QPolygonF outline;
    outline << tip;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) {
        const double angle = towards + spread + (2 * std::numbers::pi - 2 * spread) * i / steps;
        outline << centre + radius * QPointF(std::cos(angle), std::sin(angle));
    }
    return outline;
}

// A bar from a to b whose half-width goes from wa at a to wb at b.
QPolygonF bar(const QPointF &a, const QPointF &b, double wa, double wb)
{
    const QPointF along = b - a;
    const double length = std::hypot(along.x(), along.y());
    const QPointF across(-along.y() / length, along.x() / length);
    return QPolygonF{a + wa * across, b + wb * across, b - wb * across, a - wa * across};
}

// The disc's dither: a 4 x 4 ordered pattern between blue and navy, darker towards the
// lower right. (x, y) is the cell's centre on the 32-unit grid, (i, j) its place in the pattern.
QColor discCell(double x, double y, int i, int j)
{
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    const double shade = std::clamp(((x - 3.5) + (y - 3.5)) / 46.0, 0.0, 1.0);
    return shade * 16 > bayer[j % 4][i % 4] + 0.5 ? Navy : Blue;
}

void paintIcon(QPainter &p, int size)
{
    const double unit = size / 32.0;
    const bool smooth = size > 32;

    // The disc's cells are painted first and then used as the brush of the round disc.
    // Cells are whole device pixels, so that no size shows an uneven pattern.
    QImage cells(size, size, QImage::Format_ARGB32_Premultiplied);
    {
        const int block = std::max(1, int(unit));
        QPainter d(&cells);
        for (int j = 0; j * block < size; ++j)
            for (int i = 0; i * block < size; ++i)
                d.fillRect(i * block, j * block, block, block,
                           discCell((i + 0.5) * block / unit, (j + 0.5) * block / unit, i, j));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QBrush(cells));
    if (smooth) {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.drawEllipse(DiscCentre * unit, DiscRadius * unit, DiscRadius * unit);
    } else {
        // Pixel centres inside the circle: rounder than the aliased ellipse at this size.
        QPainterPath round;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if (std::hypot(x + 0.5 - DiscCentre.x(), y + 0.5 - DiscCentre.y()) <= DiscRadius)
                    round.addRect(x, y, 1, 1);
        p.drawPath(round.simplified());
    }

    p.setRenderHint(QPainter::Antialiasing, smooth);
    p.scale(unit, unit);
    QPen outline(Black, smooth ? 0.9 : 1.0);
    outline.setJoinStyle(Qt::MiterJoin);
    if (!smooth)
        outline.setCosmetic(true);

    // Handle from the lower left up to the head at the upper right.
    const QPointF handleEnd(4.5, 29.5), handleTop(18.0, 16.0);
    p.setPen(outline);
    p.setBrush(Silver);
    p.drawPolygon(bar(handleEnd, handleTop, 1.7, 2.4));
    p.setPen(Qt::NoPen);
    p.setBrush(Grey);
    p.drawPolygon(bar(handleEnd + QPointF(0.8, 0.8), handleTop + QPointF(0.9, 0.9), 0.6, 0.8));

    // The head that holds the flame, with a ring below it.
    const QPointF headTopCentre(21.5, 12.5);
    p.setPen(outline);
    p.setBrush(Grey);
    p.drawPolygon(bar(handleTop - QPointF(0.6, -0.6), headTopCentre, 2.8, 3.8));
    p.setBrush(Silver);
    p.drawPolygon(bar(handleTop - QPointF(1.2, -1.2), handleTop + QPointF(0.3, -0.3), 3.0, 3.0));

    // Flame: red outside, yellow inside, leaning to the upper right.
    p.setPen(smooth ? QPen(QColor(128, 0, 0), 0.6) : QPen(Qt::NoPen));
    p.setBrush(Red);
    p.drawPolygon(drop(QPointF(23.6, 9.6), 4.6, QPointF(30.8, 0.6)));
    p.setPen(Qt::NoPen);
    p.setBrush(Yellow);
    p.drawPolygon(drop(QPointF(23.3, 10.2), 2.6, QPointF(27.6, 4.0)));
}

QImage iconImage(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintIcon(p, size);
    p.end();
    return image;
}

// The 32 x 32 icon as an indexed image: entry 0 is transparent, 1 to 16 the standard colours.
QImage smallIcon()
{
    const QImage drawn = iconImage(32);
    QImage indexed(32, 32, QImage::Format_Indexed8);
    QList<QRgb> table{qRgba(0, 0, 0, 0)};
    for (QRgb c : StandardColours)
        table.append(c);
    indexed.setColorTable(table);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb c = drawn.pixel(x, y);
            if (qAlpha(c) < 128) {
                indexed.setPixel(x, y, 0);
                continue;
            }
            int best = 0;
            int bestDistance = -1;
            for (int i = 0; i < int(StandardColours.size()); ++i) {
                const int dr = qRed(c) - qRed(StandardColours[i]);
                const int dg = qGreen(c) - qGreen(StandardColours[i]);
                const int db = qBlue(c) - qBlue(StandardColours[i]);
                const int distance = dr * dr + dg * dg + db * db;
                if (bestDistance < 0 || distance < bestDistance) {
                    best = i;
                    bestDistance = distance;
                }
            }
            indexed.setPixel(x, y, uint(best + 1));
        }
    for (QPoint corner : {QPoint(0, 0), QPoint(31, 0), QPoint(0, 31), QPoint(31, 31)})
        require(indexed.pixelIndex(corner) == 0, QStringLiteral("icon corner is not transparent"));
    return indexed;
}

} // namespace

int main(int argc, char **argv)
{
    // No display is needed, and the same platform everywhere keeps the output identical.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: drawpictures OUTPUT-FOLDER\n");
        return 2;
    }
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    require(QDir().mkpath(folder.path()), QStringLiteral("cannot create %1").arg(folder.path()));

    const std::array<QImage, 3> frames = emblemFrames();
    const QImage title = banner();
    const QImage icon = smallIcon();

    for (int n = 0; n < 3; ++n)
        writePicture(frames[n], folder.filePath(QStringLiteral("frame%1.pix").arg(n + 1)));
    writePicture(title, folder.filePath(QStringLiteral("banner.pix")));
    writePicture(icon, folder.filePath(QStringLiteral("icon.pix")));
    for (int size : {48, 64, 128, 256})
        writePicture(iconImage(size), folder.filePath(QStringLiteral("icon-%1.pix").arg(size)));
    // The same pictures as PNG: the desktop's copies of the icon, and every picture for the
    // plain reference window the benchmark measures against.
    for (int n = 0; n < 3; ++n)
        writeIndexedPng(frames[n], folder.filePath(QStringLiteral("frame%1.png").arg(n + 1)));
    writeIndexedPng(title, folder.filePath(QStringLiteral("banner.png")));
    writeIndexedPng(icon, folder.filePath(QStringLiteral("icon.png")));
    for (int size : {48, 64, 128, 256})
        writeTrueColourPng(iconImage(size), folder.filePath(QStringLiteral("icon-%1.png").arg(size)));
    return 0;
}
