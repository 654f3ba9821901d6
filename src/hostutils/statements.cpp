#include "hostutils/statements.h"

#include "ui/resource.h"

static void initHostUtilitiesResources()
{
    Q_INIT_RESOURCE(hostutils);
}

namespace hostutils {

QString utilityStatement(const char* name)
{
    initHostUtilitiesResources();
    QString text = ui::resourceText(QStringLiteral(":/hostutils/sql/%1.sql").arg(QLatin1String(name)));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace hostutils
