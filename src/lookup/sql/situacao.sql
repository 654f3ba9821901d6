 AND {campo} = {valor} 
