-- Database1AfterConnect: the session's company from DEFAULT COMPANY
BEGIN ZEMRA.PKG_ZEMRA.SET_EMPRESA(:empresa); END;
