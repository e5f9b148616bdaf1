#pragma once

#include <QString>

// Labels and message boxes read "&" as an accelerator mark: a single "&" is not drawn and
// underlines the character after it, "&&" draws one "&", and a trailing "&" marks nothing.
struct AcceleratedText
{
    QString text;         // what is drawn
    int underlined = -1;  // the position in text of the underlined character, or -1
    bool dropped = false; // a single "&" was taken as a mark (or stood last) and is not drawn
};

AcceleratedText acceleratedText(const QString &text);
