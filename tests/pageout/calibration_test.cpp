// A printer's calibration: worked out from two measured crosses, kept per printer in the
// settings file, and applied to the printer's jobs (the "PDF file" printer's only when asked;
// never to the calibration sheet).
#include "job_rendering.h"

#include "pageout/canvas_job.h"
#include "pageout/printer_calibration.h"
#include "pageout/printer_calibration_dialog.h"
#include "platform/program_dir.h"
#include "platform/settings_file.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using namespace pageout;

TEST(Calibration, TwoCrossesGiveTheCorrection) {
    const struct {
        double nominal1, measured1, nominal2, measured2;
        AxisCalibration axis;
    } cases[] = {
        {1, 1, 7, 7, {0, 1}},                         // the printer is right
        {1, 1.1, 7, 7.1, {-0.1, 1}},                  // shifted a tenth to the right
        {1, 0.95, 10, 9.95, {0.05, 1}},               // shifted up
        {1, 1.01, 7, 7.07, {0, 1 / 1.01}},            // stretched by 1 %
        {7, 7.07, 1, 1.01, {0, 1 / 1.01}},            // the crosses the other way round
        {1, 1.05, 7, 6.99, {-0.06 / 0.99, 1 / 0.99}}, // x printed at 0.99 x + 0.06
    };
    for (const auto& c : cases) {
        const AxisFit fit = AxisFromCrosses(c.nominal1, c.measured1, c.nominal2, c.measured2);
        EXPECT_TRUE(fit.error.isEmpty()) << fit.error.toStdString();
        EXPECT_NEAR(fit.axis.offset, c.axis.offset, 1e-9) << c.measured1;
        EXPECT_NEAR(fit.axis.scale, c.axis.scale, 1e-9) << c.measured1;
        // Drawing the crosses through the correction lands them where they belong.
        const double a = (c.measured2 - c.measured1) / (c.nominal2 - c.nominal1);
        const auto printed = [&](double x) { return a * (x - c.nominal1) + c.measured1; };
        for (const double x : {c.nominal1, c.nominal2, 4.25})
            EXPECT_NEAR(printed(x * fit.axis.scale + fit.axis.offset), x, 1e-9);
    }
}

TEST(Calibration, MeasuresThatGiveNoCorrection) {
    const struct {
        double nominal1, measured1, nominal2, measured2;
        const char* error;
    } cases[] = {
        {1, 1, 1.5, 1.5, "The two crosses must lie at least an inch apart."},
        {1, 1, 7, 8,
         "The measures put the crosses 7.000 inches apart instead of 6.000: please measure both "
         "from the same edge again."},
        {1, 7.5, 7, 1.5, // the second measured from the other edge
         "The measures put the crosses in the wrong order: please measure both from the same "
         "edge again."},
        {1, 2.2, 7, 8.2,
         "The measures put the crosses more than an inch from their places: please measure "
         "from the edge of the sheet again."},
    };
    for (const auto& c : cases) {
        const AxisFit fit = AxisFromCrosses(c.nominal1, c.measured1, c.nominal2, c.measured2);
        EXPECT_EQ(fit.error.toStdString(), c.error) << c.measured1 << " " << c.measured2;
        EXPECT_EQ(fit.axis, AxisCalibration());
    }
}

class CalibratedPrinter : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        previousHome = platform::ProgramDir();
        platform::SetProgramDir(home.path());
        // "Office" is no system printer, so its jobs become PDF files too.
        printers.printers = {{"Office", "/dev/usb/lp0", false},
                             {platform::PdfPrinterName, "PDF", true}};
        printers.defaultName = "Office";
        platform::SharedPrinter().discard();
    }
    void TearDown() override {
        platform::SharedPrinter().discard();
        platform::SetProgramDir(previousHome);
    }

    void store(const QString& printer, PrinterCalibration calibration) {
        platform::SettingsFile settings = platform::SettingsFile::program();
        ASSERT_TRUE(calibration.write(settings, printer));
    }

    // Where a one-inch square drawn at (1, 1) lands on the printer, at 100 dots per inch.
    QRect square(const QString& printer, bool calibrated = true) {
        platform::PrinterDevice& device = platform::SharedPrinter();
        device.selectPrinterByName(printer);
        device.pdfFileName = home.filePath(QStringLiteral("job.pdf"));
        TPagePrinter job;
        job.Calibrated = calibrated;
        job.OnPrint = [](TBasePageJob& page) {
            page.SelectPen(Qt::black, PenStyle::Clear, -1);
            page.SelectBrush(Qt::black, BrushStyle::Solid);
            page.DrawRectangle(1, 1, 2, 2);
        };
        if (!job.RunJob())
            return {};
        const QImage page = testkit::RenderPdfPage(device.pdfFileName, 100);
        return testkit::InkBounds(page, page.rect());
    }

    QTemporaryDir home;
    QString previousHome;
    platform::ScriptedDialogs dialogs;
    platform::FakePrinters printers;
};

void expectBox(const QRect& box, double left, double top, double right, double bottom) {
    EXPECT_NEAR(box.left(), left, 1.5) << "left";
    EXPECT_NEAR(box.top(), top, 1.5) << "top";
    EXPECT_NEAR(box.right() + 1, right, 1.5) << "right";
    EXPECT_NEAR(box.bottom() + 1, bottom, 1.5) << "bottom";
}

TEST_F(CalibratedPrinter, JobsOnThePrinterLandWhereItsCalibrationSays) {
    PrinterCalibration office;
    office.x = {0.25, 1.02};
    office.y = {-0.1, 0.98};
    store(QStringLiteral("Office"), office);
    // x × 1.02 + 0.25 and y × 0.98 − 0.1, in hundredths of an inch.
    expectBox(square(QStringLiteral("Office")), 127, 88, 229, 186);
    expectBox(square(QStringLiteral("Office"), false), 100, 100, 200, 200);

    // The PDF printer draws exactly, even with a calibration stored, until that is asked for.
    PrinterCalibration pdf;
    pdf.x = {0.5, 1};
    store(platform::PdfPrinterName, pdf);
    expectBox(square(platform::PdfPrinterName), 100, 100, 200, 200);
    pdf.applyToPdf = true;
    store(platform::PdfPrinterName, pdf);
    expectBox(square(platform::PdfPrinterName), 150, 100, 250, 200);

    // Values a hand spoiled in the settings file read as no correction.
    platform::SettingsFile settings = platform::SettingsFile::program();
    settings.writeString(QStringLiteral("Printer Calibration Office"), QStringLiteral("ScaleX"),
                         QStringLiteral("abc"));
    settings.writeString(QStringLiteral("Printer Calibration Office"), QStringLiteral("OffsetY"),
                         QStringLiteral("5"));
    const PrinterCalibration spoiled = PrinterCalibration::read(settings, QStringLiteral("Office"));
    EXPECT_EQ(spoiled.x, (AxisCalibration{0.25, 1}));
    EXPECT_EQ(spoiled.y, AxisCalibration());
}

// Types a value into a spin box as a user does: everything selected, then the keys.
void type(QDoubleSpinBox* box, const QString& text) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Tab);
}

TEST_F(CalibratedPrinter, DialogWorksOutTheCorrectionFromTheSheet) {
    PrinterCalibration office;
    office.x = {0.25, 1};
    store(QStringLiteral("Office"), office);
    platform::SharedPrinter().selectPrinterByName(platform::PdfPrinterName);
    {
        TPrinterCalibration dialog;
        dialog.show();
        EXPECT_EQ(dialog.windowTitle(), "Printer Calibration");
        EXPECT_EQ(dialog.PrinterCombo->currentText(), "PDF file on PDF");
        EXPECT_TRUE(dialog.ApplyToPdfCheck->isVisible());
        dialog.PrinterCombo->setCurrentIndex(0); // the user picks "Office"
        EXPECT_FALSE(dialog.ApplyToPdfCheck->isVisible());
        EXPECT_DOUBLE_EQ(dialog.OffsetXEdit->value(), 0.25);

        // The sheet prints without the stored correction: its first cross at (1, 1).
        platform::SharedPrinter().pdfFileName = home.filePath(QStringLiteral("sheet.pdf"));
        QTest::mouseClick(dialog.PrintSheetButton, Qt::LeftButton);
        const QImage sheet = testkit::RenderPdfPage(platform::SharedPrinter().pdfFileName, 100);
        ASSERT_FALSE(sheet.isNull());
        const QRect cross = testkit::InkBounds(sheet, QRect(80, 95, 10, 10)); // left arm
        EXPECT_NEAR(cross.center().y(), 100, 1);

        // The crosses at (1, 1) and (7, 10) were measured at (1.06, 0.97) and (7.12, 9.88):
        // the printer puts x at 1.01 x + 0.05 and y at 0.99 y - 0.02.
        EXPECT_DOUBLE_EQ(dialog.Cross2XEdit->value(), 7);
        EXPECT_DOUBLE_EQ(dialog.Cross2YEdit->value(), 10);
        type(dialog.Measured1XEdit, QStringLiteral("1.06"));
        type(dialog.Measured1YEdit, QStringLiteral("0.97"));
        type(dialog.Measured2XEdit, QStringLiteral("7.12"));
        type(dialog.Measured2YEdit, QStringLiteral("9.88"));
        QTest::mouseClick(dialog.WorkOutButton, Qt::LeftButton);
        EXPECT_NEAR(dialog.ScaleXEdit->value(), 1 / 1.01, 0.0001);
        EXPECT_NEAR(dialog.OffsetXEdit->value(), -0.05 / 1.01, 0.001);
        EXPECT_NEAR(dialog.ScaleYEdit->value(), 1 / 0.99, 0.0001);
        EXPECT_NEAR(dialog.OffsetYEdit->value(), 0.02 / 0.99, 0.001);
        EXPECT_TRUE(dialogs.messages().isEmpty());

        // A misread ruler is told, and the correction stays.
        type(dialog.Measured2XEdit, QStringLiteral("8.12"));
        QTest::mouseClick(dialog.WorkOutButton, Qt::LeftButton);
        EXPECT_EQ(dialogs.messageTexts(),
                  QStringList{"Across: The measures put the crosses 7.060 inches apart instead "
                              "of 6.000: please measure both from the same edge again."});
        EXPECT_NEAR(dialog.ScaleXEdit->value(), 1 / 1.01, 0.0001);

        QTest::mouseClick(dialog.OKButton, Qt::LeftButton);
        EXPECT_EQ(dialog.result(), platform::ResultOk);
    }
    // The correction is kept for "Office", and the shared printer is the PDF printer again.
    const PrinterCalibration kept =
        PrinterCalibration::read(platform::SettingsFile::program(), QStringLiteral("Office"));
    EXPECT_NEAR(kept.x.scale, 1 / 1.01, 0.0001);
    EXPECT_NEAR(kept.y.offset, 0.02 / 0.99, 0.001);
    EXPECT_TRUE(platform::SharedPrinter().isPdfPrinter());
    // Office's jobs now go through the correction; on a printer that puts x at 1.01 x + 0.05
    // and y at 0.99 y - 0.02 they land where they belong.
    const auto at = [](const AxisCalibration& axis, double inches) {
        return (inches * axis.scale + axis.offset) * 100;
    };
    expectBox(square(QStringLiteral("Office")), at(kept.x, 1), at(kept.y, 1), at(kept.x, 2),
              at(kept.y, 2));
}

// Trying other printers in the dialog leaves the caller's printer, paper and orientation as
// they were.
TEST_F(CalibratedPrinter, TheCallersPrinterSettingsComeBack) {
    platform::PrinterDevice& device = platform::SharedPrinter();
    device.selectPrinterByName(platform::PdfPrinterName);
    ASSERT_TRUE(device.choosePaper(0, 7, 5)); // a custom size that "Office" does not list
    device.setOrientation(QPageLayout::Landscape);
    const QPageSize paper = device.pageSize();
    {
        TPrinterCalibration dialog;
        dialog.show();
        dialog.PrinterCombo->setCurrentIndex(0); // the user looks at "Office"
        QTest::mouseClick(dialog.CancelButton, Qt::LeftButton);
    }
    EXPECT_TRUE(device.isPdfPrinter());
    EXPECT_TRUE(device.pageSize().isEquivalentTo(paper)) << device.pageSize().name().toStdString();
    EXPECT_EQ(device.orientation(), QPageLayout::Landscape);
}

} // namespace
