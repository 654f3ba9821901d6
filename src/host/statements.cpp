/*
 * Reads the host folder's resources, registering the host resource bundle before every read, so
 * they work whatever code ran first.
 */
#include "host/statements.h"

#include "ui/resource.h"

// Kept outside the namespace, as Q_INIT_RESOURCE requires.
static void initHostResources()
{
    Q_INIT_RESOURCE(host);
}

namespace host {

QString hostResource(const QString& path)
{
    initHostResources();
    return ui::resourceText(QStringLiteral(":/host/") + path);
}

QString hostStatement(const char* name)
{
    initHostResources();
    return ui::resourceStatement(QStringLiteral(":/host/sql/%1.sql").arg(QLatin1String(name)));
}

} // namespace host
