SELECT T.*
  FROM (
{almoxarifados}
       ) T
 WHERE "Código" = :codigo_almoxarifado
