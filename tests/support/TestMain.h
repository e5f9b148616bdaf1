#pragma once

#include <QApplication>
#include <QTest>

// A main() for widget tests: the design screen of 120 pixels per inch unless the test run
// names another, and Qt's own scaling off, as the program itself has it.
#define ZARVENTO_WIDGET_TEST_MAIN(TestClass)                                                                           \
    int main(int argc, char **argv)                                                                                    \
    {                                                                                                                  \
        if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))                                                                \
            qputenv("QT_FONT_DPI", "120");                                                                             \
        qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");                                                                     \
        QApplication app(argc, argv);                                                                                  \
        TestClass test;                                                                                                \
        return QTest::qExec(&test, argc, argv);                                                                        \
    }
