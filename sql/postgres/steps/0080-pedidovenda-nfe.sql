-- An NF-e written for a sale links the sales order that sale came from; the NF-e's deletion frees the
-- orders of that sale. Only a shop database whose nfe table names its sale takes the rule.
create or replace function nfe_vincula_pedidovenda() returns trigger
  language plpgsql
as $$
begin
  if tg_op = 'DELETE' then
    if old.codvenda is not null then
      update pedidovenda set codvenda = null where codvenda = old.codvenda;
    end if;
    return old;
  end if;
  if new.codvenda is not null then
    update pedidovenda set codvenda = new.codvenda
      where codpedidovenda = (select v.codpedido from venda v where v.codvenda = new.codvenda);
  end if;
  return new;
end;
$$;

do $$
begin
  if exists (select 1 from information_schema.columns
             where table_schema = current_schema() and table_name = 'nfe' and column_name = 'codvenda') then
    drop trigger if exists tg_nfe_vincula_pedidovenda on nfe;
    create trigger tg_nfe_vincula_pedidovenda after insert or update or delete on nfe
      for each row execute function nfe_vincula_pedidovenda();
  end if;
end;
$$;
