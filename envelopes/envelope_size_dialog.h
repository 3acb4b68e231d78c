#pragma once

#include <QDialog>

#include <optional>

class QListWidget;
class QPushButton;

namespace envelopes {

// "Envelope Size": the list of envelope sizes, the passed size selected (the first row when the
// code is not listed).
class TChooseEnvelopeLayout : public QDialog {
    Q_OBJECT
public:
    // New and Change Size, which open it, are explained on the envelope screen's page.
    static constexpr int HelpTopic = 1060;

    explicit TChooseEnvelopeLayout(int code, QWidget* parent = nullptr);

    QListWidget* SizeList = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;

    // The selected row's code; the passed code when no row is selected.
    int Code() const;

private:
    int passed_;
};

// Runs the size dialog: the chosen code after "Ok", nothing after "Cancel".
std::optional<int> ChooseEnvelopeSize(int code, QWidget* parent);

} // namespace envelopes
