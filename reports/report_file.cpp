/*
 * Stores a report's page, band and font settings as one tagged value list beside the three bands'
 * objects, and reads them back with checks. Lengths are written as thousandths of an inch and read
 * back as pixels at the given resolution. The writer and the reader walk the same helper arrays,
 * so the field order agrees. SaveReportFile and LoadReportFile let the label object filer write or
 * read the bands and hand it the settings step, with scoped guards that restore the objects'
 * record values afterwards, even when the filer throws.
 */
#include "reports/report_file.h"

#include "layout/base_panel.h"
#include "layout/graphic_control.h"
#include "layout/layout_format.h"
#include "layout/object_filer.h"
#include "layout/stream_values.h"

#include <QIODevice>

#include <array>

namespace reports {

namespace {

using layout::StreamValue;
using layout::ValueTag;

// Every read failure, the reader's own included, becomes a LayoutError under one prefix.
[[noreturn]] void damaged(const QString& why) {
    throw layout::LayoutError(QStringLiteral("Error reading the report settings: ") + why);
}

// Walks the values of the settings list in their stored order, checking each one's kind.
class SettingsValues {
public:
    // Holds a reference to the list, so it must not outlive it; reads only move forward.
    explicit SettingsValues(const QList<StreamValue>& values) : values_(values) {}

    qint64 integer() {
        const StreamValue& value = next();
        if (!value.IsInteger())
            damaged(QStringLiteral("Invalid property value"));
        return value.integer;
    }
    // Lengths are never negative and no page is wider than 100 inches.
    int length(double ppi) {
        const qint64 thousandths = integer();
        // A length out of range counts as damage rather than being clamped.
        if (thousandths < 0 || thousandths > 100000)
            damaged(QStringLiteral("Invalid property value"));
        return ThousandthsToPixels(int(thousandths), ppi);
    }
    bool boolean() {
        const StreamValue& value = next();
        if (value.tag != ValueTag::True && value.tag != ValueTag::False)
            damaged(QStringLiteral("Invalid property value"));
        return value.tag == ValueTag::True;
    }
    QString text() {
        const StreamValue& value = next();
        if (!value.IsText())
            damaged(QStringLiteral("Invalid property value"));
        return value.text;
    }
    // True only when every value was taken; the reader uses it to reject extra values.
    bool atEnd() const { return at_ == values_.size(); }

private:
    const StreamValue& next() {
        if (at_ >= values_.size())
            damaged(QStringLiteral("Stream read error"));
        return values_[at_++];
    }

    const QList<StreamValue>& values_;
    qsizetype at_ = 0;
};

// The stored order of the nine lengths; both the write and the read walk this array.
std::array<int*, 9> lengths(ReportVariables& v) {
    return {&v.pageWidth,    &v.pageHeight,   &v.leftMargin,   &v.topMargin,   &v.rightMargin,
            &v.bottomMargin, &v.headerHeight, &v.detailHeight, &v.footerHeight};
}

std::array<bool*, 4> useFlags(ReportVariables& v) {
    return {&v.useHeader, &v.useDetail, &v.useMemo, &v.useFooter};
}

std::array<BandStyle*, 4> styles(ReportVariables& v) {
    return {&v.headerStyle, &v.detailStyle, &v.memoStyle, &v.footerStyle};
}

void writeFont(layout::StreamWriter& out, const ReportFont& font) {
    out.Text(font.name);
    out.Integer(font.size);
    out.Boolean(font.bold);
    out.Boolean(font.italic);
}

ReportFont readFont(SettingsValues& in) {
    ReportFont font;
    font.name = in.text();
    font.size = int(in.integer());
    font.bold = in.boolean();
    font.italic = in.boolean();
    return font;
}

MemoAlignment alignment(qint64 stored) {
    // An alignment this program does not know is read as left aligned.
    return stored == 1   ? MemoAlignment::Right
           : stored == 2 ? MemoAlignment::Centred
                         : MemoAlignment::Left;
}

// Record values are not stored: data objects drop them before the write and take them again
// afterwards, also when the write fails.
struct WithoutRecordValues {
    explicit WithoutRecordValues(const ReportBands& bands) : bands_(bands) {
        for (layout::TGBasePanel* band : {bands_.header, bands_.detail, bands_.footer})
            for (layout::TGGraphicControl* object : band->Objects())
                object->PrepareForSave();
    }
    ~WithoutRecordValues() {
        for (layout::TGBasePanel* band : {bands_.header, bands_.detail, bands_.footer})
            band->RefreshDataValues();
    }
    const ReportBands& bands_;
};

} // namespace

void WriteReportSettings(QIODevice& out, const ReportVariables& variables, double ppi) {
    // A copy, because the field arrays hand out pointers into a non-const value.
    ReportVariables v = variables;
    layout::StreamWriter writer;
    // The list holds, in order: nine lengths, four use flags, the memo font, its alignment and the
    // default font. Then, for each of the four band styles, it holds four edge flags, the line
    // width, the shade percent and the shade colour.
    writer.Tag(ValueTag::List);
    for (int* length : lengths(v))
        writer.Integer(PixelsToThousandths(*length, ppi));
    for (bool* use : useFlags(v))
        writer.Boolean(*use);
    writeFont(writer, v.memoFont);
    writer.Integer(int(v.memoAlignment));
    writeFont(writer, v.defaultFont);
    for (BandStyle* style : styles(v)) {
        for (bool edge : {style->left, style->top, style->right, style->bottom})
            writer.Boolean(edge);
        writer.Integer(style->lineWidth);
        writer.Integer(style->shadePercent);
        writer.Integer(style->shadeColor);
    }
    writer.Tag(ValueTag::End);
    // The whole buffer goes out in one write, and a short write is an error.
    if (out.write(writer.Data()) != writer.Data().size())
        throw layout::LayoutError(QStringLiteral("Stream write error"));
}

void ReadReportSettings(QIODevice& in, ReportVariables& variables, double ppi) {
    layout::StreamReader reader(in);
    StreamValue list;
    try {
        // A reader failure is thrown again with the settings prefix.
        list = reader.Value();
    } catch (const layout::LayoutError& error) {
        damaged(error.message());
    }
    if (list.tag != ValueTag::List)
        damaged(QStringLiteral("Invalid property value"));
    SettingsValues values(list.list);
    // Values go into a copy first, so damage at any point leaves the caller's variables untouched.
    ReportVariables read = variables;
    for (int* length : lengths(read))
        *length = values.length(ppi);
    for (bool* use : useFlags(read))
        *use = values.boolean();
    read.memoFont = readFont(values);
    read.memoAlignment = alignment(values.integer());
    read.defaultFont = readFont(values);
    for (BandStyle* style : styles(read)) {
        for (bool* edge : {&style->left, &style->top, &style->right, &style->bottom})
            *edge = values.boolean();
        style->lineWidth = int(values.integer());
        style->shadePercent = int(values.integer());
        style->shadeColor = int(values.integer());
    }
    // Values left over after the last style also count as damage.
    if (!values.atEnd())
        damaged(QStringLiteral("Invalid property value"));
    variables = read;
}

void SaveReportFile(const QString& path, const ReportBands& bands, const ReportVariables& variables,
                    double ppi) {
    // Held for the whole save: record values are dropped before the filer runs and restored when
    // this goes out of scope, whether on return or on throw.
    const WithoutRecordValues prepared(bands);
    layout::TGLabelObjectFiler().SaveSections(
        *bands.header, *bands.detail, path, *bands.footer,
        [&](QIODevice& out) { WriteReportSettings(out, variables, ppi); });
}

void LoadReportFile(const QString& path, QObject& owner, const ReportBands& bands,
                    ReportVariables& variables, double ppi) {
    // The objects read, also those read before a damaged part, take the bands' mouse handling
    // and the record's values.
    struct Settle {
        const ReportBands& bands;
        ~Settle() {
            for (layout::TGBasePanel* band : {bands.header, bands.detail, bands.footer}) {
                band->HookObjectEvents();
                band->RefreshDataValues();
            }
        }
    } settle{bands};
    // Settings are read into `variables` through ReadReportSettings, which keeps the old values
    // when they are damaged.
    layout::TGLabelObjectFiler().LoadSections(
        owner, *bands.header, *bands.detail, *bands.footer, path,
        [&](QIODevice& in) { ReadReportSettings(in, variables, ppi); });
}

} // namespace reports
