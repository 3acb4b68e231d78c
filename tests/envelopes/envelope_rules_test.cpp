// The envelope rules without a screen: sizes, the feed in the settings file, where the
// envelope lands on the page, the print dialog's texts and the envelope printer's settings.
#include "envelopes/envelope_feed.h"
#include "envelopes/envelope_printer.h"
#include "envelopes/envelope_sizes.h"

#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/settings_file.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using envelopes::EnvelopeFeed;

namespace {

EnvelopeFeed feed(EnvelopeFeed::Facing facing, EnvelopeFeed::Orientation orientation,
                  EnvelopeFeed::Position position, bool clockwise = false) {
    EnvelopeFeed f;
    f.facing = facing;
    f.orientation = orientation;
    f.position = position;
    f.clockwiseRotation = clockwise;
    return f;
}

} // namespace

TEST(EnvelopeSizes, PublishedSizesWithTheLongSideAsWidth) {
    const struct {
        int code;
        double width, height;
    } cases[] = {
        {19, 8.875, 3.875},
        {20, 9.5, 4.125},
        {21, 10.375, 4.5},
        {22, 11, 4.75},
        {23, 11.5, 5},
        {37, 7.5, 3.875},
        {38, 6.5, 3.625}, // the inch sizes, exactly
        {27, 220 / 25.4, 110 / 25.4},
        {28, 229 / 25.4, 162 / 25.4},
        {30, 324 / 25.4, 229 / 25.4},
        {31, 162 / 25.4, 114 / 25.4},
        {32, 229 / 25.4, 114 / 25.4},
        {33, 353 / 25.4, 250 / 25.4},
        {34, 250 / 25.4, 176 / 25.4},
        {35, 176 / 25.4, 125 / 25.4},
        {36, 230 / 25.4, 110 / 25.4},
    };
    for (const auto& c : cases) {
        const QSizeF size = envelopes::EnvelopeSize(c.code);
        EXPECT_NEAR(size.width(), c.width, 0.005) << c.code;
        EXPECT_NEAR(size.height(), c.height, 0.005) << c.code;
    }
    EXPECT_DOUBLE_EQ(envelopes::EnvelopeSize(20).height(), 4.125);
    // Letter, A4 and C3 are papers but no envelopes of the list.
    for (int code : {0, 1, 9, 29, 39, -5})
        EXPECT_EQ(envelopes::EnvelopeSize(code), QSizeF(-1, -1)) << code;
    EXPECT_EQ(envelopes::EnvelopeSizeItems().size(), 16);
    EXPECT_EQ(envelopes::EnvelopeSizeItems()[1].text, "Envelope #10 4 1/8 x 9 1/2 inches");
    EXPECT_EQ(envelopes::EnvelopeSizeItems()[6].text, "Envelope C5 162 x 229 mm ");
}

TEST(EnvelopeFeedSettings, DefaultsRoundTripAndHandEditedValues) {
    QTemporaryDir dir;
    platform::SettingsFile settings(dir.filePath("CORVAN.ini"));
    // An empty (missing) settings file: landscape, face down, centre, no rotation.
    EXPECT_EQ(envelopes::ReadEnvelopeFeed(settings),
              feed(EnvelopeFeed::FaceDown, EnvelopeFeed::Landscape, EnvelopeFeed::Centre));
    const EnvelopeFeed chosen =
        feed(EnvelopeFeed::FaceUp, EnvelopeFeed::Portrait, EnvelopeFeed::Right, true);
    ASSERT_TRUE(envelopes::WriteEnvelopeFeed(settings, chosen));
    EXPECT_EQ(envelopes::ReadEnvelopeFeed(settings), chosen);
    QFile file(settings.path());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromLatin1(file.readAll()).remove('\r'),
              "[Envelope Feed]\nOrientation=0\nFacing=0\nPosition=1\nClockWiseRotation=1\n");
    file.close();
    // Written by hand: true or false for the rotation, an unknown position centres.
    ASSERT_TRUE(settings.writeString("Envelope Feed", "ClockWiseRotation", "False"));
    ASSERT_TRUE(settings.writeString("Envelope Feed", "Position", "7"));
    EXPECT_FALSE(envelopes::ReadEnvelopeFeed(settings).clockwiseRotation);
    EXPECT_EQ(envelopes::ReadEnvelopeFeed(settings).position, EnvelopeFeed::Centre);
    ASSERT_TRUE(settings.writeString("Envelope Feed", "ClockWiseRotation", "true"));
    EXPECT_TRUE(envelopes::ReadEnvelopeFeed(settings).clockwiseRotation);
}

TEST(EnvelopePlacement, TheFeedPlacesTheEnvelopeOnALargerPage) {
    using F = EnvelopeFeed;
    const double w = 9.5, h = 4.125;
    const struct {
        EnvelopeFeed feed;
        double pageWidth, pageHeight, x, y;
    } cases[] = {
        // #10 centred face up on Letter: (8.5 - 9.5) / 2 is negative and becomes 0.
        {feed(F::FaceUp, F::Portrait, F::Centre), 8.5, 11, 0, 0},
        // #10 left, face down, landscape on 11 x 8.5 without rotation.
        {feed(F::FaceDown, F::Landscape, F::Left), 11, 8.5, 1.5, 4.375},
        {feed(F::FaceDown, F::Landscape, F::Left, true), 11, 8.5, 0, 4.375},
        {feed(F::FaceDown, F::Landscape, F::Right), 11, 8.5, 1.5, 0},
        {feed(F::FaceDown, F::Landscape, F::Centre), 11, 8.5, 1.5, 2.1875},
        {feed(F::FaceUp, F::Landscape, F::Right), 11, 8.5, 1.5, 4.375},
        {feed(F::FaceUp, F::Landscape, F::Left, true), 11, 8.5, 0, 0},
        {feed(F::FaceUp, F::Portrait, F::Right), 12, 14, 2.5, 0},
        {feed(F::FaceUp, F::Portrait, F::Left), 12, 14, 0, 0},
        {feed(F::FaceDown, F::Portrait, F::Left), 12, 14, 2.5, 0},
        {feed(F::FaceDown, F::Portrait, F::Right), 12, 14, 0, 0},
        {feed(F::FaceDown, F::Portrait, F::Centre), 12, 14, 1.25, 0},
        // A page matching the envelope to the tenth of an inch: 0 whatever the feed says.
        {feed(F::FaceDown, F::Landscape, F::Left), 9.54, 4.15, 0, 0},
        {feed(F::FaceUp, F::Portrait, F::Right), 9.5, 4.125, 0, 0},
    };
    for (const auto& c : cases) {
        const QPointF at = envelopes::EnvelopeOffsets(w, h, c.pageWidth, c.pageHeight, c.feed);
        EXPECT_DOUBLE_EQ(at.x(), c.x) << c.pageWidth << " x " << c.pageHeight;
        EXPECT_DOUBLE_EQ(at.y(), c.y) << c.pageWidth << " x " << c.pageHeight;
    }
}

TEST(EnvelopePrintTexts, FeedDescriptionAndPaperWarning) {
    using F = EnvelopeFeed;
    EXPECT_EQ(envelopes::FeedDescriptionText(feed(F::FaceDown, F::Landscape, F::Centre)),
              "Position: Center\r\nOrientation : Landscape\r\nFacing Down");
    EXPECT_EQ(envelopes::FeedDescriptionText(feed(F::FaceUp, F::Landscape, F::Left, true)),
              "Position: Left\r\nOrientation : Landscape\r\nClockwise Rotation\r\nFacing Up");
    EXPECT_EQ(envelopes::FeedDescriptionText(feed(F::FaceUp, F::Portrait, F::Right)),
              "Position: Right\r\nOrientation : Portrait\r\nFacing Up");
    const QString warning = "WARNING: Printer PAPER SIZE and ORIENTATION do not match selected "
                            "Envelope.\r\nUse Printer Setup to correct this.";
    EXPECT_EQ(envelopes::PaperMismatchWarning(9.5, 4.125, 11, 8.5), warning);
    EXPECT_EQ(envelopes::PaperMismatchWarning(9.5, 4.125, 8.5, 11), warning);
    // Up to an inch away in each direction (in truncated hundredths) passes.
    EXPECT_EQ(envelopes::PaperMismatchWarning(9.5, 4.125, 10.5, 5.12), QString());
    EXPECT_EQ(envelopes::PaperMismatchWarning(9.5, 4.125, 10.51, 4.125), warning);
}

TEST(EnvelopePrinterSettings, SavedNamesSelectAndMissingOnesLeaveTheDevice) {
    QTemporaryDir dir;
    platform::SettingsFile settings(dir.filePath("CORVAN.ini"));
    platform::FakePrinters printers;
    printers.printers = {{"Office Laser", "lp0", false},
                         {"Envelope Jet", "usb1", false},
                         {platform::PdfPrinterName, "PDF", true}};
    printers.defaultName = "Office Laser";
    platform::PrinterDevice device;
    // Nothing saved: what the device uses now.
    envelopes::EnvelopePrinter saved = envelopes::ReadEnvelopePrinter(settings, device);
    EXPECT_EQ(saved.printer, "Office Laser on lp0");
    EXPECT_EQ(saved.orientation, 0);

    device.selectPrinterByName("Envelope Jet");
    ASSERT_TRUE(device.choosePaper(20, 0, 0));
    device.setOrientation(QPageLayout::Landscape);
    ASSERT_TRUE(envelopes::WriteEnvelopePrinter(settings, device));
    EXPECT_EQ(settings.readString("Envelope Printer", "Printer"), "Envelope Jet on usb1");
    EXPECT_EQ(settings.readInteger("Envelope Printer", "Orientation"), 1);
    device.discard();
    ASSERT_EQ(device.deviceName(), "Office Laser");
    envelopes::ApplyEnvelopePrinter(device, envelopes::ReadEnvelopePrinter(settings, device));
    EXPECT_EQ(device.deviceName(), "Envelope Jet");
    EXPECT_EQ(device.paperNames().value(device.currentPaper()),
              settings.readString("Envelope Printer", "Paper"));
    EXPECT_EQ(device.orientation(), QPageLayout::Landscape);

    // A printer or paper that is gone selects nothing; the device keeps what it had.
    device.discard();
    const QString paper = device.paperNames().value(device.currentPaper());
    envelopes::ApplyEnvelopePrinter(device, {"Gone Printer on lp9", "Tray 9", "Paper 9", 0});
    EXPECT_EQ(device.deviceName(), "Office Laser");
    EXPECT_EQ(device.paperNames().value(device.currentPaper()), paper);
}
