#pragma once
// The statements of the report window, kept as SQL resources.

#include <QString>

namespace report {

// The text of the statement `name` (sql/<name>.sql); throws when missing.
QString reportStatement(const char* name);

// The typed-warehouse lookup: the warehouse list (almoxarifados.sql, with
// :codigo_empresa) narrowed to the warehouse :codigo_almoxarifado.
QString almoxarifadoCodigoSql();

} // namespace report
