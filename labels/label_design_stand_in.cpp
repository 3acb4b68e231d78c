#include "labels/label_design_stand_in.h"

#include "layout/display_resolution.h"
#include "layout/label_panel.h"
#include "platform/dialogs.h"
#include "platform/whats_this.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace labels {

namespace {

LabelDesignFactory& installedFactory() {
    static LabelDesignFactory factory;
    return factory;
}

layout::TLabelShapeType surfaceShape(const QString& code) {
    const QString shape = code.trimmed().toUpper();
    if (shape == QLatin1String("SR"))
        return layout::TLabelShapeType::lsRectangle;
    if (shape == QLatin1String("EL"))
        return layout::TLabelShapeType::lsEllipse;
    return layout::TLabelShapeType::lsRoundRect;
}

} // namespace

std::unique_ptr<LabelDesignScreen> MakeLabelDesignScreen(const DesignContext& context,
                                                         QWidget* parent) {
    if (installedFactory())
        return installedFactory()(context, parent);
    return std::make_unique<TLabelDesignStandIn>(context, parent);
}

void SetLabelDesignFactory(LabelDesignFactory factory) {
    installedFactory() = std::move(factory);
}

TLabelDesignStandIn::TLabelDesignStandIn(const DesignContext& context, QWidget* parent)
    : QDialog(parent) {
    setObjectName("LabelDesignScreen");
    setWindowTitle("Label Design Screen");
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    auto* descriptionLabel = new QLabel("Description:", this);
    LabelSetupDescription = new QLineEdit(this);
    LabelSetupDescription->setObjectName("LabelSetupDescription");
    LabelSetupDescription->setMaxLength(MaxDescription);
    descriptionLabel->setBuddy(LabelSetupDescription);
    top->addWidget(descriptionLabel);
    top->addWidget(LabelSetupDescription, 1);
    layout->addLayout(top);
    TemplateType = new QLabel(this);
    TemplateType->setObjectName("TemplateType");
    layout->addWidget(TemplateType);

    auto* scroll = new QScrollArea(this);
    scroll->setObjectName("ScrollBox");
    scroll->setBackgroundRole(QPalette::Dark);
    scroll->setMinimumSize(420, 240);
    LabelPanel = new layout::TGLabelPanel;
    LabelPanel->setObjectName("LabelPanel");
    LabelPanel->SetRecordSource(context.addresses);
    LabelPanel->SetMemoReader(context.addressEngine);
    LabelPanel->DefinitionTable = context.definitions;
    LabelPanel->DefinitionEngine = context.definitionEngine;
    LabelPanel->SetOwner(this);
    scroll->setWidget(LabelPanel);
    layout->addWidget(scroll, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    SaveButton = new QPushButton("Save", this);
    SaveButton->setObjectName("SaveButton");
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    buttons->addWidget(SaveButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons);
    platform::GiveWhatsThisTexts(
        *this, {{"LabelSetupDescription", "The name the label setup lists this label under"},
                {"TemplateType", "The label stock the sheet's measures come from"},
                {"SaveButton", "Keeps the label's name, sheet and layout"},
                {"CancelButton", "Goes back without keeping any change"}});
    platform::GiveQuestionMarkText(*LabelPanel, "One label at its real size, with what prints "
                                                "on it");
    connect(SaveButton, &QPushButton::clicked, this, &TLabelDesignStandIn::saveClick);
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    adjustSize(); // its size is known before it is centred
}

TLabelDesignStandIn::~TLabelDesignStandIn() = default;

int TLabelDesignStandIn::Edit(LabelDefinition& working, bool) {
    working_ = &working;
    LabelSetupDescription->setText(working.description.left(MaxDescription));
    TemplateType->setText(working.maker.compare(QLatin1String("USER"), Qt::CaseInsensitive) == 0
                              ? QStringLiteral("User Defined Label Layout")
                              : working.templateDescription);
    LabelPanel->resize(layout::InchesToPixels(working.sheet.labelWidth),
                       layout::InchesToPixels(working.sheet.labelHeight));
    LabelPanel->SetShape(surfaceShape(working.shape));
    LabelPanel->SetDrawOutline(true);
    LabelPanel->RefreshDataValues();
    const int result = platform::CurrentDialogs().exec(*this);
    working_ = nullptr;
    return result == platform::ResultOk ? platform::ResultOk : platform::ResultCancel;
}

void TLabelDesignStandIn::saveClick() {
    LabelPanel->RemoveOutsideObjects();
    if (working_)
        working_->description = LabelSetupDescription->text().left(MaxDescription);
    done(platform::ResultOk);
}

} // namespace labels
