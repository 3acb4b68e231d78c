#pragma once

#include "labels/label_design_seam.h"
#include "layout/design_screen.h"
#include "layout/label_panel.h"

class QLabel;
class QPushButton;
class QToolButton;

namespace labels {

// The label's art as the design screen shows it behind the objects: the picture stretched to
// `size`, its dark parts light grey (192, 192, 192) on white. A null image without art.
QImage FadedLabelArt(const QString& art, QSize size);

// "Label Design Screen": one label of a definition at its real size, over the sheet's art,
// with the label tools (the postal barcodes refused on a label too narrow for them),
// "Change Layout" for the geometry, and the description. The setup screen loads the layout
// into LabelPanel, calls Edit with its working copy, and after "Save" stores both.
class TLabelDesignScreen : public layout::TDesignScreen, public LabelDesignScreen {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1063;
    // The description a new definition starts with.
    static inline const QString NewDescription = QStringLiteral("<New Label>");

    explicit TLabelDesignScreen(const DesignContext& context, QWidget* parent = nullptr);

    layout::TGLabelPanel& Surface() override { return *LabelPanel; }
    int Edit(LabelDefinition& working, bool newDefinition) override;

    layout::TGLabelPanel* LabelPanel = nullptr;
    QLabel* TemplateType = nullptr;
    QToolButton* ShowArtButton = nullptr;
    QPushButton* ChangeLayoutButton = nullptr;
    QList<QToolButton*> ToolButtons; // in the order of the panel's tools

    // The working copy as the screen holds it now (the description as it was handed in).
    const LabelDefinition& Working() const { return working_; }
    // Takes a definition's geometry, shape and art without showing the screen.
    void SetWorking(const LabelDefinition& working);

    // The surface at the label's size in screen pixels at 100 % zoom, in its shape; the zoom
    // stays.
    void SizeSurface();
    // "Change Layout": the label's measures from the catalog or typed by hand; objects beyond
    // the new label are pulled in and a postal barcode the label became too narrow for goes.
    void ChangeLayoutClick();

protected:
    void FormActivate() override;
    void recordMoved(bool toFirst) override;

private:
    void chooseTool(layout::TLPanelState state);
    void showArt();
    void showTemplate();
    bool takeTemplate();
    bool takeManual();

    LabelDefinition working_;
};

} // namespace labels
