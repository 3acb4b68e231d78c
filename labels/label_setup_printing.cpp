// The printing part of the label setup screen: Print and Preview run the chosen definition's
// labels for the chosen records, presorted or not, through the status form.
#include "labels/label_job.h"
#include "labels/label_paper.h"
#include "labels/label_printer.h"
#include "labels/label_setup_screen.h"
#include "labels/presort.h"
#include "labels/select_specific_labels.h"
#include "labels/sort_bulk_mail.h"
#include "layout/label_panel.h"
#include "pageout/preview_form.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/printer_device.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>

#include <optional>

namespace labels {

namespace {

// Sets the surface's Printing for the run and back afterwards, however the run ends.
struct PrintingSurface {
    explicit PrintingSurface(layout::TGLabelPanel& surface) : surface_(surface) {
        surface_.SetPrinting(true);
    }
    ~PrintingSurface() { surface_.SetPrinting(false); }
    layout::TGLabelPanel& surface_;
};

} // namespace

void TLabelSetupScreen::runLabels(bool preview) {
    surface_->ClearObjects();
    if (!readHighlighted())
        return;
    if (const QString problem = SheetNotPrintable(Working); !problem.isEmpty()) {
        platform::ShowInfo(problem);
        return;
    }
    const bool presort = PresortCheck->isChecked();
    TSelectSpecificLabels pageSetup(Mask, Working.sheet, platform::SharedPrinter().printerNames(),
                                    PrinterList->currentIndex(), presort, this);
    platform::CenterOnMainForm(pageSetup);
    if (platform::CurrentDialogs().exec(pageSetup) != platform::ResultOk)
        return;
    Mask = pageSetup.Mask();
    if (pageSetup.PrinterIndex() >= 0)
        PrinterList->setCurrentIndex(pageSetup.PrinterIndex());
    LabelRun run;
    run.surface = surface_.get();
    run.addresses = &addresses_;
    run.engine = &addressEngine_;
    run.sheet = Working.sheet;
    run.mask = Mask;
    run.copies = std::max(1, pageSetup.Copies());
    run.presort = presort;
    if (const QString problem = LoadLabelLayout(*surface_, Working); !problem.isEmpty()) {
        platform::ShowInfo(problem);
        return;
    }

    selection::KeptPlace place(addresses_, addressEngine_);
    std::optional<ZipOrder> zipOrder;
    try {
        selection::RunRecords records;
        records.allRecords = rbQAll->isChecked();
        records.onlyCurrent = rbOnlyThis->isChecked();
        records.startFromCurrent = StartCurrentCheck->isChecked();
        StartLabelRun(addresses_, addressEngine_, records, place.record());
        if (presort && !PresortDone) {
            TSortBulkMail sorting(addressEngine_, this);
            platform::CenterOnMainForm(sorting);
            platform::CurrentDialogs().exec(sorting);
            sorting.run(); // a form answered without showing still presorts
            PresortDone = sorting.Done();
        }
        if (presort && !PresortDone)
            return;
        if (presort) {
            if (!ReadPresortFile(PresortFilePath(), run.presortLines)) {
                platform::ShowInfo("Unable to read " + PresortFilePath());
                return;
            }
            zipOrder.emplace(addressEngine_);
            platform::ShowInfo(PresortOrderMessage());
        }

        pageout::PageStream stream;
        TLabelPrinter status(run, preview ? &stream : nullptr, this);
        if (const QString question = SetLabelPaper(status.Job(), Working);
            !question.isEmpty() && !platform::ConfirmYesNo(question, "Warning!"))
            return;
        {
            PrintingSurface printing(*surface_);
            platform::CenterOnMainForm(status);
            platform::CurrentDialogs().exec(status);
            status.FormActivate(); // a form answered without showing still runs its job
        }
        if (preview && !status.Aborted() && !stream.isEmpty()) {
            pageout::TPreviewForm previewForm(this);
            previewForm.setWindowTitle("Preview Labels");
            previewForm.SetStream(&stream);
            previewForm.ZoomMode = pageout::TPreviewForm::PageWidth;
            previewForm.OnHelp = [] { platform::ShowHelpTopic(HelpTopic); };
            platform::CenterOnMainForm(previewForm);
            platform::CurrentDialogs().exec(previewForm);
        }
    } catch (const std::exception& error) {
        platform::ShowInfo(QString::fromLocal8Bit(error.what()));
    }
}

} // namespace labels
