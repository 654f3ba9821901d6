-- Where one label lies: its chamber and storage address, null where it lies in none; as of the base date in base-date mode.
-- The label by its ID, or by its box number where a label list gives no ID.
SELECT DECODE(CA.NUMERO_CAMARA, NULL, CA.DESCRICAO, CA.CODIGO_CAMARA || ' ' || CA.DESCRICAO) CAMARA,
       DECODE(E.BUSCA, NULL, E.DESCRICAO, E.BUSCA || ' ' || E.DESCRICAO) ENDERECO
/*P_EXPEDIDO(I)*/
  FROM ZEMRA.V_POSICAO_ETIQUETA V,
/*P_EXPEDIDO(F)*/
/*P_DATA_BASE(I)*/
  FROM ZEMRA.V_POSICAO_ETIQUETA_DBASE V,
/*P_DATA_BASE(F)*/
       ZEMRA_MAT.CAMARA CA,
       ZEMRA_MAT.ENDERECO_ALMOXARIFADO E
 WHERE V.ID_CAMARA = CA.ID_CAMARA (+)
   AND V.ID_ENDERECO_ALMOXARIFADO = E.ID_ENDERECO_ALMOXARIFADO (+)
/*P_ID(I)*/   AND V.ID = :ID /*P_ID(F)*/
/*P_NUMERO_CAIXA(I)*/   AND V.NUMERO_CAIXA = :NUMERO_CAIXA /*P_NUMERO_CAIXA(F)*/
