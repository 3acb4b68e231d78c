#include "platform/program_dir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace platform {

namespace {

QString& homeOverride() {
    static QString folder;
    return folder;
}

QString& databaseFile() {
    static QString file;
    return file;
}

} // namespace

QString WithFinalSeparator(const QString& folder) {
    if (folder.isEmpty() || folder.endsWith('/') || folder.endsWith('\\'))
        return folder;
    return folder + '/';
}

QString ExecutableDir() {
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                        : QDir::currentPath();
}

QString InstalledDataDir(const QString& executableFolder) {
    return QDir::cleanPath(executableFolder + '/' + CORVANE_INSTALLED_DATA);
}

QString DefaultProgramDir(const QString& executableFolder) {
    // Even where it may write there (as root), an installed program keeps its users' files
    // out of the system's folders.
    const bool installed = QFileInfo(InstalledDataDir(executableFolder)).isDir();
    if (!installed && QFileInfo(executableFolder).isWritable())
        return executableFolder;
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty() || QDir::isRelativePath(data))
        data = QDir::homePath() + "/.local/share";
    return data + "/corvane";
}

QString ProgramDir() {
    QString folder = homeOverride();
    if (folder.isEmpty())
        folder = qEnvironmentVariable("CORVANE_HOME");
    if (folder.isEmpty())
        folder = DefaultProgramDir(ExecutableDir());
    return WithFinalSeparator(QDir::cleanPath(QDir(folder).absolutePath()));
}

void SetProgramDir(const QString& folder) {
    homeOverride() = folder;
}

QStringList TakeHomeArgument(const QStringList& arguments) {
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == "--home" && i + 1 < arguments.size()) {
            SetProgramDir(arguments[++i]);
        } else if (argument.startsWith("--home=")) {
            SetProgramDir(argument.mid(7));
        } else {
            rest << argument;
        }
    }
    return rest;
}

QString GetDatabasePath() {
    if (databaseFile().isEmpty())
        return {};
    return WithFinalSeparator(QFileInfo(databaseFile()).absolutePath());
}

void SetDatabaseFile(const QString& fullPath) {
    databaseFile() = fullPath;
}

} // namespace platform
