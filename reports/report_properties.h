#pragma once

#include "reports/report_paper.h"
#include "reports/report_variables.h"

#include <QDialog>
#include <QList>
#include <QRect>

class QCheckBox;
class QDoubleSpinBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace reports {

// Where the miniature of the layout dialog draws the page and the header, detail, memo and
// footer bands, at 20 pixels per inch; a band not used has no height.
struct MiniaturePage {
    QRect page;
    QRect printable;
    QList<QRect> bands; // header, detail, memo, footer
};
MiniaturePage MiniatureOf(const ReportVariables& variables, double ppi);

// The page in miniature with its margins and the bands framed and shaded as their styles say.
class TReportMiniature : public QWidget {
    Q_OBJECT
public:
    explicit TReportMiniature(QWidget* parent = nullptr);
    void Show(const ReportVariables& variables, double ppi);
    QSize sizeHint() const override;

signals:
    // A band (0 header, 1 detail, 2 memo, 3 footer) was clicked.
    void bandClicked(int band);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    ReportVariables variables_;
    MiniaturePage page_;
};

// "Report Layout": the page ("Page": orientation, size, margins) and each band's borders, line
// width and shade ("Header", "Detail", "Memo", "Footer") of a copy of the report's variables,
// shown in miniature. "Save" closes with OK and the copy in Variables(); "Cancel" keeps nothing.
class TReportProperties : public QDialog {
    Q_OBJECT
public:
    static constexpr int HelpTopic = 1078;

    explicit TReportProperties(const ReportVariables& variables, QWidget* parent = nullptr);

    // The controls of one band's tab.
    struct BandControls {
        QCheckBox* Top = nullptr;
        QCheckBox* Left = nullptr;
        QCheckBox* Bottom = nullptr;
        QCheckBox* Right = nullptr;
        QSpinBox* LineWidth = nullptr;
        QSpinBox* ShadePercent = nullptr;
        QPushButton* ShadeColor = nullptr;
    };

    QTabWidget* Tabs = nullptr;
    QRadioButton* PortraitButton = nullptr;
    QRadioButton* LandscapeButton = nullptr;
    QRadioButton* LetterButton = nullptr;
    QRadioButton* A4Button = nullptr;
    QDoubleSpinBox* LeftMargin = nullptr;
    QDoubleSpinBox* TopMargin = nullptr;
    QDoubleSpinBox* RightMargin = nullptr;
    QDoubleSpinBox* BottomMargin = nullptr;
    QList<BandControls> BandTabs; // header, detail, memo, footer
    TReportMiniature* Miniature = nullptr;
    QPushButton* DefaultsButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* HelpButton = nullptr;

    const ReportVariables& Variables() const { return variables_; }
    Paper CurrentPaper() const;
    // Letter in portrait, half-inch margins, no borders, line widths 1, no shade, white.
    void DefaultsClick();

private:
    void showValues();
    void takePage();
    void takeBand(int band);
    void chooseShadeColor(int band);
    BandStyle& style(int band);

    ReportVariables variables_;
    double ppi_;
    int showing_ = 0;
};

} // namespace reports
