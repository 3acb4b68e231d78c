#pragma once

// A status form for runs that draw record after record: the run goes to the printer ("Print
// Status", whose "Cancel" asks before the job is aborted) or into a page stream for the preview
// ("Preview Status", whose "Stop" ends the run before the next record), and the form says how
// it ended. The drawing asks the stop flag between records; the window's events run there.
#include "pageout/print_status_form.h"

#include <QString>

#include <functional>

namespace pageout {

class TStoppableStatusForm : public TPrintStatusForm {
    Q_OBJECT
public:
    // The drawing gets the job and the stop flag it tests before each record.
    using Drawing = std::function<void(TBasePageJob& job, const std::function<bool()>& stopped)>;

    // What the form asks and says; "%p" in a status stands for the page.
    struct Texts {
        std::function<bool()> confirmCancel; // asked when the user cancels a print run
        QString previewCanceled;
        QString printCanceled;
        QString previewReady;
        QString printCompleted;
    };

    // For a preview `stream` receives the pages; the caller keeps it.
    TStoppableStatusForm(Drawing drawing, PageStream* stream, Texts texts,
                         QWidget* parent = nullptr);

    bool Stopped() const { return stopped_; }
    bool Aborted() { return Job().Aborted(); }
    // The status shown once the run ended.
    QString FinalMessage();

private:
    Drawing drawing_;
    Texts texts_;
    bool stopped_ = false;
};

} // namespace pageout
