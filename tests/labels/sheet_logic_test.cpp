// The sheet arithmetic and the rules of the label dialogs, without widgets.
#include "labels/catalog_query.h"
#include "labels/label_art.h"
#include "labels/label_definition.h"
#include "labels/label_paper.h"
#include "labels/label_store.h"
#include "labels/sheet_geometry.h"
#include "labels/sheet_miniature.h"
#include "labels/sheet_rules.h"

#include <gtest/gtest.h>

namespace {

using namespace labels;

SheetGeometry sheet(int across, int down, double midX = 0, double midY = 0) {
    SheetGeometry s;
    s.labelHeight = 1;
    s.labelWidth = 2.5;
    s.across = across;
    s.down = down;
    s.topMargin = 0.5;
    s.leftMargin = 0.2;
    s.horizontalPitch = 2.75;
    s.verticalPitch = 1.25;
    s.sheetWidth = 8.5;
    s.sheetDepth = 11;
    s.midExtraX = midX;
    s.midExtraY = midY;
    return s;
}

TEST(Placement, MiddleGapsShiftTheColumnsAndRowsPastTheFirstHalf) {
    const struct {
        SheetGeometry sheet;
        int column, row;
        double x, y;
    } cases[] = {
        {sheet(3, 10), 2, 4, 0.2 + 2 * 2.75, 0.5 + 4 * 1.25},
        // Three across: the half is 1, so the second and third columns move.
        {sheet(3, 10, 0.25), 0, 0, 0.2, 0.5},
        {sheet(3, 10, 0.25), 1, 0, 0.2 + 2.75 + 0.25, 0.5},
        {sheet(3, 10, 0.25), 2, 0, 0.2 + 5.5 + 0.25, 0.5},
        // Two down: the second row moves.
        {sheet(2, 2, 0, 0.5), 1, 0, 0.2 + 2.75, 0.5},
        {sheet(2, 2, 0, 0.5), 1, 1, 0.2 + 2.75, 0.5 + 1.25 + 0.5},
        // One column: the half is 0, so the gap moves that column.
        {sheet(1, 4, 0.3), 0, 3, 0.2 + 0.3, 0.5 + 3 * 1.25},
    };
    for (const auto& c : cases) {
        const QPointF at = LabelOrigin(c.sheet, c.column, c.row);
        EXPECT_DOUBLE_EQ(at.x(), c.x) << c.column << "," << c.row;
        EXPECT_DOUBLE_EQ(at.y(), c.y) << c.column << "," << c.row;
    }
    EXPECT_EQ(PositionIndex(sheet(3, 10), 2, 1), 5);
}

TEST(Placement, TheMiniatureMakesEachMeasureWholePixelsAtOneFifthOf96) {
    SheetGeometry s = sheet(3, 10, 0.25);
    s.leftMargin = 0.188;     // 3.6 pixels
    s.horizontalPitch = 2.75; // 52.8 pixels
    // trunc(0.188 x 19.2) + 2 x trunc(2.75 x 19.2) + 10 + trunc(0.25 x 19.2)
    EXPECT_EQ(MiniaturePositionRect(s, 2, 0), QRect(3 + 2 * 52 + 10 + 4, 9 + 10, 48, 19));
    EXPECT_EQ(MiniatureSheetRect(s), QRect(QPoint(10, 10), QPoint(163 + 10, 211 + 10)));
    SheetGeometry landscape = s;
    landscape.sheetWidth = 11;
    landscape.sheetDepth = 8.5;
    EXPECT_EQ(MiniatureSize(landscape), QSize(211 + 20, 211 + 20));
}

TEST(SheetRules, TheFirstFailingCheckIsShownAndOneAcrossNeedsNoPitch) {
    const auto with = [](auto change) {
        SheetGeometry s = sheet(3, 10);
        change(s);
        return SheetProblem(s);
    };
    EXPECT_EQ(with([](SheetGeometry&) {}), QString());
    EXPECT_EQ(with([](SheetGeometry& s) {
                  s.labelHeight = 0.29;
                  s.labelWidth = 0.1;
              }),
              "Label Height must be at least .3 inches (or 7mm)");
    EXPECT_EQ(with([](SheetGeometry& s) { s.labelWidth = 0.49; }),
              "Label Width must be at least .5 inch (or 13mm)");
    EXPECT_EQ(with([](SheetGeometry& s) { s.horizontalPitch = 2.4; }),
              "Horizontal Pitch must be at least = Label Width");
    EXPECT_EQ(with([](SheetGeometry& s) { s.verticalPitch = 0.9; }),
              "Vertical Pitch must be at least = Label Height");
    EXPECT_EQ(with([](SheetGeometry& s) { s.sheetWidth = 0.2; }),
              "Page Width must be at least .3 inch");
    EXPECT_EQ(with([](SheetGeometry& s) { s.sheetDepth = 0.2; }),
              "Page Height must be at least .3 inches");
    EXPECT_EQ(with([](SheetGeometry& s) {
                  s.across = 1;
                  s.labelWidth = 4;
                  s.horizontalPitch = 3;
              }),
              QString());
    EXPECT_EQ(with([](SheetGeometry& s) {
                  s.across = 10;
                  s.down = 21;
                  s.labelWidth = 0.5;
                  s.horizontalPitch = 0.5;
                  s.labelHeight = 0.3;
                  s.verticalPitch = 0.3;
              }),
              "A sheet may hold at most 200 labels (# across x # down)");
}

TEST(SheetRules, MillimetresAndTheirTexts) {
    EXPECT_DOUBLE_EQ(MillimetresToInches(25), 0.984);
    EXPECT_DOUBLE_EQ(MillimetresToInches(66.675), 2.625);
    EXPECT_EQ(InchesText(1, false), "1.000");
    EXPECT_EQ(InchesText(1, true), "1.0");
    EXPECT_EQ(InchesText(2.625, true), "2.625");
    EXPECT_EQ(InchesText(0.50049, true), "0.5");
    EXPECT_EQ(MillimetresText(2.625 * 25.4), "67");
}

TEST(CatalogQuery, EachListAddsItsClause) {
    const auto query = [](const char* item, int type, bool european) {
        return CatalogQuery(item, type, european).toStdString();
    };
    EXPECT_EQ(query("Avery Laserjet", 0, false),
              " UPPER(manufac)=\"AVERY\"  and  UPPER(printer)=\"LJ\"  and "
              " UPPER(PRODTYPE)=\"ADDRESS/SHIPPING LABELS\" ");
    EXPECT_EQ(query("Costar LabelPrinter", 6, true),
              " UPPER(manufac)=\"COSTAR\"  and  UPPER(printer)=\"LP\"  and "
              " (\"A4\"$UPPER(PAPERSIZE) OR \"A5\"$UPPER(PAPERSIZE))");
    EXPECT_EQ(query("Avery Dot Matrix", 5, false),
              " UPPER(manufac)=\"AVERY\"  and  UPPER(printer)=\"DM\"  and "
              " UPPER(PRODTYPE)=\"MISCELLANEOUS\" ");
    EXPECT_EQ(query("", 6, false), "");
}

TEST(CatalogQuery, ThePickerStartsFromTheDefinitionsStockOrFromAveryLaserAddressLabels) {
    const struct {
        const char *printer, *maker, *type;
        bool reset;
        int current;
        PickerStart start;
    } cases[] = {
        {"IJ", "AVERY", "card products", false, 0, {1, 1, true}},
        {"DM", "avery", "MISCELLANEOUS", false, 0, {2, 5, true}},
        {"LP", "COSTAR", "ADDRESS/SHIPPING LABELS", false, 0, {3, 0, true}},
        // A kind that names no item keeps the list as it is.
        {"XX", "AVERY", "", false, 3, {3, 6, true}},
        {"LJ", "ACME", "ADDRESS LABELS", false, 2, {0, 6, true}},
        {"", "USER", "", false, 3, {0, 0, false}},
        {"IJ", "COSTAR", "ALL", true, 3, {0, 0, false}},
    };
    for (const auto& c : cases) {
        const PickerStart start = PickerStartFor(c.printer, c.maker, c.type, c.reset, c.current);
        EXPECT_EQ(start.manufacturer, c.start.manufacturer) << c.printer << c.maker;
        EXPECT_EQ(start.productType, c.start.productType) << c.type;
        EXPECT_EQ(start.findRow, c.start.findRow) << c.maker;
    }
}

TEST(LabelPaper, TheQuestionNamesThePaperInItsFeedingDirection) {
    LabelDefinition d = DefaultDefinition();
    d.paperSize = "LTRL";
    d.sheet.sheetWidth = 11;
    d.sheet.sheetDepth = 8.5;
    const ExpectedPaper paper = ExpectedPaperOf(d);
    EXPECT_TRUE(paper.landscape);
    EXPECT_EQ(PaperSizeQuestion(paper),
              "Corvane was unable to confirm that the paper size was set to\r\n\r\n8.50\" by "
              "11.00\"\r\n\r\n(you may have the wrong printer selected)\r\n\r\nWould you like to "
              "try printing anyways?");
    d.paperSize = "USERP";
    d.sheet.sheetWidth = 4.004;
    EXPECT_FALSE(ExpectedPaperOf(d).landscape);
    EXPECT_DOUBLE_EQ(ExpectedPaperOf(d).width, 4.0);
}

TEST(Definitions, TextsOfTheSetupScreen) {
    LabelDefinition d = DefaultDefinition();
    EXPECT_EQ(SheetName(d), "Avery 5160  Address");
    d.templateDescription.clear();
    EXPECT_EQ(SheetName(d), "[User Defined]");
    const QString fifty(50, u'x');
    EXPECT_EQ(CloneDescription(fifty), "Clone of :" + QString(40, u'x'));
    EXPECT_EQ(CloneDescription("Avery"), "Clone of :Avery");
}

TEST(LabelArt, EveryArtworkNameHasAPicture) {
    const QStringList names = {
        "AV12295", "AV12297", "AV2180", "AV4160", "AV4161", "AV4168",  "AV4169", "AV4266", "AV5097",
        "AV5196",  "AV5198",  "AV5305", "AV5385", "AV5386", "AV5391",  "AV5766", "AV5776", "AV5824",
        "AV5895",  "AV5896",  "AV8166", "AVWSD5", "AVWSD8", "AVWSI13", "AVWSI15"};
    EXPECT_EQ(ArtNames(), names);
    for (const QString& name : names)
        EXPECT_FALSE(LabelArt(name).isNull()) << name.toStdString();
    EXPECT_EQ(ArtResourceName("av5196.bmp"), "AV5196");
    EXPECT_FALSE(LabelArt("av5196.bmp").isNull());
    EXPECT_TRUE(LabelArt("").isNull());
    EXPECT_TRUE(LabelArt("AV9999").isNull());
    EXPECT_TRUE(LabelArt("../help/index").isNull());
}

} // namespace
