// The envelope screens from the main window, driven as a user drives them with the dialogs
// answered through the seam: the list and the current record, New with its size, Modify with
// Change Size and the zoom, the Intelligent Mail tool and the printer calibration, Clone and
// Delete, print and preview with the feed.
#include "envelopes/envelope_design.h"
#include "envelopes/envelope_feed_dialog.h"
#include "envelopes/envelope_form.h"
#include "envelopes/envelope_preprint.h"
#include "envelopes/envelope_size_dialog.h"
#include "envelopes/envelope_store.h"
#include "envelopes/envelopes_dialog.h"
#include "envelopes/feed_picture.h"

#include "layout/graphic_control.h"
#include "layout/handle.h"
#include "layout/hruler.h"
#include "layout/multiline_labels.h"
#include "pageout/preview_form.h"
#include "pageout/printer_calibration_dialog.h"
#include "platform/help.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "platform/settings_file.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/user_actions.h"
#include "tests/envelopes/envelope_fixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QtTest>

using envelopes::TCVEnvelopes;
using envelopes::TEnvelopeDesignScreen;

namespace {

using user::click;
using user::pdfPages;
using user::shown;

QStringList listed(const TCVEnvelopes& screen) {
    QStringList items;
    for (int i = 0; i < screen.EnvelopeGrid->count(); ++i)
        items << screen.EnvelopeGrid->item(i)->text();
    return items;
}

// Presses a button of the envelope screen, then "Ok".
platform::ScriptedDialogs::DialogHandler pressOnScreen(const char* button) {
    return [button](QDialog& dialog) -> int {
        auto& screen = shown<TCVEnvelopes>(dialog);
        click(screen, button);
        click(screen, "OkButton");
        return dialog.result();
    };
}

// Chooses a row of the size dialog by its text and answers "Ok"; `offered` is the row the
// dialog offered.
platform::ScriptedDialogs::DialogHandler chooseSize(const QString& text,
                                                    QString* offered = nullptr) {
    return [text, offered](QDialog& dialog) -> int {
        auto& sizes = shown<envelopes::TChooseEnvelopeLayout>(dialog);
        if (offered && sizes.SizeList->currentItem())
            *offered = sizes.SizeList->currentItem()->text();
        const QList<QListWidgetItem*> found = sizes.SizeList->findItems(text, Qt::MatchExactly);
        if (!found.isEmpty())
            sizes.SizeList->setCurrentItem(found.first());
        click(sizes, "OKButton");
        return dialog.result();
    };
}

} // namespace

// The help pages live in the program's resources, set up from outside any namespace.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

class EnvelopesScreenTest : public QObject, MainWindowFixture {
    Q_OBJECT
private slots:
    void everyHelpButtonHasItsPage() {
        initResources();
        for (int topic : {TCVEnvelopes::HelpTopic, TEnvelopeDesignScreen::HelpTopic,
                          envelopes::TEnvelopePrePrint::HelpTopic})
            QVERIFY2(QFile::exists(QStringLiteral(":/help/%1.html").arg(topic)),
                     qPrintable(QString::number(topic)));
    }

    void init() {
        setUp();
        pdf = home->filePath("envelopes.pdf");
        platform::SharedPrinter().selectPrinterByName(platform::PdfPrinterName);
        platform::SharedPrinter().pdfFileName = pdf;
        start();
        addRecord({{"FNAME", "Ann"},
                   {"LNAME", "Baker"},
                   {"ORG", "Acme"},
                   {"CITY", "Vienna"},
                   {"STREET", "12 Main St"},
                   {"ZIP", "22180-1234"}});
        addRecord({{"FNAME", "Bob"}, {"LNAME", "Cole"}, {"CITY", "Boston"}, {"ZIP", "02101"}});
        addRecord({{"FNAME", "Cy"}, {"LNAME", "Dunn"}, {"CITY", "Victoria"}});
        form->TableCVW.first();
    }
    void cleanup() {
        platform::SharedPrinter().pdfFileName.clear();
        tearDown();
    }

    void theScreenOpensFromTheMenuAndTheButtonWithTheCurrentRecord() {
        QStringList items, captions;
        bool onlyCurrent = false, modifyEnabled = false, fullNameShown = false;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TCVEnvelopes>(dialog);
            items = listed(screen);
            onlyCurrent = screen.CurrentRecord->isChecked();
            modifyEnabled = screen.ModifyButton->isEnabled();
            fullNameShown = form->TableCVW.field("FullName")->visible;
            captions << screen.FirstText->text() + " " + screen.LastText->text() + ", " +
                            screen.OrgText->text() + ", " + screen.CityText->text();
            click(screen, "RecordNextButton");
            captions << screen.FirstText->text() + " " + screen.LastText->text();
            click(screen, "RecordLastButton");
            captions << screen.FirstText->text() + " " + screen.LastText->text();
            click(screen, "OkButton");
            return dialog.result();
        });
        QVERIFY(user::chooseMenuItem(*form, "EnvelopesMenuClick"));
        QCOMPARE(dialogs->dialogTitles(), QStringList{"Print Envelope"});
        QCOMPARE(items, QStringList{"#10 envelope"}); // a new home's ready definition
        QVERIFY(onlyCurrent);
        QVERIFY(modifyEnabled);
        QVERIFY(fullNameShown);
        QVERIFY(!form->TableCVW.field("FullName")->visible);
        QCOMPARE(captions, (QStringList{"Ann Baker, Acme, Vienna", "Bob Cole", "Cy Dunn"}));

        // The button and Ctrl+E open the same screen.
        dialogs->answerDialog([](QDialog&) { return int(platform::ResultOk); });
        user::click(*form, "EnvelopesButton");
        QCOMPARE(form->menuAction("EnvelopesMenuClick")->shortcut(), QKeySequence("Ctrl+E"));
        QCOMPARE(dialogs->dialogTitles().size(), 2);

        platform::FakePrinters none;
        user::click(*form, "EnvelopesButton");
        QCOMPARE(dialogs->dialogTitles().size(), 2);
        QCOMPARE(dialogs->messageTexts().last(),
                 QStringLiteral("There are no installed printers.\r\nUnable to perform printer "
                                "related operations"));
    }

    void newStartsWithTheSizeAndStoresTheDesign() {
        QString description;
        QSize surface;
        QStringList items;
        int placed = 0;
        bool pointerAgain = false;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TCVEnvelopes>(dialog);
            click(screen, "NewButton");
            items = listed(screen);
            click(screen, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog(chooseSize("Envelope Monarch 3 7/8 x 7 1/2 inches"));
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = shown<TEnvelopeDesignScreen>(dialog);
            description = design.DescriptionEdit->text();
            surface = design.EnvelopePanel->size();
            // A text placed with the Text tool; its dialog is answered with "Cancel".
            design.ToolButtons[1]->click();
            QTest::mouseClick(design.EnvelopePanel, Qt::LeftButton, {}, QPoint(40, 40));
            placed = int(design.EnvelopePanel->Objects().size());
            pointerAgain = design.ToolButtons[0]->isChecked() && design.EnvelopePanel->Pointing();
            click(design, "SaveButton");
            return dialog.result();
        });
        user::click(*form, "EnvelopesButton");
        QCOMPARE(dialogs->dialogTitles(), (QStringList{"Print Envelope", "Envelope Size",
                                                       "Envelope Design Screen", "Text"}));
        QCOMPARE(placed, 1);
        QVERIFY(pointerAgain); // a dropped object gives the selection tool back
        QCOMPARE(description, QStringLiteral("<New envelope>"));
        QCOMPARE(surface, QSize(720, 372)); // 7.5 x 3.875 inches at 96 pixels an inch
        QCOMPARE(items, (QStringList{"#10 envelope", "<New envelope>"}));

        testing_envelopes::EnvelopeTable definitions;
        QVERIFY(definitions.open());
        const auto stored = definitions.find("<New envelope>");
        QVERIFY(stored);
        QCOMPARE(stored->code, 37);
        QCOMPARE(stored->binary, QStringLiteral("BIN00002.E"));
        QVERIFY(QFile::exists(envelopes::LayoutPath(stored->binary)));
    }

    void changeSizePullsObjectsInsideAndTheZoomKeepsItsLimits() {
        QSize before, after;
        QPoint moved;
        QStringList zooms;
        bool saveHidden = false, saveShown = false;
        dialogs->answerDialog(pressOnScreen("ModifyButton"));
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = shown<TEnvelopeDesignScreen>(dialog);
            before = design.EnvelopePanel->size();
            saveHidden = !design.SaveButton->isVisible();
            for (int step = 0; step < 7; ++step) {
                click(design, "ZoomUpButton");
                zooms << design.ZoomLabel->text();
            }
            for (int step = 0; step < 12; ++step) {
                click(design, "ZoomDownButton");
                zooms << design.ZoomLabel->text();
            }
            saveHidden = saveHidden && !design.SaveButton->isVisible();
            while (design.EnvelopePanel->Zoom() < 0.95f)
                click(design, "ZoomUpButton");
            // The FIM beyond Monarch's right edge.
            layout::TGGraphicControl* fim = design.EnvelopePanel->Objects().last();
            fim->SetLeft(850);
            click(design, "ChangeSizeButton");
            after = design.EnvelopePanel->size();
            moved = fim->BoundsRect().topLeft();
            saveShown = design.SaveButton->isVisible();
            click(design, "SaveButton");
            return dialog.result();
        });
        QString offered;
        dialogs->answerDialog(chooseSize("Envelope Monarch 3 7/8 x 7 1/2 inches", &offered));
        user::click(*form, "EnvelopesButton");
        QCOMPARE(offered, QStringLiteral("Envelope #10 4 1/8 x 9 1/2 inches"));
        QCOMPARE(before, QSize(912, 396));
        QVERIFY(saveHidden); // zooming is no change of the layout
        QCOMPARE(zooms, (QStringList{"110%", "120%", "130%", "140%", "150%", "150%", "150%", "140%",
                                     "130%", "120%", "110%", "100%", "90%", "80%", "70%", "60%",
                                     "50%", "50%", "50%"}));
        QCOMPARE(after, QSize(720, 372));
        QCOMPARE(moved.x(), 700); // width - 20
        QVERIFY(saveShown);

        testing_envelopes::EnvelopeTable definitions;
        QVERIFY(definitions.open());
        QCOMPARE(definitions.find("#10 envelope")->code, 37);
    }

    void theDesignScreenScrollsReadsOutAndShowsTheRecords() {
        QStringList readOuts, addressLines, rulerInches;
        int scrolled = -1, whileTyping = -1, step = 0;
        QString fontText;
        bool margins = false;
        int helpTopic = 0;
        platform::SetHelpHandler(
            [&helpTopic](platform::HelpRequest, int topic) { helpTopic = topic; });
        dialogs->answerDialog(pressOnScreen("ModifyButton"));
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = shown<TEnvelopeDesignScreen>(dialog);
            design.resize(600, 400);
            for (int i = 0; i < 5; ++i)
                click(design, "ZoomUpButton");
            QCoreApplication::processEvents();
            layout::TEnvelopePanel* panel = design.EnvelopePanel;
            QScrollBar* bar = design.ScrollBox->verticalScrollBar();
            step = bar->singleStep();
            panel->setFocus();
            QTest::keyClick(panel, Qt::Key_PageDown);
            scrolled = bar->value();
            design.DescriptionEdit->setFocus();
            QTest::keyClick(design.DescriptionEdit, Qt::Key_PageDown);
            whileTyping = bar->value();
            QTest::keyClick(panel, Qt::Key_Home);
            // Scrolled to the right end, the top ruler's inches stay over the surface's.
            QScrollBar* across = design.ScrollBox->horizontalScrollBar();
            across->setValue(across->maximum());
            for (const layout::RulerTick& tick : design.TopRuler->Ticks())
                if (!tick.number.isEmpty())
                    rulerInches << tick.number + "@" +
                                       QString::number(
                                           panel
                                               ->mapFrom(&design, design.TopRuler->mapTo(
                                                                      &design, QPoint(tick.at, 0)))
                                               .x());
            across->setValue(0);

            user::hover(*panel, QPoint(144, 72)); // 1 by 0.5 inches at 150%
            readOuts << design.LeftLabel->text() << design.TopLabel->text();
            fontText = design.FontButton->text();

            auto* address = qobject_cast<layout::TGMultiLineBaseLabel*>(panel->Objects()[1]);
            const auto lines = [address] {
                QStringList simplified;
                for (const QString& line : address->Items())
                    simplified << line.simplified();
                return simplified.join('|');
            };
            addressLines << lines();
            click(design, "NextButton");
            addressLines << lines();
            click(design, "FieldNamesButton");
            addressLines << lines();
            click(design, "ShowPrinterMarginsButton");
            margins = panel->ShowMargins();
            click(design, "HelpButton");
            click(design, "CancelButton");
            return dialog.result();
        });
        user::click(*form, "EnvelopesButton");
        platform::SetHelpHandler({});
        QVERIFY(step > 0);
        QCOMPARE(scrolled, step);    // one line step down
        QCOMPARE(whileTyping, step); // the edit keeps its keys
        QCOMPARE(readOuts, (QStringList{"Left: 1.00", "Top: 0.50"}));
        QVERIFY(!rulerInches.isEmpty() && !rulerInches.contains("1@144"));
        QCOMPARE(rulerInches.last(), QString("9@1296")); // of 9.5 inches at 144 pixels an inch
        QStringList atTheirInches;
        for (const QString& inch : rulerInches)
            atTheirInches << inch.section('@', 0, 0) + "@" +
                                 QString::number(inch.section('@', 0, 0).toInt() * 144);
        QCOMPARE(rulerInches, atTheirInches);
        QCOMPARE(fontText, QStringLiteral("Default Font: Arial, 10 pt "));
        QCOMPARE(addressLines, (QStringList{"Ann Baker|Acme|12 Main St|Vienna 22180-1234",
                                            "Bob Cole|Boston 02101", "[Address Label]"}));
        QVERIFY(margins);
        QCOMPARE(helpTopic, TEnvelopeDesignScreen::HelpTopic);
        // The envelope screens move the main window's record; it shows where they left it.
        QCOMPARE(form->TableCVW.recordNumber(), 2u);
        QCOMPARE(findEdit("LNAMEEdit")->text(), QStringLiteral("Cole"));
    }

    void theIntelligentMailToolPlacesTheRecordsBarcodeBesideCalibration() {
        layout::InstallImbSettings(testing_envelopes::Mailer);
        QStringList hints;
        std::string letters;
        QRect placed;
        bool iconsDrawn = false, pointerAgain = false;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TCVEnvelopes>(dialog);
            click(screen, "CalibrationButton");
            click(screen, "ModifyButton");
            click(screen, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([](QDialog& dialog) -> int {
            click(shown<pageout::TPrinterCalibration>(dialog), "CancelButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = shown<TEnvelopeDesignScreen>(dialog);
            for (const QToolButton* tool : design.ToolButtons)
                hints << tool->toolTip();
            QToolButton* imbTool =
                design.ToolButtons.value(hints.indexOf("Intelligent Mail Barcode"));
            QToolButton* symbolTool = design.ToolButtons.value(hints.indexOf("Symbol Code"));
            if (!imbTool || !symbolTool) {
                click(design, "CancelButton");
                return dialog.result();
            }
            iconsDrawn = !imbTool->icon().isNull() && !symbolTool->icon().isNull();
            QTest::mouseClick(imbTool, Qt::LeftButton);
            QTest::mouseClick(design.EnvelopePanel, Qt::LeftButton, {}, QPoint(48, 336));
            if (auto* imb =
                    qobject_cast<layout::TGIMBarCode*>(design.EnvelopePanel->Objects().last())) {
                letters = imb->Bars().letters;
                placed = imb->BoundsRect();
            }
            pointerAgain = design.ToolButtons[0]->isChecked() && design.EnvelopePanel->Pointing();
            // With CORVANE_SHOT_DIR set the screen is saved there to look at.
            if (const QString shots = qEnvironmentVariable("CORVANE_SHOT_DIR"); !shots.isEmpty())
                design.grab().save(QDir(shots).filePath("envelope-design.png"));
            click(design, "SaveButton");
            return dialog.result();
        });
        user::click(*form, "EnvelopesButton");
        layout::InstallImbSettings({});
        QCOMPARE(dialogs->dialogTitles(),
                 (QStringList{"Print Envelope", "Printer Calibration", "Envelope Design Screen"}));
        QCOMPARE(hints.mid(hints.indexOf("FIM Barcode tool")),
                 (QStringList{"FIM Barcode tool", "Intelligent Mail Barcode", "Symbol Code"}));
        QVERIFY(iconsDrawn);
        // Ann Baker's ZIP+4 with the delivery point of 12 Main St.
        QCOMPARE(letters, layout::EncodeImb("00700123456000000041", "22180123412").letters);
        QVERIFY(pointerAgain);

        // The barcode is kept in the definition's layout where it was placed.
        layout::TEnvelopePanel stored;
        stored.LoadFromFile(envelopes::LayoutPath("BIN00001.E"));
        auto* kept = qobject_cast<layout::TGIMBarCode*>(stored.Objects().value(4));
        QVERIFY(kept);
        QCOMPARE(kept->BoundsRect().topLeft(), QPoint(48, 336));
        QCOMPARE(kept->BoundsRect(), placed);
    }

    void cloneAndDeleteAskFirst() {
        QStringList afterClone, afterDelete;
        dialogs->answerMessage(platform::MessageAnswer::Yes);
        dialogs->answerMessage(platform::MessageAnswer::Yes);
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TCVEnvelopes>(dialog);
            click(screen, "CloneButton");
            afterClone = listed(screen);
            screen.EnvelopeGrid->setCurrentRow(1);
            click(screen, "DeleteButton");
            afterDelete = listed(screen);
            click(screen, "OkButton");
            return dialog.result();
        });
        user::click(*form, "EnvelopesButton");
        QCOMPARE(afterClone, (QStringList{"#10 envelope", "Clone of #10 envelope"}));
        QCOMPARE(afterDelete, QStringList{"#10 envelope"});
        const QList<platform::MessageRequest>& asked = dialogs->messages();
        QCOMPARE(asked.size(), 2);
        QCOMPARE(asked[0].text, QStringLiteral("Clone \"#10 envelope\"?"));
        QCOMPARE(asked[0].caption, QStringLiteral("CLONE"));
        QCOMPARE(asked[1].text, QStringLiteral("Delete \"Clone of #10 envelope\"?"));
        QCOMPARE(asked[1].caption, QStringLiteral("DELETE"));
        QVERIFY(!QFile::exists(envelopes::LayoutPath("BIN00002.E")));
    }

    void printShowsTheFeedAndPrintsTheCurrentRecordOnly() {
        QString printer, feedText, warning;
        bool warned = true, warnedPortrait = false, rotationShown = true;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TCVEnvelopes>(dialog);
            click(screen, "PrintButton");
            click(screen, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& print = shown<envelopes::TEnvelopePrePrint>(dialog);
            printer = print.PrinterLabel->text();
            feedText = print.FeedText->text();
            warned = print.WarningLabel->isVisible();
            click(print, "FeedButton"); // portrait, face up, then back to landscape
            warnedPortrait = print.WarningLabel->isVisible();
            warning = print.WarningLabel->text();
            click(print, "FeedButton");
            click(print, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& feed = shown<envelopes::TEnvelopeFeed>(dialog);
            click(feed, "PortraitButton");
            rotationShown = feed.RotationCheck->isVisible();
            click(feed, "UpButton");
            click(feed, "OKButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& feed = shown<envelopes::TEnvelopeFeed>(dialog);
            click(feed, "LandscapeButton");
            click(feed, "LeftButton");
            click(feed, "OKButton");
            return dialog.result();
        });
        // The status form runs its job without being shown.
        dialogs->answerDialog([](QDialog&) { return 0; });
        user::click(*form, "EnvelopesButton");
        QCOMPARE(dialogs->dialogTitles(),
                 (QStringList{"Print Envelope", "Envelope Print", "Paper Feed Method",
                              "Paper Feed Method", "Print Status"}));
        QCOMPARE(printer, platform::PdfPrinterName + " on PDF");
        QCOMPARE(feedText,
                 QStringLiteral("Position: Center\nOrientation : Landscape\nFacing Down"));
        QVERIFY(!warned); // the page is the envelope
        QVERIFY(warnedPortrait);
        QVERIFY(warning.startsWith("WARNING: Printer PAPER SIZE and ORIENTATION do not match"));
        QVERIFY(!rotationShown);
        QCOMPARE(pdfPages(pdf), 1); // only the current record
        // The feed and the printer are remembered.
        const platform::SettingsFile settings = platform::SettingsFile::program();
        QCOMPARE(settings.readInteger("Envelope Feed", "Position", -1), 0);
        QCOMPARE(settings.readInteger("Envelope Feed", "Facing", -1), 0);
        QCOMPARE(settings.readInteger("Envelope Feed", "Orientation", -1), 1);
        QCOMPARE(settings.readString("Envelope Printer", "Printer"),
                 platform::PdfPrinterName + " on PDF");
        QCOMPARE(form->TableCVW.recordNumber(), 1u); // the main window's record stays
    }

    void previewShowsAllRecordsAndAMissingLayoutStopsIt() {
        int pages = 0;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TCVEnvelopes>(dialog);
            click(screen, "AllRecords");
            click(screen, "PreviewButton");
            QFile::remove(envelopes::LayoutPath("BIN00001.E"));
            click(screen, "PreviewButton");
            click(screen, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([](QDialog& dialog) -> int {
            return shown<envelopes::TEnvelopePrePrint>(dialog), int(platform::ResultOk);
        });
        dialogs->answerDialog([](QDialog&) { return 0; }); // the status form
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& preview = static_cast<pageout::TPreviewForm&>(dialog);
            pages = preview.Preview.PageCount();
            return int(platform::ResultOk);
        });
        user::click(*form, "EnvelopesButton");
        QCOMPARE(dialogs->dialogTitles(), (QStringList{"Print Envelope", "Envelope Print",
                                                       "Preview Status", "Preview Envelope"}));
        QCOMPARE(pages, 3);
        QCOMPARE(
            dialogs->messageTexts(),
            QStringList{"Envelope definition file has been removed from the sysdata directory"});
    }

private:
    QString pdf;
};

QTEST_MAIN(EnvelopesScreenTest)
#include "envelopes_screen_test.moc"
