/*
 * Copies the text in one pass, dropping marks and noting where the marked character lands.
 */
#include "base/Accelerator.h"

AcceleratedText acceleratedText(const QString &text)
{
    AcceleratedText shown;
    shown.text.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'&') {
            shown.text.append(text[i]);
            continue;
        }
        if (i + 1 >= text.size()) {
            shown.dropped = true;
            break;
        }
        ++i;
        if (text[i] != u'&') {
            // The size before the append is its index; the last mark wins, so "&A&B" gives 1.
            shown.underlined = int(shown.text.size());
            shown.dropped = true;
        }
        shown.text.append(text[i]);
    }
    return shown;
}
