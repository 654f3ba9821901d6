/*
 * Reads the module's login settings from an INI file, named by an environment variable or else
 * placed beside the executable.
 */
#include "host/installationsettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>

namespace host {

InstallationSettings readInstallationSettings()
{
    InstallationSettings s;
    // An empty variable counts as unset.
    s.file = qEnvironmentVariable("EST03_CONFIG");
    if (s.file.isEmpty())
        s.file = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("est03.ini"));
    QSettings ini(s.file, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Database1"));
    s.serverName = ini.value(QStringLiteral("ServerName")).toString();
    s.userName = ini.value(QStringLiteral("UserName")).toString();
    s.password = ini.value(QStringLiteral("Password")).toString();
    s.rolePassword = ini.value(QStringLiteral("RolePassword")).toString();
    ini.endGroup();
    // The key sits in section [Support], read as a path after the Database1 group is closed. A
    // missing key gives an empty string.
    s.statementLog = ini.value(QStringLiteral("Support/StatementLog")).toString();
    return s;
}

} // namespace host
