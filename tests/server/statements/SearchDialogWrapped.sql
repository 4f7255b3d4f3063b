SELECT * FROM (
select codigo_empresa, razao_social from orvik_fis.empresa
)
/* Clausula WHERE */
WHERE Upper("RAZAO_SOCIAL") LIKE '%A%' 
/* Clausula ORDER BY */
ORDER BY "RAZAO_SOCIAL"
