#pragma once

#include "reports/report_file.h"
#include "reports/report_variables.h"

#include "layout/design_screen.h"
#include "layout/report_panel.h"

#include <QList>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace data {
class TTable;
class TXbEngine;
} // namespace data

namespace layout {
class THRuler;
}

namespace reports {

class TBandBar;

// "Report Designer": one report's page with the header, detail, memo and footer bands under an
// inch ruler, each with its caption bar and use box, the drawn bands sized by dragging the bar
// below them. The caller loads the report into the bands and hands in the variables and the
// paper text; after "Save" it takes Description(), LayoutText() and Variables() and stores the
// bands. The designer works on its own copy of the variables, so "Cancel" changes nothing.
class TReportDesigner : public layout::TDesignScreen {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1079;
    // What Save says when no band is used.
    static inline const QString NoBandsMessage =
        QStringLiteral("No report bands are selected. Please select at least one");
    // Which band is which in the lists below.
    enum Band { Header, Detail, Memo, Footer };

    explicit TReportDesigner(QWidget* parent = nullptr);

    layout::THRuler* Ruler = nullptr;
    layout::TReportPanel* HeaderPanel = nullptr;
    layout::TReportPanel* DetailPanel = nullptr;
    layout::TReportPanel* FooterPanel = nullptr;
    QLabel* MemoBand = nullptr; // the current record's memo, as the memo band prints it
    QWidget* PageArea = nullptr;
    QList<QCheckBox*> UseBoxes; // header, detail, memo, footer
    QList<TBandBar*> BandBars;  // the bars below the header, detail, memo and footer bands
    QPushButton* MemoPropertiesButton = nullptr;
    QMenu* MemoMenu = nullptr;
    QAction* MemoFontItem = nullptr;
    QAction* LeftAlignedItem = nullptr;
    QAction* CenteredItem = nullptr;
    QAction* RightAlignedItem = nullptr;
    QPushButton* ChangeLayoutButton = nullptr;
    QLabel* LayoutLabel = nullptr;
    QList<QToolButton*> ToolButtons; // in the order of the tool table

    // The three drawn bands, for the report file.
    ReportBands Bands() const { return {HeaderPanel, DetailPanel, FooterPanel}; }
    // The band of a kind; null for the memo band.
    layout::TReportPanel* Panel(Band band) const;

    // The report's variables: the page, the bands, the fonts. Setting them lays out the page.
    const ReportVariables& Variables() const { return variables_; }
    void SetVariables(const ReportVariables& variables);
    // The paper text shown beside "Change Layout" and stored with the report.
    QString LayoutText() const { return layoutText_; }
    void SetLayoutText(const QString& text);
    // The address table and its engine object whose current record the bands show.
    void SetAddresses(data::TTable* table, data::TXbEngine* engine);

    // The page as the variables and use boxes have it: band widths and heights, bars and the
    // page area's height.
    void DoLayout();
    // The page area's height: the printable height, the memo band and 100 pixels.
    int PageAreaHeight() const;
    // A drag of the bar below a drawn band by `dy` screen pixels from `startHeight`: the band
    // never goes below 0 and stops where the three bands fill the printable height.
    void DragBand(Band band, int startHeight, int dy);
    // The bar under a drawn band was let go: objects beyond the band move onto its edges.
    void BandDragEnded(Band band);
    // "Change Layout": the layout dialog on a copy of the variables, taken back on its Save.
    void ChangeLayoutClick();

protected:
    void recordMoved(bool toFirst) override;
    void FormActivate() override;
    void saveClick() override;
    void fontClick() override;

private:
    int& height(Band band);
    void chooseTool(layout::TReportPanel::TRPanelState state, QList<Band> allowed);
    void showMemo();
    void setMemoAlignment(MemoAlignment alignment);
    void memoFontClick();
    void showDefaultFont();

    ReportVariables variables_;
    QString layoutText_;
    data::TXbEngine* addressEngine_ = nullptr;
    data::TTable* addressTable_ = nullptr;
    QList<QWidget*> captionBars_;
    int laying_ = 0;
    int dragStart_ = 0; // the dragged band's height when the drag began
};

// The bar below a band: dragging it with the left button sizes the band above it.
class TBandBar : public QWidget {
    Q_OBJECT
public:
    explicit TBandBar(QWidget* parent = nullptr);

signals:
    void dragStarted();
    // The vertical distance the mouse moved since the press, in screen pixels.
    void dragged(int dy);
    void dragEnded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int startY_ = 0;
    bool dragging_ = false;
};

} // namespace reports
