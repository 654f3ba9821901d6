-- Database1AfterConnect: enables the module's role on a connection of its own
SET ROLE ZEMRA_USER IDENTIFIED BY :senha
