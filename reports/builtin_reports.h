#pragma once

// The four list reports that need no design: their list texts, orders, fonts, tab stops and
// the text of each cell, composed from the record's fields.
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace reports {

// The fields the list reports print, trailing blanks removed.
struct ReportRecord {
    QString prefix, fname, middle, lname, title, org, street, city, state, zip, country, phone, fax,
        email, date, codes;
};

// One cell of a report line: the tab stop it starts at, its width in inches, the column title
// printed there in the page header and its text for a record.
struct ReportCell {
    int tab = 0;
    double width = 0;
    QString title;
    std::function<QString(const ReportRecord&)> text;
};

struct BuiltInReport {
    QString listText;
    QString orderTag;               // "LNAME" or "ORG"
    double fontSize;                // the detail font, Arial
    QList<double> tabs;             // widths of the four tab stops, the first at the left margin
    QList<QList<ReportCell>> lines; // the lines printed for each record
    // Lines that must remain on the page before a record is started.
    int linesPerRecord() const { return int(lines.size()); }
};

// The list reports by list item 1 to 4.
const QList<BuiltInReport>& BuiltInReports();
// The report of list item `item`; items outside 1..4 take the first.
const BuiltInReport& BuiltInReportOf(int item);
// The title the dialog proposes for list item `item`: "Corvane Report " and the number.
QString DefaultReportTitle(int item);

// "Baker, Ann B.": the last name, then the first name and the middle initial with a dot.
QString NameA(const ReportRecord& r);
// "Springfield, IL  62704": city, state and ZIP, each only when present.
QString CityLineA(const ReportRecord& r);
// "Baker, Dr Ann B.": as NameA with the prefix before the first name; empty without a last name.
QString NameB(const ReportRecord& r);
// "Manager, Acme": the organization, led by the title when both are present.
QString TitleAndOrganization(const ReportRecord& r);
// "Springfield, IL, 62704".
QString CityLineB(const ReportRecord& r);
// "Ph: 555-0100  Fax: 555-0101".
QString PhoneAndFax(const ReportRecord& r);

// The texts of a record's lines in a report, one list of cell texts per line.
QList<QStringList> ReportLineTexts(const BuiltInReport& report, const ReportRecord& r);

} // namespace reports
