#pragma once

#include "ui/Boxes.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>

// While it lives, a window of its own is shown and has the activation, as an open box has.
// When it goes, the activation goes back to `owner` as after a real box.
class WindowAbove
{
public:
    explicit WindowAbove(QWidget *owner);
    ~WindowAbove();
    WindowAbove(const WindowAbove &) = delete;
    WindowAbove &operator=(const WindowAbove &) = delete;

private:
    QWidget *m_owner;
    std::unique_ptr<QWidget> m_window;
};

// Stands in for the boxes in tests: keeps every box's caption and text, answers it at
// once as if "OK" was pressed, and fails the running test on a box nobody expected.
// Like the real boxes, it takes the activation from the window while open and gives it
// back when closed.
class BoxRecorder : public Boxes
{
public:
    enum class Kind { Message, Error };
    struct Box
    {
        Kind kind;
        QString caption;
        QString text;
        bool operator==(const Box &) const = default;
    };

    // The caption every box of this test program must carry: its file name by the title
    // rule, written out as a literal by each program that expects boxes.
    static const QString ExpectedCaption;

    static Box message(const QString &text) { return {Kind::Message, ExpectedCaption, text}; }
    static Box error(const QString &text) { return {Kind::Error, ExpectedCaption, text}; }

    // Boxes that may come next, in this order.
    void expect(const Box &box) { m_expected.append(box); }
    void expect(const QList<Box> &boxes) { m_expected.append(boxes); }
    // True once every expected box has been shown.
    bool allShown() const { return m_expected.isEmpty(); }

    QList<Box> shown;
    // Runs while a box is "open", to look at the window behind it.
    std::function<void(const Box &)> whileOpen;

    void showMessage(QWidget *owner, const QString &text) override;
    void showError(QWidget *owner, const QString &text) override;

private:
    void record(QWidget *owner, const Box &box);
    QList<Box> m_expected;
};

char *toString(const BoxRecorder::Box &box);
