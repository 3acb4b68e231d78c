#include "tools/common_options.h"

#include "data/address_file.h"
#include "data/xb_env.h"
#include "platform/path_lookup.h"
#include "platform/program_dir.h"
#include "platform/short_date.h"
#include "select/apply_query.h"
#include "select/filter_file.h"

#include <QFileInfo>

#include <algorithm>
#include <ostream>

namespace tool {

Arguments TakeHome(const Arguments& args, QString& home) {
    Arguments rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--home" && i + 1 < args.size())
            home = QString::fromStdString(args[++i]);
        else
            rest.push_back(args[i]);
    }
    return rest;
}

void UseHome(const QString& home) {
    if (!home.isEmpty())
        platform::SetProgramDir(QFileInfo(home).absoluteFilePath());
    data::TXbEnv::instance().Deleted = true;
}

bool ParsedOptions::has(const std::string& flag) const {
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

std::optional<std::string> ParsedOptions::option(const std::string& name) const {
    const auto found = options.find(name);
    return found == options.end() ? std::nullopt : std::optional(found->second);
}

std::optional<ParsedOptions> ParseOptions(const Arguments& args,
                                          const std::vector<std::string>& withValue,
                                          const std::vector<std::string>& flags) {
    ParsedOptions parsed;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        if (std::find(withValue.begin(), withValue.end(), a) != withValue.end()) {
            if (i + 1 >= args.size())
                return std::nullopt;
            parsed.options[a] = args[++i];
        } else if (std::find(flags.begin(), flags.end(), a) != flags.end()) {
            parsed.flags.push_back(a);
        } else if (a.starts_with("--")) {
            return std::nullopt;
        } else {
            parsed.positional.push_back(a);
        }
    }
    return parsed;
}

std::optional<AddressFilterOut> ParseAddressFilterOut(const Arguments& args) {
    const std::optional<ParsedOptions> parsed = ParseOptions(args, {"--filter", "--out"}, {});
    if (!parsed || parsed->positional.size() != 1)
        return std::nullopt;
    auto absolute = [](const std::optional<std::string>& path) {
        return path ? QFileInfo(QString::fromStdString(*path)).absoluteFilePath() : QString();
    };
    return AddressFilterOut{absolute(parsed->positional[0]), absolute(parsed->option("--filter")),
                            absolute(parsed->option("--out"))};
}

bool OpenAddressFile(const QString& path, data::TTable& table, std::ostream& err) {
    if (!QFileInfo::exists(platform::RealPath(path))) {
        err << "corvane-tool: File " << path.toStdString() << " not found\n";
        return false;
    }
    if (data::OpenAddressTable(path, table))
        return true;
    err << "corvane-tool: Unable to open " << path.toStdString()
        << ": it may not be an address file, or it may be in use by another program or user\n";
    return false;
}

void ShowAsTheAddressWindow(data::TTable& table) {
    data::SetupAddressView(
        table, [] { return QString(); }, platform::SystemShortDatePattern);
    data::SetExtraFields(table, true);
}

bool SelectFilterRecords(const QString& filterFile, data::TXbEngine& engine, std::ostream& err) {
    if (filterFile.isEmpty()) {
        engine.setQuery("NOT ISDEL");
        return true;
    }
    selection::QueryVars vars;
    const selection::FilterFileResult read = selection::RestoreFilterFrom(filterFile, vars);
    if (!read) {
        err << "corvane-tool: " << read.error.toStdString() << '\n';
        return false;
    }
    QString queryString;
    const selection::ApplyResult applied = selection::ApplyQuery(engine, vars, queryString, {});
    switch (applied.outcome) {
    case selection::ApplyOutcome::Matches:
    case selection::ApplyOutcome::NoFilter:
        return true;
    case selection::ApplyOutcome::NoMatch:
        err << "corvane-tool: no record matches the filter " << filterFile.toStdString() << '\n';
        return false;
    case selection::ApplyOutcome::Refused:
        err << "corvane-tool: the filter cannot be used: " << applied.engineMessage.toStdString()
            << '\n';
        return false;
    case selection::ApplyOutcome::TooComplex:
        break;
    }
    err << "corvane-tool: " << selection::TooComplexMessage << '\n';
    return false;
}

bool AddressRun::open(const QString& db, const QString& filter, const char* work,
                      std::ostream& err) {
    table.readOnly = true;
    if (!OpenAddressFile(db, table, err))
        return false;
    ShowAsTheAddressWindow(table);
    source.setDataSet(&table);
    engine.DataSource = &source;
    if (!SelectFilterRecords(filter, engine, err))
        return false;
    total = std::max(1u, engine.queryRecCount());
    table.first();
    if (table.eof()) {
        err << "corvane-tool: " << db.toStdString() << " has no records to " << work << '\n';
        return false;
    }
    return true;
}

} // namespace tool
