#include "CrosswordMainUnit.h"
#include "Startup.h"

#include <QApplication>

#include <memory>

int main(int argc, char* argv[])
{
    if (const auto exitCode = Startup::answerWithoutWindow(argc, argv))
        return *exitCode;
    QApplication app(argc, argv);
    Startup::prepare(app);
    if (const auto exitCode = Startup::enterDataFolder(app))
        return *exitCode;
    auto menu = std::make_unique<TForm1>();
    menu->show();
    return app.exec();
}
