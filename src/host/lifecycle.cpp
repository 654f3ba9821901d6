/*
 * Drives the module's life inside the host. startUp builds the shared search dialogs, the error
 * window and the data module, then plugs in the inconsistency report and the preview. DBSync
 * points Database1 at the host's connection, reloads its parameters from the session settings and
 * picks the language. Ex_F_REstoqueGeral opens the stock report, and LibExit deletes everything
 * and unplugs the hooks. DBSync uses DataModule_Library without a check, so startUp must run
 * first. Non-modal windows go into a static list of guarded pointers, and LibExit deletes the ones
 * still alive.
 */
#include "host/lifecycle.h"

#include <vector>

#include <QPointer>

#include "errors/inconsistencyreport.h"
#include "errors/tf_erro.h"
#include "errors/tf_processarcontabilizacaoinconsistencia.h"
#include "framework/createform.h"
#include "framework/previewrunner.h"
#include "framework/tf_preview.h"
#include "host/clockcheck.h"
#include "host/ownlogin.h"
#include "host/tdatamodule_library.h"
#include "hostutils/dbutilities.h"
#include "lookup/tf_pesquisaglobal.h"
#include "lookup/tf_pesquisaglobal2.h"
#include "lookup/tf_pesquisaglobal5.h"
#include "lookup/tf_pesquisaglobal5report.h"
#include "report/tf_restoquegeral.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/languagedispatcher.h"
#include "ui/qttranslations.h"

namespace host {

namespace {

// Windows opened non-modally: the application object owns them until the
// module's exit.
std::vector<QPointer<QWidget>>& openWindows()
{
    // The function-local static is built on first use, so its order of initialisation never
    // depends on other files. QPointer turns null when a window is deleted elsewhere, so LibExit
    // deletes nothing twice.
    static std::vector<QPointer<QWidget>> windows;
    return windows;
}

int languageOf(const db::Database& database)
{
    bool whole = false;
    const int language = database.param(QStringLiteral("LANGUAGE")).trimmed().toInt(&whole);
    // Only whole numbers from 1 to 3 are taken, one for each language. For example " 2 " trims to
    // 2, while "4" or "abc" both give 1.
    return whole && language >= 1 && language <= 3 ? language : 1;
}

template <class T>
void destroy(QPointer<T>& reference)
{
    // The guard is cleared before the delete, so code run by the destructor already reads the
    // shared pointer as null.
    T* instance = reference;
    reference = nullptr;
    delete instance;
}

} // namespace

void startUp()
{
    lookup::F_PesquisaGlobal = new lookup::TF_PesquisaGlobal;
    lookup::F_PesquisaGlobal2 = new lookup::TF_PesquisaGlobal2;
    lookup::F_PesquisaGlobal5 = new lookup::TF_PesquisaGlobal5;
    lookup::F_PesquisaGlobal5Report = new lookup::TF_PesquisaGlobal5Report;
    errors::F_Erro = new errors::TF_Erro;
    DataModule_Library = new TDataModule_Library;
    errors::registerInconsistencyReport();
    framework::installPreview();
}

void DBSync(const Est03Connection* connection)
{
    // Errors go to F_Erro while it exists. Before startUp makes it, or once LibExit has destroyed
    // it, a plain error box shows the exception's text.
    ui::setExceptionHandler([](QObject* sender, const std::exception& error) {
        if (errors::F_Erro)
            errors::F_Erro->Translate(sender, error);
        else
            ui::dialogs().message(ui::MessageKind::Error, QString::fromUtf8(error.what()), ui::Button::OK);
    });
    db::Database& database = DataModule_Library->Database1;
    // Open data sets are closed and the old connection released before the host's connection is
    // adopted.
    database.closeDataSets();
    database.detach();
    database.adopt(adoptHostConnection(connection));
    // The session settings are read through the host's connection. The parameters are then
    // replaced while no connection is held, and the host's connection is adopted again.
    const QString settings = DataModule_Library->LeParametrosSessao();
    database.detach();
    database.setParams(settings);
    database.adopt(adoptHostConnection(connection));
    DataModule_Library->siLangDispatcher_Main->setActiveLanguage(languageOf(database));
    if (!ui::loadQtTranslations(languageOf(database)))
        qWarning("Qt's dialogs stay in English: no translation installed for language %d", languageOf(database));
}

void Ex_F_REstoqueGeral(bool Modal)
{
    auto window = framework::createForm<report::TF_REstoqueGeral>();
    report::F_REstoqueGeral = window.get();
    // The server's time is read in both modes, so a non-modal open also queries the server, and
    // its errors propagate. Only the modal path checks the clock.
    const double server = hostutils::DataHoraServidor();
    const double local = localNow();
    if (!Modal) {
        window->show();
        // The window is released into openWindows and lives until LibExit. A modal window is
        // destroyed when `window` leaves the scope.
        openWindows().emplace_back(window.release());
        return;
    }
    if (clockCheckPasses(server, local))
        ui::dialogs().runModal(*window);
    else
        ui::dialogs().message(ui::MessageKind::Warning,
                              QStringLiteral("Data/hora do servidor é muito diferente do computador local."),
                              ui::Button::OK);
}

void LibExit()
{
    // The shared instances go in the order startUp created them; the windows still open come after
    // the data module.
    destroy(lookup::F_PesquisaGlobal);
    destroy(lookup::F_PesquisaGlobal2);
    destroy(lookup::F_PesquisaGlobal5);
    destroy(lookup::F_PesquisaGlobal5Report);
    destroy(errors::F_Erro);
    destroy(DataModule_Library);
    for (QPointer<QWidget>& window : openWindows())
        destroy(window);
    openWindows().clear();
    // Empty callables unplug the hooks that startUp and DBSync installed, so none of them reaches
    // a deleted object.
    ui::setExceptionHandler({});
    errors::setInconsistencyReport({});
    framework::setPreviewRunner({});
}

} // namespace host
