#include "app/address_main.h"
#include "labels/choose_label_layout.h"
#include "labels/count_zip_codes.h"
#include "labels/label_design.h"
#include "labels/label_edit.h"
#include "labels/label_printer.h"
#include "labels/label_setup_screen.h"
#include "labels/select_label.h"
#include "labels/select_specific_labels.h"
#include "labels/sheet_miniature.h"
#include "labels/sort_bulk_mail.h"
#include "labels/zip_report.h"
#include "layout/graphic_control.h"
#include "layout/hruler.h"
#include "layout/label_panel.h"
#include "layout/text_labels.h"
#include "pageout/preview_form.h"
#include "pageout/printer_calibration_dialog.h"
#include "platform/printer_device.h"
#include "platform/printers.h"
#include "tests/app/main_window_fixture.h"
#include "tests/app/user_actions.h"
#include "xbase/table.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

using namespace labels;

namespace {

template <typename T> T& shown(QDialog& dialog) {
    dialog.show();
    QCoreApplication::processEvents();
    return static_cast<T&>(dialog);
}

void click(QWidget& parent, const char* name) {
    auto* button = parent.findChild<QAbstractButton*>(name);
    QVERIFY2(button, name);
    if (qobject_cast<QRadioButton*>(button) || qobject_cast<QCheckBox*>(button))
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    else
        QTest::mouseClick(button, Qt::LeftButton);
}

void clickRow(QTableWidget* grid, int row) {
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualItemRect(grid->item(row, 0)).center());
}

QStringList rows(QTableWidget* grid) {
    QStringList texts;
    for (int row = 0; row < grid->rowCount(); ++row)
        texts << grid->item(row, 0)->text();
    return texts;
}

int rowOf(QTableWidget* grid, const QString& text) {
    return int(rows(grid).indexOf(text));
}

// A field of LABEL.DBF's record with this description, read from the file.
QString storedField(const QString& home, const QString& description, const char* field) {
    xbase::Table table =
        xbase::Table::open((home + "/sysdata/LABEL.DBF").toStdString(), xbase::OpenMode::ReadOnly);
    for (table.top(); !table.eof(); table.skip())
        if (QString::fromStdString(table.text("DESCRIPT")) == description && !table.deleted())
            return QString::fromStdString(table.text(field)).trimmed();
    return "<none>";
}

const QString Ready5160 = "Avery 5160 Address Labels";

// With CORVANE_SHOT_DIR set the window is saved there to look at.
void saveShot(QWidget& window, const char* name) {
    if (const QString shots = qEnvironmentVariable("CORVANE_SHOT_DIR"); !shots.isEmpty())
        window.grab().save(QDir(shots).filePath(QString::fromLatin1(name) + ".png"));
}

// Change Layout's answers: measures typed by hand, the label 2 inches wide.
void answerManualWidthOf2Inches(platform::ScriptedDialogs& dialogs) {
    dialogs.answerDialog([](QDialog& dialog) -> int {
        auto& choose = shown<TChooseLabelLayout>(dialog);
        click(choose, "ManualRadio");
        click(choose, "OkButton");
        return dialog.result();
    });
    dialogs.answerDialog([](QDialog& dialog) -> int {
        auto& edit = shown<TLabelEdit>(dialog);
        user::typeInto(edit.MeasureEdits[TLabelEdit::LabelWidth], "2");
        click(edit, "OkButton");
        return dialog.result();
    });
}

// The ruler's whole inches as "inch@pixel", the pixel counted on the surface from its left or
// top edge; the mouse's mark the same way as "mark@pixel".
QStringList inchesOnSurface(const layout::THRuler& ruler, QWidget& surface) {
    const bool across = ruler.Orientation() == Qt::Horizontal;
    auto onSurface = [&](int at) {
        const QPoint point = surface.mapFrom(
            ruler.window(), ruler.mapTo(ruler.window(), across ? QPoint(at, 0) : QPoint(0, at)));
        return QString::number(across ? point.x() : point.y());
    };
    QStringList inches;
    for (const layout::RulerTick& tick : ruler.Ticks())
        if (tick.reach == (across ? ruler.height() : ruler.width()))
            inches << (tick.number.isEmpty() ? "0" : tick.number) + "@" + onSurface(tick.at);
    if (ruler.Mark() >= 0)
        inches << "mark@" + onSurface(ruler.Mark());
    return inches;
}

} // namespace

// The label setup screen from the main window, driven as a user drives it, with the dialogs it
// opens answered through the seam.
// The help pages live in the program's resources, set up from outside any namespace.
static void initResources() {
    Q_INIT_RESOURCE(resources);
}

class LabelScreensTest : public QObject, MainWindowFixture {
    Q_OBJECT
private slots:
    void everyHelpButtonHasItsPage() {
        initResources();
        for (int topic : {TLabelSetupScreen::HelpTopic, TLabelDesignScreen::HelpTopic,
                          TCountZipCodes::HelpTopic})
            QVERIFY2(QFile::exists(QStringLiteral(":/help/%1.html").arg(topic)),
                     qPrintable(QString::number(topic)));
    }

    void init() {
        setUp();
        pdf = home->filePath("labels.pdf");
        platform::SharedPrinter().selectPrinterByName(platform::PdfPrinterName);
        platform::SharedPrinter().pdfFileName = pdf;
        start();
        addRecord({{"FNAME", "Ann"}, {"LNAME", "Baker"}, {"ZIP", "10001"}, {"CITY", "Vienna"}});
        addRecord({{"FNAME", "Bob"}, {"LNAME", "Cole"}, {"ZIP", "02108"}});
        addRecord({{"FNAME", "Cy"}, {"LNAME", "Dunn"}, {"ZIP", "K1A 0B1"}});
        form->TableCVW.first();
    }
    void cleanup() {
        platform::SharedPrinter().pdfFileName.clear();
        tearDown();
    }

    void theScreenGetsTheRecordsAndGivesThemBack() {
        form->TableCVW.next();
        const unsigned record = form->TableCVW.recordNumber();
        const QString query = form->Engine1.queryText();
        QStringList listed;
        bool filterEnabled = true, allChosen = false, extraFields = false;
        QString sheetName;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            listed = rows(screen.LabelGrid);
            filterEnabled = screen.rbQFilter->isEnabled();
            allChosen = screen.rbQAll->isChecked();
            extraFields = form->TableCVW.field("CityStateZip")->visible;
            sheetName = screen.SheetNameEdit->text();
            form->TableCVW.last(); // the screen walks the records
            click(screen, "OkButton");
            return dialog.result();
        });
        QVERIFY(user::chooseMenuItem(*form, "LabelsMenuClick"));
        QCOMPARE(dialogs->dialogTitles(), QStringList{"Print Labels"});
        QCOMPARE(listed, (QStringList{Ready5160, "Avery 5163 Shipping Labels",
                                      "Avery L7160 Address Labels (A4)"}));
        QVERIFY(!filterEnabled);
        QVERIFY(allChosen);
        QVERIFY(extraFields);
        QCOMPARE(sheetName, QString("Avery 5160  Address"));
        QVERIFY(!form->TableCVW.field("CityStateZip")->visible);
        QCOMPARE(form->TableCVW.recordNumber(), record);
        QCOMPARE(form->Engine1.queryText(), query);

        platform::FakePrinters none;
        dialogs->clear();
        user::click(*form, "LabelsButton");
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{"There are no installed printers.\r\nUnable to perform printer "
                             "related operations"});
        QVERIFY(dialogs->dialogTitles().isEmpty());
    }

    void aNewDefinitionFromTheCatalogIsStoredOnlyWhenTheDesignScreenSaves() {
        QString start, designDescription, templateLine;
        QStringList listed;
        int starts = 0;
        auto newFromCatalog = [&](bool save) {
            dialogs->answerDialog([&](QDialog& dialog) -> int {
                click(shown<TChooseLabelLayout>(dialog), "OkButton"); // from the catalog
                return dialog.result();
            });
            dialogs->answerDialog([&](QDialog& dialog) -> int {
                auto& picker = shown<TSelectLabel>(dialog);
                start = picker.ManufacturerList->currentText() + " / " +
                        picker.ProductTypeList->currentText() + " / " +
                        picker.SelectedDescription();
                clickRow(picker.Grid, rowOf(picker.Grid, "Avery 5163  Shipping"));
                click(picker, "OkButton");
                return dialog.result();
            });
            dialogs->answerDialog([&, save](QDialog& dialog) -> int {
                auto& design = shown<TLabelDesignScreen>(dialog);
                designDescription = design.DescriptionEdit->text();
                templateLine = design.TemplateType->text();
                user::typeInto(design.DescriptionEdit, "Parcels");
                click(design, save ? "SaveButton" : "CancelButton");
                ++starts;
                return dialog.result();
            });
        };
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            click(screen, "NewButton");
            click(screen, "NewButton");
            listed = rows(screen.LabelGrid);
            return int(platform::ResultOk);
        });
        newFromCatalog(false);
        newFromCatalog(true);
        user::click(*form, "LabelsButton");
        QCOMPARE(starts, 2);
        QCOMPARE(start, QString("Avery Laserjet / Address/Shipping Labels / Avery 15160  Address"));
        QCOMPARE(designDescription, QString("<New Label>"));
        QCOMPARE(templateLine, QString("Avery 5163  Shipping"));
        QCOMPARE(listed.count("Parcels"), 1);
        QCOMPARE(storedField(home->path(), "Parcels", "TPLDESCRIP"),
                 QString("Avery 5163  Shipping"));
        QCOMPARE(storedField(home->path(), "Parcels", "LBLWIDTH"), QString("4.000"));
        QCOMPARE(storedField(home->path(), "Parcels", "BINARY"), QString("BIN00004.L"));
        QVERIFY(QFile::exists(home->filePath("sysdata/BIN00004.L")));
    }

    void aManualLayoutIsCheckedAndTakenInMillimetres() {
        QStringList shownValues;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            click(shown<TLabelSetupScreen>(dialog), "NewButton");
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& choose = shown<TChooseLabelLayout>(dialog);
            click(choose, "ManualRadio");
            click(choose, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& edit = shown<TLabelEdit>(dialog);
            QLineEdit* width = edit.MeasureEdits[TLabelEdit::LabelWidth];
            shownValues << width->text();
            click(edit, "MillimetresRadio");
            shownValues << width->text();
            click(edit, "InchesRadio");
            shownValues << width->text();
            click(edit, "MillimetresRadio");
            user::typeInto(edit.MeasureEdits[TLabelEdit::LabelHeight], "25");
            user::typeInto(width, "10");
            click(edit, "OkButton"); // refused: too narrow
            user::typeInto(width, "100");
            edit.PaperList->setCurrentIndex(2);
            emit edit.PaperList->activated(2);
            click(edit, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = user::shown<TLabelDesignScreen>(dialog);
            saveShot(design, "label-design-empty");
            user::typeInto(design.DescriptionEdit, "By hand");
            click(design, "SaveButton");
            return dialog.result();
        });
        user::click(*form, "LabelsButton");
        QCOMPARE(shownValues, (QStringList{"2.625", "67", "2.625"}));
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{"Label Width must be at least .5 inch (or 13mm)"});
        QCOMPARE(storedField(home->path(), "By hand", "LBLHEIGHT"), QString("0.984"));
        QCOMPARE(storedField(home->path(), "By hand", "LBLWIDTH"), QString("3.937"));
        // Leaving the width raised the pitch to it.
        QCOMPARE(storedField(home->path(), "By hand", "HORIZPITCH"), QString("3.937"));
        QCOMPARE(storedField(home->path(), "By hand", "PAPERSIZE"), QString("A4"));
        QCOMPARE(storedField(home->path(), "By hand", "SHEETWIDTH"), QString("8.270"));
        QCOMPARE(storedField(home->path(), "By hand", "MANUFAC"), QString("USER"));
        QCOMPARE(storedField(home->path(), "By hand", "TPLDESCRIP"), QString(""));
    }

    void modifyCloneAndDeleteKeepTheLayoutFilesInStep() {
        QString modifiedDescription;
        int objects = -1, objectsWithoutFile = -1;
        QStringList afterClone, afterDelete;
        bool emptyState = false;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            click(screen, "ModifyButton");
            click(screen, "CloneButton");
            afterClone = rows(screen.LabelGrid);
            QFile::remove(home->filePath("sysdata/BIN00002.L"));
            clickRow(screen.LabelGrid, rowOf(screen.LabelGrid, "Avery 5163 Shipping Labels"));
            click(screen, "CloneButton");  // its layout is gone: refused
            click(screen, "ModifyButton"); // an empty layout under a new name
            while (screen.LabelGrid->rowCount() > 0 && screen.DeleteButton->isEnabled()) {
                clickRow(screen.LabelGrid, 0);
                click(screen, "DeleteButton");
                afterDelete << QString::number(screen.LabelGrid->rowCount());
            }
            emptyState = !screen.ModifyButton->isEnabled() && !screen.PrintButton->isEnabled() &&
                         !screen.CloneButton->isEnabled() && screen.NewButton->isEnabled() &&
                         !screen.WhatToPrint->isVisible();
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = shown<TLabelDesignScreen>(dialog);
            objects = int(design.LabelPanel->Objects().size());
            user::typeInto(design.DescriptionEdit, "Home 5160");
            click(design, "SaveButton");
            modifiedDescription = design.DescriptionEdit->text();
            return dialog.result();
        });
        dialogs->answerMessage(platform::MessageAnswer::Yes); // Clone "Home 5160"?
        dialogs->answerMessage(platform::MessageAnswer::Yes); // Clone the shipping labels?
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = shown<TLabelDesignScreen>(dialog);
            objectsWithoutFile = int(design.LabelPanel->Objects().size());
            click(design, "SaveButton");
            return dialog.result();
        });
        for (int i = 0; i < 4; ++i)
            dialogs->answerMessage(platform::MessageAnswer::Yes);
        user::click(*form, "LabelsButton");
        QCOMPARE(objects, 2); // the address block and the barcode
        QCOMPARE(afterClone,
                 (QStringList{"Avery 5163 Shipping Labels", "Avery L7160 Address Labels (A4)",
                              "Clone of :Home 5160", "Home 5160"}));
        QCOMPARE(objectsWithoutFile, 0);
        const QList<platform::MessageRequest>& asked = dialogs->messages();
        QCOMPARE(asked[0].caption, QString("CLONE"));
        QCOMPARE(asked[0].text, QString("Clone \"Home 5160\"?"));
        QCOMPARE(asked[2].text,
                 QString("Label definition file has been removed from the sysdata directory"));
        QCOMPARE(asked[3].caption, QString("DELETE"));
        QCOMPARE(asked[3].text, QString("Delete \"Avery 5163 Shipping Labels\"?"));
        QCOMPARE(afterDelete, (QStringList{"3", "2", "1", "0"}));
        QVERIFY(emptyState);
        QStringList layouts = QDir(home->filePath("sysdata")).entryList({"BIN*.L"});
        QCOMPARE(layouts, QStringList());
    }

    void printsOnTheChosenPositionsAndGivesTheRecordsBack() {
        form->TableCVW.next();
        const unsigned record = form->TableCVW.recordNumber();
        QString status, caption;
        QStringList refused;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            click(screen, "PrintButton");
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& setup = shown<TSelectSpecificLabels>(dialog);
            click(setup, "NoneButton");
            click(setup, "OkButton");
            refused = dialogs->messageTexts();
            // The second position of the first row, then the second row's first.
            for (int position : {1, 3})
                QTest::mouseClick(setup.Miniature, Qt::LeftButton, {},
                                  setup.Miniature->PositionCentre(position));
            click(setup, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& printer = shown<TLabelPrinter>(dialog);
            (void)QTest::qWaitFor([&] { return printer.CancelButton->text() == "Ok"; }, 20000);
            status = printer.StatusLabel->text();
            caption = printer.windowTitle();
            click(printer, "CancelButton");
            return dialog.result();
        });
        user::click(*form, "LabelsButton");
        QCOMPARE(refused, QStringList{"You must select at least one card to print"});
        QCOMPARE(caption, QString("Print Status "));
        QCOMPARE(status, QString("\nLabel Print Completed!"));
        QVERIFY(QFile::exists(pdf));
        QCOMPARE(form->TableCVW.recordNumber(), record);
    }

    void theDesignScreenZoomsAndKeepsPostalBarcodesToLabelsWideEnough() {
        QSize surface;
        QString templateLine, refusedTool, afterNarrowing;
        QStringList zooms;
        bool saveHidden = false, pointerAgain = false, acceptedOnWide = false;
        int objectsAfterNarrowing = -1;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            click(screen, "CalibrationButton");
            click(screen, "ModifyButton"); // Avery 5160, 2.625 inches wide
            clickRow(screen.LabelGrid, rowOf(screen.LabelGrid, "Avery 5163 Shipping Labels"));
            click(screen, "ModifyButton"); // 4 inches wide
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([](QDialog& dialog) -> int {
            click(shown<pageout::TPrinterCalibration>(dialog), "CancelButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = user::shown<TLabelDesignScreen>(dialog);
            surface = design.LabelPanel->size();
            templateLine = design.TemplateType->text();
            saveShot(design, "label-design-5160-100");
            for (int step = 0; step < 7; ++step) {
                click(design, "ZoomUpButton");
                zooms << design.ZoomLabel->text();
            }
            saveShot(design, "label-design-5160-160");
            for (int step = 0; step < 14; ++step) {
                click(design, "ZoomDownButton");
                zooms << design.ZoomLabel->text();
            }
            saveHidden = !design.SaveButton->isVisible();
            QTest::mouseClick(design.ToolButtons[13], Qt::LeftButton); // POSTNET
            refusedTool = dialogs->messageTexts().value(0);
            pointerAgain = design.ToolButtons[0]->isChecked() && design.LabelPanel->Pointing();
            user::typeInto(design.DescriptionEdit, "Home 5160");
            click(design, "SaveButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = user::shown<TLabelDesignScreen>(dialog);
            QTest::mouseClick(design.ToolButtons[13], Qt::LeftButton);
            acceptedOnWide =
                design.LabelPanel->PanelState() == layout::TLPanelState::psPostNetBarCode;
            click(design, "ChangeLayoutButton");
            afterNarrowing = dialogs->messageTexts().value(1);
            objectsAfterNarrowing = int(design.LabelPanel->Objects().size());
            templateLine += "|" + design.TemplateType->text();
            click(design, "SaveButton");
            return dialog.result();
        });
        answerManualWidthOf2Inches(*dialogs);
        user::click(*form, "LabelsButton");
        QCOMPARE(dialogs->dialogTitles().mid(1, 2),
                 (QStringList{"Printer Calibration", "Label Design Screen"}));
        QCOMPARE(surface, QSize(252, 96)); // 2.625 x 1 inches at 96 pixels an inch
        QCOMPARE(zooms, (QStringList{"110%", "120%", "130%", "140%", "150%", "160%", "160%",
                                     "150%", "140%", "130%", "120%", "110%", "100%", "90%",
                                     "80%",  "70%",  "60%",  "50%",  "40%",  "40%",  "40%"}));
        QVERIFY(saveHidden); // zooming is no change of the layout
        QCOMPARE(refusedTool, QString("This label is not wide enough for a \rpostnet barcode. At "
                                      "least 2.85 inches are needed"));
        QVERIFY(pointerAgain);
        // The ready 5160 layout keeps its ZIP+4 barcode through opening and saving.
        layout::TGLabelPanel stored;
        stored.LoadFromFile(home->filePath("sysdata/BIN00001.L"));
        QCOMPARE(stored.Objects().size(), 2);
        QCOMPARE(stored.Objects().last()->ClassName(), QString("TGPostNetBarCode"));
        QCOMPARE(storedField(home->path(), "Home 5160", "LBLWIDTH"), QString("2.625"));

        QVERIFY(acceptedOnWide);
        QCOMPARE(afterNarrowing, QString("Warning: This label is not wide enough for a "
                                         "\rpostnet barcode. At least 2.85 inches are needed"));
        QCOMPARE(objectsAfterNarrowing, 1); // the address block
        QCOMPARE(templateLine, QString("Avery 5160  Address|User Defined Label Layout"));
        const QString narrowed = "Avery 5163 Shipping Labels";
        QCOMPARE(storedField(home->path(), narrowed, "LBLWIDTH"), QString("2.000"));
        QCOMPARE(storedField(home->path(), narrowed, "MANUFAC"), QString("USER"));
        QCOMPARE(storedField(home->path(), narrowed, "TPLDESCRIP"), QString(""));
        stored.ClearObjects();
        stored.LoadFromFile(home->filePath("sysdata/BIN00002.L"));
        QCOMPARE(stored.Objects().size(), 1);
    }

    void theRulersMeasureTheSurfaceInInchesAtEveryZoomAndScroll() {
        QList<QStringList> across, down;
        QStringList readOuts;
        bool scrolls = false;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            click(shown<TLabelSetupScreen>(dialog), "ModifyButton"); // Avery 5160
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = user::shown<TLabelDesignScreen>(dialog);
            QWidget& surface = *design.LabelPanel;
            // The address block placed 1.00 inch from the left edge, as a drag would leave it.
            layout::TGGraphicControl* block = design.LabelPanel->Objects().first();
            block->SetLeft(96);
            auto look = [&] {
                across << (inchesOnSurface(*design.TopRuler, surface)
                           << "block@" + QString::number(block->BoundsRect().x()));
                down << inchesOnSurface(*design.LeftRuler, surface);
            };
            look(); // 100%: 2.625 by 1 inches
            for (int step = 0; step < 6; ++step)
                click(design, "ZoomUpButton");
            // 160%: an inch is 153.6 pixels; the mouse at 1 by 0.5 inches is marked.
            user::hover(surface, QPoint(154, 77));
            readOuts << design.LeftLabel->text() << design.TopLabel->text();
            look();
            // A window lower than the label: the left ruler follows the scroll bar.
            design.resize(design.width(), 260);
            QCoreApplication::processEvents();
            QScrollBar* bar = design.ScrollBox->verticalScrollBar();
            scrolls = bar->maximum() > 0;
            bar->setValue(bar->maximum());
            user::hover(surface, QPoint(310, 150));
            readOuts << design.LeftLabel->text() << design.TopLabel->text();
            look();
            // A narrower label chosen at 160%: the rulers keep the zoom's inch.
            click(design, "ChangeLayoutButton");
            QCoreApplication::processEvents();
            bar->setValue(bar->maximum());
            user::hover(surface, QPoint(77, 150));
            look();
            click(design, "CancelButton");
            return dialog.result();
        });
        answerManualWidthOf2Inches(*dialogs);
        user::click(*form, "LabelsButton");
        QCOMPARE(across.value(0), (QStringList{"0@0", "1@96", "2@192", "block@96"}));
        QCOMPARE(down.value(0), (QStringList{"0@0", "1@96"}));
        QCOMPARE(across.value(1), (QStringList{"0@0", "1@154", "2@307", "mark@154", "block@154"}));
        QCOMPARE(down.value(1), (QStringList{"0@0", "1@154", "mark@77"}));
        QVERIFY(scrolls);
        // Scrolled to the bottom, inch 0 has left the left ruler; the rest stays in place.
        QCOMPARE(across.value(2), (QStringList{"0@0", "1@154", "2@307", "mark@310", "block@154"}));
        QCOMPARE(down.value(2), (QStringList{"1@154", "mark@150"}));
        QCOMPARE(across.value(3), (QStringList{"0@0", "1@154", "2@307", "mark@77", "block@154"}));
        QCOMPARE(down.value(3), (QStringList{"1@154", "mark@150"}));
        QCOMPARE(readOuts, (QStringList{"Left: 1.00", "Top: 0.50", "Left: 2.02", "Top: 0.98"}));
    }

    void anAddressAndABarcodePlacedWithTheMousePrintWhereTheyWerePlaced() {
        form->TableCVW.first();
        QList<int> counted;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            click(screen, "NewButton");
            clickRow(screen.LabelGrid, rowOf(screen.LabelGrid, "<New Label>"));
            click(screen, "rbOnlyThis");
            click(screen, "PrintButton");
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            click(shown<TChooseLabelLayout>(dialog), "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& picker = shown<TSelectLabel>(dialog);
            clickRow(picker.Grid, rowOf(picker.Grid, "Avery 5163  Shipping"));
            click(picker, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& design = user::shown<TLabelDesignScreen>(dialog);
            QTest::mouseClick(design.ToolButtons[7], Qt::LeftButton); // address block
            QTest::mouseClick(design.LabelPanel, Qt::LeftButton, {}, QPoint(48, 24));
            QTest::mouseClick(design.ToolButtons[13], Qt::LeftButton); // POSTNET
            QTest::mouseClick(design.LabelPanel, Qt::LeftButton, {}, QPoint(48, 96));
            // A counter goes one step on with each record button and starts again at the first.
            QTest::mouseClick(design.ToolButtons[2], Qt::LeftButton);
            QTest::mouseClick(design.LabelPanel, Qt::LeftButton, {}, QPoint(300, 150));
            if (auto* counter =
                    qobject_cast<layout::TGCounterLabel*>(design.LabelPanel->Objects().last()))
                for (const char* button : {"NextButton", "NextButton", "FirstButton"}) {
                    click(design, button);
                    counted << counter->CurrentNumber();
                }
            saveShot(design, "label-design-4in");
            click(design, "SaveButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            click(shown<TSelectSpecificLabels>(dialog), "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& printer = shown<TLabelPrinter>(dialog);
            (void)QTest::qWaitFor([&] { return printer.CancelButton->text() == "Ok"; }, 20000);
            click(printer, "CancelButton");
            return dialog.result();
        });
        user::click(*form, "LabelsButton");
        QCOMPARE(dialogs->dialogTitles().mid(3, 1), QStringList{"Label Design Screen"});
        QCOMPARE(counted, (QList<int>{1001, 1002, 1000}));
        QCOMPARE(storedField(home->path(), "<New Label>", "LBLWIDTH"), QString("4.000"));
        const double left = storedField(home->path(), "<New Label>", "LEFTMARG").toDouble();
        const double top = storedField(home->path(), "<New Label>", "TOPMARG").toDouble();

        // Ann's name where the block was placed, half an inch by a quarter into the label.
        QProcess text;
        text.start("pdftotext", {"-bbox", pdf, "-"});
        QVERIFY(text.waitForFinished(60000));
        const QRegularExpression ann("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>Ann<");
        const QRegularExpressionMatch word = ann.match(QString::fromUtf8(text.readAll()));
        QVERIFY(word.hasMatch());
        QVERIFY(std::abs(word.captured(1).toDouble() / 72 - (left + 0.5)) < 0.08);
        QVERIFY(std::abs(word.captured(2).toDouble() / 72 - (top + 0.25)) < 0.08);

        // The barcode's bars start half an inch in, one inch down; its first bar is a frame bar.
        QProcess render;
        const QString stem = home->filePath("page");
        render.start("pdftoppm",
                     {"-r", "96", "-f", "1", "-l", "1", "-gray", "-png", "-singlefile", pdf, stem});
        QVERIFY(render.waitForFinished(60000));
        const QImage page = QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
        QVERIFY(!page.isNull());
        const int row = int(std::lround((top + 1.0) * 96)) + 8;
        int firstBar = -1, bars = 0;
        for (int x = int((left + 0.3) * 96); x < int((left + 3.5) * 96); ++x) {
            const bool dark = qGray(page.pixel(x, row)) < 128;
            if (dark && (x == 0 || qGray(page.pixel(x - 1, row)) >= 128)) {
                if (firstBar < 0)
                    firstBar = x;
                ++bars;
            }
        }
        QVERIFY2(std::abs(firstBar - (left + 0.5) * 96) < 6, qPrintable(QString::number(firstBar)));
        QCOMPARE(bars, 32); // frame bars and five digits with the check digit
    }

    void zipCodesAreCountedOnOpeningAndPreviewedAndACancelledCountClosesTheForm() {
        form->TableCVW.last();
        const unsigned record = form->TableCVW.recordNumber();
        QStringList counts;
        QString status, previewCaption;
        int previewPages = 0;
        bool buttonsAfter = false;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& count = shown<TCountZipCodes>(dialog);
            (void)QTest::qWaitFor([&] { return count.Counted(); }, 20000);
            counts = count.Counts();
            buttonsAfter = count.PreviewButton->isVisible() && !count.CancelButton->isVisible() &&
                           !count.StatusLabel->isVisible();
            click(count, "PreviewButton");
            click(count, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& report = shown<TZipReport>(dialog);
            (void)QTest::qWaitFor([&] { return report.Finished(); }, 20000);
            status = report.StatusLabel->text();
            click(report, "CancelButton"); // it reads "Ok" now
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& preview = shown<pageout::TPreviewForm>(dialog);
            previewCaption = preview.windowTitle();
            previewPages = preview.Preview.PageCount();
            return int(platform::ResultOk);
        });
        QVERIFY(user::chooseMenuItem(*form, "CountZipCodes1Click"));
        QCOMPARE(counts, (QStringList{"02108     1", "10001     1", "", "", "K1A 0     1"}));
        QVERIFY(buttonsAfter);
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{"Finished counting. Press Print or Preview for the report"});
        QCOMPARE(status, QString("\nPreview Ready!"));
        QCOMPARE(previewCaption, QString("Preview Page 1 of 1 ( 100% )")); // at 100 %
        QCOMPARE(previewPages, 1);
        QCOMPARE(form->TableCVW.recordNumber(), record);

        // Cancel while counting asks, and a count cancelled closes the form without a report.
        dialogs->clear();
        int result = -1;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            dialog.show();
            QTimer::singleShot(0, &dialog, [&dialog] { click(dialog, "CancelButton"); });
            (void)QTest::qWaitFor([&] { return !dialog.isVisible(); }, 20000);
            result = dialog.result();
            return result;
        });
        dialogs->answerMessage(platform::MessageAnswer::Yes);
        QVERIFY(user::chooseMenuItem(*form, "CountZipCodes1Click"));
        QCOMPARE(dialogs->messageTexts(), QStringList{"Cancel Count?"});
        QCOMPARE(dialogs->messages().first().caption, QString("CANCEL"));
        QCOMPARE(result, int(platform::ResultCancel));
        QCOMPARE(dialogs->dialogTitles(), QStringList{"Count Zip Codes"});
    }

    void theStocksArtShowsFadedBehindTheLabelWhileItsToggleIsPressed() {
        LabelDefinition diskette = DefaultDefinition();
        diskette.sheet.labelWidth = diskette.sheet.labelHeight = 2.75;
        diskette.art = "av5196.bmp";
        TLabelDesignScreen design(DesignContext{});
        design.SetWorking(diskette);
        user::shown<TLabelDesignScreen>(design);
        QVERIFY(design.ShowArtButton->isEnabled() && design.ShowArtButton->isChecked());
        const QImage art = design.LabelPanel->Picture().bitmap;
        QCOMPARE(art.size(), QSize(264, 264));
        int darkest = 255;
        for (int y = 0; y < art.height(); ++y)
            for (int x = 0; x < art.width(); ++x)
                darkest = std::min(darkest, qGray(art.pixel(x, y)));
        QCOMPARE(darkest, 192); // the art's black, light grey
        saveShot(design, "label-design-art");
        click(design, "ShowArtButton");
        QVERIFY(design.LabelPanel->Picture().IsEmpty());
        QVERIFY(!design.SaveButton->isVisible()); // showing art is no change of the layout
        design.close();
    }

    void aPresortedPreviewWritesThePresortFileAndShowsItsOrder() {
        bool copiesShown = true, presortAfterOnlyCurrent = true;
        QString previewCaption;
        int pages = 0;
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            click(screen, "rbOnlyThis");
            presortAfterOnlyCurrent = screen.PresortCheck->isEnabled();
            click(screen, "rbQAll");
            click(screen, "PresortCheck");
            click(screen, "PreviewButton");
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& setup = shown<TSelectSpecificLabels>(dialog);
            copiesShown = setup.CopiesEdit->isVisible();
            click(setup, "OkButton");
            return dialog.result();
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& sorting = shown<TSortBulkMail>(dialog);
            (void)QTest::qWaitFor([&] { return sorting.finished(); }, 20000);
            return sorting.Done() ? int(platform::ResultOk) : int(platform::ResultCancel);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& printer = shown<TLabelPrinter>(dialog);
            (void)QTest::qWaitFor([&] { return !printer.Running(); }, 20000);
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& preview = shown<pageout::TPreviewForm>(dialog);
            previewCaption = preview.windowTitle();
            pages = preview.Preview.PageCount();
            return int(platform::ResultOk);
        });
        user::click(*form, "LabelsButton");
        QVERIFY(!presortAfterOnlyCurrent);
        QVERIFY(!copiesShown);
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{"Labels will print/preview in the following order:\r\n  1. 5-Digit "
                             "presort\r\n  2. 3-Digit presort\r\n  3. ADC presort"});
        QFile presort(home->filePath("PRESORT.PSL"));
        QVERIFY(presort.open(QIODevice::ReadOnly));
        QCOMPARE(presort.readAll(), QByteArray("** ADC BOSTON MA 021\r\n02108\r\n** ADC NEW YORK "
                                               "NY 100\r\n10001\r\n"));
        QCOMPARE(previewCaption.left(13), QString("Preview Page "));
        QCOMPARE(pages, 1);
    }

    void aPaperThePrinterCannotTakeIsAskedAbout() {
        // A user-defined sheet smaller than any paper the PDF printer makes.
        dialogs->answerDialog([&](QDialog& dialog) -> int {
            auto& screen = shown<TLabelSetupScreen>(dialog);
            screen.LabelTable.edit();
            screen.LabelTable.setFieldText("PAPERSIZE", "USERL");
            screen.LabelTable.setFieldText("SHEETWIDTH", "0.400");
            screen.LabelTable.setFieldText("SHEETDEPTH", "0.350");
            screen.LabelTable.post();
            click(screen, "PrintButton");
            return int(platform::ResultOk);
        });
        dialogs->answerDialog([](QDialog&) { return int(platform::ResultOk); });
        dialogs->answerMessage(platform::MessageAnswer::No);
        user::click(*form, "LabelsButton");
        QCOMPARE(dialogs->messageTexts(),
                 QStringList{"Corvane was unable to confirm that the paper size was set "
                             "to\r\n\r\n0.35\" by 0.40\"\r\n\r\n(you may have the wrong printer "
                             "selected)\r\n\r\nWould you like to try printing anyways?"});
        QCOMPARE(dialogs->messages().first().caption, QString("Warning!"));
        QVERIFY(!QFile::exists(pdf));
    }

    void theCatalogPickerStartsOnTheDefinitionsProductAndFollowsItsLists() {
        {
            TSelectLabel picker("Avery 5163  Shipping", "LJ", "AVERY", "address/shipping labels",
                                false);
            QVERIFY(picker.OpenCatalog());
            picker.show();
            QCOMPARE(picker.windowTitle(), QString("Select Label Template"));
            QCOMPARE(picker.SelectedDescription(), QString("Avery 5163  Shipping"));
            QTest::keyClick(picker.Grid, Qt::Key_Insert); // does nothing in the catalog
            QCOMPARE(picker.Grid->rowCount(), rows(picker.Grid).size());
            picker.ManufacturerList->setCurrentIndex(2); // Avery Dot Matrix: no such stock
            QVERIFY(!picker.OkButton->isEnabled());
            QVERIFY(!picker.Grid->isEnabled());
            picker.ManufacturerList->setCurrentIndex(0);
            click(picker, "EuropeanCheck");
            QVERIFY(picker.OkButton->isEnabled());
            for (int row = 0; row < picker.Grid->rowCount(); ++row)
                QCOMPARE(picker.Grid->item(row, 5)->text(), QString("8.268")); // A4 only
        }
        // A product no longer in its list leaves the last row highlighted.
        TSelectLabel missing("Avery 99999  Gone", "IJ", "AVERY", "CARD PRODUCTS", false);
        QVERIFY(missing.OpenCatalog());
        missing.show();
        QCOMPARE(missing.ProductTypeList->currentText(), QString("Card Products"));
        QCOMPARE(missing.Grid->currentRow(), missing.Grid->rowCount() - 1);
    }

private:
    QString pdf;
};

QTEST_MAIN(LabelScreensTest)
#include "label_screens_test.moc"
