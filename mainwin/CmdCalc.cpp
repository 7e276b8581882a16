// Calculation run and control; built with the run control.
#include "mainwin/Commands.h"

namespace kv6 {

void TCalcCommands::Calc1Click() {}
void TCalcCommands::ReCalc1Click() {}
void TCalcCommands::CalcOpt1Click() {}

} // namespace kv6
