#pragma once

#include "labels/label_design_seam.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace labels {

// The label design screen until the full designer takes its place: "Label Design Screen" with
// the description edit, the template line and the label's surface at its real size, where
// the layout shows with the current record's values. "Save" takes the description (at most
// 50 characters) and drops objects lying outside the label; "Cancel" keeps nothing.
class TLabelDesignStandIn : public QDialog, public LabelDesignScreen {
    Q_OBJECT
public:
    TLabelDesignStandIn(const DesignContext& context, QWidget* parent = nullptr);
    ~TLabelDesignStandIn() override;

    layout::TGLabelPanel& Surface() override { return *LabelPanel; }
    int Edit(LabelDefinition& working, bool newDefinition) override;

    layout::TGLabelPanel* LabelPanel = nullptr;
    QLineEdit* LabelSetupDescription = nullptr;
    QLabel* TemplateType = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;

private:
    void saveClick();

    LabelDefinition* working_ = nullptr;
};

} // namespace labels
