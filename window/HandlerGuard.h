#pragma once

#include "base/ApplicationTitle.h"
#include "base/EndRequest.h"
#include "base/Failure.h"
#include "base/OperatorLine.h"
#include "base/OperatorTexts.h"
#include "base/Texts.h"
#include "ui/Boxes.h"

#include <QtGlobal>
#include <exception>

// Runs one event handler the way the application object does: a failure ends the handler
// at the failing step, is shown in the error box, and the program waits for the next
// event. Nothing the handler changed before is undone, and no exception reaches Qt.
// Each error box is also one line on stderr, where an operator who is not watching the
// screen finds it (the journal, under the user service).
template <typename Handler>
void runGuarded(Boxes &boxes, QWidget *owner, Handler &&handler) noexcept
{
    QString message;
    QString detail;
    try {
        handler();
        return;
    } catch (const Failure &failure) {
        message = failure.message();
        detail = failure.detail();
    } catch (const std::exception &failure) {
        message = QString::fromLocal8Bit(failure.what());
    } catch (...) {
        message = text(Text::UnknownFailure);
    }
    try {
        const QString text = withFullStop(message);
        // A program that is ending shows no box, and has nothing to report.
        if (!EndRequest::requested())
            tellOperator(operatorText(
                OperatorText::ErrorBox,
                {{u"text", QString(text).replace(u'\n', u' ')},
                 {u"detail", detail.isEmpty() ? QString() : operatorText(OperatorText::Aside, {{u"what", detail}})}}));
        boxes.showError(owner, text);
    } catch (...) {
        tellOperator(operatorText(OperatorText::ErrorBoxFailed, {{u"why", message}}));
    }
}
