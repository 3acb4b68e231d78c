#include "tools/home_option.h"

#include "platform/program_dir.h"

#include <QFileInfo>

namespace tool {

Arguments TakeHomeOption(const Arguments& args, QString& home) {
    Arguments rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size())
            home = QString::fromStdString(args[++i]);
        else
            rest.push_back(args[i]);
    }
    return rest;
}

void UseHome(const QString& home) {
    if (!home.isEmpty())
        platform::SetProgramDir(QFileInfo(home).absoluteFilePath());
}

} // namespace tool
