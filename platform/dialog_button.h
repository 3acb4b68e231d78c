#pragma once

// The push buttons of the program's dialogs: named for tests and for "What's this?", never the
// default button unless a dialog says so, added to their row when one is given.
#include <QString>

class QBoxLayout;
class QPushButton;
class QWidget;

namespace platform {

QPushButton* AddButton(QWidget* parent, QBoxLayout* layout, const QString& caption,
                       const char* name, const QString& whatsThis = {});

} // namespace platform
