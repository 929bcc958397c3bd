-- A recipe link is keyed by its id; the price of a recipe line is 0 until one is given.
alter table produtoorigemfinal alter column precoreceita set default 0;
do $$
declare
  chave text;
begin
  if not exists (select 1 from pg_index i join pg_attribute a on a.attrelid = i.indrelid and a.attnum = i.indkey[0]
                 where i.indrelid = 'produtoorigemfinal'::regclass and i.indisprimary and i.indnatts = 1
                 and a.attname = 'id') then
    select conname into chave from pg_constraint where conrelid = 'produtoorigemfinal'::regclass and contype = 'p';
    if chave is not null then
      execute format('alter table produtoorigemfinal drop constraint %I', chave);
    end if;
    if exists (select 1 from pg_class where relname = 'idx_produtoorigemfinal_id' and relkind = 'i') then
      alter table produtoorigemfinal add constraint pkprodutoorigemfinal primary key using index idx_produtoorigemfinal_id;
    else
      alter table produtoorigemfinal add constraint pkprodutoorigemfinal primary key (id);
    end if;
  end if;
end $$;
