#include "window/TForm1.h"

#include "base/Failure.h"
#include "base/Texts.h"
#include "window/HandlerGuard.h"
#include "ui/Accessibility.h"
#include "ui/CloseKey.h"
#include "window/ControlTable.h"
#include "text/Fonts.h"
#include "ui/Pictures.h"
#include "text/Scaling.h"
#include "ui/ReturnedActivation.h"
#include "ui/ScrollCanvas.h"
#include "ui/WindowFrame.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScopedValueRollback>
#include <QVBoxLayout>
#include <cmath>

namespace {

constexpr QPoint OuterPosition(2, 0);
constexpr QSize OuterSize(804, 573);

QImage pictureOf(Picture picture)
{
    switch (picture) {
    case Picture::EmblemFrame1: return Pictures::emblemFrame(1);
    case Picture::EmblemFrame2: return Pictures::emblemFrame(2);
    case Picture::EmblemFrame3: return Pictures::emblemFrame(3);
    case Picture::Banner: return Pictures::banner();
    case Picture::None: break;
    }
    return {};
}

// A fixed light palette: a dark desktop theme must not turn black text pale on white.
QPalette windowPalette()
{
    QPalette palette = QApplication::palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, Qt::white);
        palette.setColor(group, QPalette::WindowText, Qt::black);
        palette.setColor(group, QPalette::Base, Qt::white);
        palette.setColor(group, QPalette::Text, Qt::black);
    }
    return palette;
}

TForm1::Resolution measureResolution(const QScreen *screen)
{
    TForm1::Resolution r{};
    r.pixelsPerInch = screen ? int(std::lround(screen->logicalDotsPerInchY())) : Scaling::DesignPixelsPerInch;
    r.zeroHeight = Scaling::windowZeroHeight(r.pixelsPerInch);
    r.designZeroHeight = Scaling::windowZeroHeight(Scaling::DesignPixelsPerInch);
    return r;
}

} // namespace

TForm1::TForm1(Boxes &boxes, QWidget *parent) : QWidget(parent), m_boxes(boxes)
{
    setObjectName(QStringLiteral("Form1"));
    // A plain QWidget would be no window to a reader. The role goes before the title: from
    // Qt 6.8 on, a title set first fixes the window's description and the role is ignored.
    Accessibility::setRole(this, QAccessible::Window);
    setWindowTitle(QStringLiteral("Quorvane"));
    setAccessibleName(QStringLiteral("Quorvane"));
    setPalette(windowPalette());
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setFrameShape(QFrame::NoFrame);
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_canvas = new ScrollCanvas;
    m_canvas->setObjectName(QStringLiteral("canvas"));
    m_scrollArea->setWidget(m_canvas);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scrollArea);

    m_resolution = measureResolution(screen());
    buildControls();

    Timer1 = new Timer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &Timer::timeout, this, [this] { run(&TForm1::Timer1Timer, Timer1); });
    Timer1->start();
    if (!Timer1->isActive())
        throw EReadError(text(Text::NotEnoughTimers));

    move(OuterPosition);
    resize(OuterSize);
    if (isWindow())
        whenFrameKnown(this, [this](const QMargins &frame) { applyOuterSize(frame); });
}

TForm1::~TForm1() = default;

// Every control comes from the table: made, placed, scaled to this screen, filled in.
void TForm1::buildControls()
{
    const Resolution &r = m_resolution;
    QList<QWidget *> focusable;
    for (const ControlRow &row : ControlTable::rows()) {
        QWidget *control = std::visit(
            [&](auto member) -> QWidget * {
                using Control = std::remove_pointer_t<std::remove_reference_t<decltype(this->*member)>>;
                auto *made = new Control(m_canvas);
                this->*member = made;
                return made;
            },
            row.member);
        control->setObjectName(QString::fromLatin1(row.name));
        const QString caption = QString::fromUtf16(row.text);
        const QRect place = Scaling::scaledRect(row.place, r.zeroHeight, r.designZeroHeight);
        control->setGeometry(place);
        if (row.fontHeight != 0) {
            const int height = Scaling::scaledFontHeight(row.fontHeight, r.pixelsPerInch, r.zeroHeight,
                                                         r.designZeroHeight);
            control->setFont(Fonts::font(height, row.style));
        }

        if (auto *label = qobject_cast<TLabel *>(control)) {
            label->setText(caption);
            label->setFontColor(row.color);
        } else if (auto *image = qobject_cast<TImage *>(control)) {
            image->setTransparent(row.transparent);
            if (row.picture != Picture::None)
                image->setPicture(pictureOf(row.picture));
            image->setAccessibleName(QString::fromLatin1(row.name));
        } else if (auto *button = qobject_cast<TButton *>(control)) {
            button->setText(caption);
            button->setAccessibleName(caption);
            auto palette = button->palette();
            palette.setColor(QPalette::ButtonText, QColor::fromRgb(rgbOf(row.color)));
            button->setPalette(palette);
            const auto click = row.click;
            connect(button, &QPushButton::clicked, this, [this, click, button] {
                // A click while a handler runs can only come past the box's modality, as a
                // screen reader's "Press" does: it is dropped, as a click on the window under
                // a box is.
                if (m_inClick)
                    return;
                const QScopedValueRollback inClick(m_inClick, true);
                activateOnce(); // a press activates the window first, wherever activation is late
                run(click, button);
            });
            focusable.append(button);
        } else if (auto *edit = qobject_cast<TEdit *>(control)) {
            edit->setText(caption);
            edit->setAccessibleName(text(Text::NamePrompt)); // the name box goes by its prompt
            focusable.append(edit);
        }
        control->setVisible(row.screens.testFlag(Screen::Title));
        m_canvas->track(control);
    }

    // Push buttons and the name box are drawn above every label and picture.
    for (QWidget *control : focusable)
        control->raise();
    // The registration screen shows the name box's prompt in Label3.
    Accessibility::setLabelFor(Label3, Edit1->objectName());
    for (qsizetype i = 1; i < focusable.size(); ++i)
        setTabOrder(focusable[i - 1], focusable[i]);
}

void TForm1::run(void (TForm1::*handler)(QObject *), QObject *sender)
{
    runGuarded(m_boxes, this, [&] { (this->*handler)(sender); });
}

void TForm1::showMessage(const QString &text)
{
    m_boxes.showMessage(this, text);
}

// The controls of the other screens go first, so that a focused one gives the focus up to
// the window before anything appears.
void TForm1::showScreen(Screen screen)
{
    awaitReturnedActivation(this);
    for (const ControlRow &row : ControlTable::rows()) {
        if (!row.screens.testFlag(screen))
            control(row)->hide();
    }
    for (const ControlRow &row : ControlTable::rows()) {
        if (row.screens.testFlag(screen))
            control(row)->show();
    }
}

QWidget *TForm1::control(const ControlRow &row) const
{
    return std::visit([this](auto member) -> QWidget * { return this->*member; }, row.member);
}


void TForm1::setFontColors(std::initializer_list<TLabel *> labels, TColor color)
{
    for (TLabel *label : labels)
        label->setFontColor(color);
}

bool TForm1::event(QEvent *event)
{
    // Qt reports an activation again after every box on some platforms; the set-up
    // belongs to the first one alone.
    if (event->type() == QEvent::WindowActivate)
        activateOnce();
    if (event->type() == QEvent::KeyPress && isCloseKey(static_cast<QKeyEvent *>(event))) {
        close();
        return true;
    }
    return QWidget::event(event);
}

void TForm1::activateOnce()
{
    if (m_activated)
        return;
    m_activated = true;
    run(&TForm1::FormActivate, this);
}

// The outer place and size include the frame and caption bar that a window manager
// draws, known only once it has framed the window. With none, the window is its own
// outer rectangle and stays as made.
void TForm1::applyOuterSize(const QMargins &frame)
{
    resize(OuterSize.shrunkBy(frame));
    moveFrameTo(this, OuterPosition);
}
