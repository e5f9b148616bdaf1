#pragma once

#include <QGuiApplication>

#include <memory>

// The check measures text in the quiz's fonts, and fonts need a QGuiApplication. It is
// made on the offscreen platform, whatever the environment names: it needs no display,
// shows nothing, and its pixel-sized fonts measure the same on every platform. On Windows
// it is the windows platform, whose fonts are the window's, and which shows nothing either.
// Gives nothing when this process has one already.
std::unique_ptr<QGuiApplication> makeFontApplication();
