#pragma once

#include <QDialog>

// The player window, opened by the main menu on a full slot.
class TForm3 : public QDialog
{
    Q_OBJECT
public:
    TForm3();
    ~TForm3() override;

    // The slot file this window plays; set by the menu before showing.
    QString FileToOpen;
};

extern TForm3* Form3;
