-- A recipe link is keyed by its id; the price of a recipe line is 0 until one is given.
alter table produtoorigemfinal alter column precoreceita set default 0;
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'pkprodutoorigemfinal'
                 and conrelid = 'produtoorigemfinal'::regclass) then
    alter table produtoorigemfinal drop constraint if exists produtoorigemfinal_pkey;
    alter table produtoorigemfinal add constraint pkprodutoorigemfinal primary key using index idx_produtoorigemfinal_id;
  end if;
end $$;
