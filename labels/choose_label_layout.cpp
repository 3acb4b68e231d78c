#include "labels/choose_label_layout.h"

#include "platform/dialogs.h"
#include "platform/whats_this.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace labels {

TChooseLabelLayout::TChooseLabelLayout(QWidget* parent) : QDialog(parent) {
    setObjectName("ChooseLabelLayout");
    setWindowTitle("Label Layout");
    auto* layout = new QVBoxLayout(this);
    TemplateRadio = new QRadioButton("&Select layout from a list of templates", this);
    TemplateRadio->setObjectName("TemplateRadio");
    TemplateRadio->setChecked(true);
    ManualRadio = new QRadioButton("&Enter the layout values manually (user defined layout)", this);
    ManualRadio->setObjectName("ManualRadio");
    layout->addWidget(TemplateRadio);
    layout->addWidget(ManualRadio);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = new QPushButton("Ok", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons);
    platform::GiveWhatsThisTexts(
        *this, {{"TemplateRadio", "Takes the sheet's measures from a list of label products"},
                {"ManualRadio", "Lets you type the label and sheet measures yourself"},
                {"OkButton", "Goes on with the choice made above"},
                {"CancelButton", "Goes back without a new layout"}});
    connect(OkButton, &QPushButton::clicked, this, [this] { done(platform::ResultOk); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    adjustSize(); // its size is known before it is centred
}

TChooseLabelLayout::Choice TChooseLabelLayout::choice() const {
    return ManualRadio->isChecked() ? Choice::Manual : Choice::Template;
}

} // namespace labels
