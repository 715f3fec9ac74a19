/*
 * Defines the command interface's virtual destructor out of line.
 */
#include "commands/base/ConverterCmd.h"

namespace ConverterCmd {

TConverterCmd::~TConverterCmd() = default;

} // namespace ConverterCmd
