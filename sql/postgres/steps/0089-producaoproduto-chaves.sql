-- A production run's lines belong to a run that exists and name a component product that exists. Lines
-- written before these rules are kept as they are: the rules hold for every line written or changed from now
-- on, and are checked on the old lines once none breaks them.
do $$
begin
  if not exists (select 1 from pg_constraint
                  where conrelid = 'producaoproduto'::regclass and conname = 'fkcodproducaoproducaoproduto') then
    alter table producaoproduto add constraint fkcodproducaoproducaoproduto
      foreign key (codproducao) references producao (codproducao) not valid;
  end if;
  if not exists (select 1 from pg_constraint
                  where conrelid = 'producaoproduto'::regclass and conname = 'fkcodprodutoproducaoproducaoproduto') then
    alter table producaoproduto add constraint fkcodprodutoproducaoproducaoproduto
      foreign key (codprodutoproducao) references produto (codproduto) not valid;
  end if;

  if not exists (select 1 from producaoproduto l
                  where l.codproducao is not null
                    and not exists (select 1 from producao p where p.codproducao = l.codproducao)) then
    alter table producaoproduto validate constraint fkcodproducaoproducaoproduto;
  end if;
  if not exists (select 1 from producaoproduto l
                  where l.codprodutoproducao is not null
                    and not exists (select 1 from produto p where p.codproduto = l.codprodutoproducao)) then
    alter table producaoproduto validate constraint fkcodprodutoproducaoproducaoproduto;
  end if;
end $$;
