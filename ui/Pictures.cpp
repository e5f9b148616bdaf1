#include "ui/Pictures.h"

#include "app/Failure.h"

#include <QPixmap>

namespace {

QImage load(const QString &name)
{
    const QString path = QStringLiteral(":/ui/pictures/") + name;
    QImage image(path);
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
