#pragma once

#include "layout/design_screen.h"
#include "layout/envelope_panel.h"

#include <QSizeF>

class QPushButton;
class QToolButton;

namespace envelopes {

// "Envelope Design Screen": the envelope's layout on a surface of its real size, with the
// envelope tools (the FIM, the Intelligent Mail barcode and the symbol codes among them), the
// outline of what the printer can reach, and "Change Size". The envelope screen hands in the
// description, the size code and the printer's page, loads the layout into EnvelopePanel
// before showing it, and stores both after "Save".
class TEnvelopeDesignScreen : public layout::TDesignScreen {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1061;
    // The description a new definition starts with.
    static inline const QString NewDescription = QStringLiteral("<New envelope>");

    explicit TEnvelopeDesignScreen(QWidget* parent = nullptr);

    layout::TEnvelopePanel* EnvelopePanel = nullptr;
    QToolButton* ShowPrinterMarginsButton = nullptr;
    QPushButton* ChangeSizeButton = nullptr;
    QList<QToolButton*> ToolButtons; // in the order of the panel's tools

    // The size code (the list of the size dialog) and its envelope in inches.
    int Code() const { return code_; }
    void SetCode(int code);
    QSizeF EnvelopeInches() const { return size_; }
    // The printer's page and unprintable strips in screen pixels, for the outline.
    void SetPrinterPage(const layout::TEnvelopePanel::PrinterPage& page);
    // The address table and its engine object whose records the data objects show.
    void SetAddresses(data::TTable* table, data::TXbEngine* engine);

    // The surface at the envelope's size in screen pixels at 100 % zoom (the zoom stays).
    void SizeSurface();
    // "Change Size": the size dialog; on "Ok" the surface takes the new size and objects
    // beyond it are pulled back inside.
    void ChangeSizeClick();

protected:
    void FormActivate() override;
    void recordMoved(bool toFirst) override;

private:
    int code_ = 20;
    QSizeF size_;
};

} // namespace envelopes
