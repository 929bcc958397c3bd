-- The sellers' debit/credit entries of finished sales orders: one per item with an amount, posted to the
-- order's seller while the order is "F" of kind "P"; the seller's balance is the sum of their entries.
create table if not exists debitocreditovendedor (
  coddebitocreditovendedor serial primary key,
  codvendedor integer,
  codpedidovenda integer,
  sequencia integer,
  valor double precision
);
create index if not exists idx_debitocreditovendedor_codpedidovenda on debitocreditovendedor (codpedidovenda);
create index if not exists idx_debitocreditovendedor_codvendedor on debitocreditovendedor (codvendedor);

create or replace function saldo_debitocredito_vendedor(p_codvendedor integer) returns void language plpgsql as $$
begin
  if p_codvendedor is null then
    return;
  end if;
  update vendedor set saldo_dc = (select coalesce(sum(valor), 0) from debitocreditovendedor
                                   where codvendedor = p_codvendedor)
   where codvendedor = p_codvendedor;
end;
$$;

create or replace function pedidovenda_debitocredito() returns trigger language plpgsql as $$
begin
  if tg_op = 'DELETE' then
    delete from debitocreditovendedor where codpedidovenda = old.codpedidovenda;
    perform saldo_debitocredito_vendedor(old.codvendedor);
    return old;
  end if;
  if new.status is distinct from old.status or new.codvendedor is distinct from old.codvendedor
     or new.tipo is distinct from old.tipo then
    delete from debitocreditovendedor where codpedidovenda = new.codpedidovenda;
    if new.status = 'F' and new.tipo = 'P' then
      insert into debitocreditovendedor (codvendedor, codpedidovenda, sequencia, valor)
      select new.codvendedor, new.codpedidovenda, pp.sequencia, pp.deb_cred
        from produtopedidovenda pp
       where pp.codpedidovenda = new.codpedidovenda and coalesce(pp.deb_cred, 0) <> 0;
    end if;
    perform saldo_debitocredito_vendedor(new.codvendedor);
    if old.codvendedor is distinct from new.codvendedor then
      perform saldo_debitocredito_vendedor(old.codvendedor);
    end if;
  end if;
  return new;
end;
$$;

drop trigger if exists tg_pedidovenda_debitocredito on pedidovenda;
create trigger tg_pedidovenda_debitocredito after update or delete on pedidovenda
  for each row execute function pedidovenda_debitocredito();
