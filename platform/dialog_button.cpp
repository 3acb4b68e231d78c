#include "platform/dialog_button.h"

#include "platform/whats_this.h"

#include <QBoxLayout>
#include <QPushButton>

namespace platform {

QPushButton* AddButton(QWidget* parent, QBoxLayout* layout, const QString& caption,
                       const char* name, const QString& whatsThis) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAutoDefault(false);
    if (!whatsThis.isEmpty())
        GiveWhatsThis(*button, whatsThis);
    if (layout)
        layout->addWidget(button);
    return button;
}

} // namespace platform
