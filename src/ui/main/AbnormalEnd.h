#pragma once

// The record of a conversion that ended abnormally: "StartRecord" of section "status" in "logconfig.ini"
// stays true when a job did not finish (a crash, a kill), and "dvdlog.log" holds its engine log.
namespace AbnormalEnd {

// Reads the flag (false when the file or key is missing), writes it back false in every case, and tells
// whether the previous run ended abnormally and left its log.
bool TakeRecord();

} // namespace AbnormalEnd
