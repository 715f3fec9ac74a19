#pragma once

#include "ui/online/NewVersionForm.h"

// Tells the user that the program is the latest version; Learn More opens the description's
// "LatestVerReg" page.
class TUpgrade : public NewVersionForm {
    Q_OBJECT

public:
    explicit TUpgrade(QWidget* owner);

    void ApplyLanguage() override;

    QLabel* Label1;
    QLabel* Label2;
};
