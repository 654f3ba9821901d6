#pragma once
// The installation's settings of the module's own login: the database to
// log in to, the login, its password and the password of the role
// ZEMRA_USER. None is built into the module: they are read from the INI
// file named by the environment variable EST03_CONFIG, else from est03.ini
// next to the running program, section [Database1], keys ServerName,
// UserName, Password and RolePassword. Section [Support], key StatementLog,
// names the file of the statement log (db/statementlog.h), off when empty.

#include <QString>

namespace host {

struct InstallationSettings {
    QString file; // where they were looked for
    QString serverName;
    QString userName;
    QString password;
    QString rolePassword;
    QString statementLog;
};

// Reads the settings; a missing file gives empty settings.
InstallationSettings readInstallationSettings();

} // namespace host
