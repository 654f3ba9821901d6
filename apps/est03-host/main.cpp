// est03-host: plays the plant's management system around the module. It
// opens (or creates, with its login beside it) the host database, or
// connects to an ODBC data source, logs the user on, writes the
// session settings, loads libest03 and calls its exports in the host's
// order: DBSync, Ex_F_REstoqueGeral, LibExit.

#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>

#include <dlfcn.h>

#include <QApplication>
#include <QCommandLineParser>
#include <QFileInfo>

#include "db/odbc/connectionstring.h"
#include "host/est03.h"
#include "hostdb/hostdb.h"
#include "hostsession/hostsession.h"

namespace {

// The checked command line. odbc, when set, is the connection string already completed with the
// login's user and password; database and labels are used only when odbc is empty.
struct Options {
    QString database;
    QString odbc;
    QString library;
    host_program::Login login;
    int labels = 20000;
    int language = 1;
    bool modal = true;
};

// Shared by main's display-free help path and by readOptions, so the help shown and the options
// parsed stay the same.
void declareOptions(QCommandLineParser& parser)
{
    parser.setApplicationDescription(QStringLiteral("Opens the stock report window of EST03 as the host does."));
    parser.addHelpOption();
    parser.addOptions({
        {QStringLiteral("database"), QStringLiteral("host database file, created with demo data when missing (default est03-host.db)"), QStringLiteral("FILE"), QStringLiteral("est03-host.db")},
        {QStringLiteral("labels"), QStringLiteral("labels of a database to create (default 20000)"), QStringLiteral("N"), QStringLiteral("20000")},
        {QStringLiteral("language"), QStringLiteral("1 Portuguese, 2 Spanish, 3 English (default 1)"), QStringLiteral("N"), QStringLiteral("1")},
        {QStringLiteral("non-modal"), QStringLiteral("open the window non-modally and run until it is closed")},
        {QStringLiteral("user"), QStringLiteral("database login (default: the one saved when the database was created)"), QStringLiteral("USER")},
        {QStringLiteral("password"), QStringLiteral("password of the login; \"-\" reads it from standard input, and without this option EST03_SENHA gives it; on the command line it is visible to other users in ps"), QStringLiteral("PASSWORD")},
        {QStringLiteral("odbc"), QStringLiteral("in place of --database: the ODBC connection string of the host's database (\"DSN=...;UID=...;PWD=...\"); --user and --password complete its UID and PWD. A PWD on the command line is visible to other users in ps: leave it out and use --password - or EST03_SENHA"), QStringLiteral("STRING")},
        {QStringLiteral("library"), QStringLiteral("the module to load (default: the one built with this program)"), QStringLiteral("PATH"), QStringLiteral(EST03_LIBRARY)},
    });
}

// --help without a display: the help needs no window system.
bool asksForHelp(int argc, char** argv)
{
    // Starts at 1 to skip the program name. Only exact matches count, so a help flag given in
    // another spelling is not caught here.
    for (int i = 1; i < argc; ++i)
        for (const char* help : {"-h", "-?", "--help", "--help-all"})
            if (std::strcmp(argv[i], help) == 0)
                return true;
    return false;
}

// QCommandLineParser::process ends the process itself on an unknown option or on help. Only the
// values are checked here, throwing std::invalid_argument.
Options readOptions(const QApplication& app)
{
    QCommandLineParser parser;
    declareOptions(parser);
    parser.process(app);
    Options o;
    bool ok = false;
    o.database = parser.value(QStringLiteral("database"));
    o.library = parser.value(QStringLiteral("library"));
    o.labels = parser.value(QStringLiteral("labels")).toInt(&ok);
    // toInt clears ok on text that is not a number, for example "12x", and a negative number is
    // refused as well.
    if (!ok || o.labels < 0)
        throw std::invalid_argument("--labels takes a whole number of 0 or more");
    o.language = parser.value(QStringLiteral("language")).toInt(&ok);
    if (!ok || o.language < 1 || o.language > 3)
        throw std::invalid_argument("--language takes 1, 2 or 3");
    o.modal = !parser.isSet(QStringLiteral("non-modal"));
    // passwordFrom receives whether --password was given, its value, and the option name to use in
    // its messages.
    o.login = {parser.value(QStringLiteral("user")),
               host_program::passwordFrom(parser.isSet(QStringLiteral("password")), parser.value(QStringLiteral("password")),
                                          QStringLiteral("--password"))};
    if (parser.isSet(QStringLiteral("odbc"))) {
        // isSet is true only for options typed on the command line, so the defaults of --database
        // and --labels do not trigger this refusal.
        if (parser.isSet(QStringLiteral("database")) || parser.isSet(QStringLiteral("labels")))
            throw std::invalid_argument("--odbc takes the place of --database and --labels");
        o.odbc = db::odbc::withLogin(parser.value(QStringLiteral("odbc")), o.login.user, o.login.password);
    }
    return o;
}

// The loaded module; unloaded when it goes.
class Module {
public:
    // RTLD_NOW resolves every symbol at load, so a missing dependency fails here rather than at
    // the first call. All three exports are looked up at once, and a missing one throws before any
    // is called.
    explicit Module(const QString& path)
    {
        library_ = dlopen(path.toUtf8().constData(), RTLD_NOW | RTLD_LOCAL);
        if (!library_)
            throw std::runtime_error(std::string("cannot load the module: ") + dlerror());
        DBSync = reinterpret_cast<Est03DBSync>(symbol("DBSync"));
        Ex_F_REstoqueGeral = reinterpret_cast<Est03OpenWindow>(symbol("Ex_F_REstoqueGeral"));
        LibExit = reinterpret_cast<Est03LibExit>(symbol("LibExit"));
    }
    // In run the module is declared after the session, so it is unloaded before the session goes.
    ~Module() { dlclose(library_); }
    Module(const Module&) = delete;
    Module& operator=(const Module&) = delete;

    Est03DBSync DBSync;
    Est03OpenWindow Ex_F_REstoqueGeral;
    Est03LibExit LibExit;

private:
    void* symbol(const char* name)
    {
        void* found = dlsym(library_, name);
        if (!found)
            throw std::runtime_error(std::string("the module does not export ") + name);
        return found;
    }
    void* library_;
};

// The session on the data source of --odbc, or on the --database file,
// created with demo data when missing.
std::unique_ptr<host_program::HostSession> openSession(const Options& options)
{
    // Through ODBC nothing is created and no SQLite extension is registered.
    if (!options.odbc.isEmpty())
        return std::make_unique<host_program::HostSession>(host_program::OdbcSource{options.odbc});
    // Connections the module opens by itself reach the host's functions too.
    hostdb::registerAutoExtension();
    // A missing file is created first, with the requested label count and the given password.
    if (!QFileInfo::exists(options.database)) {
        hostdb::Options plant;
        plant.labels = options.labels;
        plant.password = options.login.password;
        host_program::createPlant(options.database, plant);
    }
    // The last argument names the login's options for the session's messages.
    return std::make_unique<host_program::HostSession>(options.database, options.login,
                                                       QStringLiteral("--user e --password"));
}

int run(QApplication& app)
{
    // Order matters: the session settings are written before the module loads, and DBSync must run
    // before the window opens.
    const Options options = readOptions(app);
    const auto session = openSession(options);
    session->writeSessionSettings(options.language);

    Module module(options.library);
    // A local copy whose address DBSync receives; it lives until run returns.
    const Est03Connection connection = session->connection();
    module.DBSync(0, &connection, 0);
    // Modal, the call returns when the window closes. Non-modal, it returns at once and the event
    // loop runs until the window is closed.
    module.Ex_F_REstoqueGeral(0, options.modal);
    if (!options.modal)
        app.exec();
    // LibExit runs only after the window is done, in both modes.
    module.LibExit();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    // For help, a QCoreApplication needs no display. process prints the help and exits, so the
    // QApplication below is never built.
    if (asksForHelp(argc, argv)) {
        QCoreApplication app(argc, argv);
        QCommandLineParser parser;
        declareOptions(parser);
        parser.process(app);
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("est03-host"));
    // Any std::exception from the run is printed with the program's name and gives exit code 1.
    try {
        return run(app);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "est03-host: %s\n", e.what());
        return 1;
    }
}
