#include "server/ServerSettings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The school server's address and the [Results] section, as a table.
namespace {

struct GoodAddress {
    const char* text;
    const char* user;
    const char* host;
    int port;
    const char* database;
    const char* sslMode;
    int connectTimeout;
};

struct BadAddress {
    const char* text;
    const char* problemHas; // the one line names what is wrong
};

} // namespace

TEST(ServerSettings, GoodAddressesAreRead)
{
    const GoodAddress table[] = {
        {"postgresql://gonioma_classroom@school-server:5432/gonioma?sslmode=require", "gonioma_classroom", "school-server",
         5432, "gonioma", "require", 5},
        {"postgres://cl@10.0.0.5/results", "cl", "10.0.0.5", 5432, "results", "", 5},
        {"  postgresql://cl@[fd00::5]:6543/db?connect_timeout=2&sslmode=verify-full  ", "cl", "fd00::5", 6543, "db",
         "verify-full", 2},
        {"postgresql://cl%40lab@host/sch%C3%B6ol", "cl@lab", "host", 5432, "schöol", "", 5},
        {"POSTGRESQL://cl@HOST.example/db?sslmode=disable", "cl", "host.example", 5432, "db", "disable", 5},
    };
    for (const GoodAddress& row : table) {
        SCOPED_TRACE(row.text);
        const server::ParsedAddress parsed = server::parseServerAddress(QString::fromUtf8(row.text));
        ASSERT_TRUE(parsed.address.has_value()) << parsed.problem.toStdString();
        EXPECT_TRUE(parsed.problem.isEmpty());
        EXPECT_EQ(parsed.address->user, QString::fromUtf8(row.user));
        EXPECT_EQ(parsed.address->host, QString::fromUtf8(row.host));
        EXPECT_EQ(parsed.address->port, row.port);
        EXPECT_EQ(parsed.address->database, QString::fromUtf8(row.database));
        EXPECT_EQ(parsed.address->sslMode, QString::fromUtf8(row.sslMode));
        EXPECT_EQ(parsed.address->connectTimeoutSeconds, row.connectTimeout);
    }
}

TEST(ServerSettings, BadAddressesAreRefusedWithOneClearLine)
{
    const BadAddress table[] = {
        {"", "no server address"},
        {"mysql://u@host/db", "postgresql://"},
        {"school-server:5432", "postgresql://"},
        {"postgresql://host/db", "no user"},
        {"postgresql://u:secret@host/db", "password"},
        {"postgresql://u@/db", "no host"},
        {"postgresql://u@host", "no database"},
        {"postgresql://u@host/", "no database"},
        {"postgresql://u@host/a/b", "slash"},
        {"postgresql://u@host:99999/db", "not a connection address"},
        {"postgresql://u@host:0/db", "port 0"},
        {"postgresql://u@host/db?sslmode=maybe", "sslmode=maybe"},
        {"postgresql://u@host/db?connect_timeout=0", "connect_timeout=0"},
        {"postgresql://u@host/db?connect_timeout=soon", "connect_timeout=soon"},
        {"postgresql://u@host/db?host=evil", "unknown option host"},
        {"postgresql://u@host/db?password=x", "unknown option password"},
        {"postgresql://u@host/db#frag", "fragment"},
    };
    for (const BadAddress& row : table) {
        SCOPED_TRACE(row.text);
        const server::ParsedAddress parsed = server::parseServerAddress(QString::fromUtf8(row.text));
        EXPECT_FALSE(parsed.address.has_value());
        EXPECT_TRUE(parsed.problem.contains(QString::fromUtf8(row.problemHas))) << parsed.problem.toStdString();
        EXPECT_FALSE(parsed.problem.contains(QLatin1Char('\n')));
        EXPECT_FALSE(parsed.problem.contains(QLatin1String("secret")));
    }
}

TEST(ServerSettings, ConnectOptionsBoundEveryWait)
{
    const server::ParsedAddress parsed = server::parseServerAddress(
        QStringLiteral("postgresql://u@h/d?sslmode=require&connect_timeout=3&sslrootcert=/etc/ssl/school%20ca.pem"));
    ASSERT_TRUE(parsed.address.has_value()) << parsed.problem.toStdString();
    const QStringList options = parsed.address->connectOptions().split(QLatin1Char(';'));
    EXPECT_TRUE(options.contains(QStringLiteral("sslmode=require")));
    EXPECT_TRUE(options.contains(QStringLiteral("connect_timeout=3")));
    EXPECT_TRUE(options.contains(QStringLiteral("sslrootcert='/etc/ssl/school ca.pem'")));
    EXPECT_TRUE(options.contains(QStringLiteral("tcp_user_timeout=15000")));
    EXPECT_TRUE(options.contains(QStringLiteral("keepalives=1")));
}

TEST(ServerSettings, ResultsSectionOfTheSchoolSettings)
{
    QTemporaryDir dir;
    struct Case {
        const char* name;
        const char* text;
        bool configured;
        const char* problemHas;
        const char* className;
    };
    const Case cases[] = {
        {"no file", nullptr, false, "", ""},
        {"no Results section", "[Program]\r\nLocked=1\r\n", false, "", ""},
        {"empty Server", "[Results]\nServer=\nPasswordFile=/p\n", false, "", ""},
        {"all of it", "[Results]\nServer=postgresql://c@h:5433/g?sslmode=require\nPasswordFile=/etc/gonioma/pw\nClass=4B\n",
         true, "", "4B"},
        {"no class", "[Results]\nServer=postgresql://c@h/g\nPasswordFile=/etc/gonioma/pw\n", true, "", ""},
        {"no password file", "[Results]\nServer=postgresql://c@h/g\n", false, "PasswordFile", ""},
        {"bad address", "[Results]\nServer=postgresql://h/g\nPasswordFile=/p\n", false, "[Results] Server: ", ""},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("gonioma%1.conf").arg(++n));
        if (c.text) {
            QFile f(path);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.text);
        }
        const server::SchoolServerSetting setting = server::readSchoolServerSetting(path);
        EXPECT_EQ(setting.settings.has_value(), c.configured);
        if (*c.problemHas) {
            EXPECT_TRUE(setting.problem.contains(QString::fromUtf8(c.problemHas))) << setting.problem.toStdString();
        } else {
            EXPECT_TRUE(setting.problem.isEmpty()) << setting.problem.toStdString();
        }
        if (setting.settings) {
            EXPECT_EQ(setting.settings->className, QString::fromUtf8(c.className));
        }
    }
}

TEST(ServerSettings, PasswordFileFirstLineOnly)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pw"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("s3cr3t with spaces\r\nsecond line\n");
    f.close();
    QString problem;
    EXPECT_EQ(server::readPasswordFile(path, &problem).toStdString(), "s3cr3t with spaces");
    EXPECT_TRUE(problem.isEmpty());
    EXPECT_TRUE(server::readPasswordFile(dir.filePath(QStringLiteral("missing")), &problem).isEmpty());
    EXPECT_TRUE(problem.contains(QLatin1String("missing")));
}
