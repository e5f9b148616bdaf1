// One answer through the real window, against the load alone. The answer is timed from
// the click's release on "Correto" to the end of its handler, with the box answered at
// once; the load is the same exercise file loaded into the window's store. Also timed:
// the handler run directly, which leaves out what the button itself does on a click.
// They take turns, the order rotating each time; the medians are printed as key=value pairs.
//
//   bench_answer [SAMPLES]    needs a display; bench/run gives it an Xvfb
#include "exercise/ExercisePath.h"
#include "ui/Boxes.h"
#include "ui/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// Answers every box the moment it opens, as if "OK" was pressed. Around a real box the
// window loses the activation while the box is open and the program gives it back when
// the box closes; both happen here, and the time the box was "open" is kept, to be taken
// out of the answer's time: it belongs to the box, not to the program.
class InstantBoxes : public Boxes
{
public:
    void showMessage(QWidget *owner, const QString &) override { closeAtOnce(owner); }
    void showError(QWidget *owner, const QString &text) override
    {
        std::fprintf(stderr, "bench_answer: error box: %s\n", qPrintable(text));
        ++errors;
        closeAtOnce(owner);
    }
    int errors = 0;
    Clock::duration openTime{};

private:
    void closeAtOnce(QWidget *owner)
    {
        const auto opened = Clock::now();
        if (QApplication::activeWindow())
            QApplication::setActiveWindow(nullptr);
        openTime += Clock::now() - opened;
        returnActivation(owner);
    }
};

bool waitFor(const std::function<bool()> &done, int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > ms)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Lets the repaints and activation events a step queued run before the next timed step.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double microseconds(Clock::time_point start, Clock::time_point stop)
{
    return std::chrono::duration<double, std::micro>(stop - start).count();
}

// The file the tests use: 21 lines, "linha 0" to "linha 20", each with an accent.
QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 0; i < count; ++i)
        text += "linha " + QByteArray::number(i) + " \xE9\r\n";
    return text;
}

int fail(const char *why)
{
    std::printf("error=%s\n", why);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    const int samples = argc > 1 ? std::max(2, std::atoi(argv[1])) : 200;

    QTemporaryDir home;
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("zarvento")))
        return fail("no_home");
    qputenv("HOME", QFile::encodeName(home.path()));
    QFile file(home.path() + QStringLiteral("/zarvento/Exer.txt"));
    const QByteArray text = numberedLines(21);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        return fail("cannot_write_exercise_file");
    file.close();

    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    QApplication application(argc, argv);
    InstantBoxes boxes;
    TForm1 form(boxes);
    form.show();
    form.activateWindow();
    if (!waitFor([&] { return form.Argumento == 1 && form.isActiveWindow(); }, 10000))
        return fail("window_not_activated");

    // Registration, as a visitor makes it, up to the first argument.
    form.Registro->click();
    settle();
    form.Edit1->setText(QStringLiteral("Ana"));
    form.Iniciar->click();
    settle();
    if (!form.correto->isVisible() || boxes.errors)
        return fail("registration_failed");

    const QPointF centre = QRectF(form.correto->rect()).center();
    const QPointF global = form.correto->mapToGlobal(centre);
    std::vector<double> answers, loads, handlers;
    for (int i = 0; i < samples; ++i) {
        // Arguments 1 to 4 in turn: each answer shows the next argument.
        const qint32 argument = 1 + i % 4;
        for (int turn = 0; turn < 3; ++turn) {
            switch ((turn + i) % 3) {
            case 0: {
                form.Argumento = argument;
                QMouseEvent press(QEvent::MouseButtonPress, centre, global, Qt::LeftButton, Qt::LeftButton,
                                  Qt::NoModifier);
                QApplication::sendEvent(form.correto, &press);
                settle();
                QMouseEvent release(QEvent::MouseButtonRelease, centre, global, Qt::LeftButton, Qt::NoButton,
                                    Qt::NoModifier);
                boxes.openTime = {};
                const auto start = Clock::now();
                QApplication::sendEvent(form.correto, &release);
                const auto stop = Clock::now();
                if (form.Argumento != argument + 1)
                    return fail("click_did_not_answer");
                answers.push_back(microseconds(start, stop - boxes.openTime));
                break;
            }
            case 1: {
                const auto start = Clock::now();
                form.Memo1.load(ExercisePathAtAnswers);
                const auto stop = Clock::now();
                loads.push_back(microseconds(start, stop));
                break;
            }
            case 2: {
                // The handler alone, as the click runs it, without the button's own work.
                form.Argumento = argument;
                boxes.openTime = {};
                const auto start = Clock::now();
                form.run(&TForm1::corretoClick, form.correto);
                const auto stop = Clock::now();
                if (form.Argumento != argument + 1)
                    return fail("handler_did_not_answer");
                handlers.push_back(microseconds(start, stop - boxes.openTime));
                break;
            }
            }
            settle();
        }
    }
    if (boxes.errors)
        return fail("error_box_shown");

    const double answer = median(answers);
    const double load = median(loads);
    std::printf("answer_us=%.1f load_us=%.1f ratio=%.3f handler_us=%.1f samples=%d\n", answer, load, answer / load,
                median(handlers), samples);
    return 0;
}
