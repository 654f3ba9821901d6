#pragma once
// The database utility routines: one value asked of the host's database,
// or a value list written to ZEMRA.CLAUSULA_IN. Each runs one statement
// with a query object of its own on "Data_Base", released also when it
// fails; database errors propagate unchanged (LogotipoEmpresa excepted).

#include <QImage>
#include <QString>
#include <QVariant>

namespace hostutils {

// The server's current date and time, as a day number (days since
// 1899-12-30, the time of day as the fraction).
double DataHoraServidor();
// The session's current company code as an integer; null when none is set.
QVariant EmpresaAtual();
// "<Todas>" for a code of 0 or less (nothing queried); else the company's
// name with a to z in capitals (accented letters unchanged), empty for a
// code of no company.
QString NomeEmpresa(double Codigo);
// The current company's logo; a null image when there is none or when
// anything fails (the failure is logged). The same logo bytes give the same
// image (one decoding, one cache key) until the logo changes.
QImage LogotipoEmpresa();
// The database user of the session.
QString UsuarioBanco();
// The column `Campo` of the first row of `Tabela` whose `CampoChave` equals
// `Valor` (sent as text; null sends an empty text), restricted by
// `Condicao` when it is not empty; null when no row matches. Table and
// column names come from the calling code and must be plain identifiers
// (letters, digits, '_', '$', '#', '.'); anything else throws.
QVariant BuscaValor(const QString& Tabela, const QString& Campo, const QString& CampoChave,
                    const QString& Condicao, const QVariant& Valor);
// The statement BuscaValor sends for these names and condition, its value
// as the parameter :1; throws as BuscaValor does for a name that is not plain.
QString BuscaValorSql(const QString& Tabela, const QString& Campo, const QString& CampoChave, const QString& Condicao);
// Empties the value list `Chave`.
void LimpaClausulaIn(int Chave);
// Appends `Valor` to the list `Chave`: numbers (16/32-bit integers, single,
// double, byte) into NUMERO, dates into DATA, texts into CARACTER, always
// sent as text in the module's formats. Any other type throws "Tipo de dado
// inválido!" before anything is written.
void GravaClausulaIn(int Chave, const QVariant& Valor);
// The statement GravaClausulaIn sends for a value of `Valor`'s type, with
// the parameters :CHAVE and :DADOS; throws as GravaClausulaIn does for a
// type the list refuses.
QString GravaClausulaInSql(const QVariant& Valor);

} // namespace hostutils
