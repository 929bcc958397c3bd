-- Every write of an order gives its status to all its items, also when the status stays the same.
create or replace function pedidovenda_status_itens() returns trigger language plpgsql as $$
begin
  update produtopedidovenda set statuspedido = new.status where codpedidovenda = new.codpedidovenda;
  return null;
end $$;

-- The rule that keeps an order on credit open without its receivables, under its own name; it runs before
-- an order is inserted or its status is updated.
drop trigger if exists tg_pedidovenda_valida_prazo on pedidovenda;
drop function if exists pedidovenda_valida_prazo();
create or replace function validar_pedido_prazo_sem_parcelas() returns trigger language plpgsql as $$
begin
  if new.status = 'F' and new.tipo = 'P' and (tg_op = 'INSERT' or old.status is distinct from 'F') then
    if exists (select 1 from pgtopedidovenda pg where pg.codpedidovenda = new.codpedidovenda) then
      if exists (select 1 from pgtopedidovenda pg
                 join formapagamento fp on fp.codformapagamento = pg.codformapagamento
                 where pg.codpedidovenda = new.codpedidovenda and fp.tipotratamento = 'À Prazo'
                   and not exists (select 1 from contasareceber cr
                                   where cr.codpgtopedidovenda = pg.codpgtopedidovenda)) then
        raise exception 'Pedido a prazo nao pode ser fechado sem parcelas para todos os pagamentos a prazo.';
      end if;
    elsif exists (select 1 from formapagamento fp
                  where fp.codformapagamento = new.codformapagamento and fp.tipotratamento = 'À Prazo')
          and not exists (select 1 from contasareceber cr where cr.codpedidovenda = new.codpedidovenda) then
      raise exception 'Pedido a prazo nao pode ser fechado sem parcelas a receber.';
    end if;
  end if;
  return new;
end $$;
drop trigger if exists tg_bloquear_pedido_prazo_sem_parcelas on pedidovenda;
create trigger tg_bloquear_pedido_prazo_sem_parcelas before insert or update of status on pedidovenda
  for each row execute function validar_pedido_prazo_sem_parcelas();
