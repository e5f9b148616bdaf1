#pragma once

#include <QString>
#include <functional>
#include <memory>

class TForm1;

namespace Startup {

using FormFactory = std::function<std::unique_ptr<TForm1>()>;

// Runs the program: the application object, the window, the loop. Returns the exit code.
int run(int argc, char **argv, const FormFactory &makeForm = {});

// The text of the box shown when the window cannot be built.
QString failureText(const QString &className, const QString &module, quintptr address, const QString &message);

} // namespace Startup
