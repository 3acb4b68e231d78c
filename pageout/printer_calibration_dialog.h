#pragma once

// "Printer Calibration": a printer's offsets and scales, typed in or worked out from two
// crosses of the calibration sheet measured on the paper. The printer chosen here is the one
// the sheet prints on; the shared printer's selection is given back when the dialog closes.
#include "pageout/printer_calibration.h"
#include "platform/printer_device.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QPushButton;

namespace pageout {

class TPrinterCalibration : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 40021;
    explicit TPrinterCalibration(QWidget* parent = nullptr);
    ~TPrinterCalibration() override;

    QComboBox* PrinterCombo = nullptr;
    QDoubleSpinBox* OffsetXEdit = nullptr;
    QDoubleSpinBox* OffsetYEdit = nullptr;
    QDoubleSpinBox* ScaleXEdit = nullptr;
    QDoubleSpinBox* ScaleYEdit = nullptr;
    QCheckBox* ApplyToPdfCheck = nullptr;
    QPushButton* PrintSheetButton = nullptr;
    // Where the two ringed crosses lie on the sheet, and where the user measured them.
    QDoubleSpinBox* Cross1XEdit = nullptr;
    QDoubleSpinBox* Cross1YEdit = nullptr;
    QDoubleSpinBox* Measured1XEdit = nullptr;
    QDoubleSpinBox* Measured1YEdit = nullptr;
    QDoubleSpinBox* Cross2XEdit = nullptr;
    QDoubleSpinBox* Cross2YEdit = nullptr;
    QDoubleSpinBox* Measured2XEdit = nullptr;
    QDoubleSpinBox* Measured2YEdit = nullptr;
    QPushButton* WorkOutButton = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    // The calibration the controls hold.
    PrinterCalibration Calibration() const;

private:
    void PrinterComboChange();
    void PrintSheetButtonClick();
    void WorkOutButtonClick();
    void OKButtonClick();
    void showCalibration(const PrinterCalibration& calibration);

    // The caller's printer, tray, paper and orientation, given back when the dialog closes.
    platform::PrinterDevice::Choice previous_;
};

} // namespace pageout
