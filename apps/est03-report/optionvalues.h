#pragma once
// The values of the command's options as the command reads them: each
// reader throws std::invalid_argument naming the option whose value it does
// not understand. Shared by the check before the run and by the filling of
// the window.

#include <utility>

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>

namespace report_command::values {

[[noreturn]] void bad(const QString& option, const QString& value);
// A date written DD/MM/AAAA.
QDate date(const QString& option, const QString& text);
// "A:B" split in two non-empty halves.
std::pair<QString, QString> range(const QString& option, const QString& text);
// A comma list as the lines of a memo.
QString lines(const QString& commaList);
void wholeNumber(const QString& option, const QString& text);
// The index of `value` in `choices`.
int choice(const QString& option, const QString& value, const QStringList& choices);
// The break, 0 to 16.
int quebraOf(const QCommandLineParser& p);

// The options whose values are whole numbers, and those holding lists of them.
inline const char* const numberOptions[] = {"empresa", "almoxarifado", "camara", "contrato", "conservacao",
                                            "produto", "mix", "endereco"};
inline const char* const numberListOptions[] = {"sif", "lotes"};

inline const QStringList tipoNames{"tendal", "desossa", "miudos", "subproduto"};
inline const QStringList bloqueadaNames{"listar", "nao-listar", "somente"};
inline const QStringList tipoRelatorioNames{"analitico", "sintetico"};
inline const QStringList ordemNames{"codigo", "alfabetica"};

} // namespace report_command::values
