WHERE {coluna} {comparacao}
