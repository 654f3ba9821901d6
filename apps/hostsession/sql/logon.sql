BEGIN SYS.LOGON(:usuario, :senha); END;
