SELECT * FROM (
{sql}
)
/* Clausula WHERE */
/* Clausula ORDER BY */
