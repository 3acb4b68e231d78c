#pragma once

// The Intelligent Mail barcode of the record's address: the mailer's tracking code from the
// settings, the routing code from the record's ZIP code and delivery address line. On paper
// its bars are fixed in inches, whatever its size on the surface.
#include "layout/graphic_control.h"
#include "layout/layout_enums.h"
#include "layout/symbol_encoding.h"

namespace layout {

class TGIMBarCode : public TGGraphicControl {
    Q_OBJECT
    Q_PROPERTY(QString ZipCodeField READ ZipCodeField WRITE SetZipCodeField)
    Q_PROPERTY(QString AddressField READ AddressField WRITE SetAddressField)
    Q_PROPERTY(layout::TPostNetBarCodeType RoutingType READ RoutingType WRITE SetRoutingType)

public:
    explicit TGIMBarCode(QObject* parent = nullptr);

    // The names (not descriptions) of the record fields holding the ZIP code and the delivery
    // address line.
    QString ZipCodeField() const { return zipCodeField_; }
    void SetZipCodeField(const QString& name) { zipCodeField_ = name; }
    QString AddressField() const { return addressField_; }
    void SetAddressField(const QString& name) { addressField_ = name; }
    // The routing code's digits: the ZIP code, ZIP+4, or ZIP+4 and the delivery point.
    TPostNetBarCodeType RoutingType() const { return routingType_; }
    void SetRoutingType(TPostNetBarCodeType type);

    // The bars for the current record and piece, or why there are none (no mailer settings,
    // no ZIP code).
    ImbBars Bars() const;
    // The serial number the current piece gets.
    unsigned long long Serial() const;

    // Reads the ZIP code, the address line and the record number.
    void RefreshData() override;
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
    QString zipCodeField_;
    QString addressField_;
    TPostNetBarCodeType routingType_ = pnbc11Digit;
    QString zip_;
    QString address_;
    unsigned recordNumber_ = 0;
    unsigned long long printed_ = 0;
    QAction* routingItems_[3] = {};
};

} // namespace layout
