// The main window as it opens: its controls from the layout, the title screen, the
// label rules, and the keyboard focus rules.
#include "base/Accelerator.h"
#include "support/QuizFixture.h"
#include "support/TestMain.h"
#include "text/Fonts.h"

#include <QFontMetrics>
#include <QScrollArea>
#include <QScrollBar>

// Drives the real form through simulated keys, resizes and direct calls, then compares what it
// shows, where the focus is and what its state holds with fixed expectations. Qt Test runs init
// before and cleanup after every data row as well as every plain test, so each check starts from a
// newly built fixture and nothing carries over from the one before. A slot ending in _data fills
// the table whose rows the slot of the same name fetches one by one. Cleanup also fails a test
// whose expected message boxes did not all appear.
class TestWindow : public QObject
{
    Q_OBJECT
private slots:
    void init() { fx = std::make_unique<QuizFixture>(); }
    void cleanup()
    {
        QVERIFY(fx->boxes.allShown());
        fx.reset();
    }
    void captionAndControls();
    void titleScreenAtStart();
    void activationRunsOnce();
    void registroPressedBy_data();
    void registroPressedBy();
    void tabOrder();
    void hidingTheFocusedButtonLeavesNoFocus();
    void labelSizes_data();
    void labelSizes();
    void labelShownText_data();
    void labelShownText();
    void labelKeepsItsLeftEdge();
    void scrollBarsWhenSmaller();

private:
    std::unique_ptr<QuizFixture> fx;
};

void TestWindow::captionAndControls()
{
    TForm1 &form = *fx->form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Quorvane"));
    QStringList names;
    // Only direct children are listed, in the order the parent holds them. Raising a widget moves
    // it to the end of that list, so a change in stacking breaks this comparison just as a change
    // in creation order does.
    for (QWidget *control : form.scrollArea()->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        names << control->objectName();
    // Creation order, less the buttons and the name box, which are raised above the rest.
    QCOMPARE(names, QStringList({"Image1", "Image2", "Image3", "Image4", "Label1", "Label2", "Label3", "Label4",
                                 "Label5", "Label6", "Image5", "Label7", "Label8", "Label9", "Label10", "Label11",
                                 "Label12", "Iniciar", "correto", "Incorreto", "Registro", "Edit1"}));
    QCOMPARE(form.Memo1.line(0), QStringLiteral("Memo1"));
    // Names and captions cross here: the button named Registro reads "Iniciar", while the one
    // named Iniciar reads "Iniciar Teste".
    QCOMPARE(form.Registro->text(), QStringLiteral("Iniciar"));
    QCOMPARE(form.Iniciar->text(), QStringLiteral("Iniciar Teste"));
}

void TestWindow::titleScreenAtStart()
{
    QCOMPARE(fx->visibleControls(), TitleScreen);
    QCOMPARE(fx->focusedControl(), QStringLiteral("Registro"));
    QCOMPARE(fx->form->Label9->text(), QStringLiteral("Quorvane"));
    QVERIFY(fx->form->Label10->text().startsWith(QStringLiteral("Prof. ")));
    QVERIFY(fx->form->Label12->text().startsWith(QStringLiteral("Monitor: ")));
    QCOMPARE(fx->form->Label7->fontColor(), TColor::clMaroon);
    QVERIFY(fx->form->Label9->font().italic() && fx->form->Label9->font().bold());
}

void TestWindow::activationRunsOnce()
{
    TForm1 &form = *fx->form;
    QCOMPARE(form.state.Argumento, 1);
    QCOMPARE(form.state.Quadro, 1);
    // Both counters start at 1, so 3 and 2 are values that a second run of the start-up code would
    // visibly overwrite.
    form.state.Argumento = 3;
    form.state.Quadro = 2;
    { WindowAbove box(&form); }
    QCOMPARE(form.state.Argumento, 3);
    QCOMPARE(form.state.Quadro, 2);
}

// The focused button is pressed by Enter alone or by Space; Enter with Shift, Ctrl or Alt
// presses nothing.
void TestWindow::registroPressedBy_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("pressed");
    QTest::newRow("Enter") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    // Qt reports the keypad's Enter with KeypadModifier set, so that modifier alone must not count
    // as a held key.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Enter") << int(Qt::Key_Return) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Return) << int(Qt::AltModifier) << false;
    QTest::newRow("Ctrl+Shift+Enter") << int(Qt::Key_Return) << int(Qt::ControlModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Shift+keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::ControlModifier) << false;
    QTest::newRow("Alt+keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier | Qt::AltModifier) << false;
}

void TestWindow::registroPressedBy()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, pressed);
    QTest::keyClick(fx->form->Registro, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // The screen and the focus are checked together: a press moves on to the name box, and a
    // refused key must leave both as they were.
    QCOMPARE(fx->visibleControls(), pressed ? RegistrationScreen : TitleScreen);
    QCOMPARE(fx->focusedControl(), pressed ? QStringLiteral("Edit1") : QStringLiteral("Registro"));
}

void TestWindow::tabOrder()
{
    TForm1 &form = *fx->form;
    // Tab passes over hidden widgets, so the controls that the title screen hides are shown first.
    // Registro is already visible and has the focus, which makes Edit1 the first stop.
    for (QWidget *control : std::initializer_list<QWidget *>{form.Iniciar, form.correto, form.Incorreto, form.Edit1})
        control->show();
    QStringList order;
    // Five controls take part, so the sixth Tab proves that the order wraps round from Registro to
    // Edit1.
    for (int i = 0; i < 6; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        order << fx->focusedControl();
    }
    QCOMPARE(order, QStringList({"Edit1", "Iniciar", "correto", "Incorreto", "Registro", "Edit1"}));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(fx->focusedControl(), QStringLiteral("Registro"));
    // An arrow key moves between the buttons too: Left from Registro goes to the one before it in
    // the tab order.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QCOMPARE(fx->focusedControl(), QStringLiteral("Incorreto"));
}

void TestWindow::hidingTheFocusedButtonLeavesNoFocus()
{
    TForm1 &form = *fx->form;
    // A second visible button is needed here, since otherwise the focus would have no other button
    // to jump to when Registro is hidden.
    form.correto->show();
    QCOMPARE(fx->focusedControl(), QStringLiteral("Registro"));
    form.Registro->hide();
    QCOMPARE(fx->focusedControl(), QString());
    // With no control focused, the keys are sent to the form itself, where they must not reach
    // correto.
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Space);
    QCOMPARE(form.state.Argumento, 1); // correto was not pressed: no box came

    // Hidden while the window is inactive, as when a box is open and the window's activation
    // comes back only after the screen has changed: still no control has the focus after, and
    // Enter presses nothing.
    form.Registro->show();
    // Showing a widget again does not give it back the focus it lost, so it is set explicitly
    // before the second case.
    form.Registro->setFocus();
    {
        WindowAbove box(&form);
        form.Registro->hide();
    }
    QVERIFY(form.isActiveWindow());
    // The form itself holds the focus, rather than no widget at all or a button picked when
    // activation returned.
    QCOMPARE(QApplication::focusWidget(), &form);
    QTest::keyClick(&form, Qt::Key_Return);
    QTest::keyClick(&form, Qt::Key_Space);
    QCOMPARE(form.state.Argumento, 1);
}

void TestWindow::labelSizes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("measuredAs");
    QTest::newRow("empty text measures as a blank") << "" << " ";
    QTest::newRow("a lone & draws nothing") << "&" << " ";
    QTest::newRow("&& draws one &") << "&&" << "&";
    QTest::newRow("accelerator") << "&Ana" << "Ana";
}

void TestWindow::labelSizes()
{
    QFETCH(QString, text);
    QFETCH(QString, measuredAs);
    TLabel *label = fx->form->Label6;
    label->setText(text);
    const QFontMetrics metrics(label->font());
    // The label fits its drawn text exactly: one line high, and as wide as the text without its
    // markers, so "&Ana" is measured as "Ana".
    QCOMPARE(label->size(), QSize(metrics.horizontalAdvance(measuredAs), metrics.height()));
}

void TestWindow::labelShownText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    // The index counts in the shown text, not in the source, and is -1 when nothing is underlined.
    // In "&&&x" the first two signs become one "&" at 0 and the third marks x, which stands at 1.
    QTest::addColumn<int>("underlined");
    QTest::newRow("plain") << "Ana" << "Ana" << -1;
    QTest::newRow("accelerator") << "Jo&ão" << "João" << 2;
    QTest::newRow("double") << "A && B" << "A & B" << -1;
    QTest::newRow("double then accelerator") << "&&&x" << "&x" << 1;
    QTest::newRow("trailing") << "fim&" << "fim" << -1;
    QTest::newRow("markup is text") << "<b>x</b>" << "<b>x</b>" << -1;
}

void TestWindow::labelShownText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QFETCH(int, underlined);
    const AcceleratedText result = acceleratedText(text);
    QCOMPARE(result.text, shown);
    QCOMPARE(result.underlined, underlined);
}

void TestWindow::labelKeepsItsLeftEdge()
{
    TLabel *label = fx->form->Label6;
    const QPoint place = label->pos();
    label->setText(QStringLiteral("a\tb"));
    const QFontMetrics metrics(label->font());
    // Tab stops lie eight average character widths apart. The "a" ends before the first stop, so
    // "b" begins there: with an average width of 7 and a "b" 7 wide, the label is 56 + 7 = 63
    // wide. One pixel is allowed for rounding.
    const int tabStop = 8 * metrics.averageCharWidth();
    QCOMPARE(label->pos(), place);
    QVERIFY2(qAbs(label->width() - (tabStop + metrics.horizontalAdvance(QLatin1Char('b')))) <= 1,
             qPrintable(QString::number(label->width())));
    // Even 300 wide letters stay on one line: the label grows to the right and neither wraps nor
    // moves.
    label->setText(QString(300, QLatin1Char('W')));
    QCOMPARE(label->pos(), place);
    QCOMPARE(label->width(), metrics.horizontalAdvance(QString(300, QLatin1Char('W'))));
}

void TestWindow::scrollBarsWhenSmaller()
{
    TForm1 &form = *fx->form;
    form.resize(400, 300);
    // The scroll range may be updated only once events are processed, so this check retries
    // instead of reading it once.
    QTRY_VERIFY(form.scrollArea()->horizontalScrollBar()->maximum() > 0);
    QVERIFY(form.scrollArea()->verticalScrollBar()->maximum() > 0);
    // The position is relative to the parent widget, so it stays comparable between the two window
    // sizes: enlarging the window must not move or spread the controls.
    const QPoint place = form.Label7->pos();
    form.resize(1200, 900);
    QTRY_COMPARE(form.scrollArea()->horizontalScrollBar()->maximum(), 0);
    QCOMPARE(form.Label7->pos(), place);
}

ZARVENTO_WIDGET_TEST_MAIN(TestWindow)
#include "tst_window.moc"
