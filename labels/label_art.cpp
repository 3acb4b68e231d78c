#include "labels/label_art.h"

#include <QDir>
#include <QRegularExpression>

// The artwork is compiled into the resources library, which must be set up from outside any
// namespace.
static void initArtResources() {
    Q_INIT_RESOURCE(resources);
}

namespace labels {

namespace {

const QString ArtFolder = QStringLiteral(":/art/");

void ensureResources() {
    static const bool done = [] {
        initArtResources();
        return true;
    }();
    (void)done;
}

} // namespace

QString ArtResourceName(const QString& art) {
    return art.section(u'.', 0, 0).trimmed().toUpper();
}

QImage LabelArt(const QString& art) {
    const QString name = ArtResourceName(art);
    // Only a plain name can be one of the pictures; nothing reaches outside their folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Z0-9_]+$"));
    if (!plainName.match(name).hasMatch())
        return {};
    ensureResources();
    return QImage(ArtFolder + name + QStringLiteral(".png"));
}

QStringList ArtNames() {
    ensureResources();
    QStringList names;
    for (const QString& file : QDir(ArtFolder).entryList({QStringLiteral("*.png")}, QDir::Files))
        names << file.chopped(4);
    return names;
}

} // namespace labels
