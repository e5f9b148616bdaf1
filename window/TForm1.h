#pragma once

#include "base/Clock.h"
#include "exercise/LineStore.h"
#include "quiz/AnswerKey.h"
#include "quiz/TestState.h"
#include "window/ControlTable.h"
#include "ui/Boxes.h"
#include "ui/TButton.h"
#include "ui/TEdit.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"

#include <QWidget>

class QScrollArea;
class ScrollCanvas;

// The program's one window. It owns every control and the timer, and its handlers are
// the program's whole behaviour, a file for each step of the visitor's road. The test
// state lives here as well: one window per run.
//
// Where the keyboard focus goes:
// - only buttons and the name box take it, by click, Tab (the control table's order) or
//   the arrow keys; at start it is on "Iniciar" (Registro), the first visible of them;
// - the registration screen, and a refused empty name, give it to the name box, empty both
//   times (RegistroClick, IniciarClick); Tab or Shift+Tab back to it selects its text;
// - a box takes it while open; when the box closes, the window is activated again
//   (ui/ReturnedActivation) and Qt gives it back to the control that had it: after
//   feedback the button pressed keeps it, so Enter answers the next argument the same way;
// - a control that is hidden while it has it gives it up to the window itself, never to the
//   next control (ui/HiddenFocus): after the result nothing has it, and Enter starts
//   nothing. showScreen hides the old screen's controls first for that reason.
class TForm1 : public QWidget
{
    Q_OBJECT
public:
    explicit TForm1(Boxes &boxes = screenBoxes(), QWidget *parent = nullptr);
    ~TForm1() override;

    // The controls, in creation order. They are made from the control table.
    TImage *Image1 = nullptr;
    TImage *Image2 = nullptr;
    TImage *Image3 = nullptr;
    TImage *Image4 = nullptr;
    TLabel *Label1 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *Label3 = nullptr;
    TLabel *Label4 = nullptr;
    TLabel *Label5 = nullptr;
    TLabel *Label6 = nullptr;
    TImage *Image5 = nullptr;
    TLabel *Label7 = nullptr;
    TLabel *Label8 = nullptr;
    TLabel *Label9 = nullptr;
    TLabel *Label10 = nullptr;
    TLabel *Label11 = nullptr;
    TLabel *Label12 = nullptr;
    TButton *Iniciar = nullptr;
    TButton *correto = nullptr;
    TButton *Incorreto = nullptr;
    LineStore Memo1;
    TButton *Registro = nullptr;
    TEdit *Edit1 = nullptr;
    Timer *Timer1 = nullptr;

    // What the handlers share from one visitor to the next.
    TestState state;

    // The handlers. Each takes the object that raised the event and does not use it.
    void FormActivate(QObject *Sender);
    void RegistroClick(QObject *Sender);
    void IniciarClick(QObject *Sender);
    void corretoClick(QObject *Sender);
    void IncorretoClick(QObject *Sender);
    void Timer1Timer(QObject *Sender);

    // How the layout was adapted to this screen.
    struct Resolution
    {
        int pixelsPerInch;     // of the screen, vertically
        int zeroHeight;        // the height of "0" in the window font on this screen
        int designZeroHeight;  // what the same font measures on the design screen
    };
    const Resolution &resolution() const { return m_resolution; }

    QScrollArea *scrollArea() const { return m_scrollArea; }

    // Runs a handler as the application object runs every handler (see HandlerGuard).
    void run(void (TForm1::*handler)(QObject *), QObject *sender);

protected:
    bool event(QEvent *event) override;

private:
    void buildControls();
    void showMessage(const QString &text);
    void showScreen(Screen screen);
    QWidget *control(const ControlRow &row) const;
    static void setFontColors(std::initializer_list<TLabel *> labels, TColor color);
    void answer(Answer pressed);
    void answerArgument(int n, Answer pressed);
    void showArgument(int n);
    void finalBranch(Answer pressed);
    void applyOuterSize(const QMargins &frame);
    void activateOnce();

    Boxes &m_boxes;
    QScrollArea *m_scrollArea = nullptr;
    ScrollCanvas *m_canvas = nullptr;
    Resolution m_resolution{};
    bool m_activated = false;
    bool m_inClick = false; // a button's handler runs
};
