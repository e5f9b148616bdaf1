// A plain Qt Widgets window of the program's shape, doing the program's work the obvious
// way: Qt's own labels, buttons and line edit in the same places with the same fonts, the
// same pictures loaded from PNG, a 1 s timer that blinks the owl, and on each answer Qt's
// own modal QMessageBox::information with a feedback of the program's length, then the
// exercise file read and the next argument put into four labels.
//
//   qt_quizlike [EXERCISE-FILE]     starts on the title screen; "Iniciar" shows the question
//                                   screen, whose "Correto" and "Incorreto" answer
// Environment: QUIZLIKE_BOX=1 shows the box on each answer (without it, only the relabelling).
#include <QApplication>
#include <QBitmap>
#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QTextStream>
#include <QTimer>

namespace {

// The size is set in pixels, not points, so the text keeps its height whatever DPI the display
// reports. Bold is on for every caller.
QFont fontOf(int pixels, bool italic = false)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(pixels);
    font.setBold(true);
    font.setItalic(italic);
    return font;
}

// A picture whose bottom-left colour is see-through.
QPixmap transparentPicture(const QString &file)
{
    // The key colour is read from the pixel at column 0 of the last row, and each pixel of exactly
    // that colour becomes transparent, including matches inside the drawing.
    QPixmap picture(file);
    const QImage image = picture.toImage();
    picture.setMask(picture.createMaskFromColor(image.pixelColor(0, image.height() - 1)));
    return picture;
}

// Both screens live on one page as children at fixed positions, and changing screen only hides one
// set of widgets and shows another. The three lists hold plain pointers for that purpose; the page
// owns the widgets and the scroll area owns the page.
class QuizLike : public QScrollArea
{
public:
    explicit QuizLike(const QString &exercise) : m_exercise(exercise)
    {
        // Read once, at construction. An unset, non-numeric or zero value gives false.
        m_box = qEnvironmentVariableIntValue("QUIZLIKE_BOX") != 0;
        auto *page = new QWidget;
        QPalette palette = page->palette();
        palette.setColor(QPalette::Window, Qt::white);
        page->setPalette(palette);
        page->setAutoFillBackground(true);

        for (int i = 0; i < 3; ++i) {
            m_frames[i] = transparentPicture(QStringLiteral(":/frame%1.png").arg(i + 1));
            QLabel *frame = picture(page, 584, 8);
            frame->setPixmap(m_frames[i]);
            frame->adjustSize();
        }
        // Made after the frame labels, so it is stacked above them at the same spot. It has no
        // picture until the timer first fires, about a second after start.
        m_owl = picture(page, 584, 8);
        m_owl->resize(105, 105);

        // The order matters: answer() picks the heading and the three text lines out of this list
        // by index (5, then 1, 2, 3). Entries 0 and 4 keep their text.
        m_question << label(page, 104, 120, 23, "Olá, fulano, ") << label(page, 104, 168, 23, "Label2")
                   << label(page, 104, 216, 23, "Label3") << label(page, 104, 264, 23, "Aperte o botão para iniciar.")
                   << label(page, 104, 328, 23, "Este argumento é correto ou não?")
                   << label(page, 320, 56, 23, "Label6");
        QLabel *banner = picture(page, 208, 128);
        banner->setPixmap(QPixmap(QStringLiteral(":/banner.png")));
        banner->adjustSize();
        m_titleWidgets << banner << label(page, 160, 208, 40, "Departamento de Filosofia", Qt::darkRed)
                       << label(page, 240, 272, 30, "Laboratório de Lógica", Qt::blue)
                       << label(page, 288, 344, 23, "Quorvane", Qt::red, true)
                       << label(page, 296, 400, 20, "Prof. Aurélio Vasconcelos Taveira", Qt::darkCyan, true)
                       << label(page, 48, 32, 23, "Semana Aberta da UEQ", Qt::darkRed)
                       << label(page, 536, 448, 17, "Monitor: Caio Mendonça", Qt::darkBlue);

        auto *iniciarTeste = button(page, QRect(528, 400, 121, 25), "Iniciar Teste");
        auto *correto = button(page, QRect(568, 448, 75, 25), "Correto");
        auto *incorreto = button(page, QRect(664, 448, 97, 25), "Incorreto");
        auto *iniciar = button(page, QRect(352, 448, 75, 25), "Iniciar");
        m_titleWidgets << iniciar;
        // The first entry is the one showQuestions() gives the focus to.
        m_questionWidgets << correto << incorreto;
        iniciarTeste->hide();
        auto *name = new QLineEdit(page);
        name->setFont(fontOf(23));
        name->setGeometry(104, 296, 121, 37);
        name->hide();
        // An explicit hide before the window is shown keeps these hidden when the page itself
        // appears.
        for (QWidget *w : std::as_const(m_questionWidgets))
            w->hide();
        for (QLabel *l : std::as_const(m_question))
            l->hide();
        connect(iniciar, &QPushButton::clicked, this, &QuizLike::showQuestions);
        connect(correto, &QPushButton::clicked, this, &QuizLike::answer);
        connect(incorreto, &QPushButton::clicked, this, &QuizLike::answer);

        // The page has no layout, so it simply follows the size of the viewport while the controls
        // stay where they were placed.
        setWidget(page);
        setWidgetResizable(true);
        setFrameShape(QFrame::NoFrame);
        setWindowTitle(QStringLiteral("qt_quizlike"));
        move(2, 0);
        resize(804, 573);

        auto *timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] {
            // The counter is used before it is raised, so the pictures run 0, 1, 2, 0 and so on.
            m_owl->setPixmap(m_frames[m_tick++ % 3]);
        });
        timer->start(1000);
    }

private:
    QLabel *label(QWidget *page, int x, int y, int pixels, const char *text, QColor color = Qt::black,
                  bool italic = false)
    {
        auto *l = new QLabel(QString::fromUtf8(text), page);
        // Lines from the exercise file end up in these labels; plain text stops Qt from reading
        // markup into them.
        l->setTextFormat(Qt::PlainText);
        l->setFont(fontOf(pixels, italic));
        QPalette palette = l->palette();
        palette.setColor(QPalette::WindowText, color);
        l->setPalette(palette);
        l->move(x, y);
        l->adjustSize();
        return l;
    }

    // The label is returned without picture or size; the caller sets both.
    QLabel *picture(QWidget *page, int x, int y)
    {
        auto *l = new QLabel(page);
        l->move(x, y);
        return l;
    }

    QPushButton *button(QWidget *page, const QRect &place, const char *text)
    {
        auto *b = new QPushButton(QString::fromUtf8(text), page);
        b->setFont(fontOf(17));
        b->setGeometry(place);
        return b;
    }

    void showQuestions()
    {
        for (QWidget *w : std::as_const(m_titleWidgets))
            w->hide();
        for (QWidget *w : std::as_const(m_questionWidgets))
            w->show();
        for (QLabel *l : std::as_const(m_question))
            l->show();
        m_questionWidgets.first()->setFocus();
    }

    // Both answer buttons arrive here, and which one was pressed makes no difference. The box runs
    // its own event loop, so the owl goes on blinking while it is open, and the file is read only
    // after it closes.
    void answer()
    {
        if (m_box)
            QMessageBox::information(
                this, QStringLiteral("qt_quizlike"),
                QStringLiteral("Parabéns, visitante, você acertou! O fato de o fenômeno ocorrer NÃO implica em "
                               "que a teoria seja verdadeira. Passemos ao próximo argumento."));
        // The file is read whole again on each answer, as nothing is kept between answers.
        QStringList lines;
        QFile file(m_exercise);
        if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            QTextStream in(&file);
            in.setEncoding(QStringConverter::Latin1);
            while (!in.atEnd())
                lines << in.readLine();
        }
        // Arguments 2 to 5 in turn: a heading and three lines, four lines apart.
        const int next = m_answers++ % 4;
        const int heading = 5 + 4 * next;
        static const QColor colours[] = {Qt::red, Qt::darkGreen, Qt::blue, Qt::red};
        QLabel *const shown[] = {m_question[5], m_question[1], m_question[2], m_question[3]};
        for (int i = 0; i < 4; ++i) {
            // value() gives an empty string past the end of the list, so a short or unreadable
            // file blanks the labels instead of failing.
            shown[i]->setText(lines.value(heading + i));
            QPalette palette = shown[i]->palette();
            palette.setColor(QPalette::WindowText, colours[next]);
            shown[i]->setPalette(palette);
            // No layout resizes the label, so without this a longer line would be cut at the old
            // width.
            shown[i]->adjustSize();
        }
    }

    QString m_exercise;
    bool m_box = false;
    QPixmap m_frames[3];
    QLabel *m_owl = nullptr;
    QList<QLabel *> m_question;
    QList<QWidget *> m_questionWidgets;
    QList<QWidget *> m_titleWidgets;
    int m_tick = 0;
    int m_answers = 0;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QIcon icon;
    // The empty suffix names the plain :/icon.png; the others add further sizes to the same icon.
    for (const char *size : {"", "-48", "-64", "-128", "-256"})
        icon.addFile(QStringLiteral(":/icon%1.png").arg(QLatin1String(size)));
    application.setWindowIcon(icon);
    QuizLike window(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("Exer.txt"));
    window.show();
    return application.exec();
}
