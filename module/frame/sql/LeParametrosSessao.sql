select * from orvik.orvik_session where name like '*BDE*%' order by n_value
