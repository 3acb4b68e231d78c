#include "reports/builtin_reports.h"

namespace reports {

namespace {

// Parts joined by a separator, the empty ones left out: a record without a last name or a
// city prints no stray comma.
QString joined(const QStringList& parts, const QString& separator) {
    QStringList present;
    for (const QString& part : parts)
        if (!part.isEmpty())
            present << part;
    return present.join(separator);
}

QString middleWithDot(const QString& middle) {
    const QString m = middle.trimmed();
    return m.isEmpty() ? QString() : m + u'.';
}

using Text = std::function<QString(const ReportRecord&)>;

ReportCell cell(int tab, double width, const char* title, Text text) {
    return {tab, width, QString::fromLatin1(title), std::move(text)};
}

QList<BuiltInReport> makeReports() {
    const Text name = NameA;
    const Text street = [](const ReportRecord& r) { return r.street; };
    const Text org = [](const ReportRecord& r) { return r.org; };
    const Text phone = [](const ReportRecord& r) { return r.phone; };
    const Text fax = [](const ReportRecord& r) { return r.fax; };
    QList<BuiltInReport> list;
    list.append({QStringLiteral("1. Name,Address,City,State,Zip,Phone"),
                 QStringLiteral("LNAME"),
                 9,
                 {1.75, 2.15, 2, 1.5},
                 {{cell(0, 1.75, "Name", name), cell(1, 2.15, "Address", street),
                   cell(2, 2, "City/St/Zip", CityLineA), cell(3, 1.5, "Phone", phone)}}});
    list.append({QStringLiteral("2. Name,Organization,Phone,Fax"),
                 QStringLiteral("LNAME"),
                 9,
                 {2, 2.5, 1.5, 1.35},
                 {{cell(0, 2, "Name", name), cell(1, 2.5, "Organization", org),
                   cell(2, 1.5, "Phone", phone), cell(3, 1.35, "Fax", fax)}}});
    list.append({QStringLiteral("3. Organization,Name,Phone,Fax "),
                 QStringLiteral("ORG"),
                 9,
                 {2.5, 2, 1.5, 1.35},
                 {{cell(0, 2.5, "Organization", org), cell(1, 2, "Name", name),
                   cell(2, 1.5, "Phone", phone), cell(3, 1.35, "Fax", fax)}}});
    list.append({QStringLiteral("4. All major fields (takes several lines)"),
                 QStringLiteral("LNAME"),
                 8,
                 {0.5, 2.25, 3, 1.5},
                 {{cell(0, 2.75, "Name", NameB),
                   cell(2, 4.5, "Title and Organization", TitleAndOrganization)},
                  {cell(1, 2.25, "Street", street), cell(2, 3, "City/State/Zip", CityLineB),
                   cell(3, 1.5, "Country", [](const ReportRecord& r) { return r.country; })},
                  {cell(1, 2.25, "Phone,Fax", PhoneAndFax),
                   cell(2, 3, "Email", [](const ReportRecord& r) { return r.email; }),
                   cell(3, 1.5, "Date", [](const ReportRecord& r) { return r.date; })}}});
    return list;
}

} // namespace

const QList<BuiltInReport>& BuiltInReports() {
    static const QList<BuiltInReport> reports = makeReports();
    return reports;
}

const BuiltInReport& BuiltInReportOf(int item) {
    const QList<BuiltInReport>& list = BuiltInReports();
    return item >= 1 && item <= list.size() ? list.at(item - 1) : list.first();
}

QString DefaultReportTitle(int item) {
    return QStringLiteral("Corvane Report %1").arg(item);
}

QString NameA(const ReportRecord& r) {
    const QString given = joined({r.fname.trimmed(), middleWithDot(r.middle)}, QStringLiteral(" "));
    return joined({r.lname.trimmed(), given}, QStringLiteral(", "));
}

QString CityLineA(const ReportRecord& r) {
    QString line;
    if (!r.city.isEmpty())
        line += r.city + QStringLiteral(", ");
    if (!r.state.isEmpty())
        line += r.state + QStringLiteral("  ");
    if (!r.zip.isEmpty())
        line += r.zip;
    // Without a ZIP the separator after the city or state has nothing to separate.
    while (line.endsWith(u' ') || line.endsWith(u','))
        line.chop(1);
    return line;
}

QString NameB(const ReportRecord& r) {
    const QString last = r.lname.trimmed();
    if (last.isEmpty())
        return {};
    const QString first = r.fname.trimmed();
    const QString prefix = r.prefix.trimmed();
    const QString given = joined({prefix, first, middleWithDot(r.middle)}, QStringLiteral(" "));
    return joined({last, given}, QStringLiteral(", "));
}

QString TitleAndOrganization(const ReportRecord& r) {
    if (r.org.isEmpty())
        return {};
    return r.title.isEmpty() ? r.org : r.title + QStringLiteral(", ") + r.org;
}

QString CityLineB(const ReportRecord& r) {
    return joined({r.city, r.state, r.zip}, QStringLiteral(", "));
}

QString PhoneAndFax(const ReportRecord& r) {
    QString line;
    if (!r.phone.isEmpty())
        line += QStringLiteral("Ph: ") + r.phone + QStringLiteral("  ");
    if (!r.fax.isEmpty())
        line += QStringLiteral("Fax: ") + r.fax + QStringLiteral("  ");
    return line.trimmed();
}

QList<QStringList> ReportLineTexts(const BuiltInReport& report, const ReportRecord& r) {
    QList<QStringList> texts;
    for (const QList<ReportCell>& line : report.lines) {
        QStringList cells;
        for (const ReportCell& c : line)
            cells << c.text(r);
        texts << cells;
    }
    return texts;
}

} // namespace reports
