// The report designer, the layout dialog and the report list as a user drives them: the tools
// and the bands they may be placed on, the band bars, Save's rules, A4 in landscape, and New,
// Modify, Clone and Delete in the list with their files.
#include "reports/report_designer.h"
#include "reports/report_list_page.h"
#include "reports/report_paper.h"
#include "reports/report_properties.h"

#include "tests/letters/letters_fixture.h"

#include "data/address_file.h"
#include "layout/display_resolution.h"
#include "layout/hruler.h"
#include "layout/text_labels.h"
#include "platform/program_dir.h"
#include "platform/scripted_dialogs.h"
#include "platform/system_services.h"

#include <QCheckBox>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using reports::TReportDesigner;

namespace {

// A shown designer in its own home, its beeps counted.
struct Designer {
    // All members, the designer among them, are built before this body runs, so the program
    // directory points into the temporary home only from here on. ready records whether the window
    // was exposed, and each test that builds a Designer checks it before driving anything.
    Designer() {
        platform::SetProgramDir(home.path());
        platform::SetBeepHandler([this] { ++beeps; });
        designer.show();
        ready = QTest::qWaitForWindowExposed(&designer);
        QTest::qWait(10); // the first activation
    }
    // The beep handler captures this, so it is cleared here; otherwise a later beep would count
    // into a fixture that no longer exists. Members are then destroyed in reverse order: the
    // designer first, then the scripted dialogs, then the temporary home.
    ~Designer() { platform::SetBeepHandler({}); }

    // A press and release at a point of a band, as the mouse makes them.
    void click(QWidget* band, QPoint at) {
        const QPoint point = band->mapTo(&designer, at);
        QTest::mousePress(designer.windowHandle(), Qt::LeftButton, {}, point);
        QTest::mouseRelease(designer.windowHandle(), Qt::LeftButton, {}, point);
        QCoreApplication::processEvents();
    }
    // Finds the button by its object name. A name with no button gives null, which the caller must
    // check.
    QToolButton* tool(const char* name) {
        return designer.findChild<QToolButton*>(QString::fromLatin1(name));
    }
    // Drags the bar below a band by dy screen pixels.
    void drag(TReportDesigner::Band band, int dy) {
        QWidget* bar = designer.BandBars[band];
        designer.ScrollBox->ensureWidgetVisible(bar);
        QCoreApplication::processEvents();
        const QPoint from = bar->mapTo(&designer, QPoint(20, 2));
        QTest::mousePress(designer.windowHandle(), Qt::LeftButton, {}, from);
        QTest::mouseMove(designer.windowHandle(), from + QPoint(0, dy));
        QTest::mouseRelease(designer.windowHandle(), Qt::LeftButton, {}, from + QPoint(0, dy));
        QCoreApplication::processEvents();
    }

    // Made the program directory by the constructor, and removed with its contents when the
    // fixture ends.
    QTemporaryDir home;
    // Records the messages shown and supplies the answers a test scripts before an action asks for
    // them.
    platform::ScriptedDialogs dialogs;
    TReportDesigner designer;
    // Raised only by the beep handler set in the constructor.
    int beeps = 0;
    bool ready = false;
};

} // namespace

// Each private slot runs as one test under QTEST_MAIN.
class ReportDesignerTest : public QObject {
    Q_OBJECT
private slots:
    // Help pages are compiled in as resources, so the resource set named resources is registered
    // before the lookup. Each topic's page is :/help/<number>.html, and a failure names the
    // missing topic number.
    void everyHelpButtonHasItsPage() {
        Q_INIT_RESOURCE(resources);
        for (int topic : {TReportDesigner::HelpTopic, reports::TReportProperties::HelpTopic})
            QVERIFY2(QFile::exists(QStringLiteral(":/help/%1.html").arg(topic)),
                     qPrintable(QString::number(topic)));
    }

    // Each row gives a tool button's object name, its tooltip, and whether the header, detail and
    // footer accept presses while that tool is chosen. The Database Field tool is for the detail
    // band only. Clip art, date and time, and page numbers are for the header only.
    void eachToolIsPlacedOnlyOnItsBands() {
        Designer d;
        QVERIFY(d.ready);
        QCOMPARE(d.designer.windowTitle(), QStringLiteral("Report Designer"));
        const struct {
            const char* button;
            const char* hint;
            bool header, detail, footer;
        } tools[] = {
            {"Pointerbutton", "Selection tool", true, true, true},
            {"DrawLabelButton", "Text tool", true, true, true},
            {"DrawFieldButton", "Database Field tool", false, true, false},
            {"DrawLinebutton", "Line Tool", true, true, true},
            {"DrawImageButton", "Clip Art Tool", true, false, false},
            {"DrawDateTimebutton", "Date Time Tool", true, false, false},
            {"DrawPagebutton", "Page Number Tool", true, false, false},
            {"DrawSymbolButton", "Symbol tool", true, true, true},
            {"DrawRectanglebutton", "Rectangle tool", true, true, true},
            {"DrawEllipseButton", "Ellipse tool", true, true, true},
            {"DrawRoundrectbutton", "Round Rectangle tool", true, true, true},
        };
        // Comparing the count first means a tool without a row fails the test instead of going
        // unchecked.
        QCOMPARE(d.designer.ToolButtons.size(), qsizetype(std::size(tools)));
        for (const auto& t : tools) {
            QToolButton* button = d.tool(t.button);
            QVERIFY2(button, t.button);
            QCOMPARE(button->toolTip(), QString::fromLatin1(t.hint));
            // Clicking selects the tool, and the panels' AcceptsPresses reflect it at once, with
            // no event processing in between.
            button->click();
            QCOMPARE(d.designer.HeaderPanel->AcceptsPresses(), t.header);
            QCOMPARE(d.designer.DetailPanel->AcceptsPresses(), t.detail);
            QCOMPARE(d.designer.FooterPanel->AcceptsPresses(), t.footer);
        }
    }

    // A band that refuses the tool beeps once, places no object and shows no message. The unused
    // footer also refuses, but silently, which the beep count still at 1 at the end shows. After
    // one object is placed, the designer returns to the selection tool, which the header accepts
    // again.
    void aBandThatRefusesTheToolBeepsAndThePlacedObjectEndsTheTool() {
        Designer d;
        QVERIFY(d.ready);
        d.tool("DrawFieldButton")->click();
        d.click(d.designer.HeaderPanel, {40, 10});
        QCOMPARE(d.beeps, 1);
        QVERIFY(d.designer.HeaderPanel->Objects().isEmpty());
        QVERIFY(d.dialogs.messages().isEmpty());

        d.tool("DrawRectanglebutton")->click();
        d.click(d.designer.FooterPanel, {40, 10});
        QVERIFY(d.designer.FooterPanel->Objects().isEmpty()); // the footer is not used
        d.click(d.designer.DetailPanel, {40, 10});
        QCOMPARE(d.designer.DetailPanel->Objects().size(), 1);
        QCOMPARE(d.designer.DetailPanel->Objects()[0]->ClassName(), QStringLiteral("Trpshapes"));
        QVERIFY(d.tool("Pointerbutton")->isChecked());
        QVERIFY(d.designer.HeaderPanel->AcceptsPresses());
        QCOMPARE(d.beeps, 1);
    }

    // Drag distances and band heights are both in screen pixels, so the numbers match one for one:
    // 33 - 13 = 20 and 20 + 30 = 50.
    void theBandBarsSizeTheBandsWithinThePage() {
        Designer d;
        QVERIFY(d.ready);
        const reports::ReportVariables& v = d.designer.Variables();
        // The band heights together may not exceed this: the page height less the top and bottom
        // margins.
        const int printable = v.pageHeight - v.topMargin - v.bottomMargin;
        QCOMPARE(v.headerHeight, 33);
        // The label spans 30 to 45, below the 20 pixels the header will keep after the first drag.
        auto* low = new layout::TGPLabel;
        d.designer.HeaderPanel->AddObject(low, layout::Edges::Of({5, 30, 40, 15}));
        d.drag(TReportDesigner::Header, -13);
        QCOMPARE(v.headerHeight, 20);
        QCOMPARE(low->Top(), 20); // moved up onto the band's new bottom when the bar is let go
        d.drag(TReportDesigner::Header, 30);
        QCOMPARE(v.headerHeight, 50);
        QCOMPARE(d.designer.HeaderPanel->height(), 50);
        // Far beyond the page: the bands fill the printable height and no more.
        d.drag(TReportDesigner::Header, 3000);
        QCOMPARE(v.headerHeight + v.detailHeight + v.footerHeight, printable);
        // A band taken into use on a full page gets no height.
        d.designer.UseBoxes[TReportDesigner::Footer]->click();
        QCOMPARE(v.footerHeight, 0);
        QCOMPARE(d.designer.FooterPanel->height(), 0);
        // Above its own top a band keeps no negative height: a used band without height gets
        // 20 pixels when the page has room.
        d.drag(TReportDesigner::Header, -3000);
        QCOMPARE(v.headerHeight, 20);
        // The first click takes the footer out of use and the second takes it back in, now with
        // room on the page.
        d.designer.UseBoxes[TReportDesigner::Footer]->click();
        d.designer.UseBoxes[TReportDesigner::Footer]->click();
        QCOMPARE(v.footerHeight, 20);
        // The memo band is not in use here, so its bar cannot be dragged.
        QVERIFY(!d.designer.BandBars[TReportDesigner::Memo]->isEnabled());
    }

    // The header is the page width less both margins and a further quarter inch. At 96 pixels per
    // inch with 48-pixel margins on an 816-pixel page, that is 816 - 48 - 48 - 24 = 696. The ruler
    // starts at the left margin in inches, 48 / 96 = 0.5 in that case.
    void theRulerAndBandsFollowTheMargins() {
        Designer d;
        QVERIFY(d.ready);
        const int ppi = int(layout::DisplayPixelsPerInch());
        const reports::ReportVariables& v = d.designer.Variables();
        QCOMPARE(d.designer.HeaderPanel->width(),
                 v.pageWidth - v.leftMargin - v.rightMargin - ppi / 4);
        QCOMPARE(d.designer.Ruler->StartInch(), double(v.leftMargin) / ppi);
        // One ruler over the bands: the single-surface screens' rulers stay away.
        QVERIFY(d.designer.Ruler->isVisible());
        QVERIFY(!d.designer.TopRuler->isVisible() && !d.designer.LeftRuler->isVisible());
        // With CORVANE_SHOT_DIR set the designer is saved there to look at.
        if (const QString shots = qEnvironmentVariable("CORVANE_SHOT_DIR"); !shots.isEmpty())
            d.designer.grab().save(QDir(shots).filePath("report-designer.png"));
        // The memo band's properties button shows only while the memo is in use. Taking the memo
        // into use gives it the same 33 pixels as the other bands.
        QVERIFY(!d.designer.MemoPropertiesButton->isVisible());
        d.designer.UseBoxes[TReportDesigner::Memo]->click();
        QVERIFY(d.designer.MemoPropertiesButton->isVisible());
        QCOMPARE(d.designer.MemoBand->height(), 33);
        // The alignment items act as one choice: checking Centred clears Left and sets the
        // variables' memo alignment.
        d.designer.CenteredItem->trigger();
        QCOMPARE(d.designer.Variables().memoAlignment, reports::MemoAlignment::Centred);
        QVERIFY(d.designer.CenteredItem->isChecked() && !d.designer.LeftAlignedItem->isChecked());
    }

    // Footer and memo are out of use here, so clearing header and detail leaves no band at all.
    // Save then shows its one message and neither closes nor accepts the dialog, so result stays
    // 0.
    void saveRefusesAReportWithoutBands() {
        Designer d;
        QVERIFY(d.ready);
        d.designer.UseBoxes[TReportDesigner::Header]->click();
        d.designer.UseBoxes[TReportDesigner::Detail]->click();
        d.designer.SaveButton->click();
        QCOMPARE(d.dialogs.messageTexts(),
                 QStringList{"No report bands are selected. Please select at least one"});
        QVERIFY(d.designer.isVisible());
        QCOMPARE(d.designer.result(), 0);
    }

    // Save keeps only what lies within the used bands, with a little slack. A top 10 pixels below
    // the header's bottom stays, 11 goes, and a left edge 11 pixels past the band's width goes.
    // All objects of an unused band are dropped, and a used band left with no height is saved as
    // unused.
    void saveDropsObjectsBeyondTheBandsAndOfUnusedBands() {
        Designer d;
        QVERIFY(d.ready);
        // Each placed object is a one-letter label, so only its position decides whether it stays.
        auto place = [](layout::TReportPanel* band, QRect at) {
            auto* label = new layout::TGPLabel;
            label->SetCaption(QStringLiteral("x"));
            band->AddObject(label, layout::Edges::Of(at));
        };
        place(d.designer.DetailPanel, {5, 5, 30, 15});
        place(d.designer.DetailPanel, {40, 5, 30, 15});
        d.designer.UseBoxes[TReportDesigner::Detail]->click(); // "Detail" cleared
        // The header fills the page, so that the footer taken into use has no height.
        d.drag(TReportDesigner::Header, 3000);
        d.designer.UseBoxes[TReportDesigner::Footer]->click();
        QCOMPARE(d.designer.Variables().footerHeight, 0);
        // Read after the drag, when the header already has its full height.
        const int h = d.designer.HeaderPanel->height();
        const int w = d.designer.HeaderPanel->width();
        place(d.designer.HeaderPanel, {5, h + 10, 30, 15}); // stays
        place(d.designer.HeaderPanel, {5, h + 11, 30, 15}); // goes
        place(d.designer.HeaderPanel, {w + 11, 0, 30, 15}); // goes
        d.designer.SaveButton->click();
        QCOMPARE(d.designer.result(), int(platform::ResultOk));
        QCOMPARE(d.designer.HeaderPanel->Objects().size(), 1);
        QCOMPARE(d.designer.HeaderPanel->Objects()[0]->Top(), h + 10);
        QVERIFY(d.designer.DetailPanel->Objects().isEmpty());
        QVERIFY(!d.designer.Variables().useDetail);
        QVERIFY(!d.designer.Variables().useFooter); // no height: not used
        QCOMPARE(d.designer.Variables().detailHeight, 0);
        QCOMPARE(d.designer.Variables().headerHeight, h);
    }

    // The button text gives the family, then the size in points followed by a trailing space, then
    // ", bold" when bold. The font dialog's answer is scripted, so the click takes that font.
    void theDefaultFontGoesToTheBandsAndTheVariables() {
        Designer d;
        QVERIFY(d.ready);
        QCOMPARE(d.designer.FontButton->text(), QStringLiteral("Default Font: Arial, 10 pt "));
        QFont font(QStringLiteral("Courier New"), 12);
        font.setBold(true);
        d.dialogs.answerFont(font);
        d.designer.FontButton->click();
        QCOMPARE(d.designer.FontButton->text(),
                 QStringLiteral("Default Font: Courier New, 12 pt , bold"));
        // Bold set and italic clear, as ReportFont keeps the font's flags.
        QCOMPARE(d.designer.Variables().defaultFont,
                 (reports::ReportFont{QStringLiteral("Courier New"), 12, true, false}));
        QCOMPARE(d.designer.DetailPanel->font().pointSize(), 12);
    }

    // The scripted answer accepts only the layout dialog; any other title gets 0. It chooses A4 in
    // landscape and a 40 percent shade on the first band tab, which the header style then holds,
    // and returns whatever Save left as the result.
    void theLayoutDialogSetsThePageAndGoesBackToTheDesigner() {
        Designer d;
        QVERIFY(d.ready);
        d.dialogs.answerDialog([](QDialog& dialog) {
            auto& properties = static_cast<reports::TReportProperties&>(dialog);
            if (properties.windowTitle() != QStringLiteral("Report Layout"))
                return 0;
            properties.A4Button->click();
            properties.LandscapeButton->click();
            properties.BandTabs[0].ShadePercent->setValue(40);
            properties.SaveButton->click();
            return properties.result();
        });
        d.designer.ChangeLayoutButton->click();
        const reports::ReportVariables& v = d.designer.Variables();
        // A4 sizes are pixel counts at the display's resolution, so the exact numbers are checked
        // only at 96 pixels per inch.
        if (layout::DisplayPixelsPerInch() == 96) {
            QCOMPARE(v.pageWidth, 1121);
            QCOMPARE(v.pageHeight, 793);
        }
        QCOMPARE(d.designer.LayoutText(), QStringLiteral("A4 Size, Landscape"));
        QCOMPARE(d.designer.LayoutLabel->text(), QStringLiteral("A4 Size, Landscape"));
        QCOMPARE(v.headerStyle.shadePercent, 40);
        QCOMPARE(d.designer.HeaderPanel->width(), v.pageWidth - v.leftMargin - v.rightMargin -
                                                      int(layout::DisplayPixelsPerInch()) / 4);
    }

    // The dialog is built straight from variables, with no designer. Defaults puts back Letter
    // upright, half-inch margins and a plain footer style, unlike ResetForNewReport, which keeps
    // the band styles.
    void theLayoutDialogReadsThePageAndResetsToDefaults() {
        platform::ScriptedDialogs dialogs;
        const double ppi = layout::DisplayPixelsPerInch();
        reports::ReportVariables v;
        reports::ResetForNewReport(v, ppi);
        reports::SetPage(v, {reports::PaperSize::A4, reports::Orientation::Landscape}, ppi);
        v.leftMargin = int(ppi * 1.25);
        // Four flags, a line width of 3, a 60 percent shade and the colour, in BandStyle's field
        // order.
        v.footerStyle = {true, true, true, true, 3, 60, 0xFF};
        v.useFooter = true;
        v.footerHeight = int(ppi);
        reports::TReportProperties properties(v);
        properties.show();
        QVERIFY(QTest::qWaitForWindowExposed(&properties));
        QVERIFY(properties.A4Button->isChecked() && properties.LandscapeButton->isChecked());
        // The margin spin box shows inches, so 1.25 × ppi pixels reads back as 1.25.
        QCOMPARE(properties.LeftMargin->value(), 1.25);
        QCOMPARE(properties.BandTabs[3].LineWidth->value(), 3);
        // Clicking the footer in the miniature shows its tab.
        const QRect footer = reports::MiniatureOf(v, ppi).bands[3];
        QCOMPARE(footer.height(), 20);
        QTest::mouseClick(properties.Miniature, Qt::LeftButton, {}, footer.center());
        QCOMPARE(properties.Tabs->currentIndex(), 4);
        // A changed margin reaches the variables at once, in pixels: 2.0 inches is int(ppi × 2),
        // which is 192 at 96.
        properties.LeftMargin->setValue(2.0);
        QCOMPARE(properties.Variables().leftMargin, int(ppi * 2));
        properties.DefaultsButton->click();
        const reports::ReportVariables& back = properties.Variables();
        QVERIFY(properties.LetterButton->isChecked() && properties.PortraitButton->isChecked());
        QCOMPARE(back.pageWidth, int(ppi * 8.5));
        QCOMPARE(back.leftMargin, int(ppi * 0.5));
        QCOMPARE(back.footerStyle,
                 (reports::BandStyle{false, false, false, false, 1, 0, 0xFFFFFF}));
        QCOMPARE(properties.BandTabs[3].LineWidth->value(), 1);
        // Cancel after all these changes leaves the result at ResultCancel.
        properties.CancelButton->click();
        QCOMPARE(properties.result(), int(platform::ResultCancel));
    }

    // Each channel moves from the colour toward 255 by the share that is not shaded, truncated.
    // For 0x102030 at 20 percent: 0x10 + (255 - 0x10) × 80 / 100 = 16 + 191 = 207 = 0xCF, and
    // likewise 0xD2 and 0xD5. A percent above 100 counts as 100.
    void theMiniatureMixesTheShadeWithWhite() {
        const struct {
            int color, percent, mixed;
        } cases[] = {
            {0x0000FF, 0, 0xFFFFFF},                              // no shade is white
            {0x0000FF, 100, 0x0000FF},                            // full shade is the colour
            {0x0000FF, 40, 0x9999FF},                             // 0 + 60 × 255 / 100 = 153
            {0x102030, 20, 0xCFD2D5},  {0x0000FF, 180, 0x0000FF}, // capped at 100
        };
        for (const auto& c : cases)
            QCOMPARE(reports::MixedShade(c.color, c.percent), c.mixed);
    }

    // The table, data source and engine are wired together before the table opens. The view setup
    // is given two callbacks, the second returning a date pattern. SetAddresses points the
    // designer's record buttons at the table, which stands on its first record.
    void theRecordButtonsShowOtherRecordsInTheDetailBand() {
        Designer d;
        QVERIFY(d.ready);
        const QString db = d.home.filePath("ADDR.DBF");
        testing_letters::WriteAddressFile(db);
        data::TTable addresses;
        data::TDataSource source;
        data::TXbEngine engine;
        source.setDataSet(&addresses);
        engine.DataSource = &source;
        QVERIFY(data::OpenAddressTable(db, addresses));
        data::SetupAddressView(
            addresses, [] { return QString(); }, [] { return QString("mm/dd/yyyy"); });
        addresses.first();
        d.designer.SetAddresses(&addresses, &engine);
        auto* name = new layout::TGPDLabel;
        name->SetDataFieldName(QStringLiteral("LNAME"));
        name->SetDataFieldDescript(QStringLiteral("Last Name"));
        d.designer.DetailPanel->AddObject(name, layout::Edges::Of({5, 5, 120, 15}));
        d.designer.DetailPanel->RefreshDataValues();
        // Captions are trimmed so that any padding around the field value does not count.
        QCOMPARE(name->Caption().trimmed(), QStringLiteral("Baker"));
        d.designer.NextButton->click();
        QCOMPARE(name->Caption().trimmed(), QStringLiteral("M\u00fcller"));
        // The field names button switches data labels to a bracketed form, and a second click
        // switches them back.
        d.designer.FieldNamesButton->click();
        QVERIFY(name->Caption().startsWith(u'['));
        d.designer.FieldNamesButton->click();
        d.designer.FirstButton->click();
        QCOMPARE(name->Caption().trimmed(), QStringLiteral("Baker"));
        // Closed before the temporary home and its file are removed.
        addresses.close();
    }

    // The list page is driven as a user would drive it. Each dialog it opens is answered by a
    // callback, and each message by an answer, set before the click that brings it up.
    void theListEditsClonesAndDeletesReports() {
        QTemporaryDir home;
        platform::SetProgramDir(home.path());
        platform::ScriptedDialogs dialogs;
        const QString db = home.filePath("ADDR.DBF");
        testing_letters::WriteAddressFile(db);
        data::TTable addresses;
        data::TDataSource source;
        data::TXbEngine engine;
        source.setDataSet(&addresses);
        engine.DataSource = &source;
        QVERIFY(data::OpenAddressTable(db, addresses));

        reports::TReportListPage page(addresses, source, engine);
        QVERIFY(page.OpenReportTable());
        QSignalSpy changed(&page, &reports::TReportListPage::ListChanged);
        // With no report, only New is usable, and the grid is disabled as well.
        QVERIFY(!page.HasReport());
        QVERIFY(!page.ModifyButton->isEnabled() && !page.DeleteButton->isEnabled() &&
                !page.CloneButton->isEnabled() && !page.ReportGrid->isEnabled());
        QVERIFY(page.NewButton->isEnabled());

        // New: the designer opens on a new report; its description and a text in the header
        // are kept on Save.
        dialogs.answerDialog([](QDialog& dialog) {
            // Anything but a new report on Letter upright is rejected with 0, so a wrong start
            // makes the checks below fail.
            auto& designer = static_cast<TReportDesigner&>(dialog);
            if (designer.Description() != QStringLiteral("<new report>") ||
                designer.LayoutText() != QStringLiteral("Letter Size, Portrait"))
                return 0;
            designer.DescriptionEdit->setText(QStringLiteral("Members"));
            auto* title = new layout::TGPLabel;
            title->SetCaption(QStringLiteral("Members"));
            designer.HeaderPanel->AddObject(title, layout::Edges::Of({5, 5, 80, 15}));
            designer.SaveButton->click();
            return designer.result();
        });
        page.NewButton->click();
        QVERIFY(page.HasReport());
        QVERIFY(changed.count() > 0);
        QCOMPARE(page.ReportGrid->count(), 1);
        QCOMPARE(page.ReportGrid->item(0)->text(), QStringLiteral("Members"));
        QVERIFY(page.ModifyButton->isEnabled() && page.CloneButton->isEnabled());
        // No report file existed yet, so the first number is used under sysdata.
        const QString file = home.filePath("sysdata/BIN00001.R");
        QVERIFY(QFile::exists(file));

        // Modify: the designer shows the stored header; Cancel keeps everything.
        int headerObjects = -1;
        // Records how many objects the loaded header holds, then cancels. The single title placed
        // under New shows that it was stored.
        dialogs.answerDialog([&headerObjects](QDialog& dialog) {
            auto& designer = static_cast<TReportDesigner&>(dialog);
            headerObjects = int(designer.HeaderPanel->Objects().size());
            designer.CancelButton->click();
            return designer.result();
        });
        page.ModifyButton->click();
        QCOMPARE(headerObjects, 1);

        // Clone asks with "CLONE" and copies the file.
        dialogs.answerMessage(platform::MessageAnswer::Yes);
        page.CloneButton->click();
        QCOMPARE(dialogs.messages().last().caption, QStringLiteral("CLONE"));
        QCOMPARE(dialogs.messages().last().text, QStringLiteral("Clone \"Members\"?"));
        QCOMPARE(page.ReportGrid->count(), 2);
        QCOMPARE(page.CurrentReport()->description, QStringLiteral("Clone of Members"));
        // The copy takes the next free number and holds the same bytes.
        QFile original(file), copy(home.filePath("sysdata/BIN00002.R"));
        QVERIFY(original.open(QIODevice::ReadOnly) && copy.open(QIODevice::ReadOnly));
        QCOMPARE(copy.readAll(), original.readAll());

        // Delete asks with "DELETE"; No keeps the report, Yes removes record and file.
        page.ReportGrid->setCurrentRow(1);
        QCOMPARE(page.CurrentReport()->description, QStringLiteral("Members"));
        dialogs.answerMessage(platform::MessageAnswer::No);
        page.DeleteButton->click();
        QCOMPARE(dialogs.messages().last().caption, QStringLiteral("DELETE"));
        QCOMPARE(dialogs.messages().last().text, QStringLiteral("Delete \"Members\"?"));
        QCOMPARE(page.ReportGrid->count(), 2);
        dialogs.answerMessage(platform::MessageAnswer::Yes);
        // Deleting the original leaves the clone current, with its own file.
        page.DeleteButton->click();
        QCOMPARE(page.ReportGrid->count(), 1);
        QVERIFY(!QFile::exists(file));
        QCOMPARE(page.CurrentReport()->binary, QStringLiteral("BIN00002.R"));
        addresses.close();
    }
};

QTEST_MAIN(ReportDesignerTest)
#include "report_designer_test.moc"
