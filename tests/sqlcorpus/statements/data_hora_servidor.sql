-- DataHoraServidor: the server's clock (clock check, inconsistency report, report run)
SELECT SYSDATE "Data" FROM DUAL
