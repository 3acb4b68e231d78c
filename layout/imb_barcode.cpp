#include "layout/imb_barcode.h"

#include "layout/barcode_printing.h"
#include "layout/display_resolution.h"
#include "layout/imb_code.h"

#include <QMenu>
#include <QPainter>

namespace layout {

namespace {

// What the object shows while there is no barcode: each kind of bar in turn.
constexpr std::string_view StandIn =
    "FADTFADTFADTFADTFADTFADTFADTFADTFADTFADTFADTFADTFADTFADTFADTFADTF";

} // namespace

TGIMBarCode::TGIMBarCode(QObject* parent) : TGPostalBarCode(parent) {
    const double p = DisplayPixelsPerInch();
    SetBounds({0, 0, int(kImbLength * p), int(kImbFullHeight * p)});
}

void TGIMBarCode::SetRoutingType(TPostNetBarCodeType type) {
    if (type == routingType_)
        return;
    routingType_ = type;
    Repaint();
}

unsigned long long TGIMBarCode::Serial() const {
    return serialFor(CurrentImbSettings());
}

unsigned long long TGIMBarCode::serialFor(const IntelligentMailSettings& settings) const {
    switch (settings.serialMode) {
    case ImbSerialMode::Fixed:
        return ImbFirstSerial(settings);
    case ImbSerialMode::Counted:
        return ImbFirstSerial(settings) + printed_;
    case ImbSerialMode::RecordNumber:
        return RecordNumber();
    }
    return 0;
}

ImbBars TGIMBarCode::Bars() const {
    const IntelligentMailSettings settings = CurrentImbSettings();
    if (const QString problem = ImbSettingsProblem(settings); !problem.isEmpty())
        return {{}, QStringLiteral("Intelligent Mail settings: ") + problem};
    const std::optional<std::string> routing =
        ImbRoutingCode(ZipText().toStdString(), AddressText().toStdString(), routingType_);
    if (!routing)
        return {{}, QStringLiteral("No US ZIP code to route by.")};
    return EncodeImb(ImbTrackingCode(settings, serialFor(settings)), *routing);
}

void TGIMBarCode::Paint(QPainter& painter) {
    const double scale = DisplayPixelsPerInch() * double(Zoom());
    const QSize size(int(kImbLength * scale), int(kImbFullHeight * scale));
    if (size != BoundsRect().size())
        SetBounds({BoundsRect().topLeft(), size});
    const ImbBars bars = Bars();
    const std::string_view letters = bars.letters.empty() ? StandIn : bars.letters;
    const QColor ink = bars.letters.empty() ? QColor(Qt::gray) : QColor(Qt::black);
    for (size_t i = 0; i < letters.size(); ++i) {
        const QRectF bar = ImbBarRect(letters[i], int(i));
        painter.fillRect(QRectF(bar.topLeft() * scale, bar.size() * scale), ink);
    }
}

void TGIMBarCode::PrintTo(pageout::TBasePageJob& engine, double originX, double originY) {
    const ImbBars bars = Bars();
    if (bars.letters.empty())
        return; // as the POSTNET barcode: an address it cannot route prints nothing
    const double p = DisplayPixelsPerInch();
    PrintImbBars(engine, originX + Left() / p, originY + Top() / p, bars.letters);
}

void TGIMBarCode::BuildMenu(QMenu& menu) {
    TGGraphicControl::BuildMenu(menu);
    menu.addSeparator();
    QMenu* routing = menu.addMenu(QStringLiteral("Routing Code"));
    const std::pair<const char*, TPostNetBarCodeType> entries[] = {
        {"ZIP Code", pnbc5Digit}, {"ZIP+4", pnbc9Digit}, {"ZIP+4 and Delivery Point", pnbc11Digit}};
    for (const auto& [text, type] : entries)
        routingItems_[type] = addChoice(*routing, QString::fromLatin1(text),
                                        [this, type = type] { SetRoutingType(type); });
}

void TGIMBarCode::UpdateMenuChecks() {
    for (int type = pnbc5Digit; type <= pnbc11Digit; ++type)
        if (routingItems_[type])
            routingItems_[type]->setChecked(type == routingType_);
}

} // namespace layout
