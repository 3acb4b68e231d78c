#pragma once

#include "tools/command.h"

#include <QString>

namespace tool {

// Takes "--home DIR" wherever it stands (the last one wins); answers the other arguments.
Arguments TakeHomeOption(const Arguments& args, QString& home);

// Makes the given folder the program's home, as --home does for the program; an empty name
// leaves the home the program would find by itself.
void UseHome(const QString& home);

} // namespace tool
