#include "envelopes/envelope_run.h"

#include "envelopes/envelope_store.h"

#include "data/table_object.h"
#include "layout/envelope_panel.h"
#include "layout/layout_format.h"
#include "pageout/page_job.h"
#include "platform/dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace envelopes {

bool LoadEnvelopeLayout(layout::TEnvelopePanel& surface, const QString& binary) {
    surface.ClearObjects();
    const QString path = binary.trimmed().isEmpty() ? QString() : LayoutPath(binary.trimmed());
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        platform::ShowInfo(LayoutRemovedMessage);
        return false;
    }
    try {
        surface.LoadFromFile(path);
    } catch (const layout::LayoutError& error) {
        surface.ClearObjects();
        platform::ShowInfo(QStringLiteral("The envelope layout %1 cannot be read: %2")
                               .arg(QDir::toNativeSeparators(path), error.message()));
        return false;
    }
    return true;
}

void PrepareEnvelopeStatus(pageout::TBasePageJob& job) {
    job.StatusFormat = QStringLiteral("Printing Page %p\r%0\r%1");
    job.StatusText << QString() << QString();
}

namespace {

// The surface prints for the loop only, however the loop ends.
struct PrintingFlag {
    layout::TEnvelopePanel& surface;
    explicit PrintingFlag(layout::TEnvelopePanel& s) : surface(s) { surface.SetPrinting(true); }
    ~PrintingFlag() { surface.SetPrinting(false); }
};

} // namespace

int PrintEnvelopes(pageout::TBasePageJob& job, layout::TEnvelopePanel& surface,
                   data::TTable& addresses, const EnvelopeRun& run) {
    job.SetMarginLeft(0);
    job.SetMarginTop(0);
    const double pageWidth = job.PageWidth();
    const double pageHeight = job.PageHeight();
    const QPointF offset = EnvelopeOffsets(run.envelope.width(), run.envelope.height(), pageWidth,
                                           pageHeight, run.feed);
    surface.SetRecordSource(&addresses);
    // Counted serial numbers of Intelligent Mail barcodes start afresh with every run.
    surface.ResetCounter();
    PrintingFlag printing(surface);
    int printed = 0;
    while (!addresses.eof() && !(run.stopRequested && run.stopRequested())) {
        if (printed > 0)
            job.StartNewPage();
        if (run.preview) {
            job.SelectPen(Qt::red, pageout::PenStyle::Dot, -1);
            job.SelectBrush(Qt::white, pageout::BrushStyle::Clear);
            job.DrawRectangle(job.UnprintableLeft(), job.UnprintableTop(),
                              pageWidth - job.UnprintableRight(),
                              pageHeight - job.UnprintableBottom());
            job.SelectPen(Qt::black, pageout::PenStyle::Solid, -1);
        }
        surface.RefreshDataValues();
        surface.PrintObjects(job, offset.x(), offset.y());
        surface.AfterItemPrinted();
        ++printed;
        if (run.afterEnvelope)
            run.afterEnvelope(printed);
        if (run.onlyCurrent)
            break;
        addresses.next();
        QCoreApplication::processEvents();
    }
    return printed;
}

} // namespace envelopes
