#pragma once

// The Intelligent Mail barcode of the record's address: the mailer's tracking code from the
// settings, the routing code from the record's ZIP code and delivery address line. On paper
// its bars are fixed in inches, whatever its size on the surface.
#include "layout/barcode_objects.h"
#include "layout/imb_code.h"
#include "layout/symbol_encoding.h"

namespace layout {

class TGIMBarCode : public TGPostalBarCode {
    Q_OBJECT
    Q_PROPERTY(layout::TPostNetBarCodeType RoutingType READ RoutingType WRITE SetRoutingType)

public:
    explicit TGIMBarCode(QObject* parent = nullptr);

    // The routing code's digits: the ZIP code, ZIP+4, or ZIP+4 and the delivery point.
    TPostNetBarCodeType RoutingType() const { return routingType_; }
    void SetRoutingType(TPostNetBarCodeType type);

    // The bars for the current record and piece, or why there are none (no mailer settings,
    // no ZIP code).
    ImbBars Bars() const;
    // The serial number the current piece gets.
    unsigned long long Serial() const;

    // The counted serial number moves on one piece; ResetCounter starts it again.
    void AfterItemPrinted() override { ++printed_; }
    void ResetCounter() override { printed_ = 0; }
    // The bars as they will print, the object kept at their size; grey stand-in bars while
    // there is no barcode.
    void Paint(QPainter& painter) override;
    void PrintTo(pageout::TBasePageJob& engine, double originX, double originY) override;
    void UpdateMenuChecks() override;

protected:
    void BuildMenu(QMenu& menu) override;

private:
    unsigned long long serialFor(const IntelligentMailSettings& settings) const;

    TPostNetBarCodeType routingType_ = pnbc11Digit;
    unsigned long long printed_ = 0;
    QAction* routingItems_[3] = {};
};

} // namespace layout
