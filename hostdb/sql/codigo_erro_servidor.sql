-- The host server's error code for a failure the stand-in's engine reports
-- in its own words: the first engine text found in the message ?1.
SELECT column2
  FROM (VALUES ('database is locked', 'ORA-00054'),
               ('database table is locked', 'ORA-00054'),
               ('disk I/O error', 'ORA-01115'),
               ('database disk image is malformed', 'ORA-01578'),
               ('file is not a database', 'ORA-01578'),
               ('database or disk is full', 'ORA-01653'),
               ('unable to open database file', 'ORA-01034'),
               ('attempt to write a readonly database', 'ORA-16000'),
               ('out of memory', 'ORA-04030'))
 WHERE instr(?1, column1) > 0
 LIMIT 1
