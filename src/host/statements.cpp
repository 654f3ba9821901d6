#include "host/statements.h"

#include "ui/resource.h"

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
    QString text = hostResource(QStringLiteral("sql/%1.sql").arg(QLatin1String(name)));
    if (text.endsWith(u'\n'))
        text.chop(1);
    return text;
}

} // namespace host
