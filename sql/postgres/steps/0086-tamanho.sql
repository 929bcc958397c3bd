-- Product sizes: an add-on group restricted to one size loses the restriction when that size goes. Rows
-- written before the reference existed are left unchecked; every new or changed row is checked.
create table if not exists tamanho (
  codtamanho serial primary key
);
do $$
begin
  if not exists (select 1 from pg_constraint where conname = 'produtogrupoadicionais_codtamanho_aplicavel_fkey') then
    alter table produtogrupoadicionais add constraint produtogrupoadicionais_codtamanho_aplicavel_fkey
      foreign key (codtamanho_aplicavel) references tamanho (codtamanho) on delete set null not valid;
  end if;
end;
$$;
