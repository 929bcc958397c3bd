-- The neighbourhood list is read one page at a time in name order: the page and its neighbours come
-- from this index alone, without sorting the table.
create index if not exists bairro_nome_codbairro on bairro (nome, codbairro) include (taxa);
