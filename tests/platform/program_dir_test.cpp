#include "platform/program_dir.h"

#include "platform/path_lookup.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

// Sets or unsets an environment variable for one scope.
struct EnvironmentValue {
    EnvironmentValue(const char* name, const std::optional<QString>& value) : name(name) {
        if (const char* before = std::getenv(name))
            saved = before;
        put(value ? std::optional<std::string>(value->toStdString()) : std::nullopt);
    }
    ~EnvironmentValue() { put(saved); }
    void put(const std::optional<std::string>& value) {
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    const char* name;
    std::optional<std::string> saved;
};

TEST(ProgramDir, HomeArgumentWinsOverEnvironmentWhichWinsOverExecutableFolder) {
    platform::SetProgramDir({});
    const QString fallback = platform::ProgramDir();
    EXPECT_TRUE(fallback.endsWith('/'));
    {
        EnvironmentValue environment("CORVANE_HOME", "/tmp/corvane-env-home");
        EXPECT_EQ(platform::ProgramDir(), "/tmp/corvane-env-home/");
        const QStringList rest =
            platform::TakeHomeArgument({"--home", "/tmp/corvane-arg-home/", "file.dbf"});
        EXPECT_EQ(rest, QStringList{"file.dbf"});
        EXPECT_EQ(platform::ProgramDir(), "/tmp/corvane-arg-home/");
        platform::TakeHomeArgument({"--home=/tmp/other"});
        EXPECT_EQ(platform::ProgramDir(), "/tmp/other/");
    }
    platform::SetProgramDir({});
    EXPECT_EQ(platform::ProgramDir(), fallback);
}

TEST(ProgramDir, RelativeHomeBecomesAbsolute) {
    platform::SetProgramDir("relative-home");
    EXPECT_EQ(platform::ProgramDir(), QDir::currentPath() + "/relative-home/");
    platform::SetProgramDir({});
}

TEST(DefaultProgramDir, BuildTreeFolderElseTheUsersDataFolder) {
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString bin = root.filePath("bin");
    const QString installedBin = root.filePath("usr/bin");
    ASSERT_TRUE(QDir().mkpath(bin));
    ASSERT_TRUE(QDir().mkpath(platform::InstalledDataDir(installedBin)));
    EnvironmentValue home("HOME", root.filePath("user"));

    const struct {
        const char* what;
        QString executable;
        std::optional<QString> xdgDataHome;
        QString expected;
    } cases[] = {
        {"a writable build tree", bin, root.filePath("data"), bin},
        {"installed, though writable", installedBin, root.filePath("data"),
         root.filePath("data/corvane")},
        {"installed, XDG_DATA_HOME unset", installedBin, std::nullopt,
         root.filePath("user/.local/share/corvane")},
        {"installed, XDG_DATA_HOME empty", installedBin, "",
         root.filePath("user/.local/share/corvane")},
        {"installed, XDG_DATA_HOME relative", installedBin, "data",
         root.filePath("user/.local/share/corvane")},
        {"a folder that is gone", root.filePath("gone"), std::nullopt,
         root.filePath("user/.local/share/corvane")},
    };
    for (const auto& c : cases) {
        EnvironmentValue data("XDG_DATA_HOME", c.xdgDataHome);
        EXPECT_EQ(platform::DefaultProgramDir(c.executable), c.expected) << c.what;
    }

    // A folder the user may not write to; root writes anywhere, so only others see this case.
    ASSERT_TRUE(QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    if (!QFileInfo(bin).isWritable()) {
        EnvironmentValue data("XDG_DATA_HOME", root.filePath("data"));
        EXPECT_EQ(platform::DefaultProgramDir(bin), root.filePath("data/corvane"));
    }
    QFile::setPermissions(bin,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST(ShippedFile, TheHomesCopyElseTheInstalledOneElseTheHomesName) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    platform::SetProgramDir(home.path());
    // The tests run from a build tree, where nothing is installed beside the executable.
    EXPECT_EQ(platform::ShippedFile("corvan.dct"), home.filePath("corvan.dct"));
    QFile own(home.filePath("CORVAN.DCT"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.close();
    EXPECT_EQ(platform::ShippedFile("corvan.dct"), home.filePath("CORVAN.DCT"));
    platform::SetProgramDir({});
}

TEST(GetDatabasePath, FolderOfTheOpenFileWithFinalSeparator) {
    EXPECT_EQ(platform::GetDatabasePath(), "");
    platform::SetDatabaseFile("/home/user/lists/ADD0001.DBF");
    EXPECT_EQ(platform::GetDatabasePath(), "/home/user/lists/");
    platform::SetDatabaseFile({});
}

} // namespace
