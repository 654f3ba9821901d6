-- Database1AfterConnect: the session's national-language settings
BEGIN ZEMRA.SET_NLS_PARAMETERS; END;
