#include "platform/path_lookup.h"

#include "platform/program_dir.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace platform {

namespace {

// The entry of `folder` whose name equals `component` ignoring case; the given spelling when
// there is none. An exact match wins over a case-insensitive one.
QString matchComponent(const QString& folder, const QString& component) {
    if (component == "." || component == ".." || QFileInfo::exists(folder + component))
        return component;
    const QStringList entries = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        if (entry.compare(component, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return component;
}

bool isAbsolute(const QString& name) {
    return name.startsWith('/') || name.startsWith('\\');
}

} // namespace

QString RealPathIn(const QString& folder, const QString& name) {
    const bool trailing = name.endsWith('/') || name.endsWith('\\');
    static const QRegularExpression separators("[\\\\/]");
    const QStringList components = name.split(separators, Qt::SkipEmptyParts);

    QString path = isAbsolute(name) ? QStringLiteral("/") : WithFinalSeparator(folder);
    // A relative name stays inside its folder: one that climbs out with ".." is refused.
    if (!isAbsolute(name)) {
        int depth = 0;
        for (const QString& component : components) {
            depth += component == ".." ? -1 : component == "." ? 0 : 1;
            if (depth < 0)
                return {};
        }
    }
    for (qsizetype i = 0; i < components.size(); ++i) {
        path += matchComponent(path, components[i]);
        if (i + 1 < components.size() || trailing)
            path += '/';
    }
    return path;
}

QString RealPath(const QString& name) {
    return RealPathIn(ProgramDir(), name);
}

QString ShippedFile(const QString& name) {
    const QString own = RealPath(name);
    if (QFileInfo::exists(own))
        return own;
    const QString installed = RealPathIn(InstalledDataDir(ExecutableDir()), name);
    return !installed.isEmpty() && QFileInfo::exists(installed) ? installed : own;
}

bool PathExists(const QString& name) {
    return QFileInfo::exists(RealPath(name));
}

} // namespace platform
