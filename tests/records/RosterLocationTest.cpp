/*
 * Checks RosterFilePath, which takes the program folder with a trailing slash. When that folder is
 * usable it returns student.dat inside it and leaves the per-user folder alone. Otherwise it
 * returns student.dat in the per-user data folder, creating that folder but not the file. The
 * fixture points XDG_DATA_HOME at a temporary folder and sets the application and organization
 * names. TearDown restores the environment variable and both names.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "records/RosterLocation.h"

namespace {

// Points the per-user data folder into a temporary folder, under the program's own name.
class RosterLocationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        // Whether the variable was set is kept apart from its value, so that TearDown can restore
        // an unset variable as unset rather than as empty.
        oldDataHome = qgetenv("XDG_DATA_HOME");
        hadDataHome = qEnvironmentVariableIsSet("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", home.path().toLocal8Bit());
        oldName = QCoreApplication::applicationName();
        oldOrganization = QCoreApplication::organizationName();
        // Both names are the same, which gives the doubled folder name in userRoster.
        QCoreApplication::setApplicationName(QStringLiteral("Mnemora Win"));
        QCoreApplication::setOrganizationName(QStringLiteral("Mnemora Win"));
    }
    void TearDown() override {
        if (hadDataHome)
            qputenv("XDG_DATA_HOME", oldDataHome);
        else
            qunsetenv("XDG_DATA_HOME");
        QCoreApplication::setApplicationName(oldName);
        QCoreApplication::setOrganizationName(oldOrganization);
    }

    QString userRoster() const {
        // On Linux the per-user data folder is the data home followed by the organization and
        // application folders.
        return home.path() + QStringLiteral("/Mnemora Win/Mnemora Win/student.dat");
    }

    QTemporaryDir home;
    // Stands in for the folder the program runs from.
    QTemporaryDir program;
    QByteArray oldDataHome;
    bool hadDataHome = false;
    QString oldName;
    QString oldOrganization;
};

TEST_F(RosterLocationTest, WritableProgramFolderHoldsTheRoster) {
    const QString folder = program.path() + u'/';
    EXPECT_EQ(RosterFilePath(folder), folder + QStringLiteral("student.dat"));
    // When the program folder can take the roster, nothing is created under the user's data home.
    EXPECT_FALSE(QFileInfo::exists(home.path() + QStringLiteral("/Mnemora Win")))
        << "the user folder is left alone";
}

TEST_F(RosterLocationTest, MissingProgramFolderFallsBackToTheUserDataFolder) {
    // A folder that does not exist makes RosterFilePath fall back.
    const QString path = RosterFilePath(program.path() + QStringLiteral("/gone/"));
    EXPECT_EQ(path, userRoster());
    EXPECT_TRUE(QFileInfo(QFileInfo(path).path()).isDir()) << "the folder is created";
    EXPECT_FALSE(QFileInfo::exists(path)) << "no roster is made up";
}

TEST_F(RosterLocationTest, ReadOnlyProgramFolderFallsBackToTheUserDataFolder) {
    QFile folder(program.path());
    ASSERT_TRUE(folder.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                      QFileDevice::ReadGroup | QFileDevice::ExeGroup));
    // Root ignores permission bits, so the fallback is checked only when the folder really became
    // unwritable.
    const bool permissionsBind = !QFileInfo(program.path()).isWritable();
    const QString path = RosterFilePath(program.path() + u'/');
    // Write permission is given back so that QTemporaryDir can remove the folder afterwards.
    folder.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (permissionsBind) {
        EXPECT_EQ(path, userRoster());
    }

    // Permissions do not bind root; a regular file where the folder should be does.
    const QString plain = program.filePath(QStringLiteral("plain"));
    QFile file(plain);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // A regular file where the folder should be makes RosterFilePath fall back even for root.
    EXPECT_EQ(RosterFilePath(plain + u'/'), userRoster());
    EXPECT_EQ(QFileInfo(plain).size(), 0) << "the file in the folder's place is left alone";
}

}  // namespace
