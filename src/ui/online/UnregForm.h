#pragma once

#include "ui/online/NewVersionForm.h"

class AutoSizeLabel;

// Tells the user which version runs and invites an update; Learn More opens the description's
// "OldVerReg" page.
class TUnregForm : public NewVersionForm {
    Q_OBJECT

public:
    explicit TUnregForm(QWidget* owner);

    void ApplyLanguage() override;

    AutoSizeLabel* Label1;
    AutoSizeLabel* Label2;
};
