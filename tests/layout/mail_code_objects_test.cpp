// The Intelligent Mail barcode and the symbol code on a label surface: placed with their
// tools, reading the record, printing where they lie, and refused by labels too narrow.
#include "address_table.h"
#include "imb_reading.h"
#include "surface_fixture.h"

#include "layout/barcode_objects.h"
#include "layout/barcode_width_rule.h"
#include "layout/display_resolution.h"
#include "layout/imb_barcode.h"
#include "layout/imb_code.h"
#include "layout/record_fields.h"
#include "layout/symbol_code.h"
#include "layout/symbol_code_dialog.h"

#include "platform/scripted_dialogs.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

using layout::TGIMBarCode;
using layout::TGSymbolCode;
using testing_layout::AddressTable;
using testing_layout::SurfaceFixture;

namespace {

QImage printed(layout::TGBasePanel& surface, double dpi) {
    return testing_layout::PrintedPage(surface, dpi, 0.5, 0.25);
}

// The Intelligent Mail bars whose tracker middle lies on row `y`, as F, A, D and T.
std::string barsAt(const QImage& image, int y) {
    return testing_layout::ImbLettersInRow(image, y, 600);
}

layout::IntelligentMailSettings mailer(layout::ImbSerialMode mode) {
    layout::IntelligentMailSettings s;
    s.barcodeId = QStringLiteral("00");
    s.serviceType = QStringLiteral("700");
    s.mailerId = QStringLiteral("123456");
    s.serialNumber = QStringLiteral("7");
    s.serialMode = mode;
    return s;
}

// What a barcode reader finds in an image; nothing when no reader is installed.
std::optional<QString> decoded(const QImage& image, const QString& folder) {
    const QString reader = QStandardPaths::findExecutable(QStringLiteral("zbarimg"));
    if (reader.isEmpty())
        return std::nullopt;
    const QString png = folder + QStringLiteral("/symbol.png");
    image.save(png);
    QProcess process;
    process.start(reader, {QStringLiteral("--raw"), QStringLiteral("-q"), png});
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

class MailCodeObjectsTest : public QObject {
    Q_OBJECT
private slots:
    void cleanup() { layout::InstallImbSettings({}); }

    void intelligentMailReadsTheRecordAndPrintsAtItsPlace() {
        SurfaceFixture f;
        QVERIFY(f.ready);
        layout::ImbSerialMode mode = layout::ImbSerialMode::Counted;
        layout::InstallImbSettings([&mode] { return mailer(mode); });
        AddressTable addresses(f.home.path());
        QVERIFY(addresses.opened);
        addresses.add({{"ZIP", "12345-6789"}, {"STREET", "123 1/2 Main St"}});
        f.surface->SetRecordSource(&addresses.table);
        f.surface->SetPanelState(layout::TLPanelState::psIMBarCode);
        auto* barcode = qobject_cast<TGIMBarCode*>(
            f.surface->CreateObjectAt(layout::Edges::Of({48, 48, 10, 10})));
        QVERIFY(barcode);
        QCOMPARE(barcode->ZipCodeField(), QStringLiteral("ZIP"));
        QCOMPARE(barcode->AddressField(), QStringLiteral("STREET"));
        QCOMPARE(barcode->RoutingType(), layout::pnbc11Digit);
        const std::string expected =
            layout::EncodeImb("00700123456000000007", "12345678923").letters;
        QCOMPARE(barcode->Bars().letters, expected);

        // On screen the object is as long and high as its bars.
        f.surface->repaint();
        const double p = layout::DisplayPixelsPerInch();
        QCOMPARE(barcode->Width(), int(layout::kImbLength * p));
        QCOMPARE(barcode->Height(), int(layout::kImbFullHeight * p));

        // On paper the bars start at the object's place, 65 of them, 22 an inch.
        const double dpi = 600;
        const double x0 = 0.5 + 48 / p, y0 = 0.25 + 48 / p;
        const QImage page = printed(*f.surface, dpi);
        const int trackerRow = qRound((y0 + layout::kImbFullHeight / 2) * dpi);
        QCOMPARE(barsAt(page, trackerRow), expected);
        int first = 0;
        while (!testing_layout::DarkPixel(page, first, trackerRow))
            ++first;
        QVERIFY(std::abs(first - x0 * dpi) <= 1.5);

        // Each piece of a run counts the serial number on; a new run starts again.
        barcode->AfterItemPrinted();
        QCOMPARE(barcode->Serial(), 8ull);
        barcode->ResetCounter();
        QCOMPARE(barcode->Serial(), 7ull);
        mode = layout::ImbSerialMode::Fixed;
        barcode->AfterItemPrinted();
        QCOMPARE(barcode->Serial(), 7ull);
        mode = layout::ImbSerialMode::RecordNumber;
        addresses.add({{"ZIP", "12345"}});
        f.surface->RefreshDataValues();
        QCOMPARE(barcode->Serial(), 2ull);
        QCOMPARE(barcode->Bars().letters,
                 layout::EncodeImb("00700123456000000002", "12345").letters);

        // Without a mailer ID, or with a foreign postcode, nothing prints.
        addresses.add({{"ZIP", "K1A 0B1"}});
        f.surface->RefreshDataValues();
        QCOMPARE(barcode->Bars().error, QStringLiteral("No US ZIP code to route by."));
        QCOMPARE(barsAt(printed(*f.surface, dpi), trackerRow), std::string());
        layout::InstallImbSettings([] { return layout::IntelligentMailSettings(); });
        QCOMPARE(barcode->Bars().error,
                 QStringLiteral("Intelligent Mail settings: The mailer ID is 6 or 9 digits."));
    }

    void intelligentMailRoutingFromTheMenu() {
        SurfaceFixture f;
        QVERIFY(f.ready);
        auto* barcode = new TGIMBarCode;
        barcode->Loaded();
        f.surface->AddObject(barcode, layout::Edges::Of({20, 40, 10, 10}));
        f.surface->repaint();
        f.click({30, 45}, Qt::RightButton);
        const QStringList entries = f.menuEntries();
        QCOMPARE(entries.mid(entries.indexOf(QStringLiteral("Center Horizontally")) + 1),
                 QStringList({"-", "Routing Code"}));
        // The mouse rests on "Routing Code" until its entries open.
        QMenu* menu = f.openMenu();
        QAction* routing = menu->actions().at(entries.indexOf(QStringLiteral("Routing Code")));
        QTest::mouseMove(menu, menu->actionGeometry(routing).center());
        QTRY_VERIFY(f.openMenu() != menu);
        QCOMPARE(f.menuEntries(), QStringList({"ZIP Code", "ZIP+4", "ZIP+4 and Delivery Point"}));
        QVERIFY(f.openMenu()->actions().at(2)->isChecked());
        const int changes = f.changes;
        QVERIFY(f.pick(QStringLiteral("ZIP+4")));
        QCOMPARE(barcode->RoutingType(), layout::pnbc9Digit);
        QVERIFY(f.changes > changes);
    }

    void symbolCodeCarriesTheRecordsFields() {
        SurfaceFixture f;
        QVERIFY(f.ready);
        platform::ScriptedDialogs dialogs;
        AddressTable addresses(f.home.path());
        QVERIFY(addresses.opened);
        addresses.add({{"EMAIL", "jane@example.com"}, {"FNAME", "Jane"}});
        f.surface->SetRecordSource(&addresses.table);

        // The user types the start of the text and puts the field in from the list.
        dialogs.answerDialog([](QDialog& dialog) {
            auto& code = static_cast<layout::TGetSymbolCode&>(dialog);
            QTest::keyClicks(code.CodeText, QStringLiteral("mailto:"));
            code.FieldList->setCurrentText(QStringLiteral("Email"));
            QTest::mouseClick(code.InsertFieldButton, Qt::LeftButton);
            QTest::mouseClick(code.buttons.OKButton, Qt::LeftButton);
            return dialog.result();
        });
        f.surface->SetPanelState(layout::TLPanelState::psSymbolCode);
        auto* symbol = qobject_cast<TGSymbolCode*>(
            f.surface->CreateObjectAt(layout::Edges::Of({40, 40, 10, 10})));
        QVERIFY(symbol);
        QCOMPARE(dialogs.dialogTitles(), QStringList{"Symbol Code"});
        QCOMPARE(symbol->Text(), QStringLiteral("mailto:[Email]"));
        QCOMPARE(symbol->Symbology(), layout::scQRCode);
        const int inch = int(layout::DisplayPixelsPerInch());
        QCOMPARE(symbol->BoundsRect().size(), QSize(inch, inch));

        // The surface shows the record's values, or the marks while it shows descriptions;
        // the printed label has the values.
        QCOMPARE(symbol->ShownText(), QStringLiteral("mailto:jane@example.com"));
        f.surface->SetDisplayDataValues(false);
        f.surface->RefreshDataValues();
        QCOMPARE(symbol->ShownText(), QStringLiteral("mailto:[Email]"));
        f.surface->SetPrinting(true);
        f.surface->RefreshDataValues();
        QCOMPARE(symbol->ShownText(), QStringLiteral("mailto:jane@example.com"));
        const QImage page = printed(*f.surface, 300);
        f.surface->SetPrinting(false);
        const std::optional<QString> read = decoded(page, f.home.path());
        if (!read)
            QSKIP("zbarimg is not installed");
        QCOMPARE(*read, QStringLiteral("mailto:jane@example.com\n"));

        // A record without the field gives no symbol and prints nothing.
        addresses.add({{"FNAME", "John"}});
        symbol->SetText(QStringLiteral("[Email]"));
        f.surface->SetPrinting(true);
        f.surface->RefreshDataValues();
        QVERIFY(symbol->Matrix().Empty());
        QCOMPARE(decoded(printed(*f.surface, 300), f.home.path()).value_or(QStringLiteral("?")),
                 QString());
        f.surface->SetPrinting(false);
    }

    void fieldMarksTakeDescriptionsOrNames() {
        QTemporaryDir home;
        AddressTable addresses(home.path());
        QVERIFY(addresses.opened);
        addresses.add({{"EMAIL", "jane@example.com"}, {"FNAME", "Jane"}, {"LNAME", "Doe"}});
        const struct {
            const char* text;
            const char* filled;
        } cases[] = {
            {"mailto:[Email]", "mailto:jane@example.com"},
            {"[First Name] [Last Name]", "Jane Doe"},
            {"[EMAIL] [lname]", "jane@example.com Doe"}, // the fields' own names
            {"[[Email]]", "[jane@example.com]"},
            {"[Nothing] [] ][ [Email", "[Nothing] [] ][ [Email"},
            {"[Address 1]", ""},
        };
        for (const auto& c : cases)
            QCOMPARE(layout::FillFieldMarks(QString::fromLatin1(c.text), addresses.table),
                     QString::fromLatin1(c.filled));
    }

    void symbolDialogOffersAVCardAndTheKinds() {
        platform::ScriptedDialogs dialogs;
        layout::TGetSymbolCode dialog(layout::scDataMatrix, QStringLiteral("old"),
                                      {QStringLiteral("Email")});
        QCOMPARE(dialog.SymbologyCombo->currentText(), QStringLiteral("Data Matrix"));
        QTest::mouseClick(dialog.VCardButton, Qt::LeftButton);
        QVERIFY(dialog.Text().startsWith(QStringLiteral("BEGIN:VCARD\nVERSION:3.0\n")));
        QVERIFY(dialog.Text().contains(QStringLiteral("EMAIL:[Email]\n")));
        dialog.SymbologyCombo->setCurrentIndex(2);
        QCOMPARE(dialog.Symbology(), layout::scCode128);
    }

    void labelsTooNarrowLoseTheirPostalBarcodes() {
        SurfaceFixture f;
        QVERIFY(f.ready);
        platform::ScriptedDialogs dialogs;
        const auto add = [&](layout::TGGraphicControl* object) {
            object->Loaded();
            f.surface->AddObject(object, layout::Edges::Of({10, 10, 10, 10}));
            return object;
        };
        add(new layout::TGPostNetBarCode);
        auto* first = add(new TGIMBarCode);
        add(new TGIMBarCode);
        f.surface->Handle().SelectObject(first);

        QVERIFY(!layout::RemoveBarcodesTooWide(*f.surface, 3.5));
        QVERIFY(layout::RemoveBarcodesTooWide(*f.surface, 2.9));
        QCOMPARE(dialogs.messageTexts(),
                 QStringList{"Warning: This label is not wide enough for an \rIntelligent Mail "
                             "barcode. At least 3 inches are needed"});
        QCOMPARE(f.surface->Objects().size(), 2);
        QCOMPARE(f.handle().SelectedCount(), 0);
        QVERIFY(layout::RemoveBarcodesTooWide(*f.surface, 2));
        QCOMPARE(dialogs.messageTexts().size(), 3);
        QVERIFY(f.surface->Objects().isEmpty());
    }
};

QTEST_MAIN(MailCodeObjectsTest)
#include "mail_code_objects_test.moc"
