-- A batch names a product that exists, and a batch sold with an item names the item's product. Rows
-- written before these rules are kept as they are: the rules hold for every row written or changed from now
-- on, and are checked on the old rows (and the columns made not null) once none breaks them.
do $$
begin
  if not exists (select 1 from pg_constraint
                  where conrelid = 'loteproduto'::regclass and conname = 'fkcodprodutoloteproduto') then
    alter table loteproduto add constraint fkcodprodutoloteproduto
      foreign key (codproduto) references produto (codproduto) not valid;
  end if;
  if not exists (select 1 from pg_constraint
                  where conrelid = 'loteproduto'::regclass and conname = 'ckcodprodutoloteproduto') then
    alter table loteproduto add constraint ckcodprodutoloteproduto check (codproduto is not null) not valid;
  end if;
  if not exists (select 1 from pg_constraint
                  where conrelid = 'loteprodutovendanf'::regclass and conname = 'ckcodprodutoloteprodutovendanf') then
    alter table loteprodutovendanf add constraint ckcodprodutoloteprodutovendanf
      check (codproduto is not null) not valid;
  end if;

  if not exists (select 1 from loteproduto l
                  where l.codproduto is not null
                    and not exists (select 1 from produto p where p.codproduto = l.codproduto)) then
    alter table loteproduto validate constraint fkcodprodutoloteproduto;
  end if;
  if not exists (select 1 from loteproduto where codproduto is null) then
    alter table loteproduto validate constraint ckcodprodutoloteproduto;
    alter table loteproduto alter column codproduto set not null;
    alter table loteproduto drop constraint ckcodprodutoloteproduto;
  end if;
  if not exists (select 1 from loteprodutovendanf where codproduto is null) then
    alter table loteprodutovendanf validate constraint ckcodprodutoloteprodutovendanf;
    alter table loteprodutovendanf alter column codproduto set not null;
    alter table loteprodutovendanf drop constraint ckcodprodutoloteprodutovendanf;
  end if;
end $$;
