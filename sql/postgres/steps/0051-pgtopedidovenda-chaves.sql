-- The order-sale's payments: key and index under their own names, no change unless one is given, and each
-- payment tied to its order. Payments left behind by an order that no longer exists are kept: the tie
-- holds for every row written from now on and is checked on the old ones once none is left orphaned.
do $$
begin
  if exists (select 1 from pg_constraint
              where conrelid = 'pgtopedidovenda'::regclass and conname = 'pgtopedidovenda_pkey') then
    alter table pgtopedidovenda rename constraint pgtopedidovenda_pkey to pkpgtopedidovenda;
  end if;
  if to_regclass('idx_pgtopedidovenda_codpedidovenda') is not null then
    if to_regclass('idx_pgtopedidovenda_codpedido') is null then
      alter index idx_pgtopedidovenda_codpedidovenda rename to idx_pgtopedidovenda_codpedido;
    else
      drop index idx_pgtopedidovenda_codpedidovenda;
    end if;
  end if;
end $$;
create index if not exists idx_pgtopedidovenda_codpedido on pgtopedidovenda using btree (codpedidovenda);

alter table pgtopedidovenda alter column troco set default 0;

do $$
begin
  if not exists (select 1 from pg_constraint
                  where conrelid = 'pgtopedidovenda'::regclass and conname = 'fkcodpedidovendapgtopedidovenda') then
    alter table pgtopedidovenda add constraint fkcodpedidovendapgtopedidovenda
      foreign key (codpedidovenda) references pedidovenda (codpedidovenda) not valid;
  end if;
  if not exists (select 1 from pgtopedidovenda p
                  where p.codpedidovenda is not null
                    and not exists (select 1 from pedidovenda o where o.codpedidovenda = p.codpedidovenda)) then
    alter table pgtopedidovenda validate constraint fkcodpedidovendapgtopedidovenda;
  end if;
end $$;
