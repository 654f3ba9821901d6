#pragma once
// The data module: the database component Database1 (the alias
// "Data_Base" every query runs on), the language dispatcher of the
// translated windows and the localizer of the module's own controls.

#include <QObject>
#include <QPointer>

#include "db/database.h"
#include "ui/localizer.h"

namespace ui {
class LanguageDispatcher;
}

namespace host {

class TDataModule_Library : public QObject {
    Q_OBJECT
public:
    // Sets Database1 up with its design-time parameters and the
    // installation's settings, then runs DataModuleCreate.
    explicit TDataModule_Library(QObject* parent = nullptr);
    ~TDataModule_Library() override;

    // Loads traducaodevexpress.ini from the running program's folder into
    // cxLocalizer when it exists (second language, or the last one).
    void DataModuleCreate();
    // Reads the host's session settings ("*BDE*" rows of zemra_session, in
    // n_value order) as "name=value" lines, and deletes them.
    QString LeParametrosSessao();
    // After a login of Database1's own: enables the role ZEMRA_USER, sets
    // the NLS parameters and the company DEFAULT COMPANY (1 when missing or
    // not a number). Errors propagate to whatever opened the connection.
    void Database1AfterConnect(db::Database& Database);

    db::Database Database1{QStringLiteral("Data_Base")};
    ui::LanguageDispatcher* siLangDispatcher_Main;
    ui::Localizer cxLocalizer;
};

// The shared data module, from start-up to the module's exit.
extern QPointer<TDataModule_Library> DataModule_Library;

} // namespace host
