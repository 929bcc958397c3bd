-- The emitter's text columns at the sizes of the fiscal documents. A column holding a longer value keeps
-- its type, so no stored value is cut.
do $$
declare
  c record;
  longo boolean;
begin
  for c in select * from (values ('razaosocial', 60), ('nomefantasia', 41), ('cep', 9), ('logradouro', 41),
                                 ('numero', 10), ('complemento', 10), ('bairro', 41), ('telefone', 14),
                                 ('inscricaoestadualrg', 20), ('inscricaomunicipal', 10),
                                 ('cnaeprimario', 20)) as t (coluna, tamanho)
  loop
    execute format('select exists (select 1 from emitente where length(%I) > %s)', c.coluna, c.tamanho)
      into longo;
    if not longo then
      execute format('alter table emitente alter column %I type varchar(%s)', c.coluna, c.tamanho);
    end if;
  end loop;
end;
$$;
