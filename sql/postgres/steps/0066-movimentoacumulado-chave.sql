-- The shifts' key under its own name, as the other tables of the till name theirs.
do $$
begin
  if exists (select 1 from pg_constraint where conname = 'movimentoacumulado_pkey'
             and conrelid = 'movimentoacumulado'::regclass) then
    alter table movimentoacumulado rename constraint movimentoacumulado_pkey to pkmovimentoacumulado;
  end if;
end $$;
