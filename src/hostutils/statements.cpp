/*
 * Gives the utility statements, registering the hostutils resource bundle before each read.
 */
#include "hostutils/statements.h"

#include "ui/resource.h"

// Kept outside the namespace, as Q_INIT_RESOURCE requires.
static void initHostUtilitiesResources()
{
    Q_INIT_RESOURCE(hostutils);
}

namespace hostutils {

QString utilityStatement(const char* name)
{
    initHostUtilitiesResources();
    return ui::resourceStatement(QStringLiteral(":/hostutils/sql/%1.sql").arg(QLatin1String(name)));
}

} // namespace hostutils
