begin                                                                           
zemra_pcp.pkg_lote_entrada_dtbase.gerar_estoque_data_base(:p_codigo_almoxaifado,
:p_data_base);                                                                  
end;                                                                            
