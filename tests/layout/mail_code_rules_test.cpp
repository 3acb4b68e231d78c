// The Intelligent Mail barcode and the symbols as plain rules: the published examples, the
// routing code of an address, the mailer's settings, the modules' place in a box, and which
// labels are too narrow for a postal barcode.
#include "layout/barcode_width_rule.h"
#include "layout/imb_code.h"
#include "layout/symbol_encoding.h"

#include "platform/settings_file.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace layout;

namespace {

IntelligentMailSettings mailer(const char* barcodeId, const char* serviceType, const char* mailerId,
                               const char* serial) {
    IntelligentMailSettings s;
    s.barcodeId = QString::fromLatin1(barcodeId);
    s.serviceType = QString::fromLatin1(serviceType);
    s.mailerId = QString::fromLatin1(mailerId);
    s.serialNumber = QString::fromLatin1(serial);
    return s;
}

} // namespace

TEST(IntelligentMail, PublishedExamplesGiveTheirBars) {
    // The four examples the postal service publishes with the barcode (one tracking code, each
    // kind of routing code), and one made by the postal service's own online encoder.
    const struct {
        std::string tracking, routing, bars;
    } cases[] = {
        {"01234567094987654321", "",
         "ATTFATTDTTADTAATTDTDTATTDAFDDFADFDFTFFFFFTATFAAAATDFFTDAADFTFDTDT"},
        {"01234567094987654321", "01234",
         "DTTAFADDTTFTDTFTFDTDDADADAFADFATDDFTAAAFDTTADFAAATDFDTDFADDDTDFFT"},
        {"01234567094987654321", "012345678",
         "ADFTTAFDTTTTFATTADTAAATFTFTATDAAAFDDADATATDTDTTDFDTDATADADTDFFTFA"},
        {"01234567094987654321", "01234567891",
         "AADTFFDFTDADTAADAATFDTDDAAADDTDTTDAFADADDDTFFFDDTTTADFAAADFTDAADA"},
        {ImbTrackingCode(mailer("23", "270", "592831", "482031240"), 482031240), "96713024817",
         "DDADATADTAATDTTTDFDTTFTFFADTFTDFTATAAFTTFATDAATATDATATFADAADDTFDT"},
    };
    for (const auto& c : cases) {
        const ImbBars bars = EncodeImb(c.tracking, c.routing);
        EXPECT_TRUE(bars.error.isEmpty()) << bars.error.toStdString();
        EXPECT_EQ(bars.letters, c.bars) << c.tracking << "-" << c.routing;
    }
    // 65 bars at 22 an inch stay within the published overall length of 2.667 to 3.225 inches.
    EXPECT_GT(kImbLength, 2.667);
    EXPECT_LT(kImbLength, 3.225);
}

TEST(IntelligentMail, CodesThatMakeNoBarcode) {
    const struct {
        const char* tracking;
        const char* routing;
        const char* error;
    } cases[] = {
        {"0123456709498765432", "", "The tracking code is 20 digits."},
        {"0123456709498765432A", "", "The tracking code is 20 digits."},
        {"05234567094987654321", "", "The second digit of the barcode identifier is 0 to 4."},
        {"01234567094987654321", "123", "The routing code is 0, 5, 9 or 11 digits."},
        {"01234567094987654321", "1234567890", "The routing code is 0, 5, 9 or 11 digits."},
        {"01234567094987654321", "1234-", "The routing code is 0, 5, 9 or 11 digits."},
    };
    for (const auto& c : cases) {
        const ImbBars bars = EncodeImb(c.tracking, c.routing);
        EXPECT_TRUE(bars.letters.empty()) << c.tracking;
        EXPECT_EQ(bars.error.toStdString(), c.error) << c.tracking << "-" << c.routing;
    }
}

TEST(IntelligentMail, RoutingCodeOfAnAddress) {
    const struct {
        const char* zip;
        const char* address;
        TPostNetBarCodeType type;
        std::optional<std::string> routing;
    } cases[] = {
        {"12345-6789", "123 MAIN ST", pnbc11Digit, "12345678923"},
        {"12345-6789", "123 1/2 MAIN ST", pnbc11Digit, "12345678923"}, // POSTNET's rules
        {"123456789", "PO BOX 45", pnbc11Digit, "12345678945"},
        {"12345-6789", "", pnbc11Digit, "12345678999"}, // no house number
        {"12345-6789", "123 MAIN ST", pnbc9Digit, "123456789"},
        {"12345-6789", "123 MAIN ST", pnbc5Digit, "12345"},
        {"12345", "123 MAIN ST", pnbc11Digit, "12345"}, // a delivery point needs ZIP+4
        {"12345-678", "", pnbc9Digit, "12345"},
        {"12345-67890", "", pnbc9Digit, "123456789"},
        {"1234", "123 MAIN ST", pnbc11Digit, std::nullopt},
        {"1234A", "", pnbc5Digit, std::nullopt},
        {"K1A 0B1", "", pnbc5Digit, std::nullopt},
        {"", "", pnbc5Digit, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ImbRoutingCode(c.zip, c.address, c.type), c.routing) << c.zip << " " << c.type;
}

TEST(IntelligentMail, SettingsMakeTheTrackingCode) {
    const struct {
        IntelligentMailSettings settings;
        unsigned long long serial;
        const char* tracking; // empty when the settings have a problem
        const char* problem;
    } cases[] = {
        {mailer("00", "700", "123456", "1"), 1, "00700123456000000001", ""},
        {mailer("14", "040", "912345678", "42"), 42, "14040912345678000042", ""},
        // A serial grown past its digits keeps its last ones.
        {mailer("00", "700", "912345678", "1"), 1234567, "00700912345678234567", ""},
        {mailer("00", "700", "123456", ""), 0, "00700123456000000000", ""},
        {mailer("05", "700", "123456", "1"), 1, "",
         "The barcode identifier is two digits, the second 0 to 4."},
        {mailer("0", "700", "123456", "1"), 1, "",
         "The barcode identifier is two digits, the second 0 to 4."},
        {mailer("00", "70", "123456", "1"), 1, "", "The service type is three digits."},
        {mailer("00", "700", "12345", "1"), 1, "", "The mailer ID is 6 or 9 digits."},
        {mailer("00", "700", "", "1"), 1, "", "The mailer ID is 6 or 9 digits."},
        {mailer("00", "700", "12345678x", "1"), 1, "", "The mailer ID is 6 or 9 digits."},
        {mailer("00", "700", "912345678", "1234567"), 1, "",
         "The serial number is at most 6 digits beside a 9-digit mailer ID."},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ImbSettingsProblem(c.settings).toStdString(), c.problem) << c.tracking;
        if (*c.tracking) {
            EXPECT_EQ(ImbTrackingCode(c.settings, c.serial), c.tracking);
        }
    }
}

TEST(IntelligentMail, SettingsKeepTheirPlaceInTheSettingsFile) {
    QTemporaryDir dir;
    platform::SettingsFile file(dir.filePath(QStringLiteral("CORVAN.ini")));
    IntelligentMailSettings s = mailer("20", "270", "912345678", "000042");
    s.serialMode = ImbSerialMode::RecordNumber;
    ASSERT_TRUE(s.write(file));
    const IntelligentMailSettings back = IntelligentMailSettings::read(file);
    EXPECT_EQ(back.barcodeId, "20");
    EXPECT_EQ(back.serviceType, "270");
    EXPECT_EQ(back.mailerId, "912345678");
    EXPECT_EQ(back.serialNumber, "000042");
    EXPECT_EQ(back.serialMode, ImbSerialMode::RecordNumber);
    // A mode the program does not know reads as the default.
    file.writeInteger(QStringLiteral("Intelligent Mail"), QStringLiteral("SerialMode"), 7);
    EXPECT_EQ(IntelligentMailSettings::read(file).serialMode, ImbSerialMode::Counted);
}

TEST(Symbols, ModulesFillTheBoxWithTheirQuietZone) {
    const SymbolMatrix qr = EncodeSymbol(scQRCode, QStringLiteral("hello"));
    ASSERT_FALSE(qr.Empty()) << qr.error.toStdString();
    EXPECT_EQ(qr.rows, 21);
    EXPECT_EQ(qr.columns, 21);
    // A box twice as wide as high: square modules, centred, four modules of quiet zone.
    const QRectF box(1, 1, 2, 1);
    const double module = 1.0 / (21 + 8);
    double area = 0;
    QRectF inked;
    for (const QRectF& rect : qr.Rects(box)) {
        EXPECT_NEAR(rect.height(), module, 1e-9);
        area += rect.width() * rect.height();
        inked = inked.isNull() ? rect : inked.united(rect);
    }
    const long darkModules = std::count(qr.dark.begin(), qr.dark.end(), true);
    EXPECT_NEAR(area, darkModules * module * module, 1e-9);
    // The finder patterns reach every edge of the symbol.
    EXPECT_NEAR(inked.left(), 2 - 21 * module / 2, 1e-9);
    EXPECT_NEAR(inked.top(), 1 + 4 * module, 1e-9);
    EXPECT_NEAR(inked.width(), 21 * module, 1e-9);

    const SymbolMatrix code128 = EncodeSymbol(scCode128, QStringLiteral("ABC-123"));
    ASSERT_FALSE(code128.Empty());
    EXPECT_TRUE(code128.linear);
    const QList<QRectF> bars = code128.Rects(QRectF(0, 0, 2, 0.5));
    const double bar = 2.0 / (code128.columns + 20);
    EXPECT_NEAR(bars.first().left(), 10 * bar, 1e-9);
    EXPECT_NEAR(bars.last().right(), 2 - 10 * bar, 1e-9);
    for (const QRectF& rect : bars) {
        EXPECT_EQ(rect.top(), 0.0);
        EXPECT_EQ(rect.height(), 0.5);
    }

    const SymbolMatrix matrix = EncodeSymbol(scDataMatrix, QStringLiteral("hello world"));
    EXPECT_EQ(matrix.rows, matrix.columns); // square, as the object is
}

TEST(Symbols, TextsThatMakeNoSymbol) {
    const struct {
        TSymbolCodeType type;
        QString text;
    } cases[] = {
        {scQRCode, QString()},
        {scCode128, QStringLiteral("\u03a9mega")}, // Code 128 holds Latin-1 only
        {scDataMatrix, QString(4000, u'x')},
        {scQRCode, QString(8000, u'x')},
    };
    for (const auto& c : cases) {
        const SymbolMatrix matrix = EncodeSymbol(c.type, c.text);
        EXPECT_TRUE(matrix.Empty()) << SymbolName(c.type).toStdString();
        EXPECT_FALSE(matrix.error.isEmpty());
        EXPECT_TRUE(matrix.Rects(QRectF(0, 0, 1, 1)).isEmpty());
    }
}

TEST(BarcodeWidthRule, LabelsTooNarrowRefuseTheTool) {
    const QString postnet = QStringLiteral(
        "This label is not wide enough for a \rpostnet barcode. At least 2.85 inches are needed");
    const QString imb =
        QStringLiteral("This label is not wide enough for an \rIntelligent Mail barcode. At "
                       "least 3 inches are needed");
    const struct {
        TLPanelState tool;
        double width;
        QString refusal;
    } cases[] = {
        {TLPanelState::psPostNetBarCode, 2.625, postnet},
        {TLPanelState::psPostNetBarCode, 2.85, {}},
        {TLPanelState::psPostNetBarCode, 4, {}},
        {TLPanelState::psIMBarCode, 2.85, imb},
        {TLPanelState::psIMBarCode, 3, {}},
        {TLPanelState::psSymbolCode, 1, {}},
        {TLPanelState::psLabel, 1, {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NarrowLabelRefusal(c.tool, c.width), c.refusal) << int(c.tool) << c.width;
}
