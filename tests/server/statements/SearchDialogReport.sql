SELECT T.*  FROM (
select 0 SEL, codigo_empresa, razao_social from orvik_fis.empresa
) T 
/* Clausula WHERE */
WHERE "CODIGO_EMPRESA" >= '1' 
/* Clausula ORDER BY */
