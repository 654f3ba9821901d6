insert into zemra.zemra_session (name, c_value, n_value) values (:name, :c_value, :n_value)
