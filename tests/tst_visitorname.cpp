// The visitor's name: what the name box keeps of text put into it, and how the name sits in
// the program's own words, which it can never turn around.
#include "base/ShownName.h"
#include "quiz/AnswerKey.h"
#include "base/Texts.h"
#include "support/ExpectedTexts.h"
#include "support/QuizFixture.h"
#include "support/TestMain.h"

#include <QClipboard>
#include <QStyleHints>
#include <QTextLayout>

// The program file tst_visitorname: the title rule keeps its first character and lowers the rest.
const QString BoxRecorder::ExpectedCaption = QStringLiteral("tst_visitorname");

namespace {


const QString FSI = QStringLiteral("\u2068");
const QString PDI = QStringLiteral("\u2069");

// True when the characters of text from..to-1 stand left to right on one line, each after
// the one before, laid out as a label lays out its text (direction from the text itself).
bool readsLeftToRight(const QString &text, qsizetype from, qsizetype to)
{
    QTextLayout layout(text, QApplication::font());
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    for (qsizetype i = from + 1; i + 1 < to; ++i) {
        if (!(line.cursorToX(int(i)) < line.cursorToX(int(i + 1))))
            return false;
    }
    return true;
}

} // namespace

class TestVisitorName : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void nameBoxKeepsTheFirstLine_data();
    void nameBoxKeepsTheFirstLine();
    void shownName_data();
    void shownName();
    void ownWordsKeepTheirOrder_data();
    void ownWordsKeepTheirOrder();
    void cursorStopsBlinkingWhenIdle();
    void keyboardFocusSelectsTheName_data();
    void keyboardFocusSelectsTheName();

private:
    std::unique_ptr<QuizFixture> fx;
};

void TestVisitorName::init()
{
    fx = std::make_unique<QuizFixture>();
}

void TestVisitorName::cleanup()
{
    QVERIFY2(fx->boxes.allShown(), "a box that was expected never came");
    fx.reset();
}

void TestVisitorName::nameBoxKeepsTheFirstLine_data()
{
    QTest::addColumn<QString>("before");     // the box's text, with "|" where the cursor is
    QTest::addColumn<int>("selected");       // characters selected behind the cursor
    QTest::addColumn<QString>("put");        // pasted into the box
    QTest::addColumn<QString>("after");      // the box's text then, "|" where the cursor is

    QTest::newRow("LF") << "|" << 0 << "Ana\nMaria" << "Ana|";
    QTest::newRow("CR") << "|" << 0 << "Ana\rMaria" << "Ana|";
    QTest::newRow("CR LF") << "|" << 0 << "Ana\r\nMaria\r\n" << "Ana|";
    QTest::newRow("line separator") << "|" << 0 << "Ana\u2028Maria" << "Ana|";
    QTest::newRow("paragraph separator") << "|" << 0 << "Ana\u2029Maria" << "Ana|";
    QTest::newRow("next line, form feed, vertical tab") << "|" << 0 << "A\u0085b\fc\vd" << "A|";
    QTest::newRow("a break first") << "|" << 0 << "\nAna" << "|";
    QTest::newRow("many lines") << "|" << 0 << QStringLiteral("a\n").repeated(16383) << "a|";
    QTest::newRow("tab kept") << "|" << 0 << "Ana\tMaria" << "Ana\tMaria|";
    QTest::newRow("into the middle") << "Jo|ão" << 0 << "sé\nxyz" << "José|ão";
    QTest::newRow("over a selection") << "Ana Maria|" << 5 << "Beatriz\nxyz" << "Ana Beatriz|";
    QTest::newRow("at the end") << "Ana|" << 0 << " Maria\n" << "Ana Maria|";
}

void TestVisitorName::nameBoxKeepsTheFirstLine()
{
    QFETCH(QString, before);
    QFETCH(int, selected);
    QFETCH(QString, put);
    QFETCH(QString, after);
    QLineEdit *box = fx->form->Edit1;
    const int cursor = int(before.indexOf(u'|'));
    box->setText(QString(before).remove(u'|'));
    box->setCursorPosition(cursor);
    if (selected > 0)
        box->cursorBackward(true, selected);

    QApplication::clipboard()->setText(put);
    box->paste();
    QString shown = box->text();
    QCOMPARE(shown.insert(box->cursorPosition(), u'|'), after);

    // Put in by the program, or by an input method, the same holds.
    box->setText(QString(before).remove(u'|'));
    box->setCursorPosition(cursor);
    if (selected > 0)
        box->cursorBackward(true, selected);
    box->insert(put);
    QCOMPARE(box->text(), QString(after).remove(u'|'));
}

void TestVisitorName::shownName_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // Left to right, whatever else it holds: exactly as typed.
    QTest::newRow("plain") << "Ana" << "Ana";
    QTest::newRow("blanks, accelerator, markup") << " a&na <b>x</b> " << " a&na <b>x</b> ";
    QTest::newRow("outside Windows-1252") << "Łukasz 王芳" << "Łukasz 王芳";
    QTest::newRow("digits and tabs") << "Ana\t42" << "Ana\t42";
    // Anything that turns direction: isolated.
    QTest::newRow("Hebrew") << "דנה" << FSI + "דנה" + PDI;
    QTest::newRow("Arabic with Latin") << "Ana عمر" << FSI + "Ana عمر" + PDI;
    QTest::newRow("right-to-left mark") << "Ana\u200F" << FSI + "Ana\u200F" + PDI;
    QTest::newRow("outside the BMP (Adlam)") << "\U0001E900" << FSI + "\U0001E900" + PDI;
    QTest::newRow("right-to-left override") << "Ana\u202E" << FSI + "Ana\u202E" + PDI;
    QTest::newRow("embedding, closed") << "\u202BAna\u202C" << FSI + "\u202BAna\u202C" + PDI;
    // Isolates of the name's own are closed inside the outer one ...
    QTest::newRow("isolate left open") << "\u2067Ana" << FSI + "\u2067Ana" + PDI + PDI;
    QTest::newRow("two left open") << "\u2066a\u2068b" << FSI + "\u2066a\u2068b" + PDI + PDI + PDI;
    QTest::newRow("isolate closed") << "\u2067Ana\u2069" << FSI + "\u2067Ana\u2069" + PDI;
    // ... and a closing mark with nothing to close cannot close the outer one.
    QTest::newRow("closing with nothing open") << "\u2069\u202EAna" << FSI + FSI + "\u2069\u202EAna" + PDI;
    // A paragraph separator ends isolates: each paragraph of the name has its own.
    QTest::newRow("paragraph separator") << "\u202E\u001CAna\u202E" << FSI + "\u202E" + PDI + "\u001C" + FSI + "Ana\u202E" + PDI;
}

void TestVisitorName::shownName()
{
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QCOMPARE(::shownName(typed), shown);
}

void TestVisitorName::ownWordsKeepTheirOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("turnsWithout"); // shown bare, it would turn the words after it around
    QTest::newRow("right-to-left override") << "Ana\u202E" << true;
    QTest::newRow("override, then a closing mark") << "\u2069\u202EAna" << true;
    QTest::newRow("right-to-left embedding") << "\u202BAna" << false;
    QTest::newRow("right-to-left isolate, open") << "\u2067Ana" << false;
    QTest::newRow("Arabic") << "عمر" << true;
    QTest::newRow("Hebrew, then digits") << "דנה 12" << true;
    QTest::newRow("right-to-left mark first") << "\u200FAna" << true;
}

// Every text that holds the name, on the real handlers: Nome keeps the name as typed, the
// texts show it isolated, and the program's words after it read left to right.
void TestVisitorName::ownWordsKeepTheirOrder()
{
    QFETCH(QString, name);
    QFETCH(bool, turnsWithout);
    TForm1 &form = *fx->form;
    const QString shown = ::shownName(name);
    QVERIFY(shown != name);

    form.Registro->click();
    form.Edit1->insert(name);
    fx->boxes.expect(BoxRecorder::message(Expected::greeting(shown)));
    form.Iniciar->click();
    QCOMPARE(form.state.Nome, name);
    QCOMPARE(form.Label1->text(), Expected::addressLine(shown));

    const QString feedback = Expected::feedback(1, true, shown);
    fx->boxes.expect(BoxRecorder::message(feedback));
    form.correto->click();
    const QString result = Expected::result(40, shown);
    QCOMPARE(resultMessage(40, name), std::optional<QString>(result));

    const QString greeting = Expected::greeting(shown);
    const QString label1 = Expected::addressLine(shown);
    QVERIFY2(readsLeftToRight(greeting, shown.size(), greeting.size()), "the greeting");
    QVERIFY2(readsLeftToRight(label1, shown.size(), label1.size()), "Label1");
    const qsizetype afterName = QStringLiteral("Sinto muito, ").size() + shown.size();
    QVERIFY2(readsLeftToRight(feedback, 0, QStringLiteral("Sinto muito, ").size()), "the feedback, before the name");
    QVERIFY2(readsLeftToRight(feedback, afterName, feedback.size()), "the feedback, after the name");
    const qsizetype resultAfter = result.indexOf(shown) + shown.size();
    QVERIFY2(readsLeftToRight(result, resultAfter, result.size()), "the result, after the name");
    // Without the isolate, the same words would turn around.
    if (turnsWithout)
        QVERIFY(!readsLeftToRight(Expected::addressLine(name), name.size(), Expected::addressLine(name).size()));
}

// A visitor who tabs back to the name box, either way round, and types replaces the name;
// one who clicks into it places the cursor and adds to it.
void TestVisitorName::keyboardFocusSelectsTheName_data()
{
    QTest::addColumn<int>("back");           // the key that brings the focus back, or 0 for a click
    QTest::addColumn<QString>("name");
    QTest::newRow("Shift+Tab back") << int(Qt::Key_Backtab) << "Bia";
    QTest::newRow("Tab round") << int(Qt::Key_Tab) << "Bia";
    QTest::newRow("a click") << 0 << "AnaBia";
}

void TestVisitorName::keyboardFocusSelectsTheName()
{
    QFETCH(int, back);
    QFETCH(QString, name);
    TForm1 &form = *fx->form;
    form.Registro->click();
    QTest::keyClicks(form.Edit1, QStringLiteral("Ana"));
    QTest::keyClick(form.Edit1, Qt::Key_Tab);
    QVERIFY(form.Iniciar->hasFocus());
    if (back == 0)
        QTest::mouseClick(form.Edit1, Qt::LeftButton, {}, QPoint(form.Edit1->width() - 4, form.Edit1->height() / 2));
    else
        QTest::keyClick(form.Iniciar, Qt::Key(back), back == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
    QVERIFY(form.Edit1->hasFocus());
    QTest::keyClicks(form.Edit1, QStringLiteral("Bia"));
    QCOMPARE(form.Edit1->text(), name);
}

// A name box left alone stops blinking: ten seconds after the last key the cursor stays
// shown without blinking; the next key makes it blink again.
void TestVisitorName::cursorStopsBlinkingWhenIdle()
{
    constexpr int TenSeconds = 10000;
    QStyleHints *hints = QGuiApplication::styleHints();
    const int flashTime = hints->cursorFlashTime();
    QVERIFY(flashTime > 0);
    TForm1 &form = *fx->form;
    form.Registro->click();
    QVERIFY(form.Edit1->hasFocus());
    form.Edit1->insert(QString(32767, QChar(u'a')));
    QTest::keyClick(form.Edit1, Qt::Key_Home);
    QCOMPARE(hints->cursorFlashTime(), flashTime);
    fx->clock.advance(TenSeconds - 1);
    QCOMPARE(hints->cursorFlashTime(), flashTime);
    fx->clock.advance(1);
    QCOMPARE(hints->cursorFlashTime(), 0);
    // Each key starts the ten seconds again.
    QTest::keyClick(form.Edit1, Qt::Key_End);
    QCOMPARE(hints->cursorFlashTime(), flashTime);
    fx->clock.advance(TenSeconds / 2);
    QTest::keyClick(form.Edit1, Qt::Key_Left);
    fx->clock.advance(TenSeconds - 1);
    QCOMPARE(hints->cursorFlashTime(), flashTime);
    fx->clock.advance(1);
    QCOMPARE(hints->cursorFlashTime(), 0);
    QTest::keyClick(form.Edit1, Qt::Key_Right);
    // The next visitor's box blinks from the start.
    form.Edit1->setText(QString());
    QCOMPARE(hints->cursorFlashTime(), flashTime);
}

ZARVENTO_WIDGET_TEST_MAIN(TestVisitorName)
#include "tst_visitorname.moc"
