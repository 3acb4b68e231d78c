#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

namespace labels {

// The resource name of an artwork: the part of the ART field before its first dot, in upper
// case ("AV5196.BMP" is AV5196).
QString ArtResourceName(const QString& art);

// The artwork picture the program carries under that name; a null image for an empty name or
// one it does not carry.
QImage LabelArt(const QString& art);

// The names of every artwork the program carries.
QStringList ArtNames();

} // namespace labels
