SELECT {Campo} FROM {Tabela} WHERE {CampoChave} = :1
