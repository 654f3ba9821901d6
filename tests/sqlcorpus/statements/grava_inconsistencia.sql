-- Translate: an online accounting error has the host record its inconsistencies
BEGIN  ZEMRA_FIS.PKG_INCONSISTENCIA_CONTABIL.grava_inconsistencia;END;
