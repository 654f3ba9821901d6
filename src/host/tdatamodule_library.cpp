/*
 * Defines the data module. The constructor builds the language dispatcher and starts the statement
 * log from the installation settings. It fills Database1's parameters from the host resource plus
 * the installation's server, user and password, and wires in the own login and the after-connect
 * hook. After Database1 logs in by itself, Database1AfterConnect enables the role and sets the NLS
 * parameters and the company. DBSync calls LeParametrosSessao to read the host's session settings
 * and use them up.
 */
#include "host/tdatamodule_library.h"

#include <stdexcept>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "db/error.h"
#include "db/formatsettings.h"
#include "db/query.h"
#include "db/statementlog.h"
#include "host/installationsettings.h"
#include "host/ownlogin.h"
#include "host/rolestatement.h"
#include "host/statements.h"
#include "ui/languagedispatcher.h"
#include "ui/resource.h"

namespace host {

QPointer<TDataModule_Library> DataModule_Library;

namespace {

// The company of DEFAULT COMPANY, read with the module's number format.
double defaultCompany(const db::Database& database)
{
    try {
        // The trimmed text is parsed in the module's number format. A db::Error from the parse,
        // such as for text that is no number, gives company 1.
        return db::format::parseFloat(database.param(QStringLiteral("DEFAULT COMPANY")).trimmed());
    } catch (const db::Error&) {
        return 1;
    }
}

} // namespace

TDataModule_Library::TDataModule_Library(QObject* parent) : QObject(parent)
{
    setObjectName(QStringLiteral("DataModule_Library"));
    siLangDispatcher_Main = new ui::LanguageDispatcher(
        QStringLiteral("siLangDispatcher_Main"),
        {QStringLiteral("Portuguese"), QStringLiteral("Spanish"), QStringLiteral("English")}, this);

    const InstallationSettings settings = readInstallationSettings();
    db::startConfiguredStatementLog(settings.statementLog);
    // Empty lines are skipped. The installation's server comes first, the design-time lines
    // follow, and the user and password come last.
    QStringList params = hostResource("database1.params").split(u'\n', Qt::SkipEmptyParts);
    params.prepend(QStringLiteral("SERVER NAME=") + settings.serverName);
    params << QStringLiteral("USER NAME=") + settings.userName << QStringLiteral("PASSWORD=") + settings.password;
    Database1.setParams(params);
    Database1.setConnector(&logInByItself);
    // The lambda captures this. Database1 is a member, so the hook never outlives the module.
    Database1.setAfterConnect([this](db::Database& database) { Database1AfterConnect(database); });

    DataModuleCreate();
}

TDataModule_Library::~TDataModule_Library() = default;

void TDataModule_Library::DataModuleCreate()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("traducaodevexpress.ini"));
    if (!QFileInfo::exists(path))
        return;
    cxLocalizer.load(path);
    // Index 1 selects the second language.
    cxLocalizer.setLanguageIndex(1);
    cxLocalizer.setActive(true);
}

QString TDataModule_Library::LeParametrosSessao()
{
    QStringList lines;
    db::Query query;
    query.setSql(hostStatement("le_parametros_sessao"));
    query.open();
    // "*BDE*" is removed from each name, so a row named "*BDE*SERVER NAME" with a value of x gives
    // the line "SERVER NAME=x".
    for (; !query.eof(); query.next()) {
        const QString name = query.fieldByName(QStringLiteral("name")).asString().remove(QStringLiteral("*BDE*"));
        lines << name + u'=' + query.fieldByName(QStringLiteral("c_value")).asString();
    }
    query.close();
    // The delete runs only after every row has been read and the query closed.
    query.setSql(hostStatement("apaga_parametros_sessao"));
    query.exec();
    QString text;
    // Every line, the last included, ends with a line break; with no rows the text is empty.
    for (const QString& line : lines)
        text += line + u'\n';
    return text;
}

void TDataModule_Library::Database1AfterConnect(db::Database& Database)
{
    const InstallationSettings settings = readInstallationSettings();
    // Checked before any statement runs, so a missing RolePassword fails the login with a message
    // that names the settings file.
    if (settings.rolePassword.isEmpty())
        throw std::runtime_error("A senha do papel ZEMRA_USER não está configurada (RolePassword na seção [Database1] de "
                                 + settings.file.toStdString() + ")");
    db::Query query(Database.name());
    // speaksOracle decides whether the password is bound or written into the statement.
    setRoleStatement(query, settings.rolePassword, speaksOracle(Database.connection()));
    query.exec();
    query.setSql(hostStatement("set_nls_parameters"));
    query.exec();
    query.setSql(hostStatement("set_empresa"));
    query.paramByName(QStringLiteral("empresa")).setAsFloat(defaultCompany(Database));
    query.exec();
}

} // namespace host
