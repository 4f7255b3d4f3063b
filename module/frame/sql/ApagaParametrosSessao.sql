delete orvik.orvik_session where name like '*BDE*%'
