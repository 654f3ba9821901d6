AND ({Condicao})
