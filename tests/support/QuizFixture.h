#pragma once

// A home folder of its own for each test, holding an exercise file whose lines say
// which line they are, and a window shown and activated on the offscreen platform.
#include "support/BoxRecorder.h"
#include "support/MockClock.h"
#include "window/TForm1.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImage>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

struct QuizFixture
{
    MockClock clock; // the window's timers tick when the test says so
    QTemporaryDir home;
    BoxRecorder boxes;
    std::unique_ptr<TForm1> form;

    QuizFixture()
    {
        qputenv("HOME", home.path().toLocal8Bit());
        writeExerciseFile(numberedLines(21));
        form = std::make_unique<TForm1>(boxes);
        form->show();
        form->activateWindow();
        if (!QTest::qWaitForWindowActive(form.get()))
            qFatal("the window did not become active");
    }

    // "linha 0" to "linha N-1", with an accent on each so the decoding shows too.
    static QByteArray numberedLines(int count)
    {
        QByteArray text;
        for (int i = 0; i < count; ++i)
            text += "linha " + QByteArray::number(i) + " \xE9\r\n"; // 0xE9 is "é" in Windows-1252
        return text;
    }

    static QString line(int i) { return QStringLiteral("linha %1 é").arg(i); }

    QString exercisePath() const { return home.path() + QStringLiteral("/zarvento/Exer.txt"); }

    void writeExerciseFile(const QByteArray &bytes) const
    {
        QDir(home.path()).mkpath(QStringLiteral("zarvento"));
        QFile file(exercisePath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            qFatal("cannot write the exercise file fixture");
    }

    void removeExerciseFile() const { QFile::remove(exercisePath()); }

    // The controls visible on the window, in creation order, the emblem left out.
    QStringList visibleControls() const
    {
        QStringList names;
        for (QWidget *control : form->scrollArea()->widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!control->isHidden() && !control->objectName().startsWith(QLatin1String("Image")))
                names << control->objectName();
        }
        return names;
    }

    // The colour a label's text is drawn in: the commonest colour of its pixels but the
    // white ground (the edges of the letters are blends of the two).
    static QRgb drawnTextColour(QWidget *label)
    {
        const QImage drawn = label->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QHash<QRgb, int> count;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x) {
                if (drawn.pixel(x, y) != qRgb(255, 255, 255))
                    ++count[drawn.pixel(x, y)];
            }
        }
        QRgb commonest = qRgb(255, 255, 255);
        for (auto it = count.cbegin(); it != count.cend(); ++it) {
            if (it.value() > count.value(commonest))
                commonest = it.key();
        }
        return commonest;
    }

    QString focusedControl() const
    {
        QWidget *focused = QApplication::focusWidget();
        return focused ? focused->objectName() : QString();
    }
};

inline const QStringList TitleScreen = {"Label7", "Label8", "Label9", "Label10", "Label11", "Label12", "Registro"};
inline const QStringList RegistrationScreen = {"Label2", "Label3", "Label11", "Iniciar", "Edit1"};
inline const QStringList QuestionScreen = {"Label1", "Label2", "Label3", "Label4", "Label5", "Label6", "correto", "Incorreto"};
