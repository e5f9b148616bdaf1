// Prints where the window's controls lie on this display, in window coordinates, for
// bench_clickpaint to click on: the centres of "Iniciar" (title screen), "Iniciar Teste"
// and "Correto", and the band of Label2, the first line of an argument.
//
//   bench_places             needs the display the program will be measured on
#include "ui/Boxes.h"
#include "window/TForm1.h"

#include <QApplication>
#include <cstdio>

namespace {

class NoBoxes : public Boxes
{
public:
    void showMessage(QWidget *, const QString &) override {}
    void showError(QWidget *, const QString &) override {}
};

QPoint centre(const QWidget *control, const QWidget *window)
{
    return control->mapTo(window, control->rect().center());
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0"); // as the program itself does
    QApplication application(argc, argv);
    NoBoxes boxes;
    TForm1 form(boxes);
    const QPoint registro = centre(form.Registro, &form);
    const QPoint iniciar = centre(form.Iniciar, &form);
    const QPoint correto = centre(form.correto, &form);
    const QRect line = QRect(form.Label2->mapTo(&form, QPoint(0, 0)), form.Label2->size());
    std::printf("registro=%d,%d iniciar=%d,%d correto=%d,%d argument=%d,%d,%d,%d\n", registro.x(), registro.y(),
                iniciar.x(), iniciar.y(), correto.x(), correto.y(), line.x(), line.y(), form.width() - line.x(),
                line.height());
    return 0;
}
