/*
 * Reads the window's SQL texts from Qt resources, registering the report and pesquisas resources
 * before each read, and builds the typed-warehouse lookup by putting the warehouse list into its
 * placeholder.
 */
#include "report/statements.h"

#include "ui/resource.h"

static void initReportStatements()
{
    Q_INIT_RESOURCE(report);
    Q_INIT_RESOURCE(pesquisas);
}

namespace report {

QString reportStatement(const char* name)
{
    initReportStatements();
    return ui::resourceText(QStringLiteral(":/report/sql/%1.sql").arg(QLatin1String(name)));
}

QString almoxarifadoCodigoSql()
{
    return reportStatement("almoxarifado_codigo").replace(QLatin1String("{almoxarifados}"), reportStatement("almoxarifados"));
}

} // namespace report
