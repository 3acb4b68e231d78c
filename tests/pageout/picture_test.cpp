#include "job_rendering.h"

#include "pageout/page_filer.h"

#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/scripted_dialogs.h"

#include <QPainter>
#include <QPicture>

#include <gtest/gtest.h>

namespace {

using namespace pageout;
using namespace pageout::testkit;

class Picture : public PdfPrinterTest {};

TEST_F(Picture, FillsItsDeviceRectangleOnEveryDevice) {
    // A black block whose extent does not start at the picture's origin.
    QPicture picture;
    {
        QPainter painter(&picture);
        painter.fillRect(QRect(10, 20, 200, 100), Qt::black);
    }
    // Stretched unevenly into 1..4 inches across and 1..2 inches down.
    const auto draw = [&](TBasePageJob& job) {
        job.DrawGraphicInRect(job.PageRect(1, 1, 4, 2), picture);
    };
    const struct {
        Output output;
        double dpi;
    } cases[] = {
        {Output::Canvas, 96},      {Output::Canvas, 300}, {Output::Canvas, 1200},
        {Output::Stream, 96},      {Output::Stream, 300}, {Output::StreamAsPdf, 150},
        {Output::PrinterPdf, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "output " << int(c.output) << " at " << c.dpi);
        const QImage page = RenderJob(c.output, c.dpi, draw);
        ASSERT_FALSE(page.isNull());
        const QRect ink = InkBounds(page, page.rect());
        ASSERT_FALSE(ink.isNull());
        EXPECT_NEAR(ink.left() / c.dpi, 1, 1.5 / c.dpi);
        EXPECT_NEAR(ink.top() / c.dpi, 1, 1.5 / c.dpi);
        EXPECT_NEAR((ink.right() + 1) / c.dpi, 4, 1.5 / c.dpi);
        EXPECT_NEAR((ink.bottom() + 1) / c.dpi, 2, 1.5 / c.dpi);
    }
}

TEST_F(Picture, AStreamPageReplaysInItsOwnColoursOnAnyPainter) {
    // The first text of a page is drawn before any pen was chosen on the recording painter.
    PageStream stream;
    TPageFiler filer;
    filer.SetStream(&stream);
    filer.OnPrint = [](TBasePageJob& job) {
        job.SelectFont("Arial", 48);
        job.SelectBrush(Qt::white, BrushStyle::Clear);
        job.TextInRect(job.PageRect(1, 1, 3, 2), 1, 1, "WWW");
    };
    ASSERT_TRUE(filer.RunJob());
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setPen(QColor(200, 0, 0));
        PlayPage(stream, 0, painter, 100);
    }
    int black = 0, red = 0;
    for (int y = 100; y < 200; ++y)
        for (int x = 100; x < 300; ++x) {
            const QColor c = page.pixelColor(x, y);
            black += c.red() < 60 && c.green() < 60;
            red += c.red() > 150 && c.green() < 60;
        }
    EXPECT_GT(black, 100);
    EXPECT_EQ(red, 0);
}

} // namespace
