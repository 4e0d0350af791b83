#pragma once

#include "Dialogs.h"

class QLabel;
class QPushButton;
class SkinPanel;

// The About box: all layout, no code of its own. "Назад" or Enter closes it
// (result 1), the close box too (result 2); Escape does not.
class TAboutBox : public EscapeProofDialog
{
    Q_OBJECT
public:
    explicit TAboutBox(QWidget* parent = nullptr);

    QPushButton* OKButton = nullptr;
    SkinPanel* sPanel1 = nullptr;
    QLabel* ProgramIcon = nullptr;
    QLabel* ProductName = nullptr;
    QLabel* Version = nullptr;
    QLabel* Developer = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Comments = nullptr;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TAboutBox* AboutBox;
