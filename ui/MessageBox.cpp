#include "ui/MessageBox.h"

#include "base/Accelerator.h"
#include "base/ApplicationTitle.h"
#include "ui/Accessibility.h"
#include "ui/Fonts.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QScreen>

namespace {

constexpr int TextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextShowMnemonic;

// The message, word-wrapped, with "&" drawn as the accelerator rule and no markup.
class MessageText : public QWidget
{
public:
    MessageText(const QString &text, QWidget *parent) : QWidget(parent), m_text(text)
    {
        Accessibility::setRole(this, QAccessible::StaticText);
        setAccessibleName(acceleratedText(text).text);
    }

    QSize measure(int maxWidth) const
    {
        const QRect bounds = fontMetrics().boundingRect(QRect(0, 0, maxWidth, 1 << 20), TextFlags, m_text);
        return QSize(std::min(bounds.width(), maxWidth), std::max(bounds.height(), fontMetrics().height()));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.drawText(rect(), TextFlags, m_text);
    }

private:
    QString m_text;
};

QScreen *screenFor(QWidget *owner)
{
    if (owner && owner->screen())
        return owner->screen();
    return QGuiApplication::primaryScreen();
}

} // namespace

MessageBox::MessageBox(const QString &text, QWidget *owner) : QDialog(owner), m_ok(new QPushButton(tr("OK"), this))
{
    setWindowTitle(applicationTitle());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setModal(true);
    setAttribute(Qt::WA_DeleteOnClose, false);
    // The role Qt gives its own message boxes: a screen reader reads an alert out whole.
    Accessibility::setRole(this, QAccessible::AlertMessage);

    auto *message = new MessageText(text, this);
    m_ok->raise(); // children are read in order: the text before its "OK"
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_ok->setText(QStringLiteral("OK"));
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);

    QScreen *screen = screenFor(owner);
    const QRect screenRect = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const QFontMetrics metrics = fontMetrics();
    const int charWidth = Fonts::averageCharWidth(font(), this);
    const int lineHeight = metrics.height();

    const QSize textSize = message->measure(std::max(screenRect.width() / 2, charWidth * 10));
    const QSize buttonSize((25 * charWidth + 1) / 2, (7 * lineHeight + 2) / 4);
    const int margin = 2 * charWidth;
    const int innerWidth = std::max(textSize.width(), buttonSize.width());
    const int gap = (5 * lineHeight + 2) / 4;

    message->setGeometry(margin, lineHeight, textSize.width(),
                         textSize.height());
    m_ok->setGeometry(margin + (innerWidth - buttonSize.width()) / 2, lineHeight + textSize.height() + gap,
                      buttonSize.width(), buttonSize.height());
    setFixedSize(innerWidth + 2 * margin, lineHeight + textSize.height() + gap + buttonSize.height() + lineHeight);

    // Dialogs centre themselves over their owner; this one belongs at the screen's centre.
    move(screenRect.center() - QPoint(width() / 2, height() / 2));
}
