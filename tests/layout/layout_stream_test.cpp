// The layout file format: records compared byte for byte with streams written out by hand,
// round trips of every class, hand-written streams, and damaged streams with their messages.
#include "surface_fixture.h"

#include "layout/barcode_objects.h"
#include "layout/image_object.h"
#include "layout/imb_barcode.h"
#include "layout/layout_file_names.h"
#include "layout/layout_stream.h"
#include "layout/multiline_labels.h"
#include "layout/object_filer.h"
#include "layout/shape_objects.h"
#include "layout/symbol_code.h"
#include "layout/text_labels.h"

#include <QBuffer>
#include <QMetaProperty>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using layout::LayoutError;
using layout::TGGraphicControl;
using layout::TGLabelObjectFiler;
using layout::TLayoutStream;
using testing_layout::SurfaceFixture;

namespace {

// --- streams written out by hand ---------------------------------------------------------

QByteArray hex(const char* digits) {
    return QByteArray::fromHex(digits); // spaces are skipped
}
QByteArray st(const QByteArray& text) {
    return char(text.size()) + text;
}
QByteArray entry(const QByteArray& name, const QByteArray& value) {
    return st(name) + value;
}
QByteArray text(const QByteArray& value) {
    return "\x06" + st(value);
}
QByteArray ident(const QByteArray& name) {
    return "\x07" + st(name);
}
QByteArray record(const QByteArray& className, const QByteArray& name, const QByteArray& body) {
    return "TPF0" + st(className) + st(name) + body + hex("00 00");
}
QByteArray list(const QByteArray& records) {
    return "\x01" + records + hex("00");
}
const QByteArray False = hex("08");
const QByteArray True = hex("09");

// Left, Top, Width, Height of an object at (10, 20), 142 by 33.
const QByteArray Bounds = entry("Left", hex("02 0a")) + entry("Top", hex("02 14")) +
                          entry("Width", hex("03 8e 00")) + entry("Height", hex("02 21"));
// Arial 10 black, no style: 10 points are 13 pixels at 96 pixels per inch.
const QByteArray DefaultFont =
    entry("Font.Color", ident("clBlack")) + entry("Font.Height", hex("02 f3")) +
    entry("Font.Name", text("Arial")) + entry("Font.Style", hex("0b 00"));
const QByteArray LabelEnd = entry("Transparent", True) + entry("BackColor", ident("clWhite"));

template <typename T> T* named(QObject* parent = nullptr) {
    auto* object = new T(parent);
    object->SetName(QStringLiteral("Component0"));
    object->SetBounds({10, 20, 142, 33});
    return object;
}

QByteArray written(const QList<const TGGraphicControl*>& objects) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    TLayoutStream().WriteList(buffer, objects);
    return buffer.data();
}

// The stored properties of an object as they read, for comparing copies.
QVariantMap storedValues(const TGGraphicControl& object) {
    QVariantMap values;
    const QMetaObject* meta = object.metaObject();
    for (int i = TGGraphicControl::staticMetaObject.propertyOffset(); i < meta->propertyCount();
         ++i) {
        const QMetaProperty property = meta->property(i);
        const QVariant value = property.read(&object);
        values[property.name()] = value.metaType() == QMetaType::fromType<layout::TLayoutFont>()
                                      ? QVariant(QString::fromUtf8([&] {
                                            QByteArray bytes;
                                            QDataStream out(&bytes, QIODevice::WriteOnly);
                                            out << value.value<layout::TLayoutFont>();
                                            return bytes.toHex();
                                        }()))
                                      : value;
        // Pens and brushes compare by their parts.
        if (value.metaType() == QMetaType::fromType<layout::TLayoutPen>()) {
            const auto pen = value.value<layout::TLayoutPen>();
            values[property.name()] = QVariantList{pen.color, pen.mode, pen.style, pen.width};
        } else if (value.metaType() == QMetaType::fromType<layout::TLayoutPicture>()) {
            values[property.name()] = value.value<layout::TLayoutPicture>().StreamData();
        } else if (value.metaType() == QMetaType::fromType<layout::TLayoutBrush>()) {
            const auto brush = value.value<layout::TLayoutBrush>();
            values[property.name()] = QVariantList{brush.color, brush.style};
        }
    }
    return values;
}

} // namespace

class LayoutStreamTest : public QObject {
    Q_OBJECT
private slots:
    void emptyListIsTwoBytes() { QCOMPARE(written({}), hex("01 00")); }

    void textLabelWithDefaultsHoldsOnlyWhatDiffers() {
        std::unique_ptr<layout::TGPLabel> label(named<layout::TGPLabel>());
        QCOMPARE(written({label.get()}),
                 list(record("TGPLabel", "Component0",
                             Bounds + entry("Caption", text("Text")) + DefaultFont + LabelEnd)));
    }

    void textLabelWithEveryPropertyChanged() {
        std::unique_ptr<layout::TGPLabel> label(named<layout::TGPLabel>());
        label->SetBounds({-200, 40000, 142, 33});
        label->SetTag(300);
        label->SetCursor(-20);
        label->SetHint(QStringLiteral("tip"));
        label->SetAlignment(layout::taCenter);
        label->SetDepthHighlight(2);
        label->SetDepthShadow(3);
        label->SetDirectionHighlight(layout::hdNone);
        label->SetDirectionShadow(layout::sdDown);
        label->SetColorHighlight(0x030201); // RGB (1, 2, 3): no name, an integer
        label->SetColorShadow(0xC0C0C0);
        const QString caption(300, QLatin1Char('x'));
        label->SetCaption(caption);
        layout::TLayoutFont font;
        font.name = QStringLiteral("Courier New");
        font.size = 12;
        font.color = 0x0000FF;
        font.pitch = layout::TLayoutFont::Fixed;
        font.bold = font.italic = true;
        label->SetFont(font);
        label->SetTransparent(false);
        label->SetBackColor(int(0x80000000u) + 15);
        const QByteArray body =
            entry("Tag", hex("03 2c 01")) + entry("Left", hex("03 38 ff")) +
            entry("Top", hex("04 40 9c 00 00")) + entry("Width", hex("03 8e 00")) +
            entry("Height", hex("02 21")) + entry("Cursor", ident("crHelp")) +
            entry("Hint", text("tip")) + entry("Alignment", ident("taCenter")) +
            entry("DepthHighlight", hex("02 02")) + entry("DepthShadow", hex("02 03")) +
            entry("DirectionHighlight", ident("hdNone")) +
            entry("DirectionShadow", ident("sdDown")) +
            entry("colorHighlight", hex("04 01 02 03 00")) +
            entry("colorShadow", ident("clSilver")) +
            entry("Caption", hex("0c 2c 01 00 00") + caption.toLatin1()) +
            entry("Font.Color", ident("clRed")) + entry("Font.Height", hex("02 f0")) +
            entry("Font.Name", text("Courier New")) + entry("Font.Pitch", ident("fpFixed")) +
            entry("Font.Style", hex("0b") + st("fsBold") + st("fsItalic") + hex("00")) +
            entry("Transparent", False) + entry("BackColor", ident("clBtnFace"));
        QCOMPARE(written({label.get()}), list(record("TGPLabel", "Component0", body)));
    }

    void classesWriteTheirOwnPropertiesInOrder_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QByteArray>("expected");
        const auto of = [](TGGraphicControl* object) {
            std::unique_ptr<TGGraphicControl> owned(object);
            return written({owned.get()});
        };

        // A data label drops its record value before it is saved: no Caption.
        auto* data = named<layout::TGPDLabel>();
        data->SetDataFieldName(QStringLiteral("FIRST"));
        data->SetDataFieldDescript(QStringLiteral("First Name"));
        data->PrepareForSave();
        QTest::newRow("data label")
            << of(data)
            << list(record("TGPDLabel", "Component0",
                           Bounds + DefaultFont + LabelEnd + entry("DataFieldName", text("FIRST")) +
                               entry("DataFieldDescript", text("First Name")) +
                               entry("LengthOfText", hex("02 00"))));

        auto* counter = named<layout::TGCounterLabel>();
        counter->SetCaption(QStringLiteral("1"));
        counter->SetTextBefore(QStringLiteral("No. "));
        counter->SetStartingnumber(1000);
        QTest::newRow("counter") << of(counter)
                                 << list(record("TGCounterLabel", "Component0",
                                                Bounds + entry("Caption", text("1")) + DefaultFont +
                                                    LabelEnd + entry("TextBefore", text("No. ")) +
                                                    entry("Startingnumber", hex("03 e8 03")) +
                                                    entry("RepeatEach", hex("02 01"))));

        auto* date = named<layout::TGDateTimeLabel>();
        date->SetCaption({});
        date->SetTimeFormat(layout::dtfTimeLong);
        QTest::newRow("date and time")
            << of(date)
            << list(record("TGDateTimeLabel", "Component0",
                           Bounds + DefaultFont + LabelEnd +
                               entry("DateFormat", ident("dtfDateShort")) +
                               entry("TimeFormat", ident("dtfTimeLong"))));

        auto* lines = named<layout::TGMultiLineLabel>();
        lines->SetItems({QStringLiteral("one"), QStringLiteral("two")});
        lines->SetWordWrap(true);
        QTest::newRow("lines")
            << of(lines)
            << list(record(
                   "TGMultiLineLabel", "Component0",
                   Bounds +
                       entry("Items.Strings", hex("01") + text("one") + text("two") + hex("00")) +
                       entry("AutoSize", False) + DefaultFont + entry("WordWrap", True)));

        auto* address = named<layout::TGDMultiLineAddressLabel>();
        address->SetItems({});
        QByteArray uses;
        for (const char* use : {"UseName", "UseTitle", "UseCompany", "UseStreet", "UseStreet2",
                                "UseCityState", "UseZip", "UsePhone", "UseCountry"})
            uses += entry(use, address->property(use).toBool() ? True : False);
        const QByteArray addressTail =
            entry("ZipOptions", ident(address->property("ZipOptions").toByteArray())) +
            entry("UpperCase", address->property("UpperCase").toBool() ? True : False);
        QTest::newRow("address block")
            << of(address)
            << list(record("TGDMultiLineAddressLabel", "Component0",
                           Bounds + entry("AutoSize", False) + DefaultFont + uses + addressTail));

        auto* postnet = named<layout::TGPostNetBarCode>();
        postnet->SetZipCodeField(QStringLiteral("ZIP"));
        postnet->SetAddressField({});
        QTest::newRow("POSTNET") << of(postnet)
                                 << list(record("TGPostNetBarCode", "Component0",
                                                Bounds + entry("ZipCodeField", text("ZIP")) +
                                                    entry("BarCodeType", ident("pnbc11Digit"))));

        auto* fim = named<layout::TGFIMBarCode>();
        const QByteArray fimType = fim->property("FIMType").toByteArray();
        QTest::newRow("FIM") << of(fim)
                             << list(record("TGFIMBarCode", "Component0",
                                            Bounds + entry("FIMType", ident(fimType))));

        auto* imb = named<layout::TGIMBarCode>();
        imb->SetZipCodeField(QStringLiteral("ZIP"));
        imb->SetAddressField(QStringLiteral("STREET"));
        imb->SetRoutingType(layout::pnbc9Digit);
        QTest::newRow("Intelligent Mail")
            << of(imb)
            << list(record("TGIMBarCode", "Component0",
                           Bounds + entry("ZipCodeField", text("ZIP")) +
                               entry("AddressField", text("STREET")) +
                               entry("RoutingType", ident("pnbc9Digit"))));

        auto* symbol = named<layout::TGSymbolCode>();
        symbol->SetText(QStringLiteral("mailto:[Email]"));
        QTest::newRow("symbol") << of(symbol)
                                << list(record("TGSymbolCode", "Component0",
                                               Bounds + entry("Symbology", ident("scQRCode")) +
                                                   entry("Text", text("mailto:[Email]"))));

        auto* line = named<layout::TGLineShape>();
        line->SetLineStyle(layout::stVertical);
        line->SetPen({0x030201, layout::pmCopy, layout::psDash, 3});
        QTest::newRow("line") << of(line)
                              << list(record("TGLineShape", "Component0",
                                             Bounds + entry("LineStyle", ident("stVertical")) +
                                                 entry("Pen.Color", hex("04 01 02 03 00")) +
                                                 entry("Pen.Style", ident("psDash")) +
                                                 entry("Pen.Width", hex("02 03"))));

        QTest::newRow("plain shape")
            << of(named<layout::TGLabelShapes>())
            << list(record("TGLabelShapes", "Component0", Bounds + entry("Transparent", False)));

        auto* shape = named<layout::TGLabelShapes>();
        shape->SetTransparent(true); // clears the brush
        shape->SetPen({0xFF0000, layout::pmXor, layout::psSolid, 1});
        shape->SetRoundPerc(40);
        shape->SetShape(layout::stRoundRect);
        QTest::newRow("rounded shape")
            << of(shape)
            << list(record(
                   "TGLabelShapes", "Component0",
                   Bounds + entry("Transparent", True) + entry("Brush.Style", ident("bsClear")) +
                       entry("Pen.Color", ident("clBlue")) + entry("Pen.Mode", ident("pmXor")) +
                       entry("RoundPerc", hex("02 28")) + entry("Shape", ident("stRoundRect"))));

        QTest::newRow("empty picture")
            << of(named<layout::TGImage>()) << list(record("TGImage", "Component0", Bounds));

        auto* image = named<layout::TGImage>();
        QImage bitmap(2, 1, QImage::Format_RGB32);
        bitmap.fill(Qt::green);
        QByteArray bmp;
        QBuffer bmpBuffer(&bmp);
        bmpBuffer.open(QIODevice::WriteOnly);
        bitmap.save(&bmpBuffer, "BMP");
        image->SetPicture({QStringLiteral("TBitmap"), bmp, bitmap});
        image->SetAutoSize(true); // clears Stretch, takes the picture's size
        const auto le32 = [](int n) {
            QByteArray bytes(4, '\0');
            qToLittleEndian(qint32(n), bytes.data());
            return bytes;
        };
        const QByteArray stored = st("TBitmap") + le32(int(bmp.size())) + bmp;
        QTest::newRow("bitmap")
            << of(image)
            << list(record("TGImage", "Component0",
                           entry("Left", hex("02 0a")) + entry("Top", hex("02 14")) +
                               entry("Width", hex("02 02")) + entry("Height", hex("02 01")) +
                               entry("AutoSize", True) +
                               entry("Picture.Data", "\x0a" + le32(int(stored.size())) + stored) +
                               entry("Stretch", False)));
    }
    void classesWriteTheirOwnPropertiesInOrder() {
        QFETCH(QByteArray, stream);
        QFETCH(QByteArray, expected);
        QCOMPARE(stream.toHex(' '), expected.toHex(' '));
    }

    void everyClassReadsBackAsItWasWritten() {
        SurfaceFixture f;
        TLayoutStream stream;
        TGLabelObjectFiler filer(stream);
        // FIM marks and dates belong on other surfaces; this one learns them for the test.
        f.surface->MakeClassKnown(QStringLiteral("TGFIMBarCode"),
                                  [] { return new layout::TGFIMBarCode; });
        f.surface->MakeClassKnown(QStringLiteral("TGDateTimeLabel"),
                                  [] { return new layout::TGDateTimeLabel; });
        auto* label = named<layout::TGPLabel>();
        label->SetAngle(90); // turned: the bounds lie upright
        label->SetBackColor(0x030201);
        label->SetCaption(QString(300, QLatin1Char('y')) + QStringLiteral("\u00e9"));
        auto* counter = named<layout::TGCounterLabel>();
        counter->SetRepeatEach(3);
        counter->SetTextAfter(QStringLiteral(" of 9"));
        auto* date = named<layout::TGDateTimeLabel>();
        date->SetDateFormat(layout::dtfDateLong);
        auto* lines = named<layout::TGDMultiLineLabel>();
        lines->SetDataFieldName(QStringLiteral("NOTES"));
        lines->SetAlignment(layout::taRightJustify);
        auto* address = named<layout::TGDMultiLineAddressLabel>();
        address->SetUsePhone(!address->UsePhone());
        address->SetZipOptions(layout::zoBeforeCountry);
        auto* postnet = named<layout::TGPostNetBarCode>();
        postnet->SetBarCodeType(layout::pnbc5Digit);
        auto* fim = named<layout::TGFIMBarCode>();
        fim->SetFIMType(layout::fimTypeC);
        auto* line = named<layout::TGLineShape>();
        line->SetPen({0x80, layout::pmNot, layout::psDot, 7});
        auto* shape = named<layout::TGLabelShapes>();
        shape->SetBrush({0x123456, layout::bsDiagCross});
        shape->SetShape(layout::stCircle);
        auto* imb = named<layout::TGIMBarCode>();
        imb->SetRoutingType(layout::pnbc5Digit);
        auto* symbol = named<layout::TGSymbolCode>();
        symbol->SetSymbology(layout::scCode128);
        symbol->SetText(QString(300, QLatin1Char('z')) + QStringLiteral("\n[Email]"));
        QList<TGGraphicControl*> originals = {label, counter, date,  lines, address, postnet,
                                              fim,   line,    shape, imb,   symbol};
        for (TGGraphicControl* object : originals) {
            object->SetName(QStringLiteral("Special%1").arg(originals.indexOf(object) + 1));
            f.surface->Adopt(object);
        }

        const QString path = f.home.filePath(QStringLiteral("BIN00001.L"));
        filer.SaveLayout(*f.surface, path);
        QObject& owner = *f.surface->Owner();
        QList<TGGraphicControl*> read;
        try {
            read = filer.LoadLayout(owner, *f.surface, path);
        } catch (const LayoutError& error) {
            QFAIL(qPrintable(error.message()));
        }
        QCOMPARE(read.size(), originals.size());
        for (int i = 0; i < read.size(); ++i) {
            QCOMPARE(read[i]->ClassName(), originals[i]->ClassName());
            QCOMPARE(storedValues(*read[i]), storedValues(*originals[i]));
            QVERIFY(read[i]->PopupMenu()); // the after-load notification ran
        }
        // Read again into the same owner, the copies get names of their own.
        QCOMPARE(read[0]->Name(), QStringLiteral("Component0"));
        const QList<TGGraphicControl*> again = filer.LoadLayout(owner, *f.surface, path);
        QCOMPARE(again[0]->Name(), QStringLiteral("Component%1").arg(read.size()));
    }

    void handWrittenStreamLoads() {
        SurfaceFixture f;
        TLayoutStream stream;
        const QByteArray body =
            entry("Left", hex("04 05 00 00 00")) + entry("Top", hex("02 06")) +
            entry("Width", hex("03 64 00")) + entry("Height", hex("02 1e")) +
            entry("OnClick", ident("Label1Click")) + entry("Cursor", ident("crCross")) +
            entry("Caption", hex("0c 05 00 00 00") + "Hello") + entry("Font.Height", hex("02 f0")) +
            entry("Font.Style", hex("0b") + st("fsUnderline") + hex("00")) +
            entry("BackColor", hex("04 01 02 03 00"));
        // A prefix byte with a child position before the class name.
        QBuffer in;
        in.setData(
            list("TPF0" + hex("f2 02 05") + st("TGPLabel") + st("Label1") + body + hex("00 00")));
        in.open(QIODevice::ReadOnly);
        const auto read =
            TGLabelObjectFiler(stream).ReadList(in, *f.surface->Owner(), *f.surface, {});
        QCOMPARE(read.size(), 1);
        auto* label = qobject_cast<layout::TGPLabel*>(read[0]);
        QVERIFY(label);
        QCOMPARE(label->Name(), QStringLiteral("Component0"));
        QCOMPARE(label->BoundsRect(), QRect(5, 6, 100, 30));
        QCOMPARE(label->Cursor(), -3);
        QCOMPARE(label->Caption(), QStringLiteral("Hello"));
        QCOMPARE(label->Font().size, 12);
        QVERIFY(label->Font().underline && !label->Font().bold);
        QCOMPARE(label->BackColor(), 0x030201);
    }

    void damagedStreamsKeepWhatWasReadAndSayWhy_data() {
        QTest::addColumn<QByteArray>("stream");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("kept");
        const QByteArray good = record("TGPLabel", "A", Bounds);
        const auto withProperty = [](const QByteArray& property) {
            return list(record("TGPLabel", "A", property));
        };
        QTest::newRow("empty file") << QByteArray() << "Stream read error" << 0;
        QTest::newRow("no list") << hex("02 00") << "Invalid property value" << 0;
        QTest::newRow("bad signature")
            << list(good + "TPF1" + st("TGPLabel") + st("B") + hex("00 00"))
            << "Invalid stream format" << 1;
        QTest::newRow("unknown class")
            << list(good + record("TGNothing", "B", {})) << "Class TGNothing not found" << 1;
        QTest::newRow("unknown property")
            << withProperty(entry("Colour", hex("02 01")))
            << "Error reading Component0.Colour: Property Colour does not exist" << 0;
        QTest::newRow("unknown font field")
            << withProperty(entry("Font.Size2", hex("02 01")))
            << "Error reading Component0.Font.Size2: Property Font.Size2 does not exist" << 0;
        QTest::newRow("bad tag") << withProperty(entry("Left", hex("0e 00")))
                                 << "Error reading Component0.Left: Invalid property value" << 0;
        QTest::newRow("text for an integer")
            << withProperty(entry("Left", text("5")))
            << "Error reading Component0.Left: Invalid property value" << 0;
        QTest::newRow("unknown enumeration name")
            << withProperty(entry("Alignment", ident("taMiddle")))
            << "Error reading Component0.Alignment: Invalid property value" << 0;
        QTest::newRow("unknown colour name")
            << withProperty(entry("BackColor", ident("clMauve")))
            << "Error reading Component0.BackColor: Invalid property value" << 0;
        QTest::newRow("cut inside a property")
            << (hex("01") + good + "TPF0" + st("TGPLabel") + st("B") + st("Caption") +
                hex("0c ff 00 00 00") + "abc")
            << "Error reading Component1.Caption: Stream read error" << 1;
        QTest::newRow("cut before the list end") << (hex("01") + good) << "Stream read error" << 1;
        QTest::newRow("child objects")
            << list("TPF0" + st("TGPLabel") + st("A") + hex("00") + "TPF0")
            << "Invalid stream format" << 0;
    }
    void damagedStreamsKeepWhatWasReadAndSayWhy() {
        QFETCH(QByteArray, stream);
        QFETCH(QString, message);
        QFETCH(int, kept);
        SurfaceFixture f;
        TLayoutStream format;
        const QString path = f.home.filePath(QStringLiteral("damaged.L"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(stream);
        file.close();
        try {
            TGLabelObjectFiler(format).LoadLayout(*f.surface->Owner(), *f.surface, path);
            QFAIL("no error");
        } catch (const LayoutError& error) {
            QCOMPARE(error.message(), message);
        }
        QCOMPARE(f.surface->Objects().size(), kept);
    }

    // Every cut of a good stream fails with an error, never a crash.
    void everyCutOfAStreamFails() {
        SurfaceFixture f;
        TLayoutStream format;
        auto* lines = named<layout::TGMultiLineLabel>();
        lines->SetItems({QStringLiteral("a"), QString(300, QLatin1Char('b'))});
        f.surface->Adopt(lines);
        const QByteArray whole = written({lines});
        for (int size = 0; size < whole.size(); ++size) {
            QBuffer in;
            in.setData(whole.left(size));
            in.open(QIODevice::ReadOnly);
            QVERIFY_THROWS_EXCEPTION(LayoutError, TGLabelObjectFiler(format).ReadList(
                                                      in, *f.surface->Owner(), *f.surface, {}));
        }
    }
    void reportFilesHoldThreeBandsAndTheSettings() {
        SurfaceFixture f;
        TLayoutStream format;
        TGLabelObjectFiler filer(format);
        layout::TGLabelPanel header(&f.window), detail(&f.window), footer(&f.window);
        footer.MakeClassKnown(QStringLiteral("TGFIMBarCode"),
                              [] { return new layout::TGFIMBarCode; });
        header.Adopt(named<layout::TGPLabel>());
        footer.Adopt(named<layout::TGFIMBarCode>());
        const QByteArray settings = hex("01 02 05 09 00");
        const QString path = f.home.filePath(QStringLiteral("BIN00001.R"));
        filer.SaveSections(header, detail, path, footer,
                           [&](QIODevice& out) { out.write(settings); });
        header.ClearObjects();
        footer.ClearObjects();
        QByteArray settingsRead;
        const auto read = filer.LoadSections(*f.surface->Owner(), header, detail, footer, path,
                                             [&](QIODevice& in) { settingsRead = in.readAll(); });
        QCOMPARE(read.size(), 2);
        QCOMPARE(header.Objects().size(), 1);
        QCOMPARE(detail.Objects().size(), 0);
        QCOMPARE(footer.Objects().first()->ClassName(), QStringLiteral("TGFIMBarCode"));
        QCOMPARE(settingsRead, settings);
    }

    void newLayoutFilesTakeTheFirstFreeNumber() {
        SurfaceFixture f; // a program folder of its own
        QDir home(f.home.path());
        QVERIFY(home.mkdir(QStringLiteral("sysdata")));
        QCOMPARE(layout::NewLayoutFileName(QStringLiteral("L")), QStringLiteral("BIN00001.L"));
        for (const char* name : {"sysdata/BIN00001.L", "sysdata/BIN00003.L"}) {
            QFile file(home.filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        QCOMPARE(layout::NewLayoutFileName(QStringLiteral("L")), QStringLiteral("BIN00002.L"));
        QCOMPARE(layout::NewLayoutFileName(QStringLiteral("E")), QStringLiteral("BIN00001.E"));
    }
};

QTEST_MAIN(LayoutStreamTest)
#include "layout_stream_test.moc"
