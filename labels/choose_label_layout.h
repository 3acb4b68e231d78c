#pragma once

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace labels {

// "Label Layout": whether a new layout comes from the stock catalog or is entered by hand.
class TChooseLabelLayout : public QDialog {
    Q_OBJECT
public:
    explicit TChooseLabelLayout(QWidget* parent = nullptr);

    enum class Choice { Template, Manual };
    // What "Ok" chose.
    Choice choice() const;

    QRadioButton* TemplateRadio = nullptr;
    QRadioButton* ManualRadio = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
};

} // namespace labels
