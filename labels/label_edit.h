#pragma once

#include "labels/sheet_geometry.h"

#include <QDialog>
#include <QString>

#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace labels {

// "User Defined Label Layout": the label and sheet measures typed by hand, in inches or
// millimetres, with the paper and the label's shape. "Ok" closes only when the measures pass
// the checks (SheetProblem).
//
// Each measure keeps its value in inches: switching units shows it again without losing
// what the other unit cannot show (2.625 in is 67 mm on screen, and 2.625 in again after
// switching back); a measure the user types is taken from the text in the unit shown.
class TLabelEdit : public QDialog {
    Q_OBJECT
public:
    // The ten measures of `sheet` (its extra gaps are not shown), the paper code and shape.
    TLabelEdit(const SheetGeometry& sheet, const QString& paperCode, const QString& shape,
               QWidget* parent = nullptr);

    static constexpr int HelpTopic = 1067;

    // What "Ok" took: the measures in inches (three decimals), the counts, the paper code (as
    // passed when none was picked) and the shape code.
    const SheetGeometry& Sheet() const { return sheet_; }
    QString PaperCode() const { return paperCode_; }
    QString Shape() const { return shape_; }

    enum Measure {
        LabelHeight,
        LabelWidth,
        HorizontalPitch,
        VerticalPitch,
        LeftMargin,
        TopMargin,
        PaperWidth,
        PaperHeight,
        MeasureCount
    };
    std::array<QLineEdit*, MeasureCount> MeasureEdits{};
    QSpinBox* AcrossEdit = nullptr;
    QSpinBox* DownEdit = nullptr;
    QComboBox* PaperList = nullptr;
    QComboBox* ShapeList = nullptr;
    QRadioButton* InchesRadio = nullptr;
    QRadioButton* MillimetresRadio = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

private:
    bool millimetres() const;
    void showMeasure(Measure measure);
    void typed(Measure measure);
    // Leaving a label size raises its pitch to it.
    void raisePitch(Measure size, Measure pitch);
    void paperPicked(int index);
    void unitsChanged();
    void okClick();

    std::array<double, MeasureCount> inches_{};
    bool switched_ = false;
    SheetGeometry sheet_;
    QString paperCode_;
    QString shape_;
};

} // namespace labels
