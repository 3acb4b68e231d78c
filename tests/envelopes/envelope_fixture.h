#pragma once

// A home for the envelope tests: its own program folder, an address file of three people (one
// deleted), the dialogs answered by script, PDF pages rendered to look at, and an Intelligent
// Mail barcode placed and read back.
#include "tests/layout/imb_reading.h"
#include "tests/letters/letters_fixture.h"

#include "data/data_source.h"
#include "data/table_object.h"
#include "data/xb_engine.h"
#include "envelopes/envelope_store.h"
#include "layout/display_resolution.h"
#include "layout/envelope_panel.h"
#include "layout/imb_barcode.h"
#include "layout/imb_code.h"
#include "platform/program_dir.h"
#include "platform/scripted_dialogs.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <optional>

namespace testing_envelopes {

// Ann Baker of Springfield with a ZIP+4 and a house number, Jürgen Müller with a five-digit
// ZIP, Kim Lee deleted.
inline std::vector<testing_letters::Record> People() {
    std::vector<testing_letters::Record> people = testing_letters::People();
    for (auto& [field, text] : people[0])
        if (QString(field) == "ZIP")
            text = "62704-1234";
    return people;
}

struct EnvelopeHome {
    EnvelopeHome() {
        platform::SetProgramDir(home.path());
        db = home.filePath("ADDR.DBF");
        testing_letters::WriteAddressFile(db, People());
    }
    QString path(const QString& name) const { return home.filePath(name); }

    QTemporaryDir home;
    QString db;
};

// ENVELOPE.DBF of the home, opened as the envelope screen opens it.
struct EnvelopeTable {
    EnvelopeTable() {
        source.setDataSet(&table);
        engine.DataSource = &source;
    }
    bool open() { return envelopes::OpenEnvelopes(table, engine); }
    std::optional<envelopes::EnvelopeDefinition> find(const QString& description) {
        return envelopes::FindEnvelope(table, engine, description);
    }

    data::TTable table;
    data::TDataSource source;
    data::TXbEngine engine;
};

inline QString RunProgram(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Page `page` (from 1) of a PDF file rendered at `dpi`, in grey; a null image on failure.
inline QImage RenderPage(const QString& pdf, int page, int dpi) {
    const QString stem = QFileInfo(pdf).absolutePath() + "/render";
    QProcess process;
    process.start("pdftoppm", {"-r", QString::number(dpi), "-f", QString::number(page), "-l",
                               QString::number(page), "-gray", "-png", "-singlefile", pdf, stem});
    if (!process.waitForFinished(60000))
        return {};
    return QImage(stem + ".png").convertToFormat(QImage::Format_Grayscale8);
}

inline bool Dark(const QImage& image, int x, int y) {
    return qGray(image.pixel(x, y)) < 128;
}

// The dark vertical runs (bars) crossing row y, as [left, right) pixel columns.
inline QList<std::pair<int, int>> BarsInRow(const QImage& image, int y, int from, int to) {
    QList<std::pair<int, int>> bars;
    for (int x = from; x < to; ++x) {
        if (!Dark(image, x, y))
            continue;
        const int left = x;
        while (x < to && Dark(image, x, y))
            ++x;
        bars.append({left, x});
    }
    return bars;
}

// The mailer of the Intelligent Mail tests: mailer ID 123456, serial numbers counted from 41.
inline layout::IntelligentMailSettings Mailer() {
    layout::IntelligentMailSettings mailer;
    mailer.mailerId = QStringLiteral("123456");
    mailer.serialNumber = QStringLiteral("41");
    return mailer;
}

// Where the tests put the Intelligent Mail barcode: the lower left corner, clear of the ready
// layout's marks, in inches.
inline constexpr double ImbLeft = 0.5, ImbTop = 3.5;

// An Intelligent Mail barcode of the record's ZIP and street, placed as its tool places it.
inline void PlaceImb(layout::TEnvelopePanel& surface) {
    auto* imb = new layout::TGIMBarCode;
    imb->SetZipCodeField(QStringLiteral("ZIP"));
    imb->SetAddressField(QStringLiteral("STREET"));
    imb->Loaded();
    surface.AddObject(
        imb, layout::Edges::Of({layout::InchesToPixels(ImbLeft), layout::InchesToPixels(ImbTop),
                                imb->Width(), imb->Height()}));
}

// The Intelligent Mail bars printed at the tests' place on a page of a PDF file, read at 300
// dots per inch as F, A, D and T.
inline std::string ImbOnPage(const QString& pdf, int page) {
    constexpr int dpi = 300;
    return testing_layout::ImbLettersInRow(RenderPage(pdf, page, dpi),
                                           qRound((ImbTop + layout::kImbFullHeight / 2) * dpi), dpi,
                                           0, qRound((ImbLeft + 3.5) * dpi));
}

} // namespace testing_envelopes
