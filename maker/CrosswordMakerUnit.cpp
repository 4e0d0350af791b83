#include "CrosswordMakerUnit.h"

TForm2* Form2 = nullptr;

TForm2::TForm2()
{
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Добро пожаловать в среду разработки и проведения Grivlo!"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(685, 463);
}

TForm2::~TForm2()
{
    if (Form2 == this)
        Form2 = nullptr;
}
