#include "app/address_main.h"
#include "app/application_identity.h"
#include "app/splash_form.h"
#include "platform/program_dir.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <cstring>

namespace {

constexpr const char* Usage = "Usage: corvane [--home DIR] [FILE.DBF]\n";

// --help and --version are answered before a window system is needed. Answers the exit code,
// or -1 when the program is to start.
int answerInformationOptions(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--home") == 0) {
            ++i; // its folder may be named like an option
        } else if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::printf("%sKeeps mailing lists and address books and prints from them.\n\n"
                        "  --home DIR  keep the address files, settings and system tables in "
                        "DIR\n  FILE.DBF    open this address file\n",
                        Usage);
            return 0;
        } else if (std::strcmp(argv[i], "--version") == 0) {
            std::printf("corvane %s\n", CORVANE_VERSION);
            return 0;
        }
    }
    return -1;
}

// The home folder must exist (it is made when missing) and be writable: the address file,
// the settings file and the system tables live there.
bool homeIsUsable(const QString& home, QString& problem) {
    if (!QDir().mkpath(home)) {
        problem = "The program folder " + home + " does not exist and cannot be created.";
        return false;
    }
    const QFileInfo info(home);
    if (!info.isDir() || !info.isReadable() || !info.isWritable()) {
        problem = "The program folder " + home + " cannot be read and written.";
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    if (const int code = answerInformationOptions(argc, argv); code >= 0)
        return code;
    Q_INIT_RESOURCE(resources);
    QApplication application(argc, argv);
    SetApplicationIdentity();
    // The desktop finds the entry and icon of an installed program by these names.
    QGuiApplication::setDesktopFileName("org.corvane.corvane");
    QApplication::setWindowIcon(QIcon::fromTheme("corvane"));
    // The toolkit has taken its own options (-platform, -style, ...) out of the arguments.
    const QStringList files = platform::TakeHomeArgument(QApplication::arguments().mid(1));
    if (!files.isEmpty() && files.first().startsWith('-')) {
        std::fprintf(stderr, "corvane: unknown option %s\n%s", qPrintable(files.first()), Usage);
        return 2;
    }

    QString problem;
    if (!homeIsUsable(platform::ProgramDir(), problem)) {
        std::fprintf(stderr, "corvane: %s\n", qPrintable(problem));
        return 1;
    }

    TSplashform splash;
    splash.show();
    QApplication::processEvents();

    TAddressMain mainForm;
    mainForm.setSplash(&splash);
    // `corvane FILE.DBF`, as the desktop entry starts it for a file the user opens.
    if (!files.isEmpty())
        mainForm.setStartFile(QFileInfo(files.first()).absoluteFilePath());
    mainForm.show();
    return QApplication::exec();
}
