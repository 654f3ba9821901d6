#pragma once
// The module started as the host starts it, on a generated host database
// held in memory with a fixed server clock, and the report window opened on
// it. The figures a test expects come from plain SQLite on the host's
// tables, never through the module.

#include "support/sqliteexec.h"
#include <stdexcept>
#include <string>

#include <QDateTime>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QString>
#include <QVariant>

#include <sqlite3.h>

#include "datasets/quebra.h"
#include "host/est03.h"
#include "host/lifecycle.h"
#include "hostdb/hostdb.h"
#include "report/tf_restoquegeral.h"
#include "ui/scripteddialogs.h"
#include "ui_tf_restoquegeral.h"

namespace reporttest {

inline const QDateTime serverNow(QDate(2026, 12, 14), QTime(10, 30));

class ReportModule {
public:
    // A host database of `labels` labels (seed 7) up to the clock's day,
    // held in memory, or in `file` with the host's write-ahead journal.
    explicit ReportModule(int labels, const QString& file = QStringLiteral(":memory:"))
    {
        hostdb::setClock(serverNow);
        sqlite3_open(file.toUtf8().constData(), &handle_);
        if (file != QStringLiteral(":memory:"))
            exec(QStringLiteral("PRAGMA journal_mode = WAL"));
        hostdb::Options options;
        options.labels = labels;
        options.seed = 7;
        options.today = serverNow.date();
        credentials = hostdb::build(handle_, options);
        hostdb::logon(handle_, credentials.user, credentials.password);
        connection_.handle = handle_;
        host::startUp();
        host::DBSync(&connection_);
    }
    ~ReportModule()
    {
        host::LibExit();
        hostdb::resetClock();
        sqlite3_close(handle_);
    }
    ReportModule(const ReportModule&) = delete;
    ReportModule& operator=(const ReportModule&) = delete;

    ui::ScriptedDialogs dialogs;
    hostdb::Credentials credentials;
    sqlite3* handle() const { return handle_; }

    // Runs SQLite statements on the host's handle; throws with SQLite's message.
    void exec(const QString& sql) { testsupport::execSql(handle_, sql); }

    // The rows of a SQLite query, each a list of its columns.
    QList<QVariantList> rows(const QString& sql)
    {
        sqlite3_stmt* stmt = nullptr;
        if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &stmt, nullptr) != SQLITE_OK)
            throw std::runtime_error(std::string(sqlite3_errmsg(handle_)) + " in: " + sql.toStdString());
        QList<QVariantList> out;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                switch (sqlite3_column_type(stmt, c)) {
                case SQLITE_INTEGER: row << qlonglong(sqlite3_column_int64(stmt, c)); break;
                case SQLITE_FLOAT: row << sqlite3_column_double(stmt, c); break;
                case SQLITE_NULL: row << QVariant(); break;
                default: row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, c)));
                }
            }
            out << row;
        }
        sqlite3_finalize(stmt);
        return out;
    }

    QVariant scalar(const QString& sql)
    {
        const QList<QVariantList> r = rows(sql);
        return r.isEmpty() ? QVariant() : r.first().value(0);
    }

    // Column `column` of value list `chave`, in the order written.
    QVariantList clausulaIn(int chave, const char* column)
    {
        QVariantList out;
        for (const QVariantList& row : rows(QStringLiteral("SELECT %1 FROM \"ZEMRA.CLAUSULA_IN\" WHERE CHAVE = %2 ORDER BY ROWID")
                                                .arg(QLatin1String(column))
                                                .arg(chave)))
            out << row[0];
        return out;
    }

    // The module's statements that have stepped and are neither done nor reset.
    int activeStatements() const
    {
        int active = 0;
        for (sqlite3_stmt* s = sqlite3_next_stmt(handle_, nullptr); s; s = sqlite3_next_stmt(handle_, s))
            active += sqlite3_stmt_busy(s) ? 1 : 0;
        return active;
    }

private:
    sqlite3* handle_ = nullptr;
    Est03Connection connection_{"sqlite", nullptr};
};

// The break of an item of the break list, as the user picks it.
inline datasets::Quebra quebraDoItem(int item) { return datasets::quebraDoItem(item).value(); }

// Types a value in a code field and leaves it, as the user does.
template <typename Handler>
void typeAndLeave(report::TF_REstoqueGeral& window, QLineEdit* field, const QString& text, Handler exitHandler)
{
    field->setText(text);
    (window.*exitHandler)(field);
}

// A report window shown offscreen, with all warehouses and the break chosen.
inline void prepare(report::TF_REstoqueGeral& window, int quebra)
{
    window.show();
    typeAndLeave(window, window.ui->Edt_Almoxarifado, QStringLiteral("0"),
                 &report::TF_REstoqueGeral::Edt_AlmoxarifadoExit);
    window.ui->cmbQuebra->setCurrentIndex(quebra);
    window.cmbQuebraChange(window.ui->cmbQuebra);
}

// Tendal alone of the four product types, as break 11 asks.
inline void onlyTendal(report::TF_REstoqueGeral& window)
{
    window.ui->chkTendal->setChecked(true);
    for (QCheckBox* c : {window.ui->chkDesossa, window.ui->chkMiudos, window.ui->chkSubProduto})
        c->setChecked(false);
}

} // namespace reporttest
