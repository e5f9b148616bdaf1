// A bare Qt window: one QWidget of the program's window size, shown; nothing else.
#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QWidget window;
    window.resize(804, 573);
    window.show();
    return application.exec();
}
