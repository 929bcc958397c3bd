-- A delivery item belongs to a delivery that exists and names a product that exists. Items written before
-- these rules are kept as they are: the rules hold for every item written or changed from now on, and are
-- checked on the old items (and the delivery made not null) once none breaks them.
do $$
begin
  if not exists (select 1 from pg_constraint
                  where conrelid = 'produtoentrega'::regclass and conname = 'fkcodentregaprodutoentrega') then
    alter table produtoentrega add constraint fkcodentregaprodutoentrega
      foreign key (codentrega) references entrega (codentrega) not valid;
  end if;
  if not exists (select 1 from pg_constraint
                  where conrelid = 'produtoentrega'::regclass and conname = 'fkcodprodutoprodutoentrega') then
    alter table produtoentrega add constraint fkcodprodutoprodutoentrega
      foreign key (codproduto) references produto (codproduto) not valid;
  end if;
  if not exists (select 1 from pg_constraint
                  where conrelid = 'produtoentrega'::regclass and conname = 'ckcodentregaprodutoentrega') then
    alter table produtoentrega add constraint ckcodentregaprodutoentrega check (codentrega is not null) not valid;
  end if;

  if not exists (select 1 from produtoentrega i
                  where i.codentrega is not null
                    and not exists (select 1 from entrega e where e.codentrega = i.codentrega)) then
    alter table produtoentrega validate constraint fkcodentregaprodutoentrega;
  end if;
  if not exists (select 1 from produtoentrega i
                  where i.codproduto is not null
                    and not exists (select 1 from produto p where p.codproduto = i.codproduto)) then
    alter table produtoentrega validate constraint fkcodprodutoprodutoentrega;
  end if;
  if not exists (select 1 from produtoentrega where codentrega is null) then
    alter table produtoentrega validate constraint ckcodentregaprodutoentrega;
    alter table produtoentrega alter column codentrega set not null;
    alter table produtoentrega drop constraint ckcodentregaprodutoentrega;
  end if;
end $$;
