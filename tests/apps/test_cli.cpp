#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QThread>

#include <algorithm>
#include <csignal>

#include <gtest/gtest.h>

using zuvexal::test::TempFolder;
namespace test = zuvexal::test;

namespace {

struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

CliRun runCli(const QStringList &args, const QStringList &extraEnv = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString &assignment : extraEnv)
        env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(ZUVEXAL_CLI), args);
    process.waitForFinished(60000);
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A SQLite file made by the statements.
QString databaseOf(const TempFolder &folder, const QString &name, const QStringList &statements)
{
    const QString path = folder.file(name);
    {
        QSqlDatabase conn = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        conn.setDatabaseName(path);
        EXPECT_TRUE(conn.open());
        QSqlQuery q(conn);
        for (const QString &statement : statements)
            EXPECT_TRUE(q.exec(statement)) << statement.toStdString();
    }
    QSqlDatabase::removeDatabase(name);
    return path;
}

QString makeDatabase(const TempFolder &folder)
{
    const QString path = folder.file(QStringLiteral("orders.db"));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("cli-test"));
        db.setDatabaseName(path);
        EXPECT_TRUE(db.open());
        QSqlQuery q(db);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE orders(id INTEGER NOT NULL, qty INTEGER, price REAL,"
                                          " name VARCHAR(20), link HYPERLINK, ordered DATE)")));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO orders VALUES(1, 2, 3.5, 'Bolt',"
                                          " 'Site#https://example.org#', '2024-01-05')")));
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("cli-test"));
    return path;
}

} // namespace

TEST(Cli, FieldsListsTypesAttributesAndKinds)
{
    TempFolder folder;
    const QString db = makeDatabase(folder);
    const CliRun run = runCli({QStringLiteral("fields"), QStringLiteral("--db"), db, QStringLiteral("--table"),
                             QStringLiteral("orders")});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // NOT NULL drops the nullable bits; the HYPERLINK column reads as a
    // hyperlink field; only exact numerics have a precision and scale.
    EXPECT_EQ(run.out, QStringLiteral("name\ttype\tsize\tattributes\tkind\tprecision\tscale\n"
                                      "id\t20\t8\t22\tnumber\t0\t0\n"
                                      "qty\t20\t8\t118\tnumber\t0\t0\n"
                                      "price\t5\t8\t118\tnumber\t0\t0\n"
                                      "name\t202\t20\t102\ttext\t0\t0\n"
                                      "link\t203\t536870910\t230\thyperlink\t0\t0\n"
                                      "ordered\t133\t6\t118\tdate\t0\t0\n"));

    const CliRun query = runCli({QStringLiteral("fields"), QStringLiteral("--db"), db, QStringLiteral("--query"),
                               QStringLiteral("SELECT qty * price AS total FROM orders")});
    ASSERT_EQ(query.exitCode, 0) << query.err.toStdString();
    EXPECT_EQ(query.out.section(QLatin1Char('\n'), 1, 1), QStringLiteral("total\t5\t8\t90\tnumber\t0\t0"))
        << "an expression column is unknown-updatable";
}

TEST(Cli, BadInputExitsOneWithOneLine)
{
    TempFolder folder;
    const QString db = makeDatabase(folder);
    struct Case { QStringList args; const char *mentions; const char *never = nullptr; };
    const auto fields = [&](const QString &database, const QStringList &more = {}) {
        return QStringList{QStringLiteral("fields"), QStringLiteral("--db"), database, QStringLiteral("--table"),
                           QStringLiteral("orders")} + more;
    };
    const Case cases[] = {
        // A password never goes on the command line, and is never repeated.
        {fields(QStringLiteral("postgresql://zu:s3cret@127.0.0.1:5432/db")), "password", "s3cret"},
        {fields(QStringLiteral("mysql://zu@localhost/db?password=s3cret")), "password", "s3cret"},
        {fields(QStringLiteral("odbc:DSN=orders;PWD=s3cret")), "password", "s3cret"},
        {fields(QStringLiteral("postgresql://zu@127.0.0.1:99999/db")), "99999"},
        {fields(QStringLiteral("postgresql://zu@127.0.0.1/db"), {QStringLiteral("--driver"), QStringLiteral("QMYSQL")}),
         "QMYSQL"},
        {fields(db, {QStringLiteral("--password-file"), folder.file(QStringLiteral("pw.txt"))}), "pw.txt"},
        {fields(QStringLiteral("sqlite:") + folder.file(QStringLiteral("none.db"))), "none.db"},
        {{QStringLiteral("fields"), QStringLiteral("--db"), folder.file(QStringLiteral("none.db")),
          QStringLiteral("--table"), QStringLiteral("orders")}, "none.db"},
        {{QStringLiteral("fields"), QStringLiteral("--db"), db, QStringLiteral("--table"), QStringLiteral("nope")},
         "nope"},
        {{QStringLiteral("fields"), QStringLiteral("--db"), db, QStringLiteral("--query"), QStringLiteral("SELEC 1")},
         "SELEC"},
        {{QStringLiteral("fields"), QStringLiteral("--db"), db}, "--table"},
        {{QStringLiteral("fields"), QStringLiteral("--bogus")}, "bogus"},
        {{QStringLiteral("frobnicate")}, "frobnicate"},
        {{QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("Colour=red"), QStringLiteral("--registry"),
          folder.file(QStringLiteral("r.db"))}, "Colour"},
        {{QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("IncludeNotes=yes"),
          QStringLiteral("--registry"), folder.file(QStringLiteral("r.db"))}, "IncludeNotes"},
    };
    for (const Case &c : cases) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.mentions))) << run.err.toStdString();
        if (c.never) {
            EXPECT_FALSE(run.err.contains(QString::fromUtf8(c.never))) << run.err.toStdString();
        }
        EXPECT_TRUE(run.out.isEmpty());
    }
    EXPECT_FALSE(QFile::exists(folder.file(QStringLiteral("none.db")))) << "a typo never creates a database";
}

TEST(Cli, SettingsSetAndShowRoundTrip)
{
    TempFolder folder;
    const QString registry = folder.file(QStringLiteral("registry.db"));
    const CliRun set = runCli({QStringLiteral("settings"), QStringLiteral("set"), QStringLiteral("HeaderText=Q4 sales"),
                             QStringLiteral("IncludeNotes=1"), QStringLiteral("--registry"), registry});
    ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
    // The registry is also found through the environment.
    const CliRun show = runCli({QStringLiteral("settings"), QStringLiteral("show")},
                             {QStringLiteral("ZUVEXAL_REGISTRY=") + registry});
    ASSERT_EQ(show.exitCode, 0) << show.err.toStdString();
    EXPECT_EQ(show.out, QStringLiteral("FontName=Times New Roman\nHeaderText=Q4 sales\nFooterText= \n"
                                       "IncludeNotes=1\nNotesPosition=0\nNotesText= \nLogoFile= \n"
                                       "SignatureFile= \nWebsiteLink= \nEmailAddress= \nSumCurrentPageOnly=0\n"
                                       "SaveSettings=1\n"
                                       "PwInf=Times New Roman**_**Q4 sales**_** **_**1**_**0**_** **_** **_** "
                                       "**_** **_** **_**0**_**1\n"));

    // A field that would shift the others once stored is refused by name,
    // and what was stored before stays.
    const CliRun lossy = runCli({QStringLiteral("settings"), QStringLiteral("set"),
                                 QStringLiteral("HeaderText=Sales **_"), QStringLiteral("FooterText=end"),
                                 QStringLiteral("--registry"), registry});
    EXPECT_EQ(lossy.exitCode, 1);
    EXPECT_EQ(lossy.err.count(QLatin1Char('\n')), 1) << lossy.err.toStdString();
    EXPECT_TRUE(lossy.err.contains(QStringLiteral("HeaderText"))) << lossy.err.toStdString();
    EXPECT_EQ(runCli({QStringLiteral("settings"), QStringLiteral("show"), QStringLiteral("--registry"), registry}).out,
              show.out);

    // A report reads its settings from the registry named.
    const CliRun report = runCli({QStringLiteral("report"), QStringLiteral("--db"), makeDatabase(folder),
                                  QStringLiteral("--table"), QStringLiteral("orders"), QStringLiteral("--quiet"),
                                  QStringLiteral("--app-folder"), folder.path(), QStringLiteral("--file"),
                                  QStringLiteral("q4.htm"), QStringLiteral("--registry"), registry});
    ASSERT_EQ(report.exitCode, 0) << report.err.toStdString();
    EXPECT_TRUE(test::readAll(folder.file(QStringLiteral("Reports/q4.htm"))).contains("Q4 sales"));
}

TEST(Cli, ServicesOneAtATime)
{
    TempFolder folder;
    // No desktop at all: nothing can open a link.
    QDir().mkpath(folder.file(QStringLiteral("empty")));
    const QString empty = folder.file(QStringLiteral("empty"));
    const CliRun open = runCli({QStringLiteral("open"), QStringLiteral("https://example.org")},
                               {QStringLiteral("XDG_DATA_HOME=") + empty, QStringLiteral("XDG_CONFIG_HOME=") + empty,
                                QStringLiteral("XDG_DATA_DIRS=") + empty, QStringLiteral("DISPLAY=")});
    EXPECT_EQ(open.exitCode, 1);
    EXPECT_TRUE(open.err.contains(QStringLiteral("https://example.org"))) << open.err.toStdString();

    const CliRun log = runCli({QStringLiteral("log"), QStringLiteral("<b>nightly run done</b>"),
                               QStringLiteral("--app-folder"), folder.path()});
    ASSERT_EQ(log.exitCode, 0) << log.err.toStdString();
    const QString logFile = folder.file(QStringLiteral("Reports/Log/ZuMessages.htm"));
    EXPECT_EQ(log.out.trimmed(), logFile);
    EXPECT_TRUE(test::readAll(logFile).contains("<P> <b>nightly run done</b> </P>"));

    test::writeAll(folder.file(QStringLiteral("page.htm")), "\"<TABLE><TR><TD>Printed cell</TD></TR></TABLE>\"\r\n");
    const CliRun print = runCli({QStringLiteral("print"), folder.file(QStringLiteral("page.htm"))},
                                {QStringLiteral("ZUVEXAL_PRINT_TO=") + folder.file(QStringLiteral("pdf"))});
    EXPECT_EQ(print.exitCode, 0) << print.err.toStdString();
    EXPECT_TRUE(QFile::exists(folder.file(QStringLiteral("pdf/page.pdf"))));

    // A page that does not print says which one, and exits 5: here the PDF
    // folder would be under a file.
    const QStringList blocked{QStringLiteral("ZUVEXAL_PRINT_TO=") + folder.file(QStringLiteral("page.htm/pdf"))};
    const CliRun unprinted = runCli({QStringLiteral("print"), folder.file(QStringLiteral("page.htm"))}, blocked);
    EXPECT_EQ(unprinted.exitCode, 5);
    EXPECT_EQ(unprinted.err.count(QLatin1Char('\n')), 1) << unprinted.err.toStdString();
    EXPECT_TRUE(unprinted.err.contains(folder.file(QStringLiteral("page.htm")))) << unprinted.err.toStdString();
    const CliRun report = runCli({QStringLiteral("report"), QStringLiteral("--db"), makeDatabase(folder),
                                  QStringLiteral("--table"), QStringLiteral("orders"), QStringLiteral("--print"),
                                  QStringLiteral("--quiet"), QStringLiteral("--app-folder"), folder.path()},
                                 blocked);
    EXPECT_EQ(report.exitCode, 5) << report.err.toStdString();
    EXPECT_TRUE(report.err.contains(QStringLiteral("not printed"))) << report.err.toStdString();

    struct Bad { QStringList args; const char *mentions; };
    const Bad bad[] = {
        {{QStringLiteral("wait"), QStringLiteral("soon")}, "soon"},
        {{QStringLiteral("print"), folder.file(QStringLiteral("nope.htm"))}, "nope.htm"},
        {{QStringLiteral("log"), QStringLiteral("x"), QStringLiteral("--app-folder"), folder.file(QStringLiteral("no"))},
         "no"},
        {{QStringLiteral("open")}, "destination"},
    };
    for (const Bad &c : bad) {
        const CliRun run = runCli(c.args);
        EXPECT_EQ(run.exitCode, 1) << c.args.join(u' ').toStdString();
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.mentions))) << run.err.toStdString();
    }
}

TEST(Cli, ReportWritesPagesAndIsReproducible)
{
    TempFolder folder;
    const QString db = makeDatabase(folder);
    const QStringList env{QStringLiteral("SOURCE_DATE_EPOCH=1733660000"), QStringLiteral("TZ=UTC"),
                          QStringLiteral("ZUVEXAL_REGISTRY=") + folder.file(QStringLiteral("registry.db"))};
    QStringList outputs;
    for (const char *name : {"a", "b"}) {
        const QString app = folder.file(QString::fromLatin1(name));
        QDir().mkpath(app);
        const CliRun run = runCli({QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--table"),
                                   QStringLiteral("orders"), QStringLiteral("--app-folder"), app,
                                   QStringLiteral("--file"), QStringLiteral("Sales"), QStringLiteral("--title"),
                                   QStringLiteral("Q4"), QStringLiteral("--locale"), QStringLiteral("en_US")},
                                  env);
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        EXPECT_EQ(run.out, app + QStringLiteral("/Reports/sales.htm\n")) << "one page: no number";
        outputs << QString::fromUtf8(test::readAll(app + QStringLiteral("/Reports/sales.htm")));
    }
    EXPECT_EQ(outputs[0], outputs[1]) << "the same input and time give the same page";
    EXPECT_TRUE(outputs[0].contains(QStringLiteral("Vol 1 of Q4<Br>12:13:20 PM of Sunday, December 8, 2024 <Br> ")))
        << outputs[0].toStdString();

    struct Case { QStringList args; int exitCode; const char *mentions; };
    const QStringList base{QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--app-folder"),
                           folder.path()};
    const Case cases[] = {
        {base + QStringList{QStringLiteral("--table"), QStringLiteral("orders"), QStringLiteral("--color"),
                            QStringLiteral("PINK")}, 1, "PINK"},
        {base + QStringList{QStringLiteral("--table"), QStringLiteral("orders"), QStringLiteral("--date"),
                            QStringLiteral("2024-13-01")}, 1, "2024-13-01"},
        {base + QStringList{QStringLiteral("--query"), QStringLiteral("SELECT * FROM orders WHERE id > 99")}, 2,
         "no records"},
    };
    for (const Case &c : cases) {
        const CliRun run = runCli(c.args, env);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args.join(u' ').toStdString();
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.mentions))) << run.err.toStdString();
    }

    // Reports/ cannot be made: the pages cannot be written.
    const QString blocked = folder.file(QStringLiteral("blocked"));
    QDir().mkpath(blocked);
    test::writeAll(blocked + QStringLiteral("/Reports"), "");
    const CliRun run = runCli({QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--table"),
                               QStringLiteral("orders"), QStringLiteral("--app-folder"), blocked},
                              env);
    EXPECT_EQ(run.exitCode, 4) << run.err.toStdString();
}

TEST(Cli, JsonTellsWhatTheRunWrote)
{
    // 23 orders at 10 a page: three pages, the last with the totals.
    TempFolder folder;
    const QString db = databaseOf(folder, QStringLiteral("many.db"),
                                  {QStringLiteral("CREATE TABLE orders(id INTEGER, qty INTEGER, name TEXT)"),
                                   QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c"
                                                  " WHERE i < 23) INSERT INTO orders SELECT i, i * 3, 'n' || i FROM c")});
    const QString blocked = folder.file(QStringLiteral("blocked"));
    QDir().mkpath(blocked);
    test::writeAll(blocked + QStringLiteral("/Reports"), "");

    struct Case
    {
        QString name;        // the app folder under the temporary one, or blocked
        QStringList more;
        QString printTo;     // the PDF folder; under a file, nothing prints
        int exitCode;
        const char *meaning;
        int pagesWritten;
        bool printed;
    };
    const QString unprintable = db + QStringLiteral("/pdf");
    const Case cases[] = {
        {QStringLiteral("plain"), {}, folder.file(QStringLiteral("pdf")), 0, "written", 3, false},
        {QStringLiteral("printed"), {QStringLiteral("--print"), QStringLiteral("--quiet")},
         folder.file(QStringLiteral("pdf")), 0, "written", 3, true},
        {QStringLiteral("unprinted"), {QStringLiteral("--print")}, unprintable, 5, "a page could not be printed", 3,
         false},
        {blocked, {}, folder.file(QStringLiteral("pdf")), 4, "a page could not be written", 0, false},
        {QStringLiteral("none"), {QStringLiteral("--query"), QStringLiteral("SELECT * FROM orders WHERE id > 99")},
         folder.file(QStringLiteral("pdf")), 2, "no records", 0, false},
    };
    for (const Case &c : cases) {
        const QString app = c.name == blocked ? blocked : folder.file(c.name);
        QDir().mkpath(app);
        const QStringList source = c.more.contains(QStringLiteral("--query")) ? QStringList{}
                                                                              : QStringList{QStringLiteral("--table"),
                                                                                            QStringLiteral("orders")};
        const CliRun run = runCli(QStringList{QStringLiteral("report"), QStringLiteral("--db"), db,
                                              QStringLiteral("--app-folder"), app, QStringLiteral("--file"),
                                              QStringLiteral("Orders"), QStringLiteral("--json")}
                                      + source + c.more,
                                  {QStringLiteral("ZUVEXAL_PRINT_TO=") + c.printTo});
        const std::string what = c.name.toStdString() + ": " + run.err.toStdString();
        ASSERT_EQ(run.exitCode, c.exitCode) << what;
        EXPECT_EQ(run.out.count(QLatin1Char('\n')), 1) << "one object, one line: " << what;
        QJsonParseError error;
        const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8(), &error).object();
        ASSERT_EQ(error.error, QJsonParseError::NoError) << what << run.out.toStdString();
        EXPECT_EQ(json[QStringLiteral("exit")].toInt(-1), c.exitCode) << what;
        EXPECT_EQ(json[QStringLiteral("meaning")].toString(), QLatin1String(c.meaning)) << what;
        EXPECT_EQ(json[QStringLiteral("pagesWritten")].toInt(-1), c.pagesWritten) << what;
        if (c.exitCode != 0) {
            EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << "the failure keeps its one line: " << what;
        }

        const QJsonArray pages = json[QStringLiteral("pages")].toArray();
        const QStringList onDisk = QDir(app + QStringLiteral("/Reports")).entryList(QDir::Files, QDir::Name);
        if (c.exitCode == 2) {
            EXPECT_TRUE(pages.isEmpty()) << what;
            continue;
        }
        EXPECT_EQ(json[QStringLiteral("report")].toString(), app + QStringLiteral("/Reports/orders.htm")) << what;
        EXPECT_EQ(json[QStringLiteral("records")].toInt(), 23) << what;
        ASSERT_EQ(pages.size(), 3) << what;
        QStringList written;
        QStringList files;
        for (int i = 0; i < 3; ++i) {
            const QJsonObject page = pages[i].toObject();
            EXPECT_EQ(page[QStringLiteral("records")].toInt(), i < 2 ? 10 : 3) << what;
            EXPECT_EQ(page[QStringLiteral("printed")].toBool(), c.printed) << what;
            files << page[QStringLiteral("file")].toString();
            if (page[QStringLiteral("written")].toBool())
                written << QFileInfo(files.back()).fileName();
        }
        EXPECT_EQ(written, onDisk) << "written is what is on disk: " << what;
        const QJsonArray notPrinted = json[QStringLiteral("notPrinted")].toArray();
        EXPECT_EQ(notPrinted.size(), c.exitCode == 5 ? 3 : 0) << what;
        if (c.exitCode == 4) {
            EXPECT_EQ(json[QStringLiteral("notWritten")].toArray().first().toString(), files.first()) << what;
            EXPECT_TRUE(json[QStringLiteral("sums")].toArray().isEmpty()) << "no totals were written: " << what;
            continue;
        }
        EXPECT_EQ(files, QStringList({app + QStringLiteral("/Reports/orders1.htm"),
                                      app + QStringLiteral("/Reports/orders2.htm"),
                                      app + QStringLiteral("/Reports/orders3.htm")}))
            << what;
        EXPECT_TRUE(json[QStringLiteral("notWritten")].toArray().isEmpty()) << what;

        // The totals are those the last page shows: qty is 3 * (1 + ... + 23).
        const QString lastPage = QString::fromUtf8(test::readAll(files.back()));
        bool summedQty = false;
        for (const QJsonValue &value : json[QStringLiteral("sums")].toArray()) {
            const QJsonObject sum = value.toObject();
            const QString field = sum[QStringLiteral("field")].toString();
            EXPECT_TRUE(lastPage.contains(QStringLiteral("<B> %1</B> : Total = %2 ")
                                              .arg(field, QString::number(sum[QStringLiteral("total")].toDouble()))))
                << field.toStdString() << ": " << what;
            if (field != QLatin1String("qty"))
                continue;
            summedQty = true;
            EXPECT_EQ(sum[QStringLiteral("total")].toDouble(), 828.0) << what;
            EXPECT_EQ(sum[QStringLiteral("average")].toDouble(), 36.0) << what;
            EXPECT_EQ(sum[QStringLiteral("minimum")].toDouble(), 3.0) << what;
            EXPECT_EQ(sum[QStringLiteral("maximum")].toDouble(), 69.0) << what;
        }
        EXPECT_TRUE(summedQty) << what << run.out.toStdString();
        EXPECT_GE(json[QStringLiteral("seconds")].toDouble(-1), 0.0) << what;
        EXPECT_FALSE(json[QStringLiteral("cancelled")].toBool(true)) << what;
    }

    // Bad input prints no object: nothing ran.
    const CliRun bad = runCli({QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--table"),
                               QStringLiteral("orders"), QStringLiteral("--json"), QStringLiteral("--color"),
                               QStringLiteral("PINK")});
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_EQ(bad.out, QString());
}

TEST(Cli, PerPageTakesOnlyThePageSizesAHostCanChoose)
{
    TempFolder folder;
    const QString db = makeDatabase(folder);
    struct Case { const char *perPage; int exitCode; const char *why; };
    const Case cases[] = {
        {"5", 0, "the smallest page a host can choose"},
        {"1000", 0, "the largest"},
        {" 200", 0, "blanks around a value are no other value"},
        {"5000", 1, "a page a browser does not finish showing"},
        {"15", 1, "between two sizes"},
        {"0", 1, "no records at all"},
        {"-10", 1, "negative"},
        {"ten", 1, "not a number"},
    };
    for (const Case &c : cases) {
        const CliRun run = runCli({QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--table"),
                                   QStringLiteral("orders"), QStringLiteral("--app-folder"), folder.path(),
                                   QStringLiteral("--quiet"), QStringLiteral("--per-page=") + QLatin1String(c.perPage)});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.why << ": " << run.err.toStdString();
        if (c.exitCode == 0)
            continue;
        EXPECT_EQ(run.err, QStringLiteral("zuvexal: --per-page takes 5, 10, 20, 100, 200, 500, 1000, not '%1'\n")
                               .arg(QLatin1String(c.perPage)))
            << c.why;
    }
}

TEST(Cli, QuietPrintsNothingUnlessSomethingFails)
{
    TempFolder folder;
    const QString db = makeDatabase(folder);
    const QString blocked = folder.file(QStringLiteral("blocked"));
    QDir().mkpath(blocked);
    test::writeAll(blocked + QStringLiteral("/Reports"), "");
    struct Case { QString appFolder; QStringList more; int exitCode; const char *err; const char *why; };
    const Case cases[] = {
        {folder.path(), {}, 0, "", "written: neither the pages nor a summary"},
        {folder.path(), {QStringLiteral("--print")}, 0, "", "written and printed"},
        {blocked, {}, 4, "sections could not be written", "a page that cannot be written is told"},
        {folder.path(), {QStringLiteral("--print")}, 5, "not printed", "so is a page that cannot be printed"},
    };
    for (const Case &c : cases) {
        const QString pdf = c.exitCode == 5 ? folder.file(QStringLiteral("orders.db/pdf")) : folder.file("pdf");
        const CliRun run = runCli(QStringList{QStringLiteral("report"), QStringLiteral("--db"), db,
                                              QStringLiteral("--table"), QStringLiteral("orders"),
                                              QStringLiteral("--app-folder"), c.appFolder, QStringLiteral("--quiet")}
                                      + c.more,
                                  {QStringLiteral("ZUVEXAL_PRINT_TO=") + pdf});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.why << ": " << run.err.toStdString();
        if (c.exitCode == 0) {
            EXPECT_EQ(run.out + run.err, QString()) << c.why;
            continue;
        }
        EXPECT_EQ(run.err.count(QLatin1Char('\n')), 1) << c.why << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QLatin1String(c.err))) << c.why << ": " << run.err.toStdString();
    }
}

TEST(Cli, EveryCommandHasHelp)
{
    for (const char *command : {"fields", "log", "open", "print", "report", "settings", "wait", "windows"}) {
        const CliRun run = runCli({QString::fromUtf8(command), QStringLiteral("--help")});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_TRUE(run.out.contains(QStringLiteral("zuvexal ") + QString::fromUtf8(command))) << run.out.toStdString();
    }
    const CliRun top = runCli({QStringLiteral("--help")});
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_TRUE(top.out.contains(QStringLiteral("Commands:")));
}

TEST(Cli, AnInheritedPlatformWithoutItsDisplayNeverAborts)
{
    // QT_QPA_PLATFORM=wayland exported where no compositor runs (ssh, cron,
    // a systemd unit), or xcb without X: every command does its job or says
    // why in one line, and what it starts inherits the variable as it was.
    TempFolder folder;
    const QString db = makeDatabase(folder);
    test::writeAll(folder.file(QStringLiteral("page.htm")), "\"<TABLE><TR><TD>cell</TD></TR></TABLE>\"\r\n");
    const QString empty = folder.file(QStringLiteral("empty"));
    QDir().mkpath(empty);
    const QStringList commands[] = {
        {QStringLiteral("open"), QStringLiteral("https://example.org")},
        {QStringLiteral("print"), folder.file(QStringLiteral("page.htm"))},
        {QStringLiteral("windows"), QStringLiteral("*")},
        {QStringLiteral("report"), QStringLiteral("--db"), db, QStringLiteral("--table"), QStringLiteral("orders"),
         QStringLiteral("--show"), QStringLiteral("--print"), QStringLiteral("--quiet"), QStringLiteral("--app-folder"),
         folder.path()},
        {QStringLiteral("fields"), QStringLiteral("--db"), db, QStringLiteral("--table"), QStringLiteral("orders")},
        {QStringLiteral("wait"), QStringLiteral("0")},
    };
    for (const char *platform : {"wayland", "xcb"}) {
        const QStringList env{QStringLiteral("QT_QPA_PLATFORM=") + QString::fromLatin1(platform),
                              QStringLiteral("WAYLAND_DISPLAY=") + folder.file(QStringLiteral("no-compositor")),
                              QStringLiteral("DISPLAY="), QStringLiteral("XDG_RUNTIME_DIR="),
                              QStringLiteral("XDG_DATA_HOME=") + empty, QStringLiteral("XDG_CONFIG_HOME=") + empty,
                              QStringLiteral("XDG_DATA_DIRS=") + empty,
                              QStringLiteral("ZUVEXAL_PRINT_TO=") + folder.file(QStringLiteral("pdf"))};
        for (const QStringList &args : commands) {
            const CliRun run = runCli(args, env);
            const std::string what = std::string(platform) + ": " + args.join(u' ').toStdString();
            // The windows command has its own code for a session whose
            // windows it cannot see; nothing ends in an abort (134).
            EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1 || (args[0] == QLatin1String("windows") && run.exitCode == 6))
                << what << " exited " << run.exitCode << ": " << run.err.toStdString();
            EXPECT_LE(run.err.count(QLatin1Char('\n')), 1) << what << ": " << run.err.toStdString();
        }
    }
}

TEST(Cli, CtrlCCancelsTheReportAtTheNextPage)
{
    // Enough pages that the run is still going when the second page is on
    // disk; Ctrl-C then stops it at the next page: exit 3, every page
    // listed is whole, and --delete-on-cancel takes back what was written;
    // with --json the pages written are those on disk, each whole.
    TempFolder folder;
    const QString db = databaseOf(folder, QStringLiteral("big.db"),
                                  {QStringLiteral("CREATE TABLE t(id INTEGER, name TEXT)"),
                                   QStringLiteral("WITH RECURSIVE c(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM c"
                                                  " WHERE i < 200000) INSERT INTO t SELECT i, printf('%0400d', i) FROM c")});

    struct Case { const char *name; bool deleteOnCancel; bool json; };
    for (const Case &c : {Case{"kept", false, false}, Case{"deleted", true, false}, Case{"json", false, true},
                          Case{"deleted-json", true, true}}) {
        const bool deleteOnCancel = c.deleteOnCancel;
        const QString app = folder.file(QString::fromLatin1(c.name));
        QDir().mkpath(app);
        QStringList args{QStringLiteral("report"), QStringLiteral("--db"),        db,
                         QStringLiteral("--table"), QStringLiteral("t"),          QStringLiteral("--per-page"),
                         QStringLiteral("200"),     QStringLiteral("--app-folder"), app,
                         QStringLiteral("--file"),  QStringLiteral("big")};
        if (deleteOnCancel)
            args << QStringLiteral("--delete-on-cancel");
        if (c.json)
            args << QStringLiteral("--json");
        QProcess process;
        process.start(QStringLiteral(ZUVEXAL_CLI), args);
        ASSERT_TRUE(process.waitForStarted());
        const QString second = app + QStringLiteral("/Reports/big2.htm");
        QElapsedTimer waited;
        waited.start();
        while (!QFile::exists(second) && waited.elapsed() < 60000 && process.state() == QProcess::Running)
            QThread::msleep(2);
        ASSERT_EQ(process.state(), QProcess::Running) << "the run ended before it could be interrupted";
        ::kill(pid_t(process.processId()), SIGINT);
        ASSERT_TRUE(process.waitForFinished(60000));
        const QString err = QString::fromUtf8(process.readAllStandardError());
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 3) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("cancelled"))) << err.toStdString();

        const QByteArray out = process.readAllStandardOutput();
        const QStringList onDisk = QDir(app + QStringLiteral("/Reports")).entryList(QDir::Files, QDir::Name);
        if (c.json) {
            const QJsonObject json = QJsonDocument::fromJson(out).object();
            EXPECT_EQ(json[QStringLiteral("exit")].toInt(), 3) << out.toStdString();
            EXPECT_TRUE(json[QStringLiteral("cancelled")].toBool()) << out.toStdString();
            EXPECT_EQ(json[QStringLiteral("deletedOnCancel")].toBool(), deleteOnCancel) << out.toStdString();
            QStringList written;
            for (const QJsonValue &page : json[QStringLiteral("pages")].toArray()) {
                if (page[QStringLiteral("written")].toBool())
                    written << QFileInfo(page[QStringLiteral("file")].toString()).fileName();
            }
            std::sort(written.begin(), written.end());
            EXPECT_EQ(written, onDisk);
            if (!deleteOnCancel) {
                EXPECT_EQ(json[QStringLiteral("pagesWritten")].toInt(), written.size()) << out.toStdString();
            }
            for (const QString &page : std::as_const(written)) {
                EXPECT_EQ(test::readAll(app + QStringLiteral("/Reports/") + page).count("<HTML><HEAD></HEAD><BODY><H3>"),
                          40)
                    << page.toStdString();
            }
            continue;
        }
        const QStringList listed = QString::fromUtf8(out).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        if (deleteOnCancel) {
            EXPECT_TRUE(listed.isEmpty());
            EXPECT_TRUE(onDisk.isEmpty()) << onDisk.join(u' ').toStdString();
            continue;
        }
        EXPECT_GE(listed.size(), 2);
        EXPECT_LT(listed.size(), 1000) << "stopped before the end";
        EXPECT_EQ(onDisk.size(), listed.size()) << "no part of a page after the last listed";
        for (const QString &page : listed)
            EXPECT_EQ(test::readAll(page).count("<HTML><HEAD></HEAD><BODY><H3>"), 40) << page.toStdString();
    }
}
