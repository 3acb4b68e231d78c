// ENVELOPE.DBF and the layout files of its definitions: the table made on first use, the list
// in the order of the descriptions, Clone and Delete with their files, the ready definition of
// a new home and the loading of a layout for printing.
#include "tests/envelopes/envelope_fixture.h"

#include "envelopes/envelope_run.h"
#include "envelopes/envelope_store.h"
#include "envelopes/ready_envelopes.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "layout/barcode_objects.h"
#include "layout/display_resolution.h"
#include "layout/envelope_panel.h"
#include "layout/multiline_labels.h"
#include "platform/path_lookup.h"
#include "platform/settings_file.h"
#include "xbase/table.h"

#include <QFile>

#include <gtest/gtest.h>

using envelopes::EnvelopeDefinition;

namespace {

QByteArray bytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class EnvelopeStore : public ::testing::Test {
protected:
    // A definition with a layout file of a few bytes.
    void add(const QString& description, int code, const QString& binary) {
        if (!binary.isEmpty()) {
            QFile layout(envelopes::LayoutPath(binary));
            ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
            layout.write("layout of " + description.toUtf8());
        }
        table.insert();
        envelopes::WriteEnvelope(table, description, code, binary);
    }
    QStringList descriptions() {
        QStringList list;
        for (const EnvelopeDefinition& definition : envelopes::ListEnvelopes(table, engine))
            list << definition.description;
        return list;
    }

    testing_envelopes::EnvelopeHome home;
    platform::ScriptedDialogs dialogs;
    testing_envelopes::EnvelopeTable definitions;
    data::TTable& table = definitions.table;
    data::TXbEngine& engine = definitions.engine;
};

TEST_F(EnvelopeStore, TheTableIsMadeOnFirstUseAndListsByDescription) {
    ASSERT_TRUE(envelopes::OpenEnvelopes(table, engine));
    EXPECT_TRUE(descriptions().isEmpty());
    add("office", 20, "BIN00001.E");
    add("Home", 37, "BIN00002.E");
    add("Christmas cards", 38, "BIN00003.E");
    EXPECT_EQ(descriptions(), (QStringList{"Christmas cards", "Home", "office"}));
    table.close();

    const xbase::Table file = xbase::Table::open(
        platform::RealPath("sysdata\\ENVELOPE.DBF").toStdString(), xbase::OpenMode::Shared);
    const std::vector<xbase::Field>& fields = file.structure().fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].name, "DESCRIPT");
    EXPECT_EQ(fields[0].width, 60);
    EXPECT_EQ(fields[1].name, "NUMBER");
    EXPECT_EQ(fields[1].type, 'N');
    EXPECT_EQ(fields[1].width, 5);
    EXPECT_EQ(fields[2].name, "BINARY");
    EXPECT_EQ(fields[2].width, 12);
    EXPECT_TRUE(platform::PathExists("sysdata\\ENVELOPE.CDX"));

    // Opened again it stands on the first description, which New's working values follow.
    ASSERT_TRUE(envelopes::OpenEnvelopes(table, engine));
    EXPECT_EQ(envelopes::CurrentEnvelope(table).description, "Christmas cards");
    EXPECT_EQ(envelopes::CurrentEnvelope(table).code, 38);
    const auto home = envelopes::FindEnvelope(table, engine, "  HOME ");
    ASSERT_TRUE(home);
    EXPECT_EQ(home->binary, "BIN00002.E");
    EXPECT_FALSE(envelopes::FindEnvelope(table, engine, "Garden"));
}

TEST_F(EnvelopeStore, CloneCopiesTheLayoutAndDeleteRemovesIt) {
    ASSERT_TRUE(envelopes::OpenEnvelopes(table, engine));
    add("Home", 37, "BIN00001.E");
    const EnvelopeDefinition home = *envelopes::FindEnvelope(table, engine, "Home");
    ASSERT_TRUE(envelopes::CloneEnvelope(table, home));
    const EnvelopeDefinition clone = envelopes::CurrentEnvelope(table);
    EXPECT_EQ(clone.description, "Clone of Home");
    EXPECT_EQ(clone.code, 37);
    EXPECT_EQ(clone.binary, "BIN00002.E");
    EXPECT_EQ(bytes(envelopes::LayoutPath(clone.binary)), "layout of Home");

    // A definition whose layout is gone clones to a new name without a file.
    ASSERT_TRUE(QFile::remove(envelopes::LayoutPath(home.binary)));
    ASSERT_TRUE(envelopes::CloneEnvelope(table, home));
    const EnvelopeDefinition second = envelopes::CurrentEnvelope(table);
    EXPECT_EQ(second.binary, "BIN00001.E"); // the freed number
    EXPECT_FALSE(QFile::exists(envelopes::LayoutPath(second.binary)));

    engine.go(clone.record);
    envelopes::DeleteEnvelope(table, clone);
    EXPECT_FALSE(QFile::exists(envelopes::LayoutPath(clone.binary)));
    EXPECT_EQ(descriptions(), (QStringList{"Clone of Home", "Home"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(EnvelopeStore, ANewHomeGetsTheReadyNumberTenEnvelope) {
    platform::SettingsFile settings = platform::SettingsFile::program();
    ASSERT_TRUE(settings.writeString("Return Address", "Line1", "Corvane Mailing Club"));
    ASSERT_TRUE(settings.writeString("Return Address", "Line3", "PO Box 12"));
    ASSERT_TRUE(envelopes::InstallReadyEnvelopes());
    ASSERT_TRUE(envelopes::OpenEnvelopes(table, engine));
    const QList<EnvelopeDefinition> list = envelopes::ListEnvelopes(table, engine);
    ASSERT_EQ(list.size(), 1);
    EXPECT_EQ(list[0].description, "#10 envelope");
    EXPECT_EQ(list[0].code, 20);

    layout::TEnvelopePanel surface;
    ASSERT_TRUE(envelopes::LoadEnvelopeLayout(surface, list[0].binary));
    QStringList classes;
    for (const layout::TGGraphicControl* object : surface.Objects())
        classes << object->ClassName();
    EXPECT_EQ(classes, (QStringList{"TGMultiLineLabel", "TGDMultiLineAddressLabel",
                                    "TGPostNetBarCode", "TGFIMBarCode"}));
    const auto at = [](double inches) { return layout::InchesToPixels(inches); };
    const auto* sender = qobject_cast<layout::TGMultiLineLabel*>(surface.Objects()[0]);
    EXPECT_EQ(sender->Items(), (QStringList{"Corvane Mailing Club", "PO Box 12"}));
    EXPECT_EQ(sender->BoundsRect().topLeft(), QPoint(at(0.375), at(0.375)));
    EXPECT_EQ(surface.Objects()[1]->BoundsRect(), QRect(at(4), at(1.75), at(4.75), at(1.5)));
    const auto* postnet = qobject_cast<layout::TGPostNetBarCode*>(surface.Objects()[2]);
    EXPECT_EQ(postnet->BoundsRect().topLeft(), QPoint(at(5.5), at(3.75)));
    EXPECT_EQ(postnet->ZipCodeField(), "ZIP");
    EXPECT_EQ(postnet->AddressField(), "STREET");
    const auto* fim = qobject_cast<layout::TGFIMBarCode*>(surface.Objects()[3]);
    EXPECT_EQ(fim->FIMType(), layout::fimTypeA);
    EXPECT_EQ(fim->BoundsRect().topLeft(), QPoint(at(6.96875), at(0.0625)));

    // The table exists now: a second start leaves it, even with no definition left.
    envelopes::DeleteEnvelope(table, list[0]);
    table.close();
    ASSERT_TRUE(envelopes::InstallReadyEnvelopes());
    ASSERT_TRUE(envelopes::OpenEnvelopes(table, engine));
    EXPECT_TRUE(descriptions().isEmpty());
}

TEST_F(EnvelopeStore, WithoutASenderTheReturnAddressIsToBeFilledIn) {
    EXPECT_EQ(envelopes::ReturnAddressLines(platform::SettingsFile::program()),
              (QStringList{"Your Name", "Street Address", "City, ST 12345"}));
}

TEST_F(EnvelopeStore, AMissingOrDamagedLayoutIsSaidAndPrintsNothing) {
    layout::TEnvelopePanel surface;
    EXPECT_FALSE(envelopes::LoadEnvelopeLayout(surface, "BIN00009.E"));
    EXPECT_FALSE(envelopes::LoadEnvelopeLayout(surface, ""));
    QFile damaged(envelopes::LayoutPath("BIN00001.E"));
    ASSERT_TRUE(QDir().mkpath(platform::RealPath("sysdata\\")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x01TPF0\x0bTGNoSuchOne");
    damaged.close();
    EXPECT_FALSE(envelopes::LoadEnvelopeLayout(surface, "BIN00001.E"));
    EXPECT_TRUE(surface.Objects().isEmpty());
    const QStringList messages = dialogs.messageTexts();
    ASSERT_EQ(messages.size(), 3);
    EXPECT_EQ(messages[0], "Envelope definition file has been removed from the sysdata directory");
    EXPECT_EQ(messages[1], messages[0]);
    EXPECT_TRUE(messages[2].startsWith("The envelope layout ")) << messages[2].toStdString();
}

} // namespace
