#include "envelopes/ready_envelopes.h"

#include "envelopes/envelope_sizes.h"
#include "envelopes/envelope_store.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "layout/barcode_objects.h"
#include "layout/display_resolution.h"
#include "layout/envelope_panel.h"
#include "layout/layout_format.h"
#include "layout/multiline_labels.h"
#include "platform/path_lookup.h"
#include "platform/settings_file.h"

#include <QFile>
#include <QFileInfo>

namespace envelopes {

namespace {

QRect inchRect(double left, double top, double width, double height) {
    return {layout::InchesToPixels(left), layout::InchesToPixels(top),
            layout::InchesToPixels(width), layout::InchesToPixels(height)};
}

void place(layout::TEnvelopePanel& surface, layout::TGGraphicControl* object, const QRect& at) {
    object->Loaded();
    surface.AddObject(object, layout::Edges::Of(at));
}

// The layout of the ready definition, written to its file.
void writeReadyLayout(const QString& path, const QStringList& sender) {
    using namespace ready10;
    layout::TEnvelopePanel surface;
    const QSizeF size = EnvelopeSize(DefaultEnvelopeCode);
    surface.resize(layout::InchesToPixels(size.width()), layout::InchesToPixels(size.height()));

    auto* returnAddress = new layout::TGMultiLineLabel;
    returnAddress->SetItems(sender);
    returnAddress->ApplyFont(QFont(QStringLiteral("Arial"), 10));
    place(surface, returnAddress, inchRect(ReturnLeft, ReturnTop, 2.5, 0.75));
    returnAddress->SizeToLines();

    auto* address = new layout::TGDMultiLineAddressLabel;
    address->ApplyFont(QFont(QStringLiteral("Arial"), 12));
    place(surface, address, inchRect(AddressLeft, AddressTop, AddressWidth, AddressHeight));

    auto* postnet = new layout::TGPostNetBarCode;
    postnet->SetZipCodeField(QStringLiteral("ZIP"));
    postnet->SetAddressField(QStringLiteral("STREET"));
    place(surface, postnet,
          {layout::InchesToPixels(PostNetLeft), layout::InchesToPixels(PostNetTop),
           postnet->Width(), postnet->Height()});

    auto* fim = new layout::TGFIMBarCode;
    fim->SetFIMType(layout::fimTypeA);
    place(surface, fim,
          {layout::InchesToPixels(FimLeft), layout::InchesToPixels(FimTop), fim->Width(),
           fim->Height()});

    surface.SaveToFile(path);
}

} // namespace

QStringList ReturnAddressLines(const platform::SettingsFile& settings) {
    QStringList lines;
    for (int n = 1; n <= 5; ++n) {
        const QString line =
            settings.readString(QStringLiteral("Return Address"), QStringLiteral("Line%1").arg(n))
                .trimmed();
        if (!line.isEmpty())
            lines << line;
    }
    if (lines.isEmpty())
        lines << QStringLiteral("Your Name") << QStringLiteral("Street Address")
              << QStringLiteral("City, ST 12345");
    return lines;
}

bool InstallReadyEnvelopes() {
    const QString folder = platform::RealPath(QStringLiteral("sysdata\\"));
    if (QFileInfo::exists(platform::RealPathIn(folder, QStringLiteral("ENVELOPE.DBF"))))
        return true;
    data::TTable table;
    data::TDataSource source;
    source.setDataSet(&table);
    data::TXbEngine engine;
    engine.DataSource = &source;
    if (!OpenEnvelopes(table, engine))
        return false;
    const QString binary = NewEnvelopeLayoutName();
    if (binary.isEmpty())
        return false;
    try {
        writeReadyLayout(LayoutPath(binary), ReturnAddressLines(platform::SettingsFile::program()));
        table.insert();
        WriteEnvelope(table, ReadyEnvelopeName, DefaultEnvelopeCode, binary);
    } catch (const std::exception&) {
        table.cancel();
        QFile::remove(LayoutPath(binary));
        return false;
    }
    table.close();
    return true;
}

} // namespace envelopes
