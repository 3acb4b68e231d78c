// The envelope and report surfaces and the ruler: the tools each places, the bands' refusals
// and their clean-up rules, the printer-margin outline, the classes each surface reads, an
// envelope's mail codes through its layout file, and the ruler's ticks.
#include "layout/barcode_objects.h"
#include "layout/envelope_panel.h"
#include "layout/handle.h"
#include "layout/hruler.h"
#include "layout/imb_barcode.h"
#include "layout/layout_format.h"
#include "layout/report_panel.h"
#include "layout/shape_objects.h"
#include "layout/symbol_code.h"
#include "layout/symbol_code_dialog.h"
#include "layout/text_labels.h"

#include "platform/program_dir.h"
#include "platform/scripted_dialogs.h"
#include "platform/system_services.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using layout::Edges;
using layout::TEnvelopePanel;
using layout::TGGraphicControl;
using layout::TReportPanel;

namespace {

using EState = TEnvelopePanel::TLPanelState;
using RState = TReportPanel::TRPanelState;
using Kind = TReportPanel::TRPanelKind;

// A surface in a shown window, pressed as a user presses it.
template <typename Panel> struct Shown {
    explicit Shown(QSize size = {400, 200}) {
        platform::SetProgramDir(home.path());
        window.resize(size + QSize(40, 40));
        surface = new Panel(&window);
        surface->setGeometry(QRect(QPoint(20, 20), size));
        window.show();
        ready = QTest::qWaitForWindowExposed(&window);
    }
    void click(QPoint at, Qt::MouseButton button = Qt::LeftButton) {
        const QPoint point = surface->mapTo(&window, at);
        QTest::mousePress(window.windowHandle(), button, {}, point);
        QTest::mouseRelease(window.windowHandle(), button, {}, point);
        QCoreApplication::processEvents();
    }
    QTemporaryDir home;
    platform::ScriptedDialogs dialogs;
    QWidget window;
    Panel* surface = nullptr;
    bool ready = false;
};

// Whether a column (or row) of the surface's image holds a red pixel between two bounds.
bool redInColumn(const QImage& image, int x, int from, int to) {
    for (int y = from; y < to; ++y)
        if (image.pixelColor(x, y) == QColor(255, 0, 0))
            return true;
    return false;
}
bool redInRow(const QImage& image, int y, int from, int to) {
    for (int x = from; x < to; ++x)
        if (image.pixelColor(x, y) == QColor(255, 0, 0))
            return true;
    return false;
}

} // namespace

class EnvelopeReportPanelsTest : public QObject {
    Q_OBJECT
private slots:
    void eachSurfacePlacesItsToolsObjects() {
        // A line is vertical on an envelope and horizontal on a report band.
        QCOMPARE(TEnvelopePanel::ToolFor(EState::psLine)->settings.first().second.toString(),
                 QStringLiteral("stVertical"));
        QCOMPARE(TReportPanel::ToolFor(RState::psLine)->settings.first().second.toString(),
                 QStringLiteral("stHorizontal"));
        QCOMPARE(TEnvelopePanel::ToolFor(EState::psFIMBarCode)->className,
                 QStringLiteral("TGFIMBarCode"));
        QCOMPARE(TReportPanel::ToolFor(RState::psRectangle)->className,
                 QStringLiteral("Trpshapes"));
        QVERIFY(!TEnvelopePanel::ToolFor(EState::psPointing));

        Shown<TEnvelopePanel> envelope;
        QVERIFY(envelope.ready);
        envelope.surface->SetPanelState(EState::psLine);
        QVERIFY(!envelope.surface->Pointing());
        envelope.click({60, 70});
        QCOMPARE(envelope.surface->Objects().size(), 1);
        auto* line = qobject_cast<layout::TGLineShape*>(envelope.surface->Objects().first());
        QVERIFY(line);
        QCOMPARE(line->LineStyle(), layout::stVertical);
        QCOMPARE(line->BoundsRect(), QRect(60, 70, 50, 15));
        envelope.surface->SetPanelState(EState::psFIMBarCode);
        envelope.click({200, 20});
        QVERIFY(qobject_cast<layout::TGFIMBarCode*>(envelope.surface->Objects().last()));
        envelope.surface->SetPanelState(EState::psPointing);
        QVERIFY(envelope.surface->Pointing());

        Shown<TReportPanel> band;
        QVERIFY(band.ready);
        band.surface->SetPAnelKind(Kind::rpkHeader);
        band.surface->SetPanelState(RState::psLine);
        band.click({60, 70});
        line = qobject_cast<layout::TGLineShape*>(band.surface->Objects().first());
        QVERIFY(line);
        QCOMPARE(line->LineStyle(), layout::stHorizontal);
        band.surface->SetPanelState(RState::psPageNumber);
        band.click({200, 100});
        QVERIFY(qobject_cast<layout::TGPageNumberLabel*>(band.surface->Objects().last()));
        band.surface->SetPanelState(RState::psEllipse);
        band.click({300, 150});
        auto* shape = qobject_cast<layout::Trpshapes*>(band.surface->Objects().last());
        QVERIFY(shape);
        QCOMPARE(shape->Shape(), layout::stEllipse);
    }

    void aBandRefusesToolsThatDoNotBelongInIt() {
        const struct {
            RState tool;
            Kind refusing;
            Kind accepting;
            const char* message;
        } cases[] = {
            {RState::psPageNumber, Kind::rpkDetail, Kind::rpkFooter,
             "This object may only be used in the header or footer bands"},
            {RState::psDateTime, Kind::rpkMemo, Kind::rpkHeader,
             "This object may only be used in the header or footer bands"},
            {RState::psDataLabel, Kind::rpkHeader, Kind::rpkDetail,
             "This object may only be used in the detail band"},
            {RState::psMultiLineDataLabel, Kind::rpkDetail, Kind::rpkMemo,
             "This object may only be used in the memo band"},
            {RState::psImage, Kind::rpkFooter, Kind::rpkHeader,
             "This object may only be used in the header band"},
        };
        for (const auto& c : cases) {
            QCOMPARE(TReportPanel::Refusal(c.tool, c.refusing), QString::fromLatin1(c.message));
            QCOMPARE(TReportPanel::Refusal(c.tool, c.accepting), QString());
        }
        for (Kind kind : {Kind::rpkHeader, Kind::rpkDetail, Kind::rpkMemo, Kind::rpkFooter})
            QCOMPARE(TReportPanel::Refusal(RState::psLabel, kind), QString());

        Shown<TReportPanel> band;
        QVERIFY(band.ready);
        int beeps = 0;
        platform::SetBeepHandler([&beeps] { ++beeps; });
        band.surface->SetPAnelKind(Kind::rpkDetail);
        band.surface->SetPanelState(RState::psPageNumber);
        band.click({50, 50});
        QVERIFY(band.surface->Objects().isEmpty());
        QCOMPARE(beeps, 1);
        QCOMPARE(band.dialogs.messageTexts(),
                 QStringList{"This object may only be used in the header or footer bands"});

        // A band that does not accept presses only beeps: no band is drawn, nothing placed.
        band.surface->SetPanelState(RState::psRectangle);
        band.surface->SetAcceptsPresses(false);
        band.click({50, 50});
        QVERIFY(band.surface->Objects().isEmpty());
        QCOMPARE(beeps, 2);
        band.surface->SetAcceptsPresses(true);
        band.click({50, 50});
        QCOMPARE(band.surface->Objects().size(), 1);
        platform::SetBeepHandler({});
    }

    void aPressOnAnObjectNamesItsBand() {
        Shown<TReportPanel> band;
        QVERIFY(band.ready);
        band.surface->SetPanelState(RState::psRectangle);
        band.click({50, 50});
        band.surface->SetPanelState(RState::psPointing);
        QList<TReportPanel*> senders;
        band.surface->ControlMouseDownEvent = [&senders](TReportPanel& sender) {
            senders << &sender;
        };
        band.click({60, 55});
        QCOMPARE(senders, QList<TReportPanel*>{band.surface});
        QCOMPARE(band.surface->Handle().SelectedCount(), 1);
        band.click({300, 150}); // the empty band is no object
        QCOMPARE(senders.size(), 1);
    }

    void bandsPullObjectsOntoTheirEdgeAndDropThoseFarBeyond() {
        Shown<TReportPanel> band({200, 100});
        QVERIFY(band.ready);
        band.surface->SetPanelState(RState::psRectangle);
        band.click({10, 10});
        band.click({10, 40});
        band.click({10, 70});
        const QList<TGGraphicControl*> objects = band.surface->Objects();
        objects[0]->SetBounds({250, 150, 50, 15});
        objects[1]->SetBounds({205, 105, 50, 15});
        objects[2]->SetBounds({211, 20, 50, 15});
        band.surface->Handle().SelectObject(objects[1]);
        band.surface->ClampObjects();
        QCOMPARE(band.surface->Handle().SelectedCount(), 0);
        QCOMPARE(objects[0]->BoundsRect().topLeft(), QPoint(200, 100));
        QCOMPARE(objects[1]->BoundsRect().topLeft(), QPoint(200, 100));
        QCOMPARE(objects[2]->BoundsRect().topLeft(), QPoint(200, 20));

        objects[0]->SetBounds({150, 111, 50, 15}); // more than 10 below
        objects[1]->SetBounds({210, 110, 50, 15}); // exactly 10 beyond both edges: kept
        objects[2]->SetBounds({211, 20, 50, 15});  // more than 10 to the right
        band.surface->RemoveOutsideObjects();
        QCOMPARE(band.surface->Objects(), QList<TGGraphicControl*>{objects[1]});
    }

    void theEnvelopeOutlinesWhatThePrinterCanReach() {
        Shown<TEnvelopePanel> envelope({912, 396});
        QVERIFY(envelope.ready);
        // Strips of 0.25 inch at 96 pixels per inch on a #10 page: 24 pixels each.
        envelope.surface->SetPage({24, 24, 24, 24, 912, 396});
        QCOMPARE(envelope.surface->MarginOutline(), (Edges{24, 24, 888, 372}));
        envelope.surface->repaint();
        QImage image = envelope.surface->CanvasImage();
        QVERIFY(!redInColumn(image, 24, 0, 396)); // shown only when asked for
        envelope.surface->SetShowMargins(true);
        envelope.surface->repaint();
        image = envelope.surface->CanvasImage();
        QVERIFY(redInColumn(image, 24, 24, 372));
        QVERIFY(redInColumn(image, 887, 24, 372));
        QVERIFY(redInRow(image, 24, 24, 888));
        QVERIFY(redInRow(image, 371, 24, 888));
        for (int x : {23, 25, 886, 888})
            QVERIFY2(!redInColumn(image, x, 26, 370), qPrintable(QString::number(x)));
        // The outline follows the zoom.
        envelope.surface->SetZoom(0.5f);
        QCOMPARE(envelope.surface->MarginOutline(), (Edges{12, 12, 444, 186}));
        envelope.surface->SetShowMargins(false);
        envelope.surface->SetZoom(1.0f);
        envelope.surface->repaint();
        QVERIFY(!redInColumn(envelope.surface->CanvasImage(), 24, 0, 396));
    }

    void eachSurfaceReadsItsOwnClasses() {
        Shown<TReportPanel> band;
        Shown<TEnvelopePanel> envelope;
        QVERIFY(band.ready && envelope.ready);
        for (const char* name :
             {"TGLineShape", "TGImage", "TGPLabel", "TGPDLabel", "TGDMultiLineLabel",
              "TGDateTimeLabel", "TGPageNumberLabel", "Trpshapes", "TGSymbolLabel"})
            QVERIFY2(band.surface->KnowsClass(QString::fromLatin1(name)), name);
        for (const char* name : {"TGPostNetBarCode", "TGFIMBarCode", "TGLabelShapes",
                                 "TGCounterLabel", "TGMultiLineLabel"})
            QVERIFY2(!band.surface->KnowsClass(QString::fromLatin1(name)), name);
        for (const char* name : {"TGLineShape", "TGPostNetBarCode", "TGFIMBarCode", "TGIMBarCode",
                                 "TGSymbolCode", "TGImage", "TGLabelShapes", "TGPLabel",
                                 "TGPDLabel", "TGMultiLineLabel", "TGDMultiLineAddressLabel"})
            QVERIFY2(envelope.surface->KnowsClass(QString::fromLatin1(name)), name);
        for (const char* name : {"TGCounterLabel", "TGSymbolLabel", "TGDMultiLineLabel",
                                 "Trpshapes", "TGPageNumberLabel"})
            QVERIFY2(!envelope.surface->KnowsClass(QString::fromLatin1(name)), name);

        // A band's layout, written and read back in the layout file format.
        band.surface->SetPAnelKind(Kind::rpkHeader);
        for (RState tool : {RState::psDateTime, RState::psPageNumber, RState::psRoundRectangle}) {
            band.surface->SetPanelState(tool);
            band.click({20, 20 + 50 * int(band.surface->Objects().size())});
        }
        const QString path = band.home.filePath("BIN00001.R");
        band.surface->SaveToFile(path);
        TReportPanel again;
        again.LoadFromFile(path);
        QStringList classes;
        for (const TGGraphicControl* object : again.Objects())
            classes << object->ClassName();
        QCOMPARE(classes, (QStringList{"TGDateTimeLabel", "TGPageNumberLabel", "Trpshapes"}));
        // An envelope does not read what only bands hold.
        try {
            envelope.surface->LoadFromFile(path);
            QFAIL("an envelope read a band's classes");
        } catch (const layout::LayoutError& error) {
            QCOMPARE(error.message(), QStringLiteral("Class TGDateTimeLabel not found"));
        }
    }

    void anEnvelopeKeepsItsMailCodesInItsLayout() {
        Shown<TEnvelopePanel> envelope({912, 396});
        QVERIFY(envelope.ready);
        // An Intelligent Mail barcode across the lower left, wider than any label allows.
        envelope.surface->SetPanelState(EState::psIMBarCode);
        envelope.click({48, 330});
        // A QR code of the record's e-mail, its text typed into the symbol dialog.
        envelope.dialogs.answerDialog([](QDialog& dialog) {
            auto& code = static_cast<layout::TGetSymbolCode&>(dialog);
            QTest::keyClicks(code.CodeText, QStringLiteral("mailto:[Email]"));
            QTest::mouseClick(code.buttons.OKButton, Qt::LeftButton);
            return dialog.result();
        });
        envelope.surface->SetPanelState(EState::psSymbolCode);
        envelope.click({700, 120});
        QCOMPARE(envelope.dialogs.dialogTitles(), QStringList{"Symbol Code"});
        const QList<TGGraphicControl*> placed = envelope.surface->Objects();
        QCOMPARE(placed.size(), 2);
        auto* imb = qobject_cast<layout::TGIMBarCode*>(placed[0]);
        QVERIFY(imb);
        QCOMPARE(imb->ZipCodeField(), QStringLiteral("ZIP"));
        QCOMPARE(imb->AddressField(), QStringLiteral("STREET"));
        imb->SetRoutingType(layout::pnbc9Digit);

        const QString path = envelope.home.filePath("BIN00001.E");
        envelope.surface->SaveToFile(path);
        TEnvelopePanel again;
        again.LoadFromFile(path);
        QCOMPARE(again.Objects().size(), 2);
        auto* readImb = qobject_cast<layout::TGIMBarCode*>(again.Objects()[0]);
        auto* readSymbol = qobject_cast<layout::TGSymbolCode*>(again.Objects()[1]);
        QVERIFY(readImb && readSymbol);
        QCOMPARE(readImb->BoundsRect(), imb->BoundsRect());
        QCOMPARE(readImb->ZipCodeField(), QStringLiteral("ZIP"));
        QCOMPARE(readImb->AddressField(), QStringLiteral("STREET"));
        QCOMPARE(readImb->RoutingType(), layout::pnbc9Digit);
        QCOMPARE(readSymbol->BoundsRect(), placed[1]->BoundsRect());
        QCOMPARE(readSymbol->BoundsRect().topLeft(), QPoint(700, 120));
        QCOMPARE(readSymbol->Symbology(), layout::scQRCode);
        QCOMPARE(readSymbol->Text(), QStringLiteral("mailto:[Email]"));
    }

    void theRulerTicksEverySixteenthAndNumbersTheInches() {
        // StartInch 0: a full-height tick without a number first, "1" one inch to the right.
        QList<layout::RulerTick> ticks = layout::RulerTicks(200, 33, 96, 0);
        QCOMPARE(ticks.size(), 34); // every 6 pixels below 200
        QCOMPARE(ticks[0], (layout::RulerTick{0, 33, {}}));
        QCOMPARE(ticks[1], (layout::RulerTick{6, 8, {}}));
        QCOMPARE(ticks[8], (layout::RulerTick{48, 16, {}}));
        QCOMPARE(ticks[16], (layout::RulerTick{96, 33, QStringLiteral("1")}));
        QCOMPARE(ticks[32], (layout::RulerTick{192, 33, QStringLiteral("2")}));
        // StartInch 1.0: the first tick already carries 1; 1.5 starts on a half inch.
        ticks = layout::RulerTicks(100, 33, 96, 1.0);
        QCOMPARE(ticks[0], (layout::RulerTick{0, 33, QStringLiteral("1")}));
        QCOMPARE(layout::RulerTicks(100, 33, 96, 1.5)[0], (layout::RulerTick{0, 16, {}}));
        QVERIFY(layout::RulerTicks(100, 33, 10, 0).isEmpty()); // no sixteenth of a pixel
        // Where a sixteenth is no whole number of pixels the inches still fall on their own
        // pixels (160% zoom, 120 pixels an inch), and a start between sixteenths begins at the
        // next one.
        const auto inches = [](double pixelsPerInch, double startInch) {
            QStringList found;
            for (const layout::RulerTick& tick :
                 layout::RulerTicks(400, 20, pixelsPerInch, startInch))
                if (tick.reach == 20)
                    found << QStringLiteral("%1@%2").arg(tick.number).arg(tick.at);
            return found;
        };
        QCOMPARE(inches(153.6, 0), (QStringList{"@0", "1@154", "2@307"}));
        QCOMPARE(inches(120, 0), (QStringList{"@0", "1@120", "2@240", "3@360"}));
        QCOMPARE(inches(96, -0.5), (QStringList{"@48", "1@144", "2@240", "3@336"}));
        QCOMPARE(layout::RulerTicks(100, 32, 96, 0.3)[0], (layout::RulerTick{1, 8, {}}));

        QWidget page;
        page.resize(500, 300);
        layout::THRuler ruler(&page);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        QCOMPARE(ruler.size(), QSize(768, 33));
        QCOMPARE(ruler.Color(), 65535);
        QCOMPARE(ruler.AlignHRuler(), layout::THRuler::TAlign::alNone);
        ruler.SetAlignHRuler(layout::THRuler::TAlign::alLeft); // only none, top and bottom
        QCOMPARE(ruler.AlignHRuler(), layout::THRuler::TAlign::alNone);
        ruler.SetAlignHRuler(layout::THRuler::TAlign::alBottom);
        QCOMPARE(ruler.geometry(), QRect(0, 267, 500, 33));
        page.resize(600, 400);
        QCOMPARE(ruler.geometry(), QRect(0, 367, 600, 33));
        ruler.SetAlignHRuler(layout::THRuler::TAlign::alTop);
        QCOMPARE(ruler.geometry(), QRect(0, 0, 600, 33));
        const QImage painted = ruler.grab().toImage();
        QCOMPARE(painted.pixelColor(3, 20), QColor(255, 255, 0));
        QCOMPARE(painted.pixelColor(96, 30), QColor(128, 128, 128)); // the inch's full tick
        QCOMPARE(painted.pixelColor(102, 30), QColor(255, 255, 0));  // a sixteenth's is short

        // Standing on the left at 153.6 pixels an inch and ending at 1.25 inches: the inch
        // reaches across, and past the end there are no ticks and no yellow.
        layout::THRuler down(&page, Qt::Vertical);
        down.resize(22, 300);
        down.SetPixelsPerInch(153.6);
        down.SetEndInch(1.25);
        QCOMPARE(down.Ticks().last().at, 192);
        const QImage left = down.grab().toImage();
        QCOMPARE(left.pixelColor(20, 154), QColor(128, 128, 128));
        QCOMPARE(left.pixelColor(20, 160), QColor(255, 255, 0));
        QVERIFY(left.pixelColor(20, 250) != QColor(255, 255, 0));
    }
};

QTEST_MAIN(EnvelopeReportPanelsTest)
#include "envelope_report_panels_test.moc"
