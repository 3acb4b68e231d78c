#include "pageout/printer_calibration_dialog.h"

#include "pageout/calibration_sheet.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/settings_file.h"
#include "platform/whats_this.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace pageout {

namespace {

template <typename T> T* named(T* control, const char* name, const QString& help) {
    control->setObjectName(QString::fromLatin1(name));
    platform::GiveWhatsThis(*control, help);
    return control;
}

QDoubleSpinBox* inches(QWidget* parent, const char* name, const QString& help, double low,
                       double high) {
    auto* box = named(new QDoubleSpinBox(parent), name, help);
    box->setRange(low, high);
    box->setDecimals(3);
    box->setSingleStep(0.005);
    box->setSuffix(QStringLiteral(" in"));
    return box;
}

QDoubleSpinBox* scale(QWidget* parent, const char* name, const QString& help) {
    auto* box = named(new QDoubleSpinBox(parent), name, help);
    box->setRange(kMinCalibrationScale, kMaxCalibrationScale);
    box->setDecimals(4);
    box->setSingleStep(0.001);
    return box;
}

QPushButton* button(QWidget* parent, const QString& text, const char* name, const QString& help) {
    return named(new QPushButton(text, parent), name, help);
}

} // namespace

TPrinterCalibration::TPrinterCalibration(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PrinterCalibration"));
    setWindowTitle(QStringLiteral("Printer Calibration"));
    platform::PrinterDevice& device = platform::SharedPrinter();
    previous_ = device.choice();
    auto* layout = new QVBoxLayout(this);

    auto* printerRow = new QHBoxLayout;
    printerRow->addWidget(new QLabel(QStringLiteral("Printer"), this));
    PrinterCombo = named(new QComboBox(this), "PrinterCombo",
                         QStringLiteral("The printer whose calibration is shown and changed."));
    PrinterCombo->addItems(device.printerNames());
    PrinterCombo->setCurrentIndex(device.printerIndex());
    printerRow->addWidget(PrinterCombo, 1);
    layout->addLayout(printerRow);

    auto* correction = new QGroupBox(QStringLiteral("Correction"), this);
    auto* grid = new QGridLayout(correction);
    const QString offsetHelp = QStringLiteral(
        "How far everything printed is moved; a positive offset moves it right or down.");
    const QString scaleHelp =
        QStringLiteral("How much everything printed is stretched from the sheet's top-left "
                       "corner; 1 leaves it as it is.");
    OffsetXEdit = inches(correction, "OffsetXEdit", offsetHelp, -kMaxCalibrationOffset,
                         kMaxCalibrationOffset);
    OffsetYEdit = inches(correction, "OffsetYEdit", offsetHelp, -kMaxCalibrationOffset,
                         kMaxCalibrationOffset);
    ScaleXEdit = scale(correction, "ScaleXEdit", scaleHelp);
    ScaleYEdit = scale(correction, "ScaleYEdit", scaleHelp);
    grid->addWidget(new QLabel(QStringLiteral("Across"), correction), 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("Down"), correction), 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Offset"), correction), 1, 0);
    grid->addWidget(OffsetXEdit, 1, 1);
    grid->addWidget(OffsetYEdit, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Scale"), correction), 2, 0);
    grid->addWidget(ScaleXEdit, 2, 1);
    grid->addWidget(ScaleYEdit, 2, 2);
    ApplyToPdfCheck =
        named(new QCheckBox(QStringLiteral("Apply to PDF files"), correction), "ApplyToPdfCheck",
              QStringLiteral("PDF files are drawn exactly unless this is ticked: "
                             "tick it for PDF files that another printer prints "
                             "with this correction."));
    grid->addWidget(ApplyToPdfCheck, 3, 0, 1, 3);
    layout->addWidget(correction);

    auto* measures = new QGroupBox(QStringLiteral("Measured crosses"), this);
    auto* measureGrid = new QGridLayout(measures);
    PrintSheetButton =
        button(measures, QStringLiteral("Print Calibration Sheet"), "PrintSheetButton",
               QStringLiteral("Prints the calibration sheet on this printer "
                              "without any correction, to measure on."));
    measureGrid->addWidget(PrintSheetButton, 0, 0, 1, 5);
    const QString crossHelp =
        QStringLiteral("Where the cross is printed on the sheet, as its number says.");
    const QString measureHelp = QStringLiteral(
        "Where you measured the centre of the cross: from the left edge of the paper across, "
        "from the top edge down.");
    Cross1XEdit = inches(measures, "Cross1XEdit", crossHelp, 0, 20);
    Cross1YEdit = inches(measures, "Cross1YEdit", crossHelp, 0, 20);
    Measured1XEdit = inches(measures, "Measured1XEdit", measureHelp, 0, 20);
    Measured1YEdit = inches(measures, "Measured1YEdit", measureHelp, 0, 20);
    Cross2XEdit = inches(measures, "Cross2XEdit", crossHelp, 0, 20);
    Cross2YEdit = inches(measures, "Cross2YEdit", crossHelp, 0, 20);
    Measured2XEdit = inches(measures, "Measured2XEdit", measureHelp, 0, 20);
    Measured2YEdit = inches(measures, "Measured2YEdit", measureHelp, 0, 20);
    const QPointF near = CalibrationNearCross();
    const QPointF far = CalibrationFarCross(device.pageWidth(), device.pageHeight());
    for (auto [box, value] : {std::pair{Cross1XEdit, near.x()},
                              {Cross1YEdit, near.y()},
                              {Measured1XEdit, near.x()},
                              {Measured1YEdit, near.y()},
                              {Cross2XEdit, far.x()},
                              {Cross2YEdit, far.y()},
                              {Measured2XEdit, far.x()},
                              {Measured2YEdit, far.y()}})
        box->setValue(value);
    measureGrid->addWidget(new QLabel(QStringLiteral("Cross at"), measures), 1, 1, 1, 2);
    measureGrid->addWidget(new QLabel(QStringLiteral("Measured at"), measures), 1, 3, 1, 2);
    const auto row = [&](int at, const QString& caption, QDoubleSpinBox* x, QDoubleSpinBox* y,
                         QDoubleSpinBox* mx, QDoubleSpinBox* my) {
        measureGrid->addWidget(new QLabel(caption, measures), at, 0);
        measureGrid->addWidget(x, at, 1);
        measureGrid->addWidget(y, at, 2);
        measureGrid->addWidget(mx, at, 3);
        measureGrid->addWidget(my, at, 4);
    };
    row(2, QStringLiteral("First"), Cross1XEdit, Cross1YEdit, Measured1XEdit, Measured1YEdit);
    row(3, QStringLiteral("Second"), Cross2XEdit, Cross2YEdit, Measured2XEdit, Measured2YEdit);
    WorkOutButton = button(measures, QStringLiteral("Work Out Correction"), "WorkOutButton",
                           QStringLiteral("Works out the offsets and scales that bring the "
                                          "measured crosses back to their places."));
    measureGrid->addWidget(WorkOutButton, 4, 0, 1, 5);
    layout->addWidget(measures);

    auto* buttons = new QHBoxLayout;
    OKButton = button(this, QStringLiteral("Ok"), "OKButton",
                      QStringLiteral("Keeps the correction for this printer."));
    OKButton->setDefault(true);
    CancelButton = button(this, QStringLiteral("Cancel"), "CancelButton",
                          QStringLiteral("Closes without changing the correction."));
    HelpButton = button(this, QStringLiteral("Help"), "HelpButton",
                        QStringLiteral("Shows help on calibrating a printer."));
    buttons->addWidget(OKButton);
    buttons->addWidget(CancelButton);
    buttons->addStretch(1);
    buttons->addWidget(HelpButton);
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons);

    connect(PrinterCombo, &QComboBox::currentIndexChanged, this,
            &TPrinterCalibration::PrinterComboChange);
    connect(PrintSheetButton, &QPushButton::clicked, this,
            &TPrinterCalibration::PrintSheetButtonClick);
    connect(WorkOutButton, &QPushButton::clicked, this, &TPrinterCalibration::WorkOutButtonClick);
    connect(OKButton, &QPushButton::clicked, this, &TPrinterCalibration::OKButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
    PrinterComboChange();
}

TPrinterCalibration::~TPrinterCalibration() {
    platform::SharedPrinter().restore(previous_);
}

PrinterCalibration TPrinterCalibration::Calibration() const {
    PrinterCalibration calibration;
    calibration.x = {OffsetXEdit->value(), ScaleXEdit->value()};
    calibration.y = {OffsetYEdit->value(), ScaleYEdit->value()};
    calibration.applyToPdf = ApplyToPdfCheck->isChecked();
    return calibration;
}

void TPrinterCalibration::showCalibration(const PrinterCalibration& calibration) {
    OffsetXEdit->setValue(calibration.x.offset);
    OffsetYEdit->setValue(calibration.y.offset);
    ScaleXEdit->setValue(calibration.x.scale);
    ScaleYEdit->setValue(calibration.y.scale);
    ApplyToPdfCheck->setChecked(calibration.applyToPdf);
}

void TPrinterCalibration::PrinterComboChange() {
    platform::PrinterDevice& device = platform::SharedPrinter();
    device.setPrinterIndex(PrinterCombo->currentIndex());
    const bool known = device.printerIndex() >= 0;
    showCalibration(
        known ? PrinterCalibration::read(platform::SettingsFile::program(), device.deviceName())
              : PrinterCalibration());
    ApplyToPdfCheck->setVisible(known && device.isPdfPrinter());
    PrintSheetButton->setEnabled(known);
    OKButton->setEnabled(known);
}

void TPrinterCalibration::PrintSheetButtonClick() {
    PrintCalibrationSheet();
}

void TPrinterCalibration::WorkOutButtonClick() {
    const AxisFit x = AxisFromCrosses(Cross1XEdit->value(), Measured1XEdit->value(),
                                      Cross2XEdit->value(), Measured2XEdit->value());
    const AxisFit y = AxisFromCrosses(Cross1YEdit->value(), Measured1YEdit->value(),
                                      Cross2YEdit->value(), Measured2YEdit->value());
    if (!x.error.isEmpty() || !y.error.isEmpty()) {
        platform::ShowInfo(!x.error.isEmpty() ? QStringLiteral("Across: ") + x.error
                                              : QStringLiteral("Down: ") + y.error);
        return;
    }
    PrinterCalibration calibration = Calibration();
    calibration.x = x.axis;
    calibration.y = y.axis;
    showCalibration(calibration);
}

void TPrinterCalibration::OKButtonClick() {
    platform::PrinterDevice& device = platform::SharedPrinter();
    platform::SettingsFile settings = platform::SettingsFile::program();
    if (!Calibration().write(settings, device.deviceName())) {
        platform::ShowInfo(QStringLiteral("Unable to write the settings file ") + settings.path());
        return;
    }
    done(platform::ResultOk);
}

} // namespace pageout
