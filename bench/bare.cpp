// The reference window for start-up, memory and idle figures: a QWidget shown, nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.show();
    return application.exec();
}
