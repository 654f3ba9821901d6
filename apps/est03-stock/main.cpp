// est03-stock FILE: the boxes and kilograms in stock per product line of a
// host database file, read through the module's database layer and its
// Oracle-dialect adapter, one line per product line.

#include <cstdio>

#include <QCoreApplication>
#include <QFile>
#include <QLocale>

#include <sqlite3.h>

#include "db/database.h"
#include "db/error.h"
#include "db/query.h"
#include "db/sqlite/connection.h"
#include "db/sqlite/oracle/oracletranslator.h"
#include "hostdb/hostdb.h"

namespace {

QString statement()
{
    // The query text is a compiled-in resource. Without it, db::Error reaches main, which exits
    // with 1.
    QFile f(QStringLiteral(":/est03-stock/estoque_por_linha.sql"));
    if (!f.open(QIODevice::ReadOnly))
        throw db::Error(QStringLiteral("Missing resource %1").arg(f.fileName()));
    return QString::fromUtf8(f.readAll());
}

void printStock(const QString& path)
{
    // The file is checked before opening so that an absent file gets a message naming its path.
    if (!QFile::exists(path))
        throw db::Error(QStringLiteral("No host database at '%1'").arg(path));
    hostdb::registerAutoExtension();
    db::Database database(QStringLiteral("Data_Base"));
    database.adopt(db::sqlite::Connection::open(path, db::sqlite::makeOracleTranslator()));
    db::Query q;
    q.setSql(statement());
    q.open();
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    // The totals add the unrounded values, so the Total row may differ from the sum of the printed
    // rows: 1.4 and 1.4 boxes print as 1 and 1 but total 3.
    double boxes = 0;
    double kilos = 0;
    // The columns are 8, 32, 12 and 16 wide. The name is cut to 32 characters, but a longer code
    // or number widens its column and shifts the rest of the line.
    auto line = [](const QString& code, const QString& name, const QString& c, const QString& k) {
        const QString text = code.leftJustified(8) + u' ' + name.left(32).leftJustified(32) + u' ' + c.rightJustified(12) +
                             u' ' + k.rightJustified(16) + u'\n';
        std::fputs(text.toUtf8().constData(), stdout);
    };
    line(QStringLiteral("Linha"), QStringLiteral("Descrição"), QStringLiteral("Caixas"), QStringLiteral("Kg"));
    for (; !q.eof(); q.next()) {
        const double c = q.fieldByName(QStringLiteral("CAIXAS")).asFloat();
        const double k = q.fieldByName(QStringLiteral("PESO")).asFloat();
        boxes += c;
        kilos += k;
        // The Brazilian locale uses dot grouping and a decimal comma, so 1234.5 kg prints as
        // 1.234,500.
        line(q.fieldByName(QStringLiteral("CODIGO_LINHA")).asString(), q.fieldByName(QStringLiteral("DESCRICAO")).asString(),
             br.toString(c, 'f', 0), br.toString(k, 'f', 3));
    }
    line(QStringLiteral("Total"), QString(), br.toString(boxes, 'f', 0), br.toString(kilos, 'f', 3));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // An argument starting with '-' is taken as an option and gets the usage text with status 2. A
    // file named like that must be given as ./-name.
    if (argc != 2 || QString::fromLocal8Bit(argv[1]).startsWith(u'-')) {
        std::fprintf(stderr, "usage: est03-stock FILE\n  prints the stock per product line of a host database file\n");
        return 2;
    }
    try {
        printStock(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception& e) {
        // Any std::exception from opening, querying or printing ends the run here with status 1.
        std::fprintf(stderr, "est03-stock: %s\n", e.what());
        return 1;
    }
    return 0;
}
