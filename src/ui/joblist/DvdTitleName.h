#pragma once

#include <QString>

// A DVD title as the program names it to the user, in the job list and in the progress window alike: the
// current language's word for a title followed directly by the title's number ("Title3", "Tytuł3").
QString DvdTitleName(int number);
