#pragma once

#include <QDialog>

// The maker window, opened by the main menu on an empty slot.
class TForm2 : public QDialog
{
    Q_OBJECT
public:
    TForm2();
    ~TForm2() override;

    // The slot file this window saves into; set by the menu before showing.
    QString FileToOpen;
};

extern TForm2* Form2;
