#include "ui/Pictures.h"

#include "base/Failure.h"

#include <QImageReader>
#include <QPixmap>

namespace {

QImage load(const QString &name)
{
    const QString path = QStringLiteral(":/ui/pictures/") + name;
    // Told the format and not to guess, Qt decodes the file itself; left to guess, it first
    // loads every image plugin installed to ask each, which costs start-up time and memory.
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (image.isNull())
        throw EResourceError(QStringLiteral("Cannot load picture %1").arg(path));
    return image;
}

} // namespace

namespace Pictures {

QImage emblemFrame(int n)
{
    return load(QStringLiteral("frame%1.png").arg(n));
}

QImage banner()
{
    return load(QStringLiteral("banner.png"));
}

QIcon programIcon()
{
    QIcon icon;
    for (const char *name : {"icon.png", "icon-48.png", "icon-64.png", "icon-128.png", "icon-256.png"})
        icon.addPixmap(QPixmap::fromImage(load(QLatin1String(name))));
    return icon;
}

} // namespace Pictures
