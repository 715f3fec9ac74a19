#pragma once

#include "DialogTestSupport.h"

#include "ui/dialogs/VariableUnit.h"

#include <QTimer>

namespace DialogTest {

// Shows the window modally and clicks the control once the modal loop runs; the modal result.
inline int runClicking(TVariableForm& form, QWidget* control)
{
    QTimer::singleShot(0, control, [control] { click(control); });
    return form.exec();
}

} // namespace DialogTest
