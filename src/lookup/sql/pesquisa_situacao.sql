SELECT T.*  FROM (
{sql}
) T 
/* Clausula WHERE */
/* Clausula ORDER BY */
