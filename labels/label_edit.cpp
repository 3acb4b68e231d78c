#include "labels/label_edit.h"

#include "labels/paper_codes.h"
#include "labels/sheet_rules.h"
#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/whats_this.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace labels {

namespace {

const char* const shapeCodes[] = {"RR", "SR", "EL"};

} // namespace

TLabelEdit::TLabelEdit(const SheetGeometry& sheet, const QString& paperCode, const QString& shape,
                       QWidget* parent)
    : QDialog(parent), sheet_(sheet), paperCode_(paperCode), shape_(shape) {
    setObjectName("LabelEdit");
    setWindowTitle("User Defined Label Layout");
    inches_ = {sheet.labelHeight, sheet.labelWidth, sheet.horizontalPitch, sheet.verticalPitch,
               sheet.leftMargin,  sheet.topMargin,  sheet.sheetWidth,      sheet.sheetDepth};

    auto* layout = new QGridLayout(this);
    const struct {
        Measure measure;
        const char* caption;
        const char* name;
        const char* whatsThis;
    } measures[] = {
        {LabelHeight, "Label Height", "LabelHeightEdit", "The height of one label"},
        {LabelWidth, "Label Width", "LabelWidthEdit", "The width of one label"},
        {HorizontalPitch, "Horizontal Pitch", "HorizontalPitchEdit",
         "From the left edge of a label to the left edge of the next one in its row"},
        {VerticalPitch, "Vertical Pitch", "VerticalPitchEdit",
         "From the top edge of a label to the top edge of the label below"},
        {LeftMargin, "Left Margin", "LeftMarginEdit",
         "From the left edge of the sheet to the first column of labels"},
        {TopMargin, "Top Margin", "TopMarginEdit",
         "From the top edge of the sheet to the first row of labels"},
        {PaperWidth, "Paper Width", "PaperWidthEdit", "The width of the sheet as you read it"},
        {PaperHeight, "Paper Height", "PaperHeightEdit", "The height of the sheet as you read it"},
    };
    auto* validator = new QDoubleValidator(0, 9999, 3, this);
    validator->setNotation(QDoubleValidator::StandardNotation);
    validator->setLocale(QLocale::c());
    int row = 0;
    for (const auto& m : measures) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(m.name);
        edit->setValidator(validator);
        platform::GiveWhatsThis(*edit, m.whatsThis);
        auto* label = new QLabel(m.caption, this);
        label->setBuddy(edit);
        const int column = m.measure >= PaperWidth ? 2 : 0;
        const int line = m.measure >= PaperWidth ? m.measure - PaperWidth + 1 : row++;
        layout->addWidget(label, line, column);
        layout->addWidget(edit, line, column + 1);
        MeasureEdits[m.measure] = edit;
        const Measure measure = m.measure;
        connect(edit, &QLineEdit::textEdited, this, [this, measure] { typed(measure); });
        showMeasure(measure);
    }
    connect(MeasureEdits[LabelWidth], &QLineEdit::editingFinished, this,
            [this] { raisePitch(LabelWidth, HorizontalPitch); });
    connect(MeasureEdits[LabelHeight], &QLineEdit::editingFinished, this,
            [this] { raisePitch(LabelHeight, VerticalPitch); });

    AcrossEdit = new QSpinBox(this);
    AcrossEdit->setObjectName("AcrossEdit");
    AcrossEdit->setRange(1, 10);
    AcrossEdit->setValue(sheet.across);
    DownEdit = new QSpinBox(this);
    DownEdit->setObjectName("DownEdit");
    DownEdit->setRange(1, 30);
    DownEdit->setValue(sheet.down);
    auto* acrossLabel = new QLabel("# across", this);
    acrossLabel->setBuddy(AcrossEdit);
    auto* downLabel = new QLabel("# down", this);
    downLabel->setBuddy(DownEdit);
    layout->addWidget(acrossLabel, row, 0);
    layout->addWidget(AcrossEdit, row++, 1);
    layout->addWidget(downLabel, row, 0);
    layout->addWidget(DownEdit, row++, 1);

    PaperList = new QComboBox(this);
    PaperList->setObjectName("PaperList");
    for (const labels::PaperCode& paper : PaperCodes())
        PaperList->addItem(QString::fromLatin1(paper.caption));
    PaperList->setCurrentIndex(-1);
    auto* paperLabel = new QLabel("Paper size", this);
    paperLabel->setBuddy(PaperList);
    layout->addWidget(paperLabel, 0, 2);
    layout->addWidget(PaperList, 0, 3);
    connect(PaperList, &QComboBox::activated, this, &TLabelEdit::paperPicked);

    ShapeList = new QComboBox(this);
    ShapeList->setObjectName("ShapeList");
    ShapeList->addItems({"Rectangular with Rounded Edges", "Rectangular", "Round"});
    const QString code = shape.trimmed().toUpper();
    ShapeList->setCurrentIndex(code == QLatin1String("RR")   ? 0
                               : code == QLatin1String("SR") ? 1
                                                             : 2);
    auto* shapeLabel = new QLabel("Label Shape", this);
    shapeLabel->setBuddy(ShapeList);
    layout->addWidget(shapeLabel, 3, 2);
    layout->addWidget(ShapeList, 3, 3);

    auto* units = new QGroupBox(this);
    auto* unitsLayout = new QVBoxLayout(units);
    InchesRadio = new QRadioButton("Use &Inches", units);
    InchesRadio->setObjectName("InchesRadio");
    InchesRadio->setChecked(true);
    MillimetresRadio = new QRadioButton("Use &Millimeters", units);
    MillimetresRadio->setObjectName("MillimetresRadio");
    unitsLayout->addWidget(InchesRadio);
    unitsLayout->addWidget(MillimetresRadio);
    layout->addWidget(units, 4, 2, 3, 2);
    connect(MillimetresRadio, &QRadioButton::toggled, this, &TLabelEdit::unitsChanged);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    OkButton = new QPushButton("Ok", this);
    OkButton->setObjectName("OkButton");
    OkButton->setDefault(true);
    CancelButton = new QPushButton("Cancel", this);
    CancelButton->setObjectName("CancelButton");
    CancelButton->setAutoDefault(false);
    HelpButton = new QPushButton("Help", this);
    HelpButton->setObjectName("HelpButton");
    HelpButton->setAutoDefault(false);
    buttons->addWidget(OkButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(HelpButton);
    buttons->addWidget(platform::NewWhatsThisButton(this));
    layout->addLayout(buttons, row, 0, 1, 4);

    platform::GiveWhatsThisTexts(
        *this, {{"AcrossEdit", "How many labels lie side by side in a row (1 to 10)"},
                {"DownEdit", "How many rows of labels the sheet holds (1 to 30)"},
                {"PaperList", "The paper; a standard size fills in the paper width and height"},
                {"ShapeList", "The shape of the labels, shown on the design surface"},
                {"InchesRadio", "Shows and takes the measures in inches"},
                {"MillimetresRadio", "Shows and takes the measures in millimetres"},
                {"OkButton", "Checks the measures and takes them"},
                {"CancelButton", "Goes back without taking the measures"},
                {"HelpButton", "Explains the measures of a label sheet"}});
    connect(OkButton, &QPushButton::clicked, this, &TLabelEdit::okClick);
    connect(CancelButton, &QPushButton::clicked, this, [this] { done(platform::ResultCancel); });
    connect(HelpButton, &QPushButton::clicked, this, [] { platform::ShowHelpTopic(HelpTopic); });
    adjustSize(); // its size is known before it is centred
}

bool TLabelEdit::millimetres() const {
    return MillimetresRadio && MillimetresRadio->isChecked();
}

void TLabelEdit::showMeasure(Measure measure) {
    MeasureEdits[measure]->setText(millimetres()
                                       ? MillimetresText(inches_[measure] * MillimetresPerInch)
                                       : InchesText(inches_[measure], switched_));
}

void TLabelEdit::typed(Measure measure) {
    const double value = QLocale::c().toDouble(MeasureEdits[measure]->text());
    inches_[measure] = millimetres() ? value / MillimetresPerInch : value;
}

void TLabelEdit::raisePitch(Measure size, Measure pitch) {
    if (inches_[pitch] < inches_[size]) {
        inches_[pitch] = inches_[size];
        showMeasure(pitch);
    }
}

void TLabelEdit::paperPicked(int index) {
    if (index < 0 || index >= int(PaperCodes().size()))
        return;
    const labels::PaperCode& paper = PaperCodes()[std::size_t(index)];
    if (paper.width <= 0)
        return; // the user-defined sizes keep what was entered
    inches_[PaperWidth] = paper.width;
    inches_[PaperHeight] = paper.height;
    showMeasure(PaperWidth);
    showMeasure(PaperHeight);
}

void TLabelEdit::unitsChanged() {
    switched_ = true;
    for (int m = 0; m < MeasureCount; ++m)
        showMeasure(Measure(m));
}

void TLabelEdit::okClick() {
    // The rules that run when a box is left run now for the box being typed in.
    OkButton->setFocus();
    raisePitch(LabelWidth, HorizontalPitch);
    raisePitch(LabelHeight, VerticalPitch);
    SheetGeometry sheet = sheet_;
    sheet.labelHeight = RoundToThousandths(inches_[LabelHeight]);
    sheet.labelWidth = RoundToThousandths(inches_[LabelWidth]);
    sheet.horizontalPitch = RoundToThousandths(inches_[HorizontalPitch]);
    sheet.verticalPitch = RoundToThousandths(inches_[VerticalPitch]);
    sheet.leftMargin = RoundToThousandths(inches_[LeftMargin]);
    sheet.topMargin = RoundToThousandths(inches_[TopMargin]);
    sheet.sheetWidth = RoundToThousandths(inches_[PaperWidth]);
    sheet.sheetDepth = RoundToThousandths(inches_[PaperHeight]);
    sheet.across = AcrossEdit->value();
    sheet.down = DownEdit->value();
    const QString problem = SheetProblem(sheet);
    if (!problem.isEmpty()) {
        platform::ShowInfo(problem);
        return;
    }
    sheet_ = sheet;
    if (PaperList->currentIndex() >= 0)
        paperCode_ = QLatin1String(PaperCodes()[std::size_t(PaperList->currentIndex())].code);
    shape_ = QLatin1String(shapeCodes[std::max(0, ShapeList->currentIndex())]);
    done(platform::ResultOk);
}

} // namespace labels
