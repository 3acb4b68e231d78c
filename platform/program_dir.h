#pragma once

#include <QString>
#include <QStringList>

namespace platform {

// The program's home folder: `--home DIR`, else CORVANE_HOME, else DefaultProgramDir() of the
// executable's folder. Always ends in a separator so that names can be appended to it directly.
QString ProgramDir();

// The home when none is named: the executable's folder when it is writable and holds a program
// that is not installed (a build tree); else the user's data folder, $XDG_DATA_HOME/corvane
// (~/.local/share/corvane when XDG_DATA_HOME is unset, empty or relative).
QString DefaultProgramDir(const QString& executableFolder);

// The folder of the files installed with the program (the main dictionary), found from the
// executable's folder as the installation lays them out; it exists only once installed.
QString InstalledDataDir(const QString& executableFolder);

// The folder of the running executable (the working folder before the application exists).
QString ExecutableDir();

// Takes `--home DIR` (or `--home=DIR`) out of the arguments and remembers it. Call once at
// start, before ProgramDir() is first used. Returns the remaining arguments.
QStringList TakeHomeArgument(const QStringList& arguments);

// Overrides the home folder (tests give each run its own temporary home).
void SetProgramDir(const QString& folder);

// The folder of the open address file, with a final separator; empty while no file is open.
QString GetDatabasePath();
void SetDatabaseFile(const QString& fullPath);

// Appends a separator when the folder lacks one.
QString WithFinalSeparator(const QString& folder);

} // namespace platform
