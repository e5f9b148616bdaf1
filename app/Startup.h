#pragma once

#include <QString>
#include <functional>
#include <memory>

class TForm1;

namespace Startup {

using FormFactory = std::function<std::unique_ptr<TForm1>()>;

// Runs the program: the application object, the window, the loop. Returns the exit code.
int run(int argc, char **argv, const FormFactory &makeForm = {});

// How the launcher asked for the window: maximised, minimised (and not activated), or as made.
enum class LauncherShow { Normal, Maximized, Minimized };

// The show command a Windows launcher hands over (STARTUPINFO's wShowWindow, taken only
// when given): "show maximised" and "show minimised without activating" count, every
// other command changes nothing.
LauncherShow launcherShowFor(bool given, int command);

// This process's show command. Linux launchers pass none.
LauncherShow launcherShow();

// The text of the box shown when the window cannot be built.
QString failureText(const QString &className, const QString &module, quintptr address, const QString &message);

} // namespace Startup
