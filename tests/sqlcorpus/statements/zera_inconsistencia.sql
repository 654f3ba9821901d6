-- Translate: clears the accounting inconsistencies once they were shown
BEGIN  ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.zera_inconsistencia;  DELETE ZEMRA_FIS.INCONSISTENCIA_CONTABILIZACAO;END;
