#pragma once

#include "base/TColor.h"
#include "text/LabelText.h"

#include <QWidget>
#include <optional>

// A line of text drawn on the window: opaque white, one line, sized to its text.
// "&" marks the next character as an accelerator (drawn underlined, the "&" not drawn;
// "&&" draws one "&"); tabs stop every eight average character widths. Text is never
// interpreted as markup.
class TLabel : public QWidget
{
    Q_OBJECT
public:
    explicit TLabel(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);

    TColor fontColor() const { return m_color; }
    void setFontColor(TColor color);

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void relayout();

    QString m_text;
    TColor m_color = TColor::clWindowText;
    std::optional<LabelText> m_drawn;
};
