#include "CrosswordPlayerUnit.h"

TForm3* Form3 = nullptr;

TForm3::TForm3()
{
    Form3 = this;
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("Добро пожаловать в среду разработки и проведения Grivlo!"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    setFixedSize(685, 463);
}

TForm3::~TForm3()
{
    if (Form3 == this)
        Form3 = nullptr;
}
