#pragma once
// The values of the command's options as the command reads them: each
// reader throws std::invalid_argument naming the option whose value it does
// not understand. Shared by the check before the run and by the filling of
// the window.

#include <limits>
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
// A whole number no smaller than `minimum` (below it the window would take
// the code for "all" or look up nothing, without a word).
void wholeNumber(const QString& option, const QString& text,
                 qlonglong minimum = std::numeric_limits<qlonglong>::min());
// A code of digits only, at most `digits` of them, as its field takes it.
void digitCode(const QString& option, const QString& text, int digits);
// The index of `value` in `choices`.
int choice(const QString& option, const QString& value, const QStringList& choices);
// The break, 0 to 16.
int quebraOf(const QCommandLineParser& p);

// The options whose values are whole numbers with the smallest each takes
// (0 all, -1 none for chamber and contract), and those holding lists of them.
struct NumberOption {
    const char* name;
    qlonglong minimum;
};
inline const NumberOption numberOptions[] = {{"empresa", 0},  {"almoxarifado", 0}, {"camara", -1},
                                             {"contrato", -1}, {"conservacao", 0},  {"produto", 0},
                                             {"mix", 0},       {"endereco", 0}};
// The product line's field takes ten digits.
inline constexpr int linhaDigits = 10;
inline const char* const numberListOptions[] = {"sif", "lotes"};

inline const QStringList tipoNames{"tendal", "desossa", "miudos", "subproduto"};
inline const QStringList bloqueadaNames{"listar", "nao-listar", "somente"};
inline const QStringList tipoRelatorioNames{"analitico", "sintetico"};
inline const QStringList ordemNames{"codigo", "alfabetica"};

} // namespace report_command::values
